import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Numora
import "../components"

// Which draw is being played, for what kind of win and for which prizes: white on a
// panel shaded from dark blue to blue. `textScale` makes it smaller on a short window.
Item {
    id: panel
    required property LotoPageState state
    property real textScale: 1
    implicitHeight: content.implicitHeight + 2 * content.anchors.margins

    Rectangle {
        id: shape
        anchors.fill: parent
        radius: 20
        visible: false
    }
    LinearGradient {
        id: fill
        anchors.fill: parent
        source: shape
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        cached: true
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0d47a1" }
            GradientStop { position: 1.0; color: "#2196f3" }
        }
        visible: false
    }
    DropShadow {
        anchors.fill: parent
        source: fill
        verticalOffset: 4
        radius: 12
        samples: 25
        color: "#55000000"
        cached: true
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 20 * panel.textScale
        spacing: 8 * panel.textScale

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: content.width
            spacing: 12
            Icon { name: "emoji_events"; size: 36 * panel.textScale; color: "white" }
            Label {
                objectName: "drawTitle"
                text: panel.state.gameTitle
                color: "white"
                font.pixelSize: 30 * panel.textScale
                font.bold: true
                elide: Text.ElideRight
                Layout.maximumWidth: content.width - 48 * panel.textScale
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: "#66ffffff" }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: content.width
            spacing: 10
            Icon { name: "sports_esports"; size: 30 * panel.textScale; color: "white" }
            Label {
                objectName: "drawType"
                text: panel.state.gameType
                color: "white"
                font.pixelSize: 25 * panel.textScale
                elide: Text.ElideRight
                Layout.maximumWidth: content.width - 40 * panel.textScale
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: "#66ffffff" }
        Repeater {
            model: panel.state.prizeLines
            RowLayout {
                required property string modelData
                required property int index
                objectName: "prizeLine:" + index
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: content.width
                spacing: 10
                Icon { name: "card_giftcard"; size: 28 * panel.textScale; color: "white" }
                Label {
                    text: modelData
                    color: "white"
                    font.pixelSize: 25 * panel.textScale
                    elide: Text.ElideRight
                    Layout.maximumWidth: content.width - 40 * panel.textScale
                }
            }
        }
    }
}
