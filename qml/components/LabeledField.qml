import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A form field: leading icon, label, hint, an optional unit after the text, and under
// it either the message of a refused value or a line of help.
ColumnLayout {
    id: field
    property string iconName
    property string label
    property string hint
    property string error
    property string suffix
    property string helperText
    property alias text: input.text
    property alias inputHints: input.inputMethodHints
    // Only the organiser's own edits, not text set from the program.
    signal textEdited()
    property alias validator: input.validator
    property alias cursorDelegate: input.cursorDelegate
    signal accepted()
    function focusField() { input.forceActiveFocus() }
    spacing: 2
    Layout.fillWidth: true

    Label { text: field.label; font.pixelSize: 13; color: field.error !== "" ? "#c62828" : Material.hintTextColor }
    RowLayout {
        spacing: 8
        Layout.fillWidth: true
        Icon { name: field.iconName; size: 22; color: "#757575"; visible: field.iconName !== "" }
        TextField {
            id: input
            objectName: field.objectName + "Input"
            Layout.fillWidth: true
            placeholderText: field.hint
            onTextEdited: field.textEdited()
            onAccepted: field.accepted()
        }
        Label { visible: field.suffix !== ""; text: field.suffix; font.pixelSize: 16 }
    }
    // A long message goes on to further lines inside the form, never past its edge.
    Label {
        objectName: field.objectName + "Error"
        visible: field.error !== ""
        text: field.error
        color: "#c62828"
        font.pixelSize: 12
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.leftMargin: 30
    }
    Label {
        objectName: field.objectName + "Help"
        visible: field.error === "" && field.helperText !== ""
        text: field.helperText
        color: Material.hintTextColor
        font.pixelSize: 12
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Layout.leftMargin: 30
    }
}
