import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "components"
import "editor"

// The draws editor: the programme on the left, the current draw's form on the right,
// and the four floating buttons (new draw, delete, exchange files, intermission).
ScreenPage {
    id: page
    objectName: "EditorPage"
    title: "Numora - Gestion des tirages"
    unsavedChanges: state.unsavedChanges

    EditorPageState {
        id: state
        onNotice: (message, kind) => notices.show(message, kind)
        onDeletionNotice: (message) => notices.showWithAction(message, "delete", "Annuler", 5000)
        onStateNotice: (text) => stateNotice.ask(text)
    }

    onHelpRequested: state.openManual()

    BoxErrorView {
        anchors.centerIn: parent
        status: state.drawsBox
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        anchors.bottomMargin: 96
        spacing: 16
        visible: !state.drawsBox.unreadable
        DrawListPanel {
            state: state
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredWidth: 2
        }
        DrawFormPanel {
            state: state
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredWidth: 3
        }
    }

    FloatingActionRow {
        notice: notices
        FloatingActionMenu {
            objectName: "addDraw"
            visible: !state.drawsBox.unreadable
            iconName: "add"
            color: "#43a047"
            onTriggered: state.createDraw()
        }
        FloatingActionMenu {
            objectName: "deleteMenu"
            visible: !state.drawsBox.unreadable
            iconName: "delete"
            color: "#e53935"
            entries: [
                { text: "Supprimer les tirages sélectionnés", icon: "delete", visible: state.selectedCount > 0,
                  action: function() { confirmation.text = state.deleteQuestion(); confirmation.open() } }
            ]
        }
        FloatingActionMenu {
            objectName: "exchangeMenu"
            visible: !state.drawsBox.unreadable
            iconName: "import_export"
            entries: [
                { text: "Exporter les tirages", icon: "upload_file", action: function() { state.exportDraws() } },
                { text: "Importer les tirages", icon: "download", action: function() { state.importDraws() } }
            ]
        }
        FloatingActionMenu {
            objectName: "intermission"
            iconName: "pause"
            color: "#fb8c00"
            onTriggered: intermissionDialog.openDialog()
        }
    }

    ConfirmationPopup {
        id: confirmation
        onConfirmed: state.deleteSelected()
    }
    UnsavedChangesDialog { guard: state.unsavedChanges }
    StateNoticeDialog {
        id: stateNotice
        onAcknowledged: state.acknowledgeStateNotice()
        onDismissed: state.dismissStateNotice()
    }
    IntermissionDialog {
        id: intermissionDialog
        editor: state.intermission
        onDeleteRequested: intermissionDeletion.open()
    }
    ConfirmationPopup {
        id: intermissionDeletion
        title: "Supprimer l'entracte"
        text: "Êtes-vous sûr de vouloir supprimer définitivement l'entracte paramétrée ?"
        confirmText: "Oui, supprimer"
        cancelText: "Annuler"
        onConfirmed: if (state.intermission.remove()) intermissionDialog.close()
    }
    ProgressDialog { operation: state.progress }
    NoticeBar { id: notices; onActionTriggered: state.restoreDeletedGames() }
}
