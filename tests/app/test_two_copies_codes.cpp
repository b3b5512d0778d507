// Two copies of the program and the number of a new record. However the
// number came into the code box (proposed by the window, typed and left by
// Tab or by a click elsewhere, typed and looked up by Enter), a record the
// other copy saved under it meanwhile stays whole, photograph and password
// included, whether the other copy saved while this copy's save waited for
// the file or before it, after the code box was left: this copy's save is
// refused and renumbered, and the next save stores this copy's record under
// the new number. A number typed that a stored record held is that
// record's, and a save changes it.
// A photograph is never stored over the other copy's person: Browse.. on a
// number the other copy has taken renumbers first, and a renumbered save
// stores the photograph the window shows under the new number with the person,
// also when the new number is taken too.

#include "OtherCopy.h"
#include "WindowFixture.h"

#include "core/ui/MessageService.h"
#include "masterdata/ui/PersonEntryWindow.h"
#include "masterdata/People.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

using testing_support::renumbered;

using testing_support::OtherCopy;
using testing_support::WindowFixture;

const int kRefusal = core::vbOKOnly | core::vbCritical;

// A small picture of one colour, as an image file holds it.
QByteArray picture(const QColor &colour)
{
    QImage image(6, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// A photograph row as photographRows() lists it.
QString photoRow(int code, const QByteArray &file)
{
    return QStringLiteral("%1|%2|%3").arg(code).arg(file.size()).arg(hexOf(file));
}

QString photographRows(const QString &table, const QString &column)
{
    return QStringLiteral("select %2, FileLength, hex(substr(Picture, 1, FileLength)) from %1 order by %2")
        .arg(table, column);
}

// How the number came into the code box before the user typed the rest.
// Retyped: the number proposed, typed again over itself and left by Tab.
enum class How { Proposed, TypedTab, TypedClick, TypedEnter, Retyped };

const char *nameOf(How how)
{
    switch (how) {
    case How::Proposed:
        return "proposed";
    case How::TypedTab:
        return "typed, left by Tab";
    case How::TypedClick:
        return "typed, left by a click in the next box";
    case How::TypedEnter:
        return "typed, Enter";
    case How::Retyped:
        return "proposed, typed again, left by Tab";
    }
    return "";
}

// One window with a code box, as the tests drive it.
struct CodeWindow
{
    const char *label;
    QString window;
    QStringList stored;   // there before the window opens
    bool unlock = false;  // the administrator's gate first
    QString codeBox;
    QString nextBox;      // clicked to leave the code box
    int proposed = 0;     // the number the window proposes; 0: none
    int typed = 0;        // the number typed, free when typed
    int ownCode = 0;      // this copy's own stored record
    QStringList typing;   // the rest of the entry
    QString save;
    QString noun;
    QString photoColumn;  // the code column of the photographs; empty: none
    QString savedText;    // the message after a save; empty: none
    QString savedTitle;
    // The other copy's save under `code`.
    std::function<QStringList(int code)> other;
    QString rows;         // the rows compared afterwards
    // The rows once the other copy saved `code` and this copy's record went to `next`.
    std::function<QString(int code, int next)> both;
};

const QByteArray &theirPhoto()
{
    static const QByteArray bytes = picture(QColor(200, 40, 40));
    return bytes;
}

const QByteArray &ownPhoto()
{
    static const QByteArray bytes = picture(QColor(40, 40, 200));
    return bytes;
}

QString rightsRows(int uid, const char *flags)
{
    QStringList rows;
    for (int section = 1; section <= 7; ++section)
        rows << QStringLiteral("insert into UsrRight (UID, Sect, EDT, DLT, RPT) values (%1, %2, %3)")
                    .arg(uid)
                    .arg(section)
                    .arg(QString::fromLatin1(flags));
    return rows.join(QLatin1Char('\n'));
}

std::vector<CodeWindow> codeWindows()
{
    const QString theirPic = QStringLiteral("x'%1', %2").arg(hexOf(theirPhoto())).arg(theirPhoto().size());
    const QStringList personTyping = {"Text2=Own Person", "Text3=Link Road", "Text27=35202-9", "Text18=0399"};
    std::vector<CodeWindow> windows;
    windows.push_back(CodeWindow{
        .label = "customer",
        .window = "frmCustomerEntry",
        .stored = {"insert into Customer (CID, Name, Address, cnic, Contact, Balance) values (4, 'Own Customer', "
                   "'Hill Road', '35202-4', '0304', 250)"},
        .codeBox = "Text1",
        .nextBox = "Text2",
        .proposed = 5,
        .typed = 20100,
        .ownCode = 4,
        .typing = personTyping,
        .save = "Command2",
        .noun = "Customer",
        .photoColumn = "CID",
        .savedText = "Recode Saved",
        .savedTitle = "Save",
        .other =
            [theirPic](int code) {
                return QStringList{
                    QStringLiteral("insert into Customer (CID, Name, Address, cnic, Contact, Balance) values (%1, "
                                   "'Other Customer', 'Mall Road', '35202-1', '0300', 500)")
                        .arg(code),
                    QStringLiteral("insert into CustomerPic (CID, Picture, FileLength) values (%1, %2)")
                        .arg(code)
                        .arg(theirPic)};
            },
        .rows = "select CID, Name, Address, Balance from Customer where CID <> 4 order by CID",
        .both =
            [](int code, int next) {
                return QStringLiteral("%1|Other Customer|Mall Road|500/%2|Own Person|Link Road|0").arg(code).arg(next);
            },
    });
    windows.push_back(CodeWindow{
        .label = "guarantor",
        .window = "frmGuarantorEntry",
        .stored = {"insert into Guarantor (GID, Name, Address, cnic, Contact, Occupation) values (4, 'Own Guarantor', "
                   "'Hill Road', '35202-4', '0304', 'Teacher')"},
        .codeBox = "Text1",
        .nextBox = "Text2",
        .proposed = 5,
        .typed = 20100,
        .ownCode = 4,
        .typing = personTyping,
        .save = "Command2",
        .noun = "Guarantor",
        .photoColumn = "GID",
        .savedText = "Recode Saved",
        .savedTitle = "Save",
        .other =
            [theirPic](int code) {
                return QStringList{
                    QStringLiteral("insert into Guarantor (GID, Name, Address, cnic, Contact, Occupation) values (%1, "
                                   "'Other Guarantor', 'Mall Road', '35202-1', '0300', 'Trader')")
                        .arg(code),
                    QStringLiteral("insert into GuarantorPic (GID, Picture, FileLength) values (%1, %2)")
                        .arg(code)
                        .arg(theirPic)};
            },
        .rows = "select GID, Name, Address, Occupation from Guarantor where GID <> 4 order by GID",
        .both =
            [](int code, int next) {
                return QStringLiteral("%1|Other Guarantor|Mall Road|Trader/%2|Own Person|Link Road|").arg(code).arg(next);
            },
    });
    windows.push_back(CodeWindow{
        .label = "product",
        .window = "frmStockCard",
        .stored = {"insert into Company (CMPID, CmpName) values (3, 'Harlo')",
                   "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (1, 10, 'CJ 70', 3, "
                   "'70 CC', 'Red', 'old')"},
        .codeBox = "Text1",
        .nextBox = "Text2",
        .typed = 3000,
        .ownCode = 10,
        .typing = {"Text2=Own Model", "Text3=mine"},
        .save = "Command1",
        .noun = "Product",
        .savedText = "Record Saved",
        .savedTitle = "Saved",
        .other =
            [](int code) {
                return QStringList{QStringLiteral("insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) "
                                                  "values (2, %1, 'Other Model', 3, '100 CC', 'Blue', 'theirs')")
                                       .arg(code)};
            },
        .rows = "select SNO, PID, PName, CMPID, CC, mcolor, Remarks from Product where PID <> 10 order by PID",
        .both =
            [](int code, int next) {
                return QStringLiteral("2|%1|Other Model|3|100 CC|Blue|theirs/3|%2|Own Model|3|70 CC|Red|mine")
                    .arg(code)
                    .arg(next);
            },
    });
    // The administrator's user 1 is there from the start, and this copy's user 4.
    windows.push_back(CodeWindow{
        .label = "user",
        .window = "frmAdmin",
        .stored = QStringList{"insert into usr (UID, Name, pw) values (4, 'Old User', 'own-hash')"}
                  + rightsRows(4, "0, 0, 0").split(QLatin1Char('\n')),
        .unlock = true,
        .codeBox = "Text2",
        .nextBox = "Text3",
        .proposed = 5,
        .typed = 10,
        .ownCode = 4,
        .typing = {"Text3=Own User"},
        .save = "Command3",
        .noun = "User",
        .other =
            [](int code) {
                return QStringList{QStringLiteral("insert into usr (UID, Name, pw) values (%1, 'Other User', "
                                                  "'their-hash')")
                                       .arg(code)}
                       + rightsRows(code, "1, 1, 1").split(QLatin1Char('\n'));
            },
        .rows = "select UID, Name, pw = 'their-hash', (select group_concat(r, ' ') from (select EDT || DLT || RPT as r "
                "from UsrRight where UsrRight.UID = usr.UID order by Sect)) from usr where UID not in (1, 4) order by UID",
        .both =
            [](int code, int next) {
                return QStringLiteral("%1|Other User|1|111 111 111 111 111 111 111/%2|Own User|0|000 000 000 000 000 000 000")
                    .arg(code)
                    .arg(next);
            },
    });
    return windows;
}

const CodeWindow &codeWindow(const QString &label)
{
    static const std::vector<CodeWindow> windows = codeWindows();
    for (const CodeWindow &w : windows)
        if (QLatin1String(w.label) == label)
            return w;
    qFatal("no window %s", qPrintable(label));
}

// Opens the window, past the administrator's gate where it has one.
void open(WindowFixture &f, const CodeWindow &w)
{
    for (const QString &sql : w.stored)
        f.cnn().execute(sql);
    f.open(w.window);
    if (w.unlock) {
        f.type(QStringLiteral("Text1"), QStringLiteral("Qerlo"));
        f.enter(QStringLiteral("Text1"));
    }
}

// Puts `code` into the code box as `how` says, and leaves it.
void enterCode(WindowFixture &f, const CodeWindow &w, How how, int code)
{
    if (how == How::Proposed) {
        QCOMPARE(f.find<QLineEdit>(w.codeBox)->text(), QString::number(code));
        return;
    }
    if (how == How::Retyped)
        QCOMPARE(f.find<QLineEdit>(w.codeBox)->text(), QString::number(code));
    f.type(w.codeBox, QString::number(code));
    QWidget *box = f.find(w.codeBox);
    switch (how) {
    case How::TypedTab:
    case How::Retyped:
        QTest::keyClick(box, Qt::Key_Tab);
        break;
    case How::TypedClick: {
        QWidget *next = f.find(w.nextBox);
        QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
        break;
    }
    case How::TypedEnter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case How::Proposed:
        break;
    }
    QVERIFY2(f.focused() != w.codeBox, "the code box still has the focus");
}

void typeAll(WindowFixture &f, const QStringList &boxes)
{
    for (const QString &pair : boxes)
        f.type(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
}

void expectOnly(WindowFixture &f, const QString &text, int style, const QString &title)
{
    QCOMPARE(f.messages.messages.size(), size_t(1));
    f.expectMessage(text, style, title);
}

// The other copy's save: `statements` in one unit, committed at once.
void otherSaves(OtherCopy &other, const QStringList &statements)
{
    core::db::Transaction unit(other.cnn);
    for (const QString &sql : statements)
        other.cnn.execute(sql);
    unit.commit();
}

// This copy's Save after the other copy took `code`: refused and renumbered
// to `next`, the other copy's record (and photograph) whole; the second Save
// keeps both records.
void expectRenumberedThenSaved(WindowFixture &f, const CodeWindow &w, int code, int next)
{
    expectOnly(f, renumbered(w.noun, code, next), kRefusal, w.noun);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(testing_support::rowsText(f.cnn(), w.rows), w.both(code, next).section(QLatin1Char('/'), 0, 0));
    QCOMPARE(f.find<QLineEdit>(w.codeBox)->text(), QString::number(next));
    if (!w.photoColumn.isEmpty())
        QCOMPARE(testing_support::rowsText(f.cnn(), photographRows(w.noun + QStringLiteral("Pic"), w.photoColumn)),
                 photoRow(code, theirPhoto()));

    // Save again: both records are kept.
    f.click(w.save);
    if (w.savedText.isEmpty())
        f.expectNoMessage();
    else
        expectOnly(f, w.savedText, core::vbInformation, w.savedTitle);
    QCOMPARE(testing_support::rowsText(f.cnn(), w.rows), w.both(code, next));
}

// The file dialog of Browse.. answers the file a test has put here.
struct ChosenFile
{
    QTemporaryDir dir;
    QString path;
    ChosenFile()
    {
        masterdata::ui::PersonEntryWindow::setFileChooser([this](QWidget *, const QString &) { return path; });
    }
    ~ChosenFile() { masterdata::ui::PersonEntryWindow::setFileChooser(nullptr); }
    void choose(const QByteArray &bytes)
    {
        path = dir.filePath(QStringLiteral("face.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

} // namespace

Q_DECLARE_METATYPE(How)

class TestTwoCopiesCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newNumberIsNeverTakenOver_data();
    void newNumberIsNeverTakenOver();
    void savedAfterTheBoxWasLeft_data();
    void savedAfterTheBoxWasLeft();
    void typedCodeOfAStoredRecordChangesIt_data();
    void typedCodeOfAStoredRecordChangesIt();
    void photographStaysWithItsPerson_data();
    void photographStaysWithItsPerson();
    void shownPersonsPhotographStaysItsOwn_data();
    void shownPersonsPhotographStaysItsOwn();
    void renumberedNumberTakenAgain_data();
    void renumberedNumberTakenAgain();
};

void TestTwoCopiesCodes::newNumberIsNeverTakenOver_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<How>("how");
    for (const char *window : {"customer", "guarantor", "product", "user"}) {
        for (How how : {How::Proposed, How::TypedTab, How::TypedClick, How::TypedEnter}) {
            if (how == How::Proposed && codeWindow(QLatin1String(window)).proposed == 0)
                continue; // the product window proposes no code
            QTest::addRow("%s, %s", window, nameOf(how)) << QString::fromLatin1(window) << how;
        }
    }
}

// The other copy saves its record under the number while this copy's save
// waits for the write lock. Its record stays whole; this copy's goes under the
// next free number at the second save.
void TestTwoCopiesCodes::newNumberIsNeverTakenOver()
{
    QFETCH(QString, window);
    QFETCH(How, how);
    const CodeWindow &w = codeWindow(window);
    const int code = how == How::Proposed ? w.proposed : w.typed;
    const int next = code + 1;
    WindowFixture f;
    open(f, w);
    enterCode(f, w, how, code);
    if (QTest::currentTestFailed())
        return;
    typeAll(f, w.typing);
    f.messages.clear();

    OtherCopy other(f.cnn());
    other.saveWhenWaitedFor(w.other(code));
    f.click(w.save);
    QVERIFY(other.committed());
    expectRenumberedThenSaved(f, w, code, next);
}

void TestTwoCopiesCodes::savedAfterTheBoxWasLeft_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<How>("how");
    for (const char *window : {"customer", "guarantor", "product", "user"}) {
        for (How how : {How::TypedTab, How::TypedClick, How::Retyped}) {
            if (how == How::Retyped && codeWindow(QLatin1String(window)).proposed == 0)
                continue;
            QTest::addRow("%s, %s", window, nameOf(how)) << QString::fromLatin1(window) << how;
        }
    }
}

// The other copy saves its record under the number after this copy's code
// box was left and before its Save: a number typed was looked up when the
// box was left, and found free, so it is still new at the Save; the number
// proposed, taken by the other copy and then typed again, was proposed new
// and stays new. Either way the other copy's record stays whole.
void TestTwoCopiesCodes::savedAfterTheBoxWasLeft()
{
    QFETCH(QString, window);
    QFETCH(How, how);
    const CodeWindow &w = codeWindow(window);
    const int code = how == How::Retyped ? w.proposed : w.typed;
    WindowFixture f;
    open(f, w);
    OtherCopy other(f.cnn());
    if (how == How::Retyped)
        otherSaves(other, w.other(code));
    enterCode(f, w, how, code);
    if (QTest::currentTestFailed())
        return;
    if (how != How::Retyped)
        otherSaves(other, w.other(code));
    typeAll(f, w.typing);
    f.messages.clear();
    f.click(w.save);
    expectRenumberedThenSaved(f, w, code, code + 1);
}

void TestTwoCopiesCodes::typedCodeOfAStoredRecordChangesIt_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("changed");
    QTest::newRow("customer") << "customer" << "select CID, Name, Address, Balance from Customer" << "4|Own Person|Link Road|250";
    QTest::newRow("guarantor") << "guarantor" << "select GID, Name, Address, Occupation from Guarantor"
                               << "4|Own Person|Link Road|";
    QTest::newRow("product") << "product" << "select SNO, PID, PName, Remarks from Product" << "1|10|Own Model|mine";
    QTest::newRow("user") << "user" << "select UID, Name, pw from usr where UID = 4" << "4|Own User|own-hash";
}

// A number typed that a stored record held when the box was left, with no
// Enter: the save changes that record, as the rules say.
void TestTwoCopiesCodes::typedCodeOfAStoredRecordChangesIt()
{
    QFETCH(QString, window);
    QFETCH(QString, rows);
    QFETCH(QString, changed);
    const CodeWindow &w = codeWindow(window);
    WindowFixture f;
    open(f, w);
    enterCode(f, w, How::TypedTab, w.ownCode);
    if (QTest::currentTestFailed())
        return;
    typeAll(f, w.typing);
    f.messages.clear();
    f.click(w.save);
    if (w.savedText.isEmpty())
        f.expectNoMessage();
    else
        expectOnly(f, w.savedText, core::vbInformation, w.savedTitle);
    QCOMPARE(testing_support::rowsText(f.cnn(), rows), changed);
}

// How the other copy comes between this copy's Browse.. and its Save.
enum class PhotoCase {
    BrowseAfterTaken,     // the other copy saved its person (and photograph) first; then Browse..
    TakenAfterBrowse,     // Browse.. first; the other copy then browses its own and saves its person
    TakenWithoutPhotograph, // Browse.. first; the other copy then saves its person with no photograph
};
Q_DECLARE_METATYPE(PhotoCase)

void TestTwoCopiesCodes::photographStaysWithItsPerson_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<PhotoCase>("photoCase");
    for (const char *window : {"customer", "guarantor"}) {
        QTest::addRow("%s, Browse.. after the other copy took the code", window)
            << QString::fromLatin1(window) << PhotoCase::BrowseAfterTaken;
        QTest::addRow("%s, the other copy browsed and saved the code after this Browse..", window)
            << QString::fromLatin1(window) << PhotoCase::TakenAfterBrowse;
        QTest::addRow("%s, the other copy saved the code without a photograph after this Browse..", window)
            << QString::fromLatin1(window) << PhotoCase::TakenWithoutPhotograph;
    }
}

void TestTwoCopiesCodes::photographStaysWithItsPerson()
{
    QFETCH(QString, window);
    QFETCH(PhotoCase, photoCase);
    const CodeWindow &w = codeWindow(window);
    const QString photos = photographRows(w.noun + QStringLiteral("Pic"), w.photoColumn);
    const int code = w.proposed;
    const int next = code + 1;
    ChosenFile chosen;
    chosen.choose(ownPhoto());
    WindowFixture f;
    open(f, w);
    typeAll(f, w.typing);
    f.messages.clear();
    OtherCopy other(f.cnn());

    if (photoCase == PhotoCase::BrowseAfterTaken) {
        // The other copy's person and photograph are committed while this
        // copy's store waits for the lock: Browse.. renumbers, then stores.
        other.saveWhenWaitedFor(w.other(code));
        f.click(QStringLiteral("Command1"));
        QVERIFY(other.committed());
        // The box says what happened: the picture is stored under the new
        // code already (rows below); the person waits for Save.
        expectOnly(f, masterdata::photoStoredUnderNewCode(w.noun, code, next), core::vbOKOnly | core::vbExclamation,
                   w.noun);
        QCOMPARE(f.focused(), QStringLiteral("Text1"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Text1"))->text(), QString::number(next));
        QCOMPARE(testing_support::rowsText(f.cnn(), photos),
                 photoRow(code, theirPhoto()) + QLatin1Char('/') + photoRow(next, ownPhoto()));
    } else {
        // Stored at once under the code shown.
        f.click(QStringLiteral("Command1"));
        f.expectNoMessage();
        QCOMPARE(testing_support::rowsText(f.cnn(), photos), photoRow(code, ownPhoto()));
        QStringList theirs = w.other(code);
        if (photoCase == PhotoCase::TakenAfterBrowse) // its own Browse.. replaced the photograph under its code
            theirs.last() = QStringLiteral("update %1Pic set Picture = x'%2', FileLength = %3 where %4 = %5")
                                .arg(w.noun, hexOf(theirPhoto()))
                                .arg(theirPhoto().size())
                                .arg(w.photoColumn)
                                .arg(code);
        else
            theirs.removeLast();
        other.saveWhenWaitedFor(theirs);
        f.click(w.save);
        QVERIFY(other.committed());
        expectOnly(f, renumbered(w.noun, code, next), kRefusal, w.noun);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(!f.find<QLabel>(QStringLiteral("Pic1"))->pixmap().isNull());

    // Save: this copy's person under the new code, with the photograph its window shows.
    f.click(w.save);
    expectOnly(f, w.savedText, core::vbInformation, w.savedTitle);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(testing_support::rowsText(f.cnn(), w.rows), w.both(code, next));
    // The photograph stored under a code before its person was saved stays
    // there: the other copy's person shows it when the other copy added none.
    const QByteArray &underCode = photoCase == PhotoCase::TakenWithoutPhotograph ? ownPhoto() : theirPhoto();
    QCOMPARE(testing_support::rowsText(f.cnn(), photos),
             photoRow(code, underCode) + QLatin1Char('/') + photoRow(next, ownPhoto()));
}

void TestTwoCopiesCodes::shownPersonsPhotographStaysItsOwn_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("customer") << "customer";
    QTest::newRow("guarantor") << "guarantor";
}

// A stored person looked up, then a free code typed over it for a new person:
// the renumbered new person takes no photograph, the one shown being the
// stored person's.
void TestTwoCopiesCodes::shownPersonsPhotographStaysItsOwn()
{
    QFETCH(QString, window);
    const CodeWindow &w = codeWindow(window);
    const QString photos = photographRows(w.noun + QStringLiteral("Pic"), w.photoColumn);
    WindowFixture f;
    f.cnn().execute(QStringLiteral("insert into %1Pic (%2, Picture, FileLength) values (%3, x'%4', %5)")
                        .arg(w.noun, w.photoColumn)
                        .arg(w.ownCode)
                        .arg(hexOf(ownPhoto()))
                        .arg(ownPhoto().size()));
    open(f, w);
    f.type(w.codeBox, QString::number(w.ownCode));
    f.enter(w.codeBox);
    QVERIFY(!f.find<QLabel>(QStringLiteral("Pic1"))->pixmap().isNull());
    enterCode(f, w, How::TypedTab, w.typed);
    if (QTest::currentTestFailed())
        return;
    typeAll(f, w.typing);
    f.messages.clear();

    OtherCopy other(f.cnn());
    other.saveWhenWaitedFor(w.other(w.typed));
    f.click(w.save);
    QVERIFY(other.committed());
    expectOnly(f, renumbered(w.noun, w.typed, w.typed + 1), kRefusal, w.noun);
    f.click(w.save);
    expectOnly(f, w.savedText, core::vbInformation, w.savedTitle);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(testing_support::rowsText(f.cnn(), QStringLiteral("select %1 from %2 where Name = 'Own Person'")
                                                    .arg(w.photoColumn, w.noun)),
             QString::number(w.typed + 1));
    QCOMPARE(testing_support::rowsText(f.cnn(), photos),
             photoRow(w.ownCode, ownPhoto()) + QLatin1Char('/') + photoRow(w.typed, theirPhoto()));
}

void TestTwoCopiesCodes::renumberedNumberTakenAgain_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("customer") << "customer";
    QTest::newRow("guarantor") << "guarantor";
}

// A photograph shown, the save refused and renumbered, and the new number
// taken too by the other copy, with its own photograph, while the second
// save waits: that save is refused as well and stores nothing, the other
// copy's photograph stays under its number, and the third save stores this
// copy's person with the photograph its window shows under the third number.
void TestTwoCopiesCodes::renumberedNumberTakenAgain()
{
    QFETCH(QString, window);
    const CodeWindow &w = codeWindow(window);
    const QString photos = photographRows(w.noun + QStringLiteral("Pic"), w.photoColumn);
    const int code = w.proposed;
    const int next = code + 1;
    const int third = next + 1;
    ChosenFile chosen;
    chosen.choose(ownPhoto());
    WindowFixture f;
    open(f, w);
    typeAll(f, w.typing);
    f.click(QStringLiteral("Command1")); // Browse..: stored at once under the code shown
    f.messages.clear();
    OtherCopy other(f.cnn());

    QStringList theirFirst = w.other(code);
    theirFirst.removeLast(); // its person only: the photograph under the code stays this copy's
    other.saveWhenWaitedFor(theirFirst);
    f.click(w.save);
    QVERIFY(other.committed());
    expectOnly(f, renumbered(w.noun, code, next), kRefusal, w.noun);
    f.messages.clear();

    other.saveWhenWaitedFor(w.other(next));
    f.click(w.save);
    QVERIFY(other.committed());
    expectOnly(f, renumbered(w.noun, next, third), kRefusal, w.noun);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(testing_support::rowsText(f.cnn(), photos),
             photoRow(code, ownPhoto()) + QLatin1Char('/') + photoRow(next, theirPhoto()));
    QVERIFY(!f.find<QLabel>(QStringLiteral("Pic1"))->pixmap().isNull());
    f.messages.clear();

    f.click(w.save);
    expectOnly(f, w.savedText, core::vbInformation, w.savedTitle);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(testing_support::rowsText(f.cnn(), w.rows),
             w.both(code, next).section(QLatin1Char('/'), 0, 0) + QLatin1Char('/') + w.both(next, third));
    QCOMPARE(testing_support::rowsText(f.cnn(), photos), photoRow(code, ownPhoto()) + QLatin1Char('/')
                                                              + photoRow(next, theirPhoto()) + QLatin1Char('/')
                                                              + photoRow(third, ownPhoto()));
}

QTEST_MAIN(TestTwoCopiesCodes)
#include "test_two_copies_codes.moc"
