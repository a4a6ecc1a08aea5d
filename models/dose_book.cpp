#include "models/dose_book.h"

#include "store/file_stamp.h"
#include "store/profile.h"
#include "store/storage.h"

namespace dose_book {

QList<dose_log::LoggedDose> logged() {
    // Home, the header and every arrival read the log; years of it are parsed
    // again only when the file changed.
    static storage::KeptReads<QList<dose_log::LoggedDose>> kept;
    return kept.get(storage::data_path(storage::DOSES_GIVEN_FILE),
                    [] { return dose_log::read(storage::load_doses_given()); });
}

QList<dose_log::LoggedDose> recent(const QDate& today) {
    static storage::KeptReads<QList<dose_log::LoggedDose>> kept;
    const QDate first = today.addDays(1 - RECENT_DAYS);
    return kept.get(storage::data_path(storage::DOSES_GIVEN_FILE), first.toString(Qt::ISODate),
                    [&] { return dose_log::read(storage::load_doses_given_between(first)); });
}

QList<dose_log::LoggedDose> on(const QString& date) {
    static storage::KeptReads<QList<dose_log::LoggedDose>> kept;
    const QDate day = QDate::fromString(date, Qt::ISODate);
    if (!day.isValid())
        return {};
    return kept.get(storage::data_path(storage::DOSES_GIVEN_FILE), date,
                    [&] { return dose_log::read(storage::load_doses_given_between(day, day)); });
}

std::optional<dose_log::LoggedDose> too_near(const QDate& date, const QTime& time) {
    // The guard against a second dose reads the log from the disk itself,
    // whatever is kept for showing it.
    const int window = dose_log::guard_minutes(storage::load_dog_profile());
    return dose_log::conflict(dose_log::read(storage::load_doses_given()), date, time, window);
}

void log(const QDate& date, const QTime& time, double units, const QString& given_by,
         const QString& note) {
    storage::add_dose_given(date.toString(Qt::ISODate), time.toString(QStringLiteral("HH:mm")),
                            units, given_by, note);
}

void remove(const dose_log::LoggedDose& dose) {
    storage::delete_dose_given(dose.stored);
}

} // namespace dose_book
