// The food records: the diet (its foods in one file, its daily target and
// meals in the settings, saved together) and the owner's own foods.
#include "store/numbers.h"
#include "store/settings_keys.h"
#include "store/storage.h"
#include "store/table_io.h"

#include <cmath>

namespace storage {

using table_io::load_records;
using table_io::read_data;
using table_io::read_rows;
using table_io::rows_bytes;
using table_io::table_bytes;

// ---------------------------------------------------------------- diet

void save_diet(double daily_target, double meals_per_day, const QList<DietFood>& components) {
    settle_held_changes();
    QList<Row> rows;
    for (DietFood c : components) {
        c.grams = num::whole(num::parse(c.grams).value_or(0));
        c.kcal = num::whole(num::parse(c.kcal).value_or(0));
        rows.append(tables::diet::to_row(c));
    }
    const QList<QPair<QString, QString>> keys = {
        {settings_keys::diet_daily_target,
         num::whole(std::isfinite(daily_target) ? daily_target : 0)},
        {settings_keys::diet_meals_per_day,
         QString::number(
             static_cast<long long>(std::isfinite(meals_per_day) ? std::trunc(meals_per_day) : 0))},
        {settings_keys::diet_saved_date, today_iso()},
    };

    // The diet is two files, saved both or neither. The three keys go in
    // one rewrite of the settings (the same rows as three set_setting calls
    // in turn).
    const std::optional<QByteArray> old_diet = disk::read_if_there(data_path(DIET_FILE));
    if (old_diet && !data_in_layout(DIET_FILE, *old_diet))
        read_data(DIET_FILE); // told, and written over by nothing
    QList<QStringList> settings = read_rows(SETTINGS_FILE);
    for (const auto& kv : keys) {
        const QString& key = kv.first;
        settings.removeIf([&](const QStringList& r) { return r.size() < 2 || r.at(0) == key; });
        settings.append({key, kv.second});
    }
    QByteArray diet_bytes, settings_bytes;
    table_bytes(diet_bytes, DIET_FIELDS(), rows);
    rows_bytes(settings_bytes, settings);
    save_together(data_dir(), {{DIET_FILE, diet_bytes}, {SETTINGS_FILE, settings_bytes}});
}

Diet load_diet() {
    Diet d;
    d.daily_target = get_setting(settings_keys::diet_daily_target);
    d.meals_per_day = get_setting(settings_keys::diet_meals_per_day);
    d.saved_date = get_setting(settings_keys::diet_saved_date);
    d.components = load_records(DIET_FILE, &tables::diet::from_row);
    return d;
}

// ---------------------------------------------------------------- own foods

namespace {
// The own foods' rows with a type each. A file from before foods had types
// (no type column), or a row whose type was left empty, holds dry foods:
// they read as "Dry" and are written back so, never with an empty type that
// would drop them from the pickers.
QList<Row> typed_food_rows() {
    QList<Row> rows = load_table(USER_FOODS_FILE);
    for (Row& r : rows)
        if (r.value(columns::own_food::type).trimmed().isEmpty())
            r.insert(columns::own_food::type, QStringLiteral("Dry"));
    return rows;
}
} // namespace

QList<FoodRecord> load_user_foods() {
    QList<FoodRecord> out;
    for (const Row& r : typed_food_rows()) {
        FoodRecord f;
        f.name = r.value(columns::own_food::name);
        f.type = r.value(columns::own_food::type);
        f.cals_per_g = num::parse(r.value(columns::own_food::cals_per_g)).value_or(0.0);
        f.fat = num::parse(r.value(columns::own_food::fat));
        f.moisture = num::parse(r.value(columns::own_food::moist));
        f.source = QStringLiteral("Your own entry");
        f.protein = num::parse(r.value(columns::own_food::protein));
        f.fibre = num::parse(r.value(columns::own_food::fibre));
        out.append(f);
    }
    return out;
}

namespace {
QString folded(const QString& name) {
    return name.trimmed().toLower();
}
QString opt_text(std::optional<double> v) {
    return v && std::isfinite(*v) ? num::shortest(*v) : QString();
}
} // namespace

void save_user_food(const QString& name, const QString& type, double cals_per_g,
                    std::optional<double> fat, std::optional<double> moisture,
                    std::optional<double> protein, std::optional<double> fibre) {
    settle_held_changes(); // before anything is read for the change
    QList<Row> rows = typed_food_rows();
    const QString key = folded(name);
    for (const Row& r : rows)
        if (folded(r.value(columns::own_food::name)) == key)
            return;
    Row row;
    row.insert(columns::own_food::name, name);
    row.insert(columns::own_food::type, type);
    row.insert(columns::own_food::cals_per_g,
               num::fixed(std::isfinite(cals_per_g) ? cals_per_g : 0.0, 3));
    row.insert(columns::own_food::fat, opt_text(fat));
    row.insert(columns::own_food::moist, opt_text(moisture));
    row.insert(columns::own_food::protein, opt_text(protein));
    row.insert(columns::own_food::fibre, opt_text(fibre));
    rows.append(row);
    write_table(USER_FOODS_FILE, USER_FOODS_FIELDS(), rows);
}

void delete_user_food(const QString& name) {
    settle_held_changes(); // before anything is read for the change
    QList<Row> rows = typed_food_rows();
    const QString key = folded(name);
    rows.removeIf([&](const Row& r) { return folded(r.value(columns::own_food::name)) == key; });
    write_table(USER_FOODS_FILE, USER_FOODS_FIELDS(), rows);
}

} // namespace storage
