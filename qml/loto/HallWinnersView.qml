import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Numora
import "../components"

// The winners as the hall sees them while the organiser's announcement is open: the
// winning cards' numbers, as large as the screen allows.
Rectangle {
    id: view
    required property LotoPageState state
    readonly property int count: state.winnerCardNumbers.length
    // Fewer winners, larger numbers; every one fits without scrolling.
    readonly property real chipHeight: height * (count <= 3 ? 0.2 : count <= 8 ? 0.14 : count <= 20 ? 0.09 : 0.06)

    objectName: "hallWinners"
    color: Qt.rgba(0, 0, 0, 0.72)

    Column {
        anchors.centerIn: parent
        width: parent.width * 0.9
        spacing: view.height * 0.04

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: view.height * 0.02
            Icon { name: "emoji_events"; size: view.height * 0.1; color: "#ffb300"; anchors.verticalCenter: parent.verticalCenter }
            Label {
                text: "Carton(s) gagnant(s) !"
                color: "#ffb300"
                font.pixelSize: view.height * 0.08
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Flow {
            width: parent.width
            spacing: view.chipHeight * 0.25
            readonly property real chipWidth: view.chipHeight * 2.25
            readonly property int perLine: Math.max(1, Math.floor((width + spacing) / (chipWidth + spacing)))
            // Centres the numbers: every line holds as many as the first.
            leftPadding: Math.max(0, (width - Math.min(view.count, perLine) * (chipWidth + spacing) + spacing) / 2)
            Repeater {
                model: view.state.winnerCardNumbers
                Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "hallWinner:" + index
                    width: parent.chipWidth
                    height: view.chipHeight
                    radius: height / 2
                    color: "#ff9800"
                    Label {
                        anchors.centerIn: parent
                        text: "N°" + parent.modelData
                        color: "white"
                        font.pixelSize: parent.height * 0.5
                        font.bold: true
                        fontSizeMode: Text.HorizontalFit
                        width: parent.width * 0.9
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }
}
