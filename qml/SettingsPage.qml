import QtQuick
import "components"

ScreenPage {
    objectName: "SettingsPage"
    title: "Réglages"
}
