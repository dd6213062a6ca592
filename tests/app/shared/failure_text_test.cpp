// What a volunteer reads about a failure is French and chosen from its kind: the store's
// English text, with its paths and codes, never reaches a notice or the box error view.
#include "app/shared/failure_text.h"
#include "core/box_error.h"
#include "core/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

using namespace numora;

namespace {

// The technical text carries both a home path and the word English, so the check below can tell
// whether any of it leaked through; the store-side cases throw with it.
constexpr const char* kTechnical = "Cannot open /home/x/Documents/Numora/numora_cards.box: Some English";

// One way to fail: the lambda throws, and expected is the exact French sentence that failure must
// become.
struct Case {
    const char* name;
    std::function<void()> fail;
    const char* expected;  // boxFailureText for "les cartons"
};

} // namespace

TEST(FailureText, EachKindOfFailureIsSaidInFrench) {
    // OtherRecordKind at record 1 and at record 7 picks two wordings: at the first record the
    // whole file is the wrong one, further on only what follows that record is lost. The system
    // cases pick their text from the errno value whichever exception carries it, and an
    // unrecognised exception falls back to pointing at the log.
    const Case cases[] = {
        {"damaged", [] { throw BoxError(kTechnical, BoxErrorKind::DamagedRecord).atRecord(3); },
         "Le fichier est endommagé à partir de son enregistrement n° 3 ; ce qui le précède se lit encore."},
        {"newer", [] { throw BoxError(kTechnical, BoxErrorKind::UnknownRecordType).atRecord(1); },
         "Le fichier a été écrit par une version plus récente de Numora (enregistrement n° 1) : cette version ne "
         "sait pas le lire."},
        {"another box", [] { throw BoxError(kTechnical, BoxErrorKind::OtherRecordKind).atRecord(1); },
         "Le fichier ne contient pas les cartons : ce n'est pas le bon fichier (celui d'une autre boîte de Numora, "
         "peut-être)."},
        {"another kind further on", [] { throw BoxError(kTechnical, BoxErrorKind::OtherRecordKind).atRecord(7); },
         "Le fichier contient autre chose que les cartons à partir de son enregistrement n° 7 ; ce qui le précède "
         "se lit encore."},
        {"in use", [] { throw BoxError(kTechnical, BoxErrorKind::InUse); },
         "Le fichier est déjà ouvert par un autre Numora. Fermez l'autre fenêtre de Numora, puis revenez sur cet "
         "écran."},
        {"permission", [] { throw BoxError(kTechnical, BoxErrorKind::System, EACCES); },
         "Numora n'a pas le droit d'accéder au fichier (permissions du dossier ou du fichier)."},
        {"disk full", [] { throw BoxError(kTechnical, BoxErrorKind::System, ENOSPC); }, "Le disque est plein."},
        {"a folder in its place",
         [] { throw std::filesystem::filesystem_error(kTechnical, std::error_code(EISDIR, std::generic_category())); },
         "Un dossier porte le nom du fichier, à la place du fichier."},
        {"file read", [] { throw FileSystemError("Cannot read", "/x", EROFS); }, "Le disque est en lecture seule."},
        {"held open by a spreadsheet (Windows' sharing violation)",
         [] { throw FileSystemError("Cannot replace", "/x", SystemFailure{EBUSY, 32, "in use"}); },
         "Le fichier est ouvert dans un autre programme ; fermez-le, puis réessayez."},
        {"anything else", [] { throw std::runtime_error(kTechnical); },
         "Une erreur inattendue s'est produite ; le détail est dans le journal numora.log."},
    };
    for (const Case& c : cases) {
        try {
            c.fail();
            // Reached only when fail() returned; the catch is then skipped, so without this the
            // case would pass unnoticed.
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const std::exception& error) {
            // Compared against the exact sentence, for the box name given as the second argument.
            EXPECT_EQ(boxFailureText(error, QStringLiteral("les cartons")).toStdString(), c.expected) << c.name;
            // The general notice is checked only for what it must not contain, not for its
            // wording: neither the English text nor the home path may show through.
            const QString notice = failureText(error);
            EXPECT_FALSE(notice.contains(QStringLiteral("English")) || notice.contains(QStringLiteral("/home")))
                << c.name;
        }
    }
}
