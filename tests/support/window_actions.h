#pragma once
// What a UI test reads in the window: the notice at the bottom, the text of an item.
#include "support/window_harness.h"

#include <QQmlProperty>

#include <gtest/gtest.h>

#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace numora::testing {

inline QString textOf(WindowHarness& ui, const QString& name) {
    QQuickItem* item = ui.find(name);
    return item ? QQmlProperty::read(item, "text").toString() : QStringLiteral("<absent>");
}

// The notice at the bottom says `text` within the time allowed.
inline bool noticeSays(WindowHarness& ui, const QString& text, int timeoutMs = 5000) {
    return ui.waitFor([&] { return textOf(ui, "noticeText") == text && ui.find("noticeBar"); }, timeoutMs);
}

} // namespace numora::testing
