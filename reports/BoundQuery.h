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
    // The columns the rows are ordered by, unique together, from which a
    // list (core::GridReading::key) or a printout (reports::KeyedRows) reads
    // on a block at a time; none, a list is read on by passing over the rows
    // it has and a printout is read whole. Its first `shownColumns` columns
    // are shown in a list (0: all); key columns not shown follow them.
    QStringList key;
    int shownColumns = 0;
};

} // namespace reports
