#pragma once

// Builders for the families of layouts that share one arrangement, so that a
// layout of a family is a declaration of what differs (names, captions,
// columns, boxes, heights) rather than a copy. A builder returns the whole
// layout with its five sections in stored order; a declaration then adds its
// particular controls (`layout.find(kReportFooter)->label(...)`).
//
//   ledger()        an account over time: business header, title, the party
//                   on two lines (Label11, Label15), "Reporting Date :    %D",
//                   optionally an opening balance (Label6); captions over one
//                   line per ledger row; optionally a closing balance (Label7).
//   documentLines() the lines of one document (a card, an invoice): business
//                   header and title, framed captions, one line per item and a
//                   footer with the total of one column.
//   formFields()    caption and value pairs of a one-record form (a receipt,
//                   particulars sheet or group header): right-aligned caption
//                   labels beside text boxes, or beside value labels that the
//                   opening window fills.
//
// Text boxes are appended in the order given, which is the binding order.

#include "reports/engine/Layout.h"

#include <optional>
#include <vector>

namespace reports::layouts {

// A column of captions and values. `captionWidth` narrows the caption to the
// right end of the column (amount captions over their figures); 0 = full width.
struct Column
{
    QString caption;
    int left = 0;
    int width = 0;
    bool right = false;
    int captionWidth = 0;
};

// A detail text box under one of the columns.
struct Box
{
    QString name;
    int column = 0; // index into the columns
    QString field;  // design field: documentation of the column the opener hands over
    QString format = {};
    bool right = false;
    std::optional<FontSpec> font = {};
    bool grows = false;
};

struct Heights
{
    int reportHeader = 0, pageHeader = 0, detail = 0, pageFooter = 0, reportFooter = 0;
};

enum class RowRule { None, Line, DottedLine };
enum class CaptionFrame { RuleBelow, RulesAboveAndBelow, RoundedFrame };

struct LedgerSpec
{
    QString name, caption, title;
    int width = 0;
    Margins margins;
    Heights heights;
    bool borderedTitle = false;
    std::optional<FontSpec> titleFont = {}; // Times New Roman 11.25 bold when empty
    int titleWidth = 2880;
    int headerShift = 0;                    // the business header block moved down
    std::optional<FontSpec> partyFont = {}; // Label11; Arial 12 bold when empty
    std::optional<FontSpec> secondFont = {}; // Label15; Arial 9 bold when empty
    std::optional<QColor> openingBalance = {}; // Label6 "Opening Bal =  0.00" in this colour
    std::optional<QColor> headerRuleEdge = {}; // the rule under the header
    std::optional<FontSpec> captionFont = {};
    CaptionFrame captionFrame = CaptionFrame::RuleBelow;
    int firstCaptionLabel = 21;
    std::vector<Column> columns;
    std::vector<Box> boxes;
    RowRule rowRule = RowRule::None;
    bool footerRule = true;
    std::optional<QColor> closingBalance = {}; // Label7 "Closing Balance = 0.00" across the right half
};

Layout ledger(const LedgerSpec &spec);

// The pieces the builders share, for a layout declared on its own: the
// caption row of a page header (returns the next free Shape number), the
// detail boxes under their columns, and the rule under each detail row.
int captionRow(Section &pageHeader, int width, CaptionFrame frame, const std::vector<Column> &columns,
               int firstLabel, const FontSpec &font);
void detailBoxes(Section &detail, const std::vector<Column> &columns, const std::vector<Box> &boxes, int top,
                 int height);
void rowRule(Section &detail, RowRule rule, int width);

struct DocumentSpec
{
    QString name, caption, title;
    int width = 0;
    Margins margins;
    Heights heights;
    int titleTop = 1260;
    int titleWidth = 2880;
    std::optional<FontSpec> captionFont = {};
    CaptionFrame captionFrame = CaptionFrame::RulesAboveAndBelow;
    int firstCaptionLabel = 1;
    std::vector<Column> columns;
    std::vector<Box> boxes;
    int boxTop = 40;
    RowRule rowRule = RowRule::Line;
    // The footer: one or two rules, the caption label and the Sum of one column.
    bool doubleRule = true;
    QString totalLabel = QStringLiteral("Label20");
    QString totalCaption;
    int totalCaptionLeft = 0, totalCaptionWidth = 1500;
    QString totalColumn;
    QString totalFormat = QStringLiteral("#,##0.00");
    int totalLeft = 0, totalWidth = 0;
    std::optional<FontSpec> totalFont = {};
};

Layout documentLines(const DocumentSpec &spec);

// One caption and value pair of a form. The value is a text box named `box`
// showing `field` (of the data set `member`, in a grouped layout), or, with
// `valueLabel`, a label of that name whose design caption is `design` (set by
// the opening window).
struct FormField
{
    QString caption;
    QString box;
    QString field = {};
    QString member = {};
    int column = 0; // index into the form's columns
    int top = 0;
    QString format = {};
    std::optional<FontSpec> font = {};
    Align align = Align::Left;
    int height = 240;
    int width = 0; // 0: the column's value width
    bool valueLabel = false;
    QString design = {};
};

struct FormColumn
{
    int captionLeft = 0, captionWidth = 0, valueLeft = 0, valueWidth = 0;
};

struct FormStyle
{
    std::optional<FontSpec> captionFont = {}; // Arial 8.25 bold when empty
    QColor captionColor = Qt::black;
    bool captionsRight = true;
    int firstCaptionLabel = 1; // captions are named Label<n> upwards
};

// Appends the pairs to the section in the order given; returns the next free
// caption label number.
int formFields(Section &section, const std::vector<FormColumn> &columns, const std::vector<FormField> &fields,
               const FormStyle &style = {});

} // namespace reports::layouts
