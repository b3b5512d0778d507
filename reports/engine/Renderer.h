#pragma once

// Layout + rows -> pages. Bands print in order: the report header once at the
// top of page 1, the page header at the top of every page, one detail band per
// row, the page footer at the bottom of every page and the report footer once
// after the last row. A detail band that does not fit the page goes to the
// next one; can-grow controls push their band (and what lies below them) down.

#include "reports/engine/Binding.h"
#include "reports/engine/Pages.h"

#include <QDate>

#include <functional>
#include <optional>

namespace reports {

struct RenderOptions
{
    QDate today = QDate::currentDate(); // the %D field
    // Called every few hundred rows with (rows done, rows in all); returning
    // false cancels the render.
    std::function<bool(int, int)> progress;
};

// The pages of a bound report; no value when the progress callback cancelled.
std::optional<RenderedReport> renderReport(const BoundReport &report, const RenderOptions &options = {});

// The long date printed for %D ("Thursday, March 05, 2026").
QString longDate(const QDate &date);

} // namespace reports
