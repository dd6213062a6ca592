#pragma once
// Pictures the organiser chose (logos, intermission images) are files that may since
// have gone or been damaged. The views are given a URL only for a file that can be read
// as a picture, so a missing one shows an empty box instead of an error on every redraw.
#include <QString>

namespace numora {

// The file's URL for an Image, or "" when the path is empty or the file is no readable picture.
QString pictureSource(const QString& path);

} // namespace numora
