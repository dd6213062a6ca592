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
            objectName: "paymentMethod:" + modelData.method
            Layout.fillWidth: true
            checkable: true
            checked: choice.method === modelData.method
            highlighted: checked
            focusPolicy: Qt.NoFocus
            contentItem: RowLayout {
                spacing: 6
                Item { Layout.fillWidth: true }
                Icon { name: button.modelData.icon; size: 18; color: button.checked ? "white" : Material.foreground }
                Label {
                    text: button.modelData.label
                    font: button.font
                    color: button.checked ? "white" : Material.foreground
                }
                Item { Layout.fillWidth: true }
            }
            onClicked: choice.chosen(modelData.method)
        }
    }
}
