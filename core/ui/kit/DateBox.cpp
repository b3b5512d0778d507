#include "core/ui/kit/DateBox.h"

#include "core/Conventions.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace core::ui::kit {

namespace {

// The lowest date the box holds stands for "no date" and shows blank.
const QDate kEmpty(1753, 1, 1);

} // namespace

DateBox::DateBox(QWidget *parent) : QDateEdit(parent)
{
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    setDate(QDate::currentDate());
    lineEdit()->installEventFilter(this);
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    // A click leaves only a cursor, and a section that is full takes no
    // typed digit: the keys would be dropped without a sign. Select the
    // section the click landed in, unless the mouse selected text itself.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        const bool handled = QDateEdit::eventFilter(watched, event);
        if (!lineEdit()->hasSelectedText()) {
            const Section section = currentSection();
            setSelectedSection(section == NoSection ? DaySection : section);
        }
        return handled;
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    // An empty box shows no section a typed key could edit.
    if (isEmpty() && !event->text().isEmpty() && event->text().at(0).isLetterOrNumber()) {
        setValue(QDate::currentDate());
        setSelectedSection(DaySection);
    }
    QDateEdit::keyPressEvent(event);
}

QDate DateBox::value() const
{
    const QDate shown = date();
    return shown == kEmpty ? QDate() : shown;
}

void DateBox::setValue(const QDate &date)
{
    setDate(date.isValid() && date > kEmpty ? date : kEmpty);
}

QVariant DateBox::sqlValue() const
{
    const QDate shown = value();
    return shown.isValid() ? QVariant(sqlDate(shown)) : QVariant();
}

void DateBox::setStored(const QVariant &stored)
{
    setValue(dateFromValue(stored));
}

} // namespace core::ui::kit
