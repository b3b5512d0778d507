#include "core/ui/kit/DateBox.h"

#include "core/Conventions.h"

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
