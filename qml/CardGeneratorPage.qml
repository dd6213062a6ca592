import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "components"
import "cards"

// Card management: list and detail of every card, and the five action menus.
ScreenPage {
    id: page
    objectName: "CardGeneratorPage"
    title: "Numora - Gestion des cartons"
    canGoBack: state.isReady && !state.isBusy

    CardGeneratorPageState {
        id: state
        onNotice: (message, kind) => notices.show(message, kind)
        onDeletionNotice: (message) => notices.showWithAction(message, "delete", "Annuler", 5000)
        onImportQuestion: (text, askWhenSold, soldBefore, soldSince) => importQuestion.ask(text, askWhenSold, soldBefore, soldSince)
    }

    onHelpRequested: state.openManual()

    headerActions: [
        ToolButton {
            objectName: "doorModeButton"
            visible: state.isReady && !state.isBusy && !state.cardsBox.unreadable
            contentItem: RowLayout {
                spacing: 6
                Icon { name: state.door.active ? "view_list" : "storefront"; color: "white" }
                Label { text: state.door.active ? "Liste des cartons" : "Vente au guichet"; color: "white"; font.bold: true }
            }
            onClicked: state.door.active = !state.door.active
        }
    ]

    // Progress view: loading, generating, selling, printing.
    ColumnLayout {
        objectName: "progressView"
        anchors.centerIn: parent
        visible: !state.isReady || state.isBusy
        spacing: 16
        BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: parent.visible }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: state.progressText !== "" ? state.progressText : "Chargement en cours..."
            font.pixelSize: 18
        }
        ProgressBar {
            visible: state.progressTotal > 0
            Layout.preferredWidth: 420
            from: 0
            to: Math.max(1, state.progressTotal)
            value: state.progressCurrent
        }
        Label {
            visible: state.progressTotal > 0
            Layout.alignment: Qt.AlignHCenter
            text: state.progressCurrent + " / " + state.progressTotal
        }
    }

    Item {
        anchors.fill: parent
        visible: state.isReady && !state.isBusy

        BoxErrorView {
            anchors.centerIn: parent
            status: state.cardsBox
        }

        ColumnLayout {
            objectName: "emptyView"
            anchors.centerIn: parent
            visible: state.cardCount === 0 && !state.cardsBox.unreadable && !state.door.active
            spacing: 12
            Icon { Layout.alignment: Qt.AlignHCenter; name: "add_circle_outline"; size: 96; color: Material.accent }
            Label {
                horizontalAlignment: Text.AlignHCenter
                text: "Pour commencer, appuyez sur + .\nVous pouvez générer des cartons automatiquement, ou bien les ajouter manuellement."
                font.pixelSize: 17
            }
        }

        DoorSalePanel {
            objectName: "doorSalePanel"
            anchors.fill: parent
            anchors.margins: 16
            visible: state.door.active && !state.cardsBox.unreadable
            state: state
            onVisibleChanged: if (visible) focusEntry()
        }

        RowLayout {
            anchors.fill: parent
            anchors.margins: 16
            anchors.bottomMargin: 96
            spacing: 16
            visible: state.cardCount > 0 && !state.door.active
            // A third of the width for the list, never so little that its chips, search
            // and lines are cut; the card beside it is drawn smaller instead.
            CardListPanel {
                state: state
                Layout.fillHeight: true
                Layout.preferredWidth: (parent.width - parent.spacing) / 3
                Layout.minimumWidth: 380
            }
            CardDetailPanel {
                state: state
                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.preferredWidth: (parent.width - parent.spacing) * 2 / 3
                onEditBuyerRequested: buyerDialog.openForEdit()
            }
        }

        FloatingActionRow {
            notice: notices
            visible: !state.cardsBox.unreadable && !state.door.active
            FloatingActionMenu {
                objectName: "addMenu"
                iconName: "add"
                color: "#43a047"
                entries: [
                    { text: "Générer un lot de cartons", icon: "auto_awesome", action: function() { generationDialog.open() } },
                    { text: "Saisir un carton manuellement", icon: "edit", action: function() { manualDialog.openBlank() } }
                ]
            }
            FloatingActionMenu {
                objectName: "deleteMenu"
                iconName: "delete"
                color: "#e53935"
                entries: [
                    { text: state.deleteSelectionLabel,
                      icon: "delete", visible: state.selectedCount > 0, action: function() { page.askDelete(false) } },
                    { text: "! Supprimer tous les cartons !", icon: "delete_forever", color: "#e53935",
                      action: function() { page.askDelete(true) } }
                ]
            }
            FloatingActionMenu {
                objectName: "exchangeMenu"
                iconName: "import_export"
                entries: [
                    { text: "Exporter les cartons", icon: "upload_file", action: function() { state.exportCards() } },
                    { text: "Importer les cartons", icon: "download", action: function() { state.importCards() } }
                ]
            }
            FloatingActionMenu {
                objectName: "printMenu"
                iconName: "print"
                entries: [
                    { text: "Carton(s) sélectionné(s)", icon: "check_box", action: function() { state.printSelected() } },
                    { text: "Nouveaux uniquement", icon: "fiber_new", action: function() { state.printNew() } },
                    { text: "Tous les cartons", icon: "select_all", action: function() { state.printAll() } }
                ]
            }
            FloatingActionMenu {
                objectName: "saleMenu"
                iconName: "payments"
                entries: [
                    { text: "Marquer le(s) carton(s) vendu(s)", icon: "sell", color: "#1e88e5",
                      action: function() { page.askSale() } },
                    { text: "Annuler la vente", icon: "money_off", color: "#e53935", action: function() { page.askCancelSale() } },
                    { text: "Vente au guichet", icon: "storefront", action: function() { state.door.active = true } }
                ]
            }
        }
    }

    function askDelete(allCards) {
        confirmation.allCards = allCards
        confirmation.text = state.deleteQuestion(allCards)
        confirmation.open()
    }

    // A card that has won keeps its win when it is sold again: said first.
    function askSale() {
        const question = state.resaleQuestion()
        if (question === "") {
            page.openSale()
            return
        }
        resaleConfirmation.text = question
        resaleConfirmation.open()
    }
    function openSale() { if (state.beginSale()) buyerDialog.openForSale() }

    // A card that has won keeps its win when its sale is taken back: said first.
    function askCancelSale() {
        const question = state.cancelSaleQuestion()
        if (question === "") {
            state.cancelSale()
            return
        }
        saleCancelConfirmation.text = question
        saleCancelConfirmation.open()
    }

    ConfirmationPopup {
        id: saleCancelConfirmation
        objectName: "saleCancelConfirmation"
        confirmText: "Annuler la vente"
        cancelText: "Garder la vente"
        onConfirmed: state.cancelSale()
    }
    ConfirmationPopup {
        id: resaleConfirmation
        objectName: "resaleConfirmation"
        confirmText: "Vendre quand même"
        cancelText: "Ne pas vendre"
        onConfirmed: page.openSale()
    }
    ImportQuestionDialog {
        id: importQuestion
        onAnswered: (answer) => state.answerImport(answer)
    }
    ConfirmationPopup {
        id: confirmation
        property bool allCards: false
        onConfirmed: state.deleteCards(allCards)
    }
    GenerationDialog { id: generationDialog; state: state }
    ManualCardDialog { id: manualDialog; state: state }
    BuyerDialog {
        id: buyerDialog
        state: state
        onAccepted: (sale) => editing ? state.editDisplayedBuyer(sale) : state.sellSelected(sale)
        onCancelled: if (!editing) state.cancelSaleDialog()
    }
    ProgressDialog { operation: state.progress }
    NoticeBar { id: notices; onActionTriggered: state.undoDelete() }
}
