/*
 * Turns typed text into a time by one of two routes, splitting at a colon or counting digits, then
 * puts both through the same range check.
 */
#include "care/typed_time.h"

#include <QStringList>

namespace typed_time {

std::optional<QTime> parse(const QString& raw) {
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int hour = 0, minute = 0;
    if (text.contains(QLatin1Char(':'))) {
        const QStringList pieces = text.split(QLatin1Char(':'));
        bool ok_h = false, ok_m = true;
        hour = pieces.at(0).trimmed().toInt(&ok_h);
        const QString m = pieces.value(1).trimmed();
        // No minutes after the colon means the full hour: "7:" is 7:00.
        minute = m.isEmpty() ? 0 : m.toInt(&ok_m);
        if (!ok_h || !ok_m)
            return std::nullopt;
    } else {
        QString digits;
        for (QChar c : text)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits.append(c);
        if (digits.isEmpty())
            return std::nullopt;
        if (digits.size() <= 2) {
            hour = digits.toInt();
        } else {
            // The last two digits are the minutes, so "745" and "0745" both give 7 and 45.
            minute = digits.right(2).toInt();
            const QString h = digits.left(digits.size() - 2);
            // A long run of digits is no hour anyone means (and would overflow).
            hour = h.size() > 4 ? 99 : h.toInt();
        }
    }
    // The 99 set above for an overlong hour is turned away here.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return QTime(hour, minute);
}

} // namespace typed_time
