import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A list's search field: magnifier, hint, and a clear button while it holds text. In a
// row it is never made so narrow that its hint is cut.
TextField {
    id: field
    // The searched text as the screen's state holds it; edits are reported, not bound.
    property string searchText
    signal searchEdited(string text)
    objectName: "searchField"
    leftPadding: 36
    rightPadding: clear.visible ? 36 : 8
    text: searchText
    Layout.minimumWidth: hint.advanceWidth + leftPadding + rightPadding + 4
    TextMetrics { id: hint; font: field.font; text: field.placeholderText }
    onTextEdited: field.searchEdited(text)
    Icon { name: "search"; size: 20; anchors.left: parent.left; anchors.leftMargin: 8; anchors.verticalCenter: parent.verticalCenter }
    ToolButton {
        id: clear
        objectName: "clearSearch"
        visible: field.searchText !== ""
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        contentItem: Icon { name: "clear"; size: 18 }
        onClicked: field.searchEdited("")
    }
}
