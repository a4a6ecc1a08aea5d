// Glucose conversion and display shared by every screen that shows a
// reading: the Monitoring page and the vet report.
#pragma once

#include "store/profile.h"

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
QList<Mark> feed_marks(const storage::DogProfile& profile);

// A threshold as owners and vets write it in each unit. The mg/dL figures
// are the round ones in use (60, not 18 x 3.3 = 59.4), so a note's number is
// exactly the line it is judged by.
struct Threshold {
    double mmol;
    double mgdl;
    double in(const QString& unit) const { return unit == MGDL ? mgdl : mmol; }
    QString text(const QString& unit) const;
};
inline constexpr Threshold HYPO{3.3, 60};
inline constexpr Threshold LOW{4.4, 80};

// How low a reading is: below 3.3 mmol/L (60 mg/dL) a hypo, from there up to
// 4.4 mmol/L (80 mg/dL) low.
enum class Level { Ordinary, Low, Hypo };
Level level(double value, const QString& unit);
// The colour a low reading is shown in wherever it is listed.
QString level_colour(Level level); // "" for an ordinary one

// What the page says at once when a reading that low is saved, with the
// reading as "2.9 mmol/L"; empty for an ordinary one.
QString saved_message(Level level, const QString& reading);
inline const QString OPEN_EMERGENCY = QStringLiteral("Open the emergency steps");

// The screen unit from its stored text: anything but "mg/dL" is mmol/L.
QString unit_from_setting(const QString& stored);
// A stored target in mmol/L, or the fallback when absent, unreadable or
// outside the 0 to 60 mmol/L the target boxes can hold.
double target_from_setting(const QString& stored, double fallback);

} // namespace glucose
