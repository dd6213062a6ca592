import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// The boxes the draw screen could not read, each with the way to repair it. The draw
// goes on meanwhile with what could be read.
Dialog {
    id: dialog
    required property LotoPageState state

    objectName: "boxErrorsDialog"
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    DialogKeys { dialog: dialog; mainButton: closeButton; cancelButton: closeButton }
    anchors.centerIn: parent
    width: Math.min(840, parent ? parent.width - 80 : 840)
    height: Math.min(implicitHeight, parent ? parent.height - 80 : implicitHeight)
    header: DialogHeader { iconName: "report_problem"; iconColor: "#e53935"; title: "Données illisibles" }
    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 16
            Repeater {
                model: [dialog.state.cardsBox, dialog.state.gamesBox, dialog.state.prizesBox, dialog.state.intermissionsBox]
                BoxErrorView {
                    required property var modelData
                    status: modelData
                    Layout.fillWidth: true
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button { id: closeButton; text: "Fermer"; flat: true; onClicked: dialog.close() }
    }
}
