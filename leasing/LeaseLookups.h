#pragma once

// What the lease window looks up: the parties by code and the units in stock.

#include "core/db/Connection.h"

#include <QString>

#include <optional>

namespace leasing {

// A customer or guarantor as the lease window shows it ("" for empty columns).
struct Party
{
    int id = 0;
    QString name, fatherName, contact, address;
};

std::optional<Party> findCustomer(core::db::Connection &cnn, int cid);
// A guarantor other than `except` (the first guarantor when looking up the
// second; 0 excludes none).
std::optional<Party> findGuarantor(core::db::Connection &cnn, int gid, int except = 0);

// The stock search options by their index; the window shows them in the order
// of kStockSearchPositions.
enum StockSearch {
    AllAvailable = 0,
    ByCompany = 1,
    ByName = 2,
    ByChassis = 3,
    ByModel = 4,
    ByGodown = 5,
    ByEngine = 6,
};
inline constexpr int kStockSearchPositions[7] = {AllAvailable, ByCompany, ByName, ByChassis,
                                                 ByEngine,     ByModel,   ByGodown};

struct Query
{
    QString sql;
    core::db::Params params;
    // The result columns the rows are ordered by, unique together: a long
    // list reads on from the last row's (core::GridReading::key).
    QStringList key;
};

// Units in stock (Qty above 0) whose chosen field begins with `text` (taken
// literally, %, _ and \ included), or of the godown whose number `text`
// begins with; "All available" lists every unit in stock. In the order of the
// units' numbers (PDID). Columns: Company, PName, MColor, CC, ModelNo, GDID,
// Qty, PID, PDID, EngineNo, ChassisNo, Sale.
Query stockSearch(int option, const QString &text);
// The godown's name, empty when no godown has the number.
QString godownName(core::db::Connection &cnn, double gdid);

// The stock list's columns: the grid's fixed column, then the statement's.
struct StockCol
{
    enum : int { Company = 1, PName, MColor, CC, ModelNo, GDID, Qty, PID, PDID, EngineNo, ChassisNo, Sale, Count };
};

} // namespace leasing
