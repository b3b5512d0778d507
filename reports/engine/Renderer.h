#pragma once

// Layout + rows -> pages. Bands print in order: the report header once at the
// top of page 1, the page header at the top of every page, the detail band
// once per row (in a grouped layout: per group the group header, the group's
// detail rows and the group footer), the page footer at the bottom of every
// page and the report footer once after the last row.
//
// A band that does not fit what is left of the page goes to the next one;
// can-grow controls, and codes too wide for their box at the smallest size
// (Layout.h), push their band (and what lies below them) down. A band
// taller than a whole page is clipped to the page: what fits prints, the rest
// of it is dropped, and nothing runs into the page footer.
//
// ReportPager lays the pages out a slice at a time, so a preview can show
// page 1 as soon as it is complete and page the rest while the window stays
// usable; "%P" (the page count) is known when the last page is laid out. A
// report bound to rows read in blocks (BoundReport::stream) reads each block
// when the pages reach it, and keeps only the rows not yet laid out; the
// pages themselves are kept compact beyond the first few (PageList). A late
// caption (ReportSettings::setLateCaption) is computed when the pages first
// reach its section: a report footer's totals cost page 1 nothing.

#include "reports/engine/Binding.h"
#include "reports/engine/Pages.h"

#include <QDate>

#include <functional>
#include <memory>
#include <optional>

namespace reports {

struct RenderOptions
{
    QDate today = QDate::currentDate(); // the %D field
    // Called every few hundred rows with (rows done, rows in all: -1 while a
    // report read in blocks has rows left to read); returning false cancels
    // the render.
    std::function<bool(int, int)> progress;
};

class ReportPager
{
public:
    // The pager keeps `report` alive while it pages.
    explicit ReportPager(std::shared_ptr<const BoundReport> report, const RenderOptions &options = {});
    ~ReportPager();
    ReportPager(const ReportPager &) = delete;
    ReportPager &operator=(const ReportPager &) = delete;

    // Lays out about `rows` more detail rows (and whatever bands come between
    // them). True once the whole report is laid out.
    bool step(int rows);
    bool finished() const;
    // Lays out the rest at once.
    void finish();

    int rowsDone() const;
    // The detail rows in all; -1 until a report read in blocks has read its last.
    int rowCount() const;
    // The last step stopped because the rows could not be read just then (the
    // connection in the middle of another statement): step again later.
    bool waiting() const;
    // Pages whose content is final (all of them once finished).
    int readyPages() const;
    const RenderedReport &pages() const;
    RenderedReport takePages();

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

// The pages of a bound report; no value when the progress callback cancelled.
std::optional<RenderedReport> renderReport(const BoundReport &report, const RenderOptions &options = {});

// The long date printed for %D ("Thursday, March 05, 2026").
QString longDate(const QDate &date);

// What a text box without a format prints: a stored date ("2026-03-05") as
// dd-MMM-yyyy ("05-Mar-2026"), anything else as its default text.
QString unformattedText(const QVariant &value);

} // namespace reports
