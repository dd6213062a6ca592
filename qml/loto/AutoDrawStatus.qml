import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Numora
import "../components"

// For the organiser: whether the automatic draw runs, and why it paused. Still text:
// nothing counts down, so the screen draws no frame between numbers.
Rectangle {
    id: status
    required property AutoDraw autoDraw
    readonly property string reasonText: {
        switch (autoDraw.pauseReason) {
        case AutoDraw.Winner: return "carton gagnant, vérifiez-le puis reprenez"
        case AutoDraw.Intermission: return "entracte"
        case AutoDraw.Dialog: return "fenêtre ouverte"
        case AutoDraw.DrawEnded: return "fin du tirage"
        case AutoDraw.WriteFailed: return "le numéro n'a pas pu être enregistré, voyez le message puis reprenez"
        default: return "reprendre avec ▶"
        }
    }

    // On a narrow window its words go on to a second line rather than over the board.
    property real maximumWidth: Number.POSITIVE_INFINITY

    objectName: "autoDrawStatus"
    // False while something else holds the place (the intermission).
    property bool allowed: true
    visible: allowed && (autoDraw.running || autoDraw.pauseReason !== AutoDraw.None)
    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 14
    radius: Math.min(height / 2, 20)
    color: autoDraw.running ? "#2e7d32" : autoDraw.pauseReason === AutoDraw.WriteFailed ? "#c62828"
           : autoDraw.pauseReason === AutoDraw.Winner ? "#e65100" : "#546e7a"

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Icon {
            name: status.autoDraw.running ? "autorenew" : "pause_circle"
            color: "white"
            size: 22
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "autoDrawStatusText"
            text: status.autoDraw.running
                  ? "Tirage automatique : un numéro toutes les " + status.autoDraw.intervalSeconds + " s"
                  : "Tirage automatique en pause : " + status.reasonText
            color: "white"
            font.pixelSize: 16
            font.bold: true
            width: Math.min(implicitWidth, status.maximumWidth - 58)
            wrapMode: Text.Wrap
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
