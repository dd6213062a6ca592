import QtQuick
import Numora
import "../components"

// The last three numbers, the newest the largest, at the right; the automatic draw's
// drum turns in the newest one's place for the second before it.
Item {
    id: row
    required property LotoPageState state
    property real sizeFactor: 1
    implicitHeight: 240 * sizeFactor

    Row {
        anchors.centerIn: parent
        spacing: 25 * row.sizeFactor
        Item {
            width: 120 * row.sizeFactor; height: width
            anchors.verticalCenter: parent.verticalCenter
            NumberBall {
                objectName: "thirdLastBall"
                anchors.centerIn: parent
                visible: row.state.thirdLastNumber > 0
                number: row.state.thirdLastNumber
                color: Qt.rgba(0.129, 0.588, 0.953, 0.6)
                diameter: 120 * row.sizeFactor
                fontSize: 72 * row.sizeFactor
            }
        }
        Item {
            width: 180 * row.sizeFactor; height: width
            anchors.verticalCenter: parent.verticalCenter
            NumberBall {
                objectName: "secondLastBall"
                anchors.centerIn: parent
                visible: row.state.secondLastNumber > 0
                number: row.state.secondLastNumber
                color: Qt.rgba(0.129, 0.588, 0.953, 0.8)
                diameter: 180 * row.sizeFactor
                fontSize: 108 * row.sizeFactor
            }
        }
        Item {
            width: 240 * row.sizeFactor; height: width
            anchors.verticalCenter: parent.verticalCenter
            NumberBall {
                objectName: "lastBall"
                anchors.centerIn: parent
                visible: row.state.lastNumber > 0 && !drum.visible
                number: row.state.lastNumber
                color: "#2196f3"
                diameter: 240 * row.sizeFactor
                fontSize: 144 * row.sizeFactor
                animate: true
            }
            DrawDrum {
                id: drum
                objectName: "drawDrum"
                anchors.centerIn: parent
                visible: row.state.autoDraw.drumTurning
                turning: visible
                diameter: 240 * row.sizeFactor
            }
        }
    }
}
