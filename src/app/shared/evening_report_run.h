#pragma once
// "Rapport de la soirée", shared by the dashboard and the draw screen: reads the three
// boxes, the cash box and the settings here, builds the PDF and the spreadsheet file on a worker while
// the progress dialog follows, replaces both files in the documents directory, then opens
// the PDF with the file opener.
#include "app/shared/progress_operation.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace numora {

class EveningReportRun : public QObject {
    Q_OBJECT
public:
    EveningReportRun(ProgressOperation& progress, QObject* parent = nullptr);

    bool running() const { return m_running; }
    // Does nothing while a report is being written.
    void start();

    // "{documents}/rapport_soiree_YYYY-MM-DD.pdf" and ".csv".
    static QString pdfPath(const QString& documentsDirectory, const QDate& day);
    static QString csvPath(const QString& documentsDirectory, const QDate& day);

signals:
    void notice(const QString& message, const QString& kind);
    void finished(bool written);

private:
    ProgressOperation& m_progress;
    bool m_running = false;
};

} // namespace numora
