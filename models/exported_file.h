// A file the owner saves for someone else: a chart image or a PDF. Written
// with the safe write, so a save that fails leaves what was there before;
// throws StoreError with the reason.
#pragma once

#include <QByteArray>
#include <QString>

namespace exported_file {

void write(const QString& path, const QByteArray& bytes);

} // namespace exported_file
