#pragma once

// Pieces the purchase window and the purchase view build alike: the kit's
// card pieces, and the line grid, stepping and print of a purchase card.

#include "core/ui/kit/CardParts.h"
#include "purchasing/CardModel.h"

#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace core {
class FlexGrid;
}

namespace purchasing::ui::parts {

using namespace core::ui::kit::parts;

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
