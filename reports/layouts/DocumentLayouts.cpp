// Layouts that print one document: the purchase card.

#include "reports/layouts/Catalogue.h"

namespace reports::layouts {

namespace {

Layout rptPurch()
{
    Layout layout(QStringLiteral("rptPurch"), QStringLiteral("Purchase Report"), 9210, Margins{1400, 400, 200, 500});
    const int w = layout.width;
    const FontSpec caption9 = arial(9, true);

    Section &header = layout.section(kReportHeader, 2820);
    businessHeader(header, w);
    titleLabel(header, QStringLiteral("Label1"), QStringLiteral("PURCHASE REPORT"), w, 1260);
    header.label(QStringLiteral("Label2"), QStringLiteral("SUPPLIER:"), 0, 1750, 1500, 240).withFont(caption9);
    header.label(QStringLiteral("Label7"), QStringLiteral("Label7"), 0, 2010, 4965, 510).withFont(times());
    header.label(QStringLiteral("Label3"), QStringLiteral("Card No:"), 5900, 1750, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label14"), QStringLiteral("Label14"), 7050, 1750, 2100, 240).withFont(arial(9));
    header.label(QStringLiteral("Label4"), QStringLiteral("Date:"), 5900, 2050, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label15"), QStringLiteral("Label15"), 7050, 2050, 2100, 240).withFont(arial(9));

    struct Column
    {
        const char *caption;
        int left, width;
        bool right;
    };
    const Column columns[] = {{"S.No", 60, 600, false},   {"Code", 700, 900, false},
                              {"Item Name", 1650, 3600, false}, {"TP", 5300, 1200, true},
                              {"Qty", 6550, 800, true},   {"Net", 7400, 1750, true}};

    Section &pageHeader = layout.section(kPageHeader, 411);
    pageHeader.rule(QStringLiteral("Shape1"), 0, 0, w);
    int n = 8;
    for (const Column &c : columns) {
        Control &label = pageHeader.label(QStringLiteral("Label%1").arg(n++), QString::fromLatin1(c.caption), c.left,
                                          100, c.width, 240);
        label.withFont(caption9);
        if (c.right)
            label.right();
    }
    pageHeader.rule(QStringLiteral("Shape2"), 0, 390, w);

    Section &detail = layout.section(kDetail, 288);
    const auto box = [&](const QString &name, const Column &c, const QString &field) -> Control & {
        Control &t = detail.text(name, c.left, 40, c.width, 220).field(field);
        if (c.right)
            t.right();
        return t;
    };
    box(QStringLiteral("Text1"), columns[0], QStringLiteral("SNO"));
    box(QStringLiteral("Text2"), columns[1], QStringLiteral("pid"));
    box(QStringLiteral("Text3"), columns[2], QStringLiteral("pName"));
    box(QStringLiteral("Text4"), columns[3], QStringLiteral("Cost")).fmt(QStringLiteral("0.00"));
    box(QStringLiteral("Text5"), columns[4], QStringLiteral("qty"));
    box(QStringLiteral("Text9"), columns[5], QStringLiteral("Net")).fmt(QStringLiteral("#,##0.00")).withFont(captionFont());
    detail.line(QStringLiteral("Line1"), 0, 278, w);

    layout.section(kPageFooter, 0);

    Section &footer = layout.section(kReportFooter, 477);
    footer.rule(QStringLiteral("Shape3"), 0, 30, w);
    footer.rule(QStringLiteral("Shape4"), 0, 75, w);
    footer.label(QStringLiteral("Label20"), QStringLiteral("T O T A L :"), 3600, 160, 1500, 255).withFont(caption9);
    footer.sum(QStringLiteral("Function1"), QStringLiteral("Net"), 6400, 160, 2750, 255)
        .right()
        .fmt(QStringLiteral("#,##0.00"))
        .withFont(caption9);
    return layout;
}

} // namespace

void addDocumentLayouts(std::vector<Layout> &out)
{
    out.push_back(rptPurch());
}

} // namespace reports::layouts
