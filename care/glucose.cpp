/*
 * Judges, converts and formats glucose readings, and reads the stored times, dates, unit and
 * targets that go with them. Units travel as text and are compared with MGDL; any other text is
 * handled as mmol/L. Unreadable input doesn't raise an error: it comes back as nothing, as the
 * original text or as a fallback, depending on the function.
 */
#include "care/glucose.h"

#include "store/numbers.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <limits>

namespace glucose {

QString Threshold::text(const QString& unit) const {
    return unit == MGDL ? num::general(mgdl) : num::fixed(mmol, 1);
}

Level level(double value, const QString& unit) {
    // Hypo is tested first because such a reading is below LOW too. Each limit is taken in the
    // reading's own unit, without converting: 59.5 mg/dL is a hypo, although 59.5 / 18 is about
    // 3.31 mmol/L. A reading exactly on a limit belongs to the level above, so 3.3 mmol/L is Low
    // and 4.4 is Ordinary.
    if (value < HYPO.in(unit))
        return Level::Hypo;
    if (value < LOW.in(unit))
        return Level::Low;
    return Level::Ordinary;
}

QString level_colour(Level level) {
    switch (level) {
    case Level::Hypo:
        return QStringLiteral("#c0392b");
    case Level::Low:
        return QStringLiteral("#b9770f");
    case Level::Ordinary:
        break;
    }
    return QString();
}

QString saved_message(Level level, const QString& reading) {
    switch (level) {
    case Level::Hypo:
        return reading + QStringLiteral(" is a hypo. If your dog shows any signs, treat it now "
                                        "— press Emergency. Then phone your vet, and don't "
                                        "give the next dose until your vet has said so.");
    case Level::Low:
        return reading +
               QStringLiteral(" is low — watch your dog closely and phone your vet today.");
    case Level::Ordinary:
        break;
    }
    return QString();
}

const QStringList& CONTEXTS() {
    static const QStringList c = {QStringLiteral("Pre-injection (fasting)"),
                                  QStringLiteral("Nadir (lowest)"), QStringLiteral("Random"),
                                  QStringLiteral("Hypo episode")};
    return c;
}

std::optional<int> to_min(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    // Only signs and digits: toLongLong alone would also take "0x1f".
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    long long hm[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const QString p = parts.at(i).trimmed();
        if (!whole.match(p).hasMatch())
            return std::nullopt;
        bool ok = false;
        hm[i] = p.toLongLong(&ok);
        // Digits alone can still be too many for a long long.
        if (!ok)
            return std::nullopt;
    }
    // A time so far out that the minutes overflow is no time at all.
    constexpr long long limit = std::numeric_limits<int>::max() / 61;
    if (hm[0] > limit || hm[0] < -limit || hm[1] > limit || hm[1] < -limit)
        return std::nullopt;
    return static_cast<int>(hm[0] * 60 + hm[1]);
}

QString day_month(const QString& iso) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!shape.match(iso).hasMatch())
        return iso;
    const QDate d = QDate::fromString(iso, Qt::ISODate);
    // The pattern checks only the shape; 2023-02-30 passes it but is no real day, so it is
    // returned unchanged.
    if (!d.isValid())
        return iso;
    return QLocale::c().toString(d, QStringLiteral("d MMM"));
}

double convert(double value, const QString& from_unit, const QString& to_unit) {
    if (from_unit == to_unit)
        return value;
    // 5.5 mmol/L becomes 99 mg/dL, and 99 becomes 5.5 again.
    return to_unit == MGDL ? value * 18.0 : value / 18.0;
}

QString disp(double value, const QString& unit) {
    return num::fixed(value, unit == MGDL ? 0 : 1);
}

QString disp(const QString& value, const QString& unit) {
    const std::optional<double> v = num::parse(value);
    return v ? disp(*v, unit) : value;
}

QList<Mark> feed_marks(const storage::DogProfile& profile) {
    const QString word = profile.basal() ? QStringLiteral("injected") : QStringLiteral("fed");
    QStringList times = {profile.time_am_text()};
    if (profile.twice_daily())
        times.append(profile.time_pm_text());
    QList<Mark> marks;
    for (const QString& t : times) {
        // A time that can't be read gets no mark. The position comes from the parsed minutes but
        // the label keeps the profile's text, so "07:30" gives 450 and "fed 07:30".
        if (const std::optional<int> m = to_min(t))
            marks.append({*m, word + QLatin1Char(' ') + t});
    }
    return marks;
}

QString unit_from_setting(const QString& stored) {
    return stored == MGDL ? MGDL : MMOL;
}

double target_from_setting(const QString& stored, double fallback) {
    // The target boxes hold 0 to 60 mmol/L; a stored figure outside that is
    // no target this page wrote.
    const std::optional<double> v = num::parse(stored);
    // Both ends are accepted, so a stored 0 is a real target and doesn't trigger the fallback.
    return v && *v >= 0 && *v <= 60 ? *v : fallback;
}

} // namespace glucose
