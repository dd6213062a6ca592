/*
 * Keeps preferences as a JSON object in memory, loaded once by the constructor and written back
 * whole after every change. Getters read only the in-memory copy and return nullopt when the key
 * is missing or holds another JSON type. Every setter, as well as remove and clear, updates the
 * copy, emits changed, then saves. ordered_json keeps keys in insertion order, so the file keeps
 * its order from one save to the next.
 */
#include "platform/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

namespace numora {

using json = nlohmann::ordered_json;

PreferencesStore::PreferencesStore(QString filePath, QObject* parent)
    : QObject(parent), m_filePath(std::move(filePath)) {
    // Load failures are not thrown: they are recorded in m_loadProblem for the caller to read.
    load();
}

QString PreferencesStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Numora/preferences.json");
}

void PreferencesStore::load() {
    QFile file(m_filePath);
    // A missing file gives an empty store with no problem reported.
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_loadProblem = QStringLiteral("Lecture impossible de %1 : %2").arg(m_filePath, file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
    json parsed = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // Valid JSON that is not an object, such as an array or a number, is treated as damaged too.
    if (!parsed.is_discarded() && parsed.is_object()) {
        m_values = std::move(parsed);
        return;
    }
    // Keep the damaged file for a person to look at; never overwrite it silently.
    const QString aside = m_filePath + QStringLiteral(".damaged");
    // The older damaged copy is removed first because QFile::rename does not overwrite an existing
    // file, so only the latest damaged copy is kept.
    QFile::remove(aside);
    QFile::rename(m_filePath, aside);
    m_loadProblem = QStringLiteral("Préférences illisibles, mises de côté dans %1").arg(aside);
}

void PreferencesStore::save() {
    // Creates the file's directory on the first save.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous file in place.
    QSaveFile file(m_filePath);
    const std::string text = m_values.dump(2);
    // A failure to open, a short write or a failed commit throws, by which time m_values already
    // holds the change.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit())
        throw std::runtime_error("Écriture des préférences impossible : " + file.errorString().toStdString());
}

void PreferencesStore::set(std::string_view key, json value) {
    // changed is emitted before the save, so listeners see the new value even when the save then
    // throws.
    m_values[std::string(key)] = std::move(value);
    emit changed(QString::fromUtf8(key.data(), qsizetype(key.size())));
    save();
}

std::optional<bool> PreferencesStore::getBool(std::string_view key) const {
    const auto it = m_values.find(std::string(key));
    // A value of the wrong type reads as absent: for example, a string "true" gives nullopt from
    // getBool.
    if (it == m_values.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

std::optional<QString> PreferencesStore::getString(std::string_view key) const {
    const auto it = m_values.find(std::string(key));
    if (it == m_values.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

std::optional<double> PreferencesStore::getDouble(std::string_view key) const {
    const auto it = m_values.find(std::string(key));
    // is_number also accepts integers, so a hand-written 2 reads back as 2.0.
    if (it == m_values.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<QStringList> PreferencesStore::getStringList(std::string_view key) const {
    const auto it = m_values.find(std::string(key));
    if (it == m_values.end() || !it->is_array()) return std::nullopt;
    QStringList list;
    for (const auto& item : *it) {
        // A single non-string item makes the whole list absent rather than returning part of it.
        if (!item.is_string()) return std::nullopt;
        list << QString::fromStdString(item.get<std::string>());
    }
    return list;
}

void PreferencesStore::setBool(std::string_view key, bool value) { set(key, value); }
void PreferencesStore::setString(std::string_view key, const QString& value) { set(key, value.toStdString()); }
// Stored as a JSON decimal even when whole, so it reads back as the same type.
void PreferencesStore::setDouble(std::string_view key, double value) { set(key, json(double(value))); }

void PreferencesStore::setStringList(std::string_view key, const QStringList& value) {
    json list = json::array();
    for (const QString& item : value) list.push_back(item.toStdString());
    set(key, std::move(list));
}

void PreferencesStore::remove(std::string_view key) {
    // Removing a key that is absent emits nothing and writes nothing.
    if (m_values.erase(std::string(key)) == 0) return;
    emit changed(QString::fromUtf8(key.data(), qsizetype(key.size())));
    save();
}

void PreferencesStore::clear() {
    m_values = json::object();
    // changed carries an empty key for a clear, since every key went at once.
    emit changed(QString());
    save();
}

} // namespace numora
