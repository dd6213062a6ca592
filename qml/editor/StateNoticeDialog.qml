import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// Asked before a draw already started or done takes another state: its drawn numbers,
// and its winners and lots, go at the next save. "Annuler", or closing it any other
// way, keeps the state it had.
Dialog {
    id: dialog
    property string text
    signal acknowledged()
    signal dismissed()
    property bool answered: false
    function ask(question) {
        text = question
        answered = false
        open()
    }
    objectName: "stateNoticeDialog"
    title: "Information"
    modal: true
    anchors.centerIn: parent
    width: 480
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: if (!answered) dismissed()

    header: DialogHeader { iconName: "info"; iconColor: "#1e88e5"; title: dialog.title }
    Label {
        objectName: "stateNoticeText"
        width: parent ? parent.width : implicitWidth
        text: dialog.text
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button { objectName: "stateNoticeCancel"; text: "Annuler"; flat: true; onClicked: dialog.close() }
        Button {
            objectName: "stateNoticeOk"
            text: "Compris"
            highlighted: true
            onClicked: { dialog.answered = true; dialog.close(); dialog.acknowledged() }
        }
    }
}
