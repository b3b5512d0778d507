#pragma once

// The spreadsheet library, loaded the first time a workbook is written.
//
// Its library and what it needs (zip and crypto libraries of several
// megabytes) cost every start of the program a few milliseconds of loading
// and relocating, for a feature used now and then. So the program does not
// link it: the first workbook loads it by name and takes its functions from
// it, and later workbooks use them as they are.

#include <xlsxwriter.h>

#include <QString>
#include <QStringView>

#include <vector>

namespace reports {

#define LEASE_XLSX_FUNCTIONS(X)                                                                                   \
    X(workbook_new)                                                                                              \
    X(workbook_new_opt)                                                                                          \
    X(workbook_add_worksheet)                                                                                    \
    X(workbook_add_format)                                                                                       \
    X(workbook_close)                                                                                            \
    X(worksheet_write_string)                                                                                    \
    X(worksheet_write_number)                                                                                    \
    X(worksheet_write_datetime)                                                                                  \
    X(worksheet_write_blank)                                                                                     \
    X(worksheet_write_formula_num)                                                                               \
    X(worksheet_set_column)                                                                                      \
    X(format_set_bold)                                                                                           \
    X(format_set_border)                                                                                         \
    X(format_set_num_format)                                                                                     \
    X(format_set_align)                                                                                          \
    X(lxw_strerror)

// The library's functions that the workbooks call, with their own types.
struct XlsxLibrary
{
#define LEASE_XLSX_POINTER(name) decltype(&::name) name = nullptr;
    LEASE_XLSX_FUNCTIONS(LEASE_XLSX_POINTER)
#undef LEASE_XLSX_POINTER
};

// The loaded library, or nullptr with the reason in *why ("The spreadsheet
// library ... cannot be loaded: ..."). A failed load is tried again next time.
const XlsxLibrary *xlsxLibrary(QString *why = nullptr);

// The look of a table in every workbook the program writes: the header row
// in bold with thin borders, the cells below it with hairline borders.
// `date` shows a cell's number as a date, "05-Mar-2026" as the lists show it.
enum class CellAlign : unsigned char { General, Left, Centre, Right };
inline constexpr const char *kShownDateFormat = "dd-mmm-yyyy";
lxw_format *tableFormat(const XlsxLibrary &x, lxw_workbook *book, bool header, CellAlign align = CellAlign::General,
                        bool date = false);

// Columns as wide as the longest text written in them, up to 80 characters,
// with a little room for a bold header. Every column seen gets a width, an
// empty one the narrowest; columns never seen keep the sheet's default.
// apply() may run at any time before the workbook is closed, also on a sheet
// written in constant memory.
class ColumnFit
{
public:
    void see(int col, qsizetype characters);
    void see(int col, QStringView text) { see(col, text.size()); }
    lxw_error apply(const XlsxLibrary &x, lxw_worksheet *sheet) const;

private:
    std::vector<qsizetype> m_widths;
};

} // namespace reports
