import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "components"
import "home"

// The dashboard: the way to every screen, the evening's figures, the banners.
Page {
    id: page
    objectName: "HomePage"
    required property LotoApp app
    signal openRouteRequested(string route)

    property bool refreshOnReturn: false
    property bool settingsOnReturn: false

    HomePageState {
        id: state
        onNotice: (message, kind) => notices.show(message, kind)
    }

    function openFromRail(route, alsoSettings) {
        refreshOnReturn = true
        settingsOnReturn = alsoSettings
        page.openRouteRequested(route)
    }
    function openFromTile(route) {
        refreshOnReturn = false
        page.openRouteRequested(route)
    }
    StackView.onActivated: {
        if (refreshOnReturn) state.loadStats()
        if (settingsOnReturn) state.refreshSettings()
        refreshOnReturn = false
        settingsOnReturn = false
    }

    // Behind everything, the background picture, faint.
    Image {
        anchors.fill: parent
        source: "qrc:/Numora/assets/images/background.jpg"
        fillMode: Image.PreserveAspectCrop
        opacity: 0.10
        asynchronous: true
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Navigation rail; the selection stays on "Réglages" whatever is chosen.
        Pane {
            objectName: "navigationRail"
            Layout.fillHeight: true
            Layout.preferredWidth: 160
            padding: 8
            Material.elevation: 1
            // On a short window the rail scrolls, "A propos" and the version below the fold.
            Flickable {
                id: railScroller
                anchors.fill: parent
                contentHeight: railColumn.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollIndicator.vertical: ScrollIndicator { }
                ColumnLayout {
                    id: railColumn
                    width: railScroller.width
                    height: Math.max(railScroller.height, implicitHeight)
                    spacing: 6
                    Image {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 8
                        Layout.bottomMargin: 12
                        source: "qrc:/Numora/assets/icon/icon.png"
                        sourceSize.height: 56
                        Layout.preferredHeight: 56
                        Layout.preferredWidth: 56
                    }
                    RailEntry { objectName: "railSettings"; iconName: "settings"; label: "Réglages"; selected: true
                        selectedColor: state.themeColor; onClicked: page.openFromRail("/settings", true) }
                    RailEntry { objectName: "railCards"; iconName: "grid_on"; label: "Gestion des cartons"
                        onClicked: page.openFromRail("/cardgenerator", false) }
                    RailEntry { objectName: "railPrizes"; iconName: "card_giftcard"; label: "Gestion des lots"
                        onClicked: page.openFromRail("/prizes", false) }
                    RailEntry { objectName: "railEditor"; iconName: "edit_note"; label: "Gestion des tirages"
                        onClicked: page.openFromRail("/editor", false) }
                    RailEntry { objectName: "railLoto"; iconName: "casino"; label: "Écran de Tirage"
                        onClicked: page.openFromRail("/loto", false) }
                    RailEntry { objectName: "railManual"; iconName: "menu_book"; label: "Manuel d'utilisation"
                        onClicked: state.visitManual() }
                    Item { Layout.fillHeight: true }

                    // Bottom-left corner.
                    Button {
                        objectName: "cornerDonateButton"
                        visible: state.donationOffered && !state.donationBannerShown
                        Layout.fillWidth: true
                        text: "Faire un don"
                        flat: true
                        onClicked: page.openDonationDialog(true)
                    }
                    Button {
                        objectName: "aboutButton"
                        Layout.fillWidth: true
                        text: "A propos"
                        flat: true
                        onClicked: aboutDialog.open()
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Version " + state.version
                        color: "#8a8a8a"
                        font.pixelSize: 12
                    }
                }
            }
        }

        ScrollView {
            id: scroller
            objectName: "dashboardScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                width: scroller.availableWidth
                spacing: 20

                Label {
                    Layout.topMargin: 32
                    Layout.leftMargin: 32
                    text: "Bienvenue sur Numora"
                    font.pixelSize: 34
                    font.bold: true
                }

                // "Tableau de bord"
                Pane {
                    objectName: "statsCard"
                    Layout.fillWidth: true
                    Layout.leftMargin: 32
                    Layout.rightMargin: 32
                    padding: 20
                    Material.elevation: 3
                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 16
                        RowLayout {
                            spacing: 10
                            Layout.fillWidth: true
                            Icon { name: "dashboard"; color: state.themeColor; size: 28 }
                            Label { text: "Tableau de bord"; font.pixelSize: 22; font.bold: true }
                            Item { Layout.fillWidth: true }
                            Button {
                                objectName: "eveningReportButton"
                                text: "Rapport de la soirée"
                                flat: true
                                enabled: !state.progress.running
                                Material.foreground: state.themeColor
                                onClicked: state.writeEveningReport()
                                ToolTip.visible: hovered
                                ToolTip.delay: 600
                                ToolTip.text: "PDF et tableur pour le trésorier, enregistrés dans le dossier Numora"
                            }
                        }
                        GridLayout {
                            id: tiles
                            // As many tiles a line as the card's width holds, in full lines:
                            // the six on one line, or three on two.
                            readonly property int count: state.showFinancialData ? 6 : 3
                            columns: {
                                for (let perLine = count; perLine > 1; --perLine)
                                    if (count % perLine === 0 && perLine * 150 + (perLine - 1) * columnSpacing <= width)
                                        return perLine
                                return 1
                            }
                            columnSpacing: 14
                            rowSpacing: 14
                            Layout.fillWidth: true
                            readonly property bool revealed: expensesTile.hovered || receiptsTile.hovered || profitTile.hovered
                            StatTile { objectName: "tileGames"; iconName: "casino"; title: "Tirages"; tint: "#1e88e5"
                                value: state.games; clickable: true; onClicked: page.openFromTile("/editor") }
                            StatTile { objectName: "tileCards"; iconName: "grid_on"; title: "Cartons"; tint: Material.color(Material.Amber, Material.Shade700)
                                value: state.cards; chip: state.soldChip; clickable: true
                                onClicked: page.openFromTile("/cardgenerator") }
                            StatTile { objectName: "tilePrizes"; iconName: "card_giftcard"; title: "Lots"; tint: Material.color(Material.Orange, Material.Shade800)
                                value: state.prizes; chip: state.validatedChip; clickable: true
                                onClicked: page.openFromTile("/prizes") }
                            StatTile { id: expensesTile; objectName: "tileExpenses"; visible: state.showFinancialData
                                iconName: "shopping_cart"; title: "Dépenses"; tint: "#e53935"
                                value: state.expensesText; blurred: !tiles.revealed }
                            StatTile { id: receiptsTile; objectName: "tileReceipts"; visible: state.showFinancialData
                                iconName: "payments"; title: "Recettes"; tint: "#43a047"
                                value: state.receiptsText; blurred: !tiles.revealed }
                            StatTile { id: profitTile; objectName: "tileProfit"; visible: state.showFinancialData
                                iconName: "trending_up"; title: "Profit"; tint: state.profitNegative ? "#e53935" : "#43a047"
                                value: state.profitText; blurred: !tiles.revealed }
                        }
                    }
                }

                Banner {
                    objectName: "updateBanner"
                    visible: state.updateBannerShown
                    Layout.leftMargin: 32
                    Layout.rightMargin: 32
                    tint: state.themeColor
                    onCloseRequested: state.closeUpdateBanner()
                    RowLayout {
                        spacing: 8
                        Icon { name: "new_releases"; color: state.themeColor }
                        Label { text: "Nouveautés de la version " + state.version; font.bold: true; font.pixelSize: 16 }
                    }
                    // The news of the version the program states: a new version brings its own lines.
                    Label { text: "• Correction de bug lors de l'export des cartons" }
                    Label { text: "• Ajout possibilité export/import des lots" }
                }

                Banner {
                    objectName: "donationBanner"
                    visible: state.donationOffered && state.donationBannerShown
                    Layout.leftMargin: 32
                    Layout.rightMargin: 32
                    tint: "#e53935"
                    onCloseRequested: state.closeDonationBanner()
                    Label { text: ""; visible: text !== "" }
                    Label { text: ""; color: "#e53935"; visible: text !== "" }
                    Label {
                        Layout.fillWidth: true; wrapMode: Text.Wrap
                        text: "Cette application gratuite et sans pub à été développée volontairement pour les associations dans le but de les aider le plus possible."
                    }
                    Label {
                        Layout.fillWidth: true; wrapMode: Text.Wrap
                        text: "En faisant un don, vous aidez en retour et participez activement au développement de mises à jour et nouvelles fonctionnalités."
                    }
                    Button {
                        objectName: "bannerDonateButton"
                        text: "Faire un don"
                        highlighted: true
                        Material.accent: "#e53935"
                        onClicked: { state.closeDonationBanner(); page.openDonationDialog(false) }
                    }
                }
                CashBoxPanel {
                    visible: state.showFinancialData
                    Layout.fillWidth: true
                    Layout.leftMargin: 32
                    Layout.rightMargin: 32
                    cash: state.cashBox
                    themeColor: state.themeColor
                    // The figures as they stand now: a screen opened from a tile may have sold meanwhile.
                    onFloatRequested: { state.loadStats(); cashAmountDialog.openFor(false) }
                    onCountRequested: { state.loadStats(); cashAmountDialog.openFor(true) }
                    onLinesRequested: cashLinesDialog.open()
                }

                Item { Layout.preferredHeight: 24 }
            }
        }
    }

    Component { id: donationDialogComponent; DonationDialog { onClosed: destroy() } }
    function openDonationDialog(withCloseButton) {
        donationDialogComponent.createObject(page, { state: state, withCloseButton: withCloseButton }).open()
    }
    AboutDialog {
        id: aboutDialog
        state: state
        contactAddress: page.app.contactAddress
        onLicenceRequested: licenceDialogComponent.createObject(page, { state: state }).open()
        onPrivacyRequested: privacyDialogComponent.createObject(page, { state: state }).open()
    }
    // Made when asked for: the licence's text is read only then.
    Component { id: licenceDialogComponent; LicenceDialog { onClosed: destroy() } }
    Component { id: privacyDialogComponent; PrivacyDialog { onClosed: destroy() } }
    CashAmountDialog { id: cashAmountDialog; cash: state.cashBox }
    CashLinesDialog { id: cashLinesDialog; cash: state.cashBox }
    ProgressDialog { operation: state.progress }
    NoticeBar { id: notices }

    FirstLaunchDialog {
        id: welcome
        contactAddress: page.app.contactAddress
        onCloseChosen: page.app.closeWelcome()
        onSettingsChosen: page.openFromRail("/settings", true)
    }
    // Shown once, at the first start, over the dashboard's first frame.
    Component.onCompleted: if (app.welcomePending) Qt.callLater(function() { welcome.open(); page.app.welcomeShown() })
}
