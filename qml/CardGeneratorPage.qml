import QtQuick
import "components"

ScreenPage {
    objectName: "CardGeneratorPage"
    title: "Numora - Gestion des cartons"
}
