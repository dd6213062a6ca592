import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Caisse" on the dashboard: the evening's money by payment method, the cash expected in
// the box and, once counted, the difference; the float, the count and the lines behind.
Pane {
    id: panel
    required property CashBoxState cash
    property color themeColor: Material.accent
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color green: dark ? "#a5d6a7" : "#2e7d32"
    readonly property color red: dark ? "#ef9a9a" : "#c62828"
    signal floatRequested()
    signal countRequested()
    signal linesRequested()
    objectName: "cashBoxPanel"
    padding: 20
    Material.elevation: 3

    component MethodLine: RowLayout {
        id: line
        property string label
        property string sales
        property string refunds
        property string net
        property bool heading: false
        property bool refunded: false
        spacing: 0
        Label { text: line.label; font.bold: true; Layout.preferredWidth: 120; color: line.heading ? Material.hintTextColor : Material.foreground }
        Label { text: line.sales; Layout.preferredWidth: 110; horizontalAlignment: Text.AlignRight
            font.bold: line.heading; color: line.heading ? Material.hintTextColor : Material.foreground }
        Label { text: line.refunds; Layout.preferredWidth: 120; horizontalAlignment: Text.AlignRight
            font.bold: line.heading; color: line.heading ? Material.hintTextColor : line.refunded ? panel.red : Material.foreground }
        Label { text: line.net; Layout.preferredWidth: 110; horizontalAlignment: Text.AlignRight
            font.bold: true; color: line.heading ? Material.hintTextColor : Material.foreground }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Icon { name: "point_of_sale"; color: panel.themeColor; size: 28 }
            Label { text: "Caisse"; font.pixelSize: 22; font.bold: true }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "cashFloatButton"
                text: "Fond de caisse"
                flat: true
                visible: !panel.cash.box.unreadable
                Material.foreground: panel.themeColor
                onClicked: panel.floatRequested()
            }
            Button {
                objectName: "cashCountButton"
                text: "Compter la caisse"
                flat: true
                visible: !panel.cash.box.unreadable
                Material.foreground: panel.themeColor
                onClicked: panel.countRequested()
            }
            Button {
                objectName: "cashLinesButton"
                text: "Opérations (" + panel.cash.lineCount + ")"
                flat: true
                visible: !panel.cash.box.unreadable
                Material.foreground: panel.themeColor
                onClicked: panel.linesRequested()
            }
        }

        BoxErrorView {
            Layout.fillWidth: true
            status: panel.cash.box
        }

        // The figures beside the table, or below it where the dashboard is narrow.
        GridLayout {
            id: body
            visible: !panel.cash.box.unreadable
            Layout.fillWidth: true
            readonly property bool wide: width >= 900
            columns: wide ? 3 : 1
            columnSpacing: 40
            rowSpacing: 16

            ColumnLayout {
                objectName: "cashMethods"
                Layout.alignment: Qt.AlignTop
                spacing: 6
                MethodLine { heading: true; label: "Mode"; sales: "Encaissé"; refunds: "Remboursé"; net: "Net" }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Material.dividerColor }
                Repeater {
                    model: panel.cash.methods
                    MethodLine {
                        required property var modelData
                        objectName: "cashMethod:" + modelData.label
                        label: modelData.label
                        sales: modelData.salesText
                        refunds: modelData.refundsText
                        net: modelData.netText
                        refunded: modelData.refunded
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Material.dividerColor }
                MethodLine {
                    label: "Total"
                    sales: panel.cash.salesText
                    refunds: panel.cash.refundsText
                    net: panel.cash.netText
                    refunded: panel.cash.refunded
                }
            }

            Rectangle {
                Layout.fillHeight: body.wide
                Layout.fillWidth: !body.wide
                implicitWidth: 1
                implicitHeight: 1
                color: Material.dividerColor
            }

            GridLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                columns: 3
                columnSpacing: 24
                rowSpacing: 14
                CashFigure { title: "Fond de caisse"; value: panel.cash.floatText }
                CashFigure { title: "Espèces attendues"; value: panel.cash.expectedCashText; strong: true; tint: panel.themeColor }
                Item { Layout.fillWidth: true }
                CashFigure { title: "Espèces comptées"; value: panel.cash.counted ? panel.cash.countedText : "non comptées"
                    tint: panel.cash.counted ? Material.foreground : Material.hintTextColor }
                CashFigure {
                    visible: panel.cash.counted
                    title: "Écart au comptage"
                    value: panel.cash.differenceText
                    strong: true
                    tint: panel.cash.differenceSign === 0 ? panel.green : panel.red
                }
                Item { Layout.fillWidth: true }
            }
        }
    }
}
