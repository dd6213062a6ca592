import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "components"
import "prizes"

// Prizes editor: the list of prizes on the left, the current prize's form on the right,
// and the new, delete and exchange buttons.
ScreenPage {
    id: page
    objectName: "PrizeEditorPage"
    title: "Numora - Gestion des lots"
    unsavedChanges: state.unsavedChanges

    PrizeEditorPageState {
        id: state
        onNotice: (message, kind) => notices.show(message, kind)
        onDeletionNotice: (message, token) => notices.showWithAction(message, "delete", "Annuler", 5000, token)
        onDeleteConfirmationRequested: (question) => {
            confirmation.text = question
            confirmation.open()
        }
        onPrizeCreated: (row) => listPanel.bringIntoView(row)
    }

    onHelpRequested: state.openManual()

    BoxErrorView {
        anchors.centerIn: parent
        status: state.prizesBox
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        anchors.bottomMargin: 96
        spacing: 16
        visible: !state.prizesBox.unreadable
        PrizeListPanel {
            id: listPanel
            state: state
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredWidth: 2
        }
        Item {
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            PrizeFormPanel {
                anchors.fill: parent
                state: state
                visible: state.hasCurrent
            }
        }
    }

    FloatingActionRow {
        notice: notices
        visible: !state.prizesBox.unreadable
        FloatingActionMenu {
            objectName: "addPrize"
            iconName: "add"
            color: "#43a047"
            onTriggered: state.createPrize()
        }
        FloatingActionMenu {
            objectName: "deleteMenu"
            iconName: "delete"
            color: "#e53935"
            entries: [
                { text: state.deleteSelectionLabel, icon: "delete", visible: state.hasCurrent,
                  action: function() { state.requestDelete(false) } },
                { text: "! Supprimer tous les lots !", icon: "delete_forever", color: "#e53935",
                  action: function() { state.requestDelete(true) } }
            ]
        }
        FloatingActionMenu {
            objectName: "exchangeMenu"
            iconName: "import_export"
            entries: [
                { text: "Exporter les lots", icon: "upload_file", action: function() { state.exportPrizes() } },
                { text: "Importer les lots", icon: "download", action: function() { state.importPrizes() } }
            ]
        }
    }

    ConfirmationPopup {
        id: confirmation
        onConfirmed: state.confirmDelete()
    }
    UnsavedChangesDialog { guard: state.unsavedChanges }
    ProgressDialog { operation: state.progress }
    NoticeBar {
        id: notices
        queued: true
        onActionTriggered: (tag) => state.undoDelete(tag)
    }
}
