import QtQuick
import QtQuick.Controls
import Numora

// A screen pushed over the dashboard: its title bar, and a way back.
Page {
    id: page
    // The screen's own buttons at the right of its title bar.
    property alias headerActions: screenHeader.actions
    // A screen busy with a long operation shows its title alone, without the way back
    // or the help.
    property bool canGoBack: true
    // An editor's unsaved changes: the way back waits until they are saved or
    // discarded (the editor shows an UnsavedChangesDialog bound to the same guard).
    property UnsavedChangesGuard unsavedChanges: null
    // Any other screen that asks before it is left (the draw screen during an evening):
    // the way back says `leaveRequested`, and the screen calls leave() once confirmed.
    property bool confirmLeave: false
    signal leaveRequested()
    // The "?" of the title bar: the screen opens its page of the user manual.
    signal helpRequested()
    function goBack() {
        if (unsavedChanges) unsavedChanges.requestLeave()
        else if (confirmLeave) leaveRequested()
        else leave()
    }
    function leave() { if (page.StackView.view) page.StackView.view.pop() }

    header: ScreenHeader {
        id: screenHeader
        title: page.title
        showBack: page.canGoBack
        showHelp: page.canGoBack
        onBackRequested: page.goBack()
        onHelpRequested: page.helpRequested()
    }

    Connections {
        target: page.unsavedChanges
        function onLeaveAllowed() { page.leave() }
    }
}
