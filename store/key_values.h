// An ordered map of text to text, each key once: how the profile and the
// settings files are read.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <utility>

namespace storage {

// An ordered map of text to text: the Profile and the Settings.
class KeyValues {
public:
    KeyValues() = default;
    // Items in order, each key once.
    explicit KeyValues(QList<QPair<QString, QString>> items) : m_items(std::move(items)) {}
    QString value(const QString& key, const QString& fallback = QString()) const;
    bool contains(const QString& key) const;
    // Replaces the value in place, or appends the key at the end.
    void set(const QString& key, const QString& value);
    void remove(const QString& key);
    QStringList keys() const;
    const QList<QPair<QString, QString>>& items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty(); }
    qsizetype size() const { return m_items.size(); }
    friend bool operator==(const KeyValues&, const KeyValues&) = default;

private:
    QList<QPair<QString, QString>> m_items;
};

} // namespace storage
