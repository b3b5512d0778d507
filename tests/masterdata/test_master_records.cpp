// The records of companies, suppliers, dealers, godowns and products without
// their windows: replace questions, what a save writes, the delete guards in
// their order, literal searches, product codes, and unique codes in older data.

#include "masterdata/Masters.h"
#include "masterdata/Products.h"
#include "TestSupport.h"

#include "core/db/Migrations.h"

#include <QtTest>

using core::db::Connection;
using masterdata::Master;
using masterdata::MasterEntry;
using testing_support::TempDatabase;

// Lets Master travel through QTest data columns, so that addColumn<Master> and QFETCH(Master, ...)
// compile.
Q_DECLARE_METATYPE(masterdata::Master)

namespace {

// Seeds the rows the replace and delete cases need: a company with an address (3) and one without
// (4), a supplier (5), a dealer with null Details (6) and one with Details (7), and a godown (8).
// Codes differ across tables, so a code looked up on the wrong master, such as supplier 6, finds
// nothing.
void seedMasters(Connection &cnn)
{
    cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName, Address) values (3, 'Acme Motors', 'Main Road')"));
    cnn.execute(QStringLiteral("insert into Company (CMPID, CmpName) values (4, 'Zenith')"));
    cnn.execute(QStringLiteral("insert into Supplier (SID, Name, Balance) values (5, 'Star Traders', 0)"));
    cnn.execute(QStringLiteral("insert into Dealer (DID, Name) values (6, 'Acme')"));
    cnn.execute(QStringLiteral("insert into Dealer (DID, Name, Details) values (7, 'Bolt', 'Sub dealer')"));
    cnn.execute(QStringLiteral("insert into Godown (GDID, GDName) values (8, 'North Yard')"));
}

} // namespace

class TestMasterRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One temporary database serves every case; init and cleanup wrap each case in its own unit,
    // so rows seeded by one case are gone before the next.
    void initTestCase() { m_db = std::make_unique<TempDatabase>(); }
    // Each case runs inside one unit that is rolled back after it.
    void init() { m_unit.emplace(m_db->cnn()); }
    // Resetting the optional ends the case's unit before init opens the next one.
    void cleanup() { m_unit.reset(); }
    void replaceQuestionTexts_data();
    void replaceQuestionTexts();
    void saveWritesDefaultsAndTrims_data();
    void saveWritesDefaultsAndTrims();
    void textIsStoredLiterally();
    void updateOfVanishedRecordInserts();
    void deleteRefusalsInOrder_data();
    void deleteRefusalsInOrder();
    void searchIsLiteral_data();
    void searchIsLiteral();
    void listShowsTheEntryInBoxOrder_data();
    void listShowsTheEntryInBoxOrder();
    void productCodes_data();
    void productCodes();
    void productSaveKeepsSerial();
    void freeProductCodeAboveEveryUse_data();
    void freeProductCodeAboveEveryUse();
    void productDeleteRefusalsInOrder();
    void repeatedCodesOfOlderDataGetFreeCodes();

private:
    // Shorthand for the fixture's connection, valid only once initTestCase has created m_db.
    Connection &cnn() { return m_db->cnn(); }
    std::unique_ptr<TempDatabase> m_db;
    // Held in an optional so each case can open a fresh unit with emplace and end it with reset
    // while the test object lives on.
    std::optional<core::db::Transaction> m_unit;
};

// Each row names a master and a code; text and title are the expected question, or both null when
// no record has that code. The name is upper-cased and followed by a space and the address
// (company) or Details (dealer). When that column is null the space stays before the period, as in
// the Zenith and plain dealer rows, while supplier and godown questions carry the name alone.
void TestMasterRecords::replaceQuestionTexts_data()
{
    QTest::addColumn<Master>("master");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("companyWithAddress") << Master::Company << 3
                                        << "Company exists with the name ACME MOTORS Main Road. Do you want to replace?"
                                        << "Company Exists";
    QTest::newRow("companyNullAddress") << Master::Company << 4
                                        << "Company exists with the name ZENITH . Do you want to replace?"
                                        << "Company Exists";
    QTest::newRow("supplier") << Master::Supplier << 5
                              << "Supplier exists with the name STAR TRADERS. Do you want to replace?"
                              << "Supplier Exists";
    QTest::newRow("dealerNullDetails") << Master::Dealer << 6
                                       << "Dealer exists with the name ACME . Do you want to replace?"
                                       << "Dealer Exists";
    QTest::newRow("dealerWithDetails") << Master::Dealer << 7
                                       << "Dealer exists with the name BOLT Sub dealer. Do you want to replace?"
                                       << "Dealer Exists";
    QTest::newRow("godown") << Master::Godown << 8
                            << "Godown exists with the name NORTH YARD. Do you want to replace?" << "Godown Exists";
    // Code 6 belongs to a dealer, not a supplier, so no question is expected.
    QTest::newRow("freeCode") << Master::Supplier << 6 << QString() << QString();
}

void TestMasterRecords::replaceQuestionTexts()
{
    QFETCH(Master, master);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, title);
    // Seeding happens inside the case because the previous case's rows were rolled back.
    seedMasters(cnn());
    const auto question = masterdata::replaceQuestion(cnn(), master, QString::number(code));
    // An empty expected text stands for no record, so the optional must be empty exactly then.
    QCOMPARE(question.has_value(), !text.isEmpty());
    if (question) {
        QCOMPARE(question->text, text);
        QCOMPARE(question->title, title);
    }
}

// fields are the boxes after the code, in entry order; afterInsert and afterUpdate are the table's
// one row joined with '|' after saving the entry as new and then as an edit; boxesShow is what the
// boxes hold once blank defaults apply. Traced for the first row: " Acme ", "AC", "", "" shows " "
// and "00" in the last two boxes; the name is stored trimmed on both saves; the address is " "
// after the insert but "" after the update.
void TestMasterRecords::saveWritesDefaultsAndTrims_data()
{
    QTest::addColumn<Master>("master");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("afterInsert");
    QTest::addColumn<QString>("afterUpdate");
    QTest::addColumn<QStringList>("boxesShow");
    const QString company = QStringLiteral("select CMPID, CmpName, SHtName, Address, Contact from Company");
    QTest::newRow("companyBlankAddressBlankOnInsertEmptyOnUpdate")
        << Master::Company << QStringList{" Acme ", "AC", "", ""} << "12|Acme|AC| |00" << "12|Acme|AC||00"
        << QStringList{" Acme ", "AC", " ", "00"};
    QTest::newRow("companyAddressAsTypedOnInsert")
        << Master::Company << QStringList{"Acme", "", " Main Rd ", "0300"} << "12|Acme|| Main Rd |0300"
        << "12|Acme||Main Rd|0300" << QStringList{"Acme", "", " Main Rd ", "0300"};
    // The supplier keeps its address untrimmed on both saves, a blank contact becomes one space,
    // and the balance is written as 0.
    QTest::newRow("supplierContactBlankBalanceZero")
        << Master::Supplier << QStringList{" Star ", " Mall Rd ", ""} << "12|Star| Mall Rd | |0"
        << "12|Star| Mall Rd | |0" << QStringList{" Star ", " Mall Rd ", " "};
    QTest::newRow("dealerContactDefault") << Master::Dealer << QStringList{"Bolt", "Canal Rd", "  "}
                                          << "12|Bolt|Canal Rd|000|0" << "12|Bolt|Canal Rd|000|0"
                                          << QStringList{"Bolt", "Canal Rd", "000"};
    // The godown insert trims all three texts, while the update trims name and place but writes
    // the remarks as typed, so " dry " survives only the update.
    QTest::newRow("godownRemarksTrimmedOnInsertOnly")
        << Master::Godown << QStringList{" Yard ", " East ", " dry "} << "12|Yard|East|dry" << "12|Yard|East| dry "
        << QStringList{" Yard ", " East ", " dry "};
    // Blank godown remarks default to four dots, on screen and in both saved rows.
    QTest::newRow("godownRemarksDefault") << Master::Godown << QStringList{"Yard", "East", ""}
                                          << "12|Yard|East|...." << "12|Yard|East|...."
                                          << QStringList{"Yard", "East", "...."};
}

// Applies withBlankDefaults first, then saves the same entry twice, once as new and once as an
// edit, checking the outcome and the stored row after each save.
void TestMasterRecords::saveWritesDefaultsAndTrims()
{
    QFETCH(Master, master);
    QFETCH(QStringList, fields);
    QFETCH(QString, afterInsert);
    QFETCH(QString, afterUpdate);
    QFETCH(QStringList, boxesShow);
    // The code "0012" is stored as the number 12 in every table, since each expected row starts
    // with 12.
    const MasterEntry entry = masterdata::withBlankDefaults(master, {QStringLiteral("0012"), fields});
    QCOMPARE(entry.fields, boxesShow);
    // One select per master, with its columns in the order the expected row texts list them.
    static const QHash<Master, QString> tables{
        {Master::Company, "select CMPID, CmpName, SHtName, Address, Contact from Company"},
        {Master::Supplier, "select SID, Name, Address, Contact, Balance from Supplier"},
        {Master::Dealer, "select DID, Name, Address, Contact, Balance from Dealer"},
        {Master::Godown, "select GDID, GDName, Place, Remarks from Godown"}};
    QCOMPARE(masterdata::saveMaster(cnn(), master, entry, false), core::SaveOutcome::Inserted);
    QCOMPARE(testing_support::rowsText(cnn(), tables[master]), afterInsert);
    // The second save passes true for an existing record; it must report Updated on the row the
    // first save made rather than add a second row.
    QCOMPARE(masterdata::saveMaster(cnn(), master, entry, true), core::SaveOutcome::Updated);
    QCOMPARE(testing_support::rowsText(cnn(), tables[master]), afterUpdate);
}

// Quotes, comment marks and statement separators in typed text reach the table character for
// character, and the replace question built from that row shows the name upper-cased and whole.
void TestMasterRecords::textIsStoredLiterally()
{
    const QString name = QStringLiteral("O'Brien x' --");
    // The third field, the contact, is a null QString here; only name and address are checked.
    masterdata::saveMaster(cnn(), Master::Supplier, {QStringLiteral("1"), {name, QStringLiteral("'; drop table Supplier; --"), QString()}}, false);
    QCOMPARE(testing_support::rowsText(cnn(), QStringLiteral("select Name, Address from Supplier")),
             QStringLiteral("O'Brien x' --|'; drop table Supplier; --"));
    const auto question = masterdata::replaceQuestion(cnn(), Master::Supplier, QStringLiteral("1"));
    QCOMPARE(question->text, QStringLiteral("Supplier exists with the name O'BRIEN X' --. Do you want to replace?"));
}

// Saving with the update flag for a code that has no row still writes the record and reports
// Inserted.
void TestMasterRecords::updateOfVanishedRecordInserts()
{
    const MasterEntry entry{QStringLiteral("9"), {QStringLiteral("G"), QStringLiteral("P"), QStringLiteral("R")}};
    QCOMPARE(masterdata::saveMaster(cnn(), Master::Godown, entry, true), core::SaveOutcome::Inserted);
    QCOMPARE(testing_support::rowsText(cnn(), QStringLiteral("select GDID, GDName from Godown")), QStringLiteral("9|G"));
}

// references are inserts run after seeding; message is the expected refusal, or null when the
// delete may go ahead. A supplier is refused for a purchase card or a ledger row alone, with the
// same text; a dealer likewise for a ledger row or an invoice. A godown holding both a customer
// and a stock unit reports the customer. The purchase row of godownFree names godown 9 and has no
// Qty, so godown 8 stays free.
void TestMasterRecords::deleteRefusalsInOrder_data()
{
    QTest::addColumn<Master>("master");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<QString>("message");
    QTest::newRow("companyMissing") << Master::Company << 99 << QStringList{}
                                    << "Company with the given code does not exist.";
    QTest::newRow("companyWithProduct") << Master::Company << 3
                                        << QStringList{"insert into Product (PID, CMPID) values (1, 3)"}
                                        << "There are some records attached to the Company. Can not delete";
    QTest::newRow("supplierWithCard") << Master::Supplier << 5 << QStringList{"insert into PurchM (CRD, SID) values (1, 5)"}
                                      << "There are some purchase invoices attached to the Supplier. Can not delete";
    QTest::newRow("supplierWithLedgerOnly")
        << Master::Supplier << 5 << QStringList{"insert into SuppAcc (SNO, SID) values (1, 5)"}
        << "There are some purchase invoices attached to the Supplier. Can not delete";
    QTest::newRow("dealerWithLedgerOnly") << Master::Dealer << 6
                                          << QStringList{"insert into DealerAcc (SNO, DID) values (1, 6)"}
                                          << "There are some Records attached to the Dealer. Can not delete";
    QTest::newRow("dealerWithInvoice") << Master::Dealer << 6 << QStringList{"insert into SaleM (InvNo, DID) values (1, 6)"}
                                       << "There are some Records attached to the Dealer. Can not delete";
    QTest::newRow("godownCustomerBeforeUnit")
        << Master::Godown << 8
        << QStringList{"insert into Purchase (PDID, GDID, Qty) values (1, 8, 1)", "insert into Customer (CID, GDID) values (1, 8)"}
        << "There are some Customers attached to the Godown. Can not delete";
    QTest::newRow("godownHoldingAUnit") << Master::Godown << 8
                                        << QStringList{"insert into Purchase (PDID, GDID, Qty) values (1, 8, 1)"}
                                        << "There are some stock units stored in the Godown. Can not delete";
    QTest::newRow("godownFree") << Master::Godown << 8 << QStringList{"insert into Purchase (PDID, GDID) values (1, 9)"}
                                << QString();
}

void TestMasterRecords::deleteRefusalsInOrder()
{
    QFETCH(Master, master);
    QFETCH(int, code);
    QFETCH(QStringList, references);
    QFETCH(QString, message);
    seedMasters(cnn());
    // The linking rows go in after seeding, so the guards see the master's row together with its
    // links.
    for (const QString &sql : references)
        cnn().execute(sql);
    const auto refusal = masterdata::deleteRefusal(cnn(), master, QString::number(code));
    // A null message in the data matches an empty optional, because the comparison falls back to a
    // null QString.
    QCOMPARE(refusal ? refusal->message : QString(), message);
    // A refusal always carries the title Delete; when none comes, the real delete of the same code
    // must succeed.
    if (refusal)
        QCOMPARE(refusal->title, QStringLiteral("Delete"));
    else
        QVERIFY(masterdata::deleteMaster(cnn(), master, code));
    // Deleting code 99, which no seeded table holds, returns false for every master.
    QCOMPARE(masterdata::deleteMaster(cnn(), master, 99), false);
}

// codes are the result's first column, joined with '|' in result order. Company search matches the
// start of the name ignoring case ("ac" finds 3 and Acorn 5, "cme" finds none); dealer and godown
// search matches anywhere in the name. An empty search lists every company: 3, 5, 7, 4 by name, or
// 3, 4, 5, 7 with bySerial. "%", "_" and a quote match as plain characters.
void TestMasterRecords::searchIsLiteral_data()
{
    QTest::addColumn<Master>("master");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("bySerial");
    QTest::newRow("companyByPrefix") << Master::Company << "ac" << "3|5" << false;
    QTest::newRow("companyNotInside") << Master::Company << "cme" << "" << false;
    QTest::newRow("companyAllByName") << Master::Company << "" << "3|5|7|4" << false;
    QTest::newRow("companyAllBySerial") << Master::Company << "" << "3|4|5|7" << true;
    QTest::newRow("companyQuote") << Master::Company << "O'" << "7" << false;
    QTest::newRow("companyPercentIsLiteral") << Master::Company << "%" << "" << false;
    QTest::newRow("dealerContains") << Master::Dealer << "ol" << "7" << false;
    QTest::newRow("godownContains") << Master::Godown << "yard" << "8" << false;
    QTest::newRow("godownUnderscoreIsLiteral") << Master::Godown << "h_y" << "" << false;
}

void TestMasterRecords::searchIsLiteral()
{
    QFETCH(Master, master);
    QFETCH(QString, search);
    QFETCH(QString, codes);
    QFETCH(bool, bySerial);
    seedMasters(cnn());
    // Acorn and O'Neil are added so that name order differs from code order and one name holds a
    // quote.
    cnn().execute(QStringLiteral("insert into Company (CMPID, CmpName) values (5, 'Acorn')"));
    cnn().execute(QStringLiteral("insert into Company (CMPID, CmpName) values (7, 'O''Neil')"));
    // listQuery returns the statement and its parameters; they are run as given, and column 0 of
    // each row is read as the code.
    const masterdata::Query query = masterdata::listQuery(master, search, bySerial);
    QStringList found;
    const core::db::Recordset rs = cnn().query(query.sql, query.params);
    for (const QVariantList &row : rs.rows())
        found << row.at(0).toString();
    QCOMPARE(found.join(QLatin1Char('|')), codes);
}

// The entry window fills its boxes from the list's named columns: the code,
// then each field where the entry has it.
void TestMasterRecords::listShowsTheEntryInBoxOrder_data()
{
    QTest::addColumn<Master>("master");
    QTest::addColumn<int>("fieldCount");
    QTest::newRow("company") << Master::Company << 4;
    QTest::newRow("supplier") << Master::Supplier << 3;
    QTest::newRow("dealer") << Master::Dealer << 3;
    QTest::newRow("godown") << Master::Godown << 3;
}

// Saves one record whose fields are "field1" to "fieldN" for the master's N boxes, lists by
// serial, and checks that the code column and the N columns from MasterListFirstField read back in
// box order.
void TestMasterRecords::listShowsTheEntryInBoxOrder()
{
    QFETCH(Master, master);
    QFETCH(int, fieldCount);
    MasterEntry entry{.code = QStringLiteral("3"), .fields = {}};
    for (int i = 1; i <= fieldCount; ++i)
        entry.fields << QStringLiteral("field%1").arg(i);
    masterdata::saveMaster(cnn(), master, entry, false);
    const masterdata::Query query = masterdata::listQuery(master, QString(), true);
    const core::db::Recordset rs = cnn().query(query.sql, query.params);
    QCOMPARE(rs.recordCount(), 1);
    // Guards the reads below: the list must have at least as many columns as the first field
    // position plus the field count.
    QVERIFY(masterdata::MasterListFirstField + fieldCount <= rs.fieldNames().size());
    QStringList shown{rs.value(0, masterdata::MasterListCode).toString()};
    for (int i = 0; i < fieldCount; ++i)
        shown << rs.value(0, masterdata::MasterListFirstField + i).toString();
    QCOMPARE(shown, QStringList{entry.code} + entry.fields);
}

// text is what the user typed and code the expected result, with -1 for no code. Blanks around the
// digits and leading zeros are accepted (" 0012 " gives 12); trailing letters, other text, an
// empty string, a value past a 32-bit int and a decimal are all refused.
void TestMasterRecords::productCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("plain") << "12" << 12;
    QTest::newRow("blanksAndZeros") << " 0012 " << 12;
    QTest::newRow("trailingLetters") << "12abc" << -1;
    QTest::newRow("injection") << "5 or 1=1" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("beyond32Bits") << "99999999999" << -1;
    QTest::newRow("decimal") << "12.5" << -1;
}

void TestMasterRecords::productCodes()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    // value_or(-1) turns a refused code into the -1 the data rows use.
    QCOMPARE(masterdata::productCodeOf(text).value_or(-1), code);
}

// The code a product whose own code another copy took is given stands above
// every code that another table still holds, each on its own: a product once
// deleted whose code a purchase line, a dealer-invoice line, a general sale or
// a lease still names is never taken over by the new one.
void TestMasterRecords::freeProductCodeAboveEveryUse_data()
{
    // row is one extra insert naming product code 9 in one table, or null for the case with
    // products alone.
    QTest::addColumn<QString>("row");
    QTest::newRow("productsOnly") << QString();
    QTest::newRow("purchaseLineOnly") << "insert into Purchase (SNO, PID, PDID, Qty) values (1, 9, 1, 1)";
    QTest::newRow("dealerInvoiceLineOnly") << "insert into SaleDetail (SNO, PDID, PID) values (1, 1, 9)";
    QTest::newRow("generalSaleOnly") << "insert into Invoice (InvnO, PID) values (1, 9)";
    QTest::newRow("leaseOnly") << "insert into Lease (LID, PID) values (1, 9)";
}

// With only product 4 saved the next free code is 5; once any one table names code 9, though no
// product 9 exists, it must be 10.
void TestMasterRecords::freeProductCodeAboveEveryUse()
{
    QFETCH(QString, row);
    seedMasters(cnn());
    // Fields in order: code, name, company code, CC, colour, remarks, as the stored row in
    // productSaveKeepsSerial shows.
    masterdata::saveProduct(cnn(), masterdata::ProductEntry{4, "CJ 70", 3, "70 CC", "Red", "kept"});
    if (!row.isEmpty())
        cnn().execute(row);
    QCOMPARE(masterdata::nextFreeProductCode(cnn()), row.isEmpty() ? 5 : 10);
}

// The serial (SNO) is given on insert and kept on update: product 7 gets serial 1, product 9
// serial 2, and re-saving 7 with new values rewrites that row in place. Name and remarks are
// trimmed on insert, while the update stores "x' --" as typed.
void TestMasterRecords::productSaveKeepsSerial()
{
    seedMasters(cnn());
    // An empty Product table starts serials at 1.
    QCOMPARE(masterdata::nextProductSerial(cnn()), 1);
    masterdata::ProductEntry entry{7, " CJ 70 ", 3, "70 CC", "Red", " new "};
    QCOMPARE(masterdata::saveProduct(cnn(), entry), core::SaveOutcome::Inserted);
    entry.code = 9;
    masterdata::saveProduct(cnn(), entry);
    entry = {7, "CJ 70 Dream", 4, "125 CC", "Black", "x' --"};
    QCOMPARE(masterdata::saveProduct(cnn(), entry), core::SaveOutcome::Updated);
    QCOMPARE(testing_support::rowsText(cnn(), QStringLiteral("select SNO, PID, PName, CMPID, CC, mcolor, Remarks from Product order by SNO")),
             QStringLiteral("1|7|CJ 70 Dream|4|125 CC|Black|x' --/2|9|CJ 70|3|70 CC|Red|new"));
    const auto found = masterdata::findProduct(cnn(), 7);
    QCOMPARE(found->serial, 1);
    // companyText joins the company code and name with four spaces, here company 4 from the last
    // save.
    QCOMPARE(found->companyText, QStringLiteral("4    Zenith"));
    // A code with no product gives an empty result.
    QVERIFY(!masterdata::findProduct(cnn(), 8));
}

// Each step adds a link while keeping the earlier ones, so each new message shows that purchase is
// checked before sale and sale before lease.
void TestMasterRecords::productDeleteRefusalsInOrder()
{
    Connection &cnn = this->cnn();
    cnn.execute(QStringLiteral("insert into Product (SNO, PID, CMPID) values (1, 7, 3)"));
    // Code 8 has no product, which is reported as a missing code.
    QCOMPARE(masterdata::productDeleteRefusal(cnn, 8)->message, QStringLiteral("Product with the given code does not exist."));
    cnn.execute(QStringLiteral("insert into Lease (CID, PID) values (1, 7)"));
    QCOMPARE(masterdata::productDeleteRefusal(cnn, 7)->message,
             QStringLiteral("Product with the given code has record in Lease. can not delete."));
    cnn.execute(QStringLiteral("insert into SaleDetail (PDID, PID) values (1, 7)"));
    QCOMPARE(masterdata::productDeleteRefusal(cnn, 7)->message,
             QStringLiteral("Product with the given code has record in Sale. can not delete."));
    cnn.execute(QStringLiteral("insert into Purchase (PDID, PID) values (1, 7)"));
    QCOMPARE(masterdata::productDeleteRefusal(cnn, 7)->message,
             QStringLiteral("Product with the given code has record in purchase. can not delete."));
    // With every link gone no refusal remains; the delete works once, and a second delete of the
    // same code returns false.
    cnn.execute(QStringLiteral("delete from Purchase"));
    cnn.execute(QStringLiteral("delete from SaleDetail"));
    cnn.execute(QStringLiteral("delete from Lease"));
    QVERIFY(!masterdata::productDeleteRefusal(cnn, 7));
    QVERIFY(masterdata::deleteProduct(cnn, 7));
    QVERIFY(!masterdata::deleteProduct(cnn, 7));
}

// Builds a database at the schema before step 12 by applying only the earlier migrations, fills it
// with repeated godown and product codes that schema accepts, then runs the full migrate. The
// first row with a code keeps it and each later repeat gets a code above the highest: godowns 4,
// 2, 4, 4 become 4, 2, 5, 6 and products 1, 1 become 1, 2. Afterwards a repeated code is refused
// with DbError.
void TestMasterRecords::repeatedCodesOfOlderDataGetFreeCodes()
{
    QTemporaryDir dir;
    Connection cnn;
    cnn.open(dir.path() + QStringLiteral("/old.db"));
    // Turns off synchronous writes to the file, which only speeds the test.
    cnn.execute(QStringLiteral("PRAGMA synchronous=OFF"));
    {
        core::db::Transaction older(cnn);
        for (const core::db::Migration &step : core::db::migrations()) {
            // Each step's version is written as the user version after it runs, so the file
            // records the last step applied.
            if (step.version < 12) {
                step.apply(cnn);
                cnn.setUserVersion(step.version);
            }
        }
        // Committed so the rows below go into a database already at that schema.
        older.commit();
    }
    for (const char *sql : {"insert into Godown (GDID, GDName) values (4, 'A')", "insert into Godown (GDID, GDName) values (2, 'B')",
                            "insert into Godown (GDID, GDName) values (4, 'C')", "insert into Godown (GDID, GDName) values (4, 'D')",
                            "insert into Product (PID, PName) values (1, 'P')", "insert into Product (PID, PName) values (1, 'Q')"})
        cnn.execute(QString::fromLatin1(sql));
    core::db::migrate(cnn);
    // Ordering by rowid keeps insertion order, so each renumbered row can be matched to the row it
    // was inserted as.
    QCOMPARE(testing_support::rowsText(cnn, QStringLiteral("select GDID, GDName from Godown order by rowid")),
             QStringLiteral("4|A/2|B/5|C/6|D"));
    QCOMPARE(testing_support::rowsText(cnn, QStringLiteral("select PID, PName from Product order by rowid")), QStringLiteral("1|P/2|Q"));
    QVERIFY_THROWS_EXCEPTION(core::db::DbError,
                             cnn.execute(QStringLiteral("insert into Godown (GDID, GDName) values (2, 'E')")));
}

// Nothing here opens a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestMasterRecords)
#include "test_master_records.moc"
