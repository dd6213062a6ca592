import QtQuick
import Qt5Compat.GraphicalEffects

// A drawn number in a ball: a disc shaded from corner to corner, the number in white.
// With `animate`, each new number makes the ball grow from 80 % to full size.
Item {
    id: ball
    property int number
    property color color: "#2196f3"
    property real diameter: 120
    property real fontSize: 72
    property bool animate: false

    implicitWidth: diameter
    implicitHeight: diameter
    onNumberChanged: if (animate && number > 0) grow.restart()

    NumberAnimation { id: grow; target: ball; property: "scale"; from: 0.8; to: 1; duration: 300; easing.type: Easing.OutBack }

    DropShadow {
        anchors.fill: disc
        source: disc
        verticalOffset: ball.diameter / 40
        radius: ball.diameter / 16
        samples: 17
        color: "#66000000"
        cached: true
    }
    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        rotation: -45
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(ball.color.r, ball.color.g, ball.color.b, ball.color.a * 0.8) }
            GradientStop { position: 0.5; color: ball.color }
            GradientStop { position: 1.0; color: Qt.rgba(ball.color.r, ball.color.g, ball.color.b, ball.color.a * 0.8) }
        }
    }
    Text {
        anchors.centerIn: parent
        text: ball.number
        color: "white"
        font.bold: true
        font.pixelSize: ball.fontSize
        style: Text.Raised
        styleColor: "#55000000"
    }
}
