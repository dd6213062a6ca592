#pragma once
// The typed preferences store: booleans, texts, doubles and text lists under text keys.
//
// File: <per-user configuration dir>/Numora/preferences.json, one JSON object whose
// values keep their JSON type (true/false, "text", 1.5, ["a", "b"]). Reads come from
// the in-process copy; every change replaces the whole file atomically. A damaged
// file is moved aside as "preferences.json.damaged" and the store starts empty.
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace numora {

class PreferencesStore : public QObject {
    Q_OBJECT
public:
    explicit PreferencesStore(QString filePath, QObject* parent = nullptr);

    // The default location in the per-user configuration directory.
    static QString defaultFilePath();

    std::optional<bool> getBool(std::string_view key) const;
    std::optional<QString> getString(std::string_view key) const;
    std::optional<double> getDouble(std::string_view key) const;
    std::optional<QStringList> getStringList(std::string_view key) const;

    // Each setter updates the copy at once, then writes the file; it throws
    // std::runtime_error when the file cannot be written (the copy keeps the value).
    void setBool(std::string_view key, bool value);
    void setString(std::string_view key, const QString& value);
    void setDouble(std::string_view key, double value);
    void setStringList(std::string_view key, const QStringList& value);
    void remove(std::string_view key);
    void clear();

    QString filePath() const { return m_filePath; }
    // What happened to a damaged file at load time, empty when nothing did.
    QString loadProblem() const { return m_loadProblem; }

signals:
    void changed(const QString& key);

private:
    void load();
    void save();
    void set(std::string_view key, nlohmann::ordered_json value);

    QString m_filePath;
    QString m_loadProblem;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
};

} // namespace numora
