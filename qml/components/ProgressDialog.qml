import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora

// A long operation in progress: modal, cannot be dismissed, closes by itself when the
// operation ends. While the operation can still be stopped, "Annuler" asks it to.
Dialog {
    id: dialog
    required property ProgressOperation operation

    objectName: "progressDialog"
    modal: true
    // Keys typed meanwhile go nowhere; Escape asks to stop while it can.
    focus: true
    DialogKeys { dialog: dialog; cancelButton: cancelButton }
    visible: operation.running
    anchors.centerIn: parent
    width: 460
    closePolicy: Popup.NoAutoClose

    header: RowLayout {
        spacing: 12
        BusyIndicator { running: dialog.visible; implicitWidth: 36; implicitHeight: 36; Layout.leftMargin: 20; Layout.topMargin: 16 }
        Label { text: dialog.operation.title; font.pixelSize: 20; font.bold: true; Layout.topMargin: 16; Layout.fillWidth: true }
    }

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 8
            radius: 4
            color: "#e0e0e0"
            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, dialog.operation.value))
                height: parent.height
                radius: 4
                color: "#2196f3"
            }
        }
        Label {
            objectName: "progressMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.operation.message
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: dialog.operation.percent + "%"
            font.bold: true
            color: "#2196f3"
        }
        // A plain button, not a dialog role: a rejected dialog would close itself and
        // lose its binding to the operation.
        Button {
            id: cancelButton
            objectName: "progressCancel"
            Layout.alignment: Qt.AlignRight
            visible: dialog.operation.cancellable
            text: "Annuler"
            flat: true
            onClicked: dialog.operation.cancel()
        }
    }
}
