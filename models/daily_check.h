// Today's daily check as Home keeps it: the record of today's date and the
// time it was last saved (kept in the settings beside it).
#pragma once

#include "store/records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace daily_check {

// One thing the check asks about: where the record holds its answer, its
// words, and the name of its box ("obs_" and this).
struct Item {
    QString storage::Observation::*answer;
    QString label;
    QString name;
};
// The four items, in order.
const QList<Item>& items();
// The three answers, in order of concern: an answer's index is its level.
const QStringList& answers();

// How today's check reads: not checked until something is answered or the
// record was saved, then the level of the most worrying answer.
enum class Status { Unchecked, Good, Warn, Bad };
// `levels`: each item's answer as its index in answers().
Status status(const QList<int>& levels, bool answered);
// "Not checked yet today.", or what that level tells the owner to do.
QString message(Status status);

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
