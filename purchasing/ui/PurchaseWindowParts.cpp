/*
 * Thin helpers shared by the purchase window and the purchase view. Each one wraps a purchasing
 * query or a kit part with the current session's connection. Stepping and printing run inside
 * kit::attempt, which reports any error over the given window.
 */
#include "purchasing/ui/PurchaseWindowParts.h"

#include "core/Conventions.h"
#include "core/Session.h"
#include "core/ui/kit/Errors.h"
#include "purchasing/CardPrints.h"
#include "purchasing/Cards.h"
#include "reports/ui/ShowReport.h"

#include <QLineEdit>

namespace purchasing::ui::parts {

// Turns each line into its cells and hands them to the kit's generic grid filler, which gives back
// the next free row.
int fillLineGrid(core::FlexGrid &grid, const std::vector<CardLine> &lines, int columns)
{
    std::vector<QStringList> cells;
    for (const CardLine &line : lines)
        cells.push_back(line.cells());
    return core::ui::kit::parts::fillLineGrid(grid, cells, columns);
}

void stepCard(QLineEdit *cardBox, bool up, const std::function<void(int)> &load, QWidget *window)
{
    core::ui::kit::attempt(
        [&] {
            // Box text that is not a whole number steps from 0; when stepCard finds no card,
            // neither the box nor the shown card changes.
            if (const std::optional<int> n =
                    purchasing::stepCard(core::session().Cnn, core::wholeNumberOf(cardBox->text()).value_or(0), up)) {
                cardBox->setText(QString::number(*n));
                load(*n);
            }
        },
        window);
}

void printCard(int crd, QWidget *window)
{
    core::ui::kit::attempt(
        [&] {
            // A card without a header gives no print request, and then no report is shown.
            if (const std::optional<PrintRequest> print = cardPrint(core::session().Cnn, crd))
                reports::ShowReport(print->layout, print->sql, true, print->settings, print->params);
        },
        window);
}

} // namespace purchasing::ui::parts
