import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Création d'un lot de carton": a batch label and a count of at most 1000.
Dialog {
    id: dialog
    required property CardGeneratorPageState state
    objectName: "generationDialog"
    modal: true
    anchors.centerIn: parent
    width: 400
    header: DialogHeader {
        iconName: "token"
        title: "Création d'un lot de carton"
    }
    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 8
        Label { text: "Numéro de lot :" }
        TextField {
            objectName: "batchField"
            Layout.fillWidth: true
            placeholderText: "Ex : 2024-001"
            text: dialog.state.batchText
            onTextEdited: dialog.state.batchText = text
        }
        Label { text: "Nombre de cartons :" }
        TextField {
            id: count
            objectName: "countField"
            Layout.fillWidth: true
            placeholderText: "Entrez un nombre (1 à 1.000)"
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            text: dialog.state.countText
            onTextEdited: {
                const limited = dialog.state.limitCountText(text)
                if (limited !== text) { text = limited; cursorPosition = text.length }
                dialog.state.countText = text
            }
        }
    }
    footer: DialogButtonBox {
        Button { text: "Annuler"; flat: true; onClicked: dialog.close() }
        Button {
            objectName: "generateButton"
            text: "Générer"
            highlighted: true
            onClicked: {
                if (count.text === "") return
                dialog.close()
                dialog.state.generateCards(dialog.state.batchText, parseInt(count.text, 10))
            }
        }
    }
}
