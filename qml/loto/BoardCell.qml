import QtQuick

// One number of the board: a disc that turns over about its vertical axis, with
// perspective, when its number is drawn, and shows the drawn colour once turned.
Item {
    id: cell
    required property int number
    required property bool drawn
    required property bool flipped
    property real textSize: 24
    property color drawnColor: "#4caf50"
    property bool underline: false
    property bool interactive: true
    signal picked(int number)

    objectName: "boardCell:" + number
    property real angle: flipped ? 180 : 0
    Behavior on angle { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
    readonly property bool turned: angle >= 90
    readonly property color shownColor: turned && drawn ? drawnColor : "#2196f3"

    Item {
        id: face
        anchors.fill: parent
        transform: Rotation {
            origin.x: face.width / 2
            origin.y: face.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: cell.angle
        }
        Rectangle {
            x: 1; y: 2
            width: parent.width; height: parent.height
            radius: width / 2
            color: "#33000000"
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: cell.shownColor
            Text {
                id: numberText
                objectName: "boardCellNumber:" + cell.number
                anchors.centerIn: parent
                text: cell.number
                color: "white"
                font.bold: true
                font.pixelSize: cell.textSize
                font.underline: cell.underline && cell.drawn && cell.turned
                // Turned over, the number is mirrored back so that it still reads right.
                transform: Scale { origin.x: numberText.width / 2; xScale: cell.turned ? -1 : 1 }
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: cell.interactive
        cursorShape: Qt.PointingHandCursor
        onClicked: cell.picked(cell.number)
    }
}
