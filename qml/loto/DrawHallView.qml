import QtQuick
import QtQuick.Layouts
import Numora

// What the hall sees on the large display: the board on the left; on the right the draw
// panel, the last three numbers and the logos; or the intermission in their place. It
// is bound to the state alone: the organiser's controls stand outside it, in the space
// kept free at the bottom of the right half (`controlsHeight`).
Item {
    id: view
    required property LotoPageState state
    property real controlsHeight: 0
    property bool interactive: true

    Item {
        objectName: "drawMainView"
        anchors.fill: parent
        visible: !view.state.showingIntermission

        DrawBoard {
            id: board
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: parent.width / 2 - 1
            state: view.state
            interactive: view.interactive
        }
        Rectangle {
            anchors { left: board.right; top: parent.top; bottom: parent.bottom }
            width: 2
            color: "#2196f3"
        }
        ColumnLayout {
            id: side
            anchors { left: board.right; leftMargin: 26; right: parent.right; rightMargin: 24; top: parent.top; topMargin: 20 }
            height: parent.height - 20 - view.controlsHeight
            spacing: 0
            // Balls and logos shrink together when the window is too short for them.
            readonly property real sizeFactor: Math.max(0.3, Math.min(1, (height - panel.implicitHeight - 40) / 480, width / 600))

            // Its texts shrink too on a laptop's short window; a projector shows them in full.
            DrawPanel { id: panel; state: view.state; textScale: Math.max(0.7, Math.min(1, view.height / 700)); Layout.fillWidth: true }
            Item { Layout.fillHeight: true }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: "#1f2196f3" }
            Item { Layout.fillHeight: true }
            LastNumbersRow { state: view.state; sizeFactor: side.sizeFactor; Layout.fillWidth: true }
            Item { Layout.fillHeight: true }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: "#1f2196f3" }
            Item { Layout.fillHeight: true }
            LogoRow { state: view.state; sizeFactor: side.sizeFactor; Layout.fillWidth: true }
        }
    }

    IntermissionView {
        anchors.fill: parent
        visible: view.state.showingIntermission
        state: view.state
        interactive: view.interactive
        controlsHeight: view.controlsHeight
    }
}
