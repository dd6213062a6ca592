import QtQuick

// The partners' logos, one at a time, moving up to the next every 10 seconds and on from
// the last to the first. With fewer than two logos nothing moves.
Item {
    id: carousel
    property var sources: []
    property int interval: 10000
    readonly property bool moving: sources.length > 1
    // The logo in view, 0 for the first.
    readonly property int shown: moving ? list.currentIndex % sources.length : 0
    objectName: "partnerCarousel"
    clip: true

    ListView {
        id: list
        anchors.fill: parent
        orientation: ListView.Vertical
        interactive: false
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: height
        highlightMoveDuration: 250
        // The first logo again after the last, so that the move from the last is one
        // step up like the others.
        model: carousel.moving ? carousel.sources.concat([carousel.sources[0]]) : carousel.sources
        delegate: Item {
            required property string modelData
            width: list.width
            height: list.height
            Image {
                anchors.fill: parent
                anchors.margins: 5
                source: modelData
                sourceSize.height: 400
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }
        onCurrentIndexChanged: if (carousel.moving && currentIndex === count - 1) rewind.restart()
    }

    Timer {
        interval: carousel.interval
        repeat: true
        running: carousel.moving && carousel.visible
        onTriggered: list.incrementCurrentIndex()
    }
    // Once on the copy of the first logo, the view jumps to the first one itself, which
    // looks the same.
    Timer {
        id: rewind
        interval: list.highlightMoveDuration + 50
        onTriggered: {
            list.highlightMoveDuration = 0
            list.currentIndex = 0
            list.highlightMoveDuration = 250
        }
    }
}
