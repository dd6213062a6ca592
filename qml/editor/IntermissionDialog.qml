import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Configuration de l'entracte": the intermission the draw screen shows, as a title
// with a message or as a picture that fills the screen. Each opening loads the stored
// one over what the fields hold.
Dialog {
    id: dialog
    required property IntermissionEditor editor
    signal deleteRequested()
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color orange: "#f57c00"

    function openDialog() {
        editor.load()
        open()
    }

    objectName: "intermissionDialog"
    modal: true
    anchors.centerIn: parent
    padding: 0
    topPadding: 0
    closePolicy: Popup.CloseOnEscape

    header: Rectangle {
        implicitHeight: 64
        color: dialog.dark ? Qt.rgba(1, 0.6, 0, 0.18) : "#fff3e0"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 24
            spacing: 12
            Icon { name: "pause_circle"; size: 30; color: dialog.orange }
            Label {
                text: "Configuration de l'entracte"
                font.pixelSize: 20
                font.bold: true
                color: dialog.orange
                Layout.fillWidth: true
            }
        }
    }

    // A display mode to choose: marked in orange when chosen.
    component ModeChoice: Rectangle {
        id: choice
        property string title
        property string subtitle
        property string iconName
        property bool chosen: false
        signal chosenByTap()
        Layout.fillWidth: true
        implicitHeight: choiceRow.implicitHeight + 20
        radius: 8
        color: chosen ? Qt.rgba(0.96, 0.49, 0, 0.14) : "transparent"
        border.color: chosen ? dialog.orange : "#bdbdbd"
        border.width: chosen ? 2 : 1
        RowLayout {
            id: choiceRow
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10
            Icon {
                name: choice.chosen ? "radio_button_checked" : "radio_button_unchecked"
                color: choice.chosen ? dialog.orange : "#9e9e9e"
            }
            Icon { name: choice.iconName; color: choice.chosen ? dialog.orange : Material.foreground }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Label { text: choice.title; font.bold: true; color: choice.chosen ? dialog.orange : Material.foreground }
                Label { text: choice.subtitle; color: Material.hintTextColor; font.pixelSize: 12; wrapMode: Text.Wrap; Layout.fillWidth: true }
            }
        }
        TapHandler { onTapped: choice.chosenByTap() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    // A framed group with its heading.
    component Group: Rectangle {
        id: group
        property string heading
        default property alias content: groupColumn.data
        Layout.fillWidth: true
        implicitHeight: groupColumn.implicitHeight + 24
        radius: 8
        color: "transparent"
        border.color: "#bdbdbd"
        ColumnLayout {
            id: groupColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            Label { text: group.heading; font.bold: true }
        }
    }

    contentItem: ScrollView {
        id: scroller
        implicitWidth: dialog.parent ? dialog.parent.width * 0.6 : 760
        implicitHeight: dialog.parent ? dialog.parent.height * 0.6 : 480
        contentWidth: availableWidth
        clip: true

        ColumnLayout {
            width: scroller.availableWidth
            spacing: 16

            BoxErrorView {
                Layout.margins: 16
                Layout.fillWidth: true
                status: dialog.editor.box
            }

            ColumnLayout {
                visible: !dialog.editor.box.unreadable
                Layout.fillWidth: true
                Layout.margins: 24
                spacing: 16

                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Label { text: "Titre de l'entracte"; font.pixelSize: 13; color: Material.hintTextColor }
                    TextField {
                        objectName: "intermissionTitle"
                        Layout.fillWidth: true
                        text: dialog.editor.title
                        onTextEdited: dialog.editor.title = text
                    }
                }
                ColumnLayout {
                    visible: !dialog.editor.fullScreen
                    spacing: 2
                    Layout.fillWidth: true
                    Label { text: "Message à afficher (Carte buvette, tarifs, etc.)"; font.pixelSize: 13; color: Material.hintTextColor }
                    TextArea {
                        objectName: "intermissionMessage"
                        Layout.fillWidth: true
                        Layout.preferredHeight: font.pixelSize * 3 * 1.4 + topPadding + bottomPadding
                        wrapMode: TextEdit.Wrap
                        text: dialog.editor.message
                        onTextChanged: dialog.editor.message = text
                    }
                }

                Group {
                    heading: "Mode d'affichage"
                    RowLayout {
                        spacing: 12
                        Layout.fillWidth: true
                        ModeChoice {
                            objectName: "modeFullScreen"
                            title: "Image plein écran"
                            subtitle: "L'image occupe tout l'écran"
                            iconName: "fullscreen"
                            chosen: dialog.editor.fullScreen
                            onChosenByTap: dialog.editor.fullScreen = true
                        }
                        ModeChoice {
                            objectName: "modeText"
                            title: "Mode texte"
                            subtitle: "Affichage classique avec image réduite"
                            iconName: "notes"
                            chosen: !dialog.editor.fullScreen
                            onChosenByTap: dialog.editor.fullScreen = false
                        }
                    }
                }

                Group {
                    objectName: "imageGroup"
                    heading: "Image"
                    visible: dialog.editor.fullScreen
                    RowLayout {
                        spacing: 12
                        Button {
                            objectName: "selectImage"
                            text: "Sélectionner une image"
                            onClicked: dialog.editor.selectImage()
                        }
                        Label {
                            objectName: "imageChosen"
                            visible: dialog.editor.imagePath !== ""
                            text: "Image sélectionnée"
                            color: dialog.dark ? "#81c784" : "#2e7d32"
                            font.bold: true
                        }
                    }
                    Image {
                        objectName: "imagePreview"
                        visible: dialog.editor.imageUrl.toString() !== ""
                        Layout.fillWidth: true
                        Layout.preferredHeight: 100
                        source: dialog.editor.imageUrl
                        fillMode: Image.PreserveAspectCrop
                        sourceSize.height: 200
                        asynchronous: true
                        clip: true
                    }
                    Label {
                        visible: dialog.editor.imagePath !== "" && dialog.editor.imageUrl.toString() === ""
                        text: "Image introuvable : " + dialog.editor.imagePath
                        color: "#757575"
                        font.italic: true
                        wrapMode: Text.WrapAnywhere
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    // The buttons stay in sight below the scrolling form.
    footer: Pane {
        padding: 16
        topPadding: 8
        background: null
        RowLayout {
            anchors.fill: parent
            spacing: 12
            IconButton {
                objectName: "saveIntermission"
                visible: !dialog.editor.box.unreadable
                text: "Sauvegarder"
                iconName: "save"
                tint: "#43a047"
                onClicked: dialog.editor.save()
            }
            IconButton {
                objectName: "deleteIntermission"
                visible: dialog.editor.editing && !dialog.editor.box.unreadable
                text: "Supprimer l'entracte"
                iconName: "delete"
                tint: "#e53935"
                onClicked: dialog.deleteRequested()
            }
            IconButton {
                objectName: "deleteImage"
                visible: dialog.editor.editing && dialog.editor.fullScreen && dialog.editor.imagePath !== ""
                         && !dialog.editor.box.unreadable
                text: "Supprimer l'image"
                iconName: "hide_image"
                tint: "#e53935"
                onClicked: dialog.editor.clearImage()
            }
            Item { Layout.fillWidth: true }
            Button { objectName: "closeIntermission"; text: "Fermer"; flat: true; onClicked: dialog.close() }
        }
    }
}
