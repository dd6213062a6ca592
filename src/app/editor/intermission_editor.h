#pragma once
// The intermission the draw screen shows between draws, as the draws editor's dialog
// edits it: the first record of the intermissions box. The fields outlive one opening
// of the dialog; opening it again loads the stored record over them. A box that cannot
// be read is said through its BoxStatus, and nothing is written to it.
#include "app/shared/box_status.h"
#include "core/intermission.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace numora {

template <class Record> class Box;

class IntermissionEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by EditorPageState")
    Q_PROPERTY(BoxStatus* box READ box CONSTANT)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(bool fullScreen READ fullScreen WRITE setFullScreen NOTIFY changed)
    Q_PROPERTY(QString imagePath READ imagePath NOTIFY changed)
    // The picture's address for a preview; empty when there is none or its file is gone.
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY changed)
    // A record is being edited: "Sauvegarder" updates it and it can be deleted.
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
public:
    explicit IntermissionEditor(QObject* parent = nullptr);
    ~IntermissionEditor() override;

    BoxStatus* box() { return &m_boxStatus; }
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString message() const { return m_message; }
    void setMessage(const QString& message);
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool fullScreen);
    QString imagePath() const { return m_imagePath; }
    QUrl imageUrl() const;
    bool editing() const { return m_edited.has_value(); }

    void openBox();
    // Takes the first record of the box into the fields; with none, the fields stay.
    Q_INVOKABLE void load();
    // Creates the intermission or updates the one being edited; false when nothing was stored.
    Q_INVOKABLE bool save();
    // Deletes the one being edited and empties the fields; false when it could not be deleted.
    Q_INVOKABLE bool remove();
    Q_INVOKABLE void selectImage();
    // Forgets the picture; the next save stores no path.
    Q_INVOKABLE void clearImage();

signals:
    void changed();
    void notice(const QString& message, const QString& kind);

private:
    bool refuseWithoutBox();
    void clearFields();

    BoxStatus m_boxStatus;
    std::shared_ptr<Box<Intermission>> m_box;
    std::optional<Intermission> m_edited;
    QString m_title;
    QString m_message;
    QString m_imagePath;
    bool m_fullScreen = true;
};

} // namespace numora
