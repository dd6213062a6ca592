import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora

// "Choisir une couleur": a square of saturation and value over a strip of hues, 300
// wide, with the colour's RGB, HSV and HSL readings. "Valider" hands back the colour
// only when the picker was moved; "Annuler" or a close hands back nothing.
Dialog {
    id: dialog
    signal colorChosen(color chosen)

    function openAt(start) {
        picker.color = start
        open()
    }

    objectName: "colorPickerDialog"
    title: "Choisir une couleur"
    modal: true
    anchors.centerIn: parent
    closePolicy: Popup.CloseOnEscape

    ColorPickerModel { id: picker }

    header: DialogHeader { iconName: "palette"; title: dialog.title }

    contentItem: ScrollView {
        implicitWidth: 316
        implicitHeight: Math.min(pickerColumn.implicitHeight, dialog.parent ? dialog.parent.height - 220 : 480)
        contentWidth: 300
        clip: true

        ColumnLayout {
            id: pickerColumn
            width: 300
            spacing: 14

            Item {
                objectName: "colorPickerArea"
                Layout.preferredWidth: 300
                Layout.preferredHeight: 200
                Rectangle { anchors.fill: parent; radius: 4; color: picker.hueColor }
                Rectangle {
                    anchors.fill: parent
                    radius: 4
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "white" }
                        GradientStop { position: 1; color: "transparent" }
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 4
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: "black" }
                    }
                }
                Rectangle {
                    x: picker.saturation * parent.width - width / 2
                    y: (1 - picker.value) * parent.height - height / 2
                    width: 18
                    height: 18
                    radius: 9
                    color: "transparent"
                    border.color: "white"
                    border.width: 3
                    Rectangle { anchors.fill: parent; anchors.margins: -1; radius: 10; color: "transparent"; border.color: "#60000000" }
                }
                MouseArea {
                    anchors.fill: parent
                    preventStealing: true
                    function pick(mouse) { picker.moveSaturationValue(mouse.x / width, 1 - mouse.y / height) }
                    onPressed: (mouse) => pick(mouse)
                    onPositionChanged: (mouse) => pick(mouse)
                }
            }

            Item {
                objectName: "colorPickerHue"
                Layout.preferredWidth: 300
                Layout.preferredHeight: 22
                Rectangle {
                    anchors.fill: parent
                    radius: 11
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0 / 6; color: "#ff0000" }
                        GradientStop { position: 1 / 6; color: "#ffff00" }
                        GradientStop { position: 2 / 6; color: "#00ff00" }
                        GradientStop { position: 3 / 6; color: "#00ffff" }
                        GradientStop { position: 4 / 6; color: "#0000ff" }
                        GradientStop { position: 5 / 6; color: "#ff00ff" }
                        GradientStop { position: 6 / 6; color: "#ff0000" }
                    }
                }
                Rectangle {
                    x: picker.hue * parent.width - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    radius: 11
                    color: picker.hueColor
                    border.color: "white"
                    border.width: 3
                }
                MouseArea {
                    anchors.fill: parent
                    preventStealing: true
                    onPressed: (mouse) => picker.moveHue(mouse.x / width)
                    onPositionChanged: (mouse) => picker.moveHue(mouse.x / width)
                }
            }

            RowLayout {
                spacing: 12
                Rectangle {
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: 24
                    color: picker.color
                    border.color: "#9e9e9e"
                }
                Label {
                    objectName: "colorPickerHex"
                    text: picker.hexText
                    font.pixelSize: 18
                    font.bold: true
                    Layout.fillWidth: true
                }
            }

            GridLayout {
                columns: 2
                columnSpacing: 16
                rowSpacing: 4
                Label { text: "RGB"; font.bold: true }
                Label { objectName: "colorPickerRgb"; text: picker.rgbText }
                Label { text: "HSV"; font.bold: true }
                Label { objectName: "colorPickerHsv"; text: picker.hsvText }
                Label { text: "HSL"; font.bold: true }
                Label { objectName: "colorPickerHsl"; text: picker.hslText }
            }
        }
    }

    footer: DialogButtonBox {
        Button { objectName: "colorPickerCancel"; text: "Annuler"; flat: true; onClicked: dialog.close() }
        Button {
            objectName: "colorPickerValidate"
            text: "Valider"
            flat: true
            onClicked: {
                dialog.close()
                if (picker.moved) dialog.colorChosen(picker.color)
            }
        }
    }
}
