import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Numora
import "components"

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1280
    height: 800
    minimumWidth: 1280
    minimumHeight: 800
    visible: true
    title: "Numora"
    // The program's texts are shown as written, buttons included.
    font.capitalization: Font.MixedCase

    // The theme actually drawn; it follows the switcher once the old look is captured,
    // so the change can cross-fade over 200 ms.
    property bool appliedDark: root.themeSwitcher.dark
    Material.theme: appliedDark ? Material.Dark : Material.Light
    Material.primary: root.themeSwitcher.primary
    Material.accent: root.themeSwitcher.primary

    LotoApp { id: root }

    readonly property var routes: ({
        "/settings": settingsRoute,
        "/cardgenerator": cardGeneratorRoute,
        "/editor": editorRoute,
        "/loto": lotoRoute,
        "/prizes": prizesRoute
    })

    // Pushes a screen over the dashboard; it comes back here when left.
    function openRoute(route) {
        const screen = routes[route]
        if (screen) stack.push(screen)
    }

    function goHome() { stack.pop(null) }

    Component { id: settingsRoute; SettingsPage { } }
    Component { id: cardGeneratorRoute; CardGeneratorPage { } }
    Component { id: editorRoute; EditorPage { } }
    Component { id: lotoRoute; LotoPage { } }
    Component { id: prizesRoute; PrizeEditorPage { } }

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        initialItem: HomePage {
            app: root
            onOpenRouteRequested: (route) => window.openRoute(route)
        }
    }

    Connections {
        target: root.themeSwitcher
        function onChanged() {
            if (window.appliedDark === root.themeSwitcher.dark) return
            stack.grabToImage(function(snapshot) {
                themeFade.source = snapshot.url
                window.appliedDark = root.themeSwitcher.dark
                themeFadeAnimation.restart()
            })
        }
    }
    Image {
        id: themeFade
        anchors.fill: parent
        opacity: 0
        visible: opacity > 0
    }
    NumberAnimation { id: themeFadeAnimation; target: themeFade; property: "opacity"; from: 1; to: 0; duration: 200 }

    Component { id: errorDialogComponent; ErrorDialog { } }
    function showWaitingErrors() {
        for (const message of root.takeErrorMessages())
            errorDialogComponent.createObject(window.contentItem, { message: message }).open()
    }
    Connections { target: root; function onErrorMessagesWaiting() { Qt.callLater(window.showWaitingErrors) } }
    onFrameSwapped: if (!errorsChecked) { errorsChecked = true; Qt.callLater(window.showWaitingErrors) }
    property bool errorsChecked: false
}
