import QtQuick
import QtQuick.Controls

// A Material icon by its ligature name ("settings", "casino", ...).
Label {
    property string name
    property real size: 24
    text: name
    font.family: "Material Icons"
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
