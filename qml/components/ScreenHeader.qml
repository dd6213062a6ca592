import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The title bar of every screen pushed over the dashboard: back arrow, title, and
// the screen's own buttons at the right (given as children).
ToolBar {
    id: header
    property string title
    property bool showBack: true
    default property alias actions: actionRow.data
    signal backRequested()

    Material.background: Material.primary
    Material.foreground: "white"
    implicitHeight: 64

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8
        ToolButton {
            objectName: "backButton"
            visible: header.showBack
            contentItem: Icon { name: "arrow_back"; color: "white" }
            onClicked: header.backRequested()
        }
        Label {
            text: header.title
            font.pixelSize: 22
            font.weight: Font.Medium
            color: "white"
            elide: Label.ElideRight
            Layout.fillWidth: true
            Layout.leftMargin: header.showBack ? 0 : 8
        }
        RowLayout { id: actionRow; spacing: 4 }
    }
}
