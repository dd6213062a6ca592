import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora

// How a player joins the live board: the QR code of the page and its address. Shown
// only while the board is served.
Pane {
    id: join
    property LiveBoard live: null
    // On the audience window: in a corner, over the hall's view, the code above the words.
    property bool compact: false

    visible: live !== null && live.listening && live.address !== ""
    padding: compact ? 8 : 6
    Material.elevation: compact ? 4 : 0
    Material.background: compact ? "white" : "transparent"

    GridLayout {
        columns: join.compact ? 1 : 2
        columnSpacing: 14
        rowSpacing: 4
        Image {
            objectName: "liveBoardQr"
            Layout.alignment: Qt.AlignHCenter
            source: join.live ? join.live.qrSource : ""
            sourceSize.width: join.compact ? 112 : 120
            sourceSize.height: join.compact ? 112 : 120
            Layout.preferredWidth: sourceSize.width
            Layout.preferredHeight: sourceSize.height
            smooth: false
        }
        ColumnLayout {
            spacing: 4
            Layout.alignment: Qt.AlignVCenter
            Label {
                Layout.alignment: join.compact ? Qt.AlignHCenter : Qt.AlignLeft
                text: "Suivez le tirage sur votre téléphone"
                font.pixelSize: join.compact ? 13 : 14
                color: join.compact ? "#263238" : Material.foreground
            }
            Label {
                objectName: "liveBoardAddress"
                Layout.alignment: join.compact ? Qt.AlignHCenter : Qt.AlignLeft
                text: join.live ? join.live.address : ""
                font.pixelSize: join.compact ? 15 : 16
                font.bold: true
                color: join.compact ? "#0d47a1" : Material.accent
            }
        }
    }
}
