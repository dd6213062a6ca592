import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// One titled card of the draw form; its children are laid out in a column.
Pane {
    id: card
    property string heading
    property string iconName
    default property alias content: column.data
    Layout.fillWidth: true
    padding: 16
    Material.elevation: 1

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 10
        RowLayout {
            spacing: 8
            Icon { name: card.iconName; size: 20; color: Material.accent; visible: card.iconName !== "" }
            Label { text: card.heading; font.bold: true; font.pixelSize: 16 }
        }
    }
}
