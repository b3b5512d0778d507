#pragma once

// A statement text with the values bound to its "?" marks, as the report
// windows build them from their criteria.

#include "core/db/Connection.h"

#include <QString>
#include <QStringList>

namespace reports {

struct BoundQuery
{
    QString sql;
    core::db::Params params;
    // A list's key (core::GridReading::key): the columns it is ordered by,
    // unique together, from which the list reads on; none, the list is read
    // on by passing over the rows it has. Its first `shownColumns` columns
    // are shown (0: all); key columns not shown follow them.
    QStringList key;
    int shownColumns = 0;
};

} // namespace reports
