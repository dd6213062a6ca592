import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// "Paramètres du tirage": the switches the organiser can flip without leaving the draw.
Dialog {
    id: dialog
    required property LotoPageState state
    required property HallDisplay hall
    property LiveBoard live: null

    objectName: "drawOptionsDialog"
    modal: true
    focus: true
    DialogKeys { dialog: dialog; mainButton: closeButton; cancelButton: closeButton }
    anchors.centerIn: parent
    // With the live board on, its code stands beside the switches, not under them: the
    // dialog keeps its height on the smallest window.
    width: liveColumn.visible ? 760 : 480
    // A window too short for every switch with its explanation (a netbook's 600 points).
    readonly property bool compact: parent ? parent.height < 700 : false
    // The wifi joined since the board started: the phones' address shows now.
    onOpened: if (dialog.live) dialog.live.lookForHallNetwork()
    header: DialogHeader {
        iconName: "settings"
        iconColor: "#0d47a1"
        title: "Paramètres du tirage"
        titleSize: 24
        tint: Qt.rgba(0.13, 0.59, 0.95, 0.14)
    }
    RowLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 20
        ColumnLayout {
            Layout.preferredWidth: 432
            Layout.fillWidth: true
            spacing: dialog.compact ? 2 : 10
            SettingTile {
                objectName: "soundOption"
                compact: dialog.compact
                iconName: "music_note"
                title: "Effets sonores"
                subtitle: dialog.state.sounds.audioError ? "Désactivé en raison d'une erreur de chargement"
                                                  : "Jouer un son lors du tirage d'un numéro"
                value: dialog.state.sounds.soundEnabled
                enabledSwitch: !dialog.state.sounds.audioError
                onToggled: (on) => dialog.state.sounds.soundEnabled = on
            }
            MenuSeparator { Layout.fillWidth: true; visible: !dialog.compact }
            SettingTile {
                objectName: "voiceOption"
                compact: dialog.compact
                iconName: "record_voice_over"
                title: "Annonce vocale des numéros"
                subtitle: dialog.state.sounds.audioError ? "Désactivé en raison d'une erreur audio"
                                                  : "Dire chaque numéro et chaque gain à voix haute"
                value: dialog.state.sounds.voiceCalls
                enabledSwitch: !dialog.state.sounds.audioError
                onToggled: (on) => dialog.state.sounds.voiceCalls = on
            }
            MenuSeparator { Layout.fillWidth: true; visible: !dialog.compact }
            SettingTile {
                objectName: "audienceOption"
                compact: dialog.compact
                iconName: "present_to_all"
                title: "Écran public"
                subtitle: !dialog.hall.open ? "Afficher le tableau sur l'écran du public"
                          : dialog.hall.screenName !== "" ? "Affiché sur " + dialog.hall.screenName
                          : "Affiché dans une fenêtre"
                value: dialog.hall.open
                onToggled: (on) => on ? dialog.hall.show() : dialog.hall.hide()
            }
            MenuSeparator { Layout.fillWidth: true; visible: !dialog.compact }
            SettingTile {
                objectName: "announceOption"
                compact: dialog.compact
                iconName: "emoji_events"
                title: "Annoncer les gagnants"
                subtitle: "Afficher une popup quand un carton est gagnant"
                value: dialog.state.announceWinners
                onToggled: (on) => dialog.state.announceWinners = on
            }
            MenuSeparator { Layout.fillWidth: true; visible: !dialog.compact }
            SettingTile {
                objectName: "randomOption"
                compact: dialog.compact
                iconName: "shuffle"
                title: "Tirage aléatoire"
                subtitle: "Afficher le bouton de tirage aléatoire"
                value: dialog.state.showRandomButton
                onToggled: (on) => dialog.state.showRandomButton = on
            }
            MenuSeparator { Layout.fillWidth: true; visible: !dialog.compact }
            SettingTile {
                objectName: "checkOption"
                compact: dialog.compact
                iconName: "how_to_reg"
                title: "Contrôle des cartons"
                subtitle: "Afficher le bouton de vérification des cartons"
                value: dialog.state.showCheckButton
                onToggled: (on) => dialog.state.showCheckButton = on
            }
            MenuSeparator { Layout.fillWidth: true; visible: dialog.live !== null && !dialog.compact }
            SettingTile {
                objectName: "liveBoardOption"
                visible: dialog.live !== null
                iconName: "phone_android"
                title: "Tableau en direct sur le réseau local"
                subtitle: !dialog.live ? "" : dialog.live.problem !== "" ? dialog.live.problem
                          : dialog.live.listening && !dialog.live.localNetworkFound
                            ? "Aucun réseau local trouvé : reliez l'ordinateur au wifi de la salle"
                          : dialog.live.listening ? "Les joueurs suivent le tableau sur leur téléphone"
                          : "Les joueurs suivent le tableau sur leur téléphone, par le wifi de la salle"
                value: dialog.live ? dialog.live.enabled : false
                onToggled: (on) => dialog.live.enabled = on
            }
        }
        ColumnLayout {
            id: liveColumn
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 8
            spacing: 8
            visible: dialog.live !== null && dialog.live.listening && dialog.live.address !== ""
            LiveBoardJoin {
                objectName: "optionsLiveBoard"
                Layout.alignment: Qt.AlignHCenter
                live: dialog.live
                compact: true
            }
            // How many players follow their own cards on their phone: a count, nothing more.
            Label {
                objectName: "liveBoardFollowers"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 220
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 14
                readonly property int count: dialog.live ? dialog.live.followerCount : 0
                text: count === 0 ? "Aucun téléphone ne suit de carton"
                      : count === 1 ? "1 téléphone suit des cartons"
                      : count + " téléphones suivent des cartons"
            }
        }
    }
    footer: DialogButtonBox {
        Button { id: closeButton; objectName: "optionsClose"; text: "Fermer"; flat: true; onClicked: dialog.close() }
    }
}

