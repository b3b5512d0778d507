#include "reports/XlsxLibrary.h"

#include <dlfcn.h>

namespace reports {

namespace {

bool load(XlsxLibrary &library, QString *why)
{
    // RTLD_NOW: a function missing from the installed library shows here,
    // not halfway through a workbook.
    void *handle = dlopen(LEASE_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (why)
            *why = QStringLiteral("The spreadsheet library %1 cannot be loaded: %2")
                       .arg(QLatin1String(LEASE_XLSXWRITER_SONAME), QString::fromLocal8Bit(dlerror()));
        return false;
    }
    XlsxLibrary found;
    const char *missing = nullptr;
#define LEASE_XLSX_RESOLVE(name)                                                                                  \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(handle, #name));                                    \
    if (!found.name && !missing)                                                                                  \
        missing = #name;
    LEASE_XLSX_FUNCTIONS(LEASE_XLSX_RESOLVE)
#undef LEASE_XLSX_RESOLVE
    if (missing) {
        if (why)
            *why = QStringLiteral("The spreadsheet library %1 has no function %2.")
                       .arg(QLatin1String(LEASE_XLSXWRITER_SONAME), QLatin1String(missing));
        dlclose(handle);
        return false;
    }
    // Kept loaded for the rest of the run.
    library = found;
    return true;
}

} // namespace

const XlsxLibrary *xlsxLibrary(QString *why)
{
    static XlsxLibrary library;
    static bool loaded = false;
    if (!loaded)
        loaded = load(library, why);
    return loaded ? &library : nullptr;
}

} // namespace reports
