import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Vérification d'un carton": the card a player brings forward, found by its number or
// by its printed QR code (a hand-held scanner types it into the field and presses Enter;
// a webcam reads it), drawn against the board with its answers, and shown to the hall.
Dialog {
    id: dialog
    required property LotoPageState state
    // The audience window is open: "Montrer au public" shows the card there. Otherwise
    // the card fills the organiser's screen and the dialog shrinks to its buttons.
    property bool audienceOpen: false
    readonly property CardChecker checker: state.checker
    readonly property bool compact: checker.shownToHall && !audienceOpen
    readonly property bool winning: checker.answer === "winning"

    objectName: "checkerDialog"
    modal: true
    focus: true
    width: compact ? 420 : parent ? Math.min(parent.width - 40, 1180) : 1180
    x: parent ? (compact ? parent.width - width - 20 : (parent.width - width) / 2) : 0
    y: parent ? (compact ? parent.height - height - 20 : Math.max(10, (parent.height - height) / 2)) : 0
    // Shrunk, only the buttons: the hidden header and content would still count.
    height: compact ? implicitFooterHeight + topPadding : Math.min(implicitHeight, parent ? parent.height - 20 : implicitHeight)
    padding: 20
    // The hall sees the card through the dimming when the dialog has shrunk.
    Overlay.modal: Rectangle { color: dialog.compact ? "transparent" : Qt.rgba(0, 0, 0, 0.5) }
    onOpened: field.forceActiveFocus()
    onClosed: checker.close()

    header: DialogHeader {
        visible: !dialog.compact
        iconName: "how_to_reg"
        iconColor: "#0d47a1"
        title: "Vérification d'un carton"
        titleSize: 24
        tint: Qt.rgba(0.13, 0.59, 0.95, 0.14)
    }

    RowLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 20
        visible: !dialog.compact

        // The way to the card: its number, with the list narrowing as one types, or the
        // text of its QR code.
        TitledBox {
            Layout.preferredWidth: 300
            Layout.alignment: Qt.AlignTop
            iconName: "confirmation_number"
            title: "Numéro du carton"
            TextField {
                id: field
                objectName: "checkerField"
                Layout.fillWidth: true
                placeholderText: "Numéro ou code du carton"
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextEdited: dialog.checker.query = text
                // Whatever comes next, typed or scanned, replaces what is there.
                onActiveFocusChanged: if (activeFocus) selectAll()
                onAccepted: {
                    dialog.checker.submit(text)
                    // The next scan replaces the code, however it was typed.
                    selectAll()
                }
                Connections {
                    target: dialog.checker
                    function onQueryChanged() { if (field.text !== dialog.checker.query) field.text = dialog.checker.query }
                }
            }
            Label {
                text: "Tapez le numéro, ou scannez le QR code du carton."
                opacity: 0.7
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            ListView {
                id: matches
                objectName: "checkerMatches"
                Layout.fillWidth: true
                // Shorter on a small window, so that the dialog's buttons stay in it.
                Layout.preferredHeight: Math.max(100, Math.min(300, (dialog.parent ? dialog.parent.height : 800) - 380))
                clip: true
                model: dialog.checker.matches
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    required property var modelData
                    objectName: "checkerMatch:" + modelData
                    width: ListView.view.width
                    text: "Carton n°" + modelData
                    highlighted: dialog.checker.hasCard && dialog.checker.card.number === modelData
                    onClicked: dialog.checker.choose(modelData)
                }
            }
            Label {
                objectName: "checkerMoreMatches"
                visible: dialog.checker.matchCount > dialog.checker.matches.length
                text: "… et " + (dialog.checker.matchCount - dialog.checker.matches.length) + " autres : continuez à taper"
                opacity: 0.7
            }
            Button {
                objectName: "checkerCameraButton"
                visible: dialog.checker.cameraAvailable
                Layout.fillWidth: true
                text: dialog.checker.scanning ? "Arrêter la caméra" : "Scanner avec la caméra"
                icon.source: ""
                onClicked: dialog.checker.scanning ? dialog.checker.stopCamera() : dialog.checker.startCamera()
            }
            Label {
                objectName: "checkerCameraMessage"
                visible: text !== ""
                text: dialog.checker.scanning ? "Présentez le QR code du carton à la caméra…" : dialog.checker.cameraMessage
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12

            Rectangle {
                objectName: "checkerRefusalBox"
                visible: dialog.checker.refusal !== ""
                Layout.fillWidth: true
                implicitHeight: refusal.implicitHeight + 28
                radius: 10
                color: "#ffebee"
                border.color: "#e53935"
                border.width: 2
                RowLayout {
                    id: refusal
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 12
                    Icon { name: "block"; size: 32; color: "#c62828" }
                    Label {
                        objectName: "checkerRefusal"
                        text: dialog.checker.refusal
                        color: "#b71c1c"
                        font.bold: true
                        font.pixelSize: 18
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }

            Label {
                visible: !dialog.checker.hasCard && dialog.checker.refusal === ""
                text: "Aucun carton choisi."
                opacity: 0.7
                Layout.topMargin: 40
                Layout.alignment: Qt.AlignHCenter
            }

            Item {
                id: cardHolder
                visible: dialog.checker.hasCard
                Layout.fillWidth: true
                // The answers below the card stay in view on the smallest window.
                readonly property real fit: Math.min(1, width / drawing.implicitWidth,
                                                     dialog.parent ? (dialog.parent.height - 400) / drawing.implicitHeight : 1)
                Layout.preferredHeight: drawing.implicitHeight * fit
                CardGridDrawing {
                    id: drawing
                    objectName: "checkerCard"
                    width: implicitWidth
                    height: implicitHeight
                    scale: cardHolder.fit
                    transformOrigin: Item.TopLeft
                    card: dialog.checker.hasCard ? dialog.checker.card : ({ number: "", batch: "", title: "", grid: [], qrSource: "" })
                    marks: dialog.checker.hasCard ? dialog.checker.card.marks : []
                    completeRows: dialog.checker.hasCard ? dialog.checker.card.completeRows : []
                }
            }
            Label {
                objectName: "checkerCardInfo"
                visible: dialog.checker.hasCard
                text: dialog.checker.hasCard
                      ? "Acheteur : " + (dialog.checker.card.buyer !== "" ? dialog.checker.card.buyer : "—")
                        + "    État : " + dialog.checker.card.stateLabel
                        + "    Lignes complètes : " + dialog.checker.card.completeCount
                      : ""
                font.pixelSize: 16
            }

            Rectangle {
                id: result
                objectName: "checkerResult"
                visible: dialog.checker.hasCard
                Layout.fillWidth: true
                implicitHeight: answer.implicitHeight + 28
                radius: 10
                color: dialog.winning ? "#e8f5e9" : "#ffebee"
                border.color: dialog.winning ? "#43a047" : "#e53935"
                ColumnLayout {
                    id: answer
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 6
                    RowLayout {
                        spacing: 12
                        Icon {
                            name: dialog.winning ? "emoji_events" : "sentiment_dissatisfied"
                            size: 32
                            color: dialog.winning ? "#ff9800" : "#757575"
                        }
                        Label {
                            objectName: "checkerAnswer"
                            text: dialog.winning ? "Carton gagnant !" : "Carton non gagnant"
                            color: dialog.winning ? "#1b5e20" : "#b71c1c"
                            font.bold: true
                            font.pixelSize: 18
                            Layout.fillWidth: true
                        }
                    }
                    Label {
                        objectName: "checkerRule"
                        text: dialog.checker.ruleText
                        color: "#424242"
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
            Rectangle {
                objectName: "checkerDifferenceBox"
                visible: dialog.checker.hasCard && dialog.checker.difference !== ""
                Layout.fillWidth: true
                implicitHeight: differenceRow.implicitHeight + 24
                radius: 10
                color: "#fff3e0"
                border.color: "#fb8c00"
                RowLayout {
                    id: differenceRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10
                    Icon { name: "info"; size: 24; color: "#ef6c00" }
                    Label {
                        objectName: "checkerDifference"
                        text: dialog.checker.difference
                        color: "#e65100"
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "checkerShowHall"
            text: dialog.checker.shownToHall ? "Ne plus montrer" : "Montrer au public"
            enabled: dialog.checker.hasCard
            flat: true
            onClicked: { dialog.checker.shownToHall = !dialog.checker.shownToHall; field.forceActiveFocus() }
        }
        Button { objectName: "checkerClose"; text: "Fermer"; flat: true; onClicked: dialog.close() }
    }
}
