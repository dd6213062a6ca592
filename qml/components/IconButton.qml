import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A filled button in a colour of its own, its icon before its text, both white.
Button {
    id: button
    property string iconName
    property color tint: Material.accent
    highlighted: true
    Material.accent: tint
    contentItem: RowLayout {
        spacing: 6
        Icon { name: button.iconName; size: 18; color: "white"; visible: button.iconName !== "" }
        Label { text: button.text; color: "white"; font: button.font }
    }
}
