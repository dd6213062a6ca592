import QtQuick

// The colours of the prize statuses. A draft prize's badge is grey while its filter
// chip is blue.
QtObject {
    readonly property color grey: "#757575"
    readonly property color blue: "#1e88e5"
    readonly property color orange: "#fb8c00"
    readonly property color green: "#43a047"

    // By status index: draft, pending, validated.
    function badgeColor(index) { return [grey, orange, green][index] || grey }
    function badgeColorOf(status) { return badgeColor(["draft", "pending", "validated"].indexOf(status)) }
    function chipColor(label) {
        switch (label) {
        case "Brouillon": return blue
        case "En attente": return orange
        case "Validé": return green
        default: return grey
        }
    }
}
