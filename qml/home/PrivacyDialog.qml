import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// "Politique de confidentialité": what the program keeps, where, and what leaves the
// machine. Short on purpose: a volunteer reads it in a minute.
ReadingDialog {
    id: dialog
    required property var state
    objectName: "privacyDialog"
    title: "Politique de confidentialité"
    iconName: "policy"

    component Heading: Label { font.bold: true; font.pixelSize: 17; Layout.topMargin: 6 }
    component Paragraph: Label { Layout.fillWidth: true; wrapMode: Text.Wrap; textFormat: Text.PlainText }

    Paragraph {
        objectName: "privacySummary"
        font.bold: true
        text: "Numora n'envoie rien sur Internet : il n'a ni compte, ni publicité, ni mesure d'audience. "
            + "Tout ce qu'il enregistre reste sur cet ordinateur."
    }

    Heading { text: "Ce qu'il enregistre, et où" }
    Paragraph {
        objectName: "privacyDocuments"
        text: "Dans le dossier " + dialog.state.documentsFolder + " :"
    }
    Paragraph {
        Layout.leftMargin: 16
        text: "• les quatre boîtes de données : les cartons et leurs acheteurs (nom, téléphone, e-mail, prix payé, "
            + "notes) dans numora_cards.box, les tirages dans numora_games.box, les lots dans numora_prizes.box "
            + "et l'entracte dans numora_intermissions.box ;\n"
            + "• le journal numora.log, qui note ce que fait le programme et ses erreurs, sans les coordonnées "
            + "des acheteurs ;\n"
            + "• les cartons imprimés (cartons_numora.pdf), les rapports de la soirée (rapport_soiree_….pdf et "
            + ".csv : le nom des acheteurs, et leur téléphone et leur e-mail si le réglage le demande) et les "
            + "copies de vos logos."
    }
    Paragraph { text: "Dans le fichier " + dialog.state.preferencesFile + " : vos réglages." }

    Heading { text: "Ce qui quitte l'ordinateur" }
    Paragraph {
        text: "Les données des acheteurs ne quittent l'ordinateur que dans les fichiers que vous exportez "
            + "vous-même (export des cartons, rapport de la soirée) : gardez-les et transmettez-les avec soin."
    }
    Paragraph {
        objectName: "privacyLiveBoard"
        text: "Le tableau en direct, quand vous l'activez, envoie aux téléphones de la salle, sur le réseau "
            + "local seulement : les numéros tirés, le titre du tirage et ses lots, l'entracte et les numéros "
            + "des cartons gagnants. Jamais un nom, un téléphone, un e-mail ni un prix."
    }

    Heading { text: "Pour tout effacer" }
    Paragraph {
        text: "Réglages, « Zone de danger » : « Réinitialiser les données » supprime les cartons et les tirages, "
            + "« Réinitialiser les paramètres » les réglages. Supprimer le dossier ci-dessus efface tout le reste."
    }
}
