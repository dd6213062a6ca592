#pragma once
// "Partie en cours" / "Partie suivante" and "Résumé des parties": the programme as the
// progress dialog and the summary list it, as last asked for. Free draws are played
// after the programme and are not listed. Nothing is written here: the draw is
// finished only once the organiser confirms, so a dialog left with "Annuler", or a
// program stopped meanwhile, leaves it to be played.
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace numora {

class DrawSession;

class DrawProgress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the draw screen")
    // One map per draw of the programme: number, type, prize, winner, done, resetGame,
    // resetLabel, highlighted.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(bool marking READ marking NOTIFY changed)
    Q_PROPERTY(bool summary READ summary NOTIFY changed)
    Q_PROPERTY(int highlight READ highlight NOTIFY changed)
public:
    using QObject::QObject;

    QVariantList entries() const { return m_entries; }
    bool marking() const { return m_marking; }
    bool summary() const { return m_summary; }
    int highlight() const { return m_highlight; }

    // Marking: the draw being played counts as done, and the highlighted draw is the
    // first one not done from the start of the programme; otherwise the one played.
    void show(const DrawSession& session, bool marking);

signals:
    void changed();
    void requested();

private:
    QVariantList m_entries;
    bool m_marking = false;
    bool m_summary = false;
    int m_highlight = -1;
};

} // namespace numora
