#pragma once
// The user manual: French HTML pages, with their style sheet and pictures, compiled into
// the program from manual/ at the top of the sources, so that it is there wherever the
// program runs (build folder, installed package, tests) and needs no network. A browser
// cannot read the program's resources: opening a page first writes the manual out to the
// user's cache folder, then hands the page's file to the file opener. One page per screen,
// so that a screen's help needs no "#section" in the address, which some openers drop.
#include <QString>

namespace numora {

enum class ManualPage { Contents, Settings, Cards, Prizes, Draws, DrawScreen };

// The page's file name in the manual, "cartons.html" for the cards.
QString manualFileName(ManualPage page);

// "manuel" in the user's cache folder.
QString manualFolder();

// Puts the manual in `folder`, writing only the files that are missing there or differ
// (a copy left by another version, or spoilt), and returns the page's path. Throws
// std::runtime_error naming the file that could not be written.
QString writeManual(const QString& folder, ManualPage page);

// Writes the manual out to manualFolder() and opens the page; false when either failed,
// with the reason in the log.
bool openUserManual(ManualPage page);

} // namespace numora
