import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// Every line of the cash box, the latest first: sales, refunds, corrections, the float
// and the counts.
Dialog {
    id: dialog
    required property CashBoxState cash
    readonly property bool dark: Material.theme === Material.Dark
    objectName: "cashLinesDialog"
    modal: true
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 60, 1100) : 1100
    height: parent ? Math.min(parent.height - 60, 720) : 720
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: DialogHeader {
        iconName: "receipt_long"
        title: "Opérations de caisse"
    }

    component Cells: RowLayout {
        id: cells
        property var texts: []
        property bool heading: false
        property color tint: Material.foreground
        spacing: 12
        Repeater {
            model: [90, 170, 100, 180, 0, 130]
            Label {
                required property int modelData
                required property int index
                text: cells.texts[index] || ""
                Layout.preferredWidth: modelData
                Layout.fillWidth: modelData === 0
                horizontalAlignment: index === 5 ? Text.AlignRight : Text.AlignLeft
                elide: index === 4 ? Text.ElideRight : Text.ElideNone
                font.bold: cells.heading || index === 5
                color: cells.heading ? Material.hintTextColor : index === 5 ? cells.tint : Material.foreground
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Cells { heading: true; Layout.fillWidth: true; texts: ["Heure", "Opération", "Mode", "Acheteur", "Cartons", "Montant"] }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Material.dividerColor }
        ListView {
            objectName: "cashLines"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: dialog.cash.lines
            ScrollBar.vertical: ScrollBar { }
            delegate: ColumnLayout {
                required property var modelData
                width: ListView.view.width
                spacing: 2
                Cells {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    texts: [modelData.time, modelData.operation, modelData.method, modelData.buyer, modelData.cards,
                            (modelData.outgoing ? "− " : "") + modelData.amountText]
                    tint: modelData.outgoing ? (dialog.dark ? "#ef9a9a" : "#c62828") : Material.foreground
                }
                Label {
                    visible: modelData.changeText !== ""
                    Layout.alignment: Qt.AlignRight
                    text: modelData.changeText
                    color: Material.hintTextColor
                    font.pixelSize: 12
                }
                Rectangle { Layout.fillWidth: true; Layout.topMargin: 4; implicitHeight: 1; color: Material.dividerColor; opacity: 0.5 }
            }
            Label {
                anchors.centerIn: parent
                visible: dialog.cash.lineCount === 0
                text: "Aucune opération de caisse pour l'instant."
                color: Material.hintTextColor
            }
        }
    }

    footer: DialogButtonBox {
        Button { text: "Fermer"; flat: true; onClicked: dialog.close() }
    }
}
