import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The title row of the program's dialogs: an icon, then the title in bold; optionally
// on a band of colour (`tint`) across the top of the dialog.
Rectangle {
    id: header
    property string iconName
    property color iconColor: Material.accent
    property string title
    property alias titleObjectName: titleLabel.objectName
    property color tint: "transparent"
    property int titleSize: 20
    property color titleColor: Material.foreground
    readonly property bool tinted: tint.a > 0

    color: tint
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + (tinted ? 16 : 0)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 12

        Icon { name: header.iconName; size: 28; color: header.iconColor; Layout.leftMargin: 24; Layout.topMargin: 20 }
        Label {
            id: titleLabel
            text: header.title
            color: header.titleColor
            font.pixelSize: header.titleSize
            font.bold: true
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.rightMargin: 24
        }
    }
}
