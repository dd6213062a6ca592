import QtQuick
import QtQuick.Controls

// A screen pushed over the dashboard: its title bar, and a way back.
Page {
    id: page
    // The screen's own buttons at the right of its title bar.
    property alias headerActions: screenHeader.actions
    function goBack() { if (page.StackView.view) page.StackView.view.pop() }

    header: ScreenHeader {
        id: screenHeader
        title: page.title
        onBackRequested: page.goBack()
    }
}
