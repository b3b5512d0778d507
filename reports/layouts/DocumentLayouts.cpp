// Layouts that print one document: the purchase card, declared on the document
// family (Families.h).

#include "reports/layouts/Catalogue.h"
#include "reports/layouts/Families.h"

namespace reports::layouts {

namespace {

Layout rptPurch()
{
    const FontSpec caption9 = arial(9, true);
    Layout layout = documentLines({.name = QStringLiteral("rptPurch"),
                                   .caption = QStringLiteral("Purchase Report"),
                                   .title = QStringLiteral("PURCHASE REPORT"),
                                   .width = 9210,
                                   .margins = Margins{1400, 400, 200, 500},
                                   .heights = {2820, 411, 288, 0, 477},
                                   .captionFont = caption9,
                                   .firstCaptionLabel = 8,
                                   .columns = {{QStringLiteral("S.No"), 60, 600},
                                               {QStringLiteral("Code"), 700, 900},
                                               {QStringLiteral("Item Name"), 1650, 3600},
                                               {QStringLiteral("TP"), 5300, 1200, true},
                                               {QStringLiteral("Qty"), 6550, 800, true},
                                               {QStringLiteral("Net"), 7400, 1750, true}},
                                   .boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("SNO")},
                                             {QStringLiteral("Text2"), 1, QStringLiteral("pid")},
                                             {QStringLiteral("Text3"), 2, QStringLiteral("pName")},
                                             {QStringLiteral("Text4"), 3, QStringLiteral("Cost"), QStringLiteral("0.00"), true},
                                             {QStringLiteral("Text5"), 4, QStringLiteral("qty"), {}, true},
                                             {QStringLiteral("Text9"), 5, QStringLiteral("Net"),
                                              QStringLiteral("#,##0.00"), true, captionFont()}},
                                   .totalCaption = QStringLiteral("T O T A L :"),
                                   .totalCaptionLeft = 3600,
                                   .totalColumn = QStringLiteral("Net"),
                                   .totalLeft = 6400,
                                   .totalWidth = 2750});

    Section &header = *layout.find(kReportHeader);
    header.label(QStringLiteral("Label2"), QStringLiteral("SUPPLIER:"), 0, 1750, 1500, 240).withFont(caption9);
    header.label(QStringLiteral("Label7"), QStringLiteral("Label7"), 0, 2010, 4965, 510).withFont(times());
    header.label(QStringLiteral("Label3"), QStringLiteral("Card No:"), 5900, 1750, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label14"), QStringLiteral("Label14"), 7050, 1750, 2100, 240).withFont(arial(9));
    header.label(QStringLiteral("Label4"), QStringLiteral("Date:"), 5900, 2050, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label15"), QStringLiteral("Label15"), 7050, 2050, 2100, 240).withFont(arial(9));
    return layout;
}

} // namespace

void addDocumentLayouts(std::vector<Layout> &out)
{
    out.push_back(rptPurch());
}

} // namespace reports::layouts
