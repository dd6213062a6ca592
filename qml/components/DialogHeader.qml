import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The title row of the program's dialogs: an icon, then the title in bold.
RowLayout {
    id: header
    property string iconName
    property color iconColor: Material.accent
    property string title
    property alias titleObjectName: titleLabel.objectName
    spacing: 12

    Icon { name: header.iconName; size: 28; color: header.iconColor; Layout.leftMargin: 24; Layout.topMargin: 20 }
    Label {
        id: titleLabel
        text: header.title
        font.pixelSize: 20
        font.bold: true
        elide: Text.ElideRight
        Layout.fillWidth: true
        Layout.topMargin: 20
        Layout.rightMargin: 24
    }
}
