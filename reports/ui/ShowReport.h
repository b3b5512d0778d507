#pragma once

// How windows print: ShowReport binds a layout to a query and shows it in the
// layout's one preview window; SetReportHeader (reports/engine/Binding.h) fills
// the business header. A print that cannot go on (the query fails, the layout
// needs more columns than the query gives, a label is missing) shows a
// critical message and leaves the preview as it was.

#include "core/db/Connection.h"
#include "reports/engine/Binding.h"

#include <QWidget>

#include <functional>

namespace reports {

class ReportPreview;

// Binds `layoutName` to the rows of `sql` (typed values bound to its "?"
// marks through `params`) on the shared connection and shows it; with
// `header` the business header is printed. `settings` holds the captions and
// hidden controls of this opening only. False when nothing was shown.
// Given the unique order of its rows (`key`, output columns in the order of
// the query's ORDER BY, never Null: see KeyedRows), the rows are read a block
// at a time as the pages need them, whatever the period printed.
bool ShowReport(const QString &layoutName, const QString &sql, bool header, const ReportSettings &settings = {},
                const core::db::Params &params = {}, const RowKey &key = {});
bool ShowReport(core::db::Connection &cnn, const Layout &layout, const QString &sql, bool header,
                const ReportSettings &settings = {}, const core::db::Params &params = {}, const RowKey &key = {});

// For windows that open their own rows and set the header themselves: shows
// an already bound report (see prepareReport, bindReport and, for grouped
// layouts, bindGroupedReport). Page 1 shows at once; the rest is paged while
// the window stays usable.
bool showBoundReport(BoundReport report);

// The frame places preview windows inside itself; without a host (tests) a
// preview is a top-level window.
void setPreviewHost(std::function<void(QWidget *)> host);

// The preview window of a layout while it is open, else nullptr (also while
// a closed one waits to be destroyed).
ReportPreview *findPreview(const QString &layoutName);

} // namespace reports
