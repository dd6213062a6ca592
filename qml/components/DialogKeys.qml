import QtQuick
import QtQuick.Templates as T

// The keyboard of a dialog: Enter presses its main button, Escape its "Annuler". Put it
// inside the dialog, which takes the keyboard while it is open (`focus: true`) so that
// nothing typed reaches the screen behind. Its keys act from the moment the dialog
// starts to show until it starts to hide, and only while it is the top one; a button
// that is hidden or disabled is not pressed.
QtObject {
    id: keys
    // The templates' types, which every style's dialogs and buttons derive from.
    required property T.Popup dialog
    property T.AbstractButton mainButton: null
    property T.AbstractButton cancelButton: null
    // A key pressed again while the dialog fades out does nothing more.
    property bool live: false

    function usable(button) { return keys.live && button !== null && button.visible && button.enabled }

    property list<QtObject> parts: [
        Connections {
            target: keys.dialog
            function onAboutToShow() { keys.live = true }
            function onAboutToHide() { keys.live = false }
        },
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
