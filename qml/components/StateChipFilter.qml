import QtQuick
import QtQuick.Controls

// "État:" and a list's filter chips, going on to another line where the list is narrow,
// so every chip stays in reach on a small screen.
Flow {
    id: filter
    property var labels: []
    property string chosen
    // The list's colours: chipColor(label), and chipTextColor(label) where it has one.
    property QtObject chipColors
    property bool outlined: false
    signal picked(string label)

    spacing: 8
    Icon { name: "filter_list"; size: 22; height: 32 }
    Label { text: "État:"; height: 32; verticalAlignment: Text.AlignVCenter; font.bold: true }
    Repeater {
        model: filter.labels
        StateChip {
            required property string modelData
            objectName: "chip:" + modelData
            label: modelData
            outlined: filter.outlined
            tint: filter.chipColors.chipColor(modelData)
            chosenTextColor: filter.chipColors.chipTextColor ? filter.chipColors.chipTextColor(modelData) : "white"
            chosen: filter.chosen === modelData
            onTapped: filter.picked(modelData)
        }
    }
}
