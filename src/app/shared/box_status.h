#pragma once
// One box as a screen holds it: opened when the screen opens, and, when it cannot be
// read, the reason, where the file is, and the way to repair it. A box that fails to
// open is never shown as an empty one: the screen shows the shared error view
// (qml/components/BoxErrorView.qml) bound to this object, loads nothing and refuses
// every write, and the file stays untouched until the volunteer asks for a repair.
#include "app/shared/app_context.h"
#include "app/shared/failure_text.h"
#include "core/box_store.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace numora {

// "[{STORE}-{code}] Erreur lors de {what} de la boîte {store} : {error}", in the log.
void logStoreFailure(const char* code, const char* what, const std::exception& error);

// Closes every open box of the process, as each screen does when it is left; a failure
// is only logged.
void closeScreenBoxes();

// Logs, and tells the volunteer in the error dialog, that opening `box` cut damage off
// it after keeping the whole file in `copy`; the store calls it whichever screen opened
// the box (BoxStore::onDamageSetAside).
void sayDamageSetAside(const std::string& box, const std::filesystem::path& copy);

class BoxStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen's state")
    Q_PROPERTY(bool unreadable READ unreadable NOTIFY changed)
    // What is wrong, in French words a volunteer understands.
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    // The store's own text, as the log has it: for whoever helps the volunteer.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The system's fixed-width family for that text: "monospace" is a name Windows lacks.
    Q_PROPERTY(QString errorFontFamily READ errorFontFamily CONSTANT)
    Q_PROPERTY(QString filePath READ filePath CONSTANT)
    // What the box holds, as the error view names it: "les cartons", "les tirages", ...
    Q_PROPERTY(QString contents READ contents CONSTANT)
public:
    BoxStatus(std::string_view boxName, QString contents, QObject* parent = nullptr);

    // The open box, or nullptr after logging the failure and keeping its reason.
    template <class Record>
    std::shared_ptr<Box<Record>> open() {
        m_repair = [name = m_name] { return AppContext::instance().store().repairBox<Record>(name); };
        try {
            auto box = AppContext::instance().store().openBox<Record>(m_name);
            setError({});
            return box;
        } catch (const std::exception& error) {
            logStoreFailure("001", "l'ouverture", error);
            setError(QString::fromUtf8(error.what()), boxFailureText(error, m_contents));
            return nullptr;
        }
    }

    bool unreadable() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString reason() const { return m_reason; }
    QString filePath() const;
    static QString errorFontFamily();
    QString contents() const { return m_contents; }

    // Sets the damaged file aside, rebuilds the box from every record that still reads,
    // and tells how many came back; `repaired` then asks the screen to load again.
    Q_INVOKABLE void repair();

signals:
    void changed();
    void repaired();
    void notice(const QString& message, const QString& kind);

private:
    void setError(const QString& error, const QString& reason = {});

    std::string m_name;
    std::function<BoxRepairReport()> m_repair;  // for the kind of record the screen opened
    QString m_contents;
    QString m_error;
    QString m_reason;
};

} // namespace numora
