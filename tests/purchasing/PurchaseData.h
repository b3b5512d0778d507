#pragma once

// Master data and cards for the purchasing tests: two suppliers, one maker,
// three products and two godowns, and lines as the line grid holds them.

#include "core/db/Connection.h"
#include "purchasing/CardSave.h"

#include <QStringList>

namespace purchasing_test {

inline void addMasterData(core::db::Connection &cnn)
{
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name, Balance) values (1, 'Khan Traders', 0), "
                               "(2, 'Lahore Motors', 0)"));
    cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (1, 'Harlo')"));
    cnn.execute(QStringLiteral("insert into Product (SNO, PID, PName, CMPID, CC, mcolor) values "
                               "(1, 10, 'CJ 70', 1, '70', 'Red'), (2, 11, 'CK 125', 1, '125', 'Black'), "
                               "(3, 21, 'Pridor', 1, '100', 'Blue')"));
    cnn.execute(QStringLiteral("insert into Godown (GDID, GDName) values (1, 'Main Store'), (2, 'Yard')"));
}

// A new line of product 10 in godown 1: one unit at `cost`, to sell at cost + 5000.
inline purchasing::CardLine line(int sno, double cost, const QString &chassis, const QString &unit = QStringLiteral("0"))
{
    const QString costText = QString::number(cost, 'f', 2);
    return purchasing::CardLine{QString::number(sno), QStringLiteral("10"), QStringLiteral("CJ 70"), costText,
                                QStringLiteral("1"), QString::number(cost + 5000, 'f', 2), QStringLiteral("1"),
                                QStringLiteral("70"), QStringLiteral("Red"), QStringLiteral("2026"), chassis,
                                QStringLiteral("E-") + chassis, costText, unit};
}

// A new card of supplier `sid` with `units` lines at `cost` each.
inline purchasing::CardToSave newCard(int crd, int sid, int units, double cost, double paid)
{
    purchasing::CardToSave card;
    card.crd = crd;
    card.sid = sid;
    card.supplierCode = QString::number(sid);
    card.date = QDate(2026, 3, 14);
    card.time = QTime(10, 30);
    card.paid = paid;
    for (int i = 1; i <= units; ++i)
        card.lines.push_back(line(i, cost, QStringLiteral("CH%1-%2").arg(crd).arg(i)));
    return card;
}

// Every row of the tables a card save writes, as text, for "nothing changed" checks.
inline QStringList snapshot(core::db::Connection &cnn)
{
    QStringList out;
    for (const char *table : {"PurchM", "Purchase", "SuppAcc", "Supplier", "UnitNumber"}) {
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

} // namespace purchasing_test
