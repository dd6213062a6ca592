import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The warning asked before every deletion: a title, a text, a red "Oui" and a "Non"
// (or other words for the two answers).
Dialog {
    id: popup
    property string text
    property string confirmText: "Oui"
    property string cancelText: "Non"
    signal confirmed()

    objectName: "confirmationPopup"
    title: "Attention"
    modal: true
    anchors.centerIn: parent
    width: 460
    closePolicy: Popup.CloseOnEscape

    header: DialogHeader {
        iconName: "warning"
        iconColor: "#f57c00"
        title: popup.title
    }
    Label {
        width: parent ? parent.width : implicitWidth
        text: popup.text
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button { objectName: "confirmNo"; text: popup.cancelText; flat: true; onClicked: popup.close() }
        Button {
            objectName: "confirmYes"
            text: popup.confirmText
            highlighted: true
            Material.accent: "#d32f2f"
            onClicked: { popup.close(); popup.confirmed() }
        }
    }
}
