#pragma once

// A statement text with the values bound to its "?" marks, as the report
// windows build them from their criteria.

#include "core/db/Connection.h"

#include <QString>

namespace reports {

struct BoundQuery
{
    QString sql;
    core::db::Params params;
};

} // namespace reports
