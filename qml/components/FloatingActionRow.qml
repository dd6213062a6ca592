import QtQuick
import QtQuick.Controls

// The row of a screen's floating buttons at the bottom right. While a notice shows at
// the bottom of the window the row moves up above it, so no button is ever covered.
Row {
    id: row
    property Popup notice
    readonly property real lift: notice && notice.visible ? notice.height + 24 : 0
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.rightMargin: 20
    anchors.bottomMargin: 20 + lift
    spacing: 16
    Behavior on anchors.bottomMargin { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
}
