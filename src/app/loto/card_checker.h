#pragma once
// "Vérification d'un carton", beyond its yes-or-no answer: the card a player brings
// forward is found by its number (typed, the list narrowing as one types) or by the
// text of its printed QR code (a hand-held scanner types it, ending with Enter; a
// webcam reads it), then drawn against the board with the answer from the winners
// found and the answer from its own numbers, and, on request, shown to the hall.
//
// A scanned code whose card is not stored, or whose grid is not the stored grid of its
// number, is refused and nothing is marked: the paper card is not one of this evening's.
//
// The draw screen's state owns it; the checker only reads the draw through it (the
// session's board, type and winners), and marks nothing.
#include "app/loto/camera_scan.h"
#include "core/lotto_card.h"
#include "core/winning_rule.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace numora {

class LotoPageState;
template <class Record> class Box;

class CardChecker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the draw screen")
    // The field's text; the stored card numbers it begins (at most kMaxMatches of them,
    // ascending) and how many there are in all.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QVariantList matches READ matches NOTIFY queryChanged)
    Q_PROPERTY(int matchCount READ matchCount NOTIFY queryChanged)
    // The card checked: number, batch, title, grid, qrSource, buyer, stateLabel, sold,
    // marks (rows of booleans: drawn), completeRows (booleans), completeCount.
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY checkedChanged)
    Q_PROPERTY(QVariantMap card READ card NOTIFY checkedChanged)
    // The answer from the winners found: "winning", "losing", or "" with no card.
    Q_PROPERTY(QString answer READ answer NOTIFY checkedChanged)
    Q_PROPERTY(bool ruleWinning READ ruleWinning NOTIFY checkedChanged)
    Q_PROPERTY(QString ruleText READ ruleText NOTIFY checkedChanged)
    // Why the two answers differ, or "".
    Q_PROPERTY(QString difference READ difference NOTIFY checkedChanged)
    // A code refused or unreadable, or a number with no card, in red; "" otherwise.
    Q_PROPERTY(QString refusal READ refusal NOTIFY checkedChanged)
    Q_PROPERTY(bool shownToHall READ shownToHall WRITE setShownToHall NOTIFY checkedChanged)
    Q_PROPERTY(bool cameraAvailable READ cameraAvailable NOTIFY cameraChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY cameraChanged)
    Q_PROPERTY(QString cameraMessage READ cameraMessage NOTIFY cameraChanged)
public:
    static constexpr int kMaxMatches = 100;
    static const QString kUnreadable;

    explicit CardChecker(const LotoPageState& page, QObject* parent = nullptr);
    ~CardChecker() override;

    QString query() const { return m_query; }
    void setQuery(const QString& text);
    QVariantList matches() const { return m_matches; }
    int matchCount() const { return m_matchCount; }
    bool hasCard() const { return !m_card.isEmpty(); }
    QVariantMap card() const { return m_card; }
    QString answer() const { return m_answer; }
    bool ruleWinning() const { return m_ruleWinning; }
    QString ruleText() const { return m_ruleText; }
    QString difference() const { return m_difference; }
    QString refusal() const { return m_refusal; }
    bool shownToHall() const { return m_shownToHall; }
    void setShownToHall(bool shown);
    bool cameraAvailable() const;
    bool scanning() const { return m_source != nullptr; }
    QString cameraMessage() const { return m_cameraMessage; }

    // The dialog opens: an empty field, no card, the numbers of the cards box as it is now.
    Q_INVOKABLE void open();
    // The dialog closes: the hall goes back to the board, the camera stops.
    Q_INVOKABLE void close();
    // Enter in the field: a card number, or a scanned code.
    Q_INVOKABLE void submit(const QString& text);
    Q_INVOKABLE void choose(qlonglong number);
    Q_INVOKABLE void startCamera();
    Q_INVOKABLE void stopCamera();

    // Where camera frames come from; tests put a source of their own in.
    using FrameSourceFactory = std::function<std::unique_ptr<FrameSource>()>;
    void setFrameSourceFactory(FrameSourceFactory factory) { m_makeSource = std::move(factory); }
    // Tests wait for the frame being decoded.
    bool decoding() const { return m_decoding.isRunning(); }

signals:
    void queryChanged();
    void checkedChanged();
    void cameraChanged();

private:
    struct Entry {
        int64_t number = 0;
        std::string id;       // the first card of the box with this number
        std::string digits;
    };
    const Box<LottoCard>* cards() const;
    void refreshIndex();
    const Entry* entryFor(int64_t number) const;
    void show(const LottoCard& card);
    void refuse(const QString& message);
    void clearCard();
    void narrow();
    void onFrame(const QImage& frame);
    void onDecoded();
    void onCameraLost(const QString& reason);
    void rememberSearchType();

    const LotoPageState& m_page;
    std::vector<Entry> m_entries;      // by number
    const void* m_indexBox = nullptr;
    uint64_t m_indexRevision = 0;

    QString m_query;
    QVariantList m_matches;
    int m_matchCount = 0;
    QVariantMap m_card;
    QString m_answer;
    bool m_ruleWinning = false;
    QString m_ruleText;
    QString m_difference;
    QString m_refusal;
    bool m_shownToHall = false;

    // The draw's type when the winners were last sought (after the last number), so a
    // type changed since can be told; and the draw they were sought for.
    std::optional<QString> m_searchType;
    int m_searchDrawnCount = -1;
    std::string m_searchGameId;

    FrameSourceFactory m_makeSource;
    std::unique_ptr<FrameSource> m_source;
    QFutureWatcher<QStringList> m_decoding;
    QString m_cameraMessage;
};

} // namespace numora
