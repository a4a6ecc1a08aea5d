// The weigh-ins as the Weight page keeps them: the log read and changed
// through the store, the profile's current and ideal weight that follow
// it, and the rules that choose which weigh-ins a range shows.
#pragma once

#include "store/storage.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace weight {

// The first day a range choice shows ("All" has none). Whole calendar
// months back; a day the month lacks becomes its last day.
std::optional<QDate> range_cutoff(const QString& range, const QDate& today);

// Weigh-ins with a valid date, sorted by date; the same date keeps file order.
QList<storage::WeighIn> sorted_weighins(const QList<storage::WeighIn>& all);

// The newest-dated weigh-in (of several on that day, the first in the file),
// or nothing when none has a readable date.
std::optional<storage::WeighIn> newest(const QList<storage::WeighIn>& all);

// ---- the store. Each throws StoreError with the reason.
// Every weigh-in as stored, in file order.
QList<storage::WeighIn> load();
void add(const QDate& date, double kg);
// The weigh-ins already on `date`, in file order: a second one on a day
// asks before it is added.
QList<storage::WeighIn> on_date(const QList<storage::WeighIn>& all, const QDate& date);
// The weigh-ins of `date` give way to this one.
void replace(const QDate& date, double kg);
// Removes that weigh-in (the first so, in file order).
void remove(const storage::WeighIn& weighin);
// The profile's current weight follows the newest-dated weigh-in (the first
// added of that day), so a weigh-in dated in the past leaves it alone.
// Nothing changes when no weigh-in has a readable date.
void follow_newest();
void set_ideal(double kg);
void clear();

} // namespace weight
