import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// The list side of the prizes editor: status chips, select-all, search, counter, rows;
// or, before the first prize, the way to make one.
Pane {
    id: panel
    required property PrizeEditorPageState state
    readonly property bool dark: Material.theme === Material.Dark
    PrizeStatusColors { id: colors }
    padding: 12
    Material.elevation: 2

    // Brings a row into view once the list has laid it out, sliding over 300 ms.
    function bringIntoView(row) {
        Qt.callLater(function() {
            if (row < 0) return
            list.forceLayout()
            const from = list.contentY
            list.positionViewAtIndex(row, ListView.Contain)
            const to = list.contentY
            list.contentY = from
            slide.from = from
            slide.to = to
            slide.restart()
        })
    }
    NumberAnimation { id: slide; target: list; property: "contentY"; duration: 300; easing.type: Easing.OutCubic }

    ColumnLayout {
        objectName: "emptyView"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: panel.state.prizeCount === 0
        spacing: 12
        Icon { Layout.alignment: Qt.AlignHCenter; name: "add_circle_outline"; size: 96; color: Material.accent }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Pour commencer, appuyez sur + pour créer un lot.\nVous pourrez y renseigner le numéro, le nom, le fournisseur, le prix d'achat, et les informations complémentaires."
            font.pixelSize: 17
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        visible: panel.state.prizeCount > 0

        StateChipFilter {
            Layout.fillWidth: true
            labels: panel.state.statusChips
            chosen: panel.state.selectedFilter
            chipColors: colors
            outlined: true
            onPicked: (label) => panel.state.selectedFilter = label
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
                placeholderText: "Rechercher un lot..."
                searchText: panel.state.searchText
                onSearchEdited: (text) => panel.state.searchText = text
            }
            Label {
                objectName: "selectionCounter"
                text: panel.state.selectedCount + " / " + panel.state.listedCount
                font.bold: true
            }
        }

        ColumnLayout {
            objectName: "noMatchView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: panel.state.listedCount === 0
            spacing: 12
            Item { Layout.fillHeight: true }
            Icon { Layout.alignment: Qt.AlignHCenter; name: "search_off"; size: 64; color: "#9e9e9e" }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Aucun lot ne correspond à votre recherche"
                color: "#757575"
                font.pixelSize: 16
            }
            Item { Layout.fillHeight: true }
        }

        ListView {
            id: list
            objectName: "prizeList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: panel.state.listedCount > 0
            clip: true
            model: panel.state.prizeList
            reuseItems: true
            ScrollBar.vertical: ScrollBar { }
            delegate: ItemDelegate {
                id: line
                required property int index
                required property var lotNumber
                required property string name
                required property string provider
                required property string priceText
                required property string status
                required property string statusLabel
                required property bool selected
                required property bool current
                objectName: "prizeRow:" + name
                width: ListView.view.width
                padding: 8
                background: Rectangle {
                    color: line.selected ? (panel.dark ? Qt.rgba(0.12, 0.53, 0.9, 0.14) : "#e3f2fd")
                         : line.current ? (panel.dark ? Qt.rgba(0.12, 0.53, 0.9, 0.42) : "#bbdefb")
                         : "transparent"
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: panel.dark ? "#424242" : "#e0e0e0" }
                }
                onClicked: panel.state.showPrize(index)
                contentItem: RowLayout {
                    spacing: 10
                    SelectionCheckBox {
                        objectName: "prizeCheck:" + line.name
                        selected: line.selected
                        onToggleRequested: panel.state.togglePrize(line.index)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100   // the texts elide rather than push the badge
                        spacing: 2
                        RowLayout {
                            spacing: 8
                            Layout.fillWidth: true
                            Rectangle {
                                objectName: "lotBadge"
                                visible: line.lotNumber !== undefined && line.lotNumber !== null
                                radius: 4
                                color: "#e3f2fd"
                                border.color: "#64b5f6"
                                implicitWidth: lotText.implicitWidth + 10
                                implicitHeight: lotText.implicitHeight + 4
                                Label {
                                    id: lotText
                                    anchors.centerIn: parent
                                    text: "N°" + line.lotNumber
                                    font.bold: true
                                    font.pixelSize: 12
                                    color: "#0d47a1"
                                }
                            }
                            Label {
                                text: line.name
                                font.bold: true
                                font.pixelSize: 15
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                        }
                        Label {
                            text: "Fournisseur: " + line.provider
                            color: panel.dark ? "#bdbdbd" : "#616161"
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        Label {
                            objectName: "priceLine"
                            text: line.priceText + " €"
                            font.bold: true
                            color: panel.dark ? "#9e9e9e" : "#757575"
                        }
                    }
                    Rectangle {
                        radius: 10
                        color: colors.badgeColorOf(line.status)
                        implicitWidth: badge.implicitWidth + 16
                        implicitHeight: badge.implicitHeight + 6
                        Label { id: badge; anchors.centerIn: parent; text: line.statusLabel; color: "white"; font.pixelSize: 12; font.bold: true }
                    }
                }
            }
        }
    }
}
