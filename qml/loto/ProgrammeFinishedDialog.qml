import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Tirages terminés": no draw of the programme is left after the one just finished.
Dialog {
    id: dialog
    required property LotoPageState state

    objectName: "programmeFinishedDialog"
    modal: true
    focus: true
    anchors.centerIn: parent
    width: 480
    closePolicy: Popup.NoAutoClose
    DialogKeys { dialog: dialog; mainButton: continueButton; cancelButton: cancelButton }
    header: DialogHeader { iconName: "warning"; iconColor: "#f57c00"; title: "Tirages terminés" }
    Label {
        width: parent ? parent.width : implicitWidth
        text: "Tous les tirages paramétrés ont été joués. Continuer en tirage libre ?"
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button { id: cancelButton; objectName: "finishedCancel"; text: "Annuler"; flat: true; onClicked: dialog.close() }
        Button {
            id: continueButton
            objectName: "finishedContinue"
            text: "Continuer"
            highlighted: true
            onClicked: { dialog.close(); dialog.state.continueInFreeDraw() }
        }
    }
}
