import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Annonces traditionnelles": the nickname of each number, as the association wants
// them said. Each line shows whether its nickname has a recorded call.
Dialog {
    id: dialog
    signal notice(string message, string kind)

    objectName: "traditionalCallsDialog"
    modal: true
    anchors.centerIn: parent
    width: Math.min(720, parent ? parent.width - 80 : 720)
    height: parent ? parent.height - 80 : 640
    closePolicy: Popup.CloseOnEscape
    padding: 0
    topPadding: 8

    function openEditor() {
        editor.load()
        open()
    }

    TraditionalCallsEditor {
        id: editor
        onNotice: (message, kind) => dialog.notice(message, kind)
    }

    header: DialogHeader {
        iconName: "campaign"
        iconColor: "#0d47a1"
        title: "Annonces traditionnelles"
        titleSize: 22
        tint: Qt.rgba(0.13, 0.59, 0.95, 0.14)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Label {
            text: "Le surnom est dit après le numéro quand « Annonces traditionnelles » est activé. "
                  + "Seuls les surnoms d'origine sont enregistrés : un surnom écrit par l'association "
                  + "n'est pas dit, le numéro est annoncé seul."
            wrapMode: Text.Wrap
            color: Material.hintTextColor
            font.pixelSize: 14
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
        }
        Rectangle {
            objectName: "nicknameProblems"
            visible: editor.problems.length > 0
            color: Qt.rgba(1, 0.6, 0, 0.14)
            radius: 8
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            implicitHeight: problemColumn.implicitHeight + 16
            ColumnLayout {
                id: problemColumn
                anchors.fill: parent
                anchors.margins: 8
                spacing: 2
                Label { text: "Lignes du fichier ignorées :"; font.bold: true; color: "#e65100" }
                Repeater {
                    model: editor.problems
                    Label {
                        required property string modelData
                        text: modelData
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
        }
        ListView {
            id: list
            objectName: "nicknameList"
            model: editor
            clip: true
            spacing: 2
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            delegate: RowLayout {
                id: row
                required property int number
                required property string nickname
                required property bool recorded
                width: ListView.view.width - 24
                x: 24
                spacing: 16
                NumberBall { number: row.number; diameter: 40; fontSize: 18 }
                TextField {
                    objectName: "nickname:" + row.number
                    text: row.nickname
                    placeholderText: "Pas de surnom : le numéro seul"
                    maximumLength: 120
                    selectByMouse: true
                    Layout.fillWidth: true
                    onEditingFinished: editor.setNickname(row.number, text)
                }
                Icon {
                    objectName: "recorded:" + row.number
                    name: row.recorded ? "record_voice_over" : "voice_over_off"
                    color: row.recorded ? "#2e7d32" : Material.hintTextColor
                    opacity: row.nickname === "" ? 0 : 1
                    ToolTip.visible: hover.hovered && row.nickname !== ""
                    ToolTip.text: row.recorded ? "Surnom enregistré : dit après le numéro"
                                               : "Pas d'enregistrement : le numéro est annoncé seul"
                    HoverHandler { id: hover }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "restoreNicknames"
            text: "Annonces d'origine"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ResetRole
            onClicked: editor.restoreBuiltIn()
        }
        Button {
            objectName: "cancelNicknames"
            text: "Annuler"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "saveNicknames"
            text: "Enregistrer"
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    // A field being typed in gives its text before the file is written.
    onAccepted: {
        list.forceActiveFocus()
        if (!editor.save()) open()
    }
}
