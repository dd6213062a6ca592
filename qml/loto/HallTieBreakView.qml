import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Numora
import "../components"

// "Départage" as the hall sees it: the tied cards, then the one the lot chose, as large
// as the screen allows, over the winners' announcement until it closes.
Rectangle {
    id: view
    required property LotoPageState state

    objectName: "hallTieBreak"
    color: Qt.rgba(0, 0, 0, 0.88)

    Column {
        anchors.centerIn: parent
        width: parent.width * 0.9
        spacing: view.height * 0.04

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: view.height * 0.02
            Icon { name: "casino"; size: view.height * 0.09; color: "#ffb300"; anchors.verticalCenter: parent.verticalCenter }
            Label {
                text: "Départage"
                color: "#ffb300"
                font.pixelSize: view.height * 0.08
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Tirage au sort entre les cartons " + view.state.tieBreakCardNumbers.join(", ")
            color: "white"
            font.pixelSize: view.height * 0.045
        }
        TieBreakDraw {
            id: lot
            state: view.state
            width: parent.width
            height: view.height * 0.5
        }
        Label {
            objectName: "hallTieBreakResult"
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: lot.settled ? 1 : 0
            text: "Carton retenu !"
            color: "white"
            font.pixelSize: view.height * 0.06
            font.bold: true
        }
    }
}
