import QtQuick
import QtQuick.Controls
import "components"

ScreenPage {
    objectName: "LotoPage"
    title: "Numora - Écran de tirage"
}
