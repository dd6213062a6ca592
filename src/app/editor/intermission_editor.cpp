/*
 * Keeps the dialog's editable copy of the single intermission record. The setters change only the
 * in-memory fields and emit changed; only save and remove write to the box. load copies the box's
 * first record into both m_edited and the fields, and m_edited being set is what makes save update
 * rather than create and lets remove run. load reads through m_box, so openBox must run first, and
 * a repair reported by the BoxStatus reopens the box before reading again.
 */
#include "app/editor/intermission_editor.h"

#include "app/shared/failure_text.h"
#include "app/shared/uncaught_error_handler.h"
#include "core/store_words.h"

#include <QFileInfo>

#include <stdexcept>

namespace numora {

IntermissionEditor::IntermissionEditor(QObject* parent)
    : QObject(parent), m_boxStatus(kIntermissionsBox, QStringLiteral("l'entracte")) {
    // BoxStatus notices reach the screen unchanged, with their own kind.
    connect(&m_boxStatus, &BoxStatus::notice, this, &IntermissionEditor::notice);
    connect(&m_boxStatus, &BoxStatus::repaired, this, [this] {
        // The box is reopened before load, because load returns early while m_box is missing or
        // closed.
        guarded("IntermissionEditor::repaired", [this] {
            openBox();
            load();
        });
    });
}

IntermissionEditor::~IntermissionEditor() = default;

void IntermissionEditor::openBox() { m_box = m_boxStatus.open<Intermission>(); }

void IntermissionEditor::setTitle(const QString& title) {
    // Setting an unchanged value emits nothing.
    if (title == m_title) return;
    m_title = title;
    emit changed();
}

void IntermissionEditor::setMessage(const QString& message) {
    if (message == m_message) return;
    m_message = message;
    emit changed();
}

// Switching modes hides the message or the picture, and forgets neither.
void IntermissionEditor::setFullScreen(bool fullScreen) {
    if (fullScreen == m_fullScreen) return;
    m_fullScreen = fullScreen;
    emit changed();
}

// A picture moved away after it was chosen stays referenced, but has nothing to show.
QUrl IntermissionEditor::imageUrl() const {
    // An empty path or a path that is not a regular file yields an empty QUrl, while m_imagePath
    // keeps the path.
    if (m_imagePath.isEmpty() || !QFileInfo(m_imagePath).isFile()) return {};
    return QUrl::fromLocalFile(m_imagePath);
}

void IntermissionEditor::load() {
    guarded("IntermissionEditor::load", [this] {
        // With no open box, the fields and m_edited stay as they were and changed is not emitted.
        if (!m_box || !m_box->isOpen()) return;
        const std::vector<Intermission> stored = m_box->values();
        if (stored.empty()) {
            // An empty box clears m_edited, so editing turns false and the next save creates,
            // while the typed fields are kept.
            m_edited.reset();
        } else {
            // Only the first stored record is taken, and any later records are ignored.
            m_edited = stored.front();
            m_title = QString::fromStdString(m_edited->title);
            m_message = QString::fromStdString(m_edited->message);
            m_imagePath = QString::fromStdString(m_edited->imagePath);
            m_fullScreen = m_edited->showImageFullScreen;
        }
        emit changed();
    });
}

// Returns true when writing must be refused, after telling the user why, so callers return on
// true.
bool IntermissionEditor::refuseWithoutBox() {
    if (m_box && m_box->isOpen()) return false;
    emit notice(QStringLiteral("Erreur : la boîte de l'entracte n'est pas ouverte, rien n'a été enregistré"),
                QStringLiteral("error"));
    return true;
}

bool IntermissionEditor::save() {
    // The title is checked before the box, so an empty title gives an info notice even when the
    // box is closed.
    if (m_title.isEmpty()) {
        emit notice(QStringLiteral("Veuillez remplir le titre"), QStringLiteral("info"));
        return false;
    }
    if (refuseWithoutBox()) return false;
    // This is decided before the write, since the load below sets m_edited for a new record.
    const bool creating = !m_edited;
    // A new record gets its identifier here and is active; an edited one keeps both.
    Intermission record = m_edited.value_or(Intermission({}, {}, {}, m_fullScreen));
    record.title = m_title.toStdString();
    record.message = m_message.toStdString();
    record.imagePath = m_imagePath.toStdString();
    record.showImageFullScreen = m_fullScreen;
    try {
        // The record is stored under its own id, which an edited record carries over from
        // m_edited.
        m_box->put(record.id, record);
    } catch (const std::exception& error) {
        // On failure m_edited and the fields are left untouched, so the user can retry the same
        // save.
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("IntermissionEditor::save"));
        emit notice(QStringLiteral("Erreur d'enregistrement de l'entracte : %1").arg(failureText(error)),
                    QStringLiteral("error"));
        return false;
    }
    if (creating) {
        // A new record is read back, so m_edited becomes the box's first record and the next save
        // updates it.
        load();
    } else {
        // An update keeps the copy just written, without reading the box again.
        m_edited = record;
        emit changed();
    }
    emit notice(creating ? QStringLiteral("Entracte créée avec succès")
                         : QStringLiteral("Entracte mise à jour avec succès"),
                QStringLiteral("success"));
    return true;
}

bool IntermissionEditor::remove() {
    // With nothing being edited there is nothing to delete, so it returns false with no notice.
    if (!m_edited) return false;
    if (refuseWithoutBox()) return false;
    try {
        m_box->remove(m_edited->id);
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("IntermissionEditor::remove"));
        emit notice(QStringLiteral("Erreur lors de la suppression de l'entracte : %1").arg(failureText(error)),
                    QStringLiteral("error"));
        return false;
    }
    // load picks up any record still stored, but clearFields then empties the fields and resets
    // m_edited, so the editor is left in create mode.
    load();
    clearFields();
    emit notice(QStringLiteral("Entracte supprimée avec succès"), QStringLiteral("success"));
    return true;
}

// m_fullScreen is not reset, so the last mode carries over to the next record.
void IntermissionEditor::clearFields() {
    m_title.clear();
    m_message.clear();
    m_imagePath.clear();
    m_edited.reset();
    emit changed();
}

void IntermissionEditor::selectImage() {
    QString chosen;
    try {
        const auto picker = AppContext::instance().imagePicker;
        // A missing picker is raised as an error so it takes the same report-and-notice path as a
        // failing picker.
        if (!picker) throw std::runtime_error("le sélecteur de fichiers n'est pas disponible");
        chosen = picker->chooseFile(QStringLiteral("Sélectionner une image"),
                                    QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    } catch (const std::exception& error) {
        reportUncaughtError(QString::fromUtf8(error.what()), QStringLiteral("IntermissionEditor::selectImage"));
        emit notice(QStringLiteral("Impossible de choisir une image : %1").arg(failureText(error)),
                    QStringLiteral("error"));
        return;
    }
    // An empty answer keeps the current picture and emits no notice.
    if (chosen.isEmpty()) return;
    m_imagePath = chosen;
    emit changed();
    emit notice(QStringLiteral("Image sélectionnée avec succès"), QStringLiteral("success"));
}

void IntermissionEditor::clearImage() {
    // With no picture there is nothing to forget, so no changed is emitted.
    if (m_imagePath.isEmpty()) return;
    m_imagePath.clear();
    emit changed();
}

} // namespace numora
