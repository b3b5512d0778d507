#include "core/ui/kit/TextBoxes.h"

#include "core/ui/KeyFilters.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

namespace core::ui::kit {

QList<QLineEdit *> textBoxes(QWidget *window)
{
    QList<QLineEdit *> boxes = window->findChildren<QLineEdit *>();
    boxes.removeIf([](const QLineEdit *box) { return qobject_cast<QAbstractSpinBox *>(box->parentWidget()); });
    return boxes;
}

void amountBox(QLineEdit *box)
{
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(kAmountBoxLength);
    selectOnClick(box);
    zeroGivesWay(box);
}

} // namespace core::ui::kit
