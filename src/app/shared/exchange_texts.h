#pragma once
// What sets the exchange files of cards, draws and prizes apart: the file, the texts
// of the progress dialog and of the notices, and the progress values.
#include <string_view>

namespace numora {

struct ExchangeTexts {
    std::string_view fileName;
    // Export.
    const char* exportTitle;
    double conversionValue;
    const char* conversionMessage;
    double recordStart;           // each record k of n reports start + span * k / n
    double recordSpan;
    const char* processingText;   // "{processingText} {k} / {n}..."
    double writingValue;
    double finishingValue;
    const char* exportSuccess;    // %1: the records written
    // Cards only: a record that cannot be converted is left out, the export goes on
    // and this is added to the success notice (%1: how many). Elsewhere (nullptr) such
    // a record ends the export.
    const char* leftOutNotice;
    const char* exportError;      // for a failure without a message of its own
    // Import.
    const char* importTitle;
    const char* importMessage;
    const char* itemText;         // "{itemText} {k} / {n}..."
    const char* emptyFileNotice;  // nullptr: an empty array imports nothing, successfully
    const char* sortMessage;
    const char* importSuccess;    // %1: the records imported
    const char* importLeftOut;    // added to importSuccess when elements were left out (%1: how many)
    const char* importNoRecord;   // the array's elements all left out (%1: how many): no record of this kind
    const char* importStoreError; // the box refused a write (%1: the records stored before it)
    const char* importCancelled;  // "Annuler" while the file was being read: nothing stored
    const char* importError;
    // The card procedures write their steps into the log; the others write nothing.
    bool logs;
};

// Whatever the kind: the file could not be read (%1: the reason), or holds more
// elements than an import takes (%1: the cap).
extern const char* const kImportUnreadableFile;
extern const char* const kImportTooManyElements;
extern const char* const kImportNotARegularFile;

extern const ExchangeTexts kCardExchangeTexts;
extern const ExchangeTexts kDrawExchangeTexts;
extern const ExchangeTexts kPrizeExchangeTexts;

} // namespace numora
