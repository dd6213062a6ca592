#pragma once
// Where things go on an A4 page of cards, in points (the PDF is written at 72 dpi,
// so one unit is one point). A page holds one column, centred and filled from the
// top: 5 points, a cut line, 5 points, then for each card its block followed by
// 5 points, a cut line and 5 points.
#include <QRectF>

namespace numora::page {

inline constexpr double kWidth = 595.28;
inline constexpr double kHeight = 841.89;
inline constexpr double kMarginX = 10;
inline constexpr double kMarginY = 15;
inline constexpr int kCardsPerPage = 2;

inline constexpr double kSpace = 5;        // around every cut line
inline constexpr double kCutBand = 16;     // the cut line sits in the middle of its band
inline constexpr double kCutThickness = 1;
inline constexpr double kDash = 3, kDashGap = 3;

inline constexpr double kCardWidth = 500;
inline constexpr double kCardHeight = 300;
inline constexpr double kCardBorder = 2;

// Inside a card's block, from its top-left corner.
inline constexpr double kHeaderInset = 5;
inline constexpr double kGridTop = 70;
inline constexpr double kGridBottomSpace = 10;
inline constexpr double kCellWidth = 52;
inline constexpr double kCellHeight = 70;
inline constexpr double kCellBorder = 1;
inline constexpr double kNumberGap = 8;    // between the large number and the small one under it
inline constexpr double kLogoSide = 20;
inline constexpr double kLogoTextGap = 10;
inline constexpr double kQrSide = 50;
inline constexpr double kQrTextGap = 10;

inline constexpr double kContentLeft = kMarginX;
inline constexpr double kContentRight = kWidth - kMarginX;
inline constexpr double kCardLeft = (kWidth - kCardWidth) / 2;

// Cut line i (0 above the first card, then one under each card): its y.
constexpr double cutLineY(int i) {
    return kMarginY + kSpace + kCutBand / 2 + i * (kCutBand + 2 * kSpace + kCardHeight);
}

// The block of the card in slot i (0 or 1) of its page.
constexpr QRectF cardRect(int slot) {
    const double top = kMarginY + 2 * kSpace + kCutBand + slot * (kCardHeight + 2 * kSpace + kCutBand);
    return {kCardLeft, top, kCardWidth, kCardHeight};
}

inline constexpr double kBottomLimit = kHeight - kMarginY;
static_assert(cutLineY(kCardsPerPage) + kCutBand / 2 + kSpace <= kBottomLimit, "two cards fit on a page");
static_assert(kGridTop + 3 * kCellHeight + kGridBottomSpace <= kCardHeight, "three rows fit in a card");
static_assert(9 * kCellWidth <= kCardWidth - 2 * kCardBorder, "nine cells fit in a card");

} // namespace numora::page
