#include "core/ui/kit/Refusals.h"

#include "core/ui/MessageService.h"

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
    if (place.focus)
        place.focus->setFocus(Qt::OtherFocusReason);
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
