/*
 * Turns a caught exception into the French sentence a volunteer reads. The exception's dynamic
 * type is tested in turn: box error, file system error, standard filesystem error, out of memory.
 * Box errors are then split by kind and system codes by their <cerrno> value. Anything
 * unrecognised falls back to a sentence pointing to the log. failureText gives the lower-case form
 * used after a colon, boxFailureText capitalises it and can name the box's contents, and
 * damageSetAsideText builds a whole notice of its own.
 */
#include "app/shared/failure_text.h"

#include "core/box_error.h"
#include "core/file_io.h"
#include "core/store_words.h"

#include <cerrno>
#include <filesystem>
#include <new>

namespace numora {

// Several codes share one sentence: EACCES and EPERM both mean missing rights. ENOSPC and EDQUOT
// (where the system defines it) both mean no room left. Any unlisted code, 0 included, gets the
// generic refusal sentence.
QString systemFailureText(int code) {
    switch (code) {
    case EACCES:
    case EPERM: return QStringLiteral("Numora n'a pas le droit d'accéder au fichier (permissions du dossier ou du fichier).");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("le disque est plein.");
    case EROFS: return QStringLiteral("le disque est en lecture seule.");
    case EISDIR: return QStringLiteral("un dossier porte le nom du fichier, à la place du fichier.");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("le fichier ou son dossier est introuvable.");
    case EFBIG: return QStringLiteral("le fichier dépasse la taille que le système permet.");
    // On Windows, a file another program holds open: a report still shown in a spreadsheet.
    case EBUSY:
    case ETXTBSY: return QStringLiteral("le fichier est ouvert dans un autre programme ; fermez-le, puis réessayez.");
    case EIO: return QStringLiteral("le disque n'a pas pu être lu ou écrit (erreur matérielle ?).");
    case EMFILE:
    case ENFILE: return QStringLiteral("trop de fichiers sont ouverts ; fermez d'autres programmes et réessayez.");
    default: return QStringLiteral("le système a refusé l'accès au fichier.");
    }
}

namespace {

// The frame at which a box stops reading, for the sentences that can name it.
QString fromRecord(const BoxError& error) {
    // Only a positive record number is named. 0 or below yields an empty string, so the sentence
    // simply omits the place. Record 12 gives " à partir de son enregistrement n° 12".
    return error.record() > 0 ? QStringLiteral(" à partir de son enregistrement n° %1").arg(error.record()) : QString();
}

QString boxText(const BoxError& error, const QString& contents) {
    switch (error.kind()) {
    case BoxErrorKind::InUse:
        return QStringLiteral("le fichier est déjà ouvert par un autre Numora. Fermez l'autre fenêtre de Numora, "
                              "puis revenez sur cet écran.");
    case BoxErrorKind::System: return systemFailureText(error.systemError());
    case BoxErrorKind::DamagedRecord:
        return QStringLiteral("le fichier est endommagé%1 ; ce qui le précède se lit encore.").arg(fromRecord(error));
    case BoxErrorKind::UnknownRecordType:
        return QStringLiteral("le fichier a été écrit par une version plus récente de Numora%1 : "
                              "cette version ne sait pas le lire.")
            .arg(error.record() > 0 ? QStringLiteral(" (enregistrement n° %1)").arg(error.record()) : QString());
    case BoxErrorKind::OtherRecordKind: {
        // An empty contents, which is what failureText passes, is replaced by a neutral phrase. A
        // record of 0 takes the same branch as record 1 below.
        const QString what = contents.isEmpty() ? QStringLiteral("ce qu'il devrait") : contents;
        // From the first record on, the file is another one; further on, it was damaged.
        if (error.record() > 1)
            return QStringLiteral("le fichier contient autre chose que %1%2 ; ce qui le précède se lit encore.")
                .arg(what, fromRecord(error));
        return QStringLiteral("le fichier ne contient pas %1 : ce n'est pas le bon fichier "
                              "(celui d'une autre boîte de Numora, peut-être).")
            .arg(what);
    }
    // Other breaks out so it shares the log-pointing fallback after the switch.
    case BoxErrorKind::Other: break;
    }
    return QStringLiteral("une erreur inattendue s'est produite ; le détail est dans le journal numora.log.");
}

QString text(const std::exception& error, const QString& contents) {
    // Each test is a dynamic_cast on the object's real type and the first match wins. A type
    // outside the four checked ones gets the log sentence.
    if (const auto* box = dynamic_cast<const BoxError*>(&error)) return boxText(*box, contents);
    if (const auto* file = dynamic_cast<const FileSystemError*>(&error)) return systemFailureText(file->code());
    // The standard library's own failures carry the system's code; their portable
    // condition is the <cerrno> value on every system.
    if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
        return systemFailureText(file->code().default_error_condition().value());
    if (dynamic_cast<const std::bad_alloc*>(&error)) return QStringLiteral("la mémoire de l'ordinateur est pleine.");
    return QStringLiteral("une erreur inattendue s'est produite ; le détail est dans le journal numora.log.");
}

QString capitalised(QString sentence) {
    // Only the first character is raised and the rest stays as written, so "le disque est plein."
    // becomes "Le disque est plein."; an empty sentence is returned unchanged.
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    return sentence;
}

} // namespace

// No contents is passed, so an OtherRecordKind error names no record kind here.
QString failureText(const std::exception& error) { return text(error, QString()); }

QString damageSetAsideText(std::string_view box, const QString& copyPath) {
    // The name is compared against the known box constants. An unknown name is shown as is, in
    // French quotation marks, decoded as UTF-8 using the view's explicit size, since a string_view
    // need not end with a null character.
    const QString what = box == kCardsBox           ? QStringLiteral("des cartons")
                         : box == kGamesBox         ? QStringLiteral("des tirages")
                         : box == kPrizesBox        ? QStringLiteral("des lots")
                         : box == kIntermissionsBox ? QStringLiteral("des entractes")
                         : box == kCashBox          ? QStringLiteral("de la caisse")
                                                    : QStringLiteral("« %1 »").arg(QString::fromUtf8(box.data(), qsizetype(box.size())));
    return QStringLiteral("Le fichier %1 était endommagé : Numora a ouvert ce qui se lisait encore, et a gardé le "
                          "fichier entier, tel qu'il était, dans la copie %2. Vérifiez ces données avant de "
                          "continuer ; ce qui manque se trouve encore dans la copie.")
        .arg(what, copyPath);
}

QString boxFailureText(const std::exception& error, const QString& contents) {
    return capitalised(text(error, contents));
}

} // namespace numora
