/*
 * Builds an A4 PDF of cards in memory. The constructor sets up a 72 dpi writer over a byte buffer.
 * Each addPage call checks, then draws, one or two cards between dashed cut lines. finish ends the
 * painter, flushes the writer and returns the bytes. The painter begins only with the first page,
 * and later pages come from newPage. Once finish has run, both addPage and finish throw.
 */
#include "print/card_pdf.h"

#include "core/version.h"
#include "print/card_page_geometry.h"

#include <QPageLayout>
#include <QPageSize>

#include <stdexcept>

namespace numora {

CardPdfDocument::CardPdfDocument(QImage logo, QString webSite)
    : buffer_(&bytes_), logo_(std::move(logo)), webSite_(std::move(webSite)) {
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(72); // one unit is one point
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // Which version printed the cards, in the file's properties.
    writer_->setCreator(QStringLiteral("Numora %1").arg(QString::fromLatin1(kProgramVersion)));
    writer_->setTitle(QStringLiteral("Cartons"));
    // The block painter measures text on the writer itself, so its metrics match the 72 dpi page.
    blocks_.emplace(writer_.get(), logo_, webSite_);
}

CardPdfDocument::~CardPdfDocument() {
    // Ends a painter still active when finish was never called.
    if (painter_ && painter_->isActive()) painter_->end();
}

void CardPdfDocument::addPage(std::span<const PageCard> cards, const PrintLogFn& log) {
    if (finished_) throw std::logic_error("the PDF is already finished");
    if (cards.empty() || cards.size() > static_cast<std::size_t>(page::kCardsPerPage))
        throw std::invalid_argument("a page holds one or two cards");

    // Every check runs before the page exists, so a failing card never leaves a
    // half-drawn page behind.
    std::vector<std::optional<std::string>> failures;
    for (const auto& entry : cards) {
        try {
            if (!entry.card) throw std::runtime_error("carton absent");
            blocks_->check(*entry.card);
            failures.emplace_back();
        } catch (const std::exception& e) {
            failures.emplace_back(e.what());
        }
    }

    // The first page opens when the painter begins; every later page needs an explicit newPage.
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(writer_.get())) throw std::runtime_error("impossible de commencer le document PDF");
        // Without it pictures are stored as JPEG, which blurs the QR codes.
        painter_->setRenderHint(QPainter::LosslessImageRendering);
    } else if (!writer_->newPage()) {
        throw std::runtime_error("impossible d'ajouter une page au document PDF");
    }
    ++pages_;

    paintCutLine(0);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const QRectF frame = page::cardRect(static_cast<int>(i));
        // A missing card is shown and logged under number 0.
        const int64_t number = cards[i].card ? cards[i].card->number : 0;
        if (failures[i]) {
            if (log)
                log(QStringLiteral("[PDF-003] Erreur génération carte %1: %2")
                        .arg(number)
                        .arg(QString::fromStdString(*failures[i])));
            blocks_->paintError(*painter_, frame, number);
        } else {
            blocks_->paint(*painter_, frame, *cards[i].card, cards[i].qr);
        }
        // Cut line i + 1 lies under card i, so a one-card page has two lines and a two-card page
        // three.
        paintCutLine(static_cast<int>(i) + 1);
    }
}

void CardPdfDocument::paintCutLine(int index) {
    QPen pen(Qt::black, page::kCutThickness);
    pen.setCapStyle(Qt::FlatCap);
    // Qt measures dash patterns in pen widths, so dividing by the thickness keeps each dash and
    // gap at 3 points.
    pen.setDashPattern({page::kDash / page::kCutThickness, page::kDashGap / page::kCutThickness});
    painter_->setPen(pen);
    const double y = page::cutLineY(index);
    painter_->drawLine(QPointF(page::kContentLeft, y), QPointF(page::kContentRight, y));
}

QByteArray CardPdfDocument::finish() {
    if (finished_) throw std::logic_error("the PDF is already finished");
    finished_ = true;
    // With no page added no painter exists, and the writer is still flushed below.
    if (painter_) painter_->end();
    painter_.reset();
    writer_.reset(); // flushes the document into the buffer
    buffer_.close();
    return bytes_;
}

} // namespace numora
