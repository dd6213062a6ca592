import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// One figure of the cash box: a small title above its amount.
ColumnLayout {
    id: figure
    property string title
    property string value
    property color tint: Material.foreground
    property bool strong: false
    spacing: 2
    Layout.fillWidth: true
    Label { text: figure.title; font.pixelSize: 13; color: Material.hintTextColor; elide: Text.ElideRight; Layout.fillWidth: true }
    Label {
        objectName: "cashFigure:" + figure.title
        text: figure.value
        font.pixelSize: figure.strong ? 24 : 20
        font.bold: true
        color: figure.tint
    }
}
