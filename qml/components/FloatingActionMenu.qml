import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A round button that opens its labelled entries above it. Entries are given as a
// list of { text, icon, color, visible, action } objects. Without entries it is a plain
// button that says `triggered`.
Item {
    id: menu
    property string iconName
    property color color: Material.accent
    property var entries: []
    property string toolTip
    // A screen whose keyboard belongs to one field keeps its buttons from taking the focus.
    property bool takesFocus: true
    signal triggered()
    // As large as its row makes its buttons.
    readonly property real size: parent && parent.buttonSize ? parent.buttonSize : 64
    implicitWidth: size
    implicitHeight: size

    RoundButton {
        id: fab
        objectName: menu.objectName + "Button"
        anchors.fill: parent
        highlighted: true
        Material.accent: menu.color
        Material.elevation: 6
        focusPolicy: menu.takesFocus ? Qt.StrongFocus : Qt.NoFocus
        contentItem: Icon { name: menu.iconName; color: "white"; size: Math.round(menu.size * 0.44) }
        ToolTip.visible: menu.toolTip !== "" && hovered && !entriesPopup.visible
        ToolTip.text: menu.toolTip
        onClicked: {
            if (menu.entries.length === 0) menu.triggered()
            else if (entriesPopup.opened) entriesPopup.close()
            else entriesPopup.open()
        }
    }

    Popup {
        id: entriesPopup
        objectName: menu.objectName + "Entries"
        y: -height - 12
        x: menu.width - width
        padding: 6
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        contentItem: ColumnLayout {
            spacing: 2
            Repeater {
                model: menu.entries
                ItemDelegate {
                    required property var modelData
                    objectName: "menuEntry:" + modelData.text
                    visible: modelData.visible === undefined || modelData.visible
                    Layout.fillWidth: true
                    contentItem: RowLayout {
                        spacing: 12
                        Icon { name: modelData.icon; color: modelData.color || menu.color; size: 22 }
                        Label { text: modelData.text; color: modelData.color || Material.foreground; Layout.fillWidth: true }
                    }
                    onClicked: { entriesPopup.close(); modelData.action() }
                }
            }
        }
    }
}
