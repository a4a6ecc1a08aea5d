/*
 * Opens libzip at run time and fills a table of function pointers from it, once. Opening reports
 * failure as text, which the accessor turns into a StoreError.
 */
#include "store/zip_library.h"

#include "store/store_error.h"

#include <QString>
#include <QStringList>
#include <dlfcn.h>

namespace storage {

namespace {

// What was opened, or why nothing was.
struct Loaded {
    ZipLibrary functions;
    QString error;
};

Loaded open_libzip() {
    Loaded out;
    const char* const soname = TAVIMOR_LIBZIP_SONAME;
    // RTLD_NOW resolves the library's undefined functions here, so a lack shows up as a failed
    // load rather than in the middle of a backup; RTLD_LOCAL keeps its symbols out of later
    // libraries' lookups.
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        out.error = QStringLiteral("The zip library (%1) that backups need could not be loaded: %2")
                        .arg(QString::fromUtf8(soname), QString::fromLocal8Bit(::dlerror()));
        return out;
    }
    // Never closed: the functions are used until the program ends.
    QStringList missing;
// Run once per listed name, it gathers every missing one, so the error names them together.
#define TAVIMOR_ZIP_LOOKUP(name)                                                                   \
    out.functions.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));              \
    if (!out.functions.name)                                                                       \
        missing << QStringLiteral(#name);
    TAVIMOR_ZIP_FUNCTIONS(TAVIMOR_ZIP_LOOKUP)
#undef TAVIMOR_ZIP_LOOKUP
    if (!missing.isEmpty())
        out.error = QStringLiteral("The zip library (%1) that backups need lacks %2.")
                        .arg(QString::fromUtf8(soname), missing.join(QStringLiteral(", ")));
    return out;
}

} // namespace

const ZipLibrary& libzip() {
    // A failure is kept too: open_libzip returns it instead of throwing, so later calls throw the
    // same message without trying again.
    static const Loaded loaded = open_libzip(); // thread-safe, once
    if (!loaded.error.isEmpty())
        throw StoreError(loaded.error);
    return loaded.functions;
}

} // namespace storage
