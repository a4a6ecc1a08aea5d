// Every setting the pages read or write, with its type and its default in
// one line each; readers ask settings::get and never repeat a fallback.
// (The diet's own settings change with the diet, through save_diet.)
#pragma once

#include "store/settings_keys.h"

#include <QList>
#include <QString>
#include <limits>

template <typename T> struct Setting {
    QString key;
    T fallback;
};

// A number, read back only within [lo, hi]; anything else is the fallback.
template <> struct Setting<double> {
    QString key;
    double fallback;
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
};

// A whole number, read back only as one of `allowed`; anything else (a
// missing key too) is the fallback.
template <> struct Setting<int> {
    QString key;
    int fallback;
    QList<int> allowed;
};

namespace settings {

namespace k = settings_keys;

inline const Setting<QString> weight_unit{k::weight_unit, QStringLiteral("kg")};
inline const Setting<QString> food_region{k::food_region, QString()};
// Read through glucose::unit_from_setting, which takes only mg/dL besides.
inline const Setting<QString> glucose_unit{k::glucose_unit, QStringLiteral("mmol/L")};
// The target boxes hold 0 to 60 mmol/L; a stored figure outside that is no
// target the program wrote.
inline const Setting<double> target_low{k::target_low, k::default_target_low, 0, 60};
inline const Setting<double> target_high{k::target_high, k::default_target_high, 0, 60};
inline const Setting<bool> smooth_curve{k::smooth_curve, false};
inline const Setting<bool> diet_help_hidden{k::diet_help_hidden, false};
inline const Setting<bool> insulin_help_hidden{k::insulin_help_hidden, false};
inline const Setting<bool> earlier_records_declined{k::earlier_records_declined, false};
inline const Setting<int> remind_before_minutes{k::remind_before_minutes, 0, {0, 10, 15, 30}};
inline const Setting<int> remind_missed_minutes{k::remind_missed_minutes, 0, {0, 30, 60}};
inline const Setting<bool> remind_when_closed{k::remind_when_closed, false};
inline const Setting<bool> keep_in_tray{k::keep_in_tray, true};
inline const Setting<QString> two_records_dates{k::two_records_dates, QString()};
inline const Setting<QString> shared_folder_told{k::shared_folder_told, QString()};
// The grams last given at a part meal; empty when none.
inline const Setting<QString> insulin_last_food_given{k::insulin_last_food_given, QString()};
inline const Setting<QString> sitter_notes{k::sitter_notes, QString()};
inline const Setting<bool> sitter_part_meal_agreed{k::sitter_part_meal_agreed, false};
inline const Setting<QString> last_given_by{k::last_given_by, QString()};
inline const Setting<QString> obs_saved_at{k::obs_saved_at, QString()};

// The stored value, or the setting's fallback when it is absent (or, for a
// number, unreadable or out of range; for a yes/no, anything but "1" is no).
// Throw StoreError as storage::get_setting does.
QString get(const Setting<QString>& setting);
bool get(const Setting<bool>& setting);
double get(const Setting<double>& setting);
int get(const Setting<int>& setting);
// Whether the owner (or an earlier choice) has stored it at all.
bool is_stored(const QString& key);
template <typename T> bool is_stored(const Setting<T>& setting) {
    return is_stored(setting.key);
}
// Throw StoreError with the reason; nothing is changed then.
void set(const Setting<QString>& setting, const QString& value);
void set(const Setting<bool>& setting, bool value);
// Kept to two decimals.
void set(const Setting<double>& setting, double value);
void set(const Setting<int>& setting, int value);

} // namespace settings
