import QtQuick
import "components"

ScreenPage {
    objectName: "EditorPage"
    title: "Numora - Gestion des tirages"
}
