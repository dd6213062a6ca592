import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Création d'un lot de carton": a batch label and a count of at most 1000, and the
// two ways to make the batch fairer: whole series of six, and a cap on shared numbers.
Dialog {
    id: dialog
    required property CardGeneratorPageState state
    // Why the last "Générer" made nothing; cleared by any change of the fields.
    property string failure: ""
    readonly property string capText: dialog.state.sharedCapText(dialog.state.countText, dialog.state.seriesOption,
                                                                  dialog.state.fairOption, dialog.state.maxSharedNumbers)
    onOpened: failure = ""
    objectName: "generationDialog"
    modal: true
    anchors.centerIn: parent
    width: 480  // the cap's line whole: "Au plus", its spin box, "entre deux cartons"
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
                dialog.failure = ""
            }
        }
        CheckBox {
            objectName: "seriesOption"
            Layout.leftMargin: -8
            text: "Générer par séries de 6"
            checked: dialog.state.seriesOption
            onToggled: { dialog.state.seriesOption = checked; dialog.failure = "" }
        }
        Label {
            objectName: "seriesCountText"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: dialog.state.seriesCountText(dialog.state.countText, dialog.state.seriesOption)
            visible: text !== ""
            opacity: 0.8
        }
        CheckBox {
            objectName: "fairOption"
            Layout.leftMargin: -8
            text: "Limiter les numéros communs"
            checked: dialog.state.fairOption
            onToggled: { dialog.state.fairOption = checked; dialog.failure = "" }
        }
        RowLayout {
            visible: dialog.state.fairOption
            spacing: 8
            Label { text: "Au plus" }
            SpinBox {
                objectName: "maxSharedField"
                from: 0
                to: 14
                editable: true
                value: dialog.state.maxSharedNumbers
                onValueModified: { dialog.state.maxSharedNumbers = value; dialog.failure = "" }
            }
            Label { text: "entre deux cartons" }
        }
        Label {
            objectName: "generationProblem"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            color: "#c62828"
            text: dialog.failure !== "" ? dialog.failure : dialog.capText
            visible: text !== ""
        }
    }
    footer: DialogButtonBox {
        Button { text: "Annuler"; flat: true; onClicked: dialog.close() }
        Button {
            objectName: "generateButton"
            text: "Générer"
            highlighted: true
            enabled: dialog.capText === ""
            onClicked: {
                if (count.text === "") return
                const st = dialog.state
                if (!st.seriesOption && !st.fairOption) {
                    dialog.close()
                    st.generateCards(st.batchText, parseInt(count.text, 10))
                    return
                }
                const failure = st.generateBatch(st.batchText, parseInt(count.text, 10), st.seriesOption,
                                                 st.fairOption, st.maxSharedNumbers)
                if (failure !== "") { dialog.failure = failure; return }
                dialog.close()
            }
        }
    }
}
