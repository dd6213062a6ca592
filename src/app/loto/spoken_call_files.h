#pragma once
// The recorded calls of the hall's voice: one file per number, one per kind of win, and
// one per traditional nickname of the table the program comes with, made by the assets
// tool and played by the draw screen. The names are stated here only.
#include <QString>

#include <optional>

namespace numora::spoken_calls {

inline constexpr int kWinKinds = 3;  // a card's complete rows: 1, 2 or 3

// Relative to the sounds folder of the assets.
inline QString numberFile(int number) { return QStringLiteral("calls/%1.wav").arg(number); }

// "Quine !", "Double quine !", "Carton plein !" for 1, 2 or 3 complete rows.
inline std::optional<QString> winFile(int rows) {
    switch (rows) {
    case 1: return QStringLiteral("calls/quine.wav");
    case 2: return QStringLiteral("calls/double_quine.wav");
    case 3: return QStringLiteral("calls/carton_plein.wav");
    default: return std::nullopt;
    }
}

// The traditional nicknames the program comes with (the form is in core/traditional_calls.h).
inline QString nicknameTable() { return QStringLiteral("calls/annonces_traditionnelles.txt"); }

// The nickname of the table above, said alone; an association's own nickname has none.
inline QString nicknameFile(int number) { return QStringLiteral("calls/surnoms/%1.wav").arg(number); }

// Where the program finds a call among its resources.
inline QString resource(const QString& file) { return QStringLiteral(":/Numora/assets/sounds/") + file; }

} // namespace numora::spoken_calls
