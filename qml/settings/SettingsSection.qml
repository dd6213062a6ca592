import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// One section of the settings: its icon and title, then a card holding its lines.
ColumnLayout {
    id: section
    property string iconName
    property string title
    property int elevation: 1
    property color cardColor: Material.theme === Material.Dark ? "#2c2c2c" : "white"
    default property alias lines: cardColumn.data
    spacing: 10
    Layout.fillWidth: true

    RowLayout {
        spacing: 10
        Icon { name: section.iconName; size: 24; color: Material.primary }
        Label { text: section.title; font.pixelSize: 20; font.bold: true }
    }
    Pane {
        Layout.fillWidth: true
        padding: 20
        Material.elevation: section.elevation
        Material.background: section.cardColor
        ColumnLayout {
            id: cardColumn
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 18
        }
    }
}
