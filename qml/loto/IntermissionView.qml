import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Numora
import "../components"

// The intermission in place of the board: its picture over the whole view when it is
// to be shown full screen, otherwise a card on an orange background.
Item {
    id: view
    required property LotoPageState state
    // The end buttons, which only the organiser's window shows.
    property bool interactive: true
    // The organiser's buttons at the bottom, which the intermission keeps clear of.
    property real controlsHeight: 0
    readonly property real keptClear: interactive ? Math.max(100, controlsHeight) : 0
    readonly property var shown: state.intermission
    readonly property bool pictureLayout: shown.pictureLayout === true

    Rectangle {
        objectName: "intermissionPicture"
        anchors.fill: parent
        visible: view.pictureLayout
        color: "black"
        Image {
            anchors.fill: parent
            source: view.pictureLayout ? view.shown.imageSource : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.7) }
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.8) }
            }
        }
        Text {
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 20 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.shown.title || ""
            color: "white"
            font.bold: true
            font.pixelSize: 48
            style: Text.Raised
            styleColor: "#aa000000"
        }
        Text {
            anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: 20 }
            anchors.bottomMargin: view.interactive ? view.keptClear + 90 : 20
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.shown.message || ""
            color: "white"
            font.pixelSize: 32
            style: Text.Raised
            styleColor: "#aa000000"
        }
        EndIntermissionButton {
            visible: view.interactive
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: view.keptClear
            onClicked: view.state.endIntermission()
        }
        Button {
            objectName: "continueButton"
            visible: view.interactive
            // At the left: the organiser's buttons stand at the right.
            anchors { left: parent.left; bottom: parent.bottom; margins: 20 }
            highlighted: true
            Material.accent: "#1b5e20"
            contentItem: RowLayout {
                spacing: 8
                Icon { name: "play_arrow"; color: "white" }
                Label { text: "Continuer"; color: "white"; font.bold: true }
            }
            onClicked: view.state.endIntermission()
        }
    }

    Rectangle {
        objectName: "intermissionCard"
        anchors.fill: parent
        visible: !view.pictureLayout
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#ffe0b2" }
            GradientStop { position: 1.0; color: "#ff9800" }
        }
        DropShadow {
            anchors.fill: card
            scale: card.scale
            source: card
            verticalOffset: 6
            radius: 24
            samples: 33
            color: "#40000000"
            cached: true
        }
        Rectangle {
            id: card
            // Above the organiser's buttons, made smaller where the window is too short.
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -view.keptClear / 2
            scale: Math.min(1, (parent.height - 40 - view.keptClear) / height)
            width: Math.min(parent.width - 80, Math.max(560, cardContent.implicitWidth + 96))
            height: cardContent.implicitHeight + 80
            radius: 20
            color: "white"
            ColumnLayout {
                id: cardContent
                anchors.centerIn: parent
                width: parent.width - 96
                spacing: 20
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Entracte"
                    color: "#e65100"
                    font.bold: true
                    font.pixelSize: 48
                }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 140; implicitHeight: 140; radius: 70
                    color: "#fff3e0"
                    Icon { anchors.centerIn: parent; name: "pause"; size: 80; color: "#e65100" }
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: view.shown.title || ""
                    color: "#ff9800"
                    font.bold: true
                    font.pixelSize: 36
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: view.shown.message || ""
                    color: "#212121"
                    font.pixelSize: 24
                }
                EndIntermissionButton {
                    visible: view.interactive
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    onClicked: view.state.endIntermission()
                }
            }
        }
    }
}
