import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../components"

// A text to read from the about dialog, kept inside the program: its title, its body
// scrolling within the window's height, and "Fermer".
Dialog {
    id: dialog
    property string iconName
    default property alias body: column.data

    modal: true
    anchors.centerIn: parent
    width: parent ? Math.min(820, parent.width - 80) : 820
    height: parent ? Math.min(implicitHeight, parent.height - 80) : implicitHeight
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: DialogHeader {
        iconName: dialog.iconName
        title: dialog.title
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        implicitHeight: column.implicitHeight
        ColumnLayout {
            id: column
            width: scroller.availableWidth
            spacing: 12
        }
    }

    footer: DialogButtonBox {
        Button { objectName: "readingClose"; text: "Fermer"; flat: true; onClicked: dialog.close() }
    }
}
