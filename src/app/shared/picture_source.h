#pragma once
// Pictures the organiser chose (logos, intermission images) are files that may since
// have gone or been damaged. The views are given a URL only for a file that can be read
// as a picture, so a missing one shows an empty box instead of an error on every redraw.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace numora {

// The file's URL for an Image, or "" when the path is empty or the file is no readable picture.
QString pictureSource(const QString& path);

// A card's stored QR picture (PNG bytes) as a data URL for an Image; "" when it has none.
QString qrPictureSource(const std::optional<std::vector<uint8_t>>& pngBytes);

} // namespace numora
