// Data clearing: which tables each box empties, the gate, the question, and
// that a failure leaves every table as it was.

#include "Screens.h"
#include "WindowFixture.h"
#include "accounts/Banks.h"
#include "core/Admin.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "core/ui/MessageService.h"
#include "core/ui/frmDataClear.h"
#include "masterdata/Masters.h"
#include "masterdata/People.h"
#include "purchasing/Cards.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <map>
#include <memory>

using core::db::Connection;

namespace {

QStringList userTables(Connection &cnn)
{
    QStringList tables;
    // Plain tables only: a search index's own tables are written by the
    // engine alone (pragma table_list names them virtual and shadow).
    const auto rs = cnn.query(QStringLiteral(
        "select name from pragma_table_list where schema = 'main' and type = 'table' "
        "and name not like 'sqlite_%' order by name"));
    for (const auto &row : rs.rows())
        tables << row[0].toString();
    return tables;
}

// Two rows in every table of the database; the cash book's month sums,
// made from the movements, are left as the movements make them.
void fillEveryTable(Connection &cnn)
{
    for (const QString &table : userTables(cnn)) {
        if (table == QLatin1String("CashMonthSums"))
            continue;
        cnn.execute(QStringLiteral("insert into ") + table + QStringLiteral(" default values"));
        cnn.execute(QStringLiteral("insert into ") + table + QStringLiteral(" default values"));
    }
}

std::map<QString, int> rowCounts(Connection &cnn)
{
    std::map<QString, int> counts;
    for (const QString &table : userTables(cnn))
        counts[table.toLower()] = cnn.scalar(QStringLiteral("select count(*) from ") + table).toInt();
    return counts;
}

// Every table keeps its rows except `emptied` (lower case), which has none.
void verifyOnlyEmptied(const std::map<QString, int> &before, const std::map<QString, int> &after,
                       const QStringList &emptied)
{
    QCOMPARE(after.size(), before.size());
    for (const auto &[table, rows] : before) {
        const int expected = emptied.contains(table) ? 0 : rows;
        if (after.at(table) != expected)
            QFAIL(qPrintable(QStringLiteral("%1 has %2 rows, expected %3").arg(table).arg(after.at(table)).arg(expected)));
    }
}

// A dealership's history, every record code 1: a customer with a lease, its
// months, a voucher and a photograph; a supplier with a card and ledger rows;
// a dealer with an invoice and ledger rows; a godown holding units; a bank
// with deposits and a supplier entry paid through it.
void fillHistory(Connection &cnn)
{
    for (const char *sql : {
             "insert into Customer (CID, Name, Balance) values (1, 'Amna', 2000)",
             "insert into Guarantor (GID, Name) values (1, 'Bilal')",
             "insert into Lease (LID, CID, GID, GID2, PDID, PID, GDID, TAmount, Balance, Act) "
             "values (1, 1, 1, 0, 1, 1, 1, 3000, 3000, 1)",
             "insert into Installment (LID, SNO, CID, AmountBal, Rec, Balance) values (1, 1, 1, 3000, 1000, 2000)",
             "insert into CustAcc (SNO, CID, Entry, Credit, Balance) values (1, 1, 1, 500, 500)",
             "insert into CustomerPic (CID, FileLength) values (1, 0)",
             "insert into Supplier (SID, Name, Balance) values (1, 'Motors Ltd', 70000)",
             "insert into PurchM (CRD, SID, dat) values (1, 1, '2026-01-05')",
             "insert into SuppAcc (EntryNo, SNO, SID, CRD, BillTot, Credit, debit, Balance, BID) "
             "values (0, 1, 1, 1, 90000, 20000, 0, 70000, 0)",
             "insert into Dealer (DID, Name, Balance) values (1, 'City Bikes', 15000)",
             "insert into SaleM (InvnO, DID, Dat) values (1, 1, '2026-02-01')",
             "insert into DealerAcc (EntryNo, SNO, DID, InvnO, BillTot, debit, Credit, Balance) "
             "values (0, 1, 1, 1, 15000, 0, 0, 15000)",
             "insert into Godown (GDID, GDName) values (1, 'Main')",
             "insert into Purchase (SNO, PID, PDID, GDID, CRD, Qty) values (1, 1, 1, 1, 1, 0)",
             "insert into Bank (BID, BName) values (1, 'First Bank')",
             "insert into BankStat (nbr, BID, dat, Deposite, withdrawal, Balance) "
             "values (1, 1, '2026-03-01', 50000, 0, 50000)",
             "insert into SuppAcc (EntryNo, SNO, SID, CRD, BillTot, Credit, debit, Balance, BID, CashMode, BSNo) "
             "values (1, 2, 1, 0, 0, 0, 5000, 65000, 1, 'Bank online', 2)",
         })
        cnn.execute(QString::fromLatin1(sql));
}

struct ClearingFixture : testing_support::WindowFixture
{
    explicit ClearingFixture(bool generalEdit = true)
    {
        fillEveryTable(cnn());
        if (generalEdit)
            setRights({core::GenEdt});
        else
            setRights({});
        open(QStringLiteral("frmDataClear"));
    }
    QCheckBox *check(const char *name) const { return find<QCheckBox>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) const { return find<QPushButton>(QString::fromLatin1(name)); }
    bool detailsShown() const { return find<QGroupBox>(QStringLiteral("Frame2"))->isVisible(); }
    void enterPassword(const QString &password) const
    {
        type(QStringLiteral("Text1"), password);
        enter(QStringLiteral("Text1"));
    }
};

} // namespace

class TestDataClear : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { core::passwords::useFastHashing(true); }

    // Each box empties exactly its table; sale and purchase records, users
    // and every other table keep their rows.
    void eachBoxEmptiesItsTable_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("emptied");
        QTest::newRow("Delete Customers") << QStringList{"Check1"} << QStringList{"customer"};
        QTest::newRow("Delete Installment Record") << QStringList{"Check2"} << QStringList{"installment"};
        QTest::newRow("Delete Suppliers") << QStringList{"Check3"} << QStringList{"supplier"};
        QTest::newRow("Delete Dealers") << QStringList{"Check5"} << QStringList{"dealer"};
        QTest::newRow("Delete Godowns") << QStringList{"Check6"} << QStringList{"godown"};
        QTest::newRow("Delete Banks and its Ledger") << QStringList{"Check7"} << QStringList{"bank", "bankstat"};
        QTest::newRow("Accounts and Cash Information") << QStringList{"Check8"} << QStringList{"custacc"};
        QTest::newRow("Delete Expenses") << QStringList{"Check10"} << QStringList{"exphead", "expense"};
        QTest::newRow("Delete System Users clears nothing") << QStringList{"Check11"} << QStringList{};
        QTest::newRow("nothing ticked") << QStringList{} << QStringList{};
        QTest::newRow("three boxes") << QStringList{"Check10", "Check1", "Check6"}
                                     << QStringList{"customer", "godown", "exphead", "expense"};
    }
    void eachBoxEmptiesItsTable()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, emptied);
        testing_support::TempDatabase db;
        fillEveryTable(db.cnn());
        const auto before = rowCounts(db.cnn());
        core::admin::clearData(db.cnn(), boxes);
        verifyOnlyEmptied(before, rowCounts(db.cnn()), emptied);
    }

    // After clearing, a new record of each kind gets a code of its own: it
    // takes over no lease, ledger row, photograph, unit or statement left by
    // the record cleared, and so shows no balance and refuses no delete.
    void newRecordShowsNoHistory_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("boxes");
        const QStringList all{"Check1", "Check2", "Check3", "Check5", "Check6", "Check7", "Check8", "Check10"};
        const std::pair<const char *, const char *> ownBox[] = {
            {"customer", "Check1"}, {"supplier", "Check3"}, {"dealer", "Check5"}, {"godown", "Check6"}, {"bank", "Check7"}};
        for (const auto &[kind, box] : ownBox) {
            QTest::addRow("%s, its own box", kind) << QString::fromLatin1(kind) << QStringList{QString::fromLatin1(box)};
            QTest::addRow("%s, every box", kind) << QString::fromLatin1(kind) << all;
        }
    }
    void newRecordShowsNoHistory()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, boxes);
        testing_support::TempDatabase db;
        Connection &cnn = db.cnn();
        fillHistory(cnn);
        core::admin::clearData(cnn, boxes);

        using masterdata::Master;
        const auto newMaster = [&](Master master, const QStringList &fields) {
            const int code = masterdata::nextCode(cnn, master);
            masterdata::saveMaster(cnn, master, {QString::number(code), fields}, false);
            return code;
        };
        // Nothing refers to the new record: its delete is refused by no reference.
        const auto unreferenced = [&](Master master, int code) {
            const auto refusal = masterdata::deleteRefusal(cnn, master, QString::number(code));
            QVERIFY2(!refusal, qPrintable(refusal ? refusal->message : QString()));
        };
        if (kind == QLatin1String("customer")) {
            const int code = masterdata::nextPersonCode(cnn, masterdata::PersonKind::Customer);
            masterdata::savePerson(cnn, masterdata::PersonKind::Customer, {.code = code, .name = QStringLiteral("Sana")});
            const auto attached = masterdata::attachedRecord(cnn, masterdata::PersonKind::Customer, code);
            QVERIFY2(!attached, qPrintable(attached ? attached->table : QString()));
            QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from TempAcc where CID=?"), {code}).toInt(), 0);
        } else if (kind == QLatin1String("supplier")) {
            const int code = newMaster(Master::Supplier, {QStringLiteral("New Motors"), QString(), QString()});
            unreferenced(Master::Supplier, code);
            QCOMPARE(purchasing::supplierBalanceBefore(cnn, code, 0), 0.0);
        } else if (kind == QLatin1String("dealer")) {
            unreferenced(Master::Dealer, newMaster(Master::Dealer, {QStringLiteral("New Bikes"), QString(), QString()}));
        } else if (kind == QLatin1String("godown")) {
            const int code = newMaster(Master::Godown, {QStringLiteral("North"), QStringLiteral("Town"), QString()});
            unreferenced(Master::Godown, code);
            for (const char *table : {"Lease", "SaleDetail", "Invoice"})
                QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from %1 where GDID=?").arg(QLatin1String(table)),
                                    {code})
                             .toInt(),
                         0);
        } else {
            const int code = accounts::nextBankCode(cnn);
            accounts::saveBank(cnn, {.bid = code, .name = QStringLiteral("Second Bank")});
            QCOMPARE(accounts::currentBankBalance(cnn, code), 0.0);
            QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from BankStat where BID=?"), {code}).toInt(), 0);
            QVERIFY(!accounts::deleteBank(cnn, code));
        }
    }

    // The details stay hidden until the exact password; any other text hides
    // them again.
    void gate()
    {
        ClearingFixture f;
        QVERIFY(!f.detailsShown());
        f.enterPassword(QStringLiteral("qerlo"));
        QVERIFY(!f.detailsShown());
        f.enterPassword(QStringLiteral("Qerlo"));
        QVERIFY(f.detailsShown());
        testing_support::keepScreen(f.window(), "frmDataClear", {760, 460});
        f.enterPassword(QStringLiteral("Qerl0"));
        QVERIFY(!f.detailsShown());
        QVERIFY(f.messages.messages.empty());
    }

    void clearDataFollowsGeneralEditRight_data()
    {
        QTest::addColumn<bool>("generalEdit");
        QTest::newRow("with the right") << true;
        QTest::newRow("without it") << false;
    }
    void clearDataFollowsGeneralEditRight()
    {
        QFETCH(bool, generalEdit);
        ClearingFixture f(generalEdit);
        QCOMPARE(f.button("Command1")->isEnabled(), generalEdit);
    }

    // One question, No by default, naming the ticked tables; only Yes deletes.
    void onlyGodownsTicked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("emptied");
        QTest::newRow("Yes empties Godown only") << int(core::vbYes) << QStringList{"godown"};
        QTest::newRow("No deletes nothing") << int(core::vbNo) << QStringList{};
    }
    void onlyGodownsTicked()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, emptied);
        ClearingFixture f;
        const auto before = rowCounts(f.cnn());
        f.enterPassword(QStringLiteral("Qerlo"));
        QTest::keyClick(f.check("Check6"), Qt::Key_Space);
        f.messages.answers = {answer};
        QTest::mouseClick(f.button("Command1"), Qt::LeftButton);

        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.messages.last().text, QStringLiteral("Are you sure to delete all records of Godown?"));
        QCOMPARE(f.messages.last().style, core::vbYesNo | core::vbQuestion | core::vbDefaultButton2);
        verifyOnlyEmptied(before, rowCounts(f.cnn()), emptied);
        QVERIFY(f.check("Check6")->isChecked());
    }

    void systemUsersAloneAsksNothing()
    {
        ClearingFixture f;
        const auto before = rowCounts(f.cnn());
        f.enterPassword(QStringLiteral("Qerlo"));
        QTest::keyClick(f.check("Check11"), Qt::Key_Space);
        QTest::mouseClick(f.button("Command1"), Qt::LeftButton);
        QVERIFY(f.messages.messages.empty());
        verifyOnlyEmptied(before, rowCounts(f.cnn()), {});
    }

    // A statement the database refuses is reported with its text, and the
    // tables ticked before it keep their rows.
    void failureChangesNothing()
    {
        ClearingFixture f;
        f.cnn().execute(QStringLiteral("CREATE TRIGGER keep_godowns BEFORE DELETE ON Godown "
                                       "BEGIN SELECT RAISE(ABORT, 'Godowns are in use'); END"));
        const auto before = rowCounts(f.cnn());
        f.enterPassword(QStringLiteral("Qerlo"));
        for (const char *box : {"Check1", "Check3", "Check6", "Check10"})
            QTest::keyClick(f.check(box), Qt::Key_Space);
        f.messages.answers = {core::vbYes};
        QTest::mouseClick(f.button("Command1"), Qt::LeftButton);

        QCOMPARE(f.messages.messages.size(), size_t(2));
        QCOMPARE(f.messages.messages[0].text,
                 QStringLiteral("Are you sure to delete all records of Customer, Supplier, Godown, ExpHead, Expense?"));
        QCOMPARE(f.messages.last().text, QStringLiteral("Godowns are in use"));
        QCOMPARE(f.messages.last().style, int(core::vbCritical));
        verifyOnlyEmptied(before, rowCounts(f.cnn()), {});
        QVERIFY(!f.cnn().inTransaction());
    }
};

QTEST_MAIN(TestDataClear)
#include "test_dataclear.moc"
