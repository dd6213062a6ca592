import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// The card shown in full: its heading, its drawing and, once sold, its buyer.
Pane {
    id: panel
    required property CardGeneratorPageState state
    readonly property var card: state.displayedCard
    signal editBuyerRequested()
    padding: 16
    Material.elevation: 2

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        visible: panel.card.number !== undefined

        ColumnLayout {
            width: parent.width
            spacing: 16

            RowLayout {
                spacing: 10
                Icon { name: "grid_on"; color: "#1e88e5"; size: 30 }
                Label {
                    objectName: "detailHeading"
                    text: "N° Lot : " + panel.card.batch + " - Carton # " + panel.card.number
                    font.pixelSize: 24
                    font.bold: true
                    color: "#1e88e5"
                }
            }

            Label { text: "Grille de jeu"; font.pixelSize: 18; font.bold: true; visible: drawingLoader.active }
            Item {
                id: drawingHolder
                visible: drawingLoader.active
                Layout.fillWidth: true
                // The card keeps its printed proportions, smaller in a narrow panel.
                readonly property real fit: drawingLoader.item ? Math.min(1, width / drawingLoader.item.implicitWidth) : 1
                Layout.preferredHeight: drawingLoader.item ? drawingLoader.item.implicitHeight * fit : 0
                Loader {
                    id: drawingLoader
                    active: panel.card.grid !== undefined && panel.card.grid.length > 0
                    scale: drawingHolder.fit
                    transformOrigin: Item.TopLeft
                    sourceComponent: CardGridDrawing {
                        card: panel.card
                        webSite: panel.state.webSite
                        qrPending: panel.state.qrPending
                    }
                }
            }

            ColumnLayout {
                objectName: "buyerSection"
                visible: panel.card.sold === true
                spacing: 8
                Layout.fillWidth: true
                RowLayout {
                    Label { text: "Informations acheteur"; font.pixelSize: 18; font.bold: true }
                    ToolButton {
                        objectName: "editBuyerButton"
                        contentItem: Icon { name: "edit"; size: 20 }
                        onClicked: panel.editBuyerRequested()
                    }
                }
                Repeater {
                    model: [
                        { icon: "person", text: panel.card.buyer || "" },
                        { icon: "phone", text: panel.card.phone || "" },
                        { icon: "email", text: panel.card.email || "" },
                        { icon: "euro", text: (panel.card.priceText || "0.00") + " €" }
                    ]
                    RowLayout {
                        required property var modelData
                        spacing: 10
                        Icon { name: modelData.icon; size: 20; color: "#757575" }
                        Label { text: modelData.text; font.pixelSize: 15 }
                    }
                }
                Rectangle { visible: (panel.card.notes || "") !== ""; Layout.fillWidth: true; height: 1; color: "#e0e0e0" }
                RowLayout {
                    visible: (panel.card.notes || "") !== ""
                    spacing: 10
                    Icon { name: "notes"; size: 20; color: "#757575" }
                    Label { text: panel.card.notes || ""; wrapMode: Text.Wrap; Layout.fillWidth: true }
                }
            }
        }
    }
}
