#include "models/daily_check.h"

#include "store/file_stamp.h"
#include "store/settings.h"
#include "store/storage.h"

namespace daily_check {

namespace {
const QString STAMP = QStringLiteral("yyyy-MM-dd'T'HH:mm");
}

Today load() {
    Today out;
    // Home shows it on every arrival; years of daily records are looked
    // through again only when the file changed.
    static storage::KeptReads<std::optional<storage::Observation>> kept;
    const QString today = storage::today_iso();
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
    record.date = storage::today_iso();
    storage::save_observation(record);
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
