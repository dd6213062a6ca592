import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Numora
import "components"

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    // The size it comes back to when un-maximised, where the screen has room for it; the
    // window manager service fits it to the screen and sets the least size.
    width: 1280
    height: 800
    visible: true
    title: "Numora"
    // The program's texts are shown as written, buttons included.
    font.capitalization: Font.MixedCase

    // The theme actually drawn; it follows the switcher once the old look is captured,
    // so a change of mode or colour cross-fades over 200 ms.
    property bool appliedDark: root.themeSwitcher.dark
    property color appliedPrimary: root.themeSwitcher.primary
    Material.theme: appliedDark ? Material.Dark : Material.Light
    Material.primary: appliedPrimary
    Material.accent: appliedPrimary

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

    // A screen with something left to write may hold the window open while it asks.
    onClosing: (close) => {
        const screen = stack.currentItem
        if (screen && typeof screen.holdWindowClose === "function" && screen.holdWindowClose()) close.accepted = false
    }

    Component { id: settingsRoute; SettingsPage { themeSwitcher: root.themeSwitcher } }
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
            const theme = root.themeSwitcher
            if (window.fadePending
                    || (window.appliedDark === theme.dark && Qt.colorEqual(window.appliedPrimary, theme.primary)))
                return
            // Changes that come together (a reset sets mode and colour) make one fade.
            window.fadePending = true
            const grabbing = stack.grabToImage(function(snapshot) {
                themeFade.source = snapshot.url
                window.applyTheme()
                themeFadeAnimation.restart()
            })
            if (!grabbing) window.applyTheme()
        }
    }
    property bool fadePending: false
    function applyTheme() {
        window.appliedDark = root.themeSwitcher.dark
        window.appliedPrimary = root.themeSwitcher.primary
        window.fadePending = false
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
