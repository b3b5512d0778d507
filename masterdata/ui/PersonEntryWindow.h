#pragma once

// What the customer window (frmCustomerEntry) and the guarantor window
// (frmGuarantorEntry) have in common: the code with its new-code button and
// lookup, the person's boxes, the photograph with Browse.., save, guarded
// delete, the search list with its order options, picks from the list and the
// printed list. The records are the rules of masterdata/People.h; what
// differs between the kinds is personTable() there, PersonWindowData below
// and the boxes a window adds after the monthly income (the overrides).

#include "core/ui/WorkingWindow.h"
#include "core/ui/kit/KeyTable.h"
#include "masterdata/People.h"

#include <functional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace core {
class FlexGrid;
}
namespace core::ui::kit {
class TypedKey;
}

namespace masterdata::ui {

struct PersonWindowData
{
    QString caption;     // the window's caption, "Customer"
    QString entryFrame;  // "Add Customer"
    QString codeLabel;   // "Customer Code"
    QString nameLabel;   // "Customer Name"
    QString afterIncome; // the box Enter in the monthly income moves to
};

class PersonEntryWindow : public core::ui::WorkingWindow
{
    Q_OBJECT
public:
    // Picks the photograph file; an empty path means the user cancelled.
    using FileChooser = std::function<QString(QWidget *parent, const QString &filter)>;
    // Replaces the file dialog of Browse.. (tests); nullptr restores the dialog.
    static void setFileChooser(FileChooser chooser);

    // The user's actions, as the buttons, keys and the list run them.
    void NewCode();            // C5
    void LookupCode();         // Enter in Text1
    void Save();               // Command2
    void Edit();               // Command3
    void Delete();             // Command4
    void Report();             // Command6
    void Browse();             // Command1
    void List(SearchField by); // fills MSC

protected:
    PersonEntryWindow(PersonKind kind, const QString &name, QWidget *parent);
    // Builds the controls; the deriving window's constructor calls it, so that
    // the overrides below take part.
    void build(const PersonWindowData &data);

    void Load() override;

    // The boxes that follow the monthly income in the entry frame, at `row`.
    virtual void addKindFields(QGridLayout *form, int row) = 0;
    // Their rows of the key table, and the tab order after the monthly income.
    virtual std::vector<core::ui::kit::KeyRow> kindKeys() const = 0;
    virtual QList<QWidget *> tabOrderAfterIncome() const = 0;
    // Shows the kind's columns of a stored person, or their defaults for a free code.
    virtual void showKindFields(const Person *person) = 0;
    virtual void gatherKindFields(Person &person) const = 0;

    QGroupBox *entryFrame() const { return Frame1; }
    QPushButton *browseButton() const { return Command1; }

    const PersonKind m_kind;

private:
    void buildEntry(const PersonWindowData &data);
    void buildSearch();
    void attachKeyTable(const PersonWindowData &data);
    void showPerson(const std::optional<Person> &person);
    void showPicture(int code);
    // Looks up the code in column 0 of grid row `row`.
    void pick(int row);
    SearchField selectedSearch() const;
    // The code in Text1, or nothing after "Entry is Invalid" with the focus there.
    std::optional<int> codeChecked();
    // Another copy stored a person under `code`, new to this window: the next
    // free code goes in Text1 and the refusal says so. The photograph shown
    // goes with the next save under the new code. False when the next code
    // could not be read (the error is shown).
    bool refuseTaken(int code);
    // The renumbering of refuseTaken without its message: `refusal` is set to
    // what happened; false when the next code could not be read.
    bool renumberTaken(int code, core::Refusal &refusal);

    QGroupBox *Frame1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *C5 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLineEdit *Text5 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QPlainTextEdit *Text3 = nullptr;
    QLineEdit *Text27 = nullptr;
    QLineEdit *Text18 = nullptr;
    QLineEdit *Text6 = nullptr;
    QLabel *Pic1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QRadioButton *Option3[3] = {};
    QLineEdit *Text4 = nullptr;
    QRadioButton *xpOption1 = nullptr;
    QRadioButton *xpOption2 = nullptr;
    core::FlexGrid *MSC = nullptr;

    // The code last proposed, looked up, typed, saved or deleted, and whether
    // a person was stored under it then.
    core::KeySeen m_seen;
    core::ui::kit::TypedKey *m_typed = nullptr; // looks up a code typed in Text1
    // The image file of the photograph Pic1 shows (empty: none), the code it
    // was stored under, and the code whose save stores it with the person:
    // the new code a refusal put in Text1 when another copy took the code it
    // was stored under.
    QByteArray m_photo;
    std::optional<int> m_photoCode;
    std::optional<int> m_photoFor;
};

} // namespace masterdata::ui
