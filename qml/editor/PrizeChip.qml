import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// A prize a draw can name: a ticked disc while the draw names it, an empty circle
// otherwise.
Rectangle {
    id: chip
    required property int index
    required property string prizeName
    required property bool marked
    signal tapped()

    objectName: "prizeChip:" + prizeName
    implicitWidth: Math.min(360, content.implicitWidth + 24)
    implicitHeight: 34
    radius: 17
    color: marked ? Qt.rgba(0.12, 0.53, 0.9, 0.18) : "transparent"
    border.color: marked ? "#1e88e5" : "#bdbdbd"

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 12
        spacing: 6
        Icon {
            name: chip.marked ? "check_circle" : "radio_button_unchecked"
            size: 20
            color: chip.marked ? "#1e88e5" : "#9e9e9e"
        }
        Label {
            text: chip.prizeName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.maximumWidth: 300
        }
    }
    TapHandler { onTapped: chip.tapped() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
