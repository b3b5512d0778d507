/*
 * Builds the print requests for the dealer invoice and the dealer account. invoicePrint loads the
 * invoice header for the captions and leaves the lines to the layout's query. dealerAccountPrint
 * recalculates the dealer's balances first, so the ledger rows printed and the closing balance in
 * the footer agree.
 */
#include "sales/InvoicePrints.h"

#include "core/Conventions.h"
#include "core/Ledgers.h"
#include "sales/Invoices.h"

namespace sales {

std::optional<purchasing::PrintRequest> invoicePrint(core::db::Connection &cnn, int invno)
{
    const std::optional<StoredInvoice> invoice = loadInvoice(cnn, invno);
    // Without a header there is no print, even if lines of that number exist.
    if (!invoice)
        return std::nullopt;
    purchasing::PrintRequest print{.layout = QStringLiteral("rptDealerSale"),
                       .sql = QStringLiteral("select SNO,CmpName,PName,CC,ModelNo,ChassisNo,EngineNo,Net from "
                                             "GenSaleDealer where InvnO=? order by sno"),
                       .params = {invno}};
    const QString section = QStringLiteral("section4");
    print.settings.setCaption(section, QStringLiteral("Label15"),
                              QStringLiteral("Dealer : %1 / %2").arg(invoice->did).arg(invoice->dealerName));
    print.settings.setCaption(section, QStringLiteral("Label7"), QStringLiteral("Invoice  # %1").arg(invno));
    print.settings.setCaption(section, QStringLiteral("Label3"), core::showDate(invoice->date));
    return print;
}

std::optional<purchasing::PrintRequest> dealerAccountPrint(core::db::Connection &cnn, int did)
{
    const std::optional<QString> name = dealerName(cnn, did);
    if (!name)
        return std::nullopt;
    // The recalculation must come before reading Balance, or the footer could show a stale figure.
    core::RecalcDealerBalance(cnn, did);
    // The first Dealer row by rowid for this code gives the closing balance.
    const double closing =
        cnn.scalar(QStringLiteral("select Balance from Dealer where DID=? order by rowid limit 1"), {did}).toDouble();
    purchasing::PrintRequest print{.layout = QStringLiteral("rptdealerAcc"),
                       .sql = QStringLiteral("SELECT Dat,SNO,Details,Billtot,Credit,Debit,Balance from Dealeracc "
                                             "where DID=? order by SNo,Dat"),
                       .params = {did}};
    print.settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label11"),
                              QStringLiteral("Dealer : %1 / %2").arg(did).arg(*name));
    // A single space blanks Label15.
    print.settings.setCaption(QStringLiteral("Section4"), QStringLiteral("Label15"), QStringLiteral(" "));
    print.settings.setCaption(QStringLiteral("Section5"), QStringLiteral("Label7"),
                              core::formatNumber(closing, u"0.00"));
    return print;
}

} // namespace sales
