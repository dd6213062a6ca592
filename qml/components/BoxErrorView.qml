import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora

// Shown in place of a screen's records when their box could not be read: never an
// empty screen that would invite a volunteer to start again from scratch. It says what
// could not be read and why, in words a volunteer understands, that the file was left
// as it is and where it is, the store's own text behind "Détails", and the repair, which
// sets the damaged file aside before rebuilding the box.
Pane {
    id: view
    required property BoxStatus status
    objectName: "boxErrorView"
    visible: status.unreadable
    padding: 32
    Material.elevation: 3
    width: Math.min(760, parent ? parent.width - 64 : 760)
    readonly property bool dark: Material.theme === Material.Dark
    property bool detailsShown: false

    ColumnLayout {
        width: parent.width
        spacing: 14

        RowLayout {
            spacing: 16
            Icon { name: "report_problem"; size: 48; color: "#e53935" }
            Label {
                objectName: "boxErrorTitle"
                text: "Impossible de lire " + view.status.contents
                font.pixelSize: 24
                font.bold: true
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        Label {
            objectName: "boxErrorReason"
            text: view.status.reason
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 18
            color: view.dark ? "#ef9a9a" : "#c62828"
            Layout.fillWidth: true
        }
        Label {
            text: "Le fichier n'a pas été modifié : rien n'est perdu tant qu'il reste en place. "
                + "Aucune modification ne peut être enregistrée tant qu'il n'est pas lisible."
            wrapMode: Text.Wrap
            font.pixelSize: 16
            Layout.fillWidth: true
        }
        GridLayout {
            columns: 2
            columnSpacing: 12
            rowSpacing: 6
            Layout.fillWidth: true
            Label { text: "Fichier :"; font.bold: true }
            Label {
                objectName: "boxErrorPath"
                text: view.status.filePath
                wrapMode: Text.WrapAnywhere
                textFormat: Text.PlainText
                Layout.fillWidth: true
            }
        }
        // The store's own words, for whoever helps the volunteer; the log has them too.
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            ItemDelegate {
                objectName: "boxErrorDetails"
                leftPadding: 0
                topPadding: 4
                bottomPadding: 4
                onClicked: view.detailsShown = !view.detailsShown
                contentItem: RowLayout {
                    spacing: 6
                    Icon { name: view.detailsShown ? "expand_less" : "expand_more"; size: 22; color: Material.hintTextColor }
                    Label { text: "Détails"; font.bold: true; color: Material.hintTextColor }
                }
            }
            Label {
                objectName: "boxErrorText"
                visible: view.detailsShown
                text: view.status.error
                wrapMode: Text.WrapAnywhere
                textFormat: Text.PlainText
                font.family: view.status.errorFontFamily
                color: Material.hintTextColor
                Layout.fillWidth: true
            }
        }
        Label {
            text: "« Réparer » met d'abord le fichier de côté sous un autre nom, puis reconstruit la boîte "
                + "avec tous les enregistrements encore lisibles. Rien n'est supprimé."
            wrapMode: Text.Wrap
            color: Material.hintTextColor
            Layout.fillWidth: true
        }
        Button {
            objectName: "repairBoxButton"
            text: "Réparer"
            highlighted: true
            Layout.alignment: Qt.AlignRight
            onClicked: view.status.repair()
        }
    }
}
