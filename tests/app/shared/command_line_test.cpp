// What the program answers on the terminal, and that it answers without a window.
#include "app/shared/command_line.h"
#include "core/version.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace numora;

namespace {

const QString kVersionLine = QStringLiteral("Numora %1\n").arg(QString::fromLatin1(kProgramVersion));

} // namespace

// The real program, with no display to open a window on: asking the toolkit for one
// would abort it. Nothing may be written in the home folder either.
TEST(CommandLine, TheProgramAnswersHelpAndVersionWithoutAWindow) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");

    struct Case {
        QStringList arguments;
        int exitCode;
        bool help;
        QString out;      // the whole standard output, or the first line of the help
        QString errPart;  // a part of the standard error
    };
    const Case cases[] = {
        {{"--version"}, 0, false, kVersionLine, ""},
        {{"-v"}, 0, false, kVersionLine, ""},
        {{"--help"}, 0, true, "Utilisation : numora [options]\n", ""},
        {{"-h"}, 0, true, "Utilisation : numora [options]\n", ""},
        {{"--versoin"}, 2, false, "", "numora : option inconnue « --versoin »\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(NUMORA_BINARY), c.arguments);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        if (c.help) {
            EXPECT_TRUE(out.startsWith(c.out)) << out.toStdString();
            EXPECT_TRUE(out.contains(QRegularExpression("\n  -h, --help +Affiche cette aide et quitte\\.\n")));
            EXPECT_TRUE(out.contains(QRegularExpression("\n  -v, --version +Affiche la version du programme")));
            EXPECT_TRUE(out.contains(QString::fromLatin1(kProgramVersion)));
            EXPECT_FALSE(out.contains("platform")) << "the toolkit's options are not the program's";
        } else {
            EXPECT_EQ(out, c.out);
        }
        EXPECT_TRUE(err.contains(c.errPart)) << err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_TRUE(err.contains("numora --help"));
        }
    }
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Without help or version the program starts; the toolkit still gets its own options.
TEST(CommandLine, ToolkitOptionsGoThroughAndAnythingElseIsRefused) {
    struct Case {
        QStringList arguments;
        std::optional<int> exitCode;  // none: the program starts
        QString errPart;
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"-platform", "offscreen"}, std::nullopt, ""},
        {{"--platform", "offscreen", "-reverse"}, std::nullopt, ""},
        {{"-style=Material", "-qmljsdebugger=port:1234"}, std::nullopt, ""},
        {{"cartons.box"}, 2, "argument inattendu « cartons.box »"},
        {{"-x"}, 2, "option inconnue « -x »"},
        {{"--bogus=1"}, 2, "option inconnue « --bogus=1 »"},
        {{"-platform"}, 2, "ligne de commande incorrecte"},
        {{"--bogus", "--version"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const std::optional<CommandLineAnswer> answer = answerCommandLine(QStringList{"numora"} + c.arguments);
        ASSERT_EQ(answer.has_value(), c.exitCode.has_value());
        if (!answer) continue;
        EXPECT_EQ(answer->exitCode, *c.exitCode);
        EXPECT_TRUE(answer->err.contains(c.errPart)) << answer->err.toStdString();
    }
}
