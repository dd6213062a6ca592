import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Numora
import "../components"

// The current prize's form: the unsaved-changes banner, then one card with the
// status menu and the five fields. Texts reach the prize only with "Sauvegarder".
ColumnLayout {
    id: form
    required property PrizeEditorPageState state
    PrizeStatusColors { id: colors }
    spacing: 12

    UnsavedChangesBanner {
        Layout.fillWidth: true
        visible: form.state.unsavedChanges.hasChanges
        onDiscardRequested: form.state.discardChanges()
        onSaveRequested: form.state.save()
    }

    Pane {
        objectName: "prizeForm"
        Layout.fillWidth: true
        Layout.fillHeight: true
        padding: 20
        Material.elevation: 2

        ScrollView {
            id: scroller
            anchors.fill: parent
            contentWidth: availableWidth

            ColumnLayout {
                width: scroller.availableWidth
                spacing: 14

                ColumnLayout {
                    spacing: 2
                    Label { text: "État"; font.pixelSize: 13; color: Material.hintTextColor }
                    ComboBox {
                        id: statusMenu
                        objectName: "prizeStatusMenu"
                        Layout.preferredWidth: 260
                        model: ["Brouillon", "En attente", "Validé"]
                        currentIndex: form.state.currentStatus
                        onActivated: (index) => form.state.chooseStatus(index)
                        contentItem: RowLayout {
                            spacing: 10
                            Rectangle {
                                Layout.leftMargin: 12
                                width: 12; height: 12; radius: 6
                                color: colors.badgeColor(statusMenu.currentIndex)
                            }
                            Label { text: statusMenu.displayText; Layout.fillWidth: true; verticalAlignment: Text.AlignVCenter }
                        }
                        delegate: ItemDelegate {
                            required property int index
                            required property string modelData
                            objectName: "statusEntry:" + modelData
                            width: statusMenu.width
                            highlighted: statusMenu.highlightedIndex === index
                            contentItem: RowLayout {
                                spacing: 10
                                Rectangle { width: 12; height: 12; radius: 6; color: colors.badgeColor(index) }
                                Label { text: modelData; Layout.fillWidth: true }
                            }
                        }
                    }
                }

                LabeledField {
                    objectName: "prizeNumber"
                    iconName: "tag"
                    label: "Numéro du lot"
                    inputHints: Qt.ImhFormattedNumbersOnly
                    text: form.state.numberText
                    onTextEdited: form.state.numberText = text
                }
                LabeledField {
                    objectName: "prizeName"
                    iconName: "card_giftcard"
                    label: "Nom du lot"
                    text: form.state.nameText
                    onTextEdited: form.state.nameText = text
                }
                LabeledField {
                    objectName: "prizeProvider"
                    iconName: "store"
                    label: "Fournisseur"
                    text: form.state.providerText
                    onTextEdited: form.state.providerText = text
                }
                LabeledField {
                    objectName: "prizePrice"
                    iconName: "euro"
                    label: "Prix d'achat (€)"
                    inputHints: Qt.ImhFormattedNumbersOnly
                    text: form.state.priceText
                    error: form.state.priceError
                    onTextEdited: form.state.priceText = text
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Label { text: "Informations complémentaires"; font.pixelSize: 13; color: Material.hintTextColor }
                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true
                        Icon { name: "notes"; size: 22; color: "#757575"; Layout.alignment: Qt.AlignTop; Layout.topMargin: 12 }
                        TextArea {
                            id: info
                            objectName: "prizeInfoInput"
                            Layout.fillWidth: true
                            // Three lines at least; a longer text makes it grow.
                            Layout.minimumHeight: infoMetrics.height * 3 + topPadding + bottomPadding
                            FontMetrics { id: infoMetrics; font: info.font }
                            wrapMode: TextEdit.Wrap
                            text: form.state.infoText
                            // A text set by the program equals the state's; only typing differs from it.
                            onTextChanged: if (text !== form.state.infoText) form.state.infoText = text
                        }
                    }
                }
            }
        }
    }
}
