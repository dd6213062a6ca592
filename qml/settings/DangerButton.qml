import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// "Réinitialiser": white on red, with a warning sign.
Button {
    id: button
    text: "Réinitialiser"
    Material.background: "#d32f2f"
    Material.foreground: "white"
    contentItem: RowLayout {
        spacing: 8
        Icon { name: "warning"; size: 20; color: "white" }
        Label { text: button.text; color: "white"; font.pixelSize: 15; font.weight: Font.Medium }
    }
}
