import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Numora
import "../components"

// "N° tiré (clavier)": the number the organiser just heard, digits only, sent with Enter.
// The field keeps the keyboard focus; its cursor stands still, so an idle screen draws
// nothing.
LabeledField {
    id: entry
    required property LotoPageState state
    objectName: "numberEntry"
    width: 200
    iconName: "pin"
    label: "N° tiré (clavier)"
    hint: "1-90"
    inputHints: Qt.ImhDigitsOnly
    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
    cursorDelegate: Rectangle {
        width: 2
        color: entry.Material.accentColor
        visible: parent.activeFocus && !parent.readOnly && parent.selectionStart === parent.selectionEnd
    }
    onAccepted: {
        if (entry.state.submitEntry(entry.text)) entry.text = ""
        entry.focusField()
    }
}
