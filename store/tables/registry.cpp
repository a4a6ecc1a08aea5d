/*
 * Gathers the tables into one list, from which the lookup by file name and the list of names are
 * both derived.
 */
#include "store/tables/registry.h"

#include "store/tables/diet.h"
#include "store/tables/doses_given.h"
#include "store/tables/observations.h"
#include "store/tables/own_foods.h"
#include "store/tables/profile.h"
#include "store/tables/readings.h"
#include "store/tables/settings.h"
#include "store/tables/walks.h"
#include "store/tables/weigh_ins.h"

namespace storage::tables {

const QList<Table>& all() {
    // The list holds its own copies of the tables.
    static const QList<Table> list = {
        profile::table(),   weigh_ins::table(), observations::table(),
        readings::table(),  walks::table(),     diet::table(),
        own_foods::table(), settings::table(),  doses_given::table(),
    };
    return list;
}

// Matches the whole name, case included. The loop must bind by reference: the pointer returned
// then leads into the static list, where a copy's address would dangle.
const Table* find(const QString& file) {
    for (const Table& t : all())
        if (t.file == file)
            return &t;
    return nullptr;
}

} // namespace storage::tables

namespace storage {

const QStringList& known_files() {
    // Built once from all(), so the names can't drift from the tables or their order.
    static const QStringList names = [] {
        QStringList out;
        for (const tables::Table& t : tables::all())
            out.append(t.file);
        return out;
    }();
    return names;
}

} // namespace storage
