#pragma once

// Master data and stock for the sales tests: two dealers, one maker, two
// products, one godown and units 101 to 105 in stock, and invoice lines as
// the line grid holds them.

#include "core/db/Connection.h"
#include "sales/InvoiceSave.h"

#include <QStringList>

namespace sales_test {

inline void addMasterData(core::db::Connection &cnn)
{
    cnn.execute(QStringLiteral("insert into Dealer (DID, Name, Balance) values (7, 'Bilal Autos', 0), "
                               "(8, 'City Motors', 0)"));
    cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (1, 'Harlo')"));
    cnn.execute(QStringLiteral("insert into Product (SNO, PID, PName, CMPID, CC, mcolor) values "
                               "(1, 10, 'CJ 70', 1, '70', 'Red'), (2, 11, 'CK 125', 1, '125', 'Black')"));
    cnn.execute(QStringLiteral("insert into Godown (GDID, GDName) values (1, 'Main Store')"));
    cnn.execute(QStringLiteral("insert into PurchM (CRD, SID, Dat) values (1, 1, '2026-03-01')"));
    for (int pdid = 101; pdid <= 105; ++pdid)
        cnn.execute(QStringLiteral("insert into Purchase (SNO, PID, PDID, PName, Cost, Qty, Sale, GDID, ModelNo, "
                                   "ChassisNo, engineNo, CRD, Net) values (?, 10, ?, 'CJ 70', 80000, 1, 90000, 1, "
                                   "'2026', ?, ?, 1, 80000)"),
                    {pdid - 100, pdid, QStringLiteral("CH%1").arg(pdid), QStringLiteral("EN%1").arg(pdid)});
}

// A line of unit `pdid` at `sale`, quantity 1.
inline sales::InvoiceLine line(int sno, int pdid, double sale)
{
    const QString amount = QString::number(sale, 'f', 2);
    return sales::InvoiceLine{QString::number(sno), QString::number(pdid), QStringLiteral("CJ 70"),
                              QStringLiteral("80000"), QStringLiteral("1"), amount, QStringLiteral("1"),
                              QStringLiteral("70"), QStringLiteral("Red"), QStringLiteral("2026"),
                              QStringLiteral("CH%1").arg(pdid), QStringLiteral("EN%1").arg(pdid), amount};
}

inline sales::InvoiceToSave newInvoice(int invno, int did, const QList<QPair<int, double>> &units, double received)
{
    sales::InvoiceToSave invoice;
    invoice.invno = invno;
    invoice.dealerCode = QString::number(did);
    invoice.date = QDate(2026, 4, 2);
    invoice.time = QTime(10, 30);
    invoice.received = received;
    int sno = 0;
    for (const auto &[pdid, sale] : units)
        invoice.lines.push_back(line(++sno, pdid, sale));
    return invoice;
}

// Every row of the tables an invoice save writes, as text.
inline QStringList snapshot(core::db::Connection &cnn)
{
    QStringList out;
    for (const char *table : {"SaleM", "SaleDetail", "DealerAcc", "Dealer", "Purchase", "Invoice"}) {
        const core::db::Recordset rows =
            cnn.query(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)));
        for (const QVariantList &row : rows.rows()) {
            QStringList cells{QLatin1String(table)};
            for (const QVariant &value : row)
                cells.append(value.toString());
            out.append(cells.join(u'|'));
        }
    }
    return out;
}

} // namespace sales_test
