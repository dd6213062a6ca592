/*
 * Answers the command line before the program starts. A QCommandLineParser knows help and version
 * plus the toolkit's own options, which are hidden from the help. The result is either an answer
 * with text and an exit code, or none, which lets the program open its window. The argv overload
 * turns argv into strings, asks the list overload and prints what it answers.
 */
#include "app/shared/command_line.h"

#include "app/shared/parent_console.h"
#include "core/version.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

namespace numora {
namespace {

// Options the toolkit reads from argv itself (the application object, its X11 and
// style layers). They are known to the parser only so that they are not refused.
const char* const kToolkitValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qmljsdebugger", "qwindowgeometry", "geometry", "qwindowtitle",
                                            "title", "qwindowicon", "icon", "session", "display", "name",
                                            "visual", "style", "stylesheet"};
// Toolkit options that take no value.
const char* const kToolkitFlags[] = {"reverse", "sync", "widgetcount", "nograb", "dograb", "qdevel"};

QString optionNames(const QCommandLineOption& option) {
    QStringList names;
    // One-letter names get one dash and longer ones two, so help gives "-h, --help".
    for (const QString& name : option.names()) names << (name.size() == 1 ? "-" : "--") + name;
    return names.join(QStringLiteral(", "));
}

QString helpText(const QList<QCommandLineOption>& options) {
    QString text = QStringLiteral("Utilisation : numora [options]\n"
                                  "Numora %1 : le loto associatif, des cartons aux tirages et aux lots.\n"
                                  "Sans option, le programme ouvre sa fenêtre.\n\n"
                                  "Options :\n")
                       .arg(QString::fromLatin1(kProgramVersion));
    qsizetype width = 0;
    // Pads every name list to the longest plus two: "-h, --help" (10) and "-v, --version" (13)
    // both take 15 columns, so the descriptions line up.
    for (const QCommandLineOption& option : options) width = std::max(width, optionNames(option).size());
    for (const QCommandLineOption& option : options)
        text += QStringLiteral("  ") + optionNames(option).leftJustified(width + 2) + option.description() + '\n';
    return text;
}

// The argument as typed, for the error message: the parser only keeps the bare name.
QString typedArgument(const QStringList& arguments, const QString& name) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // Drops any "=value" and every leading dash, so "--foo=1" and "-foo" both match the bare
        // name foo.
        QString bare = arguments[i].section('=', 0, 0);
        while (bare.startsWith('-')) bare.remove(0, 1);
        if (arguments[i].startsWith('-') && bare == name) return arguments[i];
    }
    // When no typed argument matches, the bare name is shown with two dashes.
    return QStringLiteral("--") + name;
}

CommandLineAnswer refusal(const QString& reason) {
    // Exit code 2, with nothing on the standard output and the reason on the standard error.
    return {2, {}, QStringLiteral("numora : %1\nEssayez « numora --help » pour en savoir plus.\n").arg(reason)};
}

} // namespace

std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments) {
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Affiche cette aide et quitte."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version du programme et quitte."));
    QCommandLineParser parser;
    // The toolkit writes its options with one dash ("-platform"); read them as words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kToolkitValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("valeur"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kToolkitFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // parse fails on an unknown option, or on a value that is missing or given to an option that
    // takes none. Its result is kept aside so that help and version are checked first.
    const bool parsed = parser.parse(arguments);
    // Asked for help or the version, the program answers that whatever else was typed.
    if (parser.isSet(help)) return CommandLineAnswer{0, helpText({help, version}), {}};
    if (parser.isSet(version))
        return CommandLineAnswer{0, QStringLiteral("Numora %1\n").arg(QString::fromLatin1(kProgramVersion)), {}};
    if (!parsed) {
        // Only the first unknown option is named.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return refusal(QStringLiteral("option inconnue « %1 »").arg(typedArgument(arguments, unknown.first())));
        return refusal(QStringLiteral("ligne de commande incorrecte (une valeur manque ou est de trop)"));
    }
    // The program takes no positional arguments, so the first one is refused.
    if (!parser.positionalArguments().isEmpty())
        return refusal(QStringLiteral("argument inattendu « %1 »").arg(parser.positionalArguments().first()));
    return std::nullopt;
}

std::optional<int> answerCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const std::optional<CommandLineAnswer> answer = answerCommandLine(arguments);
    if (!answer) return std::nullopt;
    // Output is written only when there is an answer, so a normal start prints nothing.
    printToParentConsole();
    std::fputs(answer->out.toUtf8().constData(), stdout);
    std::fputs(answer->err.toUtf8().constData(), stderr);
    std::fflush(stdout);
    return answer->exitCode;
}

} // namespace numora
