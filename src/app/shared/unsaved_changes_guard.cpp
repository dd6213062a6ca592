/*
 * Holds at most one pending step while the form has unsaved changes. whenSettled either runs the
 * step at once or stores it, which makes asking true. One of the three answers then clears it
 * through finish, running it only when that answer settled the changes. requestLeave takes the
 * same path with emitting leaveAllowed as its step, and every editor callback runs inside guarded
 * so its exceptions are logged rather than crossing into QML.
 */
#include "app/shared/unsaved_changes_guard.h"

#include "app/shared/uncaught_error_handler.h"

namespace numora {

UnsavedChangesGuard::UnsavedChangesGuard(std::function<bool()> save, std::function<void()> discard, QObject* parent)
    : QObject(parent), m_save(std::move(save)), m_discard(std::move(discard)) {}

void UnsavedChangesGuard::setHasChanges(bool changed) {
    // Emits only on a real change, so repeated calls with the same value trigger no binding
    // updates.
    if (changed == m_hasChanges) return;
    m_hasChanges = changed;
    emit hasChangesChanged();
}

void UnsavedChangesGuard::whenSettled(std::function<void()> step) {
    if (!m_hasChanges) {
        step();
        return;
    }
    // A second request while the question is open replaces the first: the latest wins.
    const bool wasAsking = asking();
    m_waiting = std::move(step);
    // askingChanged fires only for the first request; a replacement leaves asking true, so
    // listeners see no change.
    if (!wasAsking) emit askingChanged();
}

void UnsavedChangesGuard::requestLeave() {
    guarded("UnsavedChangesGuard::requestLeave", [this] { whenSettled([this] { emit leaveAllowed(); }); });
}

void UnsavedChangesGuard::saveAndContinue() {
    bool saved = false;
    guarded("UnsavedChangesGuard::saveAndContinue", [&] { saved = m_save(); });
    finish(saved);
}

void UnsavedChangesGuard::discardAndContinue() {
    guarded("UnsavedChangesGuard::discardAndContinue", [this] { m_discard(); });
    // Continues only when the discard actually cleared hasChanges; if the editor's discard threw
    // or left changes behind, the step is dropped as if the volunteer stayed.
    finish(!m_hasChanges);
}

void UnsavedChangesGuard::stay() { finish(false); }

void UnsavedChangesGuard::finish(bool runStep) {
    // The step is taken out and m_waiting cleared before the signal, so listeners read asking as
    // false, and a step that calls whenSettled again stores a new step that is not overwritten
    // here.
    std::function<void()> step = std::move(m_waiting);
    m_waiting = nullptr;
    emit askingChanged();
    if (runStep && step) guarded("UnsavedChangesGuard::step", step);
}

} // namespace numora
