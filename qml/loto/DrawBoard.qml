import QtQuick
import Numora

// The 90 numbers, ten to a row, in square cells as large as the space allows.
Item {
    id: board
    required property LotoPageState state
    // The hall's copy of the board shows the numbers; only the organiser's takes clicks.
    property bool interactive: true
    readonly property real cellSize: Math.max(12, Math.min((width - 20 - 9 * 5) / 10, (height - 20 - 8 * 5) / 9))
    readonly property real textSize: Math.min(width / 22.5, cellSize * 0.55)

    Grid {
        objectName: "drawBoard"
        anchors.centerIn: parent
        columns: 10
        spacing: 5
        Repeater {
            model: board.state.board
            BoardCell {
                width: board.cellSize
                height: board.cellSize
                textSize: board.textSize
                drawnColor: board.state.drawnColor
                underline: board.state.underlineDrawn
                interactive: board.interactive
                onPicked: (number) => board.state.addNumber(number)
            }
        }
    }
}
