/*
 * Builds the print requests for one purchase card and for one supplier's account. Each looks up
 * its header record first and returns nothing when the card or supplier is not found; otherwise it
 * names the report layout, its query and bound parameter, and the captions the layout's labels
 * show.
 */
#include "purchasing/CardPrints.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"
#include "core/Ledgers.h"
#include "purchasing/Cards.h"

namespace purchasing {

std::optional<PrintRequest> cardPrint(core::db::Connection &cnn, int crd)
{
    // The values are read by position: 0 is SID, 1 Name and 2 dat.
    const core::db::Recordset header =
        cnn.query(QStringLiteral("select SID, Name, dat from CardLog where CRD=?"), {crd});
    if (header.recordCount() == 0)
        return std::nullopt;
    // The report's rows are the card's purchase lines, bound to the same card number and taken in
    // line order.
    PrintRequest print{.layout = QStringLiteral("rptPurch"),
                       .sql = QStringLiteral("select SNO,pid,pName,Cost,qty,Net from Purchase where CRD=? order by sno"),
                       .params = {crd}};
    const QString section = QStringLiteral("section4");
    // Label7 reads "SID / Name", for example "12 / Ravi Traders".
    print.settings.setCaption(section, QStringLiteral("Label7"),
                              core::textOf(header.value(0, 0)) + QStringLiteral(" / ")
                                  + core::textOf(header.value(0, 1)));
    print.settings.setCaption(section, QStringLiteral("Label14"), QString::number(crd));
    print.settings.setCaption(section, QStringLiteral("Label15"),
                              core::showDate(core::dateFromValue(header.value(0, 2))));
    return print;
}

std::optional<PrintRequest> supplierAccountPrint(core::db::Connection &cnn, int sid)
{
    const std::optional<QString> name = supplierName(cnn, sid);
    if (!name)
        return std::nullopt;
    // The closing balance is the recalculated one, not a value stored before this call.
    const double closing = core::RecalcSupplierBalance(cnn, sid);
    // The opening balance is the Balance value read with the supplier's rows ordered by SNO.
    const double opening = core::toNumber(core::GetFieldValue(cnn, QStringLiteral("SuppAcc"), QStringLiteral("Balance"),
                                                              QStringLiteral("SID=? order by SNO"), {sid}));
    // Rows are listed by EntryNo, then by SNO within an entry.
    PrintRequest print{.layout = QStringLiteral("rptSuppAcc"),
                       .sql = QStringLiteral("SELECT Dat,SNO,Detail,Billtot,Credit,Debit,Balance from suppacc "
                                             "where SID=? order by EntryNo,SNO"),
                       .params = {sid}};
    print.settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label6"),
                              QStringLiteral("Opening Balance :  ") + core::textOf(opening));
    print.settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label11"),
                              QStringLiteral("Supplier : %1 / %2").arg(sid).arg(*name));
    // Label15 is set to a single space, so it prints blank.
    print.settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label15"), QStringLiteral(" "));
    // The closing balance goes in Section5 with two decimals, while the opening balance above uses
    // core::textOf.
    print.settings.setCaption(QStringLiteral("Section5"), QStringLiteral("Label7"),
                              core::formatNumber(closing, u"0.00"));
    return print;
}

} // namespace purchasing
