import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Vérification d'un carton": the card a player brings forward, picked from every card,
// answered from the winners already found for the draw being played.
Dialog {
    id: dialog
    required property LotoPageState state

    objectName: "checkerDialog"
    modal: true
    anchors.centerIn: parent
    width: 480
    header: DialogHeader {
        iconName: "how_to_reg"
        iconColor: "#0d47a1"
        title: "Vérification d'un carton"
        titleSize: 24
        tint: Qt.rgba(0.13, 0.59, 0.95, 0.14)
    }
    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 14
        TitledBox {
            iconName: "confirmation_number"
            title: "Numéro du carton"
            ComboBox {
                id: choice
                objectName: "checkerChoice"
                Layout.fillWidth: true
                model: dialog.state.checkerChoices
                textRole: "text"
                valueRole: "value"
                currentIndex: -1
                displayText: currentIndex < 0 ? "Sélectionnez un carton" : currentText
                onActivated: dialog.state.checkCard(currentValue)
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    objectName: "checkerChoice:" + modelData.value
                    width: ListView.view ? ListView.view.width : implicitWidth
                    text: modelData.text
                    highlighted: choice.highlightedIndex === index
                }
                Connections {
                    target: dialog.state
                    function onCheckerChanged() { if (dialog.state.checkerValue === "") choice.currentIndex = -1 }
                }
            }
        }
        Rectangle {
            id: result
            objectName: "checkerResult"
            visible: dialog.state.checkerResult !== ""
            readonly property bool winning: dialog.state.checkerResult === "winning"
            Layout.fillWidth: true
            implicitHeight: answer.implicitHeight + 28
            radius: 10
            color: winning ? "#e8f5e9" : "#ffebee"
            border.color: winning ? "#43a047" : "#e53935"
            RowLayout {
                id: answer
                anchors.fill: parent
                anchors.margins: 14
                spacing: 12
                Icon {
                    name: result.winning ? "emoji_events" : "sentiment_dissatisfied"
                    size: 32
                    color: result.winning ? "#ff9800" : "#757575"
                }
                Label {
                    objectName: "checkerAnswer"
                    text: result.winning ? "Carton gagnant !" : "Carton non gagnant"
                    color: result.winning ? "#1b5e20" : "#b71c1c"
                    font.bold: true
                    font.pixelSize: 18
                    Layout.fillWidth: true
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button { objectName: "checkerClose"; text: "Fermer"; flat: true; onClicked: dialog.close() }
    }
}
