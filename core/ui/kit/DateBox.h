#pragma once

// The date box of the entry windows: shows "dd-MMM-yyyy" with English month
// names whatever the machine's language ("12-Dec-2026"), may be empty, and is
// read and bound as an ISO date ('yyyy-MM-dd', the stored form). A click into
// the box selects the part of the date under the cursor (the day when it
// lands on none), so digits typed next replace it, as after Tab. Typing into
// an empty box starts from today's date, the day selected.
//
//   DTP->setStored(rs.value(row, "LDate"));              // a stored value, Null empties it
//   cnn.execute("update Lease set LDate=? where LID=?", {DTP->sqlValue(), id});

#include <QDate>
#include <QDateEdit>
#include <QVariant>

namespace core::ui::kit {

class DateBox : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);

    // The date shown; an invalid QDate when the box is empty.
    QDate value() const;
    // Shows `date`; an invalid date empties the box.
    void setValue(const QDate &date);
    bool isEmpty() const { return !value().isValid(); }
    void clearValue() { setValue({}); }

    // The date as bound to a statement: 'yyyy-MM-dd' text, Null when empty.
    QVariant sqlValue() const;
    // Shows a stored value (text 'yyyy-MM-dd', a date); anything that is not
    // a date, Null included, empties the box.
    void setStored(const QVariant &stored);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace core::ui::kit
