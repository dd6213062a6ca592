// The draw screen's intermission: always the first one of the intermissions box.
#include "app/loto/loto_page_state.h"

#include "app/shared/picture_source.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/box_store.h"

namespace numora {
namespace {

std::optional<Intermission> firstIntermission(const std::shared_ptr<Box<Intermission>>& box) {
    // A null, closed or empty box gives no intermission; otherwise the first value visited is
    // kept, and the rest are visited but passed over.
    if (!box || !box->isOpen() || box->length() == 0) return std::nullopt;
    std::optional<Intermission> first;
    box->forEachValue([&](const Intermission& intermission) {
        if (!first) first = intermission;
    });
    return first;
}

} // namespace

void LotoPageState::loadIntermissions() {
    // Called at opening and after a repair: the current intermission becomes the box's first, and
    // availability follows it.
    m_intermissionsBox = m_intermissionsStatus.open<Intermission>();
    m_currentIntermission = firstIntermission(m_intermissionsBox);
    m_intermissionAvailable = m_currentIntermission.has_value();
    emit intermissionChanged();
}

QVariantMap LotoPageState::intermission() const {
    if (!m_currentIntermission) return {};
    const Intermission& shown = *m_currentIntermission;
    // pictureLayout is true only when full screen is asked and there is an image path.
    return {{QStringLiteral("title"), QString::fromStdString(shown.title)},
            {QStringLiteral("message"), QString::fromStdString(shown.message)},
            {QStringLiteral("imageSource"), pictureSource(QString::fromStdString(shown.imagePath))},
            {QStringLiteral("pictureLayout"), shown.showImageFullScreen && !shown.imagePath.empty()}};
}

void LotoPageState::showRandomIntermission() {
    guarded("LotoPageState::showRandomIntermission", [&] {
        const std::optional<Intermission> first = firstIntermission(m_intermissionsBox);
        if (!first) return;
        // An intermission already chosen is kept; the box is read again only to check it still has
        // one, and nothing is shown when it has none.
        if (!m_currentIntermission) m_currentIntermission = first;
        m_showingIntermission = true;
        emit intermissionChanged();
    });
}

void LotoPageState::endIntermission() {
    m_showingIntermission = false;
    // Clearing the current one lets the next show pick the box's first again.
    m_currentIntermission.reset();
    emit intermissionChanged();
}

} // namespace numora
