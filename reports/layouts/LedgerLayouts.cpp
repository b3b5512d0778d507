// Layouts that print an account: the supplier and dealer ledgers, declared on
// the ledger family (Families.h).

#include "reports/layouts/Catalogue.h"
#include "reports/layouts/Families.h"

namespace reports::layouts {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Supplier ledger with seven columns from Date to Balance. Each box's second value names the
// column it stands under, and here boxes follow column order, Text1 under 0 through Text7 under 6.
// Credit and Debit print left-aligned while Balance is right-aligned.
Layout rptSuppAcc()
{
    // Whole-number pattern with thousands separators, shared by the four amount boxes, so a value
    // of 12345.6 prints as 12,346.
    const QString money = QStringLiteral("#,##0");
    Layout layout = ledger({.name = QStringLiteral("rptSuppAcc"),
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
    // find's result is dereferenced without a check, so the layout that ledger returns must hold a
    // detail section. holdCodes is given Text2, the box bound to SNO.
    holdCodes(*layout.find(kDetail), {"Text2"}); // SNO
    return layout;
}


// A customer's ledger, opened from the customer voucher window.
Layout AccDetail()
{
    // Customer amounts use 0.00, two decimals and no thousands separator, unlike the #,##0 of the
    // supplier and dealer ledgers.
    const QString money = QStringLiteral("0.00");
    // Box order here is not column order. Text5 (Balance) sits under column 6, Text6 (Debit) under
    // column 5, and Text7 binds Entry under column 1. A box's name, column index and field must be
    // read together before any of them is changed. Debit and Balance captions are right-aligned,
    // and no closing balance colour is given.
    Layout layout = ledger({.name = QStringLiteral("AccDetail"),
                            .caption = QStringLiteral("Customer Account Details"),
                            .title = QStringLiteral("CUSTOMER ACCOUNT DETAILS"),
                            .width = 10065,
                            .margins = Margins{600, 500, 500, 800},
                            .heights = {2571, 309, 291, 0, 444},
                            .borderedTitle = true,
                            .titleWidth = 3840,
                            .headerShift = 108,
                            .openingBalance = QColor(0, 0, 192),
                            .captionFont = arial(9.75, true),
                            .columns = {{QStringLiteral("Date"), 60, 1100},
                                        {QStringLiteral("Entry #"), 1200, 800},
                                        {QStringLiteral("Detail"), 2050, 2900},
                                        {QStringLiteral("Invoice Total"), 5000, 1200},
                                        {QStringLiteral("Credit"), 6250, 1200},
                                        {QStringLiteral("Debit"), 7500, 1200, true},
                                        {QStringLiteral("Balance"), 8750, 1300, true}},
                            .boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("dat"), QStringLiteral("dd-mmm-yy")},
                                      {QStringLiteral("Text2"), 2, QStringLiteral("Details")},
                                      {QStringLiteral("Text3"), 3, QStringLiteral("BillTot"), money, true},
                                      {QStringLiteral("Text4"), 4, QStringLiteral("Credit"), money, true},
                                      {QStringLiteral("Text5"), 6, QStringLiteral("Balance"), money, true},
                                      {QStringLiteral("Text6"), 5, QStringLiteral("Debit"), money, true},
                                      {QStringLiteral("Text7"), 1, QStringLiteral("Entry")}}});
    // Text7 is the box bound to Entry, so Entry is the code handed to holdCodes here.
    holdCodes(*layout.find(kDetail), {"Text7"}); // Entry
    // The report footer must exist for this dereference. The caption Closing Balance sits at the
    // left, and Label12 sits at 7500, 2500 wide and right-aligned, so its right edge falls at
    // 10000, inside the 10065 width, on the same top of 120.
    Section &footer = *layout.find(kReportFooter);
    footer.label(QStringLiteral("Label13"), QStringLiteral("Closing Balance "), 60, 120, 2500, 255)
        .withFont(arial(9.75, true))
        .color(QColor(0, 0, 192));
    footer.label(QStringLiteral("Label12"), QStringLiteral("Label12"), 7500, 120, 2500, 255)
        .withFont(arial(9, true))
        .right();
    return layout;
}

// Dealer ledger with the entry number first and the date second. The caption row is framed by
// rules above and below, and rows are split by a dotted line.
Layout rptdealerAcc()
{
    const QString money = QStringLiteral("#,##0");
    // Applied only to the date box. The other boxes keep what ledger gives them, except Balance,
    // which takes the caption font.
    const FontSpec body = arial(9.75);
    // Text7 binds SNO under column 0 and Text1 binds Dat under column 1, so box names do not
    // follow column order. footerRule is false in the spec, and the footer below draws its own
    // line by hand.
    Layout layout = ledger({.name = QStringLiteral("rptdealerAcc"),
                            .caption = QStringLiteral("Dealer Account"),
                            .title = QStringLiteral("DEALER ACCOUNT DETAILS"),
                            .width = 9966,
                            .margins = Margins{800, 800, 1440, 1440},
                            .heights = {2538, 342, 255, 0, 360},
                            .borderedTitle = true,
                            .titleFont = captionFont(),
                            .partyFont = arial(9.75, true),
                            .captionFont = arial(9.75, true),
                            .captionFrame = CaptionFrame::RulesAboveAndBelow,
                            .columns = {{QStringLiteral("Entry #"), 60, 750},
                                        {QStringLiteral("Date"), 850, 1100},
                                        {QStringLiteral("Detail"), 2000, 3000},
                                        {QStringLiteral("Invoice Total"), 5050, 1250},
                                        {QStringLiteral("Credit"), 6350, 1150, false, 600},
                                        {QStringLiteral("Debit"), 7550, 1150, true},
                                        {QStringLiteral("Balance"), 8750, 1200, true}},
                            .boxes = {{QStringLiteral("Text1"), 1, QStringLiteral("Dat"), QStringLiteral("dd-mmm-yy"),
                                       false, body},
                                      {QStringLiteral("Text7"), 0, QStringLiteral("SNO")},
                                      {QStringLiteral("Text2"), 2, QStringLiteral("Details")},
                                      {QStringLiteral("Text3"), 3, QStringLiteral("Billtot"), money, true},
                                      {QStringLiteral("Text4"), 4, QStringLiteral("Credit"), money, true},
                                      {QStringLiteral("Text5"), 5, QStringLiteral("Debit"), money, true},
                                      {QStringLiteral("Text6"), 6, QStringLiteral("Balance"), money, true,
                                       captionFont()}},
                            .rowRule = RowRule::DottedLine,
                            .footerRule = false,
                            .closingBalance = kRed});
    // The date's larger font needs the row's whole height, clear of the
    // dotted rule under it.
    Control &date = *layout.find(kDetail)->find(QStringLiteral("Text1"));
    date.top = 0;
    date.height = 235;
    // Text7 is the box bound to SNO here, not Text2 as in the supplier ledger.
    holdCodes(*layout.find(kDetail), {"Text7"}); // SNO
    // Draws a full-width Line2 at 30, then TOTAL: at 60 and the row count at 1000, both at top 90
    // under that line and in the caption font.
    Section &footer = *layout.find(kReportFooter);
    footer.line(QStringLiteral("Line2"), 0, 30, layout.width);
    footer.label(QStringLiteral("Label8"), QStringLiteral("TOTAL:"), 60, 90, 900, 240).withFont(captionFont());
    footer.rowCount(QStringLiteral("Function1"), 1000, 90, 900, 240).withFont(captionFont());
    // Label7 is not created in this function. It must already be in the footer, since find's
    // result is used without a check, and it is moved up to top 60.
    footer.find(QStringLiteral("Label7"))->top = 60;
    return layout;
}

// The bank statement: no formats, amounts and dates print as the query hands
// them over; the seventh box (under "User") takes the query's empty column.
Layout rptBankStat()
{
    // Every box takes this 8.25 font along with an empty format, which is why amounts and dates
    // print just as the query hands them over.
    const FontSpec body = arial(8.25);
    // Rows are split by a plain line and the caption row sits in a rounded frame. Deposite,
    // Withdrawal and Balance are right-aligned in both caption and box, while User stays
    // left-aligned.
    Layout layout = ledger({.name = QStringLiteral("rptBankStat"),
                            .caption = QStringLiteral("Bank Statement"),
                            .title = QStringLiteral("BANK ACCOUNT DETAILS"),
                            .width = 10140,
                            .margins = Margins{1400, 500, 500, 1440},
                            .heights = {2463, 255, 255, 0, 0},
                            .borderedTitle = true,
                            .titleWidth = 3240,
                            .openingBalance = QColor(0, 0, 192),
                            .captionFrame = CaptionFrame::RoundedFrame,
                            // The number stands clear of the frame's rounded corner.
                            .columns = {{QStringLiteral("NBR"), 150, 510},
                                        {QStringLiteral("Date"), 700, 1100},
                                        {QStringLiteral("Details"), 1850, 3200},
                                        {QStringLiteral("Deposite"), 5100, 1150, true},
                                        {QStringLiteral("Withdrawal"), 6300, 1150, true},
                                        {QStringLiteral("Balance"), 7500, 1250, true},
                                        {QStringLiteral("User"), 8850, 1250}},
                            .boxes = {{QStringLiteral("Text1"), 0, QStringLiteral("SNO"), {}, false, body},
                                      {QStringLiteral("Text2"), 1, QStringLiteral("Dated"), {}, false, body},
                                      {QStringLiteral("Text3"), 2, QStringLiteral("Detail"), {}, false, body},
                                      {QStringLiteral("Text4"), 3, QStringLiteral("Deposite"), {}, true, body},
                                      {QStringLiteral("Text5"), 4, QStringLiteral("withdrawal"), {}, true, body},
                                      {QStringLiteral("Text6"), 5, QStringLiteral("Balance"), {}, true, body},
                                      {QStringLiteral("Text7"), 6, QStringLiteral("Usr"), {}, false, body}},
                            .rowRule = RowRule::Line,
                            .footerRule = false});
    // Text1 is the box bound to SNO, under the NBR column.
    holdCodes(*layout.find(kDetail), {"Text1"}); // SNO
    return layout;
}

} // namespace

// Appends the four ledger layouts in a fixed order: supplier, customer, dealer, then bank. Each is
// built fresh by its function on every call.
void addLedgerLayouts(std::vector<Layout> &out)
{
    out.push_back(rptSuppAcc());
    out.push_back(AccDetail());
    out.push_back(rptdealerAcc());
    out.push_back(rptBankStat());
}

} // namespace reports::layouts
