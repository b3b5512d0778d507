// Layouts that print an account: the supplier ledger, declared on the ledger
// family (Families.h).

#include "reports/layouts/Catalogue.h"
#include "reports/layouts/Families.h"

namespace reports::layouts {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

Layout rptSuppAcc()
{
    const QString money = QStringLiteral("#,##0");
    return ledger({.name = QStringLiteral("rptSuppAcc"),
                   .caption = QStringLiteral("Party Accounts Details"),
                   .title = QStringLiteral("SUPPLIER ACCOUNT"),
                   .width = 10161,
                   .margins = Margins{700, 500, 500, 800},
                   .heights = {2730, 303, 207, 0, 441},
                   .openingBalance = kRed,
                   .headerRuleEdge = kBlue,
                   .columns = {{QStringLiteral("Date"), 60, 1100},
                               {QStringLiteral("Entry"), 1200, 650},
                               {QStringLiteral("Detail"), 1900, 3300},
                               {QStringLiteral("Card Total"), 5250, 1200, false, 900},
                               {QStringLiteral("Credit"), 6500, 1150, false, 560},
                               {QStringLiteral("Debit"), 7700, 1150, false, 520},
                               {QStringLiteral("Balance"), 8900, 1200, true}},
                   .boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("Dat"), QStringLiteral("dd-mmm-yy")},
                             {QStringLiteral("Text2"), 1, QStringLiteral("SNO"), QStringLiteral("0")},
                             {QStringLiteral("Text3"), 2, QStringLiteral("Detail")},
                             {QStringLiteral("Text4"), 3, QStringLiteral("Billtot"), money, true},
                             {QStringLiteral("Text5"), 4, QStringLiteral("Credit"), money, true},
                             {QStringLiteral("Text6"), 5, QStringLiteral("Debit"), money, true},
                             {QStringLiteral("Text7"), 6, QStringLiteral("Balance"), money, true}},
                   .closingBalance = kRed});
}

} // namespace

void addLedgerLayouts(std::vector<Layout> &out)
{
    out.push_back(rptSuppAcc());
}

} // namespace reports::layouts
