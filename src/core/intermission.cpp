/*
 * Builds intermission records, each with a fresh identifier, and turns them into ordered JSON
 * objects.
 */
#include "core/intermission.h"

#include "core/uuid.h"

namespace numora {

Intermission::Intermission(std::string title, std::string message, std::string imagePath, bool showImageFullScreen,
                           bool isActive)
    : id(newUuid()), title(std::move(title)), message(std::move(message)), imagePath(std::move(imagePath)),
      isActive(isActive), showImageFullScreen(showImageFullScreen) {}

// ordered_json keeps insertion order, so the stored object always lists its keys in this order,
// starting with id.
nlohmann::ordered_json Intermission::toJson() const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["id"] = id;
    map["title"] = title;
    map["message"] = message;
    map["imagePath"] = imagePath;
    map["isActive"] = isActive;
    map["showImageFullScreen"] = showImageFullScreen;
    return map;
}

} // namespace numora
