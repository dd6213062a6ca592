#pragma once
// The fields of "Édition de la partie". They outlive one opening of the dialog: the
// texts typed stay for the next opening until "Valider" takes them.
#include "core/game.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace numora {

class EditGameForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the draw screen")
    // "Carton plein", "Quine", "Double Quine", "Autre" and "", in this order.
    Q_PROPERTY(QStringList gameTypes READ gameTypes CONSTANT)
    Q_PROPERTY(QString numberText MEMBER m_numberText NOTIFY changed)
    Q_PROPERTY(QString prizeText MEMBER m_prizeText NOTIFY changed)
    Q_PROPERTY(QString customTypeText MEMBER m_customTypeText NOTIFY changed)
public:
    using QObject::QObject;

    static QStringList gameTypes() {
        return {QString::fromUtf8(kGameTypeFullCard), QString::fromUtf8(kGameTypeQuine),
                QString::fromUtf8(kGameTypeDoubleQuine), QString::fromUtf8(kGameTypeOther), QString()};
    }
    QString numberText() const { return m_numberText; }
    QString prizeText() const { return m_prizeText; }
    QString customTypeText() const { return m_customTypeText; }
    void setNumberText(const QString& text) {
        m_numberText = text;
        emit changed();
    }
    void clear() {
        m_numberText.clear();
        m_prizeText.clear();
        m_customTypeText.clear();
        emit changed();
    }

signals:
    void changed();

private:
    QString m_numberText, m_prizeText, m_customTypeText;
};

} // namespace numora
