import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// One destination of the dashboard's navigation rail: icon over a small label.
ItemDelegate {
    id: entry
    property string iconName
    property string label
    property bool selected: false
    property color selectedColor: Material.accent

    implicitHeight: 76
    Layout.fillWidth: true
    hoverEnabled: true

    contentItem: ColumnLayout {
        spacing: 4
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 64
            implicitHeight: 34
            radius: 17
            color: entry.selected ? Qt.rgba(entry.selectedColor.r, entry.selectedColor.g, entry.selectedColor.b, 0.18)
                                  : "transparent"
            Icon {
                anchors.centerIn: parent
                name: entry.iconName
                size: entry.selected ? 30 : 24
                color: entry.selected ? entry.selectedColor : "#8a8a8a"
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: entry.width - 8
            text: entry.label
            font.pixelSize: 12
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: entry.selected ? entry.selectedColor : Material.foreground
        }
    }
}
