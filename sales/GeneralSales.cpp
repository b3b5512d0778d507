/*
 * Handles the one-unit cash invoices kept in the Invoice table: it proposes numbers, checks,
 * saves, loads, searches and prints them. saveGeneralSale opens a transaction and runs
 * checkGeneralSale inside it. It then tries an update by InvnO and inserts only when no row
 * changed, so the unit's stock is recounted only for a new invoice. unitNotForSale and
 * unitLookupRefusal both ask unitState with invoice 0, and unitLookupRefusal then lets through the
 * unit the given invoice already holds. Each search helper pair returns SQL text and the
 * parameters for its placeholders, in placeholder order, and the two must be used together.
 */
#include "sales/GeneralSales.h"

#include "core/BusinessInfo.h"
#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/LikeSearch.h"
#include "core/Records.h"
#include "core/Stock.h"
#include "sales/Invoices.h"

namespace sales {

using core::db::Connection;

namespace {

// A NULL value reads as 0. For example, max(InvnO) over an empty Invoice table yields NULL, which
// becomes 0.
int wholeOr0(const QVariant &value)
{
    return value.isNull() ? 0 : core::toWholeNumber(value);
}

// Every refusal about the unit carries the title "Product" and names the field pdid, so the window
// can point at the unit box.
core::Refusal unitRefused(const QString &message)
{
    return core::Refusal{.message = message, .title = QStringLiteral("Product"), .field = QStringLiteral("pdid")};
}

// Why unit `pdid` cannot be sold on a new invoice; nothing when it can.
std::optional<QString> unitNotForSale(Connection &cnn, int pdid)
{
    // Invoice 0 means no invoice's own unit counts as in stock. Each state is handled: Available
    // falls through to nothing.
    switch (unitState(cnn, pdid, 0)) {
    case UnitState::Unknown:
        return QStringLiteral("Unit %1 has no purchase record. It cannot be sold.").arg(pdid);
    case UnitState::OutOfStock:
        return QStringLiteral("Unit %1 is not in stock. It cannot be sold.").arg(pdid);
    case UnitState::Available:
        break;
    }
    return std::nullopt;
}

} // namespace

int proposedGeneralSaleNumber(Connection &cnn)
{
    // Both proposals read the Invoice table, but on different columns: this one uses InvnO, the
    // next one uses ID.
    return core::NextNumber(cnn, QStringLiteral("Invoice"), QStringLiteral("InvnO"));
}

int proposedBuyerNumber(Connection &cnn)
{
    return core::NextNumber(cnn, QStringLiteral("Invoice"), QStringLiteral("ID"));
}

int highestGeneralSaleNumber(Connection &cnn)
{
    // With no invoices, max() gives NULL and wholeOr0 turns it into 0.
    return wholeOr0(cnn.scalar(QStringLiteral("select max(InvnO) from Invoice")));
}

std::optional<core::Refusal> checkGeneralSale(Connection &cnn, const GeneralSale &sale)
{
    // The buyer box is checked first, before any database read. Text that does not read as an
    // exact whole number is refused.
    if (!core::exactWholeNumber(sale.buyerId))
        return core::Refusal{.message = QStringLiteral("The Customer ID must be a whole number."),
                             .title = QStringLiteral("ID"),
                             .field = QStringLiteral("buyerId")};
    if (core::amountTooLarge(sale.amount))
        return core::Refusal{.message = core::amountTooLargeMessage(QStringLiteral("Amount")),
                             .title = QStringLiteral("Amount"),
                             .field = QStringLiteral("amount")};
    // The stored unit is used only in the branch below, where an invoice of this number exists.
    const QVariant storedUnit = cnn.scalar(QStringLiteral("select PDID from Invoice where InvnO=?"), {sale.invno});
    // An existing row makes this a re-save of a stored invoice. Otherwise the sale is new and its
    // unit is checked against stock further down.
    if (core::CountRows(cnn, QStringLiteral("Invoice"), QStringLiteral("InvnO=?"), {sale.invno}) > 0) {
        // The window proposed this number as new, but a row of that number now exists, so another
        // copy saved it first.
        if (sale.newWhenSeen) {
            core::Refusal taken = core::addedMeanwhile(QStringLiteral("Invoice"), sale.invno, QStringLiteral("invno"));
            // Under the next number the unit would be refused too when it has left stock meanwhile.
            if (const std::optional<QString> why = unitNotForSale(cnn, sale.pdid)) {
                // stillRefused tells the window the unit would be refused even under the next
                // number, and the field moves to pdid.
                taken.stillRefused = *why;
                taken.field = QStringLiteral("pdid");
            }
            return taken;
        }
        // A stored invoice keeps its unit. For example, invoice 7 saved with unit 30 and re-saved
        // with unit 31 is refused with a message naming unit 30. Re-saving with unit 30 passes
        // with no stock check, since that unit left stock through this very invoice.
        if (wholeOr0(storedUnit) != sale.pdid)
            return unitRefused(QStringLiteral("Invoice %1 was saved with unit %2. A saved invoice keeps its unit: "
                                              "nothing was saved.")
                                   .arg(sale.invno)
                                   .arg(wholeOr0(storedUnit)));
        return std::nullopt;
    }
    // Only a new invoice reaches the stock test.
    if (const std::optional<QString> why = unitNotForSale(cnn, sale.pdid))
        return unitRefused(*why);
    return std::nullopt;
}

std::optional<core::Refusal> unitLookupRefusal(Connection &cnn, int pdid, int invno)
{
    // Only an out-of-stock unit can be refused here. An unknown unit returns nothing, because the
    // lookup shows nothing for it.
    if (unitState(cnn, pdid, 0) != UnitState::OutOfStock)
        return std::nullopt;
    // The unit that invoice invno was saved with is let through. For example, reopening invoice 7
    // shows its sold unit 30.
    if (wholeOr0(cnn.scalar(QStringLiteral("select PDID from Invoice where InvnO=?"), {invno})) == pdid)
        return std::nullopt;
    // For an out-of-stock unit, unitNotForSale gives the "not in stock" text, which becomes a pdid
    // refusal.
    return unitRefused(*unitNotForSale(cnn, pdid));
}

std::optional<core::Refusal> saveGeneralSale(Connection &cnn, const GeneralSale &sale)
{
    // The check runs inside the transaction, so it sees the same rows the writes will. Returning
    // before commit writes nothing.
    core::db::Transaction transaction(cnn);
    if (std::optional<core::Refusal> refusal = checkGeneralSale(cnn, sale))
        return refusal;
    const QString date = core::sqlDate(sale.date);
    // Without paper delivery, both delivery values are NULL.
    const QVariant deliveredBy = sale.paperDelivered ? QVariant(sale.deliveredBy) : QVariant();
    const QVariant deliveryDate = sale.paperDelivered ? QVariant(core::sqlDate(sale.deliveryDate)) : QVariant();
    // The paper-delivered flag is bound three times: for PaperDel, and once in each case
    // expression. When the flag is 0, the case expressions keep the stored DelBy and DelDate. The
    // unit and product columns are not in this update, so a re-save leaves them as stored.
    const int changed = cnn.execute(
        QStringLiteral("update Invoice set dat=?, Name=?, FName=?, cnic=?, ContactNo=?, Address=?, Net=?, PaperDel=?, "
                       "DelBy=case when ? then ? else DelBy end, DelDate=case when ? then ? else DelDate end where InvnO=?"),
        {date, sale.name, sale.fname, sale.cnic, sale.contact, sale.address, sale.amount, int(sale.paperDelivered),
         int(sale.paperDelivered), deliveredBy, int(sale.paperDelivered), deliveryDate, sale.invno});
    // No changed row means no invoice of this number exists yet, so the invoice is inserted.
    if (changed == 0) {
        // Sale and Net both take the amount, and Qty is 1. Cost comes from the unit's Purchase
        // row, or 0 when there is none. sale.pdid is bound twice: once for PDID and once for that
        // subquery.
        cnn.execute(QStringLiteral("insert into Invoice (dat, ID, Name, FName, cnic, ContactNo, Address, InvnO, PID, "
                                   "PDID, PName, Cost, Sale, Qty, CC, Company, ModelNo, ChassisNo, engineNo, Color, "
                                   "GDID, Net, PaperDel, DelBy, DelDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "coalesce((select Cost from Purchase where PDID=?), 0), ?, 1, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?)"),
                    {date, core::exactWholeNumber(sale.buyerId).value_or(0), sale.name, sale.fname, sale.cnic, sale.contact,
                     sale.address, sale.invno, sale.pid, sale.pdid, sale.pname, sale.pdid, sale.amount, sale.cc,
                     sale.company, sale.model, sale.chassis, sale.engine, sale.color, sale.gdid, sale.amount,
                     int(sale.paperDelivered), deliveredBy, deliveryDate});
        // Only a new invoice changes which units are in stock, so only the insert recounts.
        core::RefreshUnitStock(cnn, sale.pdid);
    }
    transaction.commit();
    return std::nullopt;
}

std::optional<GeneralSale> loadGeneralSale(Connection &cnn, int invno)
{
    const core::db::Recordset rows = cnn.query(
        QStringLiteral("select dat, ID, Name, FName, cnic, ContactNo, Address, InvnO, PID, PDID, PName, CC, Company, "
                       "ModelNo, ChassisNo, engineNo, Color, GDID, Net, PaperDel, DelBy, DelDate "
                       "from Invoice where InvnO=?"),
        {invno});
    // With no row, the result is nothing.
    if (rows.recordCount() == 0)
        return std::nullopt;
    // Columns are read by their position in the select list (for example 7 is InvnO and 18 is
    // Net). Reordering the select means updating every index below.
    const auto text = [&](int c) { return core::textOf(rows.value(0, c)); };
    // PaperDel counts as delivered when it is nonzero. newWhenSeen keeps its default of false for
    // a loaded invoice.
    return GeneralSale{.invno = wholeOr0(rows.value(0, 7)),
                       .buyerId = text(1),
                       .date = core::dateFromValue(rows.value(0, 0)),
                       .name = text(2),
                       .fname = text(3),
                       .cnic = text(4),
                       .contact = text(5),
                       .address = text(6),
                       .pid = wholeOr0(rows.value(0, 8)),
                       .pdid = wholeOr0(rows.value(0, 9)),
                       .pname = text(10),
                       .cc = text(11),
                       .company = text(12),
                       .model = text(13),
                       .chassis = text(14),
                       .engine = text(15),
                       .color = text(16),
                       .gdid = wholeOr0(rows.value(0, 17)),
                       .amount = core::toNumber(rows.value(0, 18)),
                       .paperDelivered = wholeOr0(rows.value(0, 19)) != 0,
                       .deliveredBy = text(20),
                       .deliveryDate = core::dateFromValue(rows.value(0, 21))};
}

QString saleUnitSearchSql()
{
    // The number placeholder comes first and the name pattern second, matching
    // saleUnitSearchParams.
    return QStringLiteral("SELECT PDID, PName, CC, MColor, CmpID, Company, Remarks, ModelNo, ChassisNo, EngineNo, "
                          "GDID, GDName FROM ProductInfo where (PDID=? or ")
        + core::likeContains(QStringLiteral("PName")) + QStringLiteral(")");
}

core::db::Params saleUnitSearchParams(const QString &typed)
{
    // The typed text is bound twice: as a number for PDID=? and as a starts-with pattern for the
    // name.
    return {core::numberFromText(typed), core::startsWithPattern(typed)};
}

QString buyerSearchSql()
{
    // The single placeholder is the name pattern from buyerSearchParams. InvNo desc puts the
    // newest invoice first.
    return QStringLiteral("SELECT InvNo, Dat, Name, FName, Address, Pname, Company, ModelNo, ChassisNo, EngineNo "
                          "FROM Invoice where ")
        + core::likeContains(QStringLiteral("Name")) + QStringLiteral(" order by InvNo desc");
}

core::db::Params buyerSearchParams(const QString &typed)
{
    return {core::containsPattern(typed)};
}

purchasing::PrintRequest generalSalePrint(Connection &cnn, int invno, bool withLabels)
{
    purchasing::PrintRequest print{.layout = QStringLiteral("rptInv1"),
                           .sql = QStringLiteral("Select Invno,Dat,Name,FName,Address,CNIC,EngineNo,ChassisNo,ModelNo,"
                                                 "Color,Pname,Net,Net,Company from Invoice where invNo=?"),
                           .params = {invno}};
    if (withLabels) {
        const QStringList business = core::info::reportHeaderLines(cnn);
        const QString section = QStringLiteral("Section4");
        print.settings.setCaption(section, QStringLiteral("Label10"), business.value(0));
        print.settings.setCaption(section, QStringLiteral("Label11"), business.value(1));
        print.settings.setCaption(section, QStringLiteral("Label12"), business.value(3));
        print.settings.setCaption(QStringLiteral("Section1"), QStringLiteral("Label22"), business.value(0));
        return print;
    }
    // For pre-printed stationery, the header captions and both pictures in Section4 are hidden.
    for (const char *name : {"Label10", "Label11", "Label12", "Image1", "Image2"})
        print.settings.hide(QStringLiteral("Section4"), QString::fromLatin1(name));
    QStringList detail;
    // In Section1, only the listed labels, Line1 and the four shapes are hidden. Labels not in the
    // list, such as Label22, still print.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16, 17, 18, 20, 21, 22, 23})
        detail << QStringLiteral("Label%1").arg(n);
    detail << QStringLiteral("Line1") << QStringLiteral("Shape1") << QStringLiteral("Shape2")
           << QStringLiteral("Shape3") << QStringLiteral("Shape4");
    for (const QString &name : detail)
        print.settings.hide(QStringLiteral("Section1"), name);
    return print;
}

} // namespace sales
