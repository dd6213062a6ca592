import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// The payment method of a sale: one button per method, the chosen one filled.
RowLayout {
    id: choice
    // paymentOption values (method, label, icon), as the screen's state lists them.
    property var options: []
    property int method: 0
    signal chosen(int method)
    spacing: 8

    Repeater {
        model: choice.options
        Button {
            id: button
            required property var modelData
            readonly property bool chosen: choice.method === modelData.method
            objectName: "paymentMethod:" + modelData.method
            Layout.fillWidth: true
            focusPolicy: Qt.NoFocus
            // The chosen method filled, the others outlined.
            background: Rectangle {
                implicitHeight: 40
                radius: 6
                color: button.chosen ? button.Material.accent : "transparent"
                border.width: button.chosen ? 0 : 1
                border.color: button.Material.hintTextColor
                opacity: button.down ? 0.8 : 1
            }
            contentItem: RowLayout {
                spacing: 6
                Item { Layout.fillWidth: true }
                Icon { name: button.modelData.icon; size: 18; color: button.chosen ? "white" : button.Material.foreground }
                Label {
                    text: button.modelData.label
                    font.pixelSize: 15
                    font.bold: button.chosen
                    color: button.chosen ? "white" : button.Material.foreground
                }
                Item { Layout.fillWidth: true }
            }
            onClicked: choice.chosen(modelData.method)
        }
    }
}
