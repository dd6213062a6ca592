import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// One switch of the quick options: icon, title, explanation, and the switch.
RowLayout {
    id: tile
    property string iconName
    property string title
    property string subtitle
    property bool value
    property bool enabledSwitch: true
    // On a short window the explanation gives way, unless it says why the switch is off.
    property bool compact: false
    signal toggled(bool value)
    Layout.fillWidth: true  // the switch at the right edge, with or without its explanation
    spacing: 16

    Icon { name: tile.iconName; color: "#0d47a1"; size: 26 }
    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true
        Label { text: tile.title; font.bold: true; font.pixelSize: 16; Layout.fillWidth: true }
        Label {
            objectName: tile.objectName + "Subtitle"
            visible: !tile.compact || !tile.enabledSwitch
            text: tile.subtitle
            color: Material.hintTextColor
            font.pixelSize: 14
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
    Switch {
        objectName: tile.objectName + "Switch"
        checked: tile.value
        enabled: tile.enabledSwitch
        Material.accent: "#0d47a1"
        onToggled: tile.toggled(checked)
    }
}
