import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// "Tout sélectionner" with its three-state box: empty, some selected, as many as listed.
ItemDelegate {
    id: control
    // 0: nothing selected, 1: some, 2: as many as listed.
    property int selectionState: 0
    readonly property color tint: selectionState > 0 ? "#1e88e5" : Material.foreground
    objectName: "selectAll"
    padding: 6
    contentItem: RowLayout {
        spacing: 6
        Icon {
            objectName: "selectAllIcon"
            name: ["check_box_outline_blank", "indeterminate_check_box", "check_box"][control.selectionState]
            color: control.tint
        }
        Label { text: "Tout sélectionner"; color: control.tint }
    }
}
