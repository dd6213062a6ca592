import QtQuick
import "components"

ScreenPage {
    objectName: "LotoPage"
    title: "Numora - Écran de tirage"
}
