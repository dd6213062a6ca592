/*
 * Hands cards from the print task to a painting thread: the caller gives pictures in position
 * order, the thread paints each page once its highest position has a picture, then publishes that
 * page's log lines. All shared state sits behind one mutex and one condition variable, notified on
 * every change. The thread always ends by setting ended_, so waitForPage and finish return even
 * after a failure or a stop.
 */
#include "print/pdf_page_thread.h"

#include "print/card_pdf.h"

#include <algorithm>

namespace numora {

PdfPageThread::PdfPageThread(const std::vector<LottoCard>& cards, const std::vector<std::vector<std::size_t>>& pages,
                             QImage logo, QString webSite)
    : cards_(cards), pages_(pages), pictures_(cards.size()), pageLogs_(pages.size()),
      thread_([this, logo = std::move(logo), webSite = std::move(webSite)]() mutable {
          paint(std::move(logo), std::move(webSite));
      }) {}

PdfPageThread::~PdfPageThread() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    // Wakes a paint thread waiting for pictures; it breaks out, still finishes the document and
    // sets ended_ before join returns.
    changed_.notify_all();
    thread_.join();
}

void PdfPageThread::pictureReady(std::size_t position, QImage picture) {
    {
        const std::lock_guard lock(mutex_);
        pictures_[position] = std::move(picture);
        // Pictures arrive in position order, so position + 1 counts the ready prefix.
        picturesReady_ = position + 1;
    }
    changed_.notify_all();
}

std::vector<QString> PdfPageThread::waitForPage(std::size_t page) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return pagesDone_ > page || ended_; });
    // A page never reached returns its empty log; moving it out leaves nothing for a second call.
    return std::move(pageLogs_[page]);
}

QByteArray PdfPageThread::finish(int& pageCount) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ended_; });
    if (failure_) std::rethrow_exception(failure_);
    pageCount = pageCount_;
    return std::move(bytes_);
}

void PdfPageThread::paint(QImage logo, QString webSite) {
    QByteArray bytes;
    int pageCount = 0;
    std::exception_ptr failure;
    try {
        CardPdfDocument document(std::move(logo), std::move(webSite));
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            const std::vector<std::size_t>& positions = pages_[p];
            // Positions {4, 5} wait until picturesReady_ reaches 6.
            const std::size_t needed =
                positions.empty() ? 0 : *std::max_element(positions.begin(), positions.end()) + 1;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return picturesReady_ >= needed || stopped_; });
                if (stopped_) break;
            }
            // Pictures below picturesReady_ are never written again: read without the lock.
            std::vector<QString> lines;
            try {
                std::vector<PageCard> onPage;
                for (std::size_t i : positions) onPage.push_back({&cards_[i], pictures_[i]});
                document.addPage(onPage, [&lines](const QString& line) { lines.push_back(line); });
            } catch (const std::exception& e) {
                // A failed page is logged and painting goes on with the next one.
                lines.push_back(QStringLiteral("[PDF-004] Erreur page %1: %2")
                                    .arg(QString::number(static_cast<qulonglong>(p + 1)), QString::fromUtf8(e.what())));
            }
            {
                const std::lock_guard lock(mutex_);
                pageLogs_[p] = std::move(lines);
                pagesDone_ = p + 1;
            }
            changed_.notify_all();
        }
        pageCount = document.pageCount();
        bytes = document.finish();
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard lock(mutex_);
        bytes_ = std::move(bytes);
        pageCount_ = pageCount;
        // Only a failure of the document itself lands here; page errors were caught above.
        failure_ = failure;
        ended_ = true;
    }
    changed_.notify_all();
}

} // namespace numora
