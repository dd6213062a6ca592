import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Tarifs": the hall's price list, so many cards for so much. A sale is priced by the
// cheapest combination of these formulas.
ColumnLayout {
    id: editor
    required property SettingsPageState settings
    spacing: 10
    Layout.fillWidth: true

    function add() {
        if (editor.settings.addFormula(cards.text, price.text)) {
            cards.text = ""
            price.text = ""
            cards.focusField()
        }
    }

    RowLayout {
        spacing: 16
        Icon { name: "sell"; size: 26; color: Material.hintTextColor }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Label { text: "Tarifs"; font.pixelSize: 16 }
            Label {
                Layout.fillWidth: true
                text: editor.settings.formulasDefault
                      ? "Par défaut, un carton au prix de vente par défaut. Ajoutez vos formules : 3 cartons pour 8 €, une série de 6..."
                      : "Une vente est comptée au moins cher des combinaisons de ces formules."
                font.pixelSize: 13
                color: Material.hintTextColor
                elide: Text.ElideRight
            }
        }
    }

    Flow {
        objectName: "formulaList"
        Layout.fillWidth: true
        Layout.leftMargin: 42
        spacing: 10
        Repeater {
            model: editor.settings.formulas
            Rectangle {
                id: chip
                required property var modelData
                objectName: "formula:" + modelData.cards
                radius: 18
                implicitHeight: 36
                implicitWidth: row.implicitWidth + 20
                color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.12)
                border.color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.45)
                RowLayout {
                    id: row
                    anchors.verticalCenter: parent.verticalCenter
                    x: 14
                    spacing: 6
                    Label { text: chip.modelData.cardsText; font.bold: true }
                    Label { text: "·"; opacity: 0.6 }
                    Label { text: chip.modelData.priceText }
                    ToolButton {
                        objectName: "removeFormula:" + chip.modelData.cards
                        implicitWidth: 28
                        implicitHeight: 28
                        padding: 0
                        contentItem: Icon { name: "close"; size: 16; color: Material.hintTextColor }
                        onClicked: editor.settings.removeFormula(chip.modelData.cards)
                        ToolTip.visible: hovered
                        ToolTip.text: "Retirer cette formule"
                    }
                }
            }
        }
        Label {
            visible: editor.settings.formulas.length === 0
            text: "Aucune formule : le prix de chaque vente est saisi à la main."
            color: Material.hintTextColor
            height: 36
            verticalAlignment: Text.AlignVCenter
        }
    }

    RowLayout {
        Layout.leftMargin: 42
        Layout.fillWidth: true
        spacing: 12
        LabeledField {
            id: cards
            objectName: "formulaCards"
            Layout.preferredWidth: 160
            Layout.fillWidth: false
            label: "Cartons"
            hint: "3"
            inputHints: Qt.ImhDigitsOnly
            onAccepted: editor.add()
        }
        LabeledField {
            id: price
            objectName: "formulaPrice"
            Layout.preferredWidth: 180
            Layout.fillWidth: false
            label: "Prix"
            hint: "8.00"
            suffix: "€"
            inputHints: Qt.ImhFormattedNumbersOnly
            onAccepted: editor.add()
        }
        Button {
            id: addButton
            objectName: "addFormula"
            Layout.alignment: Qt.AlignBottom
            text: "Ajouter"
            contentItem: RowLayout {
                spacing: 6
                Icon { name: "add"; size: 18; color: addButton.Material.foreground }
                Label { text: addButton.text; font: addButton.font }
            }
            onClicked: editor.add()
        }
        Item { Layout.fillWidth: true }
    }
    Label {
        objectName: "formulaMessage"
        Layout.leftMargin: 42
        Layout.fillWidth: true
        visible: text !== ""
        wrapMode: Text.Wrap
        text: editor.settings.formulaError !== "" ? editor.settings.formulaError : editor.settings.formulaNote
        color: editor.settings.formulaError !== "" ? "#c62828" : Material.hintTextColor
        font.pixelSize: 12
    }
}
