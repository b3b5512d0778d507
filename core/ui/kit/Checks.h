#pragma once

// A window's ordered checks, as its check table lists them: when the check
// refuses, its message, its title and the box that takes the focus.
//
//   if (!passChecks({
//           {.refusedWhen = [&] { return isBlank(Text3); }, .message = "Enter Product code Please",
//            .title = "Code", .focus = Text3},
//           {.refusedWhen = [&] { return numberFromText(Text6->text()) == 0; },
//            .message = "Enter Cost price Please", .title = "Cost", .focus = Text6},
//       }, this))
//       return;
//
// The checks run in order and stop at the first refusal, so a later check may
// rely on the earlier ones (a code that is not blank before it is looked up).

#include "core/ui/MessageService.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace core::ui::kit {

struct Check
{
    std::function<bool()> refusedWhen;
    QString message;
    QString title;
    QWidget *focus = nullptr; // takes the focus after the box; none when nullptr
    int icon = vbCritical;
};

// Runs `checks` in order. The first that refuses shows its message in an OK
// box with its icon and title, puts the focus in its box and ends the run.
// True when no check refused.
bool passChecks(const std::vector<Check> &checks, QWidget *parent = nullptr);

// The box's text, trimmed, is empty (line edits, plain and rich text boxes,
// combo boxes; false for other widgets).
bool isBlank(const QWidget *box);

// The check every entry window repeats: a blank box shows "Entry is Invalid"
// in a critical box titled "Invalid", takes the focus and gives false.
bool RequireEntry(QWidget *box);

} // namespace core::ui::kit
