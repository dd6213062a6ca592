import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Numora
import "../components"

// The lot among tied winners as it is drawn: the tied cards' numbers turn in one large
// chip, slower and slower, and stop on the chosen one, which stays, large, with its
// buyer's first name when the settings allow it. The chosen card is the session's; the
// turning only shows it. Once stopped, nothing moves.
Item {
    id: draw
    required property LotoPageState state
    // The height the whole draw takes; every size follows it.
    property real unit: height
    readonly property bool settled: step >= kSteps
    readonly property bool shown: state.tieBreakShown
    readonly property int kSteps: 22
    property int step: kSteps
    property int shownNumber: state.tieBreakChosenNumber

    onShownChanged: if (shown) begin()
    Component.onCompleted: if (shown) begin()

    function begin() {
        step = 0
        shownNumber = state.tieBreakCardNumbers.length > 0 ? state.tieBreakCardNumbers[0] : 0
        turn.interval = 60
        turn.start()
    }

    Timer {
        id: turn
        repeat: false
        onTriggered: {
            draw.step += 1
            const cards = draw.state.tieBreakCardNumbers
            if (draw.settled || cards.length === 0) {
                draw.shownNumber = draw.state.tieBreakChosenNumber
                return
            }
            draw.shownNumber = cards[draw.step % cards.length]
            interval = 60 + draw.step * draw.step
            start()
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: draw.unit * 0.04

        Rectangle {
            objectName: "tieBreakChip"
            anchors.horizontalCenter: parent.horizontalCenter
            height: draw.unit * (draw.settled ? 0.5 : 0.4)
            width: height * 2.4
            radius: height / 2
            color: draw.settled ? "#ff9800" : "#546e7a"
            Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.OutBack } }
            Label {
                objectName: "tieBreakNumber"
                anchors.centerIn: parent
                width: parent.width * 0.9
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                text: "N°" + draw.shownNumber
                color: "white"
                font.pixelSize: parent.height * 0.55
                font.bold: true
            }
        }
        Label {
            objectName: "tieBreakName"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: draw.settled && draw.state.tieBreakFirstName !== ""
            text: draw.state.tieBreakFirstName
            color: "#ffb300"
            font.pixelSize: draw.unit * 0.14
            font.bold: true
        }
    }
}
