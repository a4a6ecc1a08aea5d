// Every key of the settings file, in one place. The default each reader
// uses when a key is absent stands beside it.
#pragma once

#include <QString>

namespace settings_keys {

inline const QString weight_unit = QStringLiteral("weight_unit");                 // "kg"
inline const QString food_region = QStringLiteral("food_region");                 // "uk"
inline const QString glucose_unit = QStringLiteral("glucose_unit");               // "mmol/L"
inline const QString target_low = QStringLiteral("target_low");                   // 5.6 mmol/L
inline const QString target_high = QStringLiteral("target_high");                 // 13.9 mmol/L
inline const QString smooth_curve = QStringLiteral("smooth_curve");               // "0"
inline const QString diet_help_hidden = QStringLiteral("diet_help_hidden");       // card open
inline const QString insulin_help_hidden = QStringLiteral("insulin_help_hidden"); // card open
// Dose reminders: minutes before each dose time (0 = off), minutes after it
// with nothing logged (0 = off), and whether the timer reminds while the
// program is closed (0 or 1).
inline const QString remind_before_minutes = QStringLiteral("remind_before_minutes");
inline const QString remind_missed_minutes = QStringLiteral("remind_missed_minutes");
inline const QString remind_when_closed = QStringLiteral("remind_when_closed");
// Dates with two daily records from two computers, waiting for the owner
// to choose one: ISO dates, comma-separated.
inline const QString two_records_dates = QStringLiteral("two_records_dates");
// What the owner was last told about a folder Syncthing shares.
inline const QString shared_folder_told = QStringLiteral("shared_folder_told");
// Whether closing the window leaves Tavimor reminding from the tray (asked
// once, the first time the window is closed with the tray in use).
inline const QString keep_in_tray = QStringLiteral("keep_in_tray");
// An installed copy asked once whether to copy a portable copy's records, and was told no.
inline const QString earlier_records_declined = QStringLiteral("earlier_records_declined");
inline const QString insulin_last_food_given = QStringLiteral("insulin_last_food_given");
inline const QString diet_daily_target = QStringLiteral("diet_daily_target");
inline const QString diet_meals_per_day = QStringLiteral("diet_meals_per_day");
inline const QString diet_saved_date = QStringLiteral("diet_saved_date");
// The owner's notes for the sitter's care sheet, as typed; "" when absent.
inline const QString sitter_notes = QStringLiteral("sitter_notes");
// "1" once the owner has ticked that the vet agreed the part-meal rule: only
// then does the care sheet print its table. Unticked ("0") when absent.
inline const QString sitter_part_meal_agreed = QStringLiteral("sitter_part_meal_agreed");
// When today's record was last saved on Home, local "yyyy-MM-ddTHH:mm";
// read only beside a record of that date.
// Who gave the last dose logged, preselected next time; no default.
inline const QString last_given_by = QStringLiteral("last_given_by");
inline const QString obs_saved_at = QStringLiteral("obs_saved_at");

inline constexpr double default_target_low = 5.6;
inline constexpr double default_target_high = 13.9;

} // namespace settings_keys
