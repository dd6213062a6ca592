import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A bordered box with an icon and a bold title above what it holds.
Rectangle {
    id: box
    property string iconName
    property string title
    property color iconColor: "#0d47a1"
    default property alias content: holder.data

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 28
    radius: 10
    color: "transparent"
    border.color: Material.theme === Material.Dark ? "#616161" : "#e0e0e0"

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10
        RowLayout {
            spacing: 10
            Icon { name: box.iconName; color: box.iconColor; size: 22 }
            Label { text: box.title; font.bold: true; font.pixelSize: 16; Layout.fillWidth: true }
        }
        ColumnLayout { id: holder; Layout.fillWidth: true; spacing: 8 }
    }
}
