import QtQuick
import QtQuick.Controls

// The row of a screen's floating buttons at the bottom right. While a notice shows at
// the bottom of the window the row moves up above it, so no button is ever covered.
// Where the screen gives it less room than its buttons take, they are made smaller.
Row {
    id: row
    property Popup notice
    readonly property real lift: notice && notice.visible ? notice.height + 24 : 0
    property real room: Number.POSITIVE_INFINITY
    readonly property real fullSize: 64
    readonly property real smallSize: 52
    readonly property real buttonSize: widthAt(fullSize) <= room ? fullSize : smallSize
    // The row's width with its buttons shown at this size.
    function widthAt(size) {
        const shown = visibleChildren.length
        return shown * size + Math.max(0, shown - 1) * spacing
    }
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.rightMargin: 20
    anchors.bottomMargin: 20 + lift
    spacing: 16
    Behavior on anchors.bottomMargin { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
}
