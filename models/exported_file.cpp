#include "models/exported_file.h"

#include "store/safe_write.h"

namespace exported_file {

void write(const QString& path, const QByteArray& bytes) {
    storage::atomic_write(path, [&](QByteArray& out) { out = bytes; });
}

} // namespace exported_file
