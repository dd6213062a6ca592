import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Numora
import "components"
import "loto"

// The draw screen, on the large display for the whole evening: the hall's view, and
// around it the organiser's controls (entry field, floating buttons, dialogs).
ScreenPage {
    id: page
    objectName: "LotoPage"
    title: "Numora - Écran de tirage"
    confirmLeave: state.drawInProgress || state.hasUnwrittenChanges
    onLeaveRequested: page.askLeave()
    onHelpRequested: state.openManual()
    // The audience window belongs to this screen: it goes when the screen is left.
    StackView.onDeactivating: hall.hide()

    LotoPageState {
        id: state
        // The board cleared shows orange with the refresh icon; the other kinds as everywhere.
        onNotice: (message, kind) => kind === "reset" ? notices.present(message, "warning", "refresh", "", 2000)
                                                        : notices.show(message, kind)
        onWinnersAnnounced: winnerDialog.open()
        onProgrammeFinished: programmeFinishedDialog.open()
        onIntermissionChanged: page.refocus()
    }

    Connections {
        target: state.progress
        function onRequested() { progressDialog.open() }
    }
    // The automatic draw stops for the organiser's keys and clicks, and for every dialog;
    // while one is open the keyboard is the dialog's, never the board's.
    readonly property bool dialogOpen: exitDialog.visible || optionsDialog.visible || winnerDialog.visible
        || checkerDialog.visible || progressDialog.visible || programmeFinishedDialog.visible
        || editDialog.visible || boxErrorsDialog.visible || reportProgressDialog.visible || unwrittenDialog.visible

    // What a failed write left waiting is tried again on the way out; if it still fails,
    // the organiser is told and chooses.
    function askLeave() {
        const unwritten = state.writePendingChanges()
        if (unwritten !== "") unwrittenDialog.ask(unwritten, false)
        else if (state.drawInProgress) exitDialog.open()
        else page.leave()
    }
    property bool closingAnyway: false
    // Asked by the window before it closes: true keeps it open.
    function holdWindowClose() {
        if (closingAnyway) return false
        const unwritten = state.writePendingChanges()
        if (unwritten === "") return false
        unwrittenDialog.ask(unwritten, true)
        return true
    }
    Binding { target: state.autoDraw; property: "organiserWindow"; value: page.Window.window }
    Binding { target: state.autoDraw; property: "blocked"; value: page.dialogOpen }

    HallDisplay {
        id: hall
        window: audienceWindow
        organiserWindow: page.Window.window
        onNotice: (message, kind) => notices.present(message, kind, "", "", 4000)
    }
    // The players' phones follow the board while the switch is on.
    LiveBoard { id: liveBoard; state: state }
    AudienceWindow {
        id: audienceWindow
        state: state
        live: liveBoard
        Material.theme: page.Material.theme
        Material.primary: page.Material.primary
        Material.accent: page.Material.accent
    }
    // With several screens besides the organiser's, the organiser picks one.
    function toggleAudience() {
        if (hall.open) hall.hide()
        else if (hall.otherScreens.length > 1) screenMenu.popup(audienceButton, 0, audienceButton.height)
        else hall.show()
        page.refocus()
    }

    headerActions: [
        ToolButton {
            id: audienceButton
            objectName: "audienceButton"
            text: "Écran public"
            icon.source: ""
            contentItem: Row {
                spacing: 8
                Icon { name: hall.open ? "cancel_presentation" : "present_to_all"; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                Label { text: audienceButton.text; color: "white"; font.pixelSize: 16; anchors.verticalCenter: parent.verticalCenter }
            }
            ToolTip.visible: hovered
            ToolTip.text: hall.open ? "Fermer l'écran public" : "Afficher le tableau sur l'écran du public"
            onClicked: page.toggleAudience()
            Menu {
                id: screenMenu
                objectName: "screenMenu"
                Repeater {
                    model: hall.otherScreens
                    MenuItem {
                        required property string modelData
                        required property int index
                        objectName: "screenChoice:" + index
                        text: modelData
                        onTriggered: { hall.show(index); page.refocus() }
                    }
                }
            }
        },
        ToolButton {
            objectName: "boxErrorsButton"
            visible: state.anyBoxUnreadable
            contentItem: Icon { name: "report_problem"; color: "white" }
            ToolTip.visible: hovered
            ToolTip.text: "Données illisibles"
            onClicked: boxErrorsDialog.open()
        }
    ]

    // The organiser's controls in the right half, below the hall's view: the entry beside
    // the buttons where the half has room for both, above them on a narrow window; above
    // them all, the automatic draw's status while it shows.
    readonly property real controlsRoom: width / 2 - 46
    readonly property bool entryBeside: entry.width + 24 + actions.widthAt(actions.smallSize) <= controlsRoom
    readonly property real entryAndButtonsHeight: 36 + (!entry.visible ? actions.height
        : entryBeside ? Math.max(actions.height, entry.height) : actions.height + 12 + entry.height)
    readonly property real controlsHeight: entryAndButtonsHeight + (autoDrawStatus.visible ? autoDrawStatus.height + 8 : 0)

    DrawHallView {
        anchors.fill: parent
        state: state
        controlsHeight: page.controlsHeight
    }

    NumberEntry {
        id: entry
        state: state
        visible: !state.showingIntermission
        anchors.left: parent.horizontalCenter
        anchors.leftMargin: 26
        anchors.bottom: parent.bottom
        anchors.bottomMargin: (page.entryBeside ? 18 : 20 + actions.height + 12) + actions.lift
    }
    // The organiser types numbers as soon as the screen is there, and after every dialog.
    StackView.onActivated: page.refocus()
    function refocus() { if (!state.showingIntermission && !page.dialogOpen) entry.focusField() }

    AutoDrawStatus {
        id: autoDrawStatus
        autoDraw: state.autoDraw
        allowed: !state.showingIntermission
        maximumWidth: page.controlsRoom
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.entryAndButtonsHeight - 4 + actions.lift
    }

    FloatingActionRow {
        id: actions
        objectName: "drawActions"
        notice: notices
        spacing: 10
        room: page.entryBeside ? page.controlsRoom - entry.width - 24 : page.controlsRoom
        FloatingActionMenu {
            takesFocus: false
            objectName: "autoDrawButton"
            iconName: state.autoDraw.running ? "pause" : "play_arrow"
            color: state.autoDraw.running ? "#c62828" : "#2e7d32"
            toolTip: state.autoDraw.running ? "Mettre en pause le tirage automatique" : "Tirage automatique"
            onTriggered: { state.autoDraw.toggle(); page.refocus() }
        }
        FloatingActionMenu {
            takesFocus: false
            objectName: "undoMenu"
            iconName: "undo"
            color: "#546e7a"
            toolTip: "Annuler/Reset"
            entries: [
                { text: "! Reset partie !", icon: "refresh", color: "#e53935", action: function() { state.resetGame(); page.refocus() } },
                { text: "Annuler dernier tirage", icon: "undo", action: function() { state.undoLastNumber(); page.refocus() } }
            ]
        }
        FloatingActionMenu {
            takesFocus: false
            objectName: "randomButton"
            visible: state.showRandomButton
            iconName: "shuffle"
            color: "#7b1fa2"
            toolTip: "Tirage aléatoire"
            onTriggered: { state.randomDraw(); page.refocus() }
        }
        FloatingActionMenu {
            takesFocus: false
            objectName: "checkerButton"
            iconName: "how_to_reg"
            color: "#00897b"
            toolTip: "Vérifier un carton"
            onTriggered: { state.checker.open(); checkerDialog.open() }
        }
        FloatingActionMenu {
            takesFocus: false
            objectName: "intermissionButton"
            visible: state.intermissionAvailable
            iconName: "pause"
            color: "#f57c00"
            toolTip: "Afficher l'entracte"
            onTriggered: state.showRandomIntermission()
        }
        FloatingActionMenu {
            takesFocus: false
            objectName: "freeDrawMenu"
            visible: state.isFreeDraw
            iconName: "skip_next"
            toolTip: "Tirage suivant"
            entries: [
                { text: "Tirage suivant (remise à 0)", icon: "refresh", action: function() { state.nextFreeGame(true); page.refocus() } },
                { text: "Tirage suivant (conserver numéros)", icon: "save", action: function() { state.nextFreeGame(false); page.refocus() } }
            ]
        }
        FloatingActionMenu {
            takesFocus: false
            objectName: "nextGameButton"
            visible: !state.isFreeDraw
            iconName: "skip_next"
            toolTip: "Partie suivante"
            onTriggered: state.showGameProgressDialog(true)
        }
        FloatingActionMenu {
            takesFocus: false
            objectName: "mainMenu"
            iconName: "menu"
            color: "#0d47a1"
            toolTip: "Menu"
            entries: [
                { text: "Editer les infos de la partie", icon: "edit", action: function() { state.beginEdit(); editDialog.open() } },
                { text: "Options", icon: "settings", action: function() { optionsDialog.open() } },
                { text: "Rapport de la soirée", icon: "assessment", visible: state.programmeDone,
                  action: function() { state.writeEveningReport(); page.refocus() } }
            ]
        }
    }

    ExitConfirmationDialog { id: exitDialog; state: state; onLeaveConfirmed: page.leave(); onClosed: page.refocus() }
    UnwrittenChangesDialog {
        id: unwrittenDialog
        onLeaveConfirmed: (closingWindow) => {
            if (!closingWindow) { page.leave(); return }
            page.closingAnyway = true
            page.Window.window.close()
        }
        onRetried: (closingWindow) => closingWindow ? page.Window.window.close() : page.askLeave()
        onClosed: page.refocus()
    }
    DrawOptionsDialog { id: optionsDialog; state: state; hall: hall; live: liveBoard; onClosed: page.refocus() }
    WinnerDialog { id: winnerDialog; state: state; onClosed: page.refocus() }
    // A card checked and shown to the hall, on this screen when no audience window is open.
    CheckedCardView {
        anchors.fill: parent
        // Above the checker's buttons, which stay at the bottom meanwhile.
        anchors.bottomMargin: page.controlsHeight
        checker: state.checker
        visible: state.checker.shownToHall && !hall.open
    }
    CardCheckerDialog { id: checkerDialog; state: state; audienceOpen: hall.open; onClosed: page.refocus() }
    GameProgressDialog { id: progressDialog; state: state; onClosed: page.refocus() }
    ProgrammeFinishedDialog { id: programmeFinishedDialog; state: state; onClosed: page.refocus() }
    EditGameDialog { id: editDialog; state: state; onClosed: page.refocus() }
    BoxErrorsDialog { id: boxErrorsDialog; state: state }
    ProgressDialog { id: reportProgressDialog; operation: state.reportProgress }
    NoticeBar { id: notices; textSize: 18; boldText: true }
}
