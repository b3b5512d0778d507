#include "accounts/CashBook.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/db/CashCategories.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <map>

namespace accounts {

using core::Refusal;
using core::db::Connection;
using core::db::Recordset;

namespace {

QDate firstOfMonth(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

// The categories of cash movement (core/db/CashCategories.h): the list, the
// category sums and the cash held before a day are all made from them, each
// table read from its day index: a period's list comes in day order as it is
// read, without sorting every movement first, and the sums read each index
// once.
using Movement = core::db::CashCategory;
const auto &kMovements = core::db::cashCategories();
constexpr size_t kMovementCount = core::db::kCashCategoryCount;

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

QString dayOf(const Movement &m)
{
    return latin(core::db::cashTableOf(m).day);
}

// `condition` on the movement's day, written with %1 for it.
QString onDay(const Movement &m, const QString &condition)
{
    return condition.arg(QStringLiteral("date(%1)").arg(dayOf(m)));
}

const QString kInPeriod = QStringLiteral("%1 >= ?1 AND %1 <= ?2");
// The same with plain marks, the first and last day given for each branch
// (listParams): a list's statement takes one value per "?".
const QString kListPeriod = QStringLiteral("%1 >= ? AND %1 <= ?");

// The movements of a period as QAccSummary lists them (SNO, dat, Details,
// AmtIn, AmtOut), by day, number, category and the order of entry: each
// branch from its day index, merged as the days come.
QString periodListSql(const QString &columns)
{
    QStringList branches;
    for (const Movement &m : kMovements)
        branches << QStringLiteral("SELECT %1 AS SNO, date(%2) AS dat, %3 AS Details, %4 AS AmtIn, %5 AS AmtOut, "
                                   "%6 AS Typ, %7.rowid AS RID FROM %7 WHERE ")
                            .arg(latin(m.sno), dayOf(m), latin(m.details), core::db::cashAmount(m.in),
                                 core::db::cashAmount(m.out), QStringLiteral("'%1'").arg(latin(m.kind)), latin(m.table))
                        + onDay(m, kListPeriod) + (*m.where ? QStringLiteral(" AND ") + latin(m.where) : QString());
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM (") + branches.join(QStringLiteral(" UNION ALL "))
         + QStringLiteral(" ORDER BY 2, 1, 6, 7)");
}

core::db::Params periodParams(const Period &period)
{
    return {core::sqlDate(period.from), core::sqlDate(period.to)};
}

core::db::Params listParams(const Period &period)
{
    core::db::Params params;
    for (size_t i = 0; i < kMovementCount; ++i)
        params << periodParams(period);
    return params;
}

struct Moved
{
    double in = 0;
    double out = 0;
};

// What each movement (by kMovements) moved in and out on the days that meet
// `condition` (%1 for the day): one pass over each table's day index, its
// movements told apart row by row.
std::array<Moved, kMovementCount> movedOn(Connection &cnn, const QString &condition, const core::db::Params &params)
{
    QStringList tables;
    std::vector<std::pair<size_t, bool>> columns; // the movement and whether out, by column
    for (size_t first = 0; first < kMovementCount; ++first) {
        const QString table = latin(kMovements[first].table);
        if (first > 0 && latin(kMovements[first - 1].table) == table)
            continue;
        size_t last = first;
        while (last + 1 < kMovementCount && latin(kMovements[last + 1].table) == table)
            ++last;
        const bool several = last > first;
        QStringList sums;
        for (size_t i = first; i <= last; ++i) {
            const Movement &m = kMovements[i];
            for (const bool out : {false, true}) {
                // total() passes over a Null as the list's coalesce(..., 0) counts it 0.
                const QString amount = latin(out ? m.out : m.in);
                if (amount.isEmpty())
                    continue;
                sums << (several && *m.where
                             ? QStringLiteral("total(CASE WHEN %1 THEN %2 END)").arg(latin(m.where), amount)
                             : QStringLiteral("total(%1)").arg(amount));
                columns.emplace_back(i, out);
            }
        }
        const Movement &m = kMovements[first];
        QString where = onDay(m, condition);
        if (!several && *m.where && !m.sumsAllRows)
            where += QStringLiteral(" AND ") + latin(m.where);
        tables << QStringLiteral("(SELECT %1 FROM %2 WHERE %3)").arg(sums.join(QStringLiteral(", ")), table, where);
    }
    const Recordset sums = cnn.query(QStringLiteral("SELECT * FROM ") + tables.join(QStringLiteral(", ")), params);
    std::array<Moved, kMovementCount> moved;
    const QVariantList row = sums.rows().empty() ? QVariantList() : sums.rows().front();
    for (size_t c = 0; c < columns.size() && c < size_t(row.size()); ++c) {
        Moved &m = moved[columns[c].first];
        (columns[c].second ? m.out : m.in) = row.at(qsizetype(c)).toDouble();
    }
    return moved;
}

using Sums = std::array<Moved, kMovementCount>;

void add(Sums &to, const Sums &from)
{
    for (size_t i = 0; i < kMovementCount; ++i) {
        to[i].in += from[i].in;
        to[i].out += from[i].out;
    }
}

double net(const Sums &sums)
{
    double held = 0;
    for (const Moved &m : sums)
        held += m.in - m.out;
    return held;
}

QString kindOf(size_t movement)
{
    return latin(kMovements[movement].kind);
}

QString monthKey(const QDate &firstDay)
{
    return firstDay.toString(QStringLiteral("yyyy-MM"));
}

std::function<void()> &beforeMonthSumsStored()
{
    static std::function<void()> hook;
    return hook;
}

// The movements of a run of days, summed by movement: each whole month from
// CashMonthSums, which the program keeps (a write to a month's movements
// drops its rows there); a month not found there, and the days of a month
// taken in part, summed afresh from the day indexes. Days outside the span of
// the movements' days move nothing and are not read.
class MonthlySums
{
public:
    explicit MonthlySums(Connection &cnn)
        : m_cnn(cnn)
    {
        // Whether another connection writes before the months summed here
        // are stored: the engine's count of the commits of others.
        m_dataVersion = cnn.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        QStringList ends;
        for (size_t i = 0; i < kMovementCount; ++i) {
            if (i > 0 && latin(kMovements[i - 1].table) == latin(kMovements[i].table))
                continue;
            // One of min() or max() alone reads one end of the day index.
            for (const char *end : {"min", "max"})
                ends << QStringLiteral("SELECT (SELECT %1(date(%2)) FROM %3) AS d")
                            .arg(latin(end), dayOf(kMovements[i]), latin(kMovements[i].table));
        }
        const Recordset span = cnn.query(QStringLiteral("SELECT min(d), max(d) FROM (%1)")
                                             .arg(ends.join(QStringLiteral(" UNION ALL "))));
        const QVariantList row = span.rows().empty() ? QVariantList() : span.rows().front();
        if (row.size() < 2)
            return;
        const QDate first = QDate::fromString(row.at(0).toString(), Qt::ISODate);
        const QDate last = QDate::fromString(row.at(1).toString(), Qt::ISODate);
        if (!first.isValid() || !last.isValid())
            return;
        m_first = firstOfMonth(first);
        m_last = firstOfMonth(last).addMonths(1).addDays(-1);

        QHash<QString, size_t> movement;
        for (size_t i = 0; i < kMovementCount; ++i)
            movement.insert(kindOf(i), i);
        QHash<QString, size_t> kindsFound;
        const Recordset cached = cnn.query(QStringLiteral("SELECT month, kind, AmtIn, AmtOut FROM CashMonthSums"));
        for (const QVariantList &r : cached.rows()) {
            const auto found = movement.constFind(r.at(1).toString());
            if (found == movement.constEnd())
                continue;
            const QString month = r.at(0).toString();
            m_cached[month][*found] = {r.at(2).toDouble(), r.at(3).toDouble()};
            ++kindsFound[month];
        }
        // A month is whole with every kind of movement in it.
        for (auto it = kindsFound.cbegin(); it != kindsFound.cend(); ++it)
            if (it.value() < kMovementCount)
                m_cached.remove(it.key());
    }

    // What moved from `first` (invalid: from the first movement) to `last`.
    Sums over(const QDate &first, const QDate &last)
    {
        Sums sums{};
        if (!m_first.isValid() || !last.isValid())
            return sums;
        const QDate from = first.isValid() ? std::max(first, m_first) : m_first;
        const QDate to = std::min(last, m_last);
        for (QDate month = firstOfMonth(from); month <= to; month = month.addMonths(1)) {
            // Only the months that hold a movement are walked: a month neither
            // kept nor summed here leads to the next month with one.
            if (!m_cached.contains(monthKey(month)) && !m_fresh.count(monthKey(month))) {
                month = nextMonthMoved(month);
                if (!month.isValid() || month > to)
                    break;
            }
            const QDate end = month.addMonths(1).addDays(-1);
            const QDate a = std::max(from, month);
            const QDate b = std::min(to, end);
            add(sums, a == month && b == end ? wholeMonth(month) : days(a, b));
        }
        return sums;
    }

    // Stores the months summed afresh, when that can be done at once: never
    // inside another unit of work, never waiting for another program's lock,
    // never after another connection wrote meanwhile (what was read may
    // already be out of date); otherwise they are summed again next time.
    void storeFresh()
    {
        if (m_fresh.empty() || m_cnn.inTransaction() || m_cnn.isReadOnly())
            return;
        struct NoWait
        {
            Connection &cnn;
            int before = cnn.busyWait();
            explicit NoWait(Connection &c)
                : cnn(c)
            {
                cnn.setBusyWait(0);
            }
            ~NoWait() { cnn.setBusyWait(before); }
        } noWait(m_cnn);
        if (beforeMonthSumsStored())
            beforeMonthSumsStored()();
        try {
            core::db::Transaction transaction(m_cnn);
            if (m_cnn.scalar(QStringLiteral("PRAGMA data_version")).toLongLong() == m_dataVersion) {
                core::db::Statement insert = m_cnn.prepare(
                    QStringLiteral("INSERT OR REPLACE INTO CashMonthSums (month, kind, AmtIn, AmtOut) "
                                   "VALUES (?, ?, ?, ?)"));
                for (const auto &[month, sums] : m_fresh)
                    for (size_t i = 0; i < kMovementCount; ++i)
                        insert.execute({month, kindOf(i), sums[i].in, sums[i].out});
                transaction.commit();
                m_cnn.lastCommitKeptDataAlone();
            }
        } catch (const core::db::StatementCancelled &) {
            throw; // the clerk's Cancel ends the summary, this too
        } catch (const core::db::DbError &) {
            // Only a saving of work: the figures are made already.
        }
    }

private:
    Sums wholeMonth(const QDate &month)
    {
        const QString key = monthKey(month);
        if (const auto cached = m_cached.constFind(key); cached != m_cached.constEnd())
            return *cached;
        if (const auto fresh = m_fresh.find(key); fresh != m_fresh.end())
            return fresh->second;
        return m_fresh[key] = days(month, month.addMonths(1).addDays(-1));
    }

    Sums days(const QDate &first, const QDate &last)
    {
        return movedOn(m_cnn, kInPeriod, {core::sqlDate(first), core::sqlDate(last)});
    }

    // The first month, from `month` on, that holds a movement (invalid for
    // none): the first day at or after it in each table's day index.
    QDate nextMonthMoved(const QDate &month)
    {
        if (const auto known = m_nextMoved.constFind(month); known != m_nextMoved.constEnd())
            return *known;
        QStringList firsts;
        for (size_t i = 0; i < kMovementCount; ++i) {
            if (i > 0 && latin(kMovements[i - 1].table) == latin(kMovements[i].table))
                continue;
            firsts << QStringLiteral("SELECT (SELECT min(date(%1)) FROM %2 WHERE date(%1) >= ?1) AS d")
                          .arg(dayOf(kMovements[i]), latin(kMovements[i].table));
        }
        const QDate day = QDate::fromString(
            m_cnn.scalar(QStringLiteral("SELECT min(d) FROM (%1)").arg(firsts.join(QStringLiteral(" UNION ALL "))),
                         {core::sqlDate(month)})
                .toString(),
            Qt::ISODate);
        const QDate next = day.isValid() ? firstOfMonth(day) : QDate();
        m_nextMoved.insert(month, next);
        return next;
    }

    Connection &m_cnn;
    qint64 m_dataVersion = 0;
    QDate m_first; // the first day of the first month with a movement
    QDate m_last;  // the last day of the last month with one
    QHash<QString, Sums> m_cached;
    QHash<QDate, QDate> m_nextMoved;
    std::map<QString, Sums> m_fresh;
};

} // namespace

void setBeforeMonthSumsStoredForTesting(std::function<void()> hook)
{
    beforeMonthSumsStored() = std::move(hook);
}

Period cashPeriod(CashPeriod choice, const QDate &today, const QDate &from, const QDate &to)
{
    switch (choice) {
    case CashPeriod::Today:
        return {today, today};
    case CashPeriod::ThisMonth:
        return {firstOfMonth(today), firstOfMonth(today).addMonths(1).addDays(-1)};
    case CashPeriod::Duration:
        break;
    }
    return {from, to};
}

QString cashPeriodText(CashPeriod choice, const QDate &today, const Period &period)
{
    switch (choice) {
    case CashPeriod::Today:
        return QStringLiteral("Today (") + core::formatValue(today, u"dd-MMM-yyyy") + QLatin1Char(')');
    case CashPeriod::ThisMonth:
        return QStringLiteral("This Month (") + core::formatValue(today, u"MMMM-yyyy") + QLatin1Char(')');
    case CashPeriod::Duration:
        break;
    }
    return QStringLiteral("From:  ") + core::formatValue(period.from, u"dd-MMM-yyyy") + QStringLiteral("  To:")
         + core::formatValue(period.to, u"dd-MMM-yyyy");
}

const QList<CashLine> &cashInLines()
{
    static const QList<CashLine> lines = {
        {"CAP", "Opening Capital:", "Label32"},
        {"GSL", "Received from Sale:", "Label10"},
        {"SDL", "Sale to Dealers:", "Label11"},
        {"BNK", "Bank Withdrawal:", "Label12"},
        {"SPP", "Received from Supplier:", "Label13"},
        {"DREC", "Received from Dealers", "Label14"},
        {"INST", "Installments Received:", "Label31"},
        {"CAD", "Deposite for Adjustment:", "Label15"},
        {"DPM", "Down Payment on Lease:", "Label22"},
    };
    return lines;
}

const QList<CashLine> &cashOutLines()
{
    static const QList<CashLine> lines = {
        {"SPP", "Paid To Suppliers:", "Label16"},
        {"BNK", "Bank Deposite:", "Label17"},
        {"", "Paid To Customers:", "Label18"},
        {"EXP", "Expenses:", "Label19"},
        {"PUR", "Purchase:", "Label20"},
        {"DREC", "Paid to Dealer:", "Label21"},
        {"CAD", "Withdrawal for Adjustemnt", "Label23"},
    };
    return lines;
}

CashFigures cashFigures(Connection &cnn, const Period &period)
{
    CashFigures figures;
    MonthlySums sums(cnn);
    // The cash held before a day: every movement up to the day before (none
    // for no day, as the engine compares a Null).
    figures.opening = period.from.isValid() ? net(sums.over(QDate(), period.from.addDays(-1))) : 0.0;

    // The period's movements by category, and what they moved all together
    // (with no first day, every movement up to the last; with no last day,
    // none).
    const bool forward = period.from.isValid() && period.to.isValid() && period.from <= period.to;
    Sums inPeriod{};
    if (period.to.isValid() && (!period.from.isValid() || period.from <= period.to))
        inPeriod = sums.over(period.from, period.to);
    QHash<QString, Moved> byTyp;
    double moved = 0;
    for (size_t i = 0; i < kMovementCount; ++i) {
        Moved &sum = byTyp[kindOf(i)];
        sum.in += inPeriod[i].in;
        sum.out += inPeriod[i].out;
        moved += inPeriod[i].in - inPeriod[i].out;
    }

    // A period that runs forward closes with what it opened with and moved;
    // otherwise the closing is the cash held at the end of its last day.
    if (forward)
        figures.closing = figures.opening + moved;
    else
        figures.closing = net(sums.over(QDate(), period.to));
    sums.storeFresh();

    for (const CashLine &line : cashInLines()) {
        figures.in.append(byTyp.value(QString::fromLatin1(line.typ)).in);
        figures.totalIn += figures.in.last();
    }
    for (const CashLine &line : cashOutLines()) {
        figures.out.append(*line.typ ? byTyp.value(QString::fromLatin1(line.typ)).out : 0.0);
        figures.totalOut += figures.out.last();
    }
    return figures;
}

CashStatement cashMovementsStatement(const Period &period)
{
    // Day, number, category and the order of entry: what the list is
    // ordered by, and no two movements share.
    return {periodListSql(QStringLiteral("SNO, dat, Details, AmtIn, AmtOut, Typ, RID")), listParams(period),
            {QStringLiteral("dat"), QStringLiteral("SNO"), QStringLiteral("Typ"), QStringLiteral("RID")}, 5};
}

CashStatement cashMovementsStatement(const Period &period, const QVariant &first)
{
    Period rest = period;
    const QDate day = QDate::fromString(first.toString(), Qt::ISODate);
    if (day.isValid() && day > rest.from)
        rest.from = day;
    return cashMovementsStatement(rest);
}

Recordset cashMovements(Connection &cnn, const Period &period)
{
    return cnn.query(periodListSql(QStringLiteral("SNO, dat, Details, AmtIn, AmtOut")), listParams(period));
}

Recordset cashReportRows(Connection &cnn, const Period &period)
{
    return cnn.query(periodListSql(QStringLiteral("dat, Details, AmtIn, AmtOut AS Amtout")), listParams(period));
}

CashStatement cashReportStatement(const Period &period)
{
    return {periodListSql(QStringLiteral("dat, Details, AmtIn, AmtOut AS Amtout, SNO, Typ, RID")), listParams(period)};
}

QStringList cashReportKey()
{
    // The list's own order: ORDER BY 2, 1, 6, 7 of periodListSql.
    return {QStringLiteral("dat"), QStringLiteral("SNO"), QStringLiteral("Typ"), QStringLiteral("RID")};
}

CashStatement cashEntriesStatement(const Period &period)
{
    return {QStringLiteral("select SNO, Dat, Details, AmtIn, AmtOut from Cash where Dat>=? and Dat<=? order by SNO"),
            periodParams(period)};
}

Recordset cashEntries(Connection &cnn, const Period &period)
{
    const CashStatement statement = cashEntriesStatement(period);
    return cnn.query(statement.sql, statement.params);
}

bool openingCapitalExists(Connection &cnn)
{
    return core::CountRows(cnn, QStringLiteral("Cash"), QStringLiteral("code=0")) > 0;
}

std::optional<Refusal> checkOpeningCapital(Connection &cnn, const QString &amountText)
{
    if (openingCapitalExists(cnn))
        return Refusal{.message = QStringLiteral("Opening capital already saved. Try the adjustment section Please."),
                       .title = QStringLiteral("Record exists"),
                       .icon = core::kRefusalExclamation};
    if (amountText.trimmed().isEmpty() || core::numberFromText(amountText) <= 0)
        return Refusal{.message = QStringLiteral("Enter a reasonable amount plz."),
                       .title = QStringLiteral("Amount?"),
                       .field = QStringLiteral("amount"),
                       .icon = core::kRefusalExclamation};
    if (core::amountTooLarge(core::numberFromText(amountText)))
        return Refusal{.message = core::amountTooLargeMessage(QStringLiteral("Opening Capital")),
                       .title = QStringLiteral("Opening Capital"),
                       .field = QStringLiteral("amount"),
                       .icon = core::kRefusalExclamation};
    return std::nullopt;
}

std::optional<Refusal> checkAdjustment(double add, double deduct)
{
    if (core::amountTooLarge(add))
        return Refusal{.message = core::amountTooLargeMessage(QStringLiteral("Add")),
                       .title = QStringLiteral("Add"),
                       .field = QStringLiteral("add")};
    if (core::amountTooLarge(deduct))
        return Refusal{.message = core::amountTooLargeMessage(QStringLiteral("Deduct")),
                       .title = QStringLiteral("Deduct"),
                       .field = QStringLiteral("deduct")};
    return std::nullopt;
}

namespace {

void addCashRow(Connection &cnn, int code, const QString &details, double in, double out, const QString &user,
                const QDate &today)
{
    cnn.execute(QStringLiteral("insert into Cash (SNO, code, Details, dat, AmtIn, AMTOut, USR) "
                               "values (?, ?, ?, ?, ?, ?, ?)"),
                {core::NextNumber(cnn, QStringLiteral("Cash"), QStringLiteral("SNO")), code, details,
                 core::sqlDate(today), in, out, user});
}

} // namespace

void saveOpeningCapital(Connection &cnn, double amount, const QString &user, const QDate &today)
{
    core::db::Transaction transaction(cnn);
    if (openingCapitalExists(cnn))
        throw core::db::DbError(QStringLiteral("Opening capital already saved."));
    if (core::amountTooLarge(amount))
        throw core::db::DbError(core::amountTooLargeMessage(QStringLiteral("Opening Capital")));
    addCashRow(cnn, 0, QStringLiteral("Opening Capital"), amount, 0, user, today);
    transaction.commit();
}

bool adjustmentAllowed(double add, double deduct)
{
    return add + deduct > 0;
}

void saveAdjustment(Connection &cnn, double add, double deduct, const QString &user, const QDate &today)
{
    if (const std::optional<Refusal> refusal = checkAdjustment(add, deduct))
        throw core::db::DbError(refusal->message);
    core::db::Transaction transaction(cnn);
    addCashRow(cnn, 1, QStringLiteral("Cash Adjustment"), add, deduct, user, today);
    transaction.commit();
}

} // namespace accounts
