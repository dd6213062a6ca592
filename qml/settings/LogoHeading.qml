import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// The left side of a logo line: its title with a tip, the button that adds a picture
// and, when there is something to remove, the red button that removes it.
ColumnLayout {
    id: heading
    property string title
    property string tip
    property string addText
    property string deleteText
    property bool canDelete: false
    property string buttonNames
    signal addClicked()
    signal deleteClicked()
    spacing: 6
    Layout.preferredWidth: 230
    Layout.fillWidth: false
    Layout.alignment: Qt.AlignTop

    RowLayout {
        spacing: 6
        Label { text: heading.title; font.pixelSize: 16; font.bold: true }
        Icon {
            name: "info_outline"
            size: 20
            color: Material.hintTextColor
            HoverHandler { id: tipHover }
            ToolTip.visible: tipHover.hovered
            ToolTip.text: heading.tip
        }
    }
    Button {
        objectName: heading.buttonNames + "Add"
        text: heading.addText
        highlighted: true
        Layout.fillWidth: true
        onClicked: heading.addClicked()
    }
    Button {
        objectName: heading.buttonNames + "Delete"
        visible: heading.canDelete
        text: heading.deleteText
        Material.background: "#d32f2f"
        Material.foreground: "white"
        Layout.fillWidth: true
        onClicked: heading.deleteClicked()
    }
}
