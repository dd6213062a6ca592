import QtQuick

// The colours of the card states, for chips and badges alike.
QtObject {
    function chipColor(label) {
        switch (label) {
        case "Nouveau": return "#1e88e5"
        case "Imprimé": return "#ffb300"
        case "Vendu": return "#43a047"
        case "Gagnant": return "#8e24aa"
        default: return "#757575"
        }
    }
    function chipTextColor(label) { return label === "Imprimé" ? "black" : "white" }
    // getBackgroundColor: the badge of a stored state.
    function badgeColor(state) {
        switch (state) {
        case "new": return "#1e88e5"
        case "printed": return "#ffb300"
        case "sold": return "#43a047"
        default: return "black"
        }
    }
}
