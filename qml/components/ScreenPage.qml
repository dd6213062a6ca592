import QtQuick
import QtQuick.Controls

// A screen pushed over the dashboard: its title bar, and a way back.
Page {
    id: page
    // The screen's own buttons at the right of its title bar.
    property alias headerActions: screenHeader.actions
    // A screen busy with a long operation shows its title alone, without the way back.
    property bool canGoBack: true
    // While set, the way back asks first: `leaveRequested` is said and the screen calls
    // leave() once the volunteer confirms.
    property bool confirmLeave: false
    signal leaveRequested()
    function goBack() { if (confirmLeave) leaveRequested(); else leave() }
    function leave() { if (page.StackView.view) page.StackView.view.pop() }

    header: ScreenHeader {
        id: screenHeader
        title: page.title
        showBack: page.canGoBack
        onBackRequested: page.goBack()
    }
}
