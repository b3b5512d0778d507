// Users, their rights rows and the administrator's writes, without windows.

#include "TestSupport.h"
#include "core/Admin.h"
#include "core/Passwords.h"

#include <QtTest>

using core::db::Connection;
using core::db::DbError;
namespace admin = core::admin;

namespace {

// Runs a one-value query, such as a count(*), and reads the value as an int; a null result reads
// as 0 through QVariant::toInt.
int count(Connection &cnn, const QString &sql, const QVariantList &params = {})
{
    return cnn.scalar(sql, params).toInt();
}

QString storedPassword(Connection &cnn, int uid)
{
    // Returns the pw column as stored, so the tests can check that it holds a hash and not the
    // typed text.
    return cnn.scalar(QStringLiteral("select pw from usr where UID=?"), {uid}).toString();
}

// Sect, EDT, DLT, RPT of a user's rows as "1:000 2:010 ...".
QString rightsRows(Connection &cnn, int uid)
{
    QStringList rows;
    // Ordering by Sect gives one fixed text whatever order the rows were written in, so a whole
    // user's rights compare as one string.
    const auto rs = cnn.query(QStringLiteral("select Sect, EDT, DLT, RPT from UsrRight where UID=? order by Sect"), {uid});
    // Each row becomes its section, a colon and its three flags as digits: section 4 with only DLT
    // set gives "4:010". A section without a row is left out, so a missing row shows as a gap, as
    // failedWritesLeaveNothingHalfDone relies on.
    for (const auto &row : rs.rows())
        rows << QStringLiteral("%1:%2%3%4").arg(row[0].toInt()).arg(row[1].toInt()).arg(row[2].toInt()).arg(row[3].toInt());
    return rows.join(QLatin1Char(' '));
}

// Seven sections, numbered 1 to 7, each with every flag clear: the rows a new user gets.
const QString kAllOff = QStringLiteral("1:000 2:000 3:000 4:000 5:000 6:000 7:000");

} // namespace

class TestAdmin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newUserIsTrimmedHashedAndGetsSevenAllOffRows()
    {
        testing_support::TempDatabase db;
        // The name carries blanks on both sides, and the password one blank inside and one at its
        // end; the first save of number 2 reports Inserted.
        QCOMPARE(admin::saveUser(db.cnn(), 2, QStringLiteral("  Ann "), QStringLiteral("Se cret ")), core::SaveOutcome::Inserted);
        QCOMPARE(db.cnn().scalar(QStringLiteral("select Name from usr where UID=2")).toString(), QStringLiteral("Ann"));
        const QString pw = storedPassword(db.cnn(), 2);
        QVERIFY(core::passwords::looksLikeHash(pw));
        QVERIFY(!pw.contains(QStringLiteral("Se cret")));
        // The password opens in another case, with its trailing blank, and is refused without that
        // blank: case does not count for a user's password, blanks do.
        QVERIFY(core::passwords::verifyUserPassword(pw, QStringLiteral("sE CRET ")));
        QVERIFY(!core::passwords::verifyUserPassword(pw, QStringLiteral("Se cret")));
        QCOMPARE(rightsRows(db.cnn(), 2), kAllOff);
    }

    // A number far beyond the highest, and beyond four digits and 16 bits,
    // makes a user with exactly that number.
    void newUserTakesTheGivenNumber()
    {
        testing_support::TempDatabase db;
        // A null QString as the password; the last check shows it is stored as the empty password.
        QCOMPARE(admin::saveUser(db.cnn(), 100000, QStringLiteral("Far"), QString()), core::SaveOutcome::Inserted);
        QCOMPARE(count(db.cnn(), QStringLiteral("select count(*) from usr where UID=100000")), 1);
        QCOMPARE(rightsRows(db.cnn(), 100000), kAllOff);
        QVERIFY(core::passwords::verifyUserPassword(storedPassword(db.cnn(), 100000), QString()));
    }

    // Changing an existing user: the name always, the password only when the
    // box was typed in (or deliberately emptied); the rights rows stay.
    void changeExistingUser_data()
    {
        // An empty optional stands for a box never typed in; an optional holding an empty QString
        // stands for a box emptied on purpose.
        QTest::addColumn<std::optional<QString>>("password");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("refused");
        QTest::newRow("untouched box keeps the password") << std::optional<QString>() << "old" << "new";
        QTest::newRow("typed box sets it") << std::optional<QString>(QStringLiteral("new")) << "new" << "old";
        QTest::newRow("emptied box sets the empty password") << std::optional<QString>(QString()) << "" << "old";
    }
    void changeExistingUser()
    {
        QFETCH(std::optional<QString>, password);
        QFETCH(QString, opens);
        QFETCH(QString, refused);
        testing_support::TempDatabase db;
        admin::saveUser(db.cnn(), 3, QStringLiteral("Bob"), QStringLiteral("old"));
        // One flag set beforehand, so that the rights check after the update can show the rows
        // stay as they were.
        db.cnn().execute(QStringLiteral("update UsrRight set DLT=1 where UID=3 and Sect=4"));

        // The same number again makes this an update, and the leading blank of the name is trimmed
        // off.
        QCOMPARE(admin::saveUser(db.cnn(), 3, QStringLiteral(" Robert"), password), core::SaveOutcome::Updated);
        QCOMPARE(db.cnn().scalar(QStringLiteral("select Name from usr where UID=3")).toString(), QStringLiteral("Robert"));
        QVERIFY(core::passwords::verifyUserPassword(storedPassword(db.cnn(), 3), opens));
        QVERIFY(!core::passwords::verifyUserPassword(storedPassword(db.cnn(), 3), refused));
        QCOMPARE(rightsRows(db.cnn(), 3), QStringLiteral("1:000 2:000 3:000 4:010 5:000 6:000 7:000"));
        // The database's own user 1 and Bob: the update added no user.
        QCOMPARE(count(db.cnn(), QStringLiteral("select count(*) from usr")), 2);
    }

    void deleteUserRemovesOnlyThatUser()
    {
        testing_support::TempDatabase db;
        admin::saveUser(db.cnn(), 2, QStringLiteral("Ann"), QString());
        admin::saveUser(db.cnn(), 3, QStringLiteral("Bob"), QString());
        admin::deleteUser(db.cnn(), 2);
        QCOMPARE(count(db.cnn(), QStringLiteral("select count(*) from usr where UID=2")), 0);
        QCOMPARE(count(db.cnn(), QStringLiteral("select count(*) from UsrRight where UID=2")), 0);
        QCOMPARE(rightsRows(db.cnn(), 3), kAllOff);
        // User 1's seven rows are untouched by deleting user 2.
        QCOMPARE(count(db.cnn(), QStringLiteral("select count(*) from UsrRight where UID=1")), 7);

        admin::deleteUser(db.cnn(), 99); // nobody has it: nothing happens
        QCOMPARE(count(db.cnn(), QStringLiteral("select count(*) from usr")), 2);
    }

    // Ticking one box and saving changes exactly that flag, in the row and
    // column it stands for.
    void saveRightsChangesOneFlag_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("rows");
        // Each flag lands in one section and one digit: SaleEdt is section 1's first digit,
        // LeaseRpt section 3's third, GenDlt section 6's second and BankRpt section 7's third.
        QTest::newRow("Sale Invoice, Edit / Save") << int(core::SaleEdt)
                                                   << "1:100 2:000 3:000 4:000 5:000 6:000 7:000";
        QTest::newRow("Lease / Installments, Reports") << int(core::LeaseRpt)
                                                       << "1:000 2:000 3:001 4:000 5:000 6:000 7:000";
        QTest::newRow("General Sections, Delete") << int(core::GenDlt)
                                                  << "1:000 2:000 3:000 4:000 5:000 6:010 7:000";
        QTest::newRow("Bank, Reports") << int(core::BankRpt) << "1:000 2:000 3:000 4:000 5:000 6:000 7:001";
    }
    void saveRightsChangesOneFlag()
    {
        QFETCH(int, flag);
        QFETCH(QString, rows);
        testing_support::TempDatabase db;
        admin::saveUser(db.cnn(), 2, QStringLiteral("Ann"), QString());
        // Value-initialised, so every flag starts false and only the one set next is true.
        core::RightsFlags rights{};
        rights[size_t(flag)] = true;
        admin::saveRights(db.cnn(), 2, rights);
        QCOMPARE(rightsRows(db.cnn(), 2), rows);
        // Reading the rights back gives exactly the flags that were saved.
        QCOMPARE(core::UserRights(db.cnn(), 2), rights);
        rights[size_t(flag)] = false;
        admin::saveRights(db.cnn(), 2, rights);
        // Saving the cleared flag writes its zero as well, so the rows return to all off.
        QCOMPARE(rightsRows(db.cnn(), 2), kAllOff);
    }

    // A user with no rows, or only some, ends with exactly one row per section.
    void saveRightsCompletesMissingRows_data()
    {
        QTest::addColumn<QList<int>>("existingSections");
        QTest::newRow("no rows") << QList<int>{};
        QTest::newRow("sections 1, 2 and 5") << QList<int>{1, 2, 5};
    }
    void saveRightsCompletesMissingRows()
    {
        QFETCH(QList<int>, existingSections);
        testing_support::TempDatabase db;
        // The user is written directly, not through saveUser, so it starts with no rights rows at
        // all.
        db.cnn().execute(QStringLiteral("insert into usr (UID, Name, pw) values (4, 'Cy', '')"));
        // The rows written here have every flag set, so the result shows saveRights overwrites
        // them rather than only adding the missing ones.
        for (int section : existingSections)
            db.cnn().execute(QStringLiteral("insert into UsrRight (UID,Sect,EDT,DLT,RPT) values (4,?,1,1,1)"), {section});
        core::RightsFlags rights{};
        rights[size_t(core::PurchDlt)] = true;
        admin::saveRights(db.cnn(), 4, rights);
        // PurchDlt is section 2's middle digit; sections 1, 2 and 5 lose their 111, sections 3, 4,
        // 6 and 7 are added, and each section appears once.
        QCOMPARE(rightsRows(db.cnn(), 4), QStringLiteral("1:000 2:010 3:000 4:000 5:000 6:000 7:000"));
    }

    // When any statement of a save or delete fails, nothing of it is written.
    void failedWritesLeaveNothingHalfDone()
    {
        testing_support::TempDatabase db;
        Connection &cnn = db.cnn();
        admin::saveUser(cnn, 2, QStringLiteral("Ann"), QString());
        // Any insert of a section 5 row now aborts, so saving a new user fails after its usr row
        // and its rows for sections 1 to 4 would have been written.
        cnn.execute(QStringLiteral("CREATE TRIGGER refuse_sect5 BEFORE INSERT ON UsrRight WHEN NEW.Sect = 5 "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY_THROWS_EXCEPTION(DbError, admin::saveUser(cnn, 3, QStringLiteral("Bob"), QString()));
        QCOMPARE(count(cnn, QStringLiteral("select count(*) from usr where UID=3")), 0);
        QCOMPARE(count(cnn, QStringLiteral("select count(*) from UsrRight where UID=3")), 0);

        // Ann loses her section 6 row, so saveRights has to insert one and meets the second
        // trigger.
        cnn.execute(QStringLiteral("delete from UsrRight where UID=2 and Sect=6"));
        core::RightsFlags rights{};
        // Every flag on, so any row updated before the failure would show 1s in the check that
        // follows.
        rights.fill(true);
        cnn.execute(QStringLiteral("CREATE TRIGGER refuse_sect6 BEFORE INSERT ON UsrRight WHEN NEW.Sect = 6 "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY_THROWS_EXCEPTION(DbError, admin::saveRights(cnn, 2, rights));
        // Six rows, all still off, and section 6 still missing: nothing of the failed save was
        // kept.
        QCOMPARE(rightsRows(cnn, 2), QStringLiteral("1:000 2:000 3:000 4:000 5:000 7:000"));

        cnn.execute(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON UsrRight "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // The delete trigger makes deleteUser fail; the usr row still being there shows its own
        // delete was undone along with the failed one.
        QVERIFY_THROWS_EXCEPTION(DbError, admin::deleteUser(cnn, 2));
        QCOMPARE(count(cnn, QStringLiteral("select count(*) from usr where UID=2")), 1);
        // The failures left no transaction open for later writes to fall into.
        QVERIFY(!cnn.inTransaction());
    }
};

// The tests open no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestAdmin)
#include "test_admin.moc"
