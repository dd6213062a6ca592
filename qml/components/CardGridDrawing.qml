import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A card drawn as it is printed: the header (logo, web site, title, batch and number,
// QR code) over its 3 rows of 9 cells, each number shown large and again small.
// Checked against the board, a drawn number is marked and a complete row outlined.
Rectangle {
    id: drawing
    required property var card          // number, batch, title, grid, qrSource
    property string webSite
    property bool qrPending: false
    property var marks: []              // rows of booleans: the cell's number is drawn
    property var completeRows: []       // booleans: every number of the row is drawn
    property color markColor: "#e53935"
    property color completeColor: "#2e7d32"

    implicitWidth: 700
    implicitHeight: 400
    color: "white"
    border.color: "black"
    border.width: 2

    RowLayout {
        x: 10
        y: 8
        width: parent.width - 20
        spacing: 10
        Image { source: "qrc:/Numora/assets/icon/icon.png"; sourceSize.height: 16; Layout.preferredHeight: 16; Layout.preferredWidth: 16 }
        Label { text: drawing.webSite; font.pixelSize: 12; color: "black" }
        Label {
            text: drawing.card.title
            font.pixelSize: 16
            color: "black"
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Label {
            text: "N° Lot : " + drawing.card.batch + " / <b>Carton : # " + drawing.card.number + "</b>"
            textFormat: Text.StyledText
            color: "black"
        }
        Item {
            Layout.preferredWidth: 50
            Layout.preferredHeight: 50
            Image {
                objectName: "cardQr"
                anchors.fill: parent
                source: drawing.card.qrSource
                visible: drawing.card.qrSource !== ""
                fillMode: Image.PreserveAspectFit
                smooth: false
            }
            BusyIndicator {
                anchors.centerIn: parent
                width: 20
                height: 20
                padding: 0
                running: drawing.qrPending
                visible: drawing.qrPending
            }
            Icon {
                anchors.centerIn: parent
                name: "qr_code_2"
                color: "#9e9e9e"
                size: 40
                visible: !drawing.qrPending && drawing.card.qrSource === ""
            }
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 70
        Repeater {
            model: drawing.card.grid
            Row {
                id: gridRow
                required property var modelData
                required property int index
                readonly property var rowMarks: drawing.marks.length > index ? drawing.marks[index] : []
                readonly property bool complete: drawing.completeRows.length > index && drawing.completeRows[index] === true
                Repeater {
                    model: gridRow.modelData
                    Rectangle {
                        required property var modelData
                        required property int index
                        readonly property bool marked: gridRow.rowMarks.length > index && gridRow.rowMarks[index] === true
                        objectName: "cardCell:" + gridRow.index + ":" + index
                        width: 75
                        height: 100
                        color: modelData !== 0 ? "white" : "#e0e0e0"
                        border.color: "#616161"
                        border.width: 1
                        Rectangle {
                            anchors.centerIn: parent
                            width: 66
                            height: 66
                            radius: 33
                            visible: parent.marked
                            color: Qt.rgba(drawing.markColor.r, drawing.markColor.g, drawing.markColor.b, 0.35)
                            border.color: drawing.markColor
                            border.width: 3
                        }
                        Column {
                            anchors.centerIn: parent
                            visible: modelData !== 0
                            spacing: 2
                            Label { anchors.horizontalCenter: parent.horizontalCenter; text: modelData; font.pixelSize: 40; font.bold: true; color: "black" }
                            Label { anchors.horizontalCenter: parent.horizontalCenter; text: modelData; color: "#424242" }
                        }
                    }
                }
            }
        }
    }

    // A complete row, outlined across the whole grid.
    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 70
        Repeater {
            model: drawing.completeRows
            Item {
                required property var modelData
                required property int index
                width: 9 * 75
                height: 100
                Rectangle {
                    objectName: "completeRow:" + parent.index
                    anchors.fill: parent
                    anchors.margins: -3
                    visible: parent.modelData === true
                    color: "transparent"
                    border.color: drawing.completeColor
                    border.width: 6
                    radius: 6
                }
            }
        }
    }
}
