#pragma once
// The A4 PDF of cards, two to a page between dashed cut lines, built in memory.
#include "core/lotto_card.h"
#include "print/card_block.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace numora {

using PrintLogFn = std::function<void(const QString& line)>;

struct PageCard {
    const LottoCard* card;
    QImage qr; // null: the "QR" box is drawn instead
};

class CardPdfDocument {
public:
    CardPdfDocument(QImage logo, QString webSite);
    ~CardPdfDocument();
    CardPdfDocument(const CardPdfDocument&) = delete;
    CardPdfDocument& operator=(const CardPdfDocument&) = delete;

    // Adds a page with one or two cards. A card whose block cannot be built is
    // logged as "[PDF-003] ..." and replaced by "Erreur carte {number}". Throws
    // std::invalid_argument for 0 or more than 2 cards, before adding anything.
    void addPage(std::span<const PageCard> cards, const PrintLogFn& log);

    int pageCount() const { return pages_; }

    // Ends the document and returns its bytes; no page can be added afterwards.
    QByteArray finish();

private:
    void paintCutLine(int index);

    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::optional<CardBlockPainter> blocks_;
    QImage logo_;
    QString webSite_;
    int pages_ = 0;
    bool finished_ = false;
};

} // namespace numora
