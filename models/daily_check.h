// Today's daily check as Home keeps it: the record of today's date and the
// time it was last saved (kept in the settings beside it).
#pragma once

#include "store/records.h"

#include <QDateTime>
#include <optional>

namespace daily_check {

struct Today {
    std::optional<storage::Observation> record; // nothing saved today yet
    QDateTime saved_at; // to the minute; invalid when unknown or not today's
};

// Throws StoreError when the record can't be read; unreadable settings only
// leave the time unknown.
Today load();

// Saves `record` as today's and notes the minute of `now` as its time;
// returns that minute. Throws StoreError when the record can't be saved; a
// time that can't be noted is only not shown after the next start.
QDateTime save(storage::Observation record, const QDateTime& now);

} // namespace daily_check
