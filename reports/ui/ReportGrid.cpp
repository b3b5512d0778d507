/*
 * Helpers shared by the period report windows for their criteria panel and list grid. A criterion
 * frame follows its check box through the window's setState. Range and product frames get their
 * rows, and combo boxes are filled from number-and-name statements. Input rules are built as Check
 * values, and the zoom switches the panel's visibility, the grid's font weight and its column
 * widths together.
 */
#include "reports/ui/ReportGrid.h"

#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/kit/DateBox.h"
#include "reports/ReportCriteria.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <vector>

namespace reports::ui {

QGroupBox *criterionFrame(QWidget *parent, const QString &name, const QString &title)
{
    return named(new QGroupBox(title, parent), name);
}

void addCriterion(QBoxLayout &panel, QCheckBox *check, QGroupBox *frame,
                  const std::function<void(QWidget *, bool)> &setState)
{
    panel.addWidget(check, 0, Qt::AlignLeft);
    panel.addWidget(frame);
    // Applied once at once, so the frame matches the box before any toggle; the connection uses
    // the frame as its context and ends with it.
    setState(frame, check->isChecked());
    QObject::connect(check, &QCheckBox::toggled, frame, [frame, setState](bool ticked) { setState(frame, ticked); });
}

void rangeRows(QGroupBox &frame, QWidget *from, QWidget *to)
{
    // Parented to the frame, so it becomes the frame's layout; the frame must not have one
    // already.
    auto *rows = new QFormLayout(&frame);
    rows->addRow(QStringLiteral("From:"), from);
    rows->addRow(QStringLiteral("To:"), to);
}

void startMonthToDate(core::ui::kit::DateBox &from, core::ui::kit::DateBox &to)
{
    const QDate today = QDate::currentDate();
    // For example, on 17 March the range is 1 March to 17 March of the current year.
    from.setValue(QDate(today.year(), today.month(), 1));
    to.setValue(today);
}

QGridLayout *reportButtons(QWidget *showList, QWidget *report, QWidget *toExcell, QWidget *close)
{
    auto *buttons = new QGridLayout;
    buttons->addWidget(showList, 0, 0);
    buttons->addWidget(report, 0, 1);
    buttons->addWidget(toExcell, 1, 0);
    buttons->addWidget(close, 1, 1);
    return buttons;
}

void productRows(QGroupBox &frame, QLineEdit *&code, QLabel *&name)
{
    code = named(new QLineEdit(QStringLiteral("00"), &frame), QStringLiteral("Text1"));
    name = named(new QLabel(&frame), QStringLiteral("Label1"));
    code->setMaximumWidth(80);
    auto *row = new QHBoxLayout(&frame);
    row->addWidget(code);
    row->addWidget(name, 1);
    // Looks the name up on every keystroke and again when editing ends, always on the session's
    // shared connection; the label is the context, so the lookups stop when it goes.
    const auto lookUp = [code, name] { name->setText(productName(core::session().Cnn, code->text())); };
    QObject::connect(code, &QLineEdit::textChanged, name, lookUp);
    QObject::connect(code, &QLineEdit::editingFinished, name, lookUp);
}

core::ui::kit::Check dateRangeCheck(const QCheckBox &check, core::ui::kit::DateBox &from, core::ui::kit::DateBox &to)
{
    // Keeps pointers, so the check box and date boxes must outlive the Check; the focus target is
    // fixed here, from the from-box's state when the Check is built.
    return {.refusedWhen = [c = &check, f = &from, t = &to] { return c->isChecked() && (f->isEmpty() || t->isEmpty()); },
            .message = QStringLiteral("Enter both dates of the range."),
            .title = QStringLiteral("Date Range"),
            .focus = from.isEmpty() ? &from : &to};
}

core::ui::kit::Check productCodeCheck(const QCheckBox &check, QLineEdit &code)
{
    // Refused only while ticked and the text is not a whole number as wholeNumber judges it; the
    // boxes must outlive the Check.
    return {.refusedWhen = [c = &check, box = &code] { return c->isChecked() && !wholeNumber(box->text()); },
            .message = QStringLiteral("The product code must be a whole number."),
            .title = QStringLiteral("Product Code"),
            .focus = &code};
}

void fillNumberedCombo(core::db::Connection &cnn, const QString &sql, QComboBox &box)
{
    // The box is cleared only after the query returns.
    const core::db::Recordset rows = cnn.query(sql);
    box.clear();
    for (int r = 0; r < rows.recordCount(); ++r)
        box.addItem(core::cellText(rows.value(r, ListNumber)) + QStringLiteral("      ")
                        + core::cellText(rows.value(r, ListName)),
                    rows.value(r, ListNumber));
    // An empty result leaves the box empty with no current item.
    if (box.count() > 0)
        box.setCurrentIndex(0);
}

void zoomReportGrid(core::FlexGrid &grid, QWidget &panel, bool fullWidth, bool detailed)
{
    // Index 0 is the plain form (8 columns) and index 1 the detailed form (10 columns); both
    // layouts give column 0 a width of 0.
    static const std::vector<int> beside[2] = {{0, 700, 2000, 600, 600, 600, 800, 1000},
                                               {0, 800, 500, 700, 1500, 500, 400, 500, 700, 900}};
    static const std::vector<int> whole[2] = {{0, 1200, 3000, 1000, 1000, 1000, 1200, 1500},
                                              {0, 1500, 800, 1000, 3000, 1000, 800, 1000, 1000, 1200}};
    // For example, full width and detailed selects whole[1], which gives column 4 3000 twips.
    zoomReportGrid(grid, panel, fullWidth, (fullWidth ? whole : beside)[detailed ? 1 : 0]);
}

void zoomReportGrid(core::FlexGrid &grid, QWidget &panel, bool fullWidth, const std::vector<int> &widths)
{
    // The panel is hidden exactly when the grid goes full width, and the font turns bold with it.
    panel.setVisible(!fullWidth);
    QFont font = grid.font();
    font.setBold(fullWidth);
    grid.setFont(font);
    setReportGridWidths(grid, widths);
}

void setReportGridWidths(core::FlexGrid &grid, const std::vector<int> &widths)
{
    // Extra widths are ignored, and columns past the list keep their widths.
    for (int c = 0; c < grid.cols() && c < int(widths.size()); ++c)
        grid.setColWidth(c, widths[size_t(c)]);
}

void setReportGridColumns(core::FlexGrid &grid, const std::vector<ColumnKind> &kinds)
{
    constexpr int kLeftCentre = 1, kRightCentre = 7;
    // Only the Number kind is aligned with kRightCentre; every other kind gets kLeftCentre.
    for (int c = 0; c < grid.cols() && c < int(kinds.size()); ++c)
        grid.setColAlignment(c, kinds[size_t(c)] == ColumnKind::Number ? kRightCentre : kLeftCentre);
}

} // namespace reports::ui
