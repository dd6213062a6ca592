import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Vente au guichet": one field for a count or a scanned code, the cards it proposes
// with their price, the payment, and the sale just made with the change to give. Enter
// in any field confirms once cards are proposed; the field is ready again at once.
Pane {
    id: panel
    required property CardGeneratorPageState state
    readonly property DoorSale door: state.door
    readonly property bool dark: Material.theme === Material.Dark
    function focusEntry() { entry.forceActiveFocus() }
    function submit(text) {
        panel.door.submit(text)
        entry.text = ""
        entry.forceActiveFocus()
    }
    padding: 20
    Material.elevation: 2
    Component.onCompleted: focusEntry()

    RowLayout {
        anchors.fill: parent
        spacing: 24

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 3
            spacing: 14

            // On a short window the proposal and the payment scroll; the buttons stay below.
            ScrollView {
                id: saleScroller
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumHeight: saleColumn.implicitHeight
                contentWidth: availableWidth
                // The scroll bar beside the fields and buttons, not over them.
                rightPadding: ScrollBar.vertical.visible ? ScrollBar.vertical.width : 0

                ColumnLayout {
                    id: saleColumn
                    width: saleScroller.availableWidth
                    spacing: 14

                    RowLayout {
                        spacing: 12
                        Icon { name: "storefront"; size: 32; color: Material.accent }
                        Label { text: "Vente au guichet"; font.pixelSize: 26; font.bold: true }
                        Item { Layout.fillWidth: true }
                        Rectangle {
                            radius: 14
                            color: Qt.rgba(0.26, 0.63, 0.28, 0.15)
                            implicitWidth: stock.implicitWidth + 24
                            implicitHeight: stock.implicitHeight + 10
                            Label {
                                id: stock
                                objectName: "doorStock"
                                anchors.centerIn: parent
                                text: panel.door.unsoldCount + (panel.door.unsoldCount > 1 ? " cartons imprimés à vendre" : " carton imprimé à vendre")
                                color: panel.dark ? "#a5d6a7" : "#2e7d32"
                                font.bold: true
                            }
                        }
                    }

                    TextField {
                        id: entry
                        objectName: "doorEntry"
                        Layout.fillWidth: true
                        // Large, and smaller where the panel is too narrow for its whole hint.
                        font.pixelSize: Math.max(18, Math.min(28, Math.floor(28 * (width - leftPadding - rightPadding - 4) / hintAt28.advanceWidth)))
                        TextMetrics { id: hintAt28; font.pixelSize: 28; text: entry.placeholderText }
                        placeholderText: "Nombre de cartons, ou scannez un carton, puis Entrée"
                        inputMethodHints: Qt.ImhNoPredictiveText
                        onAccepted: panel.submit(text)
                        Keys.onEscapePressed: { panel.door.clear(); text = "" }
                    }
                    Label {
                        objectName: "doorRefusal"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: panel.door.refusal
                        wrapMode: Text.Wrap
                        color: panel.dark ? "#ef9a9a" : "#c62828"
                        font.pixelSize: 16
                    }

                    TitledBox {
                        iconColor: panel.dark ? "#90caf9" : "#0d47a1"
                        iconName: "confirmation_number"
                        title: panel.door.proposalTitle
                        Flow {
                            objectName: "doorProposal"
                            Layout.fillWidth: true
                            spacing: 8
                            visible: panel.door.proposal.length > 0
                            Repeater {
                                model: panel.door.proposal
                                Rectangle {
                                    required property var modelData
                                    radius: 6
                                    color: Qt.rgba(0.12, 0.53, 0.90, 0.14)
                                    border.color: Qt.rgba(0.12, 0.53, 0.90, 0.5)
                                    implicitWidth: number.implicitWidth + 20
                                    implicitHeight: number.implicitHeight + 10
                                    Label { id: number; anchors.centerIn: parent; text: "#" + modelData; font.pixelSize: 17; font.bold: true }
                                }
                            }
                        }
                        Label {
                            visible: panel.door.proposal.length === 0
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "Tapez 3 puis Entrée pour proposer les 3 prochains cartons imprimés, ou scannez le QR code d'un carton (un carton d'une série propose toute la série)."
                            opacity: 0.7
                        }
                        RowLayout {
                            visible: panel.door.singleOffered
                            spacing: 8
                            Icon { name: "layers"; size: 20; color: Material.hintTextColor }
                            Label { text: "Toute la série est proposée."; opacity: 0.8 }
                            Button { objectName: "doorTakeSingle"; text: "Ce carton seul"; flat: true; onClicked: { panel.door.takeSingle(); panel.focusEntry() } }
                        }
                        Label {
                            objectName: "doorComputation"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            visible: text !== ""
                            text: panel.door.quote.computation
                            font.pixelSize: 16
                            color: panel.door.quote.priced ? Material.foreground : "#e65100"
                        }
                        // Sold once the board under way has its first number, a card waits for the next board.
                        RowLayout {
                            Layout.fillWidth: true
                            visible: panel.door.lateNote !== ""
                            spacing: 8
                            Icon { name: "schedule"; size: 20; color: panel.dark ? "#ffcc80" : "#e65100" }
                            Label {
                                objectName: "doorLateNote"
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: panel.door.lateNote
                                font.pixelSize: 16
                                font.bold: true
                                color: panel.dark ? "#ffcc80" : "#e65100"
                            }
                        }
                    }

                    TitledBox {
                        iconColor: panel.dark ? "#90caf9" : "#0d47a1"
                        iconName: "point_of_sale"
                        title: "Paiement"
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 16
                            LabeledField {
                                objectName: "doorTotal"
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                iconName: "euro"
                                label: "Total"
                                hint: "0.00"
                                text: panel.door.totalText
                                helperText: panel.door.roundingNote
                                inputHints: Qt.ImhFormattedNumbersOnly
                                onTextEdited: panel.door.totalText = text
                                onAccepted: panel.submit("")
                            }
                            LabeledField {
                                objectName: "doorGiven"
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                opacity: panel.door.method === PaymentChoice.Cash ? 1 : 0
                                enabled: panel.door.method === PaymentChoice.Cash
                                iconName: "payments"
                                label: "Montant donné"
                                suffix: "€"
                                hint: "facultatif"
                                text: panel.door.givenText
                                inputHints: Qt.ImhFormattedNumbersOnly
                                onTextEdited: panel.door.givenText = text
                                onAccepted: panel.submit("")
                            }
                            LabeledField {
                                objectName: "doorBuyer"
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                iconName: "person"
                                label: "Acheteur (facultatif)"
                                hint: "Guichet"
                                text: panel.door.buyerText
                                onTextEdited: panel.door.buyerText = text
                                onAccepted: panel.submit("")
                            }
                        }
                        PaymentMethodChoice {
                            Layout.fillWidth: true
                            options: panel.state.paymentOptions
                            method: panel.door.method
                            onChosen: (chosen) => { panel.door.method = chosen; panel.focusEntry() }
                        }
                        PaymentChange {
                            objectName: "doorChange"
                            change: panel.door.change
                            font.pixelSize: 24
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "doorClear"
                    text: "Effacer"
                    flat: true
                    enabled: panel.door.proposal.length > 0
                    onClicked: { panel.door.clear(); panel.focusEntry() }
                }
                Button {
                    id: confirmButton
                    objectName: "doorConfirm"
                    text: "Valider la vente (Entrée)"
                    enabled: panel.door.proposal.length > 0
                    highlighted: true
                    Material.accent: "#43a047"
                    contentItem: RowLayout {
                        spacing: 6
                        Icon { name: "check"; size: 20; color: "white" }
                        Label { text: confirmButton.text; color: "white"; font: confirmButton.font }
                    }
                    onClicked: panel.submit("")
                }
            }
            Item { Layout.fillHeight: true }
        }

        // The sale just made, for the change to hand back while the next buyer steps up.
        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            // Narrower on a small window, where the payment's three fields need the room.
            Layout.preferredWidth: panel.width < 1100 ? 1.5 : 2
            implicitHeight: lastColumn.implicitHeight + 40
            radius: 12
            color: Qt.rgba(0.26, 0.63, 0.28, panel.door.lastSale !== "" ? 0.10 : 0.04)
            border.color: Qt.rgba(0.26, 0.63, 0.28, 0.35)
            ColumnLayout {
                id: lastColumn
                anchors.fill: parent
                anchors.margins: 20
                spacing: 14
                RowLayout {
                    spacing: 10
                    Icon { name: "receipt_long"; size: 26; color: panel.dark ? "#a5d6a7" : "#2e7d32" }
                    Label { text: "Dernière vente"; font.pixelSize: 20; font.bold: true }
                }
                Label {
                    objectName: "doorLastSale"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    font.pixelSize: 17
                    text: panel.door.lastSale !== "" ? panel.door.lastSale : "Aucune vente pour l'instant."
                    opacity: panel.door.lastSale !== "" ? 1 : 0.6
                }
                Label {
                    objectName: "doorLastChange"
                    Layout.fillWidth: true
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    text: panel.door.lastChange
                    font.pixelSize: 34
                    font.bold: true
                    color: panel.dark ? "#a5d6a7" : "#2e7d32"
                }
            }
        }
    }
}
