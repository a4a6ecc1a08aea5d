// When the next insulin dose is due, from the dose times in the Profile.
// No state: every call recomputes from the Profile and the present moment.
#pragma once

#include "store/profile.h"

#include <QDateTime>
#include <QPair>
#include <QString>
#include <optional>

namespace dosing {

// A stored "HH:mm" dose time, or nothing ("7:5" reads as 07:05).
std::optional<QTime> read_dose_time(const QString& text);

// The next dose strictly after `now` (the local clock when not given).
std::optional<QDateTime> next_dose_dt(const storage::DogProfile& profile,
                                      std::optional<QDateTime> now = std::nullopt);

// ("19:30", "in 2h 5m"), ("tomorrow 07:30", "in 11h 30m"), or nothing.
std::optional<QPair<QString, QString>> parts(const storage::DogProfile& profile,
                                             std::optional<QDateTime> now = std::nullopt);

// The header chip's text; never fails.
QString chip_text(const storage::DogProfile& profile, std::optional<QDateTime> now = std::nullopt);

} // namespace dosing
