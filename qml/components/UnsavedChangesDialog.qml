import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora

// Asked while an editor holds unsaved changes and the volunteer wants another record,
// or to leave: save them, discard them, or stay where they are. Escape means stay.
Dialog {
    id: dialog
    required property UnsavedChangesGuard guard

    objectName: "unsavedChangesDialog"
    title: "Modifications non enregistrées"
    modal: true
    anchors.centerIn: parent
    width: 520
    closePolicy: Popup.CloseOnEscape

    header: DialogHeader {
        iconName: "warning"
        iconColor: "#f57c00"
        title: dialog.title
    }
    Label {
        width: parent ? parent.width : implicitWidth
        text: "Les modifications en cours n'ont pas été enregistrées. Voulez-vous les sauvegarder avant de continuer ?"
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button { objectName: "unsavedStay"; text: "Rester"; flat: true; onClicked: dialog.guard.stay() }
        Button { objectName: "unsavedDiscard"; text: "Ignorer"; flat: true; onClicked: dialog.guard.discardAndContinue() }
        IconButton {
            objectName: "unsavedSave"
            text: "Sauvegarder"
            iconName: "save"
            tint: "#43a047"
            onClicked: dialog.guard.saveAndContinue()
        }
    }

    Connections {
        target: dialog.guard
        function onAskingChanged() {
            if (dialog.guard.asking) dialog.open()
            else dialog.close()
        }
    }
    // Closed by Escape while the question is still open: the volunteer stays.
    onClosed: if (guard.asking) guard.stay()
}
