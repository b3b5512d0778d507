#include "core/ui/kit/Refusals.h"

#include "core/ui/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include <stdexcept>

namespace core::ui::kit {

void showRefusal(const core::Refusal &refusal, QWidget *window, const RefusalPlaces &places, QTabWidget *tabs)
{
    RefusalPlace place;
    if (!refusal.field.isEmpty()) {
        const auto found = places.find(refusal.field);
        if (found == places.end())
            throw std::logic_error("The window shows no field " + refusal.field.toStdString());
        place = found->second;
    }
    MsgBox(refusal.message, vbOKOnly | refusal.icon, refusal.title, window);
    if (tabs && place.tab >= 0)
        tabs->setCurrentIndex(place.tab);
    focusRefused(place.focus);
}

void focusRefused(QWidget *control)
{
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // Its text selected, as Tab leaves it, also when the box had the focus
    // already: what is typed next replaces the value refused, never joins it.
    if (auto *box = qobject_cast<QLineEdit *>(control))
        box->selectAll();
    else if (auto *list = qobject_cast<QComboBox *>(control); list && list->lineEdit())
        list->lineEdit()->selectAll();
}

void renumberIfTaken(core::Refusal &refusal, QLineEdit *box, core::KeySeen &seen, const std::function<int()> &next)
{
    if (!refusal.takenMeanwhile)
        return;
    const int number = next();
    box->setText(QString::number(number));
    seen.proposed(number);
    refusal = core::renumbered(refusal, number);
}

} // namespace core::ui::kit
