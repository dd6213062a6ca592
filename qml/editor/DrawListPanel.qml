import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// The list side of the draws editor: state chips, select-all, search, counter, and the
// draws, each dragged by its handle to another place in the programme.
Pane {
    id: panel
    required property EditorPageState state
    DrawStateColors { id: colors }
    padding: 12
    Material.elevation: 2

    // While a row is dragged: its row, and the gap it would be dropped in (0 before the
    // first row, list.count after the last).
    property int dragFrom: -1
    property int dropGap: -1
    property real dropLineY: 0
    property real pointerY: 0
    // Speed of the scrolling while the pointer rests near an edge of the list.
    readonly property real edgeSpeed: {
        if (dragFrom < 0 || list.contentHeight <= list.height) return 0
        if (pointerY < 40) return -Math.max(4, 40 - pointerY) / 2
        if (pointerY > list.height - 40) return Math.max(4, pointerY - list.height + 40) / 2
        return 0
    }

    function startDrag(row) {
        dragFrom = row
        dropGap = -1
    }
    function dragTo(sceneY) {
        pointerY = list.mapFromItem(null, 0, sceneY).y
        placeDropLine()
    }
    function placeDropLine() {
        const contentY = Math.max(0, Math.min(list.contentHeight - 1, pointerY + list.contentY))
        const row = list.indexAt(list.width / 2, contentY)
        if (row < 0) return
        const item = list.itemAtIndex(row)
        if (item === null) return
        const top = item.y
        const bottom = top + item.height
        const below = contentY > (top + bottom) / 2
        dropGap = below ? row + 1 : row
        dropLineY = (below ? bottom : top) - list.contentY
    }
    function endDrag() {
        const from = dragFrom
        const gap = dropGap
        dragFrom = -1
        dropGap = -1
        if (from >= 0 && gap >= 0) panel.state.moveDraw(from, gap)
    }

    ColumnLayout {
        objectName: "drawsEmptyView"
        anchors.centerIn: parent
        width: parent.width - 24
        visible: panel.state.drawCount === 0
        spacing: 12
        Icon { Layout.alignment: Qt.AlignHCenter; name: "add_circle_outline"; size: 80; color: Material.accent }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Pour commencer, appuyez sur + pour créer un tirage.\nVous pourrez y renseigner le type de tirage, les lots,..."
            font.pixelSize: 17
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        visible: panel.state.drawCount > 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Icon { name: "filter_list"; size: 22 }
            Label { text: "État:"; font.bold: true }
            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: 36
                contentWidth: chips.width
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollIndicator.horizontal: ScrollIndicator { }
                Row {
                    id: chips
                    spacing: 8
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: panel.state.stateChips
                        StateChip {
                            required property string modelData
                            objectName: "chip:" + modelData
                            label: modelData
                            outlined: true
                            tint: colors.chipColor(modelData)
                            chosenTextColor: colors.chipTextColor(modelData)
                            chosen: panel.state.stateFilter === modelData
                            onTapped: panel.state.stateFilter = modelData
                        }
                    }
                }
            }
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
                placeholderText: "Rechercher un tirage..."
                searchText: panel.state.searchText
                onSearchEdited: (text) => panel.state.searchText = text
            }
            Label { objectName: "selectionCounter"; text: panel.state.selectedCount + " / " + panel.state.listedCount; font.bold: true }
        }

        ListView {
            id: list
            objectName: "drawList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            visible: panel.state.listedCount > 0
            model: panel.state.drawList
            reuseItems: true
            interactive: panel.dragFrom < 0
            ScrollBar.vertical: ScrollBar { }
            delegate: DrawRow {
                width: ListView.view.width
                dragging: panel.dragFrom === index
                onClicked: panel.state.showDraw(index)
                onCheckToggled: panel.state.toggleDraw(index)
                onDragStarted: panel.startDrag(index)
                onDragMoved: (sceneY) => panel.dragTo(sceneY)
                onDragEnded: panel.endDrag()
            }

            Rectangle {
                objectName: "dropLine"
                visible: panel.dragFrom >= 0 && panel.dropGap >= 0
                y: panel.dropLineY - 1
                width: list.width
                height: 3
                radius: 1.5
                color: Material.accent
            }
            Timer {
                interval: 16
                repeat: true
                running: panel.edgeSpeed !== 0
                onTriggered: {
                    list.contentY = Math.max(0, Math.min(list.contentHeight - list.height, list.contentY + panel.edgeSpeed))
                    panel.placeDropLine()
                }
            }
        }

        ColumnLayout {
            objectName: "noMatchView"
            visible: panel.state.listedCount === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12
            Item { Layout.fillHeight: true }
            Icon { Layout.alignment: Qt.AlignHCenter; name: "search_off"; size: 64; color: "#9e9e9e" }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Aucun tirage ne correspond à votre recherche"
                color: "#757575"
                font.pixelSize: 16
            }
            Item { Layout.fillHeight: true }
        }
    }
}
