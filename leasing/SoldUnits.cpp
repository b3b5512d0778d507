#include "leasing/SoldUnits.h"

#include "core/Conventions.h"
#include "core/LikeSearch.h"

#include <QRegularExpression>

#include <functional>

#include <algorithm>
#include <vector>

namespace leasing {

const SoldUnitOption &soldUnitOption(int option)
{
    static const SoldUnitOption options[kSoldUnitOptions] = {
        {QStringLiteral("Client Name"), QStringLiteral("Enter Client Name")},
        {QStringLiteral("Mobile #"), QStringLiteral("Enter Client Mobile #")},
        {QStringLiteral("Client CNIC #"), QStringLiteral("Enter Client CNIC #")},
        {QStringLiteral("Client Address"), QStringLiteral("Enter Client Address hint")},
        {QStringLiteral("Guaranter"), QStringLiteral("Enter Client Guaranter Name")},
        {QStringLiteral("Model #"), QStringLiteral("Enter Model Number")},
        {QStringLiteral("Chasis #"), QStringLiteral("Enter Chassis Number")},
        {QStringLiteral("Engine #"), QStringLiteral("Enter Engine Number")},
    };
    return options[std::clamp(option, 0, kSoldUnitOptions - 1)];
}

namespace {

// The sales whose chassis or engine number may hold a text, as the index of
// the sold units' numbers names them: leases by LID, dealer invoices by
// InvnO, general sales by InvnO.
struct IndexedSales
{
    std::vector<qint64> leases, dealerInvoices, generalSales;
    qsizetype found = 0; // index rows read (each a sale)
};

// The FTS5 phrase of `text` in `column`: the rows holding the text anywhere,
// letters in either case.
QString phraseOf(const QString &column, const QString &text)
{
    QString phrase = text;
    phrase.replace(u'"', QStringLiteral("\"\""));
    return column + QStringLiteral(" : \"") + phrase + u'"';
}

// The index rows of `phrase`, at most `limit` of them (found tells whether
// there were more). A dealer line's row is numbered after its rowid, which a
// VACUUM may change, so its invoice is found through its number instead.
IndexedSales indexedSales(core::db::Connection &cnn, const QString &column, const QString &phrase, qint64 limit)
{
    IndexedSales sales;
    bool dealerLines = false;
    core::db::Statement rows =
        cnn.prepare(QStringLiteral("select rowid from SoldUnitNumbers where SoldUnitNumbers match ? limit ?"));
    rows.bindAll({phrase, limit});
    while (rows.step()) {
        const qint64 id = rows.integer(0);
        ++sales.found;
        switch (id % 4) {
        case 1:
            sales.leases.push_back(id / 4);
            break;
        case 2:
            dealerLines = true;
            break;
        case 3:
            sales.generalSales.push_back(id / 4);
            break;
        default:
            break;
        }
    }
    if (dealerLines && sales.found < limit) {
        core::db::Statement invoices = cnn.prepare(
            QStringLiteral("select distinct SD.InvnO from SoldUnitNumbers N join SaleDetail SD on SD.%1 = N.%2 "
                           "where SoldUnitNumbers match ? and N.rowid % 4 = 2 and SD.InvnO is not null")
                .arg(column == QLatin1String("EngineNo") ? QStringLiteral("engineNo") : column, column));
        invoices.bindAll({phrase});
        while (invoices.step())
            sales.dealerInvoices.push_back(invoices.integer(0));
    }
    return sales;
}

// Numbers the index gave, "in (...)": whole numbers read from the database,
// never typed text, written as they are so that the list can be as long as
// the sales it names.
QString idsIn(const std::vector<qint64> &ids)
{
    QString list;
    list.reserve(qsizetype(ids.size()) * 8);
    for (const qint64 id : ids) {
        if (!list.isEmpty())
            list += u',';
        list += QString::number(id);
    }
    return QStringLiteral(" in (") + list + u')';
}

// UnionSale's three kinds of sale (migration step 17), read kind by kind:
// each kind is read in the list's order (through an index of the searched
// column where it has one) and the engine merges them, so that the first
// rows come before every sale has been looked up and sorted, which reading
// the view does (it is a union of joins, which the engine reads whole).
// The rows and their columns are the view's.
enum Kind { LeaseKind, DealerKind, GeneralKind };

// UnionSale's columns, then the row of the sale's own table (RowKey), which
// the list is not shown.
constexpr int kShownColumns = 17;
const char *const kKindSelect[] = {
    "SELECT L.LID AS SaleID, L.Ldate AS SaleDate, C.Name AS Name, C.Address AS Address, C.Contact AS ContactNo, "
    "C.cnic AS CNIC, P.PName AS PName, M.CmpName AS Company, U.engineNo AS EngineNo, U.ModelNo AS ModelNo, "
    "U.ChassisNo AS ChassisNo, P.CC AS CC, L.PaperDel AS PaperDel, L.Deliveredby AS DeliveredBy, "
    "L.PaperDate AS DeliveredDate, 'L' AS Kind, G.Name AS GName, L.rowid AS RowKey",
    "SELECT S.InvnO AS SaleID, S.Dat AS SaleDate, D.Name AS Name, D.Address AS Address, D.Contact AS ContactNo, "
    "NULL AS CNIC, coalesce(P.PName, SD.PName) AS PName, M.CmpName AS Company, SD.engineNo AS EngineNo, "
    "SD.ModelNo AS ModelNo, SD.ChassisNo AS ChassisNo, P.CC AS CC, 0 AS PaperDel, NULL AS DeliveredBy, "
    "NULL AS DeliveredDate, 'D' AS Kind, NULL AS GName, SD.rowid AS RowKey",
    "SELECT I.InvnO AS SaleID, I.dat AS SaleDate, I.Name AS Name, I.Address AS Address, I.ContactNo AS ContactNo, "
    "I.cnic AS CNIC, I.PName AS PName, I.Company AS Company, I.engineNo AS EngineNo, I.ModelNo AS ModelNo, "
    "I.ChassisNo AS ChassisNo, I.CC AS CC, I.PaperDel AS PaperDel, I.DelBy AS DeliveredBy, "
    "I.DelDate AS DeliveredDate, 'G' AS Kind, NULL AS GName, I.rowid AS RowKey",
};

// The joins of a lease: the customer, the guarantor, the unit, then its
// product and maker.
struct LeaseJoin
{
    const char *alias, *table, *key;
};
const LeaseJoin kLeaseParties[] = {{"C", "Customer", "CID"}, {"G", "Guarantor", "GID"}, {"U", "Purchase", "PDID"}};
const char *const kLeaseProduct =
    " LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = L.PID)"
    " LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID)";
const char *const kDealerFrom = " FROM SaleDetail SD JOIN SaleM S ON S.InvnO = SD.InvnO";
const char *const kDealerParty = " LEFT JOIN Dealer D ON D.rowid = (SELECT min(rowid) FROM Dealer WHERE DID = S.DID)";
const char *const kDealerProduct =
    " LEFT JOIN Product P ON P.rowid = (SELECT min(rowid) FROM Product WHERE PID = SD.PID)"
    " LEFT JOIN Company M ON M.rowid = (SELECT min(rowid) FROM Company WHERE CMPID = P.CMPID)";

// A searched column of UnionSale in each kind of sale; "NULL" where the
// kind has none.
struct SearchedColumn
{
    const char *name;
    const char *lease, *dealer, *general;
    // The lease's own index of the column's table walks it in order.
    bool leaseIndexed;
};
const SearchedColumn kSearched[] = {
    {"Name", "C.Name", "D.Name", "I.Name", true},
    {"Address", "C.Address", "D.Address", "I.Address", false},
    {"ContactNo", "C.Contact", "D.Contact", "I.ContactNo", false},
    {"CNIC", "C.cnic", "NULL", "I.cnic", true},
    {"GName", "G.Name", "NULL", "NULL", true},
    {"ModelNo", "U.ModelNo", "SD.ModelNo", "I.ModelNo", false},
    {"ChassisNo", "U.ChassisNo", "SD.ChassisNo", "I.ChassisNo", true},
    {"EngineNo", "U.engineNo", "SD.engineNo", "I.engineNo", true},
};

const SearchedColumn &searched(const QString &name)
{
    for (const SearchedColumn &c : kSearched) {
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c;
    }
    return kSearched[0];
}

// The sales of one search: the condition on the searched column (its `?`
// marks bound to `params` in each kind), and, when the index named them,
// the keys of each kind that can hold the text.
struct Selection
{
    const SearchedColumn *column = nullptr;
    std::function<QString(const QString &column)> condition;
    core::db::Params params;
    bool byKeys = false;
    IndexedSales keys;
    // The index named more sales than a list reads well by their keys: the
    // keys count the rows, and the list reads every sale in the order of the
    // column's index, the condition deciding (the like looks at the index
    // alone, so a sale it refuses costs little). A block read on from a
    // value then starts there in the index, where one by the keys looks up
    // and sorts every sale named again.
    bool listByIndex = false;
};

QString columnOf(const SearchedColumn &c, int kind)
{
    return QLatin1String(kind == LeaseKind ? c.lease : kind == DealerKind ? c.dealer : c.general);
}

// The FROM clause of a kind. `whole`: every column of the row is joined, and
// a lease read by its searched column's index begins with that column's
// table (its condition holds for no lease without the row, so no lease is
// lost); else only what the condition reads is joined to the leases (the
// count).
QString fromOf(const Selection &s, int kind, bool whole)
{
    const QString column = columnOf(*s.column, kind);
    if (kind == GeneralKind)
        return QStringLiteral(" FROM Invoice I");
    if (kind == DealerKind) {
        QString from = QLatin1String(kDealerFrom);
        if (whole || column.startsWith(QLatin1String("D.")))
            from += QLatin1String(kDealerParty);
        if (whole)
            from += QLatin1String(kDealerProduct);
        return from;
    }
    const LeaseJoin *first = nullptr;
    if (whole && !s.byKeys && s.column->leaseIndexed) {
        for (const LeaseJoin &j : kLeaseParties) {
            if (column.startsWith(QLatin1String(j.alias) + u'.'))
                first = &j;
        }
    }
    QString from = first ? QStringLiteral(" FROM %1 %2 CROSS JOIN Lease L ON L.%3 = %2.%3")
                               .arg(QLatin1String(first->table), QLatin1String(first->alias),
                                    QLatin1String(first->key))
                         : QStringLiteral(" FROM Lease L");
    for (const LeaseJoin &j : kLeaseParties) {
        if (&j == first || !(whole || column.startsWith(QLatin1String(j.alias) + u'.')))
            continue;
        from += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = L.%3")
                    .arg(QLatin1String(j.table), QLatin1String(j.alias), QLatin1String(j.key));
    }
    if (whole)
        from += QLatin1String(kLeaseProduct);
    return from;
}

// The WHERE clause of a kind; empty when the index named none of its sales.
QString whereOf(const Selection &s, int kind)
{
    QString where = QStringLiteral(" WHERE ") + s.condition(columnOf(*s.column, kind));
    if (!s.byKeys)
        return where;
    const std::vector<qint64> &ids =
        kind == LeaseKind ? s.keys.leases : kind == DealerKind ? s.keys.dealerInvoices : s.keys.generalSales;
    if (ids.empty())
        return QString();
    const char *key = kind == LeaseKind ? "L.LID" : kind == DealerKind ? "S.InvnO" : "I.InvnO";
    return where + QStringLiteral(" AND ") + QLatin1String(key) + idsIn(ids);
}

// With `first`, the list reads only the rows whose searched value is `first`
// or after (in each kind of sale, from there in its index).
SoldUnitQueries queriesOf(const Selection &s, const QVariant *first = nullptr)
{
    SoldUnitQueries q;
    Selection listed = s;
    if (s.listByIndex)
        listed.byKeys = false;
    QStringList kinds;
    QStringList counts;
    for (const int kind : {LeaseKind, DealerKind, GeneralKind}) {
        const QString where = whereOf(s, kind);
        if (!where.isEmpty()) {
            counts << QStringLiteral("(SELECT count(*)") + fromOf(s, kind, false) + where + u')';
            q.count.params += s.params;
        }
        QString from = whereOf(listed, kind);
        if (from.isEmpty())
            continue;
        q.list.params += s.params;
        if (first && !first->isNull()) {
            from += QStringLiteral(" AND ") + columnOf(*s.column, kind) + QStringLiteral(" >= ?");
            q.list.params << *first;
        }
        kinds << QLatin1String(kKindSelect[kind]) + fromOf(listed, kind, true) + from;
    }
    q.startingAt = [s](const QVariant &value) { return queriesOf(s, &value).list; };
    // Sales of one value (letters in either case) by their numbers, then
    // the kind of sale and the row: the key the list reads on from.
    const QLatin1String column(s.column->name);
    const QString order = QStringLiteral(" ORDER BY ") + column + QStringLiteral(", SaleID, Kind, RowKey");
    q.key = {column, QStringLiteral("SaleID"), QStringLiteral("Kind"), QStringLiteral("RowKey")};
    q.shownColumns = kShownColumns;
    q.list.sql = kinds.isEmpty() ? QStringLiteral("select *, NULL AS RowKey from UnionSale where 0") + order
                                 : kinds.join(QStringLiteral(" UNION ALL ")) + order;
    q.count.sql = counts.isEmpty() ? QStringLiteral("select 0")
                                   : QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + "));
    return q;
}

} // namespace

SoldUnitQueries soldUnitQueries(core::db::Connection &cnn, int option, const QString &text)
{
    const QString t = text.trimmed();
    auto contains = [&](const char *column) {
        Selection s;
        s.column = &searched(QLatin1String(column));
        s.condition = [](const QString &c) { return core::likeContains(c); };
        s.params = {core::containsPattern(t)};
        return s;
    };
    // The chassis and engine numbers are looked up in the index of their
    // three-letter pieces (SoldUnitNumbers), which names every sale whose
    // number can hold the text (it ignores the case of more letters than
    // like does); the like condition then decides, so the rows are those of
    // the plain search. A few sales go into the statement by their keys,
    // read by each kind of sale's primary key; more are counted by their
    // keys and listed by reading every sale in the order of the column's
    // index (Selection::listByIndex).
    //
    // Numbers of one maker share their first characters and differ at the
    // end, and the index reads the list of every piece of a phrase: a whole
    // number is looked up by its last six characters first, which name few
    // sales. Text of one or two letters has no piece to look up, and text
    // that a good part of all sales hold is counted sooner by reading every
    // sale: both read every sale, in the order of the column's index.
    auto numberContains = [&](const char *column) {
        Selection s = contains(column);
        const QList<uint> letters = t.toUcs4();
        if (letters.size() < 3)
            return s;
        const QString c = QLatin1String(column);
        const QString whole = phraseOf(c, t);
        IndexedSales sales;
        if (letters.size() > kEndPiece) {
            const QList<uint> end = letters.mid(letters.size() - kEndPiece);
            const QString endPiece = QString::fromUcs4(reinterpret_cast<const char32_t *>(end.constData()), end.size());
            sales = indexedSales(cnn, c, phraseOf(c, endPiece), kFewIndexedSales + 1);
        }
        if (letters.size() <= kEndPiece || sales.found > kFewIndexedSales)
            sales = indexedSales(cnn, c, whole, kFewIndexedSales + 1);
        if (sales.found > kFewIndexedSales) {
            const qint64 sold = cnn.scalar(QStringLiteral("select (select count(*) from Lease) + "
                                                          "(select count(*) from SaleDetail) + "
                                                          "(select count(*) from Invoice)"))
                                    .toLongLong();
            const qint64 most = std::max<qint64>(kFewIndexedSales, sold / kShareReadByKey);
            sales = indexedSales(cnn, c, whole, most + 1);
            if (sales.found > most)
                return s;
        }
        s.byKeys = true;
        s.listByIndex = sales.found > kFewIndexedSales;
        s.keys = std::move(sales);
        return s;
    };
    Selection s;
    switch (option) {
    case ByMobile:
        s = contains("ContactNo");
        break;
    case ByCnic:
        s.column = &searched(QStringLiteral("CNIC"));
        s.condition = [](const QString &c) { return c + QStringLiteral(" = ?"); };
        s.params = {t};
        break;
    case ByAddress:
        s = contains("Address");
        break;
    case ByGuarantor:
        s = contains("GName");
        break;
    case ByModelNo: {
        // The number the text begins with; text that does not begin with one
        // matches no model.
        static const QRegularExpression leadingNumber(QStringLiteral("^[0-9]+(\\.[0-9]+)?"));
        const QRegularExpressionMatch m = leadingNumber.match(t);
        s.column = &searched(QStringLiteral("ModelNo"));
        if (!m.hasMatch()) {
            s.condition = [](const QString &) { return QStringLiteral("0"); };
            s.byKeys = true; // no sale of any kind
            break;
        }
        s.condition = [](const QString &c) {
            return QStringLiteral("trim(%1) GLOB '[0-9]*' and CAST(trim(%1) AS REAL) = ?").arg(c);
        };
        s.params = {m.captured(0).toDouble()};
        break;
    }
    case ByChassisNo:
        s = numberContains("ChassisNo");
        break;
    case ByEngineNo:
        s = numberContains("EngineNo");
        break;
    case ByClientName:
    default:
        s = contains("Name");
        break;
    }
    return queriesOf(s);
}

Query soldUnitSearch(core::db::Connection &cnn, int option, const QString &text)
{
    return soldUnitQueries(cnn, option, text).list;
}

QString saleCategory(const QString &kind)
{
    if (kind == QLatin1String("D"))
        return QStringLiteral("Dealer Sale");
    if (kind == QLatin1String("L"))
        return QStringLiteral("Lease");
    return QStringLiteral("General Sale");
}

} // namespace leasing
