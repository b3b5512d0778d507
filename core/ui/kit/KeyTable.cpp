#include "core/ui/kit/KeyTable.h"

#include <QPointer>
#include <QWidget>

#include <stdexcept>

namespace core::ui::kit {

QWidget *controlOf(QWidget *window, const QString &name)
{
    QWidget *control = window->objectName() == name ? window : window->findChild<QWidget *>(name);
    if (!control)
        throw std::invalid_argument(
            QStringLiteral("%1 has no control named \"%2\"").arg(window->objectName(), name).toStdString());
    return control;
}

void attachKeys(QWidget *window, const std::vector<KeyRow> &table)
{
    for (const KeyRow &row : table) {
        QWidget *box = controlOf(window, row.control);
        FieldOptions options{.filter = row.filter, .selectAllOnFocus = row.selectAll, .enterMovesFocus = !row.ownEnter};
        if (row.onEnter) {
            options.onEnter = row.onEnter;
        } else if (!row.enterTo.isEmpty() && !row.ownEnter) {
            QPointer<QWidget> target = controlOf(window, row.enterTo);
            options.onEnter = [target] {
                if (target && target->isEnabled() && target->isVisible())
                    target->setFocus(Qt::TabFocusReason);
            };
        }
        attachField(box, options);
    }
}

} // namespace core::ui::kit
