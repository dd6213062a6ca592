#pragma once
// The words of an editor's search field: every word must be found in one of the
// record's searched texts (different words may be found in different texts).
#include <QString>
#include <QStringList>

namespace numora {

// The search text lower-cased and cut at every blank; blanks side by side add nothing,
// and no word at all keeps every record.
inline QStringList searchWords(const QString& search) {
    return search.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace numora
