// The data folder: "data" beside a portable copy of the program, the user's
// data folder for an installed one (Store::data_folder).
#pragma once

#include <QString>

namespace storage {

// Created when missing; the first touch in a session puts right what a
// cut-short restore or save left (see data_folder.cpp).
QString data_dir();
QString data_path(const QString& file_name);
// Where the data folder is, without making it or putting anything right
// (the lock's place is found before the lock is taken).
QString data_folder_path();

} // namespace storage
