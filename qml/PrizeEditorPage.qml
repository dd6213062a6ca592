import QtQuick
import "components"

ScreenPage {
    objectName: "PrizeEditorPage"
    title: "Numora - Gestion des lots"
}
