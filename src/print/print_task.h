#pragma once
// The print task: QR pictures for the cards that have none, then the A4 PDF of the
// cards written to a file, reporting its progress step by step. It runs where its
// caller runs it (a worker thread keeps the window alive) and never sleeps.
#include "core/lotto_card.h"
#include "print/card_pdf.h"
#include "print/card_qr.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace numora {

inline constexpr const char* kPrintFileName = "cartons_numora.pdf";

// "{documents}/cartons_numora.pdf".
QString printOutputPath(const QString& documentsDirectory);

struct PrintTaskInput {
    std::vector<LottoCard> cards;            // printed in this order
    QByteArray logoImageBytes;               // empty or unreadable: the "L" box
    std::function<QByteArray()> reloadLogo;  // asked once when logoImageBytes is empty
    QString webSite;                         // shown beside the logo
    QString outputPath;                      // replaced when it exists
    QrRenderer renderQr = renderQrPicture;   // how a missing QR picture is drawn
};

struct PrintTaskCallbacks {
    // Called in order, on the calling thread: (0, "Initialisation..."), ...,
    // (1.0, "Impression terminée avec succès!").
    std::function<void(double value, const QString& message)> progress;
    PrintLogFn log;                                   // the "[PDF-00x]" lines
    std::function<void(const QString& path)> openFile; // its answer is not looked at
    ConsoleFn console = writeToStandardOutput;        // diagnostics of failed QR pictures
};

struct PrintTaskResult {
    std::vector<LottoCard> cards;          // the printed cards, with the QR pictures made meanwhile
    std::vector<std::size_t> qrCodesMade;  // positions in `cards` whose picture was made by this print
    int pages = 0;
};

// Throws std::runtime_error with the text the operator is to see; the caller logs
// it with printFailureLogLine and shows printFailureNotice.
PrintTaskResult runPrintTask(PrintTaskInput input, const PrintTaskCallbacks& callbacks);

// "[PDF-006] Erreur lors de l'export PDF: {error}".
QString printFailureLogLine(const QString& error);
// The error without any "Exception: ", or the generic text when nothing is left.
QString printFailureNotice(const QString& error);

} // namespace numora
