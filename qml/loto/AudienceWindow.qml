import QtQuick
import QtQuick.Controls.Material
import Numora

// "Écran public": the hall's view alone, on the projector, following the draw screen.
// HallDisplay places it and shows it; it takes no input.
Window {
    id: audience
    required property LotoPageState state

    objectName: "audienceWindow"
    title: "Numora - Écran public"
    visible: false
    transientParent: null
    color: Material.backgroundColor

    DrawHallView {
        anchors.fill: parent
        state: audience.state
        interactive: false
    }
    HallWinnersView {
        anchors.fill: parent
        state: audience.state
        visible: audience.state.winnersShown && audience.state.winnerCardNumbers.length > 0
    }
}
