import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "components"
import "settings"

// Every preference of the program on one scrolling page, each written as it changes.
ScreenPage {
    id: page
    objectName: "SettingsPage"
    title: "Réglages"
    property ThemeSwitcher themeSwitcher

    readonly property bool darkLook: Material.theme === Material.Dark
    readonly property color dangerRed: darkLook ? "#ef9a9a" : "#c62828"

    // The live board's port; it serves only from the draw screen.
    LiveBoard { id: liveBoardPreferences }
    SettingsPageState {
        id: settings
        themeSwitcher: page.themeSwitcher
        onNotice: (message, kind, milliseconds) => notices.present(message, kind, "", "", milliseconds)
    }

    onHelpRequested: settings.launchHelp()

    BusyIndicator { anchors.centerIn: parent; running: !settings.loaded; visible: running }

    ScrollView {
        id: scroller
        objectName: "settingsScroller"
        anchors.fill: parent
        visible: settings.loaded
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroller.availableWidth - 32, 1100)
            x: (scroller.availableWidth - width) / 2
            spacing: 24

            SettingsSection {
                iconName: "settings"
                title: "Général"
                Layout.topMargin: 16
                SettingsLine {
                    iconName: "language"
                    title: "Langue"
                    below: [
                        Image {
                            source: "qrc:/Numora/assets/images/flags/fr.png"
                            sourceSize.width: 24
                            sourceSize.height: 24
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                        },
                        Label { text: "Français"; font.pixelSize: 14 }
                    ]
                    ToolButton { enabled: false; contentItem: Icon { name: "arrow_drop_down"; color: Material.hintTextColor } }
                }
                LabeledField {
                    objectName: "companyNameField"
                    iconName: "business"
                    label: "Nom de l'association"
                    helperText: "Affiché sur l'écran de tirage et les cartons"
                    text: settings.companyName
                    onTextEdited: settings.companyName = text
                }
                SettingsSwitchLine { settings: settings; key: "soundEffects"; iconName: "volume_up"
                    title: "Effets sonores"; subtitle: "Sons lors du tirage des numéros" }
                SettingsSwitchLine { settings: settings; key: "voiceCalls"; iconName: "record_voice_over"
                    title: "Annonce vocale des numéros"; subtitle: "Dire chaque numéro et chaque gain à voix haute" }
                SettingsSwitchLine { settings: settings; key: "showFinancialData"; iconName: "visibility"
                    title: "Afficher les données financières"
                    subtitle: "Afficher les recettes, dépenses et profits sur le tableau de bord" }
                SettingsSwitchLine { settings: settings; key: "reportPersonalData"; iconName: "contact_phone"
                    title: "Coordonnées dans le rapport de la soirée"
                    subtitle: "Ajouter le téléphone et l'e-mail des acheteurs au rapport pour le trésorier" }
            }

            SettingsSection {
                iconName: "palette"
                title: "Apparence"
                SettingsSwitchLine { settings: settings; key: "darkTheme"; iconName: "dark_mode"
                    title: "Thème sombre"; subtitle: "Activer le mode sombre" }
                SettingsLine {
                    iconName: "color_lens"
                    title: "Couleur du thème"
                    below: ColorDisc { objectName: "themeColorDisc"; color: settings.themeColor }
                    Button { objectName: "themeColorButton"; text: "Modifier"; onClicked: page.pickColor("theme") }
                }
                SettingsLine {
                    iconName: "format_color_text"
                    title: "Couleur des numéros tirés"
                    below: ColorDisc { objectName: "drawnColorDisc"; color: settings.drawnNumberColor }
                    CheckBox {
                        objectName: "switch:underlinedNumbers"
                        text: "Souligner"
                        checkable: false
                        checked: settings.switches["underlinedNumbers"] === true
                        onClicked: settings.setSwitch("underlinedNumbers", !checked)
                    }
                    Button { objectName: "drawnColorButton"; text: "Modifier"; onClicked: page.pickColor("drawedNumbers") }
                }
            }

            SettingsSection {
                iconName: "photo_album"
                title: "Logos"
                elevation: 4
                RowLayout {
                    spacing: 24
                    Layout.fillWidth: true
                    LogoHeading {
                        title: "Votre logo"
                        tip: "Logo de votre association, affiché sur l'écran de tirage et les cartons."
                        addText: "Choisir un logo"
                        deleteText: "Supprimer"
                        buttonNames: "logo"
                        canDelete: settings.logoPath !== ""
                        onAddClicked: settings.pickLogo()
                        onDeleteClicked: settings.deleteLogo()
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 100
                        Image {
                            objectName: "logoPreview"
                            visible: settings.logoSource.toString() !== ""
                            source: settings.logoSource
                            height: 100
                            width: Math.min(parent.width, 400)
                            sourceSize.height: 200
                            fillMode: Image.PreserveAspectFit
                            horizontalAlignment: Image.AlignLeft
                            asynchronous: true
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: settings.logoSource.toString() === ""
                            text: settings.logoPath === "" ? "Aucune image sélectionnée" : "Image introuvable"
                            color: Material.hintTextColor
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Material.dividerColor }
                RowLayout {
                    spacing: 24
                    Layout.fillWidth: true
                    LogoHeading {
                        title: "Logo des partenaires"
                        tip: "Logo de vos partenaires, affichés via un carrousel sur l'écran de tirage"
                        addText: "Ajouter un logo"
                        deleteText: "Supprimer tout"
                        buttonNames: "partnerLogo"
                        canDelete: settings.partnerLogos.length > 0
                        onAddClicked: settings.pickPartnerLogo()
                        onDeleteClicked: settings.deleteAllPartnerLogos()
                    }
                    PartnerLogoGrid {
                        logos: settings.partnerLogos
                        onDeleteRequested: (path) => settings.deletePartnerLogo(path)
                    }
                }
            }

            SettingsSection {
                iconName: "casino"
                title: "Tirages"
                SettingsSwitchLine { settings: settings; key: "notifyWinners"; iconName: "celebration"
                    title: "Annoncer cartons gagnants"; subtitle: "Notification des cartons gagnants pendant la partie" }
                SettingsSwitchLine { settings: settings; key: "randomButton"; iconName: "casino"
                    title: "Bouton tirage aléatoire"; subtitle: "Afficher le bouton de tirage aléatoire" }
                SettingsSwitchLine { settings: settings; key: "checkButton"; iconName: "check_circle"
                    title: "Bouton contrôleur de carton"; subtitle: "Afficher le bouton de vérification" }
                SettingsLine {
                    iconName: "timer"
                    title: "Tirage automatique"
                    subtitle: "Secondes entre deux numéros quand le tirage est automatique (de 4 à 60)"
                    SpinBox {
                        objectName: "autoDrawSecondsBox"
                        from: settings.autoDrawSecondsMin
                        to: settings.autoDrawSecondsMax
                        value: settings.autoDrawSeconds
                        editable: true
                        textFromValue: (value) => value + " s"
                        valueFromText: (text) => parseInt(text)
                        onValueModified: settings.autoDrawSeconds = value
                    }
                }
                SettingsSwitchLine { settings: settings; key: "hallFirstNames"; iconName: "badge"
                    title: "Prénoms sur l'écran public"
                    subtitle: "Afficher le prénom de l'acheteur du carton retenu au départage, jamais son nom" }
                SettingsSwitchLine { settings: settings; key: "traditionalCalls"; iconName: "campaign"
                    title: "Annonces traditionnelles"
                    subtitle: "Dire le surnom du numéro après l'annonce vocale (« 11 : les jambes »)" }
                SettingsLine {
                    iconName: "edit_note"
                    title: "Surnoms des numéros"
                    subtitle: "Une ligne par numéro, modifiable par l'association"
                    Button { objectName: "editNicknamesButton"; text: "Modifier"; onClicked: nicknamesDialog.openEditor() }
                }
                SettingsSwitchLine { settings: settings; key: "liveBoard"; iconName: "phone_android"
                    title: "Tableau en direct sur le réseau local"
                    subtitle: "Pendant le tirage, les joueurs suivent le tableau sur leur téléphone" }
                LabeledField {
                    objectName: "liveBoardPortField"
                    iconName: "lan"
                    label: "Port du tableau en direct"
                    helperText: "Par défaut 8090"
                    error: liveBoardPreferences.portError
                    text: liveBoardPreferences.portText
                    inputHints: Qt.ImhDigitsOnly
                    onTextEdited: liveBoardPreferences.editPort(text)
                }
            }

            SettingsSection {
                iconName: "grid_on"
                title: "Cartons"
                LabeledField {
                    objectName: "priceField"
                    iconName: "euro"
                    label: "Prix de vente par défaut"
                    suffix: "€"
                    helperText: settings.priceNote !== "" ? settings.priceNote : "Prix par défaut pour les nouveaux cartons"
                    error: settings.priceError
                    text: settings.priceText
                    inputHints: Qt.ImhFormattedNumbersOnly
                    onTextEdited: settings.editPrice(text)
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Material.dividerColor }
                PriceFormulaEditor { settings: settings }
            }

            SettingsSection {
                iconName: "warning"
                title: "Zone de danger"
                Layout.bottomMargin: 24
                cardColor: page.darkLook ? "#3b2527" : "#ffebee"
                SettingsLine {
                    iconName: "delete_forever"
                    iconTint: page.dangerRed
                    tint: page.dangerRed
                    strong: true
                    title: "Réinitialiser les données"
                    subtitle: "Cette action supprimera définitivement tous les cartons et parties enregistrés"
                    DangerButton { objectName: "resetDataButton"; onClicked: resetDataConfirmation.open() }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: page.dangerRed; opacity: 0.5 }
                SettingsLine {
                    iconName: "restore"
                    iconTint: page.dangerRed
                    tint: page.dangerRed
                    strong: true
                    title: "Réinitialiser les paramètres"
                    subtitle: "Cette action réinitialisera tous les paramètres à leurs valeurs par défaut"
                    DangerButton { objectName: "resetSettingsButton"; onClicked: resetSettingsConfirmation.open() }
                }
            }
        }
    }

    function pickColor(kind) {
        colorPicker.kind = kind
        colorPicker.openAt(settings.pickerStartColor(kind))
    }

    ColorPickerDialog {
        id: colorPicker
        property string kind
        onColorChosen: (chosen) => settings.applyPickedColor(kind, chosen)
    }
    TraditionalCallsDialog {
        id: nicknamesDialog
        onNotice: (message, kind) => notices.present(message, kind, "", "", 4000)
    }
    ConfirmationPopup {
        id: resetDataConfirmation
        title: "Réinitialiser les données"
        text: "Êtes-vous sûr de vouloir réinitialiser toutes les données ? Cette action supprimera tous les cartons et parties enregistrés."
        cancelText: "Annuler"
        confirmText: "Confirmer"
        onConfirmed: settings.resetBoxes()
    }
    ConfirmationPopup {
        id: resetSettingsConfirmation
        title: "Réinitialiser les paramètres"
        text: "Êtes-vous sûr de vouloir réinitialiser les paramètres ?"
        cancelText: "Annuler"
        confirmText: "Confirmer"
        onConfirmed: settings.resetSettings()
    }
    NoticeBar { id: notices }
}
