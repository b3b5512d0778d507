#pragma once

// Pieces the purchase window and the purchase view build alike: their boxes,
// the status-bar clock and the line grid of a card.

#include "purchasing/CardModel.h"

#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class QWidget;

namespace core {
class FlexGrid;
}

namespace purchasing::ui::parts {

QLineEdit *entryBox(QWidget *window, const QString &name, bool readOnly = false, Qt::Alignment align = Qt::AlignLeft);
// The card number box's larger bold font.
void makeLarge(QLineEdit *box);
QLabel *caption(const QString &text, QWidget *window);
QPushButton *button(QWidget *window, const QString &name, const QString &caption);
// The previous-balance label "Label1", sunken, right-aligned.
QLabel *balanceLabel(QWidget *window);
// The status bar "SB" with today "dd-MMM-yyyy" and the time "HH:MM AM/PM" at
// its right, and the clock "Timer1" (1000 ms, not started) that keeps them.
QStatusBar *statusBar(QWidget *window, QTimer *&clock);

// The whole number a text begins with; 0 beyond the 32-bit range.
int wholeNumberOf(const QString &text);

// The first `columns` columns of the line grid: titles, widths, 18 rows.
void layOutLineGrid(core::FlexGrid &grid, int columns);
// Writes `lines` into rows 1, 2, ... (the grid grows a row at a time when
// needed) and returns the next free row.
int fillLineGrid(core::FlexGrid &grid, const std::vector<CardLine> &lines, int columns);

// Up or Down in a card number box: the card one number up or down is shown
// with `load`, the box taking its number; nothing changes when that number has
// no card. An error is shown over `window`.
void stepCard(QLineEdit *cardBox, bool up, const std::function<void(int)> &load, QWidget *window);

// Prints stored card `crd` (rptPurch) as the database holds it.
void printCard(int crd, QWidget *window);

} // namespace purchasing::ui::parts
