import QtQuick

// A colour shown as a disc of 25 with a grey border.
Rectangle {
    implicitWidth: 25
    implicitHeight: 25
    radius: 12.5
    border.color: "#9e9e9e"
    border.width: 1
}
