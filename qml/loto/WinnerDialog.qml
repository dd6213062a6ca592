import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Carton(s) gagnant(s) !": one line per card that has just won, with its buyer. When
// the last number made several cards win at once, "Départager" draws one of them by lot,
// shown here and on the hall's screen.
Dialog {
    id: dialog
    required property LotoPageState state

    objectName: "winnerDialog"
    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(720, parent ? parent.width - 80 : 720)
    height: Math.min(implicitHeight, parent ? parent.height - 80 : implicitHeight)
    closePolicy: Popup.CloseOnEscape
    onAboutToHide: state.dismissWinners()
    DialogKeys { dialog: dialog; mainButton: okButton }

    header: RowLayout {
        spacing: 16
        Icon { name: "emoji_events"; size: 50; color: "#ff9800"; Layout.leftMargin: 24; Layout.topMargin: 20 }
        Label {
            text: "Carton(s) gagnant(s) !"
            color: "#ff9800"
            font.pixelSize: 36
            font.bold: true
            Layout.fillWidth: true
            Layout.topMargin: 20
        }
    }
    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 10
            Repeater {
                model: dialog.state.winnerLines
                Label {
                    required property string modelData
                    required property int index
                    objectName: "winnerLine:" + index
                    text: modelData
                    font.pixelSize: 24
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
            Rectangle {
                objectName: "tieBreakPanel"
                visible: dialog.state.tieBreakShown
                color: "#263238"
                radius: 12
                Layout.fillWidth: true
                Layout.topMargin: 8
                // Lower on a laptop's short window: the card drawn stays in sight with the list.
                implicitHeight: Math.max(120, Math.min(210, (dialog.parent ? dialog.parent.height : 800) - 470))
                TieBreakDraw {
                    id: lot
                    anchors.fill: parent
                    anchors.margins: 10
                    state: dialog.state
                }
            }
            // The card drawn by lot is said below the draw: brought into view however short the window.
            Connections {
                target: lot
                function onSettledChanged() {
                    if (lot.settled) Qt.callLater(function() {
                        const view = scroller.contentItem
                        view.contentY = Math.max(0, view.contentHeight - view.height)
                    })
                }
            }
            Label {
                objectName: "tieBreakLine"
                visible: dialog.state.tieBreakShown && lot.settled
                text: dialog.state.tieBreakLine
                color: "#e65100"
                font.pixelSize: 20
                font.bold: true
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "tieBreakButton"
            visible: dialog.state.tieBreakOffered
            text: "Départager"
            icon.source: ""
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            contentItem: Row {
                spacing: 8
                Icon { name: "casino"; color: "#e65100"; size: 22; anchors.verticalCenter: parent.verticalCenter }
                Label { text: "Départager"; color: "#e65100"; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
            }
            onClicked: dialog.state.breakTie()
        }
        Button { id: okButton; objectName: "winnerOk"; text: "OK"; highlighted: true; onClicked: dialog.close() }
    }
}
