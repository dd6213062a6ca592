#pragma once
// What the colour picker shows: a colour as hue, saturation and value (0 to 1 each),
// and its RGB, HSV and HSL readings. The colour given stays exact until the picker is
// moved; a grey keeps the hue it was on, so the hue strip does not jump to red.
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace numora {

class ColorPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor hueColor READ hueColor NOTIFY changed)
    Q_PROPERTY(double hue READ hue NOTIFY changed)
    Q_PROPERTY(double saturation READ saturation NOTIFY changed)
    Q_PROPERTY(double value READ value NOTIFY changed)
    Q_PROPERTY(bool moved READ moved NOTIFY changed)
    Q_PROPERTY(QString rgbText READ rgbText NOTIFY changed)
    Q_PROPERTY(QString hsvText READ hsvText NOTIFY changed)
    Q_PROPERTY(QString hslText READ hslText NOTIFY changed)
    Q_PROPERTY(QString hexText READ hexText NOTIFY changed)
public:
    using QObject::QObject;

    QColor color() const { return m_color; }
    // Starts over at this colour: nothing moved yet.
    void setColor(const QColor& color);
    // The pure hue at full saturation and value, the background of the picking square.
    QColor hueColor() const { return QColor::fromHsvF(float(m_hue), 1, 1); }
    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double value() const { return m_value; }
    bool moved() const { return m_moved; }

    // "33, 150, 243"; "207°, 86 %, 95 %"; "207°, 90 %, 54 %"; "#2196F3".
    QString rgbText() const;
    QString hsvText() const;
    QString hslText() const;
    QString hexText() const;

    // Each is clamped to 0..1.
    Q_INVOKABLE void moveHue(double hue);
    Q_INVOKABLE void moveSaturationValue(double saturation, double value);

signals:
    void changed();

private:
    void recompute();

    QColor m_color = QColor::fromRgba(0xFF2196F3);
    double m_hue = 0, m_saturation = 0, m_value = 0;
    bool m_moved = false;
};

} // namespace numora
