import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// Where the evening stands: "Partie en cours" at opening, "Partie suivante" when the
// organiser moves on, or "Résumé des parties" once every draw is done.
Dialog {
    id: dialog
    required property LotoPageState state
    readonly property bool summary: state.progress.summary
    readonly property bool marking: state.progress.marking

    objectName: "gameProgressDialog"
    modal: true
    focus: true
    anchors.centerIn: parent
    width: parent ? parent.width * 0.6 : 800
    closePolicy: Popup.NoAutoClose

    DialogKeys { dialog: dialog; mainButton: confirmButton; cancelButton: cancelButton }

    header: DialogHeader {
        iconName: dialog.summary || !dialog.marking ? "format_list_bulleted" : "skip_next"
        iconColor: "#0d47a1"
        title: dialog.summary ? "Résumé des parties" : dialog.marking ? "Partie suivante" : "Partie en cours"
        titleObjectName: "progressTitle"
        titleSize: 24
        tint: Qt.rgba(0.13, 0.59, 0.95, 0.14)
    }

    onOpened: {
        list.contentY = 0
        if (state.progress.highlight >= 0) scroll.restart()
    }
    NumberAnimation {
        id: scroll
        target: list
        property: "contentY"
        to: Math.max(0, Math.min(dialog.state.progress.highlight * 100 - 100, list.contentHeight - list.height))
        duration: 300
        easing.type: Easing.InOutQuad
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 14

        // One marker per draw: done, to be played now, or waiting.
        Flickable {
            Layout.fillWidth: true
            implicitHeight: markers.implicitHeight
            contentWidth: markers.implicitWidth
            clip: true
            interactive: contentWidth > width
            Row {
                id: markers
                x: Math.max(0, (parent.parent.width - implicitWidth) / 2)
                spacing: 12
                Repeater {
                    model: dialog.state.progress.entries
                    Column {
                        required property var modelData
                        readonly property bool current: modelData.highlighted && !dialog.summary
                        readonly property bool finished: modelData.done || dialog.summary
                        spacing: 4
                        Rectangle {
                            width: 40; height: 40; radius: 20
                            anchors.horizontalCenter: parent.horizontalCenter
                            color: dialog.summary ? "#2196f3" : parent.current ? "#ff9800" : parent.finished ? "#43a047" : "#bdbdbd"
                            Icon {
                                anchors.centerIn: parent
                                size: 22
                                color: "white"
                                name: parent.parent.current ? "play_arrow" : parent.parent.finished ? "check" : "pending"
                            }
                        }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.number
                            font.bold: parent.current
                            color: parent.current ? "#ff9800" : parent.finished ? "#2196f3" : "#9e9e9e"
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "allDoneBox"
            visible: dialog.summary
            Layout.fillWidth: true
            implicitHeight: allDone.implicitHeight + 24
            radius: 10
            color: "#e8f5e9"
            border.color: "#1b5e20"
            RowLayout {
                id: allDone
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10
                Icon { name: "check_circle"; color: "#1b5e20" }
                Label { text: "Toutes les parties sont terminées"; color: "#1b5e20"; font.bold: true; Layout.fillWidth: true }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 300
            radius: 8
            color: "transparent"
            border.color: Material.theme === Material.Dark ? "#616161" : "#e0e0e0"
            ListView {
                id: list
                objectName: "progressList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: dialog.state.progress.entries
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { }
                delegate: Rectangle {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property bool current: modelData.highlighted && !dialog.summary
                    readonly property bool finished: modelData.done || dialog.summary
                    objectName: "progressEntry:" + modelData.number
                    width: list.width
                    height: 100
                    color: current ? Qt.rgba(1, 0.6, 0, 0.14) : "transparent"
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 16
                        Rectangle {
                            width: 44; height: 44; radius: 22
                            color: entry.finished ? "#2196f3" : entry.current ? "#ff9800" : "#bdbdbd"
                            Label { anchors.centerIn: parent; text: entry.modelData.number; color: "white"; font.bold: true }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            RowLayout {
                                // Always stretchable, so rows with or without a prize line align.
                                Layout.fillWidth: true
                                spacing: 10
                                Label { text: "Partie " + entry.modelData.number; font.bold: entry.current; font.pixelSize: 16 }
                                Rectangle {
                                    visible: !entry.finished
                                    radius: 8
                                    implicitWidth: tag.implicitWidth + 14
                                    implicitHeight: tag.implicitHeight + 6
                                    color: entry.modelData.resetGame ? "#ffebee" : "#e8f5e9"
                                    RowLayout {
                                        id: tag
                                        anchors.centerIn: parent
                                        spacing: 4
                                        Icon {
                                            name: entry.modelData.resetGame ? "refresh" : "save"
                                            size: 14
                                            color: entry.modelData.resetGame ? "#c62828" : "#2e7d32"
                                        }
                                        Label {
                                            text: entry.modelData.resetLabel
                                            font.pixelSize: 12
                                            color: entry.modelData.resetGame ? "#c62828" : "#2e7d32"
                                        }
                                    }
                                }
                                Item { Layout.fillWidth: true }
                            }
                            Label { text: entry.modelData.type; color: Material.hintTextColor; visible: text !== "" }
                            Label {
                                visible: entry.modelData.prize !== ""
                                text: "Lot: " + entry.modelData.prize
                                color: Material.hintTextColor
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                            Label {
                                objectName: "progressWinners:" + entry.modelData.number
                                visible: entry.modelData.winner !== ""
                                text: "Gagnant(s): " + entry.modelData.winner
                                color: Material.hintTextColor
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                        }
                        Icon {
                            name: entry.finished ? "check_circle" : entry.current ? "play_circle" : "radio_button_unchecked"
                            color: entry.finished ? "#43a047" : entry.current ? "#ff9800" : "#bdbdbd"
                            size: 28
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#1f000000" }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            id: cancelButton
            objectName: "progressCancel"
            text: "Annuler"
            flat: true
            onClicked: dialog.close()
        }
        Button {
            id: confirmButton
            objectName: "progressConfirm"
            highlighted: true
            Material.accent: "#1976d2"
            text: dialog.summary ? (dialog.marking ? "Continuer en tirage libre" : "Commencer")
                                 : (dialog.marking ? "Démarrer la partie" : "Commencer")
            onClicked: { dialog.close(); dialog.state.confirmProgress() }
        }
    }
}
