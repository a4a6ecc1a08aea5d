/*
 * Looks keys up by walking a list from the front, which preserves the order of the items at the
 * cost of a search per call. Keys match exactly, including case.
 */
#include "store/key_values.h"

#include <algorithm>

namespace storage {

// The fallback stands in only for a missing key; a stored empty text is returned as it is.
QString KeyValues::value(const QString& key, const QString& fallback) const {
    for (const auto& item : m_items)
        if (item.first == key)
            return item.second;
    return fallback;
}

bool KeyValues::contains(const QString& key) const {
    return std::any_of(m_items.cbegin(), m_items.cend(),
                       [&](const auto& item) { return item.first == key; });
}

void KeyValues::set(const QString& key, const QString& value) {
    for (auto& item : m_items) {
        if (item.first == key) {
            item.second = value;
            return;
        }
    }
    m_items.append({key, value});
}

void KeyValues::remove(const QString& key) {
    m_items.removeIf([&](const auto& item) { return item.first == key; });
}

QStringList KeyValues::keys() const {
    QStringList out;
    for (const auto& item : m_items)
        out.append(item.first);
    return out;
}

} // namespace storage
