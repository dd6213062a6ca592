import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// Asked once a card file is read and before anything is stored: the sold cards it
// replaces (their money is paid back, their wins stay), and, while a board is under way,
// when its sold cards were sold. Nothing is imported until it is answered.
Dialog {
    id: dialog
    property string text
    property bool askWhenSold: false
    property string soldBefore
    property string soldSince
    // A CardGeneratorPageState.ImportAnswer.
    signal answered(int answer)

    function ask(question, whenSold, before, since) {
        text = question
        askWhenSold = whenSold
        soldBefore = before
        soldSince = since
        open()
    }
    function answer(choice) {
        close()
        answered(choice)
    }

    objectName: "importQuestionDialog"
    modal: true
    anchors.centerIn: parent
    width: 560
    closePolicy: Popup.NoAutoClose

    header: DialogHeader { iconName: "warning"; iconColor: "#f57c00"; title: "Import des cartons" }
    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12
        Label {
            objectName: "importQuestionText"
            Layout.fillWidth: true
            text: dialog.text
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "importSoldBefore"
            visible: dialog.askWhenSold
            Layout.fillWidth: true
            text: dialog.soldBefore
            onClicked: dialog.answer(CardGeneratorPageState.SoldBefore)
        }
        Button {
            objectName: "importSoldSince"
            visible: dialog.askWhenSold
            Layout.fillWidth: true
            highlighted: true
            text: dialog.soldSince
            onClicked: dialog.answer(CardGeneratorPageState.SoldSince)
        }
    }
    footer: DialogButtonBox {
        Button { objectName: "importCancel"; text: "Annuler"; flat: true; onClicked: dialog.answer(CardGeneratorPageState.Cancel) }
        Button {
            objectName: "importAnyway"
            visible: !dialog.askWhenSold
            text: "Importer quand même"
            highlighted: true
            Material.accent: "#d32f2f"
            onClicked: dialog.answer(CardGeneratorPageState.Import)
        }
    }
}
