/*
 * Keeps today's check in two places: the answers in the daily records file and the minute of the
 * save in the settings. The record matters more, so a failure to read or save it reaches the
 * caller, while a failure with the time is swallowed. The functions that turn answers into a
 * status and a message touch no file.
 */
#include "models/daily_check.h"

#include "store/file_stamp.h"
#include "store/settings.h"
#include "store/storage.h"

#include <algorithm>

namespace daily_check {

namespace {
// Both save and load use this pattern. Change it and a time already stored no longer parses, so it
// shows as unknown until the next save.
const QString STAMP = QStringLiteral("yyyy-MM-dd'T'HH:mm");
}

// The member pointers let a caller read or fill the answers in one loop over the items, without
// naming each field.
const QList<Item>& items() {
    static const QList<Item> all = {
        {&storage::Observation::eating, QStringLiteral("Eating"), QStringLiteral("eating")},
        {&storage::Observation::drinking, QStringLiteral("Drinking"), QStringLiteral("drinking")},
        {&storage::Observation::weeing, QStringLiteral("Weeing / toilet"),
         QStringLiteral("weeing")},
        {&storage::Observation::energy, QStringLiteral("Energy & mood"), QStringLiteral("energy")},
    };
    return all;
}

const QStringList& answers() {
    static const QStringList all = {QStringLiteral("Normal"), QStringLiteral("A bit off"),
                                    QStringLiteral("Worse")};
    return all;
}

Status status(const QList<int>& levels, bool answered) {
    // Starting at 0 means a level of -1, which indexOf gives for an answer not in the list, counts
    // for nothing. Levels 0, -1, 1, 0 give 1, so Warn.
    int level = 0;
    for (int l : levels)
        level = std::max(level, l);
    // Level 0 alone can't tell "all normal" from "nothing chosen"; `answered` decides between the
    // two.
    if (level <= 0)
        return answered ? Status::Good : Status::Unchecked;
    return level == 1 ? Status::Warn : Status::Bad;
}

QString message(Status status) {
    switch (status) {
    case Status::Unchecked:
        // Leaves the switch for the text at the end, so every path returns a message.
        break;
    case Status::Good:
        return QStringLiteral("All normal today \u2014 lovely. Keep to the routine.");
    case Status::Warn:
        return QStringLiteral("Something's a little off. Keep a close eye today. If your dog "
                              "refuses a whole meal, eats poorly at a second meal in a row, or "
                              "seems at all unwell, phone your vet.");
    case Status::Bad:
        return QStringLiteral("You've noted something worse. Test if you can, watch closely, and "
                              "contact your vet for advice.");
    }
    return QStringLiteral("Not checked yet today.");
}

Today load() {
    Today out;
    // Home shows it on every arrival; years of daily records are looked
    // through again only when the file changed.
    static storage::KeptReads<std::optional<storage::Observation>> kept;
    const QString today = storage::today_iso();
    // The date is the key, so after midnight yesterday's kept record isn't taken for today's, even
    // if the file hasn't changed.
    out.record = kept.get(storage::data_path(storage::OBS_FILE), today,
                          [&] { return storage::load_observation(today); });
    // Without today's record the time means nothing.
    if (out.record) {
        try {
            out.saved_at = QDateTime::fromString(settings::get(settings::obs_saved_at), STAMP);
        } catch (...) {
            // Unreadable settings: the record shows, its time does not.
        }
    }
    return out;
}

QDateTime save(storage::Observation record, const QDateTime& now) {
    // Whatever date the caller's copy carries is replaced, so this can't overwrite another day's
    // record.
    record.date = storage::today_iso();
    storage::save_observation(record);
    // Drops the seconds, 14:37:52 becoming 14:37, so the caller shows the same minute that a later
    // load reads back.
    QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    try {
        settings::set(settings::obs_saved_at, minute.toString(STAMP));
    } catch (...) {
        // The record itself is saved; without its time the line shows only
        // until the program is closed.
    }
    return minute;
}

} // namespace daily_check
