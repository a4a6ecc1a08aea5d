#include "models/report_content.h"

#include "care/dose_log.h"
#include "care/glucose.h"
#include "care/text.h"
#include "food/nutrition.h"
#include "store/clock.h"
#include "store/numbers.h"
#include "store/settings.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

namespace report_content {

Content load() {
    Content c;
    c.profile = storage::load_dog_profile();
    c.unit = glucose::unit_from_setting(settings::get(settings::glucose_unit));
    c.diet = storage::load_diet();
    c.weights = storage::load_weights();
    c.readings = storage::load_readings();
    c.walks = storage::load_walks();
    c.doses = storage::load_doses_given();
    c.observations = storage::load_observations();
    c.low_mmol = settings::get(settings::target_low);
    c.high_mmol = settings::get(settings::target_high);
    c.now = appclock::now();
    return c;
}

QStringList curve_dates(const Content& content) {
    QStringList out;
    QSet<QString> seen;
    for (const storage::Reading& r : content.readings)
        if (!r.curve.isEmpty() && !seen.contains(r.curve)) {
            seen.insert(r.curve);
            out.append(r.curve);
        }
    return out;
}

QList<storage::Reading> curve_readings(const Content& content, const QString& date) {
    QList<storage::Reading> out;
    for (const storage::Reading& r : content.readings)
        if (r.curve == date)
            out.append(r);
    return out;
}

QList<storage::Reading> spot_readings(const Content& content) {
    QList<storage::Reading> out;
    for (const storage::Reading& r : content.readings)
        if (r.is_spot())
            out.append(r);
    return out;
}

Period period(const Content& content) {
    Period out;
    auto take = [&out](const QString& iso) {
        const QDate d = QDate::fromString(iso, Qt::ISODate);
        if (!d.isValid())
            return;
        if (!out.first.isValid() || d < out.first)
            out.first = d;
        if (!out.last.isValid() || d > out.last)
            out.last = d;
    };
    for (const storage::WeighIn& w : content.weights)
        take(w.date);
    for (const storage::Reading& r : content.readings)
        take(r.date);
    for (const storage::DoseGiven& d : content.doses)
        take(d.date);
    for (const storage::Observation& o : content.observations)
        take(o.date);
    return out;
}

curve_day::CurveDay curve_day(const Content& content, const QString& date, const QString& unit) {
    if (date.isEmpty())
        return curve_day::make(date, {}, unit);
    return curve_day::make(date,
                           curve_day::sources_for(date, content.readings, content.walks,
                                                  content.low_mmol, content.high_mmol,
                                                  content.profile, dose_log::read(content.doses)),
                           unit);
}

QDate iso_date(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    return shape.match(text).hasMatch() ? QDate::fromString(text, Qt::ISODate) : QDate();
}

QString day_month_year(const QString& iso) {
    const QDate d = iso_date(iso);
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("d MMM yyyy")) : iso;
}

QString report_date(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("dd MMM yyyy"));
}

double fnum(const QString& text) {
    return num::parse(text).value_or(0.0);
}

QString dog_name(const storage::DogProfile& profile) {
    const QString name = profile.name();
    return name.isEmpty() ? QStringLiteral("Dog") : name;
}

QString suggested_file_name(const QString& name, const QDate& today) {
    return text::file_name_safe(name) + QStringLiteral(" vet report ") +
           today.toString(Qt::ISODate) + QStringLiteral(".pdf");
}

QString nutrient_text(const storage::DietFood& c) {
    const double fat = fnum(c.fat);
    const double moist = fnum(c.moist);
    QStringList parts;
    if (fat != 0)
        parts.append(num::fixed(nutrition::meal_dmb(fat, moist), 1) + QStringLiteral("% true fat"));
    if (!c.protein.isEmpty())
        parts.append(num::fixed(nutrition::meal_dmb(fnum(c.protein), moist), 0) +
                     QStringLiteral("% protein"));
    if (!c.fibre.isEmpty())
        parts.append(num::fixed(nutrition::meal_dmb(fnum(c.fibre), moist), 1) + QStringLiteral("% fibre"));
    if (parts.isEmpty())
        return QString();
    return parts.join(QStringLiteral(" \u00B7 ")) + QStringLiteral(" (dry matter)");
}

QString diet_summary(const storage::Diet& diet) {
    bool whole = false;
    int meals = diet.meals_per_day.trimmed().toInt(&whole);
    if (!whole)
        meals = 0;
    double per_meal = 0;
    for (const storage::DietFood& c : diet.components)
        per_meal += fnum(c.kcal);
    QString text =
        QStringLiteral("Per meal \u2248 ") + num::whole(per_meal) + QStringLiteral(" kcal");
    if (meals > 0)
        text += QStringLiteral(" \u00B7 ") + QString::number(meals) +
                QStringLiteral("\u00D7 a day \u2248 ") + num::whole(per_meal * meals) +
                QStringLiteral(" kcal/day");
    if (!diet.daily_target.isEmpty())
        text +=
            QStringLiteral(" \u00B7 daily target ") + diet.daily_target + QStringLiteral(" kcal");
    if (!diet.saved_date.isEmpty())
        text += QStringLiteral(" \u00B7 saved ") + day_month_year(diet.saved_date);
    return text + QLatin1Char('.');
}

QString period_text(const Period& period) {
    if (!period.first.isValid())
        return QString();
    const QString first = day_month_year(period.first.toString(Qt::ISODate));
    if (period.first == period.last)
        return QStringLiteral(" \u00B7 records of ") + first;
    return QStringLiteral(" \u00B7 records from ") + first + QStringLiteral(" to ") +
           day_month_year(period.last.toString(Qt::ISODate));
}

} // namespace report_content
