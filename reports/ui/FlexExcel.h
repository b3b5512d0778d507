#pragma once

// "To Excell": a list grid copied into a new workbook file (see
// reports/Workbook.h for what the workbook holds). The user picks the file,
// by default in the program's data folder; the window's progress bar shows
// the advance and is hidden again at the end, whatever happened. A failure is
// shown in a critical box; a written workbook is opened with the desktop's
// handler for spreadsheets.

#include "reports/Workbook.h"

#include <QString>
#include <QUrl>

#include <functional>

class QProgressBar;

namespace core {
class FlexGrid;
class GridModel;
}

namespace reports::ui {

// Copies the grid into a workbook. True when the file was written; false when
// the user cancelled the file choice or the writing failed (shown).
bool FlexExcel(core::FlexGrid &grid, QProgressBar &progress, const WorkbookOptions &options = {});

// The grid's texts and alignments as the workbook writer reads them.
SheetSource sheetOf(const core::GridModel &grid);

// Test hooks: the file choice (given the suggested path; empty = cancelled)
// and the opening of the written file. Empty functions restore the defaults.
void setWorkbookFileChooser(std::function<QString(const QString &suggested)> chooser);
void setWorkbookOpener(std::function<void(const QUrl &file)> opener);

} // namespace reports::ui
