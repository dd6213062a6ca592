import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// "À propos": who made the program, the legal pages and the artwork credits.
Dialog {
    id: dialog
    required property var state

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
                Button { text: "LinkedIn"; flat: true; onClicked: dialog.state.openLinkedIn() }
                Button { text: "GitHub"; flat: true; onClicked: dialog.state.openGitHub() }
            }
        }
        InfoCard {
            heading: "Mentions légales"
            RowLayout {
                Button { text: "Politique de confidentialité"; flat: true; onClicked: dialog.state.goToPrivacy() }
                Button { text: "Licence"; flat: true; onClicked: dialog.state.goToLicence() }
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
