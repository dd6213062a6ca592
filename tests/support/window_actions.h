#pragma once
// What a UI test reads in the window: the notice at the bottom, the text of an item.
#include "support/window_harness.h"

#include <QQmlProperty>

#include <gtest/gtest.h>

#include <algorithm>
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

// The notice showing stays until its action is clicked: a loaded machine can take longer
// than its 5 seconds between two steps of a test, which is not what the test is about.
inline void holdShownNotice(WindowHarness& ui) {
    for (QObject* timer : ui.window()->findChildren<QObject*>(QStringLiteral("noticeTimer")))
        if (timer->property("running").toBool()) timer->setProperty("interval", 600000);
}

// A ListView's place: how far it is scrolled, and whether a row lies wholly in view.
inline qreal contentYOf(QQuickItem* list) { return list ? QQmlProperty::read(list, "contentY").toReal() : -1; }

inline bool rowInView(QQuickItem* list, QQuickItem* row) {
    if (!list || !row || !row->isVisible()) return false;
    const qreal top = row->mapToItem(list, QPointF(0, 0)).y();
    return top >= -0.5 && top + row->height() <= list->height() + 0.5;
}

// The row with this objectName among those a ListView shows now, or nullptr. A list that
// reuses its rows keeps the ones it let go, hidden but still named, out of find()'s sight
// only by this.
inline QQuickItem* listRow(QQuickItem* list, const QString& name) {
    if (!list) return nullptr;
    const int count = QQmlProperty::read(list, "count").toInt();
    for (int row = 0; row < count; ++row) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
        if (item && item->objectName() == name) return item;
    }
    return nullptr;
}

// The flickable around `item` (a page, a dialog's form) scrolled so that the item is in
// view, as a volunteer's wheel would.
inline void bringIntoView(WindowHarness& ui, QQuickItem* item) {
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable")) continue;
        QQuickItem* content = QQmlProperty::read(up, "contentItem").value<QQuickItem*>();
        const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
        const qreal most = std::max<qreal>(0, QQmlProperty::read(up, "contentHeight").toReal() - up->height());
        QQmlProperty::write(up, "contentY", std::clamp<qreal>(y - up->height() / 3, 0, most));
        ui.settle(200);
        return;
    }
}

// Scrolls the list so that this row is its first one shown, as a volunteer's wheel would.
inline void scrollListTo(WindowHarness& ui, QQuickItem* list, int row) {
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0 /* ListView.Beginning */));
    ui.settle(200);
}

// Where a list stands once scrolled down: each step after it must leave the list there,
// with the row worked on still in view.
class ListPlace {
public:
    ListPlace(WindowHarness& ui, QQuickItem* list) : m_ui(ui), m_list(list), m_place(contentYOf(list)) {}
    bool scrolled() const { return m_place > 0; }
    void expectKept(const char* step, const QString& row) const {
        m_ui.settle(300);
        EXPECT_NEAR(contentYOf(m_list), m_place, 1.0) << step;
        EXPECT_TRUE(rowInView(m_list, listRow(m_list, row))) << step << ": " << row.toStdString();
    }

private:
    WindowHarness& m_ui;
    QQuickItem* m_list;
    qreal m_place;
};

} // namespace numora::testing
