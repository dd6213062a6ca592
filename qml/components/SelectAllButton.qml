import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// "Tout sélectionner" with its three-state box: empty, some selected, as many as listed.
// In a narrow list the box stands alone, its words in a tooltip, and the search beside it
// keeps its room.
ItemDelegate {
    id: control
    // 0: nothing selected, 1: some, 2: as many as listed.
    property int selectionState: 0
    readonly property color tint: selectionState > 0 ? "#1e88e5" : Material.foreground
    // Set by hand, not bound: the width it is given depends on the row around it.
    property bool boxOnly: false
    onWidthChanged: boxOnly = width < implicitWidth - 0.5
    onImplicitWidthChanged: boxOnly = width < implicitWidth - 0.5
    objectName: "selectAll"
    padding: 6
    implicitWidth: leftPadding + box.implicitWidth + 6 + words.implicitWidth + rightPadding
    // Made narrower by its row when the row is short of room, never wider than its words.
    Layout.fillWidth: true
    Layout.maximumWidth: implicitWidth
    Layout.minimumWidth: leftPadding + box.implicitWidth + rightPadding
    ToolTip.visible: boxOnly && hovered
    ToolTip.text: words.text
    contentItem: RowLayout {
        spacing: 6
        Icon {
            id: box
            objectName: "selectAllIcon"
            name: ["check_box_outline_blank", "indeterminate_check_box", "check_box"][control.selectionState]
            color: control.tint
        }
        Label { id: words; text: "Tout sélectionner"; color: control.tint; opacity: control.boxOnly ? 0 : 1 }
    }
}
