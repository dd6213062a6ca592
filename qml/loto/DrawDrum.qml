import QtQuick
import QtQuick.Controls.Material

// The drum of the automatic draw, turning for the last second before each number in the
// place where the number will show: a cage of spokes round a handful of balls, each
// spun on the render thread. Nothing moves while it is hidden.
Item {
    id: drum
    property real diameter: 240
    property bool turning: false
    implicitWidth: diameter
    implicitHeight: diameter

    readonly property var ballColours: ["#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5", "#8e24aa", "#00acc1", "#f06292"]

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(0.05, 0.28, 0.63, 0.12)
        border.color: "#0d47a1"
        border.width: drum.diameter / 30
    }
    // The balls tumble one way...
    Item {
        id: balls
        anchors.fill: parent
        Repeater {
            model: 8
            Rectangle {
                required property int index
                readonly property real angle: index * 2 * Math.PI / 8 + (index % 2) * 0.4
                readonly property real reach: drum.diameter * (index % 2 ? 0.18 : 0.3)
                width: drum.diameter * 0.17
                height: width
                radius: width / 2
                x: drum.diameter / 2 + reach * Math.cos(angle) - width / 2
                y: drum.diameter / 2 + reach * Math.sin(angle) - height / 2
                color: drum.ballColours[index]
                border.color: Qt.darker(color, 1.3)
                border.width: 2
            }
        }
        RotationAnimator on rotation {
            from: 0; to: 360; duration: 450; loops: Animation.Infinite
            running: drum.turning && drum.visible
        }
    }
    // ...and the cage the other.
    Item {
        anchors.fill: parent
        Repeater {
            model: 6
            Rectangle {
                required property int index
                x: drum.diameter / 2 - width / 2
                y: drum.diameter * 0.04
                width: drum.diameter / 60 + 2
                height: drum.diameter * 0.46
                color: "#0d47a1"
                opacity: 0.55
                transform: Rotation { origin.x: width / 2; origin.y: drum.diameter * 0.46; angle: index * 60 }
            }
        }
        RotationAnimator on rotation {
            from: 360; to: 0; duration: 900; loops: Animation.Infinite
            running: drum.turning && drum.visible
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: drum.diameter * 0.12
        height: width
        radius: width / 2
        color: "#0d47a1"
    }
}
