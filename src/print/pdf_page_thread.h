#pragma once
// The card PDF painted on a thread of its own, each page as soon as the QR pictures of its
// cards are in: the pages of a large print are painted while the pictures of the later
// cards are still being made, instead of after all of them. What the pages log is handed
// back page by page, so that the caller reports it in the order of a print painted in turn.
#include "core/lotto_card.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace numora {

class PdfPageThread {
public:
    // `pages` holds each page's positions in `cards` (printPages). Both must outlive the
    // thread, and `cards` must not change until finish() has returned.
    PdfPageThread(const std::vector<LottoCard>& cards, const std::vector<std::vector<std::size_t>>& pages,
                  QImage logo, QString webSite);
    ~PdfPageThread(); // stops the painting if finish() was not reached, and waits for the thread
    PdfPageThread(const PdfPageThread&) = delete;
    PdfPageThread& operator=(const PdfPageThread&) = delete;

    // The picture of the card at `position`, null for the "QR" stand-in. Given in order of
    // position, each once.
    void pictureReady(std::size_t position, QImage picture);

    // Waits until page `page` (from 0) is painted, or left out, and returns its log lines:
    // "[PDF-003] ..." for each card that could not be drawn, "[PDF-004] ..." for a page that
    // could not be made.
    std::vector<QString> waitForPage(std::size_t page);

    // Waits for the end of the document and returns its bytes, with the number of pages made
    // in `pageCount`. Throws what made the document itself fail.
    QByteArray finish(int& pageCount);

private:
    void paint(QImage logo, QString webSite);

    const std::vector<LottoCard>& cards_;
    const std::vector<std::vector<std::size_t>>& pages_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<QImage> pictures_;
    std::size_t picturesReady_ = 0;
    std::vector<std::vector<QString>> pageLogs_;
    std::size_t pagesDone_ = 0;
    bool stopped_ = false;
    bool ended_ = false;
    QByteArray bytes_;
    int pageCount_ = 0;
    std::exception_ptr failure_;

    std::thread thread_; // last: started once everything above exists
};

} // namespace numora
