// Layouts that print an account: the supplier ledger.

#include "reports/layouts/Catalogue.h"

#include <algorithm>

namespace reports::layouts {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

Layout rptSuppAcc()
{
    Layout layout(QStringLiteral("rptSuppAcc"), QStringLiteral("Party Accounts Details"), 10161,
                  Margins{700, 500, 500, 800});
    const int w = layout.width;

    Section &header = layout.section(kReportHeader, 2730);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("SUPPLIER ACCOUNT"), w, 1250);
    header.label(QStringLiteral("Label11"), QStringLiteral("Label11"), 0, 1680, 5600, 330).withFont(arial(12, true));
    header.label(QStringLiteral("Label15"), QStringLiteral("Label15"), 0, 2060, 5600, 255).withFont(arial(9, true));
    header.label(QStringLiteral("Label2"), QStringLiteral("Reporting Date :    %D"), w - 4400, 1700, 4400, 240).right();
    header.label(QStringLiteral("Label6"), QStringLiteral("Opening Bal =  0.00"), w - 4400, 2060, 4400, 270)
        .right()
        .withFont(arial(9.75, true))
        .color(kRed);
    header.rule(QStringLiteral("Shape1"), 0, 2560, w, 30).edge(kBlue);

    struct Column
    {
        const char *caption;
        int left, width;
        bool right;
        int amount; // width of the caption over an amount column
    };
    const Column columns[] = {{"Date", 60, 1100, false, 0},        {"Entry", 1200, 650, false, 0},
                              {"Detail", 1900, 3300, false, 0},    {"Card Total", 5250, 1200, false, 900},
                              {"Credit", 6500, 1150, false, 560},  {"Debit", 7700, 1150, false, 520},
                              {"Balance", 8900, 1200, true, 0}};

    Section &pageHeader = layout.section(kPageHeader, 303);
    int n = 21;
    for (const Column &c : columns) {
        // Amount captions stand at the right of their column, over the figures.
        const int captionWidth = c.amount ? std::min(c.width, c.amount) : c.width;
        Control &label = pageHeader.label(QStringLiteral("Label%1").arg(n++), QString::fromLatin1(c.caption),
                                          c.left + c.width - captionWidth, 30, captionWidth, 240);
        label.withFont(captionFont());
        if (c.right)
            label.right();
    }
    pageHeader.rule(QStringLiteral("Shape2"), 0, 285, w);

    Section &detail = layout.section(kDetail, 207);
    const auto box = [&](int k, const Column &c, const QString &field, const QString &format, bool right) {
        Control &t = detail.text(QStringLiteral("Text%1").arg(k), c.left, 0, c.width, 200).field(field).fmt(format);
        if (right)
            t.right();
    };
    const QString money = QStringLiteral("#,##0");
    box(1, columns[0], QStringLiteral("Dat"), QStringLiteral("dd-mmm-yy"), false);
    box(2, columns[1], QStringLiteral("SNO"), QStringLiteral("0"), false);
    box(3, columns[2], QStringLiteral("Detail"), QString(), false);
    box(4, columns[3], QStringLiteral("Billtot"), money, true);
    box(5, columns[4], QStringLiteral("Credit"), money, true);
    box(6, columns[5], QStringLiteral("Debit"), money, true);
    box(7, columns[6], QStringLiteral("Balance"), money, true);

    layout.section(kPageFooter, 0);

    Section &footer = layout.section(kReportFooter, 441);
    footer.rule(QStringLiteral("Shape3"), 0, 30, w);
    footer.label(QStringLiteral("Label7"), QStringLiteral("Closing Balance = 0.00"), w / 2, 120, w - w / 2, 270)
        .right()
        .withFont(arial(9.75, true))
        .color(kRed);
    return layout;
}

} // namespace

void addLedgerLayouts(std::vector<Layout> &out)
{
    out.push_back(rptSuppAcc());
}

} // namespace reports::layouts
