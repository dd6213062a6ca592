#pragma once
// An intermission screen ("entracte") shown between draws.
#include <nlohmann/json.hpp>

#include <string>

namespace numora {

struct Intermission {
    std::string id; // new UUID at construction
    std::string title;
    std::string message;
    std::string imagePath; // "" when there is no image
    bool isActive = true;  // takes part in the draw screen's random choice
    bool showImageFullScreen = false;

    Intermission(std::string title, std::string message, std::string imagePath, bool showImageFullScreen,
                 bool isActive = true);

    nlohmann::ordered_json toJson() const;
};

} // namespace numora
