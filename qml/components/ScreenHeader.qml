import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The title bar of every screen pushed over the dashboard: back arrow, title, the
// screen's own buttons (given as children), and at the far right the "?" that opens the
// screen's page of the user manual.
ToolBar {
    id: header
    property string title
    property bool showBack: true
    property bool showHelp: true
    default property alias actions: actionRow.data
    signal backRequested()
    signal helpRequested()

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
        ToolButton {
            objectName: "helpButton"
            visible: header.showHelp
            contentItem: Icon { name: "help_outline"; color: "white" }
            ToolTip.visible: hovered
            ToolTip.text: "Aide en ligne"
            onClicked: header.helpRequested()
        }
    }
}
