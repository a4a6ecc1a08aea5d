// The store's one kind of failure: a file-system failure, with a
// description fit to show the owner.
#pragma once

#include <QString>
#include <stdexcept>

namespace storage {

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    QString description() const { return m_description; }

private:
    QString m_description;
};

// A change refused because the data file would be larger than the store
// reads back (MAX_DATA_FILE_BYTES); nothing was written.
class FileTooLarge : public StoreError {
public:
    using StoreError::StoreError;
};

} // namespace storage
