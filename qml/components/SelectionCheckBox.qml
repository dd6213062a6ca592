import QtQuick
import QtQuick.Controls

// The check box of a list row. It shows the screen's selection and nothing else: a
// click only asks the screen to tick or untick the row, which may first ask about
// unsaved changes and then stay as it was ("Rester", a failed save), so the box never
// turns itself over.
CheckBox {
    id: box
    required property bool selected
    signal toggleRequested()
    checkable: false
    checked: selected
    onClicked: box.toggleRequested()
}
