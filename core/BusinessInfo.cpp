/*
 * Keeps the business particulars as numbered rows of table Info, with values in column Valu.
 * Seeding adds any of rows 1 to 10 that are missing, each with a label in Vallu. Loading reads
 * rows 1 to 5 by number, plus the note in row 10. Checking names the first empty required field.
 * Saving fills in defaults, seeds so the rows exist, and then updates each row inside one
 * transaction.
 */
#include "core/BusinessInfo.h"

#include "core/Conventions.h"
#include "core/DataAccess.h"

#include <QSet>

namespace core::info {

namespace {

// Valu of rows 1 to n by number; empty text for a missing row or a Null value.
QStringList valuesOfRows(db::Connection &cnn, int last)
{
    // Pre-sized to `last` empty strings, so a row the table lacks stays empty text at its index;
    // row n sits at index n-1.
    QStringList values(last);
    // nbr < last+1 keeps rows up to `last`. Rows numbered below 1 also come back and are skipped
    // by the range test below.
    const db::Recordset rs = cnn.query(QStringLiteral("select * from Info where nbr<? order by nbr"), {last + 1});
    const int nbr = rs.fieldIndex(QStringLiteral("nbr"));
    const int valu = rs.fieldIndex(QStringLiteral("Valu"));
    for (int row = 0; row < rs.recordCount(); ++row) {
        const int number = rs.value(row, nbr).toInt();
        if (number >= 1 && number <= last)
            values[number - 1] = rs.value(row, valu).toString();
    }
    return values;
}

} // namespace

// Rows 7 to 10, and any other number, get the number itself as their label, e.g. "8".
QString seedLabel(int nbr)
{
    switch (nbr) {
    case 1: return QStringLiteral("SALE POINT OWNER NAME");
    case 2: return QStringLiteral("SALE POINT NAME");
    case 3: return QStringLiteral("ADDRESS");
    case 4: return QStringLiteral("CONTACT NUMBER");
    case 5: return QStringLiteral("EMAIL ADDRESS");
    case 6: return QStringLiteral("OTHER CURRENCY NAME");
    default: return QString::number(nbr);
    }
}

namespace {

// The numbers among 1 to 10 that no row has.
QList<int> missingRows(db::Connection &cnn)
{
    QSet<int> present;
    const db::Recordset rs = cnn.query(QStringLiteral("select nbr from info where nbr between 1 and 10"));
    for (int row = 0; row < rs.recordCount(); ++row)
        present.insert(rs.value(row, 0).toInt());
    QList<int> missing;
    for (int nbr = 1; nbr <= 10; ++nbr) {
        if (!present.contains(nbr))
            missing << nbr;
    }
    return missing;
}

} // namespace

QList<int> seedBusinessInfo(db::Connection &cnn)
{
    // Every login seeds: when no row is missing it only reads, and so takes
    // no write lock that would wait for another copy of the program reading.
    if (!cnn.inTransaction() && missingRows(cnn).isEmpty())
        return {};
    // Reached when a row was missing or a transaction is already open. The list is read again
    // inside the transaction, so only rows still missing at that point are inserted.
    db::Transaction transaction(cnn);
    const QList<int> added = missingRows(cnn);
    for (const int nbr : added)
        cnn.execute(QStringLiteral("insert into Info (nbr, Vallu) values (?, ?)"), {nbr, seedLabel(nbr)});
    transaction.commit();
    return added;
}

BusinessInfo loadBusinessInfo(db::Connection &cnn)
{
    // Index 0 is the business name (row 1) and index 4 the owner's name (row 5).
    const QStringList rows = valuesOfRows(cnn, 5);
    BusinessInfo info;
    info.business = rows.at(0);
    info.address1 = rows.at(1);
    info.address2 = rows.at(2);
    info.contact = rows.at(3);
    info.owner = rows.at(4);
    info.note = textOf(GetFieldValue(cnn, QStringLiteral("Info"), QStringLiteral("Valu"), QStringLiteral("NBR=10")));
    return info;
}

QStringList reportHeaderLines(db::Connection &cnn)
{
    return valuesOfRows(cnn, 4);
}

std::optional<Refusal> checkBusinessInfo(const BusinessInfo &info)
{
    // With owner, business and address1 all empty, the refusal names "owner", because the checks
    // run in that order.
    if (info.owner.trimmed().isEmpty())
        return Refusal{.message = QStringLiteral("Enter owner Name. Please"), .title = QStringLiteral("Onwer Name"),
                       .field = QStringLiteral("owner")};
    if (info.business.trimmed().isEmpty())
        return Refusal{.message = QStringLiteral("Enter company Name. Please"), .title = QStringLiteral("Company Name"),
                       .field = QStringLiteral("business")};
    if (info.address1.trimmed().isEmpty())
        return Refusal{.message = QStringLiteral("Enter address. Please"), .title = QStringLiteral("Address"),
                       .field = QStringLiteral("address1")};
    return std::nullopt;
}

BusinessInfo saveBusinessInfo(db::Connection &cnn, const BusinessInfo &info)
{
    // Works on a copy. The filled-in blanks (" " and "000") are what gets written and returned, so
    // the window can show them.
    BusinessInfo stored = info;
    if (stored.address2.trimmed().isEmpty())
        stored.address2 = QStringLiteral(" ");
    if (stored.contact.trimmed().isEmpty())
        stored.contact = QStringLiteral("000");

    db::Transaction transaction(cnn);
    // Rows 1 to 5 exist after every login; a database that lost one gets it back.
    seedBusinessInfo(cnn);
    db::Statement row = cnn.prepare(QStringLiteral("update Info set Valu=? where nbr=?"));
    row.execute({stored.business, 1});
    row.execute({stored.address1, 2});
    row.execute({stored.address2, 3});
    row.execute({stored.contact, 4});
    row.execute({stored.owner, 5});
    // The note goes to row 20 here and to row 10 below, and rows 23 and 25 get empty text. Each is
    // a plain update, so a missing row stays missing.
    cnn.execute(QStringLiteral("update info set valu=? where nbr=20"), {stored.note});
    cnn.execute(QStringLiteral("update info set valu=? where nbr=23"), {QString()});
    cnn.execute(QStringLiteral("update info set valu=? where nbr=25"), {QString()});
    cnn.execute(QStringLiteral("update info set valu=? where nbr=10"), {stored.note});
    transaction.commit();
    return stored;
}

} // namespace core::info
