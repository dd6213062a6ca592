#pragma once
// "Annonces traditionnelles" in the settings: the association's nickname for each number,
// 1 to 90, edited row by row and saved whole to its file. Each row says whether its
// nickname will be heard: only the nicknames the program comes with have a recorded call.
#include "core/traditional_calls.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace numora {

class TraditionalCallsEditor : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // What the file held that could not be read, one line each ("Ligne 12 : ...").
    Q_PROPERTY(QStringList problems READ problems NOTIFY loaded)
    Q_PROPERTY(bool modified READ modified NOTIFY modifiedChanged)
public:
    enum Role { NumberRole = Qt::UserRole + 1, NicknameRole, RecordedRole };

    explicit TraditionalCallsEditor(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QStringList problems() const { return m_problems; }
    bool modified() const { return m_modified; }
    const Nicknames& nicknames() const { return m_nicknames; }

    // Reads the association's file, or the program's table when it has none.
    Q_INVOKABLE void load();
    Q_INVOKABLE void setNickname(int number, const QString& nickname);
    // The program's nicknames again, to be saved.
    Q_INVOKABLE void restoreBuiltIn();
    // Returns false, and says why, when the file could not be written.
    Q_INVOKABLE bool save();

signals:
    void loaded();
    void modifiedChanged();
    void notice(const QString& message, const QString& kind);

private:
    void setModified(bool modified);
    void takeAll(const Nicknames& nicknames);

    Nicknames m_nicknames;
    QStringList m_problems;
    bool m_modified = false;
};

} // namespace numora
