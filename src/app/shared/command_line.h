#pragma once
// What the program answers on the terminal: "--help" and "--version". The arguments are
// read before the application object exists, so both answer without a display and
// without touching the documents folder.
#include <QString>
#include <QStringList>

#include <optional>

namespace numora {

struct CommandLineAnswer {
    int exitCode = 0;
    QString out;  // for the standard output
    QString err;  // for the standard error
};

// `arguments` starts with the program's name, as argv does. No answer: the program starts.
// The toolkit's own options ("-platform xcb", "-style ...") are left to it; any other
// option or argument is refused with exit code 2, since the program takes none.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments);

// The same on argv; prints the answer and returns its exit code.
std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace numora
