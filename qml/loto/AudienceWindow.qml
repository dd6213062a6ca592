import QtQuick
import QtQuick.Controls.Material
import Numora

// "Écran public": the hall's view alone, on the projector, following the draw screen.
// HallDisplay places it and shows it; it takes no input.
Window {
    id: audience
    required property LotoPageState state
    // The live board, when the draw screen serves one: its address and QR code show.
    property LiveBoard live: null

    objectName: "audienceWindow"
    title: "Numora - Écran public"
    visible: false
    transientParent: null
    color: Material.backgroundColor

    DrawHallView {
        anchors.fill: parent
        state: audience.state
        interactive: false
        // The join card keeps the bottom of the right half, as the organiser's controls
        // do on the draw screen, so that the logos stand above it rather than under it.
        controlsHeight: join.visible ? join.height + 2 * join.anchors.margins : 0
    }
    HallWinnersView {
        anchors.fill: parent
        state: audience.state
        visible: audience.state.winnersShown && audience.state.winnerCardNumbers.length > 0
    }
    HallTieBreakView {
        anchors.fill: parent
        state: audience.state
        visible: audience.state.tieBreakShown
    }
    LiveBoardJoin {
        id: join
        objectName: "audienceLiveBoard"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        live: audience.live
        compact: true
    }
    // Over everything else, the join card included, while a card is shown to the hall.
    CheckedCardView {
        anchors.fill: parent
        checker: audience.state.checker
        visible: audience.state.checker.shownToHall
    }
}
