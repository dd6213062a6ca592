import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Édition de la partie": what the panel shows and the type the winners are sought for.
// Nothing is written to the draw's record.
Dialog {
    id: dialog
    required property LotoPageState state

    objectName: "editGameDialog"
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    DialogKeys { dialog: dialog; mainButton: validateButton; cancelButton: cancelButton }
    anchors.centerIn: parent
    width: 480
    height: Math.min(implicitHeight, parent ? parent.height - 80 : implicitHeight)
    header: DialogHeader {
        iconName: "edit"
        iconColor: "#0d47a1"
        title: "Édition de la partie"
        titleSize: 24
        tint: Qt.rgba(0.13, 0.59, 0.95, 0.14)
    }
    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 12
            TitledBox {
                iconName: "numbers"
                title: "N° tirage"
                TextField {
                    objectName: "editNumber"
                    Layout.fillWidth: true
                    placeholderText: "Entrer un nombre"
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                    text: dialog.state.editForm.numberText
                    onTextEdited: dialog.state.editForm.numberText = text
                }
            }
            TitledBox {
                iconName: "emoji_events"
                title: "Lot en jeu"
                TextField {
                    objectName: "editPrize"
                    Layout.fillWidth: true
                    placeholderText: "Entrer le lot"
                    text: dialog.state.editForm.prizeText
                    onTextEdited: dialog.state.editForm.prizeText = text
                }
            }
            TitledBox {
                iconName: "sports_esports"
                title: "Type de partie"
                ComboBox {
                    id: typeChoice
                    objectName: "editType"
                    Layout.fillWidth: true
                    model: dialog.state.editForm.gameTypes
                    // A custom type stands in none of the entries: the field shows it as it is.
                    currentIndex: dialog.state.editForm.gameTypes.indexOf(dialog.state.gameType)
                    displayText: dialog.state.gameType
                    onActivated: (index) => dialog.state.setGameType(dialog.state.editForm.gameTypes[index])
                    delegate: ItemDelegate {
                        required property string modelData
                        required property int index
                        objectName: "editTypeEntry:" + index
                        width: ListView.view ? ListView.view.width : implicitWidth
                        text: modelData
                    }
                }
            }
            TitledBox {
                visible: dialog.state.typeNeedsPrecision
                iconName: "edit"
                title: "Type personnalisé"
                TextField {
                    objectName: "editCustomType"
                    Layout.fillWidth: true
                    placeholderText: "Entrer le type"
                    text: dialog.state.editForm.customTypeText
                    onTextEdited: dialog.state.editForm.customTypeText = text
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button { id: cancelButton; objectName: "editCancel"; text: "Annuler"; flat: true; onClicked: dialog.close() }
        Button {
            id: validateButton
            objectName: "editValidate"
            text: "Valider"
            highlighted: true
            Material.accent: "#0d47a1"
            onClicked: { dialog.state.applyEdit(); dialog.close() }
        }
    }
}
