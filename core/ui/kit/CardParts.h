#pragma once

// Pieces the line-entry card windows and their views build alike: their
// boxes, the status-bar clock, the search lists and the line grid of a card.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class QWidget;

namespace core {
class FlexGrid;
}

namespace core::ui::kit::parts {

// A box of a card; it shows its value whole (showsWhole).
QLineEdit *entryBox(QWidget *window, const QString &name, bool readOnly = false, Qt::Alignment align = Qt::AlignLeft);
// A box is never narrower than the value it holds: the width its column
// would give it ("125 CC" in a column made for "70 CC") grows to the value,
// so that no part of it is scrolled out of sight, up to twice the width a
// box asks for (a longer text scrolls as ever).
void showsWhole(QLineEdit *box);
// The card number box's larger bold font.
void makeLarge(QLineEdit *box);
QLabel *caption(const QString &text, QWidget *window);
QPushButton *button(QWidget *window, const QString &name, const QString &caption);
// The previous-balance label "Label1", sunken, right-aligned.
QLabel *balanceLabel(QWidget *window);
// The status bar "SB" with today "dd-MMM-yyyy" and the time "HH:MM AM/PM" at
// its right, and the clock "Timer1" (1000 ms, not started) that keeps them.
QStatusBar *statusBar(QWidget *window, QTimer *&clock);

// The first `columns` card columns of the line grid: titles, widths, 18 rows.
void layOutLineGrid(core::FlexGrid &grid, int columns);
// Writes the cells of `lines` into rows 1, 2, ... (the grid grows a row at a
// time when needed) and returns the next free row.
int fillLineGrid(core::FlexGrid &grid, const std::vector<QStringList> &lines, int columns);

// A search list grid with no fixed column.
core::FlexGrid *listGrid(const QString &name, QWidget *parent);
bool isEnter(const QKeyEvent *event);
// Enter in a box that must not be blank: the refusal `message`/`title` with
// the focus kept in `box`, or the focus on to `next`.
void requireThenFocus(QLineEdit *box, const QString &message, const QString &title, QWidget *next, QWidget *window);
// Selects the item whose text begins with the whole number `number`; a list
// read when first opened (FillComboWhenOpened) is read whole first.
void selectNumbered(QComboBox &box, int number);
// Enter in a search box while its list `frame` is shown: the list takes the
// focus on its first row, and a list of one row is picked at once. False when
// the list is hidden.
bool enterShownList(const QWidget &frame, core::FlexGrid &list, const std::function<void()> &pick);
// Removes line `row` of rows 1 to nextRow - 1: the lines below move up one
// row with their serials renumbered, and the row they leave is emptied.
void removeGridLine(core::FlexGrid &grid, int row, int nextRow, int columns);

} // namespace core::ui::kit::parts
