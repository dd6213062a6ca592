import QtQuick
import QtQuick.Controls

// The keyboard of a dialog: Enter presses its main button, Escape its "Annuler". Put it
// inside the dialog, which takes the keyboard while it is open (`focus: true`) so that
// nothing typed reaches the screen behind. Its keys act only while the dialog is the top
// one, and a button that is hidden or disabled is not pressed.
QtObject {
    id: keys
    required property Popup dialog
    property AbstractButton mainButton: null
    property AbstractButton cancelButton: null

    function usable(button) { return keys.dialog.opened && button !== null && button.visible && button.enabled }

    property list<QtObject> shortcuts: [
        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: keys.usable(keys.mainButton)
            onActivated: keys.mainButton.clicked()
        },
        Shortcut {
            sequence: "Escape"
            enabled: keys.usable(keys.cancelButton)
            onActivated: keys.cancelButton.clicked()
        }
    ]
}
