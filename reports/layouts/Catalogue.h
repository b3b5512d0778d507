#pragma once

// The report layouts of the program, declared as data. Each catalogue group
// (lists, documents, ledgers and period reports) has its own source file; the
// order of declaration inside a section is the stored order that binding by
// position relies on.

#include "reports/engine/Layout.h"

#include <initializer_list>
#include <vector>

namespace reports {

// The layout of that name (ignoring case), or nullptr.
const Layout *findLayout(const QString &name);
const std::vector<Layout> &allLayouts();

namespace layouts {

void addListLayouts(std::vector<Layout> &out);
void addDocumentLayouts(std::vector<Layout> &out);
void addLedgerLayouts(std::vector<Layout> &out);
void addSectionLayouts(std::vector<Layout> &out);
void addPeriodLayouts(std::vector<Layout> &out);
void addCashLayouts(std::vector<Layout> &out);

// Shared pieces of design.
FontSpec arial(double size = 8.25, bool bold = false);
FontSpec times(double size = 11.25, bool bold = true);
inline FontSpec captionFont() { return arial(8.25, true); }

// Marks the named controls of the section as holding codes (Layout.h: they
// print whole, smaller or on a second line). Throws LayoutError for a name
// the section does not have.
void holdCodes(Section &section, std::initializer_list<const char *> names);

// Lbcomp, Lbadd1, Lbadd2 and LbTel (the contact number, a code), centred on
// the report width.
void businessHeader(Section &reportHeader, int reportWidth, int top = 0);
// The resource path of a picture drawn for the layouts (reports/pictures/,
// listed in reports/reports.qrc): picture("invoice-logo-left.svg"). Makes sure
// the program's report resources are loaded.
QString picture(const QString &fileName);

// A centred title label, 2880 wide unless a long title needs more.
Control &titleLabel(Section &section, const QString &name, const QString &text, int reportWidth, int top,
                    const FontSpec &font = times(), int labelWidth = 2880);

} // namespace layouts
} // namespace reports
