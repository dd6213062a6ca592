import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A Material icon by its ligature name ("settings", "casino", ...), one square of `size`.
// The font is the program's own (assets/fonts), loaded at start by the application.
Item {
    id: icon
    property string name
    property real size: 24
    property color color: Material.foreground
    implicitWidth: size
    implicitHeight: size

    Label {
        anchors.centerIn: parent
        text: icon.name
        color: icon.color
        font.family: "Material Icons"
        font.pixelSize: icon.size
    }
}
