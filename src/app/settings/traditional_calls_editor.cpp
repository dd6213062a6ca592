/*
 * List model over the 90 traditional nicknames, one row per number, with each row's number,
 * nickname and whether a recording exists. load fills the model from the calls file, or from the
 * built-in set when reading fails, and keeps line problems for the screen. Edits go through
 * setNickname or restoreBuiltIn and set the modified flag; save writes the whole table and clears
 * that flag.
 */
#include "app/settings/traditional_calls_editor.h"

#include "app/shared/failure_text.h"
#include "app/shared/traditional_calls_file.h"
#include "app/shared/uncaught_error_handler.h"

namespace numora {

TraditionalCallsEditor::TraditionalCallsEditor(QObject* parent) : QAbstractListModel(parent) {}

// A flat list: the root has 90 rows and no row has children.
int TraditionalCallsEditor::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 90; }

QVariant TraditionalCallsEditor::data(const QModelIndex& index, int role) const {
    // Rows outside 0 to 89 return an empty value.
    if (!index.isValid() || index.row() < 0 || index.row() >= 90) return {};
    const int number = index.row() + 1;
    // Indexed by the number itself, so slot 0 is never read here.
    const std::string& nickname = m_nicknames[size_t(number)];
    switch (role) {
    case NumberRole: return number;
    case NicknameRole: return QString::fromStdString(nickname);
    // Depends on the nickname, which is why setNickname also signals this role.
    case RecordedRole: return traditional_calls::recording(number, nickname).has_value();
    default: return {};
    }
}

QHash<int, QByteArray> TraditionalCallsEditor::roleNames() const {
    return {{NumberRole, "number"}, {NicknameRole, "nickname"}, {RecordedRole, "recorded"}};
}

void TraditionalCallsEditor::takeAll(const Nicknames& nicknames) {
    // A model reset, because every row may change.
    beginResetModel();
    m_nicknames = nicknames;
    endResetModel();
}

void TraditionalCallsEditor::load() {
    m_problems.clear();
    try {
        const NicknameTable table = traditional_calls::load();
        takeAll(table.nicknames);
        for (const NicknameProblem& problem : table.problems)
            m_problems << QStringLiteral("Ligne %1 : %2").arg(problem.line).arg(QString::fromStdString(problem.what));
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("TraditionalCallsEditor::load"));
        takeAll(traditional_calls::builtIn());
        m_problems << QStringLiteral("Le fichier %1 est illisible (%2) : les annonces d'origine sont affichées")
                          .arg(traditional_calls::associationFile(), failureText(error));
    }
    // Unmodified after loading, even after a fallback, until the organiser edits something.
    setModified(false);
    emit loaded();
}

void TraditionalCallsEditor::setNickname(int number, const QString& nickname) {
    // Numbers outside 1 to 90 are ignored.
    if (number < 1 || number > 90) return;
    // One line of the file: its breaks would make other lines of it.
    std::string text = nickname.simplified().toStdString();
    // Cut to kLongestNickname bytes of the UTF-8 text.
    if (text.size() > kLongestNickname) text.resize(kLongestNickname);
    // An unchanged nickname emits nothing and leaves the modified flag as it was.
    if (text == m_nicknames[size_t(number)]) return;
    m_nicknames[size_t(number)] = std::move(text);
    const QModelIndex changed = index(number - 1);
    emit dataChanged(changed, changed, {NicknameRole, RecordedRole});
    setModified(true);
}

void TraditionalCallsEditor::restoreBuiltIn() {
    // Shown but not saved: the flag asks for a save.
    takeAll(traditional_calls::builtIn());
    setModified(true);
}

bool TraditionalCallsEditor::save() {
    try {
        traditional_calls::save(m_nicknames);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("TraditionalCallsEditor::save"));
        emit notice(QStringLiteral("Les annonces n'ont pas pu être enregistrées : %1").arg(failureText(error)),
                    QStringLiteral("error"));
        return false;
    }
    // The file now holds exactly what was written, so earlier line problems are cleared.
    m_problems.clear();
    setModified(false);
    emit loaded();
    emit notice(QStringLiteral("Annonces traditionnelles enregistrées"), QStringLiteral("success"));
    return true;
}

void TraditionalCallsEditor::setModified(bool modified) {
    // A signal is emitted only on a real change.
    if (modified == m_modified) return;
    m_modified = modified;
    emit modifiedChanged();
}

} // namespace numora
