/*
 * Defines one ExchangeTexts table for each kind of record exchanged with a file (cards, draws,
 * prizes), plus three messages shared by all kinds. Code handling any of the three kinds can then
 * read its file name, dialog texts, notices and progress fractions from one constant instead of
 * branching on the kind. Each table uses designated initialisers, which must follow the struct's
 * declaration order. %1 marks where a count, cap or reason is filled in. A nullptr in
 * leftOutNotice or emptyFileNotice selects the other behaviour described on those fields.
 */
#include "app/shared/exchange_texts.h"

#include "core/exchange_file.h"

namespace numora {

// These carry no record kind. The first takes a reason in %1 and the second a cap. The third has
// no placeholder: its lower-case start and final period match a reason placed after the colon of
// kImportUnreadableFile.
const char* const kImportUnreadableFile = "Impossible de lire le fichier : %1";
const char* const kImportTooManyElements = "Le fichier contient plus de %1 éléments : rien n'a été importé.";
const char* const kImportNotARegularFile = "ce n'est pas un fichier ordinaire.";

// Progress follows start + span × k / n: record 5 of 10 reports 0.1 + 0.7 × 5 / 10 = 0.45, and the
// last reaches 0.8. That stays below writingValue 0.85 and finishingValue 0.9, so the bar only
// moves forward. leftOutNotice is set, so an unconvertible card is skipped. emptyFileNotice is
// nullptr, so an empty array imports nothing without a notice. Only this table has logs set to
// true.
const ExchangeTexts kCardExchangeTexts{
    .fileName = kCardExchangeFile,
    .exportTitle = "Export des cartons",
    .conversionValue = 0.1,
    .conversionMessage = "Conversion des cartons en JSON...",
    .recordStart = 0.1,
    .recordSpan = 0.7,
    .processingText = "Traitement du carton",
    .writingValue = 0.85,
    .finishingValue = 0.9,
    .exportSuccess = "%1 cartons ont été exportés avec succès.",
    .leftOutNotice = " %1 carton(s) laissé(s) de côté : conversion impossible.",
    .exportError = "Erreur lors de l'export des cartons. Veuillez réessayer.",
    .importTitle = "Import des cartons",
    .importMessage = "Import des cartons...",
    .itemText = "Import du carton",
    .emptyFileNotice = nullptr,
    .sortMessage = "Tri des cartons...",
    .importSuccess = "%1 cartons ont été importés avec succès.",
    .importLeftOut = " %1 élément(s) du fichier laissé(s) de côté.",
    .importNoRecord = "Le fichier ne contient aucun carton : %1 élément(s) laissé(s) de côté.",
    .importStoreError = "Erreur lors de l'enregistrement des cartons : %1 carton(s) importé(s) avant l'erreur.",
    .importCancelled = "Import des cartons annulé : aucun carton n'a été importé.",
    .importError = "Erreur lors de l'import des cartons. Veuillez vérifier le fichier.",
    .logs = true,
};

// The record range starts later and is narrower: 0.2 + 0.5 × k / n ends at 0.7, before 0.75 for
// writing and 0.85 for finishing. With leftOutNotice nullptr, an unconvertible draw ends the
// export, and an empty file gets emptyFileNotice. importSuccess has no final period and
// importLeftOut starts with a comma, so the two join into one sentence.
const ExchangeTexts kDrawExchangeTexts{
    .fileName = kDrawExchangeFile,
    .exportTitle = "Export des tirages",
    .conversionValue = 0.2,
    .conversionMessage = "Conversion des tirages en JSON...",
    .recordStart = 0.2,
    .recordSpan = 0.5,
    .processingText = "Traitement du tirage",
    .writingValue = 0.75,
    .finishingValue = 0.85,
    .exportSuccess = "%1 tirages ont été exportés.",
    .leftOutNotice = nullptr,
    .exportError = "Erreur lors de l'export des tirages. Veuillez réessayer.",
    .importTitle = "Import des tirages",
    .importMessage = "Import des tirages...",
    .itemText = "Import du tirage",
    .emptyFileNotice = "Le fichier ne contient aucun tirage",
    .sortMessage = "Tri des tirages...",
    .importSuccess = "%1 tirages ont été importés",
    .importLeftOut = ", %1 élément(s) du fichier laissé(s) de côté",
    .importNoRecord = "Le fichier ne contient aucun tirage : %1 élément(s) laissé(s) de côté.",
    .importStoreError = "Erreur lors de l'enregistrement des tirages : %1 tirage(s) importé(s) avant l'erreur.",
    .importCancelled = "Import des tirages annulé : aucun tirage n'a été importé.",
    .importError = "Erreur lors de l'import: format de fichier invalide",
    .logs = false,
};

// These use the same progress values and nullptr choices as the draws. Unlike them, importSuccess
// ends with a period and importLeftOut starts with a space, as in the card table, so the left-out
// count reads as a second sentence.
const ExchangeTexts kPrizeExchangeTexts{
    .fileName = kPrizeExchangeFile,
    .exportTitle = "Export des lots",
    .conversionValue = 0.2,
    .conversionMessage = "Conversion des lots en JSON...",
    .recordStart = 0.2,
    .recordSpan = 0.5,
    .processingText = "Traitement du lot",
    .writingValue = 0.75,
    .finishingValue = 0.85,
    .exportSuccess = "%1 lots ont été exportés.",
    .leftOutNotice = nullptr,
    .exportError = "Erreur lors de l'export des lots. Veuillez réessayer.",
    .importTitle = "Import des lots",
    .importMessage = "Import des lots...",
    .itemText = "Import du lot",
    .emptyFileNotice = "Le fichier ne contient aucun lot",
    .sortMessage = "Tri des lots...",
    .importSuccess = "%1 lots ont été importés.",
    .importLeftOut = " %1 élément(s) du fichier laissé(s) de côté.",
    .importNoRecord = "Le fichier ne contient aucun lot : %1 élément(s) laissé(s) de côté.",
    .importStoreError = "Erreur lors de l'enregistrement des lots : %1 lot(s) importé(s) avant l'erreur.",
    .importCancelled = "Import des lots annulé : aucun lot n'a été importé.",
    .importError = "Erreur lors de l'import: format de fichier invalide",
    .logs = false,
};

} // namespace numora
