#pragma once
// What a person does in the window, in the UI tests' words: type into a field, pick an
// entry of a floating menu, read the notice at the bottom.
#include "support/window_harness.h"

#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace numora::testing {

// Replaces the field's text with `text`, key by key.
inline void type(WindowHarness& ui, const QString& field, const QString& text) {
    QQuickItem* input = ui.find(field);
    ASSERT_NE(input, nullptr) << field.toStdString();
    ui.click(input);
    input->forceActiveFocus();
    QQmlProperty::write(input, "text", QString());
    for (const QChar c : text) QTest::keyClick(ui.window(), c.toLatin1());
    ui.settle();
}

inline void openMenuEntry(WindowHarness& ui, const QString& menu, const QString& entry) {
    ui.click(ui.find(menu + "Button"));
    ASSERT_TRUE(ui.waitFor([&] { return ui.find("menuEntry:" + entry) != nullptr; })) << entry.toStdString();
    ui.click(ui.find("menuEntry:" + entry));
}

inline bool noticeSays(WindowHarness& ui, const QString& text) {
    return ui.waitFor([&] {
        QQuickItem* notice = ui.find("noticeText");
        return notice && QQmlProperty::read(notice, "text").toString() == text;
    });
}

inline QString textOf(WindowHarness& ui, const QString& name) {
    QQuickItem* item = ui.find(name);
    return item ? QQmlProperty::read(item, "text").toString() : QStringLiteral("<absent>");
}

} // namespace numora::testing
