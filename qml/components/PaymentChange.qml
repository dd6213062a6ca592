import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The change to hand back ("À rendre : 2.00 €") in green, or what is missing in orange;
// nothing while there is nothing to say.
Label {
    // A cashChange value.
    property var change
    readonly property bool dark: Material.theme === Material.Dark
    text: change ? change.text : ""
    visible: text !== ""
    font.pixelSize: 18
    font.bold: true
    color: change && change.missing ? (dark ? "#ffb74d" : "#e65100") : (dark ? "#a5d6a7" : "#2e7d32")
}
