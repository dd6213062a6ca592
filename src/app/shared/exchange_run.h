#pragma once
// Export and import of one kind of record through exchange files, as the card screen,
// the draws editor and the prizes editor all run them: the directory or file chooser,
// the progress dialog with its messages, the notices, the card procedures' log lines.
// The screen gives only its records, its box, and what to do once its list changed.
//
// A screen holds one run beside its progress operation and passes its notices on:
//
//     ExchangeRun m_exchange{kPrizeExchangeTexts, m_progress};   // a member
//     connect(&m_exchange, &ExchangeRun::notice, this, &PrizeEditorPageState::notice);
//
//     void PrizeEditorPageState::exportPrizes() { m_exchange.exportRecords(m_prizes); }
//     void PrizeEditorPageState::importPrizes() {
//         m_exchange.importRecords(m_box, m_prizes, [this] { refreshList(); },
//                                  [this] { m_shown = sortedByNumber(m_prizes); refreshList(); });
//     }
//
// The export writes its file atomically: a temporary file beside the target is renamed
// over it, so a failure leaves the previous export whole and never half a file. Long
// runs never pause: they give the window a turn, after a tenth record, once they have
// worked for kTurnMs; the import parses the file on a worker thread and writes the
// boxes on this one.
//
// An import tells what happened: how many records were stored and how many elements
// of the file were left out, or that the file holds no record of the kind at all; a
// box that refuses a write stops it with an error. While the file is being read, the
// dialog offers "Annuler", which stops the read before anything is written. A screen
// that must ask before the records are stored (cards that replace sold ones) reviews
// them once read, and the run waits for its answer (resumeImport).
#include "app/shared/exchange_texts.h"
#include "core/box.h"
#include "core/exchange_file.h"
#include "core/system_file.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace numora {

class ProgressOperation;

// The notice for a file-system error while the export file is written, by its
// portable code: EACCES and EPERM read as the access-denied row, EBUSY and ETXTBSY
// (Windows' sharing violation among them) as the sharing-violation row, 0 as no code
// attached, any other with the system's own number and the volunteer's words for it.
QString fileSystemErrorNotice(const FileSystemError& error);

// One import's valid records behind the run's untyped loop.
class ImportedRecords {
public:
    virtual ~ImportedRecords() = default;
    virtual std::size_t elements() const = 0; // the array's size
    virtual std::size_t count() const = 0;    // the valid records
    virtual std::size_t placeOf(std::size_t record) const = 0;
    // Writes the records [from, to) into the box as one append: all stored, or none
    // and the box's error thrown.
    virtual void store(std::size_t from, std::size_t to) = 0;
    // Puts the records stored since the last call into the screen's list.
    virtual void list(bool redraw) = 0;
    virtual void sort() = 0;
    // The screen's look at the records before any is stored: false to wait for an answer.
    virtual bool review() = 0;
};

class ExchangeRun : public QObject {
    Q_OBJECT
public:
    ExchangeRun(const ExchangeTexts& texts, ProgressOperation& progress, QObject* parent = nullptr);
    ~ExchangeRun() override;

    bool isRunning() const { return m_running; }

    // How long a run works before the window gets a turn to redraw; 0 gives it one
    // after every tenth record.
    static constexpr int kTurnMs = 40;
    void setTurnMs(int milliseconds) { m_turnMs = milliseconds; }

    // Writes every record of `records`, in their order, into the directory the user picks.
    template <class Record>
    void exportRecords(const std::vector<Record>& records);

    // Once the file is read and before anything is stored: the records the import will
    // store, which the screen may change. True to go on; false when the screen asks the
    // volunteer first and calls resumeImport with the answer.
    template <class Record>
    using ImportReview = std::function<bool(std::vector<std::pair<std::size_t, Record>>& records)>;

    // Reads the file the user picks into `box` and `records`: a stored record with the
    // same id is replaced, in the box and in the list; others are appended. `changed` is
    // called at once after every change of `records`, `sort` once at the end.
    template <class Record>
    void importRecords(std::shared_ptr<Box<Record>> box, std::vector<Record>& records, std::function<void()> changed,
                       std::function<void()> sort, std::type_identity_t<ImportReview<Record>> review = {});
    // The answer the review waited for: the import goes on, or ends with nothing stored.
    void resumeImport(bool proceed);
    bool awaitingAnswer() const { return m_import && m_awaiting; }

signals:
    void notice(const QString& message, const QString& kind);
    void finished(); // after the run's last notice, whatever its end

private:
    struct ExportSource {
        std::size_t count = 0;
        std::function<std::string(std::size_t)> element;
        std::function<QString(std::size_t)> number; // for the log line of a card left out
    };
    using ImportParser =
        std::function<std::unique_ptr<ImportedRecords>(std::string_view, const std::atomic<bool>* cancelled)>;
    using ImportBinder = std::function<void(ImportedRecords&)>;

    void startExport(ExportSource source);
    void checkDirectory();
    void convertTurn(std::size_t next);
    void writeExport();
    void failExport(const QString& error) { failExport(error, QString()); }
    void failExport(const QString& error, const QString& notice);

    void startImport(ImportParser parse, ImportBinder bind);
    void readDone(quint64 run, std::unique_ptr<ImportedRecords> records, std::exception_ptr failure);
    void parsed(std::unique_ptr<ImportedRecords> records);
    void storeImport();
    void importTurn(std::size_t next);
    void importStep(std::size_t from, std::size_t to);
    void finishImport();
    void cancelImport();
    void failImport(const QString& error) { failImport(error, QString()); }
    // `notice` replaces the kind's import error notice when set.
    void failImport(const QString& error, const QString& notice);

    void log(const QString& line) const;
    void update(double value, const QString& message);
    void later(std::function<void()> step, void (ExchangeRun::*onFailure)(const QString&));
    void end();

    const ExchangeTexts& m_texts;
    ProgressOperation& m_progress;
    int m_turnMs = kTurnMs;
    bool m_running = false;

    // The export under way.
    ExportSource m_source;
    QString m_directory;
    QString m_target;
    std::vector<std::string> m_elements;
    std::size_t m_leftOut = 0;

    // The import under way.
    ImportBinder m_bind;
    std::unique_ptr<ImportedRecords> m_import;
    quint64 m_importRun = 0;                      // tells a read's late result from the current one
    bool m_reading = false;                        // the file is read on the worker: cancellable
    std::shared_ptr<std::atomic<bool>> m_cancel;   // seen by the worker's reader
    std::size_t m_imported = 0;
    bool m_awaiting = false;                       // the screen asks the volunteer before storing
    QElapsedTimer m_sinceListed;
};

namespace exchange_detail {

template <class Record>
QString numberOf(const Record& record) {
    if constexpr (requires { record.number.has_value(); })
        return record.number ? QString::number(*record.number) : QString();
    else
        return QString::number(record.number);
}

template <class Record>
class TypedImport final : public ImportedRecords {
public:
    explicit TypedImport(ExchangeRead<Record> read) : m_read(std::move(read)) {}

    void bind(std::shared_ptr<Box<Record>> box, std::vector<Record>& records, std::function<void()> changed,
              std::function<void()> sort, ExchangeRun::ImportReview<Record> review) {
        m_box = std::move(box);
        m_records = &records;
        m_changed = std::move(changed);
        m_sort = std::move(sort);
        m_review = std::move(review);
    }

    std::size_t elements() const override { return m_read.elements; }
    std::size_t count() const override { return m_read.records.size(); }
    std::size_t placeOf(std::size_t record) const override { return m_read.records[record].first; }

    void store(std::size_t from, std::size_t to) override {
        if (!m_box) throw std::runtime_error("no box is bound");
        std::vector<std::pair<std::string, Record>> batch;
        batch.reserve(to - from);
        for (std::size_t i = from; i < to; ++i) batch.emplace_back(record(i).id, record(i));
        m_box->putAll(batch);
        for (std::size_t i = from; i < to; ++i) m_pending.push_back(std::move(record(i)));
    }

    void list(bool redraw) override {
        if (m_pending.empty()) return;
        std::unordered_map<std::string, std::size_t> places;
        places.reserve(m_records->size() + m_pending.size());
        for (std::size_t i = 0; i < m_records->size(); ++i) places.emplace((*m_records)[i].id, i);
        for (Record& incoming : m_pending) {
            const auto [at, added] = places.emplace(incoming.id, m_records->size());
            if (added) m_records->push_back(std::move(incoming));
            else (*m_records)[at->second] = std::move(incoming);
        }
        m_pending.clear();
        if (redraw && m_changed) m_changed();
    }

    void sort() override {
        if (m_sort) m_sort();
    }

    bool review() override { return !m_review || m_review(m_read.records); }

private:
    Record& record(std::size_t i) { return m_read.records[i].second; }

    ExchangeRead<Record> m_read;
    std::shared_ptr<Box<Record>> m_box;
    std::vector<Record>* m_records = nullptr;
    std::function<void()> m_changed;
    std::function<void()> m_sort;
    ExchangeRun::ImportReview<Record> m_review;
    std::vector<Record> m_pending; // stored in the box, not yet in the list
};

} // namespace exchange_detail

template <class Record>
void ExchangeRun::exportRecords(const std::vector<Record>& records) {
    auto copy = std::make_shared<const std::vector<Record>>(records);
    startExport({copy->size(), [copy](std::size_t i) { return exchangeElement((*copy)[i]); },
                 [copy](std::size_t i) { return exchange_detail::numberOf((*copy)[i]); }});
}

template <class Record>
void ExchangeRun::importRecords(std::shared_ptr<Box<Record>> box, std::vector<Record>& records,
                                std::function<void()> changed, std::function<void()> sort,
                                std::type_identity_t<ImportReview<Record>> review) {
    // The parser runs on a worker and touches nothing of the screen; the box and the
    // list are bound to its result once it is back on this thread.
    std::vector<Record>* list = &records;
    startImport(
        [](std::string_view text, const std::atomic<bool>* cancelled) -> std::unique_ptr<ImportedRecords> {
            return std::make_unique<exchange_detail::TypedImport<Record>>(readExchange<Record>(text, cancelled));
        },
        [box = std::move(box), list, changed = std::move(changed), sort = std::move(sort),
         review = std::move(review)](ImportedRecords& read) {
            static_cast<exchange_detail::TypedImport<Record>&>(read).bind(box, *list, changed, sort, review);
        });
}

} // namespace numora
