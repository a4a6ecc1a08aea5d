/*
 * Escapes text for rich text and replaces characters unfit for file names, each on a copy.
 */
#include "care/text.h"

namespace text {

QString esc(const QString& plain) {
    QString s = plain;
    // The ampersand goes first: done later, it would escape the ones the other two replacements
    // add.
    s.replace(QLatin1String("&"), QLatin1String("&amp;"));
    s.replace(QLatin1String("<"), QLatin1String("&lt;"));
    s.replace(QLatin1String(">"), QLatin1String("&gt;"));
    return s;
}

QString file_name_safe(const QString& plain) {
    QString out;
    out.reserve(plain.size());
    for (QChar c : plain) {
        const bool bad = c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c);
        out.append(bad ? QLatin1Char('_') : c);
    }
    return out;
}

} // namespace text
