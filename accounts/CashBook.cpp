#include "accounts/CashBook.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"

namespace accounts {

using core::Refusal;
using core::db::Connection;
using core::db::Recordset;

namespace {

QDate firstOfMonth(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

const QString kPeriodCondition = QStringLiteral(" where Dat>=? and Dat<=? ");

core::db::Params periodParams(const Period &period)
{
    return {core::sqlDate(period.from), core::sqlDate(period.to)};
}

double sumOf(Connection &cnn, const QString &sql, const core::db::Params &params)
{
    return cnn.scalar(sql, params).toDouble();
}

// The cash held before a day (op "<") or at its end (op "<="): the rows of
// QCashTran up to it, summed table by table, each from its day index alone
// rather than row by row through the union. The tables, conditions and
// amounts are those of QCashTran.
double cashHeld(Connection &cnn, const char *op, const QDate &day)
{
    static const QString sql = QStringLiteral(
        "select (select total(coalesce(AmtIn, 0) - coalesce(AMTOut, 0)) from Cash where date(dat) %1 ?1) "
        "+ (select total(coalesce(Net, 0)) from Invoice where date(dat) %1 ?1) "
        "+ (select total(CASE WHEN coalesce(InvnO, 0) <> 0 THEN coalesce(debit, 0) "
        "ELSE coalesce(debit, 0) - coalesce(Credit, 0) END) from DealerAcc where date(dat) %1 ?1) "
        "+ (select total(CASE WHEN coalesce(CRD, 0) <> 0 THEN 0 - coalesce(Credit, 0) "
        "ELSE coalesce(debit, 0) - coalesce(Credit, 0) END) from SuppAcc where date(dat) %1 ?1 "
        "and (coalesce(CRD, 0) <> 0 OR coalesce(CashMode, '') <> 'Bank online')) "
        "+ (select total(coalesce(withdrawal, 0) - coalesce(Deposite, 0)) from BankStat where date(dat) %1 ?1 "
        "and NOT EXISTS (SELECT 1 FROM SuppAcc WHERE SuppAcc.CashMode = 'Bank online' "
        "AND coalesce(SuppAcc.CRD, 0) = 0 AND SuppAcc.BSNo = BankStat.nbr AND SuppAcc.BID = BankStat.BID)) "
        "+ (select total(coalesce(DPayment, 0)) from Lease where date(Ldate) %1 ?1) "
        "+ (select total(coalesce(Rec, 0)) from Installment where date(Dat) %1 ?1 "
        "and Dat IS NOT NULL AND coalesce(Rec, 0) <> 0) "
        "+ (select total(0 - coalesce(Amount, 0)) from Expense where date(EDate) %1 ?1)");
    return sumOf(cnn, sql.arg(QString::fromLatin1(op)), {core::sqlDate(day)});
}

} // namespace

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
    figures.opening = cashHeld(cnn, "<", period.from);

    // The period's movements by category, and what they moved all together.
    QHash<QString, std::pair<double, double>> byTyp;
    double moved = 0;
    const Recordset sums = cnn.query(QStringLiteral("select Typ, sum(AmtIn), sum(AmtOut), sum(Net) from QCashTran")
                                         + kPeriodCondition + QStringLiteral("group by Typ"),
                                     periodParams(period));
    for (const QVariantList &row : sums.rows()) {
        byTyp.insert(row.at(0).toString(), {row.at(1).toDouble(), row.at(2).toDouble()});
        moved += row.at(3).toDouble();
    }

    // A period that runs forward closes with what it opened with and moved;
    // otherwise the closing is the cash held at the end of its last day.
    if (period.from.isValid() && period.to.isValid() && period.from <= period.to)
        figures.closing = figures.opening + moved;
    else
        figures.closing = cashHeld(cnn, "<=", period.to);

    for (const CashLine &line : cashInLines()) {
        figures.in.append(byTyp.value(QString::fromLatin1(line.typ)).first);
        figures.totalIn += figures.in.last();
    }
    for (const CashLine &line : cashOutLines()) {
        figures.out.append(*line.typ ? byTyp.value(QString::fromLatin1(line.typ)).second : 0.0);
        figures.totalOut += figures.out.last();
    }
    return figures;
}

CashStatement cashMovementsStatement(const Period &period)
{
    return {QStringLiteral("select SNO, Dat as dat, Details, AmtIn, AmtOut from QAccSummary") + kPeriodCondition
                + QStringLiteral("order by Dat, SNO, Typ, RID"),
            periodParams(period)};
}

Recordset cashMovements(Connection &cnn, const Period &period)
{
    const CashStatement statement = cashMovementsStatement(period);
    return cnn.query(statement.sql, statement.params);
}

Recordset cashReportRows(Connection &cnn, const Period &period)
{
    return cnn.query(QStringLiteral("select Dat as dat, Details, AmtIn, AmtOut as Amtout from QAccSummary")
                         + kPeriodCondition + QStringLiteral("order by Dat, SNO, Typ, RID"),
                     periodParams(period));
}

CashStatement cashEntriesStatement(const Period &period)
{
    return {QStringLiteral("select SNO, Dat, Details, AmtIn, AmtOut from Cash") + kPeriodCondition
                + QStringLiteral("order by SNO"),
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
