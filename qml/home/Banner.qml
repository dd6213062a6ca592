import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// A closable information card under the statistics.
Pane {
    id: banner
    property color tint: Material.accent
    default property alias body: bodyColumn.data
    signal closeRequested()

    Layout.fillWidth: true
    padding: 16
    background: Rectangle {
        radius: 12
        color: Qt.rgba(banner.tint.r, banner.tint.g, banner.tint.b, 0.08)
        border.color: Qt.rgba(banner.tint.r, banner.tint.g, banner.tint.b, 0.35)
    }
    RowLayout {
        anchors.fill: parent
        spacing: 12
        ColumnLayout { id: bodyColumn; Layout.fillWidth: true; spacing: 6 }
        ToolButton {
            objectName: "bannerClose"
            Layout.alignment: Qt.AlignTop
            contentItem: Icon { name: "close"; size: 20 }
            onClicked: banner.closeRequested()
        }
    }
}
