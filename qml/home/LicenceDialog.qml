import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// "Licence": the notice in French, then the licence's own text, which is in English.
ReadingDialog {
    id: dialog
    required property var state
    objectName: "licenceDialog"
    title: "Licence"
    iconName: "gavel"

    Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: "Numora est un logiciel libre : vous pouvez le redistribuer et le modifier selon les termes "
            + "de la licence publique générale GNU (GNU General Public License) publiée par la Free Software "
            + "Foundation, soit la version 3 de cette licence, soit (à votre choix) toute version ultérieure."
    }
    Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: "Numora est distribué dans l'espoir qu'il sera utile, mais SANS AUCUNE GARANTIE, sans même la "
            + "garantie implicite de QUALITÉ MARCHANDE ou d'ADÉQUATION À UN USAGE PARTICULIER. "
            + "Le texte officiel de la licence, en anglais, suit."
    }
    TextArea {
        objectName: "licenceText"
        Layout.fillWidth: true
        readOnly: true
        selectByMouse: true
        wrapMode: TextArea.Wrap
        textFormat: TextArea.PlainText
        font.family: "DejaVu Sans Mono"
        font.pixelSize: 13
        text: dialog.state.licenceText
        background: Rectangle { radius: 8; color: Qt.rgba(0.5, 0.5, 0.5, 0.08) }
        padding: 12
    }
}
