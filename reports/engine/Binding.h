#pragma once

// Binding a layout to the rows of a query. The k-th text box of the detail
// section (in stored order) shows the k-th column, whatever either is called;
// text boxes of other sections and Sum functions find their column by name,
// ignoring case. Everything is checked here, before any preview is touched.
//
// A grouped layout (with Section6/Section7, see Layout.h) is bound to two data
// sets instead, with bindGroupedReport: the heads (one group each) and the
// detail rows, related by a key column of each. There every text box finds its
// column by name in the data set it reads, and Sum functions in the detail set:
//
//     GroupedRows data{.head = {"InstallmentHead", cnn.query(headSql, {lid})},
//                      .child = {"InstDetail", cnn.query(childSql, {lid})},
//                      .headKey = "LID", .childKey = "LID"};
//     ReportSettings settings;
//     SetReportHeader(cnn, settings);
//     showBoundReport(bindGroupedReport(layout, std::move(data), settings));

#include "core/db/Connection.h"
#include "reports/engine/Layout.h"
#include "reports/engine/ReportRows.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <stdexcept>

namespace reports {

// A print that cannot go on: a detail text box without a column, a function
// naming a missing column, a label that the layout does not have.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A caption computed on a connection when its section is first laid out
// (ReportSettings::setLateCaption): not before, and once.
struct LateCaption
{
    core::db::Connection *cnn = nullptr;
    std::weak_ptr<const void> open; // the database `cnn` had open when the caption was set
    std::function<QString()> text;
};

// What one opening sets before showing a layout: captions of labels and
// controls to hide, by section and control name (ignoring case). Each opening
// starts from the layout's stored captions; nothing carries over.
class ReportSettings
{
public:
    void setCaption(const QString &section, const QString &control, const QString &caption);
    // A caption whose text costs a pass over the data (a footer's totals):
    // `text` runs on `cnn` when the pages first lay out its section, so
    // page 1 does not wait for it, and once. It waits while `cnn` is in the
    // middle of another statement, as the rows read in blocks do; a DbError
    // it throws ends the paging as a failing read of the rows does.
    void setLateCaption(const QString &section, const QString &control, core::db::Connection &cnn,
                        std::function<QString()> text);
    void hide(const QString &section, const QString &control);
    // Adds the captions and hidden controls of `later`, its captions winning.
    void append(const ReportSettings &later);

    struct Caption
    {
        QString section, control, text;
        LateCaption late; // set: `text` is computed late
    };
    struct Hidden
    {
        QString section, control;
    };
    const QList<Caption> &captions() const { return m_captions; }
    const QList<Hidden> &hiddenControls() const { return m_hidden; }

private:
    QList<Caption> m_captions;
    QList<Hidden> m_hidden;
};

// One data set of a grouped report, under the name its text boxes use as member.
struct DataSet
{
    QString member;
    core::db::Recordset rows;
};

// The data of a grouped report: the heads, the detail rows, and the columns
// that relate them (a detail row belongs to every head whose key value it
// carries; detail rows of no head are not printed).
struct GroupedRows
{
    DataSet head;
    DataSet child;
    QString headKey;
    QString childKey;
};

// A layout with its rows, columns resolved and settings applied.
struct BoundReport
{
    const Layout *layout = nullptr;
    core::db::Recordset rows;                // the detail rows, read whole
    // Instead of `rows`: the detail rows read as the pages need them (a bound
    // report of this kind is paged once).
    std::shared_ptr<ReportRows> stream;
    QHash<const Control *, int> columnOf;    // text boxes and Sum functions
    QHash<const Control *, QString> captions; // labels whose caption the opener set
    QHash<const Control *, LateCaption> lateCaptions; // labels whose caption is computed late
    QSet<const Control *> hidden;

    // Grouped reports only.
    bool grouped = false;
    core::db::Recordset heads;             // one row per group
    std::vector<std::vector<int>> groups;  // per head row, its detail rows in order
    QSet<const Control *> readsHead;       // text boxes that show the head row
};

// Checks and binds; throws ReportError. The layout must outlive the result.
// A grouped layout is refused here: it needs bindGroupedReport.
BoundReport bindReport(const Layout &layout, core::db::Recordset rows, const ReportSettings &settings);
// The same with rows read as the pages need them. A layout that prints a
// function over every row before its report footer needs them whole first
// (readsRowsWhole) and is refused here.
BoundReport bindReport(const Layout &layout, std::unique_ptr<ReportRows> rows, const ReportSettings &settings);
bool readsRowsWhole(const Layout &layout);

// Binds a grouped layout to its heads and detail rows; throws ReportError
// when a text box names no column, a data set the opener did not give, or a
// column its set does not have, and when a key column is missing.
BoundReport bindGroupedReport(const Layout &layout, GroupedRows data, const ReportSettings &settings);

// Fills the captions of Lbcomp, Lbadd1, Lbadd2 and LbTel from Info rows 1 to 4
// (column Valu). An empty or missing row prints empty.
void SetReportHeader(core::db::Connection &cnn, ReportSettings &settings);

// Runs the query and binds the layout: the whole preparation of a print.
// Throws core::db::DbError when the query fails, ReportError when it does not
// fit the layout (or the layout lacks the header labels and header is true).
// Given the unique order of the query's rows (`key`, see KeyedRows), the rows
// are read in blocks as the pages need them, unless the layout needs them
// whole (readsRowsWhole); without it they are read whole before paging.
BoundReport prepareReport(core::db::Connection &cnn, const Layout &layout, const QString &sql, bool header,
                          const ReportSettings &settings = {}, const core::db::Params &params = {},
                          const RowKey &key = {});

} // namespace reports
