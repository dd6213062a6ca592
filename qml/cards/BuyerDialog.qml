import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// The buyer form, for a sale ("Valider") and for editing a sold card ("Enregistrer").
// A sale is priced by the hall's price list, shown as it is computed, and the total can
// be changed; it takes the payment method and, in cash, what was handed over.
Dialog {
    id: dialog
    required property CardGeneratorPageState state
    property bool editing: false
    property int method: PaymentChoice.Cash
    // The card's price when editing, the sale's total when selling.
    readonly property LabeledField priceField: editing ? price : total
    signal accepted(var sale)
    signal cancelled()

    // While a board is under way: the cards were handed over since it began (they play
    // from the next board) or before (they play it); unanswered until the volunteer says.
    property string soldWhen: ""  // "", "before" or "since"
    readonly property bool asksWhenSold: !editing && state.lateSaleQuestion !== ""
    property string soldWhenError: ""

    function openForSale() {
        editing = false
        name.text = ""; phone.text = ""; email.text = ""
        total.text = state.saleQuote.totalText
        given.text = ""
        notes.text = ""
        method = PaymentChoice.Cash
        soldWhen = ""
        name.error = ""; total.error = ""; given.error = ""; soldWhenError = ""
        open()
    }
    function openForEdit() {
        editing = true
        const buyer = state.buyerOfDisplayedCard()
        name.text = buyer.name; phone.text = buyer.phone; email.text = buyer.email
        price.text = buyer.price
        notes.text = buyer.notes
        name.error = ""; price.error = ""; given.error = ""
        open()
    }
    function submit() {
        const refused = state.validateBuyer(name.text, priceField.text, !editing)
        name.error = refused.name || ""
        priceField.error = refused.price || ""
        given.error = !editing && method === PaymentChoice.Cash ? state.validateGiven(total.text, given.text) : ""
        soldWhenError = asksWhenSold && soldWhen === "" ? "Indiquez quand ils ont été vendus." : ""
        if (refused.name || refused.price || given.error !== "" || soldWhenError !== "") return
        state.buyerName = name.text; state.buyerPhone = phone.text; state.buyerEmail = email.text
        close()
        accepted({ name: name.text, phone: phone.text, email: email.text, notes: notes.text,
                   price: priceField.text, method: method, given: method === PaymentChoice.Cash ? given.text : "",
                   soldSince: asksWhenSold && soldWhen === "since" })
    }

    objectName: "buyerDialog"
    modal: true
    anchors.centerIn: parent
    width: 600
    // A sale's form is taller than a small window: it scrolls rather than overflow.
    height: parent ? Math.min(implicitHeight, parent.height - 40) : implicitHeight
    closePolicy: Popup.NoAutoClose

    header: DialogHeader {
        iconName: dialog.editing ? "edit" : "sell"
        title: dialog.editing ? "Modifier les informations" : dialog.state.saleTitle
        titleObjectName: "buyerDialogTitle"
    }

    component Group: Rectangle {
        id: group
        property string heading
        default property alias fields: groupColumn.data
        Layout.fillWidth: true
        implicitHeight: groupColumn.implicitHeight + 24
        radius: 8
        color: "transparent"
        border.color: "#bdbdbd"
        ColumnLayout {
            id: groupColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Label { text: group.heading; font.bold: true; visible: group.heading !== "" }
        }
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: scroller.availableWidth
            spacing: 12
            Group {
                heading: dialog.editing ? "" : "Informations acheteur"
                LabeledField { id: name; objectName: "buyerName"; iconName: "person"; label: "Nom / prénom *"
                    hint: dialog.editing ? "" : "Marie Dupont" }
                LabeledField { id: phone; objectName: "buyerPhone"; iconName: "phone"; label: "Téléphone"
                    hint: dialog.editing ? "" : "0123456789"; inputHints: Qt.ImhDialableCharactersOnly }
                LabeledField { id: email; objectName: "buyerEmail"; iconName: "email"; label: "Email"
                    hint: dialog.editing ? "" : "marie.dupont@exemple.fr"; inputHints: Qt.ImhEmailCharactersOnly }
                LabeledField { id: price; objectName: "buyerPrice"; iconName: "euro"; label: "Prix"
                    visible: dialog.editing; inputHints: Qt.ImhFormattedNumbersOnly
                    helperText: dialog.state.roundingNote(text) }
            }
            Group {
                visible: dialog.asksWhenSold
                heading: dialog.state.lateSaleQuestion
                RadioButton {
                    objectName: "soldBefore"
                    Layout.fillWidth: true
                    text: dialog.state.soldBeforeText
                    checked: dialog.soldWhen === "before"
                    onClicked: { dialog.soldWhen = "before"; dialog.soldWhenError = "" }
                }
                RadioButton {
                    objectName: "soldSince"
                    Layout.fillWidth: true
                    text: dialog.state.soldSinceText
                    checked: dialog.soldWhen === "since"
                    onClicked: { dialog.soldWhen = "since"; dialog.soldWhenError = "" }
                }
                Label {
                    objectName: "soldWhenError"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: dialog.soldWhenError
                    wrapMode: Text.Wrap
                    color: "#c62828"
                    font.pixelSize: 12
                }
            }
            Group {
                visible: !dialog.editing
                heading: "Paiement"
                Label {
                    objectName: "saleComputation"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    visible: text !== ""
                    text: dialog.state.saleQuote.computation
                    color: dialog.state.saleQuote.priced ? Material.foreground : "#e65100"
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    LabeledField {
                        id: total
                        objectName: "saleTotal"
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        iconName: "euro"
                        label: "Prix total"
                        hint: "0.00"
                        inputHints: Qt.ImhFormattedNumbersOnly
                        helperText: dialog.state.roundingNote(text) !== "" ? dialog.state.roundingNote(text)
                                    : text !== dialog.state.saleQuote.totalText && dialog.state.saleQuote.priced
                                      ? "Au tarif : " + dialog.state.saleQuote.totalText + " €" : ""
                    }
                    LabeledField {
                        id: given
                        objectName: "saleGiven"
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        // Kept in place, so the total does not move when the method changes.
                        opacity: dialog.method === PaymentChoice.Cash ? 1 : 0
                        enabled: dialog.method === PaymentChoice.Cash
                        iconName: "payments"
                        label: "Montant donné"
                        suffix: "€"
                        hint: "facultatif"
                        inputHints: Qt.ImhFormattedNumbersOnly
                    }
                }
                PaymentMethodChoice {
                    Layout.fillWidth: true
                    options: dialog.state.paymentOptions
                    method: dialog.method
                    onChosen: (chosen) => { dialog.method = chosen; given.error = "" }
                }
                PaymentChange {
                    objectName: "saleChange"
                    change: dialog.state.cashChange(total.text, dialog.method === PaymentChoice.Cash ? given.text : "")
                }
            }
            Group {
                heading: dialog.editing ? "" : "Informations complémentaires"
                Label { text: "Notes"; font.pixelSize: 13; color: Material.hintTextColor }
                TextArea {
                    id: notes
                    objectName: "buyerNotesInput"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 80
                    wrapMode: TextEdit.Wrap
                    placeholderText: dialog.editing ? "" : "Informations supplémentaires..."
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button { objectName: "buyerCancel"; text: "Annuler"; flat: true; onClicked: { dialog.close(); dialog.cancelled() } }
        Button {
            id: submitButton
            objectName: "buyerSubmit"
            text: dialog.editing ? "Enregistrer" : "Valider"
            highlighted: true
            Material.accent: "#43a047"
            contentItem: RowLayout {
                spacing: 6
                Icon { name: dialog.editing ? "save" : "check"; size: 18; color: "white" }
                Label { text: submitButton.text; color: "white"; font: submitButton.font }
            }
            onClicked: dialog.submit()
        }
    }
}
