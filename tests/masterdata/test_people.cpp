// Customer and guarantor records without the windows: save by code (insert,
// change in place, what is trimmed, a save that writes nothing), the delete
// guards in order, the search list's bound LIKE and the code a box names.

#include "TestSupport.h"

#include "masterdata/People.h"

#include <QtTest>

using masterdata::Person;
using masterdata::PersonKind;
using masterdata::SearchField;

// Q_DECLARE_METATYPE lets these enums be stored in QTest data columns and read back with QFETCH,
// which the kind and field columns below depend on.
Q_DECLARE_METATYPE(masterdata::PersonKind)
Q_DECLARE_METATYPE(masterdata::SearchField)

namespace {

// Fills every field with fixed values, so each test varies only code, name, address and contact,
// and spells out any other field it checks.
Person person(int code, const QString &name, const QString &address = QStringLiteral("Hill Road"),
              const QString &contact = QStringLiteral("0300-1"))
{
    Person p;
    p.code = code;
    p.name = name;
    p.fatherName = QStringLiteral("Karim");
    p.gender = QStringLiteral("Male");
    p.age = QStringLiteral("30 Years");
    p.address = address;
    p.cnic = QStringLiteral("35202-1");
    p.contact = contact;
    p.monthlyIncome = 25000;
    p.type = QStringLiteral("Normal");
    p.occupation = QStringLiteral("Teacher");
    return p;
}

// Runs the bound statement with its own parameters and collects column 0 of each row as text, in
// the order returned, so a search case checks both which codes come back and their order.
QStringList codesOf(core::db::Connection &cnn, const masterdata::BoundQuery &query)
{
    QStringList codes;
    const core::db::Recordset rs = cnn.query(query.sql, query.params);
    for (int row = 0; row < rs.recordCount(); ++row)
        codes << rs.value(row, 0).toString();
    return codes;
}

} // namespace

class TestPeople : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codeFromText_data();
    void codeFromText();
    void customerSaveInsertsThenChangesInPlace();
    void guarantorSaveKeepsOccupationAsTyped();
    void saveThatWritesNothingIsAnError_data();
    void saveThatWritesNothingIsAnError();
    void deleteGuardsInOrder_data();
    void deleteGuardsInOrder();
    void newCodeAboveEveryUse_data();
    void newCodeAboveEveryUse();
    void searchList_data();
    void searchList();

private:
    // The search cases only read: four customers and four guarantors, made once.
    std::unique_ptr<testing_support::TempDatabase> m_listed;
};

void TestPeople::codeFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code"); // -1: no code
    QTest::newRow("digits") << "42" << 42;
    QTest::newRow("leadingZeros") << "007" << 7;
    QTest::newRow("blanksAround") << " 12 " << 12;
    // The largest 32-bit value is still a code; one more does not wrap and gives no code.
    QTest::newRow("largest") << "2147483647" << 2147483647;
    QTest::newRow("beyond32Bits") << "2147483648" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("blanks") << "   " << -1;
    // Any text besides digits and surrounding blanks is refused whole rather than read up to the
    // first non-digit.
    QTest::newRow("injection") << "1 or 1=1" << -1;
    QTest::newRow("trailingLetters") << "12abc" << -1;
    QTest::newRow("negative") << "-3" << -1;
}

void TestPeople::codeFromText()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    const std::optional<int> parsed = masterdata::codeFromText(text);
    // value_or(-1) turns "no code" into the column's -1, so one compare covers both outcomes.
    QCOMPARE(parsed.value_or(-1), code);
}

void TestPeople::customerSaveInsertsThenChangesInPlace()
{
    testing_support::TempDatabase db;
    auto &cnn = db.cnn();
    // On an empty table the first proposed code is 1.
    QCOMPARE(masterdata::nextPersonCode(cnn, PersonKind::Customer), 1);
    // Name, address and contact carry blanks at both ends, and the name holds a quote that must
    // reach the table unchanged.
    Person p = person(5, QStringLiteral("  Ali O'Hara  "), QStringLiteral("  12 Hill Road\nLahore  "),
                      QStringLiteral(" 0300 "));
    p.fatherName = QStringLiteral(" Karim ");
    p.cnic = QStringLiteral(" 35202 ");
    p.active = false;
    QCOMPARE(masterdata::savePerson(cnn, PersonKind::Customer, p), core::SaveOutcome::Inserted);
    // The next code is one above the highest stored code, so after code 5 it is 6, not the row
    // count plus one, which would be 2.
    QCOMPARE(masterdata::nextPersonCode(cnn, PersonKind::Customer), 6);
    std::optional<Person> stored = masterdata::findPerson(cnn, PersonKind::Customer, 5);
    QVERIFY(stored);
    QCOMPARE(stored->name, QStringLiteral("Ali O'Hara"));
    QCOMPARE(stored->fatherName, QStringLiteral("Karim"));
    // Trimming cuts only the ends, so the newline inside the address stays.
    QCOMPARE(stored->address, QStringLiteral("12 Hill Road\nLahore"));
    QCOMPARE(stored->cnic, QStringLiteral("35202"));
    // Contact is stored exactly as typed, unlike name, father name, address and cnic.
    QCOMPARE(stored->contact, QStringLiteral(" 0300 "));
    QCOMPARE(stored->monthlyIncome, 25000.0);
    QCOMPARE(stored->type, QStringLiteral("Normal"));
    QCOMPARE(stored->active, false);
    QCOMPARE(stored->balance, 0.0);

    // The installment window has given the customer a balance; a save changes
    // the row in place and keeps it.
    cnn.execute(QStringLiteral("update Customer set Balance = 1250.5 where CID = 5"));
    // Same code 5 as before, so this save must change the existing row.
    p.name = QStringLiteral("Ali Khan");
    p.type = QStringLiteral("Dealer");
    p.active = true;
    QCOMPARE(masterdata::savePerson(cnn, PersonKind::Customer, p), core::SaveOutcome::Updated);
    stored = masterdata::findPerson(cnn, PersonKind::Customer, 5);
    QCOMPARE(stored->name, QStringLiteral("Ali Khan"));
    QCOMPARE(stored->type, QStringLiteral("Dealer"));
    QCOMPARE(stored->active, true);
    // A balance written outside savePerson must survive the change, so the update may not
    // overwrite Balance.
    QCOMPARE(stored->balance, 1250.5);
    // Still one row, and no row under the proposed code 6 has appeared.
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from Customer")).toInt(), 1);
    QVERIFY(!masterdata::findPerson(cnn, PersonKind::Customer, 6));
}

void TestPeople::guarantorSaveKeepsOccupationAsTyped()
{
    testing_support::TempDatabase db;
    Person p = person(3, QStringLiteral(" Bilal "));
    p.occupation = QStringLiteral("  Shop keeper ");
    QCOMPARE(masterdata::savePerson(db.cnn(), PersonKind::Guarantor, p), core::SaveOutcome::Inserted);
    const std::optional<Person> stored = masterdata::findPerson(db.cnn(), PersonKind::Guarantor, 3);
    QCOMPARE(stored->name, QStringLiteral("Bilal"));
    // A guarantor's name is trimmed, but its occupation keeps its inner and outer blanks.
    QCOMPARE(stored->occupation, QStringLiteral("  Shop keeper "));
    // Saving a guarantor writes nothing to the customer table.
    QCOMPARE(db.cnn().scalar(QStringLiteral("select count(*) from Customer")).toInt(), 0);
}

void TestPeople::saveThatWritesNothingIsAnError_data()
{
    QTest::addColumn<PersonKind>("kind");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("trigger");
    // raise(ignore) makes SQLite skip the statement without an error, so zero rows change and
    // savePerson must throw rather than report an update.
    QTest::newRow("changeIgnored") << PersonKind::Customer << true
                                   << "before update on Customer begin select raise(ignore); end";
    QTest::newRow("insertIgnored") << PersonKind::Guarantor << false
                                   << "before insert on Guarantor begin select raise(ignore); end";
    // raise(abort) makes the insert fail with an SQL error, which must also come out as DbError.
    QTest::newRow("insertRefused") << PersonKind::Customer << false
                                   << "before insert on Customer begin select raise(abort, 'disk full'); end";
}

void TestPeople::saveThatWritesNothingIsAnError()
{
    QFETCH(PersonKind, kind);
    QFETCH(bool, existing);
    QFETCH(QString, trigger);
    testing_support::TempDatabase db;
    // Person 2 named Old is saved before the trigger exists, so the later save is a change rather
    // than an insert.
    if (existing)
        masterdata::savePerson(db.cnn(), kind, person(2, QStringLiteral("Old")));
    // The fixed name "refuse" joined with the row's text makes a complete CREATE TRIGGER
    // statement.
    db.cnn().execute(QStringLiteral("create trigger refuse ") + trigger);
    QVERIFY_THROWS_EXCEPTION(core::db::DbError,
                             masterdata::savePerson(db.cnn(), kind, person(2, QStringLiteral("New"))));
    const std::optional<Person> stored = masterdata::findPerson(db.cnn(), kind, 2);
    // A failed save leaves the table as it was: no row after a refused insert, the old name after
    // an ignored change.
    QCOMPARE(stored.has_value(), existing);
    if (existing)
        QCOMPARE(stored->name, QStringLiteral("Old"));
}

void TestPeople::deleteGuardsInOrder_data()
{
    QTest::addColumn<PersonKind>("kind");
    QTest::addColumn<QStringList>("rows");     // statements naming person 9
    QTest::addColumn<QString>("firstGuard");   // table.column, empty: may be deleted
    QTest::newRow("customerFree") << PersonKind::Customer << QStringList{} << "";
    // Rows naming 9 only in other columns (guarantor 9 on customer 8's lease, customer 8's
    // photograph) do not block deleting customer 9.
    QTest::newRow("customerOthersRows")
        << PersonKind::Customer
        << QStringList{"insert into Lease (LID, CID, GID) values (1, 8, 9)", "insert into CustomerPic values (8, x'00', 1)"}
        << "";
    // Each customer row adds every guard ranked below the expected one, so only the first in order
    // is reported: Lease.CID, then CustAcc.CID, then CustomerPic.CID, then Installment.CID,
    // whatever order the inserts run in.
    QTest::newRow("customerWithLeaseAndAllOthers")
        << PersonKind::Customer
        << QStringList{"insert into Installment (LID, CID) values (1, 9)", "insert into CustomerPic values (9, x'00', 1)",
                       "insert into CustAcc (CID) values (9)", "insert into Lease (LID, CID) values (1, 9)"}
        << "Lease.CID";
    QTest::newRow("customerWithVoucherRow")
        << PersonKind::Customer
        << QStringList{"insert into Installment (LID, CID) values (1, 9)", "insert into CustomerPic values (9, x'00', 1)",
                       "insert into CustAcc (CID) values (9)"}
        << "CustAcc.CID";
    QTest::newRow("customerWithPhotograph")
        << PersonKind::Customer
        << QStringList{"insert into Installment (LID, CID) values (1, 9)", "insert into CustomerPic values (9, x'00', 1)"}
        << "CustomerPic.CID";
    QTest::newRow("customerWithInstallments")
        << PersonKind::Customer << QStringList{"insert into Installment (LID, CID) values (1, 9)"} << "Installment.CID";
    // Customer 9 on a lease with guarantors 4 and 5 does not guard guarantor 9.
    QTest::newRow("guarantorFree") << PersonKind::Guarantor
                                   << QStringList{"insert into Lease (LID, CID, GID, GID2) values (1, 9, 4, 5)"} << "";
    // Being the first guarantor on a lease is checked before the photograph.
    QTest::newRow("guarantorFirstOnLease")
        << PersonKind::Guarantor
        << QStringList{"insert into Lease (LID, GID, GID2) values (1, 9, 0)", "insert into GuarantorPic values (9, x'00', 1)"}
        << "Lease.GID";
    // Being the second guarantor on a lease is also checked before the photograph.
    QTest::newRow("guarantorSecondOnLease")
        << PersonKind::Guarantor
        << QStringList{"insert into Lease (LID, GID, GID2) values (1, 4, 9)", "insert into GuarantorPic values (9, x'00', 1)"}
        << "Lease.GID2";
    QTest::newRow("guarantorWithPhotograph")
        << PersonKind::Guarantor << QStringList{"insert into GuarantorPic values (9, x'00', 1)"} << "GuarantorPic.GID";
}

void TestPeople::deleteGuardsInOrder()
{
    QFETCH(PersonKind, kind);
    QFETCH(QStringList, rows);
    QFETCH(QString, firstGuard);
    testing_support::TempDatabase db;
    // Person 9 exists before the rows that point at it, so an unguarded delete has a row to
    // remove.
    masterdata::savePerson(db.cnn(), kind, person(9, QStringLiteral("Nine")));
    for (const QString &sql : rows)
        db.cnn().execute(sql);
    const std::optional<core::ReferenceGuard> guard = masterdata::attachedRecord(db.cnn(), kind, 9);
    // A guard is written as "table.column" and no guard as an empty string, to compare against the
    // column.
    QCOMPARE(guard ? guard->table + QLatin1Char('.') + guard->column : QString(), firstGuard);
    // deletePerson returns true only when no guard was found, and the row then disappears; with a
    // guard the row stays.
    QCOMPARE(masterdata::deletePerson(db.cnn(), kind, 9), firstGuard.isEmpty());
    QCOMPARE(masterdata::findPerson(db.cnn(), kind, 9).has_value(), !firstGuard.isEmpty());
}

// With the person table empty (as after data clearing), the code proposed for
// a new person stands above every code that another table still holds, so the
// new person takes over none of those rows.
void TestPeople::newCodeAboveEveryUse_data()
{
    QTest::addColumn<PersonKind>("kind");
    QTest::addColumn<QString>("row");
    QTest::newRow("customerOnLease") << PersonKind::Customer << "insert into Lease (LID, CID) values (1, 9)";
    QTest::newRow("customerInInstallments")
        << PersonKind::Customer << "insert into Installment (LID, CID) values (1, 9)";
    QTest::newRow("customerOnVoucher") << PersonKind::Customer << "insert into CustAcc (CID) values (9)";
    QTest::newRow("customerPhotograph") << PersonKind::Customer << "insert into CustomerPic values (9, x'00', 1)";
    // Codes held by an unfinished voucher also count as used.
    QTest::newRow("customerVoucherInProgress") << PersonKind::Customer << "insert into TempAcc (CID) values (9)";
    QTest::newRow("guarantorFirstOnLease")
        << PersonKind::Guarantor << "insert into Lease (LID, GID, GID2) values (1, 9, 0)";
    QTest::newRow("guarantorSecondOnLease")
        << PersonKind::Guarantor << "insert into Lease (LID, GID, GID2) values (1, 4, 9)";
    QTest::newRow("guarantorPhotograph") << PersonKind::Guarantor << "insert into GuarantorPic values (9, x'00', 1)";
}

void TestPeople::newCodeAboveEveryUse()
{
    QFETCH(PersonKind, kind);
    QFETCH(QString, row);
    testing_support::TempDatabase db;
    db.cnn().execute(row);
    // Each case leaves code 9 in use elsewhere, so the proposed code is 9 + 1 = 10 even with no
    // person stored.
    QCOMPARE(masterdata::nextPersonCode(db.cnn(), kind), 10);
}

void TestPeople::searchList_data()
{
    QTest::addColumn<PersonKind>("kind");
    QTest::addColumn<SearchField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QStringList>("codes");
    // Blank text after trimming lists everyone; byName false orders by code.
    QTest::newRow("blankListsAllByCode") << PersonKind::Customer << SearchField::Name << "  " << false
                                         << QStringList{"1", "2", "3", "4"};
    // byName true orders by name: Asha (3), Ghani O'Hara (2), Tariq (4), Zahid (1).
    QTest::newRow("blankListsAllByName") << PersonKind::Guarantor << SearchField::Name << "" << true
                                         << QStringList{"3", "2", "4", "1"};
    // Matching is on containment anywhere: "ha" is in Ghani O'Hara (2) and Asha (3), but not in
    // Zahid.
    QTest::newRow("nameHolds") << PersonKind::Customer << SearchField::Name << "ha" << false << QStringList{"2", "3"};
    QTest::newRow("nameIgnoresCase") << PersonKind::Guarantor << SearchField::Name << "ZAHID" << false << QStringList{"1"};
    // Both Mall addresses match, ordered by name: Asha (3) before Tariq (4).
    QTest::newRow("addressHolds") << PersonKind::Customer << SearchField::Address << "Mall" << true << QStringList{"3", "4"};
    QTest::newRow("contactHolds") << PersonKind::Guarantor << SearchField::Contact << "0321" << false << QStringList{"2"};
    QTest::newRow("quoteSearchesQuote") << PersonKind::Customer << SearchField::Name << "O'" << false << QStringList{"2"};
    // The percent sign is escaped, so it matches only the address "5% Mall" instead of every row.
    QTest::newRow("percentIsLiteral") << PersonKind::Customer << SearchField::Address << "%" << false << QStringList{"4"};
    // An escaped underscore matches no address, since none contains one.
    QTest::newRow("underscoreIsLiteral") << PersonKind::Guarantor << SearchField::Address << "_" << false << QStringList{};
    // The quote and condition are searched for as plain text and match nothing.
    QTest::newRow("injectionListsNothing") << PersonKind::Customer << SearchField::Name << "' or '1'='1" << false
                                           << QStringList{};
    QTest::newRow("statementInjection") << PersonKind::Guarantor << SearchField::Contact
                                        << "'; delete from Guarantor; --" << false << QStringList{};
}

void TestPeople::searchList()
{
    QFETCH(PersonKind, kind);
    QFETCH(SearchField, field);
    QFETCH(QString, text);
    QFETCH(bool, byName);
    QFETCH(QStringList, codes);
    // The fixture is built on the first data row and reused by the rest, as no search case writes.
    if (!m_listed) {
        m_listed = std::make_unique<testing_support::TempDatabase>();
        // The same four people with codes 1 to 4 go into both the customer and the guarantor
        // table.
        for (PersonKind each : {PersonKind::Customer, PersonKind::Guarantor}) {
            auto &cnn = m_listed->cnn();
            masterdata::savePerson(cnn, each, person(1, QStringLiteral("Zahid"), QStringLiteral("Canal Road"), "0300-1"));
            masterdata::savePerson(cnn, each, person(2, QStringLiteral("Ghani O'Hara"), QStringLiteral("Hill Road"), "0321-9"));
            masterdata::savePerson(cnn, each, person(3, QStringLiteral("Asha"), QStringLiteral("Mall Road"), "0300-2"));
            masterdata::savePerson(cnn, each, person(4, QStringLiteral("Tariq"), QStringLiteral("5% Mall"), "0300-3"));
        }
    }
    auto &cnn = m_listed->cnn();
    QCOMPARE(codesOf(cnn, masterdata::personListQuery(kind, field, text, byName)), codes);
    // After every search the table still holds four rows, so no search text changed data.
    QCOMPARE(cnn.scalar(QStringLiteral("select count(*) from ") + masterdata::personTable(kind).table).toInt(), 4);
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestPeople)
#include "test_people.moc"
