import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// One line of a settings card: an icon, a title with an optional subtitle and content
// under it, and the line's controls at its end.
RowLayout {
    id: line
    property string iconName
    property string title
    property string subtitle
    property color tint: Material.foreground
    property color iconTint: Material.hintTextColor
    property bool strong: false
    default property alias controls: controlRow.data
    property alias below: belowRow.data
    spacing: 16
    Layout.fillWidth: true

    Icon { name: line.iconName; size: 26; color: line.iconTint; Layout.alignment: Qt.AlignVCenter }
    ColumnLayout {
        spacing: 4
        Layout.fillWidth: true
        Label { text: line.title; font.pixelSize: 16; font.bold: line.strong; color: line.tint; Layout.fillWidth: true }
        Label {
            visible: line.subtitle !== ""
            text: line.subtitle
            font.pixelSize: 13
            color: line.strong ? line.tint : Material.hintTextColor
            // One line: a height that depends on the width unsettles the layouts around it.
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        RowLayout { id: belowRow; spacing: 8; visible: children.length > 0; Layout.fillWidth: false }
    }
    RowLayout { id: controlRow; spacing: 8; Layout.fillWidth: false; Layout.alignment: Qt.AlignVCenter }
}
