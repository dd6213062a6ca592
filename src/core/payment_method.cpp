/*
 * Maps payment methods to their stored codes and screen labels and back, and works out cash change
 * in cents.
 */
#include "core/payment_method.h"

namespace numora {

std::string_view paymentMethodCode(PaymentMethod method) {
    switch (method) {
    case PaymentMethod::cash: return "cash";
    case PaymentMethod::cheque: return "cheque";
    case PaymentMethod::card: return "card";
    case PaymentMethod::other: return "other";
    }
    // Reached only for a value outside the four enumerators, such as one cast from an integer; it
    // then reads as other.
    return "other";
}

std::string_view paymentMethodLabel(PaymentMethod method) {
    switch (method) {
    case PaymentMethod::cash: return "Espèces";
    case PaymentMethod::cheque: return "Chèque";
    case PaymentMethod::card: return "Carte";
    case PaymentMethod::other: return "Autre";
    }
    return "Autre";
}

std::string_view paymentMethodLabel(const std::optional<PaymentMethod>& method) {
    return method ? paymentMethodLabel(*method) : std::string_view("Non précisé");
}

// The match is exact: "cheque" gives cheque, while "Cheque" or "" gives nothing.
std::optional<PaymentMethod> paymentMethodOfCode(std::string_view code) {
    for (const PaymentMethod method : kPaymentMethods)
        if (paymentMethodCode(method) == code) return method;
    return std::nullopt;
}

std::optional<Cents> changeToGive(Cents total, Cents given) {
    // Paying exactly the total gives 0, not nothing.
    if (given < total) return std::nullopt;
    return given - total;
}

} // namespace numora
