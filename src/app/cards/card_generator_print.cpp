// The card screen's three print entries: the print task runs on a worker thread while
// the progress dialog follows it; the box writes stay on this thread.
#include "app/shared/app_context.h"
#include "app/cards/card_generator_page_state.h"
#include "core/app_log.h"
#include "core/box_store.h"
#include "core/card_state.h"
#include "print/print_task.h"

#include <QFile>
#include <QPointer>
#include <QtConcurrent>

namespace numora {
namespace {

void screenLog(const QString& line) { AppLog::screenLog(line.toStdString()); }

bool isNew(const LottoCard& card) { return canonicalCardState(card.state) == kCardStateNew; }

} // namespace

// The box is reloaded before printing so every card in it is printed, and reloaded again
// afterwards so the new printed states appear in the list.
void CardGeneratorPageState::printAll() {
    loadCards();
    print(m_cards, [this] { loadCards(); });
}

void CardGeneratorPageState::printNew() {
    std::vector<LottoCard> fresh;
    // Only the list already held is filtered, without reloading from the box first.
    std::copy_if(m_cards.begin(), m_cards.end(), std::back_inserter(fresh), isNew);
    if (fresh.empty()) {
        emit notice(QStringLiteral("Aucun nouveau carton trouvé."), QStringLiteral("warning"));
        return;
    }
    print(std::move(fresh), [this] { loadCards(); });
}

void CardGeneratorPageState::printSelected() {
    // Busy is set before the selection is read. It is cleared either on the empty path or in the
    // after callback, so the screen stays busy for the whole print.
    setBusy(true);
    const std::vector<LottoCard> selected = selectedCards();
    screenLog(QStringLiteral("[DEBUG] Nombre de cartons sélectionnés: %1").arg(selected.size()));
    for (size_t i = 0; i < selected.size(); ++i)
        screenLog(QStringLiteral("[DEBUG] Carton %1: #%2 - %3")
                      .arg(i + 1)
                      .arg(selected[i].number)
                      .arg(QString::fromStdString(selected[i].state)));
    if (selected.empty()) {
        setBusy(false);
        emit notice(QStringLiteral("Aucun carton sélectionné pour l'impression"), QStringLiteral("warning"));
        return;
    }
    print(selected, [this] {
        loadCards();
        setBusy(false);
    });
}

// Runs on this thread. It prepares the task input, starts the task on a worker thread, and handles
// the finished signal back on this thread, where the box writes and the after callback run.
void CardGeneratorPageState::print(std::vector<LottoCard> cards, std::function<void()> after) {
    m_progress.start(QStringLiteral("Impression des cartons"));
    PrintTaskInput input;
    input.cards = std::move(cards);
    input.logoImageBytes = m_logoImageBytes;
    input.reloadLogo = [] {
        QFile logo(QStringLiteral(":/Numora/assets/icon/icon.png"));
        return logo.open(QIODevice::ReadOnly) ? logo.readAll() : QByteArray();
    };
    input.webSite = webSite();
    input.outputPath = printOutputPath(AppContext::instance().documentsDir);

    // The worker may outlive the page, so queued progress updates check this pointer before
    // touching the page.
    QPointer<CardGeneratorPageState> self(this);
    PrintTaskCallbacks callbacks;
    // Progress is posted to the application thread because the progress dialog is updated there;
    // the worker never calls it directly.
    callbacks.progress = [self](double value, const QString& message) {
        QMetaObject::invokeMethod(qApp, [self, value, message] {
            if (self) self->m_progress.update(value, message);
        }, Qt::QueuedConnection);
    };
    callbacks.log = [](const QString& line) { screenLog(line); };
    callbacks.openFile = [](const QString& path) {
        QMetaObject::invokeMethod(qApp, [path] {
            if (auto opener = AppContext::instance().fileOpener) opener->openFile(path);
        }, Qt::QueuedConnection);
    };

    // The watcher is parented to the page and removes itself with deleteLater once the finished
    // handler has run.
    auto* watcher = new QFutureWatcher<PrintTaskResult>(this);
    // Shared between the worker and the handler. The worker writes it before the future finishes,
    // so the handler reads a settled value: empty means success.
    auto failure = std::make_shared<QString>();
    connect(watcher, &QFutureWatcher<PrintTaskResult>::finished, this, [=, this] {
        watcher->deleteLater();
        // The result is read in the same handler call, because deleteLater only takes effect later
        // in the event loop.
        const PrintTaskResult printed = watcher->result();
        if (failure->isEmpty()) {
            m_progress.finish();
            emit notice(QStringLiteral("PDF exporté avec succès"), QStringLiteral("success"));
        } else {
            screenLog(printFailureLogLine(*failure));
            m_progress.fail(*failure);
            emit notice(printFailureNotice(*failure), QStringLiteral("error"));
        }
        // Runs on failure too, so the cards it was given still change from new to printed.
        markPrinted(printed);
        // Called after markPrinted, so the reload picks up the states just written.
        after();
        emit printFinished();
    });
    // The cards printed are what the task returns, QR pictures included; when it failed,
    // the cards it was given still turn from new to printed, as after any print.
    auto given = std::make_shared<std::vector<LottoCard>>(input.cards);
    watcher->setFuture(QtConcurrent::run([input = std::move(input), callbacks, failure, given]() mutable {
        try {
            return runPrintTask(std::move(input), callbacks);
        } catch (const std::exception& error) {
            *failure = QString::fromUtf8(error.what());
            // Reports no QR pictures made and a zero count, so markPrinted only changes the state
            // of new cards.
            return PrintTaskResult{*given, {}, 0};
        }
    }));
}

// New cards become printed; every card whose QR picture this print made is written
// too, since the list is reloaded from the box right after and would lose the picture.
void CardGeneratorPageState::markPrinted(const PrintTaskResult& printed) {
    // Flags are indexed by position in printed.cards. For example, with 3 cards and qrCodesMade
    // {0, 5}, only position 0 is flagged and 5 is ignored.
    std::vector<bool> pictureMade(printed.cards.size(), false);
    for (const std::size_t position : printed.qrCodesMade)
        if (position < pictureMade.size()) pictureMade[position] = true;
    for (std::size_t i = 0; i < printed.cards.size(); ++i) {
        LottoCard card = printed.cards[i];
        if (!isNew(card) && !pictureMade[i]) continue;
        if (isNew(card)) card.state = std::string(kCardStatePrinted);
        // Stops at the first failed write, so the later cards keep their stored state.
        if (!writeCard(card)) break;
    }
}

} // namespace numora
