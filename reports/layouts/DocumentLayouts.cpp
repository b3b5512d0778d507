// Layouts that print one document: the purchase card and the return cards,
// declared on the document family (Families.h).

#include "reports/layouts/Catalogue.h"
#include "reports/layouts/Families.h"

namespace reports::layouts {

namespace {

// The purchase card and the two return cards share one arrangement: the party
// and card number beside the date over the framed lines and their total.
struct CardSpec
{
    QString name, caption, title;
    int pageHeader, detail;
    QString party = QStringLiteral("SUPPLIER:");
    QString card = QStringLiteral("Card No:");
    QString rate = QStringLiteral("TP");
    bool discounts = false; // DiscP and DiscR bound after the net amount
};

Layout purchaseCard(const CardSpec &spec)
{
    const FontSpec caption9 = arial(9, true);
    std::vector<Column> columns = {{QStringLiteral("S.No"), 60, 600},
                                   {QStringLiteral("Code"), 700, 900},
                                   {QStringLiteral("Item Name"), 1650, 3600},
                                   {spec.rate, 5300, 1200, true},
                                   {QStringLiteral("Qty"), 6550, 800, true},
                                   {QStringLiteral("Net"), 7400, 1750, true}};
    std::vector<Box> boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("SNO")},
                              {QStringLiteral("Text2"), 1, QStringLiteral("pid")},
                              {QStringLiteral("Text3"), 2, QStringLiteral("pName")},
                              {QStringLiteral("Text4"), 3, QStringLiteral("Cost"), QStringLiteral("0.00"), true},
                              {QStringLiteral("Text5"), 4, QStringLiteral("qty"), {}, true},
                              {QStringLiteral("Text9"), 5, QStringLiteral("Net"), QStringLiteral("#,##0.00"), true,
                               captionFont()}};
    if (spec.discounts) {
        columns[2].width = 2200;
        columns.push_back({QStringLiteral("DiscP"), 3900, 650, true});
        columns.push_back({QStringLiteral("DiscR"), 4600, 650, true});
        boxes.push_back({QStringLiteral("Text6"), 6, QStringLiteral("DiscP"), QStringLiteral("0.00"), true});
        boxes.push_back({QStringLiteral("Text7"), 7, QStringLiteral("DiscR"), QStringLiteral("0.00"), true});
    }
    Layout layout = documentLines({.name = spec.name,
                                   .caption = spec.caption,
                                   .title = spec.title,
                                   .width = 9210,
                                   .margins = Margins{1400, 400, 200, 500},
                                   .heights = {2820, spec.pageHeader, spec.detail, 0, 477},
                                   .captionFont = caption9,
                                   // eight captions run past the header's Label14, Label15 and the footer's Label20
                                   .firstCaptionLabel = spec.discounts ? 21 : 8,
                                   .columns = columns,
                                   .boxes = boxes,
                                   .totalCaption = QStringLiteral("T O T A L :"),
                                   .totalCaptionLeft = 3600,
                                   .totalColumn = QStringLiteral("Net"),
                                   .totalLeft = 6400,
                                   .totalWidth = 2750});

    Section &header = *layout.find(kReportHeader);
    header.label(QStringLiteral("Label2"), spec.party, 0, 1750, 1500, 240).withFont(caption9);
    header.label(QStringLiteral("Label7"), QStringLiteral("Label7"), 0, 2010, 4965, 510).withFont(times());
    header.label(QStringLiteral("Label3"), spec.card, 5900, 1750, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label14"), QStringLiteral("Label14"), 7050, 1750, 2100, 240).withFont(arial(9));
    header.label(QStringLiteral("Label4"), QStringLiteral("Date:"), 5900, 2050, 1100, 240).withFont(caption9);
    header.label(QStringLiteral("Label15"), QStringLiteral("Label15"), 7050, 2050, 2100, 240).withFont(arial(9));
    return layout;
}

} // namespace

void addDocumentLayouts(std::vector<Layout> &out)
{
    out.push_back(purchaseCard({QStringLiteral("rptPurch"), QStringLiteral("Purchase Report"),
                                QStringLiteral("PURCHASE REPORT"), 411, 288}));
    out.push_back(purchaseCard({QStringLiteral("rptPurchRet"), QStringLiteral("Purchase  Return Report"),
                                QStringLiteral("PURCHASE RETURN REPORT"), 411, 288}));
    out.push_back(purchaseCard({.name = QStringLiteral("rptSaleRet"),
                                .caption = QStringLiteral("Sale Return Report"),
                                .title = QStringLiteral("SALE RETURN REPORT"),
                                .pageHeader = 441,
                                .detail = 294,
                                .party = QStringLiteral("CUSTOMER"),
                                .card = QStringLiteral("Inv No:"),
                                .rate = QStringLiteral("STP"),
                                .discounts = true}));
}

} // namespace reports::layouts
