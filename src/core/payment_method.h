#pragma once
// How a sale was paid, as a card record stores it ("cash", "cheque", "card", "other";
// a card sold before payment methods were kept says nothing) and as the screens name
// it, and the change to give back on cash.
#include "core/money.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace numora {

enum class PaymentMethod { cash, cheque, card, other };

inline constexpr std::array<PaymentMethod, 4> kPaymentMethods = {PaymentMethod::cash, PaymentMethod::cheque,
                                                                 PaymentMethod::card, PaymentMethod::other};

std::string_view paymentMethodCode(PaymentMethod method);   // "cash"
std::string_view paymentMethodLabel(PaymentMethod method);  // "Espèces"
// The method of a stored code; nothing for an absent or unknown one.
std::optional<PaymentMethod> paymentMethodOfCode(std::string_view code);
// "Non précisé" when the sale did not say.
std::string_view paymentMethodLabel(const std::optional<PaymentMethod>& method);

// What to hand back when `given` is paid for `total`; nothing when it is not enough.
std::optional<Cents> changeToGive(Cents total, Cents given);

} // namespace numora
