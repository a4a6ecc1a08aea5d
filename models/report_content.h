// What the vet report shows, read from the store once: the dog's profile,
// the saved diet, the weigh-ins, every reading and walk, the doses logged,
// the daily records and the targets. The report only lays it out.
#pragma once

#include "care/curve_day.h"
#include "store/profile.h"
#include "store/records.h"
#include "store/storage.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace report_content {

struct Content {
    storage::DogProfile profile;
    QString unit; // the glucose unit the screen shows
    storage::Diet diet;
    QList<storage::WeighIn> weights;          // as stored
    QList<storage::Reading> readings;         // every reading, in file order
    QList<storage::Walk> walks;               // every walk, in file order
    QList<storage::DoseGiven> doses;          // in order of logging
    QList<storage::Observation> observations; // newest first
    double low_mmol = 5.6, high_mmol = 13.9;  // the targets
    QDateTime now;                            // when it was read
};

// Reads everything once. Throws StoreError when a file can't be read.
Content load();

// Every curve date of the readings, once each, in file order.
QStringList curve_dates(const Content& content);
// The curve readings of `date`, in file order.
QList<storage::Reading> curve_readings(const Content& content, const QString& date);
// The spot checks (no curve), in file order.
QList<storage::Reading> spot_readings(const Content& content);
// The first and last dates the records cover (weigh-ins, readings, doses
// given and daily records); both invalid with none.
struct Period {
    QDate first, last;
};
Period period(const Content& content);
// The curve day `date` in `unit`, made as the Monitoring page makes it; an
// empty date makes an empty day.
curve_day::CurveDay curve_day(const Content& content, const QString& date, const QString& unit);

// The report's words, worked out from the content; the PDF lays them out.
// A valid ISO date ("2025-03-05"), or an invalid QDate.
QDate iso_date(const QString& text);
// A valid ISO date as "5 Mar 2025"; any other text unchanged.
QString day_month_year(const QString& iso);
// The date line's form: "05 Mar 2025".
QString report_date(const QDate& date);
// A number read from stored text, 0 when it cannot be read.
double fnum(const QString& text);

// The profile's name, trimmed, or "Dog".
QString dog_name(const storage::DogProfile& profile);
// "Pelko vet report 2025-03-05.pdf", with characters that cannot stand in a
// file name replaced.
QString suggested_file_name(const QString& name, const QDate& today);

// The grey cell of a diet row: "22.7% true fat · 41% protein · 2.3% fibre
// (dry matter)", or empty.
QString nutrient_text(const storage::DietFood& component);
// "Per meal ≈ 448 kcal · 2× a day ≈ 896 kcal/day · daily target 900 kcal ·
// saved 5 Mar 2025."
QString diet_summary(const storage::Diet& diet);
// " · records from 6 Jan 2017 to 3 Jan 2027" (" · records of {date}" for a
// single day), for the report's top line; empty with no records.
QString period_text(const Period& period);

} // namespace report_content
