import QtQuick

// The colours of the draw states, for chips, badges and the state menu alike.
QtObject {
    function stateColor(state) {
        switch (state) {
        case "ready": return "#1e88e5"
        case "started": return "#ffb300"
        case "done": return "#43a047"
        default: return "#757575"
        }
    }
    function chipColor(label) {
        switch (label) {
        case "Prêt": return "#1e88e5"
        case "Démarrée": return "#ffb300"
        case "Terminée": return "#43a047"
        default: return "#757575"
        }
    }
    function chipTextColor(label) { return label === "Démarrée" ? "black" : "white" }
}
