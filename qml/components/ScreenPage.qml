import QtQuick
import QtQuick.Controls

// A screen pushed over the dashboard: its title bar, and a way back.
Page {
    id: page
    // The screen's own buttons at the right of its title bar.
    property alias headerActions: screenHeader.actions
    // A screen busy with a long operation shows its title alone, without the way back.
    property bool canGoBack: true
    // Asked when the back arrow is pressed. A screen holding unsaved work returns false
    // (after asking the volunteer, say) and calls leave() itself once it may go.
    property var canLeave: function() { return true }
    function goBack() { if (page.canLeave()) page.leave() }
    function leave() { if (page.StackView.view) page.StackView.view.pop() }

    header: ScreenHeader {
        id: screenHeader
        title: page.title
        showBack: page.canGoBack
        onBackRequested: page.goBack()
    }
}
