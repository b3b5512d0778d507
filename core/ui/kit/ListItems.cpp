#include "core/ui/kit/ListItems.h"

#include "core/Conventions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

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
    keepCurrentItemWithText(box);
    return box;
}

void keepCurrentItemWithText(QComboBox *box)
{
    QLineEdit *edit = box->lineEdit();
    if (!edit || box->property("currentItemFollowsText").toBool())
        return;
    box->setProperty("currentItemFollowsText", true);
    QObject::connect(edit, &QLineEdit::textChanged, box, [box, edit](const QString &text) {
        const int item = box->findText(text);
        if (item == box->currentIndex())
            return;
        if (item >= 0) {
            box->setCurrentIndex(item);
            return;
        }
        // No item is current, and the text stays as it was set.
        {
            const QSignalBlocker quiet(edit);
            box->setCurrentIndex(-1);
            edit->setText(text);
        }
    });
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
