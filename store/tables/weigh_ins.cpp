/*
 * Gives the weight log's layout, with a shape of its own because its header is optional.
 */
#include "store/tables/weigh_ins.h"

#include "store/columns.h"

namespace storage::tables::weigh_ins {

namespace c = columns::weigh_in;

const Table& table() {
    static const Table t{
        QStringLiteral("weight_log.csv"), Shape::WeighIns, {c::date, c::weight_kg}};
    return t;
}

} // namespace storage::tables::weigh_ins
