import QtQuick
import QtQuick.Controls

// The start-up error alert: title "Erreur", the message, one "OK" button; a click
// outside closes it too.
Dialog {
    id: dialog
    property string message
    objectName: "errorDialog"
    title: "Erreur"
    modal: true
    anchors.centerIn: parent
    width: Math.min(560, parent ? parent.width - 64 : 560)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Label {
        objectName: "errorDialogMessage"
        width: parent ? parent.width : implicitWidth
        text: dialog.message
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button { objectName: "errorDialogOk"; text: "OK"; flat: true; onClicked: dialog.close() }
    }
    onClosed: destroy()
}
