#include "store/settings.h"

#include "store/numbers.h"
#include "store/storage.h"

namespace settings {

QString get(const Setting<QString>& setting) {
    return storage::get_setting(setting.key, setting.fallback);
}

bool get(const Setting<bool>& setting) {
    const QString stored = storage::get_setting(setting.key);
    if (stored.isEmpty())
        return setting.fallback;
    return stored == QStringLiteral("1");
}

double get(const Setting<double>& setting) {
    const std::optional<double> v = num::parse(storage::get_setting(setting.key));
    return v && *v >= setting.lo && *v <= setting.hi ? *v : setting.fallback;
}

int get(const Setting<int>& setting) {
    bool whole = false;
    const int v = storage::get_setting(setting.key).trimmed().toInt(&whole);
    return whole && setting.allowed.contains(v) ? v : setting.fallback;
}

bool is_stored(const QString& key) {
    return storage::find_setting(key).has_value();
}

void set(const Setting<QString>& setting, const QString& value) {
    storage::set_setting(setting.key, value);
}

void set(const Setting<bool>& setting, bool value) {
    storage::set_setting(setting.key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void set(const Setting<double>& setting, double value) {
    storage::set_setting(setting.key, num::fixed(value, 2));
}

void set(const Setting<int>& setting, int value) {
    storage::set_setting(setting.key, QString::number(value));
}

} // namespace settings
