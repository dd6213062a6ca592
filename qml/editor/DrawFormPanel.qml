import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// The form of the current draw: the unsaved-changes banner, its state and options, its
// type, its prizes, its drawn numbers and its winner.
Pane {
    id: panel
    required property EditorPageState state
    readonly property var draw: state.currentDraw
    readonly property bool dark: Material.theme === Material.Dark
    DrawStateColors { id: colors }
    padding: 16
    Material.elevation: 2

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        visible: panel.state.hasCurrent

        ColumnLayout {
            width: scroller.availableWidth
            spacing: 14

            UnsavedChangesBanner {
                Layout.fillWidth: true
                visible: panel.state.unsavedChanges.hasChanges
                onDiscardRequested: panel.state.ignoreChanges()
                onSaveRequested: panel.state.saveChanges()
            }

            RowLayout {
                spacing: 10
                Icon { name: "emoji_events"; color: Material.accent; size: 30 }
                Label {
                    objectName: "formHeading"
                    text: "Tirage " + panel.draw.number
                    font.pixelSize: 24
                    font.bold: true
                    color: Material.accent
                }
            }

            // State and type side by side, so the prizes and the numbers come into sight;
            // one above the other where the form is too narrow for both.
            GridLayout {
                Layout.fillWidth: true
                columns: width >= 700 ? 2 : 1
                columnSpacing: 14
                rowSpacing: 14
                FormCard {
                    heading: "État et options"
                    iconName: "tune"
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    RowLayout {
                        spacing: 12
                        Label { text: "État :" }
                        ComboBox {
                            id: stateMenu
                            objectName: "stateMenu"
                            Layout.preferredWidth: 220
                            model: panel.state.stateMenu
                            textRole: "label"
                            valueRole: "value"
                            currentIndex: indexOfValue(panel.draw.shownState)
                            displayText: currentIndex >= 0 ? currentText : (panel.draw.shownState || "")
                            onActivated: (index) => panel.state.chooseState(panel.state.stateMenu[index].value)
                            contentItem: RowLayout {
                                spacing: 10
                                Rectangle {
                                    Layout.leftMargin: 12
                                    width: 12; height: 12; radius: 6
                                    color: colors.stateColor(panel.draw.shownState)
                                }
                                Label { text: stateMenu.displayText; Layout.fillWidth: true; elide: Text.ElideRight }
                            }
                            delegate: ItemDelegate {
                                required property var modelData
                                required property int index
                                objectName: "stateEntry:" + modelData.value
                                width: ListView.view ? ListView.view.width : implicitWidth
                                contentItem: RowLayout {
                                    spacing: 10
                                    Rectangle { width: 12; height: 12; radius: 6; color: colors.stateColor(modelData.value) }
                                    Label { text: modelData.label; Layout.fillWidth: true }
                                }
                            }
                        }
                    }
                    RowLayout {
                        spacing: 6
                        Label {
                            text: "Remise à zéro des numéros tirés en début de tirage"
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                            HoverHandler { id: resetHover }
                            ToolTip.visible: resetHover.hovered
                            ToolTip.text: "Les numéros tirés seront remis à 0 au début de ce tirage"
                        }
                        CheckBox {
                            objectName: "resetGameCheck"
                            checked: panel.draw.resetGame === true
                            onToggled: panel.state.setResetGame(checked)
                        }
                    }
                    Label {
                        objectName: "resetPlayedNote"
                        visible: panel.draw.played === true
                        text: "Tirage commencé : ce choix vaudra pour sa prochaine partie seulement ; le tableau en cours ne change pas."
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: Material.hintTextColor
                        Layout.fillWidth: true
                    }
                }
                FormCard {
                    heading: "Type de tirage"
                    iconName: "category"
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    RowLayout {
                        spacing: 12
                        Layout.fillWidth: true
                        ComboBox {
                            objectName: "typeMenu"
                            enabled: panel.draw.played !== true
                            Layout.preferredWidth: 220
                            model: panel.state.gameTypes
                            currentIndex: panel.state.gameTypes.indexOf(panel.draw.type)
                            displayText: panel.draw.type || ""
                            onActivated: (index) => panel.state.chooseType(panel.state.gameTypes[index])
                            delegate: ItemDelegate {
                                required property string modelData
                                required property int index
                                objectName: "typeEntry:" + index
                                width: ListView.view ? ListView.view.width : implicitWidth
                                text: modelData
                            }
                        }
                        ColumnLayout {
                            visible: panel.draw.type === "Autre"
                            Layout.fillWidth: true
                            spacing: 2
                            Label { text: "Préciser"; font.pixelSize: 13; color: Material.hintTextColor }
                            TextField {
                                objectName: "typeManualField"
                                enabled: panel.draw.played !== true
                                Layout.fillWidth: true
                                text: panel.state.typeManualText
                                onTextEdited: panel.state.typeManualText = text
                            }
                        }
                    }
                    Label {
                        objectName: "typeEditedNote"
                        visible: panel.draw.typePlayed === true
                        text: "Joué à l'écran de tirage en « " + panel.draw.playedType + " »."
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: Material.hintTextColor
                        Layout.fillWidth: true
                    }
                    Label {
                        objectName: "typePlayedNote"
                        visible: panel.draw.played === true
                        text: "Tirage commencé : son type ne change plus (remettez-le en « Prêt » pour le rejouer autrement)."
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: Material.hintTextColor
                        Layout.fillWidth: true
                    }
                }
            }

            FormCard {
                heading: "Lots à gagner"
                iconName: "card_giftcard"
                TextField {
                    objectName: "prizeTextField"
                    Layout.fillWidth: true
                    placeholderText: "Renseigner le lot (texte libre)"
                    text: panel.state.prizeText
                    onTextEdited: panel.state.prizeText = text
                }
                Label { text: "Ou sélection des lots référencés :" }
                Label {
                    visible: panel.state.prizesBox.unreadable
                    text: "Impossible de lire les lots : " + panel.state.prizesBox.reason
                    color: "#c62828"
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "noPrizeText"
                    visible: panel.state.prizeCount === 0 && !panel.state.prizesBox.unreadable
                    text: "Aucun lot disponible. Créez des lots dans l'éditeur de lots."
                    color: "#757575"
                    font.italic: true
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    visible: panel.state.prizeCount > 0
                    Repeater {
                        model: panel.state.prizeChoices
                        PrizeChip {
                            onTapped: panel.state.togglePrize(index)
                        }
                    }
                }
                Rectangle {
                    objectName: "selectedPrizesBox"
                    visible: (panel.draw.selectedPrizes || []).length > 0
                    Layout.fillWidth: true
                    implicitHeight: chosen.implicitHeight + 20
                    radius: 8
                    color: panel.dark ? Qt.rgba(0.39, 0.71, 0.96, 0.16) : "#e3f2fd"
                    ColumnLayout {
                        id: chosen
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 4
                        Label { text: "Lots sélectionnés :"; font.bold: true }
                        Repeater {
                            model: panel.draw.selectedPrizes || []
                            Label {
                                required property var modelData
                                text: modelData.name + " (" + modelData.priceText + "€)"
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            FormCard {
                heading: "Numéros tirés"
                iconName: "tag"
                Flow {
                    objectName: "drawnNumbers"
                    Layout.fillWidth: true
                    spacing: 6
                    visible: (panel.draw.drawnNumbers || []).length > 0
                    Repeater {
                        model: panel.draw.drawnNumbers || []
                        Rectangle {
                            required property var modelData
                            width: 40
                            height: 32
                            radius: 16
                            color: panel.draw.done ? "#f5f5f5" : "#bbdefb"
                            border.color: panel.draw.done ? "#e0e0e0" : "#64b5f6"
                            Label {
                                anchors.centerIn: parent
                                text: modelData
                                font.bold: true
                                color: panel.draw.done ? "#616161" : "black"
                            }
                        }
                    }
                }
                Label {
                    visible: (panel.draw.drawnNumbers || []).length === 0
                    text: "Aucun numéro tiré pour ce tirage"
                    color: "#757575"
                    font.italic: true
                }
            }

            Rectangle {
                objectName: "winnerCard"
                visible: (panel.draw.winner || "") !== ""
                Layout.fillWidth: true
                implicitHeight: winnerRow.implicitHeight + 24
                radius: 8
                color: panel.dark ? Qt.rgba(1, 0.6, 0, 0.2) : "#fff3e0"
                border.color: "#fb8c00"
                RowLayout {
                    id: winnerRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10
                    Icon { name: "emoji_events"; color: "#fb8c00"; size: 26 }
                    Label {
                        text: "Carton gagnant : " + (panel.draw.winner || "")
                        font.bold: true
                        color: panel.dark ? "#ffb74d" : "#e65100"
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
