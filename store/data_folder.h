// The data folder "data" beside the program.
#pragma once

#include <QString>

namespace storage {

// Created when missing; the first touch in a session puts right what a
// cut-short restore or save left (see data_folder.cpp).
QString data_dir();
QString data_path(const QString& file_name);

} // namespace storage
