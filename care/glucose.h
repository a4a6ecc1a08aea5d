// Glucose conversion and display shared by every screen that shows a
// reading: the Monitoring page and the vet report.
#pragma once

#include "store/storage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace glucose {

inline const QString MMOL = QStringLiteral("mmol/L");
inline const QString MGDL = QStringLiteral("mg/dL");

// When a spot check was taken, in the order offered.
const QStringList& CONTEXTS();
// The context every curve reading carries.
inline const QString CURVE_CONTEXT = QStringLiteral("Curve");

// A vertical mark on the curve chart: a feed or injection time.
struct Mark {
    int minutes = 0;
    QString label;
    friend bool operator==(const Mark&, const Mark&) = default;
};

// "H:M" (spaces allowed around each part) as minutes after midnight, with no
// range check (25:00 gives 1500); anything else gives nothing.
std::optional<int> to_min(const QString& text);

// A valid ISO date as "5 Mar"; any other text unchanged.
QString day_month(const QString& iso);

// Exactly 18 mg/dL per mmol/L. Equal units leave the value as it is; the
// source unit is not inspected beyond that.
double convert(double value, const QString& from_unit, const QString& to_unit);

// No decimals for mg/dL, one for any other unit, halves to even. Text that
// is not a number is returned as stored.
QString disp(const QString& value, const QString& unit);
QString disp(double value, const QString& unit);

// The feed (or, on a basal insulin, injection) times of the profile:
// morning, then evening when dosed twice a day.
QList<Mark> feed_marks(const storage::Profile& profile);

// The screen unit from its stored text: anything but "mg/dL" is mmol/L.
QString unit_from_setting(const QString& stored);
// A stored target in mmol/L, or the fallback when absent, unreadable or
// outside the 0 to 60 mmol/L the target boxes can hold.
double target_from_setting(const QString& stored, double fallback);

} // namespace glucose
