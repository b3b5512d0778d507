/*
 * Copies a list grid into a new .xlsx workbook that the user names, then opens it. Two static
 * hooks can replace the save dialog and the desktop opener; while they are empty, the real dialog
 * and QDesktopServices are used. FlexExcel picks the path, adds the suffix, prepares an owner-only
 * file, and writes the sheet that sheetOf builds from the grid model while it drives the progress
 * bar. It then hides the bar and either shows the failure or opens the file.
 */
#include "reports/ui/FlexExcel.h"

#include "core/OwnerOnly.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QProgressBar>

namespace reports::ui {

namespace {

std::function<QString(const QString &)> &chooser()
{
    // Function-local statics, so each hook exists at its first use; an empty function means the
    // default is used.
    static std::function<QString(const QString &)> f;
    return f;
}

std::function<void(const QUrl &)> &opener()
{
    static std::function<void(const QUrl &)> f;
    return f;
}

QString chooseFile(QWidget *parent)
{
    const QString folder = core::session().paths.dataFolder();
    // The suggestion is "List.xlsx" in the session's data folder, whether or not a hook does the
    // choosing.
    const QString suggested = QDir(folder).filePath(QStringLiteral("List.xlsx"));
    if (chooser())
        return chooser()(suggested);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save Workbook"), suggested,
                                        QStringLiteral("Excel Workbook (*.xlsx)"));
}

} // namespace

SheetSource sheetOf(const core::GridModel &grid)
{
    SheetSource sheet;
    sheet.rows = grid.rows();
    sheet.cols = grid.cols();
    // The lambda keeps a reference to the grid model, so the returned source is only usable while
    // that model lives.
    sheet.cell = [&grid](int row, int col) { return grid.cell(row, col); };
    for (int c = 0; c < sheet.cols; ++c)
        sheet.alignment.push_back(grid.colAlignment(c));
    return sheet;
}

void setWorkbookFileChooser(std::function<QString(const QString &)> f)
{
    chooser() = std::move(f);
}

void setWorkbookOpener(std::function<void(const QUrl &)> f)
{
    opener() = std::move(f);
}

bool FlexExcel(core::FlexGrid &grid, QProgressBar &progress, const WorkbookOptions &options)
{
    QString path = chooseFile(grid.window());
    // An empty path is a cancelled choice: nothing is shown and false is returned.
    if (path.isEmpty())
        return false;
    // The check ignores case, so "List.XLSX" is kept as it is, while "List" becomes "List.xlsx".
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");

    // Counts every row but the first, and at least 1, so the bar's range is never empty.
    const int rows = std::max(1, grid.rows() - 1);
    progress.setRange(0, rows);
    progress.setValue(0);
    progress.setVisible(true);
    WorkbookOptions withProgress = options;
    // The bar moves about a hundred times: 2500 rows gives a step of 25, and under 200 rows it
    // moves on every row. Leaving out user input keeps the window painting without letting clicks
    // act mid-write.
    const int step = std::max(1, rows / 100);
    // Captures locals by reference, so it is only valid during this call; the caller's own
    // callback still hears every row.
    withProgress.progress = [&](int done, int all) {
        if (options.progress)
            options.progress(done, all);
        if (done % step == 0 || done == all) {
            progress.setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    // The workbook is its owner's alone from its first byte.
    QString error;
    // If preparing the file fails, `error` holds its message and no workbook is written.
    if (core::prepareOwnerOnlyFile(path, &error))
        error = writeGridWorkbook(path, sheetOf(*grid.gridModel()), withProgress);
    // Hidden before any message box, on success and failure alike.
    progress.setVisible(false);
    if (!error.isEmpty()) {
        core::MsgBox(QStringLiteral("The workbook %1 could not be written: %2").arg(QDir::toNativeSeparators(path), error),
                     core::vbCritical, QStringLiteral("To Excel"), grid.window());
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // A set opener hook takes the place of the desktop's spreadsheet handler.
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
    return true;
}

} // namespace reports::ui
