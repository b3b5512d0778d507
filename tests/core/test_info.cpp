// The business information rows: the gap-safe seed, and the window that shows
// and saves them (refusals in order, defaults for empty boxes, texts stored as
// typed, one transaction, the Save button following the rights).

#include "Screens.h"
#include "WindowFixture.h"

#include "core/BusinessInfo.h"
#include "core/DataAccess.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmInfo.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using core::ui::frmInfo;

namespace {

// Builds one "nbr:Vallu:Valu" entry per Info row, ordered by nbr and joined with '|'. A null Valu
// prints as "-", so an untouched seeded row reads like "6:OTHER CURRENCY NAME:-", while a null
// Vallu prints as nothing, as in "20::...".
QString rowsOf(core::db::Connection &cnn)
{
    QStringList rows;
    const core::db::Recordset rs = cnn.query(QStringLiteral("select nbr, Vallu, Valu from Info order by nbr"));
    for (int row = 0; row < rs.recordCount(); ++row)
        rows << QStringLiteral("%1:%2:%3").arg(rs.value(row, 0).toInt()).arg(rs.value(row, 1).toString(),
                                                rs.value(row, 2).isNull() ? QStringLiteral("-") : rs.value(row, 2).toString());
    return rows.join(QLatin1Char('|'));
}

// Each test gets a database already holding the seeded rows. The general edit right is set in the
// constructor, so it is in place before open() builds the window.
struct InfoWindow : testing_support::WindowFixture
{
    frmInfo *info = nullptr;

    explicit InfoWindow(bool canEdit = true)
    {
        core::info::seedBusinessInfo(cnn());
        core::session().rights[core::GenEdt] = canEdit;
    }
    // Opens the window afresh (a window already open is closed first).
    void open()
    {
        // Unloading the old window first makes the next open build a new one, which reloads its
        // boxes from the database instead of keeping the typed text.
        if (info)
            core::ui::WindowRegistry::instance().unload(info);
        // qobject_cast yields nullptr if the registry returns something other than an frmInfo.
        info = qobject_cast<frmInfo *>(WindowFixture::open(QStringLiteral("frmInfo")));
    }
    QLineEdit *box(const char *name) const { return find<QLineEdit>(QLatin1String(name)); }
    QPlainTextEdit *note() const { return find<QPlainTextEdit>(QStringLiteral("Text6")); }
    // Text1 to Text5 get the five texts in order and Text6 gets the note. The saved rows show
    // where each lands: Text1 in row 5, Text2 in row 1, Text3 in row 2, Text4 in row 3, Text5 in
    // row 4 and the note in row 10.
    void fill(const QString &owner, const QString &business, const QString &address1, const QString &address2,
              const QString &contact, const QString &noteText)
    {
        box("Text1")->setText(owner);
        box("Text2")->setText(business);
        box("Text3")->setText(address1);
        box("Text4")->setText(address2);
        box("Text5")->setText(contact);
        note()->setPlainText(noteText);
    }
};

} // namespace

class TestInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seedAddsOnlyMissingRows_data();
    void seedAddsOnlyMissingRows();
    void newRowsShowEmptyBoxes();
    void refusals_data();
    void refusals();
    void savesAsTypedWithDefaults();
    void failedSaveWritesNothing();
    void saveFollowsGeneralEditRight();
};

void TestInfo::seedAddsOnlyMissingRows_data()
{
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<QList<int>>("added");
    // The seed only fills rows 1 to 10. With rows 1, 2, 5 and 9 present it adds 3, 4, 6, 7, 8 and
    // 10, and a row numbered 20 does not stand in for row 10.
    QTest::newRow("emptyTable") << QList<int>{} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("rowsOneToFour") << QList<int>{1, 2, 3, 4} << QList<int>{5, 6, 7, 8, 9, 10};
    QTest::newRow("gapInTheMiddle") << QList<int>{1, 2, 5, 9} << QList<int>{3, 4, 6, 7, 8, 10};
    QTest::newRow("tenRowsWithOneAbove") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 20} << QList<int>{10};
    QTest::newRow("allPresent") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << QList<int>{};
}

void TestInfo::seedAddsOnlyMissingRows()
{
    QFETCH(QList<int>, present);
    QFETCH(QList<int>, added);
    testing_support::TempDatabase db;
    for (int nbr : present)
        db.cnn().execute(QStringLiteral("insert into Info (nbr, Vallu, Valu) values (?, 'mine', 'kept')"), {nbr});
    QCOMPARE(core::info::seedBusinessInfo(db.cnn()), added);
    // The total must be present plus added, for example 4 + 6 = 10 for the gap case and 10 + 1 =
    // 11 when row 20 is present.
    QCOMPARE(db.cnn().scalar(QStringLiteral("select count(*) from Info")).toInt(), int(present.size() + added.size()));
    // Rows present keep their label and value.
    QCOMPARE(db.cnn().scalar(QStringLiteral("select count(*) from Info where Valu='kept' and Vallu='mine'")).toInt(),
             int(present.size()));
    if (added.contains(5))
        QCOMPARE(core::GetFieldValue(db.cnn(), "Info", "Vallu", "nbr=5").toString(), QStringLiteral("EMAIL ADDRESS"));
    // A second seed finds all ten rows and adds none.
    QCOMPARE(core::info::seedBusinessInfo(db.cnn()), QList<int>{});
}

void TestInfo::newRowsShowEmptyBoxes()
{
    InfoWindow w;
    w.open();
    for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5"})
        QCOMPARE(w.box(name)->text(), QString());
    QCOMPARE(w.note()->toPlainText(), QString());
    // Rows 1 to 4 feed the report header, so freshly seeded rows give four empty lines.
    QCOMPARE(core::info::reportHeaderLines(w.cnn()), QStringList(4, QString()));
    // Loading a fresh window raises no message.
    QVERIFY(w.messages.messages.empty());
}

void TestInfo::refusals_data()
{
    QTest::addColumn<QStringList>("boxes"); // owner, business, address
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    // Checks run owner, business, address, so with all three empty only the owner refusal is
    // reported. Boxes of blanks count as empty, as the business and address cases show.
    QTest::newRow("allEmptyReportsOwnerFirst") << QStringList{"", "", ""} << "Enter owner Name. Please" << "Onwer Name" << "Text1";
    QTest::newRow("businessOfBlanks") << QStringList{"Ann", "   ", ""} << "Enter company Name. Please" << "Company Name" << "Text2";
    QTest::newRow("addressEmpty") << QStringList{"Ann", "Ann Motors", " "} << "Enter address. Please" << "Address" << "Text3";
}

void TestInfo::refusals()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    InfoWindow w;
    w.open();
    // The window must be shown and active, or QApplication::focusWidget() cannot report which box
    // the refusal focused.
    w.info->show();
    QVERIFY(QTest::qWaitForWindowActive(w.info));
    const QString before = rowsOf(w.cnn());
    // The note is non-empty and both optional boxes are left empty, so only the first three boxes
    // can trigger a refusal.
    w.fill(boxes[0], boxes[1], boxes[2], QString(), QString(), QStringLiteral("n"));
    w.info->Save();
    QCOMPARE(w.messages.messages.size(), size_t(1));
    QCOMPARE(w.messages.last().text, message);
    QCOMPARE(w.messages.last().title, title);
    QCOMPARE(w.messages.last().style, int(core::vbCritical));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(rowsOf(w.cnn()), before);
}

void TestInfo::savesAsTypedWithDefaults()
{
    InfoWindow w;
    // Rows outside 1 to 10 are also written: row 20 receives the note and row 23's 'x' is cleared
    // to an empty string.
    w.cnn().execute(QStringLiteral("insert into Info (nbr, Valu) values (20, 'old'), (23, 'x')"));
    w.open();
    w.fill(QStringLiteral(" Ann O'Neil "), QStringLiteral("O'Neil Motors"), QStringLiteral("12 Hill Road"),
           QStringLiteral("  "), QString(), QStringLiteral("Closed on Friday's"));
    w.info->Save();
    QCOMPARE(w.messages.last().text, QStringLiteral("Saved"));
    QCOMPARE(w.messages.last().title, QStringLiteral("Save"));
    QCOMPARE(w.messages.last().style, int(core::vbInformation));
    // A blank second address line is stored and shown as a single space, and an empty contact
    // becomes "000".
    QCOMPARE(w.box("Text4")->text(), QStringLiteral(" "));
    QCOMPARE(w.box("Text5")->text(), QStringLiteral("000"));
    // Leading spaces and apostrophes are kept exactly as typed, and rows 6 to 9 keep their null
    // values.
    QCOMPARE(rowsOf(w.cnn()),
             QStringLiteral("1:SALE POINT OWNER NAME:O'Neil Motors|2:SALE POINT NAME:12 Hill Road|3:ADDRESS: |"
                            "4:CONTACT NUMBER:000|5:EMAIL ADDRESS: Ann O'Neil |6:OTHER CURRENCY NAME:-|7:7:-|8:8:-|"
                            "9:9:-|10:10:Closed on Friday's|20::Closed on Friday's|23::"));
    QCOMPARE(core::info::reportHeaderLines(w.cnn()),
             (QStringList{"O'Neil Motors", "12 Hill Road", " ", "000"}));

    // Opened again, the window shows what was saved.
    w.open();
    QCOMPARE(w.box("Text1")->text(), QStringLiteral(" Ann O'Neil "));
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("O'Neil Motors"));
    QCOMPARE(w.note()->toPlainText(), QStringLiteral("Closed on Friday's"));
    testing_support::keepScreen(w.info, "frmInfo", w.info->size());
}

void TestInfo::failedSaveWritesNothing()
{
    InfoWindow w;
    // The trigger aborts only the update of row 10, the note row.
    w.cnn().execute(QStringLiteral(
        "create trigger refuse_note before update on Info when new.nbr=10 begin select raise(abort, 'note refused'); end"));
    w.open();
    const QString before = rowsOf(w.cnn());
    w.fill(QStringLiteral("Ann"), QStringLiteral("Ann Motors"), QStringLiteral("Hill Road"), QString(), QString(),
           QStringLiteral("note"));
    w.info->Save();
    QCOMPARE(w.messages.messages.size(), size_t(1));
    QCOMPARE(w.messages.last().style, int(core::vbCritical));
    QCOMPARE(w.messages.last().title, QStringLiteral("Error"));
    // The critical message carries the database's own abort text.
    QVERIFY2(w.messages.last().text.contains(QStringLiteral("note refused")), qPrintable(w.messages.last().text));
    // The rows still match the earlier snapshot, so the updates to rows 1 to 5 made in the same
    // Save were undone along with the refused one.
    QCOMPARE(rowsOf(w.cnn()), before);
}

void TestInfo::saveFollowsGeneralEditRight()
{
    InfoWindow w(false);
    w.cnn().execute(QStringLiteral("update Info set Valu='Ann Motors' where nbr=1"));
    w.open();
    // Without the general edit right, Command2 is disabled while Command1 stays usable, and the
    // stored values still load into the boxes.
    QVERIFY(!w.info->findChild<QPushButton *>(QStringLiteral("Command2"))->isEnabled());
    QVERIFY(w.info->findChild<QPushButton *>(QStringLiteral("Command1"))->isEnabled());
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("Ann Motors"));
}

QTEST_MAIN(TestInfo)
#include "test_info.moc"
