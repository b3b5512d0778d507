#pragma once

// Reading back what the reports write: a member of a workbook (an .xlsx is a
// zip archive) and the top of a rendered page as a picture for the screens.

#include "reports/engine/Pages.h"

#include <QString>

namespace testing_support {

// The text of `member` ("xl/worksheets/sheet1.xml") of the workbook, read with
// unzip; empty when unzip is missing or fails.
QString unzipped(const QString &workbook, const QString &member);

// Paints page 1 of `pages`, its top `heightShare` of the paper, at 8% of the
// size in twips, into a PNG file. False when the file could not be written.
bool saveFirstPage(const reports::RenderedReport &pages, const QString &path, double heightShare);

} // namespace testing_support
