#include "models/weight_log.h"

#include "store/file_stamp.h"
#include "store/profile.h"

#include <algorithm>

namespace weight {

std::optional<QDate> range_cutoff(const QString& range, const QDate& today) {
    if (range == QStringLiteral("Last 12 months"))
        return today.addMonths(-12);
    if (range == QStringLiteral("Last 6 months"))
        return today.addMonths(-6);
    if (range == QStringLiteral("Last 3 months"))
        return today.addMonths(-3);
    return std::nullopt;
}

QList<storage::WeighIn> sorted_weighins(const QList<storage::WeighIn>& all) {
    QList<storage::WeighIn> out;
    for (const storage::WeighIn& w : all)
        if (QDate::fromString(w.date, Qt::ISODate).isValid())
            out.append(w);
    std::stable_sort(
        out.begin(), out.end(), [](const storage::WeighIn& a, const storage::WeighIn& b) {
            return QDate::fromString(a.date, Qt::ISODate) < QDate::fromString(b.date, Qt::ISODate);
        });
    return out;
}

QList<storage::WeighIn> load() {
    static storage::KeptReads<QList<storage::WeighIn>> kept;
    return kept.get(storage::data_path(storage::WEIGHT_FILE), [] { return storage::load_weights(); });
}

void add(const QDate& date, double kg) {
    storage::add_weight(date.toString(Qt::ISODate), kg);
}

QList<storage::WeighIn> on_date(const QList<storage::WeighIn>& all, const QDate& date) {
    QList<storage::WeighIn> out;
    for (const storage::WeighIn& w : all)
        if (QDate::fromString(w.date, Qt::ISODate) == date)
            out.append(w);
    return out;
}

void replace(const QDate& date, double kg) {
    storage::replace_weight(date.toString(Qt::ISODate), kg);
}

void remove(const storage::WeighIn& weighin) {
    storage::remove_weight(weighin);
}

std::optional<storage::WeighIn> newest(const QList<storage::WeighIn>& all) {
    std::optional<storage::WeighIn> out;
    QDate out_date;
    for (const storage::WeighIn& w : all) {
        const QDate d = QDate::fromString(w.date, Qt::ISODate);
        if (d.isValid() && (!out || d > out_date)) {
            out = w;
            out_date = d;
        }
    }
    return out;
}

void follow_newest() {
    if (const std::optional<storage::WeighIn> w = newest(storage::load_weights()))
        storage::save_weight_now(w->weight_kg);
}

void set_ideal(double kg) {
    storage::save_weight_ideal(kg);
}

void clear() {
    storage::clear_weights();
}

} // namespace weight
