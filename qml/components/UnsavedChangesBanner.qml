import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Over an editor's form while it holds unsaved changes: "Modifications en cours",
// "Ignorer" and a green "Sauvegarder".
Pane {
    id: banner
    signal discardRequested()
    signal saveRequested()
    objectName: "changesBanner"
    padding: 10
    leftPadding: 16
    Material.elevation: 1
    background: Rectangle {
        radius: 8
        color: Qt.rgba(1, 0.6, 0, 0.14)
        border.color: "#fb8c00"
    }

    RowLayout {
        anchors.fill: parent
        spacing: 12
        Icon { name: "warning"; color: "#fb8c00"; size: 24 }
        Label {
            text: "Modifications en cours"
            font.bold: true
            font.pixelSize: 16
            Layout.fillWidth: true
        }
        Button { objectName: "discardChanges"; text: "Ignorer"; flat: true; onClicked: banner.discardRequested() }
        IconButton {
            objectName: "saveChanges"
            text: "Sauvegarder"
            iconName: "save"
            tint: "#43a047"
            onClicked: banner.saveRequested()
        }
    }
}
