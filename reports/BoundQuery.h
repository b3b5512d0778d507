#pragma once

// A statement text with the values bound to its "?" marks, as the report
// windows build them from their criteria.

#include "core/db/Connection.h"

#include <QStringList>

#include <QString>

namespace reports {

struct BoundQuery
{
    QString sql;
    core::db::Params params;
    // A printout's rows may give their unique order (output columns, see
    // reports::KeyedRows): the print then reads them a block at a time.
    QStringList key;
};

} // namespace reports
