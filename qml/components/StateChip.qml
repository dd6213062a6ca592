import QtQuick
import QtQuick.Controls

// A filter chip: full colour and bold when chosen, faint otherwise; `bordered` draws
// its outline in its colour.
Rectangle {
    id: chip
    property string label
    property color tint
    property color chosenTextColor: "white"
    property bool chosen: false
    property bool bordered: false
    signal tapped()

    implicitWidth: text.implicitWidth + 24
    implicitHeight: 32
    radius: 16
    color: chosen ? tint : Qt.rgba(tint.r, tint.g, tint.b, 0.30)
    border.color: tint
    border.width: bordered ? 1 : 0
    Label {
        id: text
        anchors.centerIn: parent
        text: chip.label
        font.bold: chip.chosen
        color: chip.chosen ? chip.chosenTextColor : chip.tint
    }
    TapHandler { onTapped: chip.tapped() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
