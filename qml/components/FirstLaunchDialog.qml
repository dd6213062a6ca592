import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The welcome dialog, shown once at the first start.
Dialog {
    id: dialog
    required property string contactAddress
    signal closeChosen()
    signal settingsChosen()

    objectName: "firstLaunchDialog"
    modal: true
    anchors.centerIn: parent
    width: 620
    closePolicy: Popup.NoAutoClose

    header: DialogHeader {
        iconName: "celebration"
        title: "Bienvenue !"
    }

    RowLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 20
        Image {
            source: "qrc:/Numora/assets/icon/icon.png"
            sourceSize.height: 75
            Layout.preferredHeight: 75
            Layout.preferredWidth: 75
            fillMode: Image.PreserveAspectFit
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Label { text: "Bonjour, merci d'avoir téléchargé numora."; wrapMode: Text.Wrap; Layout.fillWidth: true }
            Label {
                text: "Ce logiciel est gratuit. Si vous avez payé pour l'obtenir, merci d'adresser un mail à : "
                      + dialog.contactAddress
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Label { text: ""; Layout.fillWidth: true }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "welcomeCloseButton"
            text: "Fermer"
            flat: true
            onClicked: { dialog.closeChosen(); dialog.close() }
        }
        Button {
            objectName: "welcomeSettingsButton"
            text: "Ouvrir les préférences"
            highlighted: true
            onClicked: { dialog.close(); dialog.settingsChosen() }
        }
    }
}
