import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// The buyer form, for a sale ("Valider") and for editing a sold card ("Enregistrer").
Dialog {
    id: dialog
    required property CardGeneratorPageState state
    property bool editing: false
    signal accepted(var sale)
    signal cancelled()

    function openForSale() {
        editing = false
        name.text = ""; phone.text = ""; email.text = ""
        price.text = state.defaultPriceText()
        notes.text = ""
        name.error = ""; price.error = ""
        open()
    }
    function openForEdit() {
        editing = true
        const buyer = state.buyerOfDisplayedCard()
        name.text = buyer.name; phone.text = buyer.phone; email.text = buyer.email
        price.text = buyer.price
        notes.text = buyer.notes
        name.error = ""; price.error = ""
        open()
    }
    function submit() {
        const refused = state.validateBuyer(name.text, price.text)
        name.error = refused.name || ""
        price.error = refused.price || ""
        if (refused.name || refused.price) return
        state.buyerName = name.text; state.buyerPhone = phone.text; state.buyerEmail = email.text
        close()
        accepted({ name: name.text, phone: phone.text, email: email.text, notes: notes.text,
                   price: price.text.replace(/,/g, ".") })
    }

    objectName: "buyerDialog"
    modal: true
    anchors.centerIn: parent
    width: 560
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

    ColumnLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12
        Group {
            heading: dialog.editing ? "" : "Informations acheteur"
            LabeledField { id: name; objectName: "buyerName"; iconName: "person"; label: "Nom / prénom *"
                hint: dialog.editing ? "" : "Marie Dupont" }
            LabeledField { id: phone; objectName: "buyerPhone"; iconName: "phone"; label: "Téléphone"
                hint: dialog.editing ? "" : "0123456789"; inputHints: Qt.ImhDialableCharactersOnly }
            LabeledField { id: email; objectName: "buyerEmail"; iconName: "email"; label: "Email"
                hint: dialog.editing ? "" : "marie.dupont@exemple.fr"; inputHints: Qt.ImhEmailCharactersOnly }
            LabeledField { id: price; objectName: "buyerPrice"; iconName: "euro"; label: dialog.editing ? "Prix" : "Prix unitaire"
                hint: dialog.editing ? "" : "0.00"; inputHints: Qt.ImhFormattedNumbersOnly }
        }
        Group {
            heading: dialog.editing ? "" : "Informations complémentaires"
            Label { text: "Notes"; font.pixelSize: 13; color: Material.hintTextColor }
            TextArea {
                id: notes
                objectName: "buyerNotesInput"
                Layout.fillWidth: true
                Layout.preferredHeight: 96
                wrapMode: TextEdit.Wrap
                placeholderText: dialog.editing ? "" : "Informations supplémentaires..."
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
