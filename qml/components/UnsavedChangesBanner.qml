import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Over a form whose edits are not saved yet: "Modifications en cours", with "Ignorer"
// and "Sauvegarder".
Rectangle {
    id: banner
    signal ignoreRequested()
    signal saveRequested()
    objectName: "unsavedChangesBanner"
    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: Material.theme === Material.Dark ? Qt.rgba(1, 0.6, 0, 0.18) : "#fff3e0"
    border.color: "#ffb74d"

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 8
        spacing: 10
        Icon { name: "warning"; color: "#f57c00"; size: 24 }
        Label { text: "Modifications en cours"; font.bold: true; font.pixelSize: 15; Layout.fillWidth: true }
        Button { objectName: "ignoreChanges"; text: "Ignorer"; flat: true; onClicked: banner.ignoreRequested() }
        IconButton {
            objectName: "saveChanges"
            text: "Sauvegarder"
            iconName: "save"
            tint: "#43a047"
            onClicked: banner.saveRequested()
        }
    }
}
