#include "leasing/SoldUnits.h"

#include "core/Conventions.h"
#include "core/LikeSearch.h"

#include <QRegularExpression>

#include <algorithm>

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

Query soldUnitSearch(core::db::Connection &cnn, int option, const QString &text)
{
    const QString t = text.trimmed();
    const QString select = QStringLiteral("select * from UnionSale where ");
    auto contains = [&](const char *column) {
        const QString c = QLatin1String(column);
        return Query{select + core::likeContains(c) + QStringLiteral(" order by ") + c, {core::containsPattern(t)}};
    };
    // The chassis and engine numbers are looked up in the index of their
    // three-letter pieces (SoldUnitNumbers), which names every number that
    // can hold the text (it ignores the case of more letters than like
    // does); the like condition then decides, so the rows are those of the
    // plain search. The numbers go into the statement as bound values, which
    // the engine takes into each kind of sale and looks up by the number's
    // index ("<> ''" lets it start a lease's row from its unit). Text of one
    // or two letters has no piece to look up, and text that many numbers
    // hold lists a good part of all sales: both read every sale.
    auto numberContains = [&](const char *column) {
        if (t.toUcs4().size() < 3)
            return contains(column);
        const QString c = QLatin1String(column);
        QString phrase = t;
        phrase.replace(u'"', QStringLiteral("\"\""));
        core::db::Statement numbers =
            cnn.prepare(QStringLiteral("select distinct ") + c
                        + QStringLiteral(" from SoldUnitNumbers where SoldUnitNumbers match ? limit ?"));
        numbers.bindAll({c + QStringLiteral(" : \"") + phrase + u'"', kMostIndexedNumbers + 1});
        core::db::Params params{core::containsPattern(t)};
        QStringList marks;
        while (numbers.step()) {
            params << numbers.value(0);
            marks << QStringLiteral("?");
        }
        if (marks.size() > kMostIndexedNumbers)
            return contains(column);
        if (marks.isEmpty())
            return Query{select + QStringLiteral("0 order by ") + c, {}};
        return Query{select + core::likeContains(c) + QStringLiteral(" and ") + c + QStringLiteral(" <> '' and ") + c
                         + QStringLiteral(" in (") + marks.join(u',') + QStringLiteral(") order by ") + c,
                     params};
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
