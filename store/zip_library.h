// libzip, opened the first time a backup is made or read: the program's
// start doesn't pay for loading it and the crypto library it pulls in.
#pragma once

#include <zip.h>

namespace storage {

// The libzip functions the backups use, under their own names.
#define TAVIMOR_ZIP_FUNCTIONS(X)                                                                   \
    X(zip_close)                                                                                   \
    X(zip_discard)                                                                                 \
    X(zip_error_fini)                                                                              \
    X(zip_error_init)                                                                              \
    X(zip_error_init_with_code)                                                                    \
    X(zip_error_strerror)                                                                          \
    X(zip_fclose)                                                                                  \
    X(zip_file_add)                                                                                \
    X(zip_file_set_mtime)                                                                          \
    X(zip_file_strerror)                                                                           \
    X(zip_fopen_index)                                                                             \
    X(zip_fread)                                                                                   \
    X(zip_get_name)                                                                                \
    X(zip_get_num_entries)                                                                         \
    X(zip_open)                                                                                    \
    X(zip_open_from_source)                                                                        \
    X(zip_set_file_compression)                                                                    \
    X(zip_source_buffer)                                                                           \
    X(zip_source_buffer_create)                                                                    \
    X(zip_source_close)                                                                            \
    X(zip_source_error)                                                                            \
    X(zip_source_free)                                                                             \
    X(zip_source_keep)                                                                             \
    X(zip_source_open)                                                                             \
    X(zip_source_read)                                                                             \
    X(zip_stat_index)                                                                              \
    X(zip_stat_init)                                                                               \
    X(zip_strerror)

struct ZipLibrary {
// The argument is a name, which can't be put in parentheses here.
#define TAVIMOR_ZIP_MEMBER(name)                                                                   \
    decltype(&::name) name = nullptr; // NOLINT(bugprone-macro-parentheses)
    TAVIMOR_ZIP_FUNCTIONS(TAVIMOR_ZIP_MEMBER)
#undef TAVIMOR_ZIP_MEMBER
};

// The library, opened on the first call. Throws StoreError saying why when
// it can't be opened or lacks a function.
const ZipLibrary& libzip();

} // namespace storage
