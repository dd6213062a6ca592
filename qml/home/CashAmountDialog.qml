import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// One amount for the cash box: the opening float, or the cash counted at closing.
Dialog {
    id: dialog
    required property CashBoxState cash
    property bool counting: false
    property string failure: ""
    function openFor(count) {
        counting = count
        amount.text = ""
        failure = ""
        open()
    }
    function save() {
        failure = counting ? cash.countCash(amount.text) : cash.setOpeningFloat(amount.text)
        if (failure === "") close()
    }
    objectName: "cashAmountDialog"
    modal: true
    anchors.centerIn: parent
    width: 460
    onOpened: amount.focusField()

    header: DialogHeader {
        iconName: dialog.counting ? "calculate" : "savings"
        title: dialog.counting ? "Compter la caisse" : "Fond de caisse"
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: dialog.counting
                  ? "Les espèces attendues sont de " + dialog.cash.expectedCashText + ". Comptez les billets et les pièces, et saisissez le total."
                  : "Les espèces mises dans la caisse avant la première vente, pour rendre la monnaie."
        }
        LabeledField {
            id: amount
            objectName: "cashAmount"
            iconName: "euro"
            label: dialog.counting ? "Espèces comptées" : "Fond de caisse"
            suffix: "€"
            hint: "0.00"
            inputHints: Qt.ImhFormattedNumbersOnly
            error: dialog.failure
            helperText: dialog.cash.roundingNote(text)
            onTextEdited: dialog.failure = ""
            onAccepted: dialog.save()
        }
    }

    footer: DialogButtonBox {
        Button { text: "Annuler"; flat: true; onClicked: dialog.close() }
        Button { objectName: "cashAmountSave"; text: "Enregistrer"; highlighted: true; onClicked: dialog.save() }
    }
}
