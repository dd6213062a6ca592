import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Création manuelle d'un carton": a number, a batch and 27 cells, each coloured by
// whether its number belongs to its column.
Dialog {
    id: dialog
    required property CardGeneratorPageState state
    property int revision: 0   // bumps on every change, so every cell recolours

    function openBlank() {
        number.text = String(state.proposedCardNumber())
        batch.text = "IMPORT MANUEL"
        for (let i = 0; i < cells.count; ++i) cells.itemAt(i).text = ""
        open()
    }
    function cellTexts() {
        const texts = []
        for (let i = 0; i < cells.count; ++i) texts.push(cells.itemAt(i).text)
        return texts
    }

    objectName: "manualCardDialog"
    modal: true
    anchors.centerIn: parent
    width: 800
    closePolicy: Popup.CloseOnEscape

    header: DialogHeader {
        iconName: "edit"
        title: "Création manuelle d'un carton"
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 14
        RowLayout {
            spacing: 16
            ColumnLayout {
                Layout.fillWidth: true
                Label { text: "Numéro du carton" }
                TextField {
                    id: number
                    objectName: "manualNumber"
                    Layout.fillWidth: true
                    placeholderText: "Entrez le numéro du carton"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    validator: RegularExpressionValidator { regularExpression: /-?[0-9]*/ }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Label { text: "Numéro de lot" }
                TextField { id: batch; objectName: "manualBatch"; Layout.fillWidth: true; placeholderText: "Entrez le numéro de lot" }
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Saisissez 15 numéros (5 par ligne)\nRespecter les dizaines par colonne"
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: grid.implicitWidth + 16
            implicitHeight: grid.implicitHeight + 16
            color: "transparent"
            border.color: "#9e9e9e"
            radius: 6
            Grid {
                id: grid
                anchors.centerIn: parent
                columns: 9
                spacing: 4
                Repeater {
                    id: cells
                    model: 27
                    TextField {
                        required property int index
                        readonly property int column: index % 9
                        objectName: "manualCell:" + Math.floor(index / 9) + ":" + column
                        width: 76
                        height: 56
                        maximumLength: 2
                        horizontalAlignment: TextInput.AlignHCenter
                        font.pixelSize: 24
                        color: "black"
                        placeholderText: column === 0 ? "1-9" : column === 8 ? "80-90" : column + "0-" + column + "9"
                        background: Rectangle {
                            radius: 4
                            border.color: "#bdbdbd"
                            color: dialog.revision >= 0 && parent.text === "" ? "white"
                                 : dialog.state.isValidNumber(parent.column, parent.text) ? "#E8F5E9" : "#FFCDD2"
                        }
                        onTextChanged: dialog.revision++
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button { text: "Annuler"; flat: true; onClicked: dialog.close() }
        Button {
            objectName: "createManualCard"
            text: "Créer le carton"
            highlighted: true
            onClicked: if (dialog.state.createManualCard(number.text, batch.text, dialog.cellTexts())) dialog.close()
        }
    }
}
