import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// Why and how to give: a Ko-fi button and a donation-page button. The variant opened
// from the corner button also has "Fermer".
Dialog {
    id: dialog
    required property var state
    property bool withCloseButton: false

    objectName: "donationDialog"
    modal: true
    anchors.centerIn: parent
    width: 640
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: DialogHeader {
        iconName: "volunteer_activism"
        iconColor: "#e53935"
        title: "Faire un don"
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 16
        Rectangle {
            Layout.fillWidth: true
            radius: 10
            color: Qt.rgba(0.13, 0.59, 0.95, 0.08)
            implicitHeight: why.implicitHeight + 24
            ColumnLayout {
                id: why
                anchors.fill: parent
                anchors.margins: 12
                spacing: 6
                Label { text: "Pourquoi faire un don ?"; font.bold: true; font.pixelSize: 16 }
                Label {
                    Layout.fillWidth: true; wrapMode: Text.Wrap
                    text: "Cette application gratuite et sans pub à été développée volontairement pour les associations dans le but de maximiser les profits."
                }
                Label {
                    Layout.fillWidth: true; wrapMode: Text.Wrap
                    text: "En faisant un don, vous participez activement au développement de mises à jour et nouvelles fonctionnalités."
                }
                Label {
                    Layout.fillWidth: true; wrapMode: Text.Wrap; color: "#2e7d32"
                    text: "L'ensemble des bénéfices receuillis seront reversés à une association."
                }
            }
        }
        Label { text: "Choisissez votre méthode de don"; font.bold: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Button {
                objectName: "kofiButton"
                visible: dialog.state.kofiOffered
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                text: "Support me on Ko-fi"
                Material.background: "#e53935"
                Material.foreground: "white"
                onClicked: { dialog.state.donateKofi(); dialog.close() }
            }
            Button {
                objectName: "paypalButton"
                visible: dialog.state.paypalOffered
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                flat: true
                contentItem: RowLayout {
                    spacing: 8
                    Image {
                        source: "qrc:/Numora/assets/images/logo_paypal.png"
                        sourceSize.height: 36
                        fillMode: Image.PreserveAspectFit
                        Layout.preferredHeight: 36
                    }
                    Label { text: "Faire un don"; font.bold: true }
                }
                onClicked: { dialog.state.donatePaypal(); dialog.close() }
            }
        }
    }

    footer: DialogButtonBox {
        visible: dialog.withCloseButton
        Button { text: "Fermer"; flat: true; onClicked: dialog.close() }
    }
}
