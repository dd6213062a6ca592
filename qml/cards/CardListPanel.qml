import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// The list side of the card screen: state chips, select-all, search, counter, lines.
Pane {
    id: panel
    required property CardGeneratorPageState state
    CardStateColors { id: colors }
    padding: 12
    Material.elevation: 2

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        StateChipFilter {
            Layout.fillWidth: true
            labels: panel.state.stateChips
            chosen: panel.state.stateFilter
            chipColors: colors
            onPicked: (label) => panel.state.stateFilter = label
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SelectAllButton {
                selectionState: panel.state.selectAllState
                onClicked: panel.state.toggleSelectAll()
            }
            SearchField {
                Layout.fillWidth: true
                placeholderText: "Rechercher un carton..."
                searchText: panel.state.searchText
                onSearchEdited: (text) => panel.state.searchText = text
            }
            Label { objectName: "selectionCounter"; text: panel.state.selectedCount + " / " + panel.state.listedCount; font.bold: true }
        }

        ListView {
            id: list
            objectName: "cardList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: panel.state.cardList
            reuseItems: true
            ScrollBar.vertical: ScrollBar { }
            delegate: ItemDelegate {
                id: line
                required property int index
                required property var cardNumber
                required property string batch
                required property string cardState
                required property string stateLabel
                required property string buyer
                required property bool sold
                required property bool winner
                required property bool selected
                required property bool displayed
                objectName: "cardLine:" + cardNumber
                width: ListView.view.width
                padding: 8
                background: Rectangle {
                    color: line.selected ? "#bbdefb" : line.displayed ? "#90caf9" : "transparent"
                    opacity: line.selected || line.displayed ? 0.6 : 1
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#e0e0e0" }
                }
                onClicked: panel.state.showCard(index)
                contentItem: RowLayout {
                    spacing: 10
                    SelectionCheckBox {
                        objectName: "cardCheck:" + line.cardNumber
                        selected: line.selected
                        onToggleRequested: panel.state.toggleCard(line.index)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100   // the texts elide rather than push the check box
                        spacing: 2
                        RowLayout {
                            spacing: 6
                            Label { text: "Carton #" + line.cardNumber; font.bold: true; font.pixelSize: 15 }
                            Icon { name: "emoji_events"; color: "#fb8c00"; size: 18; visible: line.winner }
                        }
                        Label { text: "N° Lot : " + line.batch; color: "#757575"; elide: Text.ElideRight; Layout.fillWidth: true }
                        Label {
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            visible: line.sold
                            text: "Acheteur : " + line.buyer
                            color: "#2e7d32"
                            font.italic: true
                        }
                    }
                    Rectangle {
                        radius: 10
                        color: colors.badgeColor(line.cardState)
                        implicitWidth: badge.implicitWidth + 16
                        implicitHeight: badge.implicitHeight + 6
                        Label { id: badge; anchors.centerIn: parent; text: line.stateLabel; color: "white"; font.pixelSize: 12; font.bold: true }
                    }
                }
            }
        }
    }
}
