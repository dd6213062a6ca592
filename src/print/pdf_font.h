#pragma once
// The face of the program's PDFs: the classic PDF default face; each platform maps the
// name to its own Helvetica-like face (Nimbus Sans, Arial, Helvetica).
#include <QFont>

namespace numora {

inline QFont pdfFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::Helvetica);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace numora
