#pragma once
// The payment methods as the forms offer them: a typed value that QML hands back, with
// the label and icon of its button.
#include "core/payment_method.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace numora {

class PaymentChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the payment methods only")
public:
    // In the order of core's PaymentMethod.
    enum Method { Cash, Cheque, Card, Other };
    Q_ENUM(Method)
};

// One button of the method choice.
struct PaymentOption {
    Q_GADGET
    QML_VALUE_TYPE(paymentOption)
    Q_PROPERTY(int method MEMBER method CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
public:
    int method = PaymentChoice::Cash;
    QString label;
    QString icon;
};

// The four methods, in order.
QVariantList paymentOptions();
// The method of a value QML handed back; nothing for a value out of range.
std::optional<PaymentMethod> paymentMethodOfChoice(int choice);

} // namespace numora
