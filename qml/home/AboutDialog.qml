import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// "À propos": who made the program and how to reach them, the licence and the privacy
// page (both inside the program), and the artwork credits.
Dialog {
    id: dialog
    required property var state
    required property string contactAddress
    signal licenceRequested()
    signal privacyRequested()

    objectName: "aboutDialog"
    modal: true
    anchors.centerIn: parent
    width: 600
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: DialogHeader {
        iconName: "info"
        title: "À propos"
    }

    component InfoCard: Pane {
        id: infoCard
        property string heading
        default property alias body: cardBody.data
        Layout.fillWidth: true
        padding: 14
        background: Rectangle { radius: 10; color: Qt.rgba(0.5, 0.5, 0.5, 0.08); border.color: Qt.rgba(0.5, 0.5, 0.5, 0.25) }
        ColumnLayout {
            id: cardBody
            anchors.fill: parent
            spacing: 6
            Label { text: infoCard.heading; font.bold: true; font.pixelSize: 16 }
        }
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12
        Label {
            objectName: "aboutVersion"
            text: "Numora, version " + dialog.state.version
            font.pixelSize: 15
        }
        InfoCard {
            heading: "Développeur"
            Label { text: "Développé par : " + dialog.state.developerName }
            RowLayout {
                visible: dialog.state.linkedInOffered || dialog.state.gitHubOffered
                Button { objectName: "linkedInButton"; visible: dialog.state.linkedInOffered; text: "LinkedIn"; flat: true
                    onClicked: dialog.state.openLinkedIn() }
                Button { objectName: "gitHubButton"; visible: dialog.state.gitHubOffered; text: "GitHub"; flat: true
                    onClicked: dialog.state.openGitHub() }
            }
            // Without a page to point to, the address to write to; selectable, to be copied.
            TextEdit {
                objectName: "aboutContact"
                visible: !dialog.state.linkedInOffered && !dialog.state.gitHubOffered
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: Material.foreground
                selectionColor: Material.accent
                font.pixelSize: 15
                text: "Pour joindre l'équipe, écrivez à " + dialog.contactAddress
            }
        }
        InfoCard {
            heading: "Mentions légales"
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "Numora est un logiciel libre, sous licence GNU GPL version 3 ou ultérieure."
            }
            RowLayout {
                Button { objectName: "privacyButton"; text: "Politique de confidentialité"; flat: true
                    onClicked: dialog.privacyRequested() }
                Button { objectName: "licenceButton"; text: "Licence"; flat: true; onClicked: dialog.licenceRequested() }
            }
        }
        InfoCard {
            heading: "Crédits"
            Repeater {
                model: dialog.state.credits
                Label { required property string modelData; text: modelData; wrapMode: Text.Wrap; Layout.fillWidth: true }
            }
        }
    }

    footer: DialogButtonBox {
        Button { text: "Fermer"; flat: true; onClicked: dialog.close() }
    }
}
