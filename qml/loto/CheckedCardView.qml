import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Numora
import "../components"

// The card being checked as the hall sees it: the card large, its drawn numbers marked,
// its complete rows outlined, and the answer.
Rectangle {
    id: view
    required property CardChecker checker
    readonly property bool winning: checker.answer === "winning"

    objectName: "hallCheckedCard"
    color: Qt.rgba(0, 0, 0, 0.9)

    Column {
        anchors.centerIn: parent
        width: parent.width * 0.9
        spacing: view.height * 0.03

        Label {
            objectName: "hallCheckedTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Vérification du carton n°" + (view.checker.hasCard ? view.checker.card.number : "")
            color: "white"
            font.pixelSize: view.height * 0.06
            font.bold: true
        }
        Item {
            id: holder
            anchors.horizontalCenter: parent.horizontalCenter
            // The drawing keeps its printed proportions, as large as the screen allows.
            readonly property real fit: Math.min(parent.width / drawing.implicitWidth, view.height * 0.6 / drawing.implicitHeight)
            width: drawing.implicitWidth * fit
            height: drawing.implicitHeight * fit
            CardGridDrawing {
                id: drawing
                width: implicitWidth
                height: implicitHeight
                scale: holder.fit
                transformOrigin: Item.TopLeft
                card: view.checker.hasCard ? view.checker.card : ({ number: "", batch: "", title: "", grid: [], qrSource: "" })
                marks: view.checker.hasCard ? view.checker.card.marks : []
                completeRows: view.checker.hasCard ? view.checker.card.completeRows : []
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: answerRow.implicitWidth + view.height * 0.08
            height: view.height * 0.12
            radius: height / 2
            color: view.winning ? "#2e7d32" : "#c62828"
            Row {
                id: answerRow
                anchors.centerIn: parent
                spacing: view.height * 0.02
                Icon {
                    name: view.winning ? "emoji_events" : "sentiment_dissatisfied"
                    size: view.height * 0.07
                    color: view.winning ? "#ffb300" : "white"
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    objectName: "hallCheckedAnswer"
                    text: view.winning ? "Carton gagnant !" : "Carton non gagnant"
                    color: "white"
                    font.pixelSize: view.height * 0.06
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
