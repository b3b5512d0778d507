/*
 * Helpers the card windows share to build their widgets and work their line grid. Boxes made by
 * entryBox widen themselves through showsWhole each time their text changes. statusBar returns the
 * bar and hands back its clock, which the caller must start before the time moves on. The line
 * grid is laid out by layOutLineGrid and filled from row 1 by fillLineGrid; the next free row it
 * returns is what removeGridLine takes as nextRow, and removeGridLine renumbers column 0.
 */
#include "core/ui/kit/CardParts.h"

#include "core/Conventions.h"
#include "core/LineCards.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/kit/Checks.h"

#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace core::ui::kit::parts {

namespace {

// The width a line edit needs to show all of `text`: the text, and what the
// box's style and margins take around it at its present width.
int widthShowing(const QLineEdit *box, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    // The frame width goes into the style option so that subElementRect leaves it out of the
    // contents rectangle.
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    // The line edit keeps two pixels clear on either side, and one for the cursor.
    const int around = box->width() - contents.width() + margins.left() + margins.right() + 2 * 2 + 1;
    return box->fontMetrics().horizontalAdvance(text) + around;
}

} // namespace

void showsWhole(QLineEdit *box)
{
    const auto fit = [box] {
        // Up to twice the width a box asks for: a long text typed into a box
        // scrolls rather than widen the window past the frame.
        const int wanted = std::min(widthShowing(box, box->text()), 2 * box->sizeHint().width());
        // When the needed width is no larger than the minimum size hint, the minimum goes back to
        // 0, so a box whose text has become short again does not keep an earlier long width.
        box->setMinimumWidth(wanted > box->minimumSizeHint().width() ? wanted : 0);
    };
    // The fit runs on every text change, setText included; because the box is the context, the
    // connection ends with the box.
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
}

QLineEdit *entryBox(QWidget *window, const QString &name, bool readOnly, Qt::Alignment align)
{
    auto *box = new QLineEdit(window);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    // AlignVCenter is added so that a caller giving only a horizontal alignment still gets the
    // text centred vertically.
    box->setAlignment(align | Qt::AlignVCenter);
    showsWhole(box);
    return box;
}

void makeLarge(QLineEdit *box)
{
    QFont font = box->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    box->setFont(font);
}

QLabel *caption(const QString &text, QWidget *window)
{
    return new QLabel(text, window);
}

QPushButton *button(QWidget *window, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, window);
    b->setObjectName(name);
    return b;
}

QLabel *balanceLabel(QWidget *window)
{
    auto *label = new QLabel(QStringLiteral("0.00"), window);
    label->setObjectName(QStringLiteral("Label1"));
    label->setMinimumWidth(120);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QStatusBar *statusBar(QWidget *window, QTimer *&clock)
{
    auto *bar = new QStatusBar(window);
    bar->setObjectName(QStringLiteral("SB"));
    auto *datePanel = new QLabel(bar);
    auto *timePanel = new QLabel(bar);
    bar->addPermanentWidget(datePanel);
    bar->addPermanentWidget(timePanel);
    bar->setSizeGripEnabled(false);
    // The panels are filled at once so they show the date and time before the caller starts the
    // clock.
    const auto show = [datePanel, timePanel] {
        const QDateTime now = QDateTime::currentDateTime();
        datePanel->setText(core::showDate(now.date()));
        // The C locale keeps the AM/PM marker in English whatever the machine's language.
        timePanel->setText(QLocale::c().toString(now.time(), QStringLiteral("hh:mm AP")));
    };
    show();
    clock = new QTimer(window);
    clock->setObjectName(QStringLiteral("Timer1"));
    clock->setInterval(1000);
    // The bar is the context, so the connection ends when the bar is destroyed, although the timer
    // belongs to the window.
    QObject::connect(clock, &QTimer::timeout, bar, show);
    return bar;
}

void layOutLineGrid(core::FlexGrid &grid, int columns)
{
    // The layout must hold at least `columns` entries, because layout[c] is read without a check.
    const std::vector<core::lines::ColumnLayout> &layout = core::lines::cardColumns();
    grid.setCols(columns);
    grid.setRows(core::lines::kGridRows);
    for (int c = 0; c < columns; ++c) {
        grid.setTextMatrix(0, c, QString::fromLatin1(layout[size_t(c)].title));
        grid.setColWidth(c, layout[size_t(c)].twips);
    }
    grid.setColAlignment(0, 3);
    grid.setColAlignment(1, 1);
}

int fillLineGrid(core::FlexGrid &grid, const std::vector<QStringList> &lines, int columns)
{
    // Row 0 holds the titles, so lines start at row 1; a grid of 18 rows takes lines into rows 1
    // to 17 before it has to grow.
    int row = 1;
    for (const QStringList &cells : lines) {
        if (grid.rows() <= row)
            grid.setRows(row + 1);
        for (int c = 0; c < columns; ++c)
            grid.setTextMatrix(row, c, cells.value(c));
        ++row;
    }
    // With no lines this returns 1.
    return row;
}

core::FlexGrid *listGrid(const QString &name, QWidget *parent)
{
    auto *grid = new core::FlexGrid(parent);
    grid->setObjectName(name);
    grid->setFixedCols(0);
    return grid;
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void requireThenFocus(QLineEdit *box, const QString &message, const QString &title, QWidget *next, QWidget *window)
{
    if (passChecks(
            {{.refusedWhen = [box] { return isBlank(box); }, .message = message, .title = title, .focus = box}},
            window))
        next->setFocus();
}

void selectNumbered(QComboBox &box, int number)
{
    // A list read when first opened is read now, so that any stored item can be shown.
    core::fillWholeList(box);
    for (int i = 0; i < box.count(); ++i) {
        // An item whose text has no whole number counts as 0, so asking for 0 picks the first such
        // item. When no item matches, the current selection is left as it was.
        if (core::wholeNumberOf(box.itemText(i)).value_or(0) == number) {
            box.setCurrentIndex(i);
            return;
        }
    }
}

bool enterShownList(const QWidget &frame, core::FlexGrid &list, const std::function<void()> &pick)
{
    if (!frame.isVisible())
        return false;
    // Row 1 is the first row under the titles; a list of exactly 2 rows (titles and one result) is
    // picked at once.
    list.setRow(1);
    list.setCol(0);
    list.setFocus();
    if (list.rows() == 2)
        pick();
    return true;
}

void removeGridLine(core::FlexGrid &grid, int row, int nextRow, int columns)
{
    // For example, removing row 2 with nextRow 5 copies rows 3 and 4 up into rows 2 and 3, writes
    // serials 2 and 3 in column 0, then empties row 4.
    for (int i = row; i < nextRow - 1; ++i) {
        grid.setTextMatrix(i, 0, QString::number(i));
        for (int c = 1; c < columns; ++c)
            grid.setTextMatrix(i, c, grid.textMatrix(i + 1, c));
    }
    for (int c = 0; c < columns; ++c)
        grid.setTextMatrix(nextRow - 1, c, QString());
}

} // namespace core::ui::kit::parts
