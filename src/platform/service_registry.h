#pragma once
// Named channels between the host, which registers the platform services, and the
// program, which binds the ones it uses. One process-wide registry.
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <stdexcept>

namespace numora {

class ServiceRegistry {
public:
    static ServiceRegistry& instance();

    template <class Service>
    void add(const QString& channel, std::shared_ptr<Service> service) {
        m_services[channel] = std::static_pointer_cast<void>(std::move(service));
        m_order.removeAll(channel);
        m_order << channel;
    }

    // Throws std::runtime_error when nothing answers on the channel.
    template <class Service>
    std::shared_ptr<Service> get(const QString& channel) const {
        const auto it = m_services.find(channel);
        if (it == m_services.end() || !it->second)
            throw std::runtime_error("aucun service sur le canal " + channel.toStdString());
        return std::static_pointer_cast<Service>(it->second);
    }

    QStringList channels() const { return m_order; }  // in registration order
    void clear();

private:
    std::map<QString, std::shared_ptr<void>> m_services;
    QStringList m_order;
};

namespace channel {
inline const QString kAudioPlayer = QStringLiteral("audio_player");
inline const QString kFileSelector = QStringLiteral("file_selector");
inline const QString kFileOpener = QStringLiteral("file_opener");
inline const QString kStandardDirectories = QStringLiteral("standard_directories");
inline const QString kDisplayQuery = QStringLiteral("display_query");
inline const QString kPreferences = QStringLiteral("preferences");
inline const QString kUrlOpener = QStringLiteral("url_opener");
inline const QString kWindowManager = QStringLiteral("window_manager");
} // namespace channel

} // namespace numora
