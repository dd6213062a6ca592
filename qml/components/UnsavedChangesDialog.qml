import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Asked before a form's unsaved edits would be left behind: save them, drop them, or
// go on editing. Closing it any other way goes on editing.
Dialog {
    id: dialog
    property string question
    property bool answered: false
    signal saveChosen()
    signal discardChosen()
    signal stayChosen()

    function ask(text) {
        question = text
        answered = false
        open()
    }
    function answer(choice) {
        answered = true
        close()
        choice()
    }

    objectName: "unsavedChangesDialog"
    title: "Modifications en cours"
    modal: true
    anchors.centerIn: parent
    width: 520
    closePolicy: Popup.CloseOnEscape
    onClosed: if (!answered) stayChosen()

    header: DialogHeader {
        iconName: "edit_note"
        iconColor: "#f57c00"
        title: dialog.title
    }
    Label {
        objectName: "unsavedChangesQuestion"
        width: parent ? parent.width : implicitWidth
        text: dialog.question + "\nQue souhaitez-vous en faire ?"
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button { objectName: "keepEditing"; text: "Continuer l'édition"; flat: true; onClicked: dialog.answer(dialog.stayChosen) }
        Button { objectName: "discardChanges"; text: "Ignorer"; flat: true; onClicked: dialog.answer(dialog.discardChosen) }
        IconButton {
            objectName: "saveAndContinue"
            text: "Sauvegarder"
            iconName: "save"
            tint: "#43a047"
            onClicked: dialog.answer(dialog.saveChosen)
        }
    }
}
