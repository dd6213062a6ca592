import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import "../components"

// Said before a draw already started or done takes another state: its drawn numbers
// go at the next save. The choice stands however the dialog is closed.
Dialog {
    id: dialog
    signal acknowledged()
    objectName: "stateNoticeDialog"
    title: "Information"
    modal: true
    anchors.centerIn: parent
    width: 480
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: acknowledged()

    header: DialogHeader { iconName: "info"; iconColor: "#1e88e5"; title: dialog.title }
    Label {
        width: parent ? parent.width : implicitWidth
        text: "En remettant le tirage en brouillon, les numéros tirés de ce tirage seront effacés lors de la sauvegarde."
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button { objectName: "stateNoticeOk"; text: "Compris"; flat: true; onClicked: dialog.close() }
    }
}
