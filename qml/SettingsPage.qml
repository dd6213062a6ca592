import QtQuick
import QtQuick.Controls
import "components"

ScreenPage {
    objectName: "SettingsPage"
    title: "Réglages"
}
