import QtQuick
import QtQuick.Controls
import "components"

ScreenPage {
    objectName: "CardGeneratorPage"
    title: "Numora - Gestion des cartons"
}
