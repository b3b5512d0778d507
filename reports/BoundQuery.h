#pragma once

#include "core/db/Connection.h"

#include <QString>

namespace reports {

// A statement of a report window with the values bound to its "?" marks.
struct BoundQuery
{
    QString sql;
    core::db::Params params;
};

} // namespace reports
