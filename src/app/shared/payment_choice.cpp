/*
 * Builds the method buttons QML shows and maps the int QML hands back to a core PaymentMethod by
 * its position in kPaymentMethods.
 */
#include "app/shared/payment_choice.h"

namespace numora {
namespace {

QString iconOf(PaymentMethod method) {
    switch (method) {
    case PaymentMethod::cash: return QStringLiteral("payments");
    case PaymentMethod::cheque: return QStringLiteral("edit_note");
    case PaymentMethod::card: return QStringLiteral("credit_card");
    case PaymentMethod::other: return QStringLiteral("more_horiz");
    }
    // Reached only for a value outside the four cases; it gives an empty icon name.
    return {};
}

} // namespace

QVariantList paymentOptions() {
    QVariantList options;
    for (const PaymentMethod method : kPaymentMethods) {
        const std::string_view label = paymentMethodLabel(method);
        // The button's method is int(method), which paymentMethodOfChoice later uses as an index
        // into kPaymentMethods.
        options << QVariant::fromValue(PaymentOption{int(method), QString::fromUtf8(label.data(), qsizetype(label.size())),
                                                     iconOf(method)});
    }
    return options;
}

std::optional<PaymentMethod> paymentMethodOfChoice(int choice) {
    // A negative value, or one equal to or above the array's size, gives nothing.
    if (choice < 0 || choice >= int(kPaymentMethods.size())) return std::nullopt;
    return kPaymentMethods[std::size_t(choice)];
}

} // namespace numora
