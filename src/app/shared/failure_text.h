#pragma once
// What a volunteer reads about a failure: French words chosen from what kind of failure
// it is (a box's kind, the system's error number), never the technical text, which is
// English, names files and codes, and goes to the log instead.
#include <QString>

#include <exception>
#include <string_view>

namespace numora {

// One short sentence, lower case first, ending with a period, to follow "…: " in a
// notice ("Erreur d'enregistrement des tirages : le disque est plein.").
QString failureText(const std::exception& error);

// What a failure's portable code (errno's numbers, the same on Windows: system_file.h)
// means for a file, in the same form.
QString systemFailureText(int code);

// Why a box cannot be read, as its error view says it: `contents` names what it holds
// ("les cartons").
QString boxFailureText(const std::exception& error, const QString& contents);

// What the volunteer is told when opening the box `box` cut damage off it after keeping
// the whole file in the copy at `copyPath`.
QString damageSetAsideText(std::string_view box, const QString& copyPath);

} // namespace numora
