import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// The partners' logos in list order, four square cells a row in an area of 800 x 200,
// each with its delete button.
Item {
    id: area
    property var logos: []
    signal deleteRequested(string path)

    Layout.fillWidth: true
    Layout.maximumWidth: 800
    Layout.preferredHeight: 200

    Label {
        anchors.verticalCenter: parent.verticalCenter
        visible: grid.count === 0
        text: "Aucune image sélectionnée"
        color: Material.hintTextColor
    }

    GridView {
        id: grid
        objectName: "partnerLogoGrid"
        anchors.fill: parent
        cellWidth: 200
        cellHeight: 200
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }
        model: area.logos

        delegate: Item {
            required property var modelData
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
            Rectangle {
                anchors.fill: parent
                anchors.margins: 6
                radius: 8
                color: "transparent"
                border.color: Material.dividerColor
                Image {
                    objectName: "partnerLogo:" + index
                    anchors.fill: parent
                    anchors.margins: 14
                    visible: modelData.source.toString() !== ""
                    source: modelData.source
                    sourceSize.width: 360
                    sourceSize.height: 360
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                Label {
                    anchors.centerIn: parent
                    visible: modelData.source.toString() === ""
                    text: "Image introuvable"
                    color: Material.hintTextColor
                }
                RoundButton {
                    objectName: "deletePartner:" + index
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: -4
                    width: 44
                    height: 44
                    Material.background: "#d32f2f"
                    contentItem: Icon { name: "delete"; color: "white"; size: 20 }
                    onClicked: area.deleteRequested(modelData.path)
                }
            }
        }
    }
}
