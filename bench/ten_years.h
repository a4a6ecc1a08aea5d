// A data folder holding years of one dog's records (ten unless told),
// written through the store's own table writer so that the bytes are
// exactly what the program writes: a daily observation, five spot checks a
// day, a seven-reading curve with a walk every week, a weekly weigh-in, two
// logged doses a day, a saved diet, forty own foods, a full profile and
// settings. The figures follow a fixed pattern, so every run measures the
// same bytes.
#pragma once

#include "store/clock.h"
#include "store/numbers.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "store/tables/doses_given.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QTime>

namespace ten_years {

// Writes `years` of records into `program_dir`/data (created when
// missing), ending today by the program's clock.
inline void write(const QString& program_dir, int years = 10) {
    using storage::Row;
    storage::set_app_dir_for_tests(program_dir);
    const QDate last = appclock::today();
    const int DAYS = 365 * years;
    const QDate first = last.addDays(-(DAYS - 1));

    static const QStringList OPTIONS = {QStringLiteral("Normal"), QStringLiteral("A bit off"),
                                        QStringLiteral("Worse")};
    static const QStringList SPOT = {QStringLiteral("Pre-injection (fasting)"),
                                     QStringLiteral("Random"), QStringLiteral("Nadir (lowest)"),
                                     QStringLiteral("Random"),
                                     QStringLiteral("Pre-injection (fasting)")};
    static const QStringList SPOT_TIMES = {QStringLiteral("07:30"), QStringLiteral("10:00"),
                                           QStringLiteral("13:00"), QStringLiteral("16:15"),
                                           QStringLiteral("19:30")};
    static const QStringList CURVE_TIMES = {QStringLiteral("07:30"), QStringLiteral("09:30"),
                                            QStringLiteral("11:30"), QStringLiteral("13:30"),
                                            QStringLiteral("15:30"), QStringLiteral("17:30"),
                                            QStringLiteral("19:30")};

    QList<Row> observations, readings, walks, doses;
    QList<QStringList> weights;
    weights.append(storage::WEIGHT_FIELDS());
    for (int d = 0; d < DAYS; ++d) {
        const QString date = first.addDays(d).toString(Qt::ISODate);
        const auto pick = [&](int salt) { return OPTIONS.at((d * 7 + salt) % 23 == 0 ? 1 : 0); };
        observations.append(
            {{QStringLiteral("date"), date},
             {QStringLiteral("eating"), pick(1)},
             {QStringLiteral("drinking"), pick(5)},
             {QStringLiteral("weeing"), pick(11)},
             {QStringLiteral("energy"), pick(17)},
             {QStringLiteral("notes"),
              d % 9 == 0 ? QStringLiteral("Ate slowly, \"fine\" after a walk") : QString()}});
        for (int s = 0; s < SPOT.size(); ++s) {
            const double value = 6.0 + ((d * 13 + s * 29) % 90) / 10.0;
            readings.append({{QStringLiteral("date"), date},
                             {QStringLiteral("time"), SPOT_TIMES.at(s)},
                             {QStringLiteral("value"), num::fixed(value, 1)},
                             {QStringLiteral("unit"), QStringLiteral("mmol/L")},
                             {QStringLiteral("context"), SPOT.at(s)},
                             {QStringLiteral("note"),
                              s == 3 && d % 5 == 0 ? QStringLiteral("after breakfast") : QString()},
                             {QStringLiteral("curve"), QString()}});
        }
        if (d % 7 == 3) {
            static const double CURVE[] = {14.2, 11.8, 8.9, 6.4, 7.1, 10.3, 13.6};
            for (int r = 0; r < 7; ++r)
                readings.append(
                    {{QStringLiteral("date"), date},
                     {QStringLiteral("time"), CURVE_TIMES.at(r)},
                     {QStringLiteral("value"), num::fixed(CURVE[r] + (d % 11) / 10.0, 1)},
                     {QStringLiteral("unit"), QStringLiteral("mmol/L")},
                     {QStringLiteral("context"), QStringLiteral("Curve")},
                     {QStringLiteral("note"), QString()},
                     {QStringLiteral("curve"), date}});
            walks.append({{QStringLiteral("curve"), date},
                          {QStringLiteral("start"), QStringLiteral("12:00")},
                          {QStringLiteral("end"), QStringLiteral("12:40")}});
        }
        if (d % 7 == 0)
            weights.append({date, num::fixed(28.0 + ((d / 7) % 25) / 10.0, 1)});
        // Both doses, given a few minutes either side of their times.
        for (int dose = 0; dose < 2; ++dose)
            doses.append(storage::tables::doses_given::to_row(
                {date,
                 QTime(dose == 0 ? 7 : 19, 25 + (d * 3 + dose) % 10)
                     .toString(QStringLiteral("HH:mm")),
                 QStringLiteral("12.0"), d % 3 == 0 ? QStringLiteral("Sam") : QString(),
                 d % 17 == 0 && dose == 1 ? QStringLiteral("ate slowly") : QString()}));
    }
    storage::write_table(storage::DOSES_GIVEN_FILE, storage::DOSES_GIVEN_FIELDS(), doses);
    storage::write_table(storage::OBS_FILE, storage::OBS_FIELDS(), observations);
    storage::write_table(storage::READINGS_FILE, storage::READING_FIELDS(), readings);
    storage::write_table(storage::EXERCISE_FILE, storage::EXERCISE_FIELDS(), walks);
    QList<Row> weight_rows;
    for (qsizetype i = 1; i < weights.size(); ++i)
        weight_rows.append({{QStringLiteral("date"), weights.at(i).at(0)},
                            {QStringLiteral("weight_kg"), weights.at(i).at(1)}});
    storage::write_table(storage::WEIGHT_FILE, storage::WEIGHT_FIELDS(), weight_rows);

    QList<Row> foods;
    static const QStringList TYPES = {QStringLiteral("Dry"),    QStringLiteral("Wet"),
                                      QStringLiteral("Topper"), QStringLiteral("Treat"),
                                      QStringLiteral("Fresh"),  QStringLiteral("Veg"),
                                      QStringLiteral("Fish")};
    for (int i = 0; i < 40; ++i)
        foods.append({{QStringLiteral("name"), QStringLiteral("Own food %1").arg(i + 1)},
                      {QStringLiteral("type"), TYPES.at(i % TYPES.size())},
                      {QStringLiteral("cals_per_g"), num::fixed(0.8 + (i % 30) / 10.0, 3)},
                      {QStringLiteral("fat"), num::shortest(4.0 + i % 12)},
                      {QStringLiteral("moist"), num::shortest(i % 2 ? 78.0 : 9.0)},
                      {QStringLiteral("protein"), i % 3 ? num::shortest(20.0 + i % 9) : QString()},
                      {QStringLiteral("fibre"), i % 4 ? num::shortest(1.5 + i % 5) : QString()}});
    storage::write_table(storage::USER_FOODS_FILE, storage::USER_FOODS_FIELDS(), foods);

    storage::Profile profile;
    const QList<QPair<QString, QString>> keys = {
        {QStringLiteral("name"), QStringLiteral("Biscuit")},
        {QStringLiteral("breed"), QStringLiteral("Labrador")},
        {QStringLiteral("sex"), QStringLiteral("Female")},
        {QStringLiteral("neutered"), QStringLiteral("Yes")},
        {QStringLiteral("dob"), first.addYears(-2).toString(Qt::ISODate)},
        {QStringLiteral("weight_now"), QStringLiteral("29.4")},
        {QStringLiteral("weight_ideal"), QStringLiteral("28.0")},
        {QStringLiteral("insulin_type"), QStringLiteral("Caninsulin (blue-top)")},
        {QStringLiteral("dose"), QStringLiteral("12.0")},
        {QStringLiteral("syringe"), QStringLiteral("U-40 (recommended)")},
        {QStringLiteral("frequency"), QStringLiteral("Twice daily")},
        {QStringLiteral("time_am"), QStringLiteral("07:30")},
        {QStringLiteral("time_pm"), QStringLiteral("19:30")},
        {QStringLiteral("vet_name"), QStringLiteral("Dr Hale")},
        {QStringLiteral("vet_practice"), QStringLiteral("Riverside Vets")},
        {QStringLiteral("vet_phone"), QStringLiteral("01234 567890")}};
    for (const auto& [k, v] : keys)
        profile.set(k, v);
    storage::save_profile(profile);

    storage::save_diet(1200, 2,
                       {storage::DietFood{.name = QStringLiteral("Own food 1"),
                                          .grams = QStringLiteral("150"),
                                          .kcal = QStringLiteral("480"),
                                          .fat = QStringLiteral("10"),
                                          .moist = QStringLiteral("9")},
                        storage::DietFood{.name = QStringLiteral("Own food 2"),
                                          .grams = QStringLiteral("100"),
                                          .kcal = QStringLiteral("120"),
                                          .fat = QStringLiteral("5"),
                                          .moist = QStringLiteral("78"),
                                          .protein = QStringLiteral("9")}});
    const QList<QPair<QString, QString>> settings = {
        {QStringLiteral("weight_unit"), QStringLiteral("kg")},
        {QStringLiteral("food_region"), QStringLiteral("uk")},
        {QStringLiteral("glucose_unit"), QStringLiteral("mmol/L")},
        {QStringLiteral("target_low"), QStringLiteral("5.60")},
        {QStringLiteral("target_high"), QStringLiteral("13.90")},
        {QStringLiteral("smooth_curve"), QStringLiteral("1")},
        {QStringLiteral("insulin_last_food_given"), QStringLiteral("120")}};
    for (const auto& [k, v] : settings)
        storage::set_setting(k, v);
}

} // namespace ten_years
