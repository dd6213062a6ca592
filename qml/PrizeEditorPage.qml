import QtQuick
import QtQuick.Controls
import "components"

ScreenPage {
    objectName: "PrizeEditorPage"
    title: "Numora - Gestion des lots"
}
