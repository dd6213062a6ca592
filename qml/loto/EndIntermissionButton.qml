import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// "FIN D'ENTRACTE": the large button that brings the board back.
Button {
    id: button
    objectName: "endIntermissionButton"
    highlighted: true
    Material.accent: "#1b5e20"
    Material.elevation: 8
    topPadding: 18
    bottomPadding: 18
    leftPadding: 36
    rightPadding: 36
    background: Rectangle {
        implicitHeight: 72
        radius: 30
        color: button.down ? "#124116" : "#1b5e20"
    }
    contentItem: RowLayout {
        spacing: 12
        Icon { name: "play_arrow"; size: 30; color: "white" }
        Label { text: "FIN D'ENTRACTE"; color: "white"; font.bold: true; font.pixelSize: 24 }
    }
}
