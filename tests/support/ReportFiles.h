#pragma once

// Reading back what the reports write: the top of a rendered page as a
// picture for the screens (workbooks: WorkbookFile.h).

#include "reports/engine/Pages.h"

#include <QString>

namespace testing_support {

// Paints page 1 of `pages`, its top `heightShare` of the paper, at 8% of the
// size in twips, into a PNG file. False when the file could not be written.
bool saveFirstPage(const reports::RenderedReport &pages, const QString &path, double heightShare);

} // namespace testing_support
