#include "core/ui/kit/ListItems.h"

#include "core/Conventions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace core::ui::kit {

namespace {

int numberOf(const QVariant &data, const QString &text)
{
    if (data.isValid() && !data.isNull())
        return toWholeNumber(data);
    return toWholeNumber(numberFromText(text));
}

} // namespace

QComboBox *choiceBox(QWidget *parent)
{
    // Editable only so that any text can be shown; its text part takes no keys.
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

int itemNumber(const QComboBox &box)
{
    const int index = box.currentIndex();
    // An editable box may show a text the program set that is not its item's.
    if (index >= 0 && box.itemText(index) == box.currentText())
        return numberOf(box.itemData(index), box.currentText());
    return numberOf({}, box.currentText());
}

int itemNumber(const QListWidget &list)
{
    const QListWidgetItem *item = list.currentItem();
    if (!item)
        return 0;
    return numberOf(item->data(Qt::UserRole), item->text());
}

} // namespace core::ui::kit
