import QtQuick
import QtQuick.Controls
import "components"

ScreenPage {
    objectName: "EditorPage"
    title: "Numora - Gestion des tirages"
}
