import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// Asked before leaving while a draw is in progress. Closing it any other way stays.
Dialog {
    id: dialog
    required property LotoPageState state
    signal leaveConfirmed()

    objectName: "exitDialog"
    modal: true
    focus: true
    anchors.centerIn: parent
    width: 520
    closePolicy: Popup.NoAutoClose
    DialogKeys { dialog: dialog; mainButton: confirmButton; cancelButton: cancelButton }

    header: DialogHeader {
        iconName: "warning"
        iconColor: "#f57c00"
        title: "Confirmation de sortie"
        titleColor: "#f57c00"
        titleSize: 24
        tint: Qt.rgba(1, 0.6, 0, 0.14)
    }
    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: question.implicitHeight + 28
            radius: 10
            color: Qt.rgba(1, 0.6, 0, 0.12)
            border.color: "#ff9800"
            RowLayout {
                id: question
                anchors.fill: parent
                anchors.margins: 14
                spacing: 12
                Icon { name: "info"; color: "#ff9800" }
                Label {
                    text: "Un tirage est en cours, voulez-vous vraiment quitter ?"
                    font.bold: true
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }
        Rectangle {
            objectName: "exitSavedNote"
            visible: !dialog.state.isFreeDraw
            Layout.fillWidth: true
            implicitHeight: saved.implicitHeight + 28
            radius: 10
            color: Qt.rgba(0.13, 0.59, 0.95, 0.10)
            border.color: "#2196f3"
            RowLayout {
                id: saved
                anchors.fill: parent
                anchors.margins: 14
                spacing: 12
                Icon { name: "save"; color: "#0d47a1" }
                Label {
                    text: "La progression sera sauvegardée et reprendra automatiquement"
                    font.italic: true
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button { id: cancelButton; objectName: "exitCancel"; text: "Annuler"; flat: true; onClicked: dialog.close() }
        Button {
            id: confirmButton
            objectName: "exitConfirm"
            text: "Quitter"
            highlighted: true
            Material.accent: "#d32f2f"
            onClicked: { dialog.close(); dialog.leaveConfirmed() }
        }
    }
}
