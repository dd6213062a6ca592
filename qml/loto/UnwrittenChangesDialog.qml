import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// The draw screen is left, or the window closed, while numbers or winners could not be
// written, and trying again failed too: what is missing, then try again, stay, or go
// and lose it.
Dialog {
    id: dialog
    property string failures
    property bool closingWindow: false
    signal leaveConfirmed(bool closingWindow)
    signal retried(bool closingWindow)
    function ask(text, window) {
        failures = text
        closingWindow = window
        open()
    }

    objectName: "unwrittenDialog"
    modal: true
    focus: true
    anchors.centerIn: parent
    width: 560
    closePolicy: Popup.NoAutoClose
    DialogKeys { dialog: dialog; mainButton: retryButton; cancelButton: cancelButton }

    header: DialogHeader {
        iconName: "report_problem"
        iconColor: "#c62828"
        title: "Enregistrement impossible"
        titleColor: "#c62828"
    }
    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12
        Label {
            objectName: "unwrittenFailures"
            Layout.fillWidth: true
            text: dialog.failures
            wrapMode: Text.Wrap
            font.bold: true
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: dialog.closingWindow
                  ? "Ces changements seront perdus si Numora est fermé maintenant. Libérez de la place ou vérifiez le disque, puis réessayez."
                  : "Ces changements seront perdus si vous quittez l'écran maintenant. Libérez de la place ou vérifiez le disque, puis réessayez."
        }
    }
    footer: DialogButtonBox {
        Button { id: cancelButton; objectName: "unwrittenStay"; text: "Annuler"; flat: true; onClicked: dialog.close() }
        Button {
            objectName: "unwrittenLeave"
            text: dialog.closingWindow ? "Fermer quand même" : "Quitter quand même"
            flat: true
            Material.foreground: "#d32f2f"
            onClicked: { dialog.close(); dialog.leaveConfirmed(dialog.closingWindow) }
        }
        Button {
            id: retryButton
            objectName: "unwrittenRetry"
            text: "Réessayer"
            highlighted: true
            onClicked: { dialog.close(); dialog.retried(dialog.closingWindow) }
        }
    }
}
