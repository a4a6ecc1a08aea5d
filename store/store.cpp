#include "store/store.h"

#include "store/file_stamp.h"
#include "store/store_error.h"

#include <QCoreApplication>
#include <utility>

namespace storage {

namespace {
// The stores alive, oldest first. The program makes no threads, so the
// list needs no lock.
QList<Store*>& alive() {
    static QList<Store*> stores;
    return stores;
}
} // namespace

Store::Store(const QString& app_dir) : m_app_dir(app_dir) {
    disk::note_change(); // what was read before was another folder's
    alive().append(this);
}

Store::~Store() {
    alive().removeOne(this);
    disk::note_change();
}

Store& Store::current() {
    if (alive().isEmpty()) {
        // Made only when no store is alive, so it stays the oldest one.
        static Store fallback;
        return fallback;
    }
    return *alive().constLast();
}

QString Store::app_dir() const {
    if (!m_app_dir.isEmpty())
        return m_app_dir;
    return QCoreApplication::applicationDirPath();
}

void Store::set_app_dir(const QString& dir) {
    disk::note_change();
    m_app_dir = dir;
}

void Store::note_unconfirmed(const QString& reason) {
    if (!m_unconfirmed.contains(reason))
        m_unconfirmed.append(reason);
}

QStringList Store::take_unconfirmed() {
    return std::exchange(m_unconfirmed, {});
}

void Store::note_left_out(const QString& file_name, qsizetype rows) {
    if (rows <= 0 || m_left_out_told.value(file_name) == rows)
        return;
    m_left_out_told.insert(file_name, rows);
    m_read_notes.append(
        QStringLiteral("%1 has %2 that %3 no Tavimor record (far more fields than a record "
                       "has). %4 left out, and %5 when the file is next saved.")
            .arg(file_name,
                 rows == 1 ? QStringLiteral("a line") : QStringLiteral("%1 lines").arg(rows),
                 rows == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                 rows == 1 ? QStringLiteral("It was") : QStringLiteral("They were"),
                 rows == 1 ? QStringLiteral("goes") : QStringLiteral("go")));
}

QStringList Store::take_read_notes() {
    return std::exchange(m_read_notes, {});
}

void Store::hold(const QString& key, const std::function<bool()>& settle, const QString& why) {
    m_holds.removeIf([&](const Hold& h) { return h.key == key; });
    m_holds.append({key, settle, why});
}

void Store::settle_holds() {
    while (!m_holds.isEmpty()) {
        const Hold first = m_holds.constFirst();
        if (!first.settle())
            throw StoreError(first.why);
        m_holds.removeIf([&](const Hold& h) { return h.key == first.key; });
    }
}

bool Store::first_touch(const QString& data_dir) {
    if (m_touched.contains(data_dir))
        return false;
    m_touched.insert(data_dir);
    return true;
}

} // namespace storage
