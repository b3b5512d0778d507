/*
 * Loads the spreadsheet library at run time by its soname and fills one table of function
 * pointers, one for each name in the header's list, which the workbook code calls through.
 * xlsxLibrary keeps that table in statics after the first load that succeeds; after a failed load
 * the next call tries again. tableFormat and ColumnFit use the table to make the header and body
 * formats and to set column widths gathered while the cells were written.
 */
#include "reports/XlsxLibrary.h"

#include <dlfcn.h>

#include <algorithm>

namespace reports {

namespace {

// The functions are resolved into a local table first, so the kept table changes only when every
// name was found; the first missing name is the one reported.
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
    // Callers get a pointer to the static table, not a copy, and nullptr while no load has
    // succeeded.
    return loaded ? &library : nullptr;
}

lxw_format *tableFormat(const XlsxLibrary &x, lxw_workbook *book, bool header, CellAlign align, bool date)
{
    lxw_format *format = x.workbook_add_format(book);
    if (header) {
        x.format_set_bold(format);
        x.format_set_border(format, LXW_BORDER_THIN);
    } else {
        x.format_set_border(format, LXW_BORDER_HAIR);
    }
    // A date cell holds the spreadsheet's date number, and this format shows it as "05-Mar-2026".
    if (date)
        x.format_set_num_format(format, kShownDateFormat);
    switch (align) {
    case CellAlign::Left: x.format_set_align(format, LXW_ALIGN_LEFT); break;
    case CellAlign::Centre: x.format_set_align(format, LXW_ALIGN_CENTER); break;
    case CellAlign::Right: x.format_set_align(format, LXW_ALIGN_RIGHT); break;
    case CellAlign::General: break;
    }
    return format;
}

void ColumnFit::see(int col, qsizetype characters)
{
    if (col < 0)
        return;
    // New slots start at -1 for "never seen", so a column between two seen ones keeps the sheet's
    // default width.
    if (size_t(col) >= m_widths.size())
        m_widths.resize(size_t(col) + 1, -1);
    // characters is a count of UTF-16 code units, as QStringView::size gives.
    m_widths[size_t(col)] = std::max(m_widths[size_t(col)], characters);
}

lxw_error ColumnFit::apply(const XlsxLibrary &x, lxw_worksheet *sheet) const
{
    constexpr qsizetype kWidest = 80;
    for (size_t c = 0; c < m_widths.size(); ++c) {
        if (m_widths[c] < 0)
            continue;
        // A bold header needs a little more room than its characters.
        const double width = double(std::min(kWidest, m_widths[c])) * 1.1 + 2;
        const lxw_error error = x.worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
        if (error != LXW_NO_ERROR)
            return error;
    }
    return LXW_NO_ERROR;
}

} // namespace reports
