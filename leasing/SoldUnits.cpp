#include "leasing/SoldUnits.h"

#include "core/Conventions.h"
#include "core/LikeSearch.h"

#include <QRegularExpression>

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

// "SaleID in (...)" of numbers the index gave: whole numbers read from the
// database, never typed text, written as they are so that the list can be
// as long as the sales it names.
QString saleIdsIn(const std::vector<qint64> &ids)
{
    QString list;
    list.reserve(qsizetype(ids.size()) * 8);
    for (const qint64 id : ids) {
        if (!list.isEmpty())
            list += u',';
        list += QString::number(id);
    }
    return QStringLiteral("SaleID in (") + list + u')';
}

} // namespace

Query soldUnitSearch(core::db::Connection &cnn, int option, const QString &text)
{
    const QString t = text.trimmed();
    const QString select = QStringLiteral("select * from UnionSale where ");
    auto contains = [&](const char *column) {
        const QString c = QLatin1String(column);
        return Query{select + core::likeContains(c) + QStringLiteral(" order by ") + c, {core::containsPattern(t)}};
    };
    // The chassis and engine numbers are looked up in the index of their
    // three-letter pieces (SoldUnitNumbers), which names every sale whose
    // number can hold the text (it ignores the case of more letters than
    // like does); the like condition then decides, so the rows are those of
    // the plain search. The sales go into the statement by their keys, which
    // the engine takes into each kind of sale of UnionSale and reads by its
    // primary key.
    //
    // Numbers of one maker share their first characters and differ at the
    // end, and the index reads the list of every piece of a phrase: a whole
    // number is looked up by its last six characters first, which name few
    // sales. Text of one or two letters has no piece to look up, and text
    // that a good part of all sales hold is listed sooner by reading every
    // sale: both read every sale.
    auto numberContains = [&](const char *column) {
        const QList<uint> letters = t.toUcs4();
        if (letters.size() < 3)
            return contains(column);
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
                return contains(column);
        }
        QStringList kinds;
        if (!sales.leases.empty())
            kinds << QStringLiteral("Kind = 'L' and ") + saleIdsIn(sales.leases);
        if (!sales.dealerInvoices.empty())
            kinds << QStringLiteral("Kind = 'D' and ") + saleIdsIn(sales.dealerInvoices);
        if (!sales.generalSales.empty())
            kinds << QStringLiteral("Kind = 'G' and ") + saleIdsIn(sales.generalSales);
        if (kinds.isEmpty())
            return Query{select + QStringLiteral("0 order by ") + c, {}};
        return Query{select + core::likeContains(c) + QStringLiteral(" and (") + kinds.join(QStringLiteral(" or "))
                         + QStringLiteral(") order by ") + c,
                     {core::containsPattern(t)}};
    };
    switch (option) {
    case ByMobile:
        return contains("ContactNo");
    case ByCnic:
        return Query{select + QStringLiteral("CNIC = ? order by CNIC"), {t}};
    case ByAddress:
        return contains("Address");
    case ByGuarantor:
        return contains("GName");
    case ByModelNo: {
        // The number the text begins with; text that does not begin with one
        // matches no model.
        static const QRegularExpression leadingNumber(QStringLiteral("^[0-9]+(\\.[0-9]+)?"));
        const QRegularExpressionMatch m = leadingNumber.match(t);
        if (!m.hasMatch())
            return Query{select + QStringLiteral("0 order by ModelNo"), {}};
        return Query{select + QStringLiteral("trim(ModelNo) GLOB '[0-9]*' and CAST(trim(ModelNo) AS REAL) = ? "
                                             "order by ModelNo"),
                     {m.captured(0).toDouble()}};
    }
    case ByChassisNo:
        return numberContains("ChassisNo");
    case ByEngineNo:
        return numberContains("EngineNo");
    case ByClientName:
    default:
        return contains("Name");
    }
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
