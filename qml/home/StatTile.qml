import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import "../components"

// One figure of the dashboard: icon, title, optional chip, large value. Money tiles
// blur their value until the pointer reveals them.
Rectangle {
    id: tile
    property string iconName
    property string title
    property string chip
    property string value
    property color tint
    property bool clickable: false
    property bool blurred: false
    readonly property bool hovered: hover.hovered
    signal clicked()

    Layout.fillWidth: true
    implicitHeight: 150
    radius: 16
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.10)
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.30)
    border.width: 1

    HoverHandler { id: hover; cursorShape: tile.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor }
    TapHandler { enabled: tile.clickable; onTapped: tile.clicked() }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 6
        RowLayout {
            spacing: 8
            Icon { name: tile.iconName; color: tile.tint; size: 26 }
            Label { text: tile.title; font.pixelSize: 16; font.weight: Font.Medium; Layout.fillWidth: true; elide: Text.ElideRight }
        }
        Rectangle {
            visible: tile.chip !== ""
            radius: 10
            color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.20)
            implicitWidth: chipLabel.implicitWidth + 16
            implicitHeight: chipLabel.implicitHeight + 6
            Label { id: chipLabel; anchors.centerIn: parent; text: tile.chip; font.pixelSize: 12; color: tile.tint; font.bold: true }
        }
        Item { Layout.fillHeight: true }
        Item {
            Layout.fillWidth: true
            implicitHeight: valueLabel.implicitHeight
            Label {
                id: valueLabel
                objectName: "tileValue"
                width: parent.width
                text: tile.value
                font.pixelSize: 34
                // A long amount in a narrow tile is made smaller, never cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 16
                font.bold: true
                color: tile.tint
                visible: !tile.blurred
            }
            GaussianBlur {
                anchors.fill: valueLabel
                source: valueLabel
                radius: 8
                samples: 17
                visible: tile.blurred
            }
        }
    }
}
