#pragma once
// The hall's price list as the settings keep it, and what it asks for a sale: the
// cheapest combination of formulas, shown as it is computed.
#include "core/price_formulas.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace numora {

// "priceFormulas" when it is stored; otherwise 1 card at "defaultCardPrice" when that
// price is set above 0; otherwise no formula, and a sale is priced by hand.
std::vector<PriceFormula> hallFormulas();
// True while the list is the one made of the default card price, not one of the organiser's.
bool hallFormulasAreDefault();

// What a sale of so many cards costs by the price list.
struct SaleQuote {
    Q_GADGET
    QML_VALUE_TYPE(saleQuote)
    Q_PROPERTY(int cards MEMBER cards CONSTANT)
    Q_PROPERTY(bool priced MEMBER priced CONSTANT)
    Q_PROPERTY(QString totalText MEMBER totalText CONSTANT)
    Q_PROPERTY(QString computation MEMBER computation CONSTANT)
public:
    int cards = 0;
    bool priced = false;    // a combination of formulas makes exactly that many cards
    Cents total = 0;
    QString totalText;      // "11.00", empty when not priced
    QString computation;    // "3 cartons : 8,00 € ; 1 carton : 3,00 € — total 11,00 €", or why there is none
};

SaleQuote quoteSale(const std::vector<PriceFormula>& formulas, int cards);

// Under a total and an amount handed over in cash: the change to give, or what is missing.
struct CashChange {
    Q_GADGET
    QML_VALUE_TYPE(cashChange)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool missing MEMBER missing CONSTANT)
public:
    QString text;          // "À rendre : 12.00 €", "Il manque 2.00 €", empty while either does not read
    bool missing = false;  // the amount handed over is short of the total
};

CashChange cashChange(const QString& totalText, const QString& givenText);

} // namespace numora
