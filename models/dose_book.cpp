#include "models/dose_book.h"

#include "store/profile.h"
#include "store/storage.h"

namespace dose_book {

QList<dose_log::LoggedDose> logged() {
    return dose_log::read(storage::load_doses_given());
}

std::optional<dose_log::LoggedDose> too_near(const QDate& date, const QTime& time) {
    const int window = dose_log::guard_minutes(storage::load_dog_profile());
    return dose_log::conflict(logged(), date, time, window);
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
