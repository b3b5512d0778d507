/*
 * Builds, from two static tables, the SQL that keeps CashMonthSums. cashTables lists the eight
 * movement tables with their day column and the columns that decide a row's cash; cashCategories
 * lists the eleven categories. triggersOn writes, for one table, an AFTER INSERT trigger, an AFTER
 * UPDATE OF its deciding columns trigger and an AFTER DELETE trigger, each deleting the month rows
 * that the old and new row fall in. cashMonthTriggers gathers these triggers for every table, and
 * cashMonthFeed gives one table's triggers together with the categories it affects.
 * fillCashMonthSums writes the sums themselves. findTable matches names without regard to case, so
 * the two tables' strings must name the same tables.
 */
#include "core/db/CashCategories.h"

namespace core::db {

namespace {

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// The month of a day as the cash book groups it ("2026-02"; Null for none).
QString monthOf(const QString &day)
{
    // The day is pasted into the SQL as text, not bound: "new.dat" gives strftime('%Y-%m',
    // new.dat).
    return QStringLiteral("strftime('%Y-%m', %1)").arg(day);
}

const CashTable *findTable(const QString &table)
{
    // A linear search over cashTables(); any name not in it gives null.
    for (const CashTable &t : cashTables())
        if (table.compare(latin(t.table), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// A write to a table of cash movements drops the kept sums of the months of
// the rows it changes, before and after; a supplier entry paid through the
// bank also decides whether its bank row moves cash, so it drops that row's
// month too. The cash book sums a dropped month afresh.
std::vector<ProgramTrigger> triggersOn(const CashTable &t)
{
    std::vector<ProgramTrigger> triggers;
    const QString table = latin(t.table);
    for (const char *event : {"insert", "update", "delete"}) {
        const QString kind = latin(event);
        QStringList rows;
        // An insert has only a new row and a delete only an old one; an update has both, so moving
        // a row from one month to the next drops both months.
        if (kind != QLatin1String("insert"))
            rows << QStringLiteral("old");
        if (kind != QLatin1String("delete"))
            rows << QStringLiteral("new");
        QStringList months;
        QStringList bankRows;
        for (const QString &r : rows) {
            months << monthOf(r + QLatin1Char('.') + latin(t.day));
            // For each row version, a subquery yields the month of the BankStat row the entry
            // names, but only when the entry is paid 'Bank online' with no CRD; otherwise it
            // yields no month and deletes nothing.
            bankRows << QStringLiteral("SELECT %1 FROM BankStat WHERE %2.CashMode = 'Bank online' "
                                       "AND coalesce(%2.CRD, 0) = 0 AND BankStat.BID = %2.BID "
                                       "AND BankStat.nbr = %2.BSNo")
                            .arg(monthOf(QStringLiteral("BankStat.dat")), r);
        }
        QString body =
            QStringLiteral("DELETE FROM CashMonthSums WHERE month IN (%1); ").arg(months.join(QStringLiteral(", ")));
        // Only SuppAcc decides another table's category (BNK), so only its triggers get the second
        // DELETE.
        if (table == QLatin1String("SuppAcc"))
            body += QStringLiteral("DELETE FROM CashMonthSums WHERE month IN (%1); ")
                        .arg(bankRows.join(QStringLiteral(" UNION ")));
        // An update fires only when a deciding column changes, while insert and delete fire for
        // every row. For Cash this gives "UPDATE OF dat, code, AmtIn, AMTOut".
        const QString when =
            kind == QLatin1String("update") ? QStringLiteral("UPDATE OF ") + latin(t.decides) : kind.toUpper();
        const QString name = QStringLiteral("CashMonthSums_%1_%2").arg(table, kind);
        // The body ends with "; ", which the template follows directly with END, giving for
        // example CREATE TRIGGER CashMonthSums_Cash_insert AFTER INSERT ON Cash BEGIN DELETE ...;
        // END.
        triggers.push_back(
            {name, QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN %4END").arg(name, when, table, body)});
    }
    return triggers;
}

} // namespace

const std::vector<CashTable> &cashTables()
{
    // A function-local static is built once, so the references and pointers handed out stay valid
    // for the rest of the run.
    static const std::vector<CashTable> tables = {
        {"Cash", "dat", "dat, code, AmtIn, AMTOut"},
        {"Invoice", "dat", "dat, Net"},
        {"DealerAcc", "dat", "dat, InvnO, debit, Credit"},
        {"SuppAcc", "dat", "dat, CRD, CashMode, debit, Credit, BSNo, BID"},
        {"BankStat", "dat", "dat, nbr, BID, withdrawal, Deposite"},
        {"Lease", "Ldate", "Ldate, DPayment"},
        {"Installment", "Dat", "Dat, Rec"},
        {"Expense", "EDate", "EDate, Amount"},
    };
    return tables;
}

const std::array<CashCategory, kCashCategoryCount> &cashCategories()
{
    // Each entry reads as kind, table, where, sumsAllRows, number, details, in, out. An empty in
    // or out means the category has no such amount. Only INST sets sumsAllRows.
    static const std::array<CashCategory, kCashCategoryCount> categories = {{
        {"CAP", "Cash", "code = 0", false, "SNO", "Details", "AmtIn", "AMTOut"},
        {"CAD", "Cash", "(code IS NULL OR code <> 0)", false, "SNO", "Details", "AmtIn", "AMTOut"},
        {"GSL", "Invoice", "", false, "InvnO", "'General sale, invoice ' || InvnO || ' to ' || coalesce(Name, '')",
         "Net", ""},
        {"SDL", "DealerAcc", "coalesce(InvnO, 0) <> 0", false, "InvnO", "Details", "debit", ""},
        {"DREC", "DealerAcc", "coalesce(InvnO, 0) = 0", false, "EntryNo", "Details", "debit", "Credit"},
        {"PUR", "SuppAcc", "coalesce(CRD, 0) <> 0", false, "CRD", "Detail", "", "Credit"},
        {"SPP", "SuppAcc", "coalesce(CRD, 0) = 0 AND coalesce(CashMode, '') <> 'Bank online'", false, "EntryNo",
         "Detail", "debit", "Credit"},
        // A supplier paid through the bank moves no cash: its bank row neither.
        {"BNK", "BankStat",
         "NOT EXISTS (SELECT 1 FROM SuppAcc WHERE SuppAcc.CashMode = 'Bank online' AND coalesce(SuppAcc.CRD, 0) = 0 "
         "AND SuppAcc.BSNo = BankStat.nbr AND SuppAcc.BID = BankStat.BID)",
         false, "nbr", "Detail", "withdrawal", "Deposite"},
        {"DPM", "Lease", "", false, "LID", "'Down payment, lease ' || LID || ' ' || coalesce(LName, '')", "DPayment",
         ""},
        // A month not paid has no day, or nothing received.
        {"INST", "Installment", "Dat IS NOT NULL AND coalesce(Rec, 0) <> 0", true, "LID",
         "'Installment ' || SNO || ', lease ' || LID", "Rec", ""},
        {"EXP", "Expense", "", false, "SNO",
         "coalesce((SELECT ExName FROM ExpHead WHERE ExpHead.ExID = Expense.ExID ORDER BY rowid LIMIT 1) || ': ', '') "
         "|| coalesce(Detail, '')",
         "", "Amount"},
    }};
    return categories;
}

const CashTable &cashTableOf(const CashCategory &category)
{
    const CashTable *table = findTable(latin(category.table));
    // Every category names a table of cashTables(); the assertion checks this only in debug
    // builds.
    Q_ASSERT(table);
    return *table;
}

QString cashAmount(const char *column)
{
    // "Rec" gives coalesce(Rec, 0), and "" gives the constant 0.
    return *column ? QStringLiteral("coalesce(%1, 0)").arg(latin(column)) : QStringLiteral("0");
}

CashMonthFeed cashMonthFeed(const QString &table)
{
    CashMonthFeed feed;
    const CashTable *t = findTable(table);
    if (!t)
        return feed;
    feed.table = latin(t->table);
    for (const CashCategory &c : cashCategories())
        if (feed.table == latin(c.table))
            feed.ownKinds << latin(c.kind);
    // kinds starts as a copy of ownKinds, so the two differ only for SuppAcc.
    feed.kinds = feed.ownKinds;
    // A supplier entry paid through the bank decides whether its bank row is a movement.
    if (feed.table == QLatin1String("SuppAcc"))
        feed.kinds << QStringLiteral("BNK");
    feed.triggers = triggersOn(*t);
    return feed;
}

std::vector<ProgramTrigger> cashMonthTriggers()
{
    std::vector<ProgramTrigger> all;
    for (const CashTable &t : cashTables())
        for (ProgramTrigger &trigger : triggersOn(t))
            all.push_back(std::move(trigger));
    return all;
}

void fillCashMonthSums(Connection &cnn)
{
    // One INSERT per table: each table is read once, whatever number of categories it feeds.
    for (const CashTable &t : cashTables()) {
        const QString table = latin(t.table);
        QStringList columns;
        QStringList months;
        int n = 0;
        for (const CashCategory &c : cashCategories()) {
            if (table != latin(c.table))
                continue;
            // For a category that sums all rows, the rows its where leaves out add nothing, so the
            // plain total is the same and the CASE is skipped.
            const QString rows = c.sumsAllRows ? QString() : latin(c.where);
            // Each category adds two columns aN, its in amount and then its out amount. For Cash,
            // CAP gets a0 and a1 and CAD gets a2 and a3, so n - 2 and n - 1 below name the pair
            // just added.
            for (const char *amount : {c.in, c.out})
                columns << (!*amount          ? QStringLiteral("0")
                            : rows.isEmpty() ? QStringLiteral("total(%1)").arg(latin(amount))
                                             : QStringLiteral("total(CASE WHEN %1 THEN %2 END)").arg(rows, latin(amount)))
                               + QStringLiteral(" AS a%1").arg(n++);
            // One SELECT per category takes its pair back from the per-day rows and groups them by
            // the month prefix of the day.
            months << QStringLiteral("SELECT substr(d, 1, 7), '%1', total(a%2), total(a%3) FROM days GROUP BY 1")
                          .arg(latin(c.kind))
                          .arg(n - 2)
                          .arg(n - 1);
        }
        // date() of the day column is the expression of the day index; rows whose date() is Null
        // are left out.
        const QString day = QStringLiteral("date(%1)").arg(latin(t.day));
        // The days CTE first sums each table per day; the UNION ALL of the category SELECTs then
        // sums those days into months, one row per category and month.
        cnn.execute(QStringLiteral("WITH days AS (SELECT %1 AS d, %2 FROM %3 WHERE %1 IS NOT NULL GROUP BY %1) "
                                   "INSERT INTO CashMonthSums (month, kind, AmtIn, AmtOut) %4")
                        .arg(day, columns.join(QStringLiteral(", ")), table, months.join(QStringLiteral(" UNION ALL "))));
    }
    // Every category of each month that holds a movement, none moved included;
    // a month without any movement is never walked, nor kept.
    QStringList kinds;
    for (const CashCategory &c : cashCategories())
        kinds << QStringLiteral("('%1')").arg(latin(c.kind));
    // OR IGNORE skips a row that conflicts with one already there, so only missing category rows
    // of months already present are added, each with 0 in and 0 out.
    cnn.execute(QStringLiteral("WITH kinds(k) AS (VALUES %1) "
                               "INSERT OR IGNORE INTO CashMonthSums (month, kind, AmtIn, AmtOut) "
                               "SELECT m.month, k, 0, 0 FROM (SELECT DISTINCT month FROM CashMonthSums) m, kinds")
                    .arg(kinds.join(QStringLiteral(", "))));
}

} // namespace core::db
