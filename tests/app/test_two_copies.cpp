// Two copies of the program saving one record. The other copy adds a record
// under the number this window proposed, or looked up and found free, and
// commits it while this window's save waits for the write lock. The other
// copy's record stays whole: the masters window asks its replace question
// about it once the lock is let go (Yes replaces it, No writes nothing), the
// other windows refuse naming the number and put the next free number in its
// box; what was typed stays in the window.
// A record of this copy's own, loaded and saved again, is saved as before.

#include "OtherCopy.h"
#include "WindowFixture.h"

#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

using testing_support::renumbered;

using testing_support::WindowFixture;

// What the user does in the window before the save.
using Steps = std::function<void(WindowFixture &)>;

struct Shown
{
    QString text;
    int style = core::vbOKOnly;
    QString title;
};

struct Case
{
    QString window;
    QStringList stored;  // this copy's own records, there before the window opens
    Steps work;
    QStringList other;   // the other copy's save; none: this copy alone
    QString save;        // the button pressed
    std::vector<int> answers;
    std::vector<Shown> shown; // every message, in order
    QString table;       // the rows compared afterwards
    QString rows;
    QStringList boxes;   // "box=text" as the window shows them afterwards
    QString focus;       // the control with the focus afterwards; empty: not compared
};

const int kQuestion = core::vbYesNo | core::vbInformation | core::vbDefaultButton2;
const int kRefusal = core::vbOKOnly | core::vbCritical;

QString boxText(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    return QStringLiteral("<not a box>");
}

// Types each "box=text" in order.
Steps typing(const QStringList &boxes)
{
    return [boxes](WindowFixture &f) {
        for (const QString &pair : boxes)
            f.type(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    };
}

Steps then(const Steps &first, const Steps &second)
{
    return [first, second](WindowFixture &f) {
        first(f);
        second(f);
    };
}

Steps enterIn(const QString &box)
{
    return [box](WindowFixture &f) { f.enter(box); };
}

Steps tab(int index)
{
    return [index](WindowFixture &f) { f.find<QTabWidget>(QStringLiteral("SST"))->setCurrentIndex(index); };
}

// The administrator's password opens the user tabs.
Steps unlock()
{
    return then(typing({QStringLiteral("Text1=Qerlo")}), enterIn(QStringLiteral("Text1")));
}

// A double-click on the first row under the grid's header.
Steps pickFirstRow(const QString &grid)
{
    return [grid](WindowFixture &f) {
        auto *g = f.find<core::FlexGrid>(grid);
        const QPoint point = g->visualRect(g->model()->index(0, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, point);
    };
}

// The masters: the rows of each tab's table, the other copy's record under
// the code the tab proposes (1 in an empty file) and what this copy types.
struct MasterTab
{
    const char *name;
    int index;
    QString table;
    QString otherRecord;
    QString otherRow;
    QString question;
    QStringList typed;
    QString replacedRow;
};

const MasterTab kMasterTabs[] = {
    {"company", 0, "select CMPID, CmpName, SHtName, Address, Contact from Company",
     "insert into Company (CMPID, CmpName, SHtName, Address, Contact) values (1, 'Other Motors', 'OTM', 'Ring Road', '0302')",
     "1|Other Motors|OTM|Ring Road|0302",
     "Company exists with the name OTHER MOTORS Ring Road. Do you want to replace?",
     {"cText2=Own Motors", "Text24=OWN", "Text9=Link Road", "Text10=0312"},
     "1|Own Motors|OWN|Link Road|0312"},
    {"supplier", 1, "select SID, Name, Address, Contact, Balance from Supplier",
     "insert into Supplier (SID, Name, Address, Contact, Balance) values (1, 'Other Supplier', 'Mall Road', '0303', 1234)",
     "1|Other Supplier|Mall Road|0303|1234", "Supplier exists with the name OTHER SUPPLIER. Do you want to replace?",
     {"Text8=Own Supplier", "Text13=Link Road", "Text14=0313"}, "1|Own Supplier|Link Road|0313|1234"},
    {"dealer", 2, "select DID, Name, Address, Contact, Details, Balance from Dealer",
     "insert into Dealer (DID, Name, Address, Contact, Details, Balance) values (1, 'Other Dealer', 'Canal Road', '0304', "
     "'Wholesale', 777)",
     "1|Other Dealer|Canal Road|0304|Wholesale|777",
     "Dealer exists with the name OTHER DEALER Wholesale. Do you want to replace?",
     {"Text15=Own Dealer", "Text17=Link Road", "Text26=0314"}, "1|Own Dealer|Link Road|0314|Wholesale|777"},
    {"godown", 3, "select GDID, GDName, Place, Remarks from Godown",
     "insert into Godown (GDID, GDName, Place, Remarks) values (1, 'Other Store', 'Depot', 'Side')",
     "1|Other Store|Depot|Side", "Godown exists with the name OTHER STORE. Do you want to replace?",
     {"Text6=Own Store", "Text23=Yard", "Text31=Shelf"}, "1|Own Store|Yard|Shelf"},
};

// The customer and guarantor windows differ in their table and in the box
// the guarantor's occupation takes.
struct PersonWindow
{
    const char *window;
    const char *noun;
    QString table;
    QString otherRecord;
    QString otherRow;
    QString ownRecord;
    QString ownRenamed; // the own record after its name is changed
};

const PersonWindow kPersonWindows[] = {
    {"frmCustomerEntry", "Customer", "select CID, Name, Address, cnic, Contact, Balance from Customer",
     "insert into Customer (CID, Name, Address, cnic, Contact, Balance) values (1, 'Other Customer', 'Mall Road', "
     "'35202-1', '0300', 500)",
     "1|Other Customer|Mall Road|35202-1|0300|500",
     "insert into Customer (CID, Name, Address, cnic, Contact, Balance) values (4, 'Own Customer', 'Hill Road', "
     "'35202-4', '0304', 250)",
     "4|Renamed|Hill Road|35202-4|0304|250"},
    {"frmGuarantorEntry", "Guarantor", "select GID, Name, Address, cnic, Contact, Occupation from Guarantor",
     "insert into Guarantor (GID, Name, Address, cnic, Contact, Occupation) values (1, 'Other Guarantor', 'Mall Road', "
     "'35202-1', '0300', 'Trader')",
     "1|Other Guarantor|Mall Road|35202-1|0300|Trader",
     "insert into Guarantor (GID, Name, Address, cnic, Contact, Occupation) values (4, 'Own Guarantor', 'Hill Road', "
     "'35202-4', '0304', 'Teacher')",
     "4|Renamed|Hill Road|35202-4|0304|Teacher"},
};

const QStringList kPersonTyped = {"Text2=Own Person", "Text3=Link Road", "Text27=35202-9", "Text18=0399"};

const char kUsers[] = "select UID, Name, pw, (select group_concat(r, ' ') from (select Sect || ':' || Edt || Dlt || Rpt "
                      "as r from UsrRight where UsrRight.UID = usr.UID order by Sect)) from usr order by UID";

QString allRights(const QString &flags)
{
    QStringList sections;
    for (int section = 1; section <= 7; ++section)
        sections << QStringLiteral("%1:%2").arg(section).arg(flags);
    return sections.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestTwoCopies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anotherCopysNewRecordIsKept_data();
    void anotherCopysNewRecordIsKept();
};

void TestTwoCopies::anotherCopysNewRecordIsKept_data()
{
    QTest::addColumn<Case>("test");

    for (const MasterTab &t : kMasterTabs) {
        const QString code = QString::fromLatin1(t.index == 0 ? "cText1" : t.index == 1 ? "Text7"
                                                                  : t.index == 2 ? "Text16"
                                                                                 : "Text5");
        const QString title = t.question.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" Exists");
        QStringList shownAfter = QStringList{code + QStringLiteral("=1")} + t.typed;
        // Yes: the other copy's record, now shown in the question, is replaced
        // as a stored record is (its balance and details stay).
        QTest::addRow("masters, %s: Yes replaces the other copy's record", t.name)
            << Case{.window = "frmAdd",
                    .work = then(tab(t.index), typing(t.typed)),
                    .other = {t.otherRecord},
                    .save = "cCommand1",
                    .answers = {core::vbYes},
                    .shown = {{t.question, kQuestion, title},
                              {"Record updated ", core::vbInformation, "Update Record"}},
                    .table = t.table,
                    .rows = t.replacedRow,
                    .boxes = shownAfter,
                    .focus = "cCommand3"};
        QTest::addRow("masters, %s: No writes nothing", t.name)
            << Case{.window = "frmAdd",
                    .work = then(tab(t.index), typing(t.typed)),
                    .other = {t.otherRecord},
                    .save = "cCommand1",
                    .answers = {core::vbNo},
                    .shown = {{t.question, kQuestion, title}},
                    .table = t.table,
                    .rows = t.otherRow,
                    .boxes = shownAfter};
    }
    // This copy alone: a stored supplier's code typed asks first, as always.
    QTest::newRow("masters, this copy alone: a stored code asks, then replaces")
        << Case{.window = "frmAdd",
                .stored = {"insert into Supplier (SID, Name, Address, Contact, Balance) values (5, 'Own Supplier', "
                           "'Hill Road', '0311', 50)"},
                .work = then(tab(1), typing({"Text7=5", "Text8=Renamed Supplier", "Text13=Hill Road", "Text14=0311"})),
                .save = "cCommand1",
                .answers = {core::vbYes},
                .shown = {{"Supplier exists with the name OWN SUPPLIER. Do you want to replace?", kQuestion,
                           "Supplier Exists"},
                          {"Record updated ", core::vbInformation, "Update Record"}},
                .table = "select SID, Name, Address, Contact, Balance from Supplier",
                .rows = "5|Renamed Supplier|Hill Road|0311|50",
                .boxes = {"Text7=5", "Text8=Renamed Supplier"}};

    for (const PersonWindow &p : kPersonWindows) {
        // The code the window proposes when it opens: the next free code
        // takes its place, the typing stays.
        QTest::addRow("%s: the proposed code", p.noun)
            << Case{.window = p.window,
                    .work = typing(kPersonTyped),
                    .other = {p.otherRecord},
                    .save = "Command2",
                    .shown = {{renumbered(p.noun, 1, 2), kRefusal, p.noun}},
                    .table = p.table,
                    .rows = p.otherRow,
                    .boxes = QStringList{"Text1=2"} + kPersonTyped,
                    .focus = "Text1"};
        // A code typed and looked up (Enter): nobody was stored under it. The
        // next free code is above this copy's own person 4 too.
        QTest::addRow("%s: a typed code found free", p.noun)
            << Case{.window = p.window,
                    .stored = {p.ownRecord},
                    .work = then(then(typing({"Text1=1"}), enterIn("Text1")), typing(kPersonTyped)),
                    .other = {p.otherRecord},
                    .save = "Command2",
                    .shown = {{renumbered(p.noun, 1, 5), kRefusal, p.noun}},
                    .table = p.table + QStringLiteral(" where Name <> 'Own %1'").arg(QLatin1String(p.noun)),
                    .rows = p.otherRow,
                    .boxes = QStringList{"Text1=5"} + kPersonTyped,
                    .focus = "Text1"};
        // This copy alone: the stored person looked up and saved again is changed.
        QTest::addRow("%s: this copy alone, a stored person changes", p.noun)
            << Case{.window = p.window,
                    .stored = {p.ownRecord},
                    .work = then(then(typing({"Text1=4"}), enterIn("Text1")), typing({"Text2=Renamed"})),
                    .save = "Command2",
                    .shown = {{"Recode Saved", core::vbInformation, "Save"}},
                    .table = p.table,
                    .rows = p.ownRenamed,
                    .boxes = {"Text1=4", "Text2=Renamed"}};
    }

    const QString company = QStringLiteral("insert into Company (CMPID, CmpName) values (3, 'Harlo')");
    const QString products = QStringLiteral("select SNO, PID, PName, CMPID, CC, mcolor, Remarks from Product");
    QTest::newRow("product: a typed code found free")
        << Case{.window = "frmStockCard",
                .stored = {company},
                .work = then(then(typing({"Text1=40"}), enterIn("Text1")), typing({"Text2=Own Model", "Text3=mine"})),
                .other = {"insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (1, 40, "
                          "'Other Model', 3, '70 CC', 'Red', 'theirs')"},
                .save = "Command1",
                .shown = {{renumbered("Product", 40, 41), kRefusal, "Product"}},
                .table = products,
                .rows = "1|40|Other Model|3|70 CC|Red|theirs",
                .boxes = {"Text1=41", "Text2=Own Model", "Text3=mine"},
                .focus = "Text1"};
    QTest::newRow("product: this copy alone, a stored product changes")
        << Case{.window = "frmStockCard",
                .stored = {company, "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (1, 10, "
                                    "'CJ 70', 3, '70 CC', 'Red', 'old')"},
                .work = then(then(typing({"Text1=10"}), enterIn("Text1")), typing({"Text2=CJ 70 Dream"})),
                .save = "Command1",
                .shown = {{"Record Saved", core::vbInformation, "Saved"}},
                .table = products,
                .rows = "1|10|CJ 70 Dream|3|70 CC|Red|old",
                .boxes = {"Text1=10", "Text2=CJ 70 Dream"}};

    // The administrator's user 1 is there from the start; the window proposes 2.
    QTest::newRow("user: the proposed number")
        << Case{.window = "frmAdmin",
                .work = then(unlock(), typing({"Text3=Own User"})),
                .other = {"insert into usr (UID, Name, pw) values (2, 'Other User', 'their-hash')",
                          "insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (2, 1, 1, 1, 1)",
                          "insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (2, 2, 1, 1, 1)",
                          "insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (2, 3, 1, 1, 1)",
                          "insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (2, 4, 1, 1, 1)",
                          "insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (2, 5, 1, 1, 1)",
                          "insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (2, 6, 1, 1, 1)",
                          "insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (2, 7, 1, 1, 1)"},
                .save = "Command3",
                .shown = {{renumbered("User", 2, 3), kRefusal, "User"}},
                .table = QString::fromLatin1(kUsers) + QStringLiteral(" limit 1 offset 1"),
                .rows = "2|Other User|their-hash|" + allRights("111"),
                .boxes = {"Text2=3", "Text3=Own User"},
                .focus = "Text2"};
    QTest::newRow("user: this copy alone, a picked user changes")
        << Case{.window = "frmAdmin",
                .work = then(then(unlock(), pickFirstRow("GRD")), typing({"Text3=Chief"})),
                .save = "Command3",
                .table = "select UID, Name, (select count(*) from UsrRight where UsrRight.UID = usr.UID and "
                         "EDT + DLT + RPT = 3) from usr",
                .rows = "1|Chief|7",
                .boxes = {"Text2=1", "Text3=Chief"}};
}

void TestTwoCopies::anotherCopysNewRecordIsKept()
{
    QFETCH(Case, test);
    WindowFixture f;
    for (const QString &sql : test.stored)
        f.cnn().execute(sql);
    f.open(test.window);
    test.work(f);
    f.messages.clear();

    testing_support::OtherCopy other(f.cnn());
    if (!test.other.isEmpty())
        other.saveWhenWaitedFor(test.other);
    f.messages.answers = test.answers;
    bool shownInTransaction = false;
    f.messages.onShow = [&](const core::MessageRequest &) { shownInTransaction |= f.cnn().inTransaction(); };
    f.click(test.save);
    f.messages.onShow = {};

    // The other copy's record was committed while this copy's save waited for it.
    QCOMPARE(other.committed(), true);
    QCOMPARE(f.messages.messages.size(), test.shown.size());
    for (size_t i = 0; i < test.shown.size(); ++i) {
        QCOMPARE(f.messages.messages[i].text, test.shown[i].text);
        QCOMPARE(f.messages.messages[i].style, test.shown[i].style);
        QCOMPARE(f.messages.messages[i].title, test.shown[i].title);
    }
    QVERIFY2(!shownInTransaction, "a message was shown while the save held the database");
    QVERIFY(!f.cnn().inTransaction());
    QCOMPARE(testing_support::rowsText(f.cnn(), test.table), test.rows);
    for (const QString &pair : test.boxes)
        QCOMPARE(pair.section(QLatin1Char('='), 0, 0) + QLatin1Char('=')
                     + boxText(f.find(pair.section(QLatin1Char('='), 0, 0))),
                 pair);
    if (!test.focus.isEmpty())
        QCOMPARE(f.focused(), test.focus);
}

QTEST_MAIN(TestTwoCopies)
#include "test_two_copies.moc"
