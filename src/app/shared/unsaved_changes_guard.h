#pragma once
// The unsaved changes of the record shown in an editor's form belong to that record.
// A step that would put another record in the form, or leave the screen, waits here
// while changes are unsaved, until the volunteer chooses to save them, discard them or
// stay; nothing typed is ever dropped silently. The shared dialog
// (qml/components/UnsavedChangesDialog.qml) asks the question and answers it here.
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace numora {

class UnsavedChangesGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by an editor's state")
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY hasChangesChanged)
    Q_PROPERTY(bool asking READ asking NOTIFY askingChanged)
public:
    // `save` writes the form and says whether it succeeded; `discard` puts the stored
    // record back in the form. Both are the editor's own.
    UnsavedChangesGuard(std::function<bool()> save, std::function<void()> discard, QObject* parent = nullptr);

    bool hasChanges() const { return m_hasChanges; }
    void setHasChanges(bool changed);
    bool asking() const { return bool(m_waiting); }

    // Runs `step` at once when nothing is unsaved; otherwise keeps it and asks. A step
    // captures identifiers, never positions or pointers: the records may change before it runs.
    void whenSettled(std::function<void()> step);

    // The way back from the screen: `leaveAllowed` once nothing is left unsaved.
    Q_INVOKABLE void requestLeave();
    // The three answers. The waiting step runs after a save only when the save succeeded.
    Q_INVOKABLE void saveAndContinue();
    Q_INVOKABLE void discardAndContinue();
    Q_INVOKABLE void stay();

signals:
    void hasChangesChanged();
    void askingChanged();
    void leaveAllowed();

private:
    void finish(bool runStep);

    std::function<bool()> m_save;
    std::function<void()> m_discard;
    std::function<void()> m_waiting;
    bool m_hasChanges = false;
};

} // namespace numora
