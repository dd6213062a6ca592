import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// One draw of the list: drag handle, check box, title with its trophy, type, prizes and
// state badge; tinted when selected or current.
ItemDelegate {
    id: row
    required property int index
    required property string drawId
    required property var drawNumber
    required property string drawTitle
    required property string drawType
    required property bool hasWinner
    required property string lotsLine
    required property string prizeText
    required property string drawState
    required property string stateLabel
    required property bool selected
    required property bool current
    // Begun on the draw screen: it keeps its place in the programme.
    required property bool played
    property bool dragging: false
    signal checkToggled()
    signal dragStarted()
    signal dragMoved(real sceneY)
    signal dragEnded()

    readonly property bool dark: Material.theme === Material.Dark
    DrawStateColors { id: colors }

    objectName: "drawRow:" + drawNumber
    padding: 8
    leftPadding: 4
    opacity: dragging ? 0.45 : 1
    background: Rectangle {
        color: row.selected ? (row.dark ? Qt.rgba(0.39, 0.71, 0.96, 0.22) : "#e3f2fd")
             : row.current ? (row.dark ? Qt.rgba(0.39, 0.71, 0.96, 0.38) : "#bbdefb") : "transparent"
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: row.dark ? "#424242" : "#e0e0e0" }
    }

    contentItem: RowLayout {
        spacing: 6
        Icon {
            objectName: "dragHandle:" + row.drawNumber
            name: row.played ? "lock" : "drag_indicator"
            size: 24
            color: row.played ? "#bdbdbd" : "#9e9e9e"
            ToolTip.visible: row.played && lockHover.hovered
            ToolTip.text: "Tirage commencé : il garde sa place"
            HoverHandler { id: lockHover }
            MouseArea {
                enabled: !row.played
                anchors.fill: parent
                anchors.margins: -6
                cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                preventStealing: true
                onPressed: row.dragStarted()
                onPositionChanged: (mouse) => row.dragMoved(mapToItem(null, mouse.x, mouse.y).y)
                onReleased: row.dragEnded()
                onCanceled: row.dragEnded()
            }
        }
        SelectionCheckBox {
            objectName: "drawCheck:" + row.drawNumber
            selected: row.selected
            onToggleRequested: row.checkToggled()
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 100   // the texts elide rather than push the badge
            spacing: 2
            Item {
                Layout.fillWidth: true
                implicitHeight: title.implicitHeight
                Label {
                    id: title
                    width: Math.min(implicitWidth, parent.width - (row.hasWinner ? 26 : 0))
                    text: row.drawTitle
                    font.bold: true
                    font.pixelSize: 15
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Icon {
                    x: title.width + 6
                    anchors.verticalCenter: title.verticalCenter
                    name: "emoji_events"
                    color: "#fb8c00"
                    size: 18
                    visible: row.hasWinner
                }
            }
            Label { text: "Type : " + row.drawType; color: row.dark ? "#a0a0a0" : "#757575"; elide: Text.ElideRight; textFormat: Text.PlainText; Layout.fillWidth: true }
            Label {
                objectName: "lotsLine:" + row.drawNumber
                visible: row.lotsLine !== ""
                text: row.lotsLine
                color: row.dark ? "#81c784" : "#2e7d32"
                font.italic: true
                Layout.fillWidth: true
            }
            Label {
                visible: row.prizeText !== ""
                text: row.prizeText
                color: row.dark ? "#81c784" : "#2e7d32"
                font.italic: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                Layout.fillWidth: true
            }
        }
        Rectangle {
            visible: row.stateLabel !== ""
            radius: 10
            color: colors.stateColor(row.drawState)
            implicitWidth: badge.implicitWidth + 16
            implicitHeight: badge.implicitHeight + 6
            Label { id: badge; anchors.centerIn: parent; text: row.stateLabel; color: "white"; font.pixelSize: 12; font.bold: true }
        }
    }
}
