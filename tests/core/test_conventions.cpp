// Reading numbers from text, rounding, display formats, dates and key filters.

#include "core/Conventions.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/MessageService.h"

#include <QLineEdit>
#include <QtTest>

#include <cmath>

using namespace core;

// Each slot with a _data partner runs once per row that the partner adds, and QFETCH reads that
// row's columns by name.
class TestConventions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberFromText_data();
    void numberFromText();
    void rounding_data();
    void rounding();
    void wholeNumberOverflow();
    void numbersFromBoxes_data();
    void numbersFromBoxes();
    void largestAmount_data();
    void largestAmount();
    void defaultText_data();
    void defaultText();
    void dates_data();
    void dates();
    void keyFilters_data();
    void keyFilters();
    void fieldBehaviour();
    void messageRecorder();
};

// The rows fix the leading-number reading. Blanks before the number are skipped, and reading stops
// at the first character that cannot continue it, such as a letter or a second point, so "12.5.3"
// gives 12.5. Text that starts with no number, a lone point included, reads as 0.
void TestConventions::numberFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("leading blanks") << "   42" << 42.0;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("second point ends the number") << "12.5.3" << 12.5;
    QTest::newRow("sign") << "-7.25" << -7.25;
    QTest::newRow("plus sign") << "+3" << 3.0;
    QTest::newRow("letters first") << "abc12" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    // QCOMPARE on doubles compares fuzzily, so this row checks that the reading is close to the
    // literal, not identical bit for bit.
    QTest::newRow("cents") << "1234567.89" << 1234567.89;
}

void TestConventions::numberFromText()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The core:: qualifier is needed because this slot is itself named numberFromText, and
    // unqualified lookup inside it would find the member first.
    QCOMPARE(core::numberFromText(text), expected);
}

// Every rounding rule in one table. `rule` is a display pattern (halves away
// from zero), "whole" for the whole-number conversion (halves to even) or
// "tidy" for a running amount at 15 significant digits.
void TestConventions::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("expected");
    // The whole rule sends an exact half to its even neighbour: 2.5 to 2, 3.5 to 4, 31.5 to 32 and
    // 34.5 to 34. Only exact halves tie, so 2.51 goes up to 3.
    QTest::newRow("whole: 2.5 to even 2") << 2.5 << "whole" << "2";
    QTest::newRow("whole: 3.5 to even 4") << 3.5 << "whole" << "4";
    QTest::newRow("whole: 31.5 to 32") << 31.5 << "whole" << "32";
    QTest::newRow("whole: 34.5 to 34") << 34.5 << "whole" << "34";
    QTest::newRow("whole: -2.5 to -2") << -2.5 << "whole" << "-2";
    QTest::newRow("whole: 2.51 up") << 2.51 << "whole" << "3";
    // 2147483647 is the largest 32-bit int and still converts; wholeNumberOverflow checks the
    // values just beyond the range.
    QTest::newRow("whole: largest") << 2147483647.0 << "whole" << "2147483647";
    // Display patterns round halves away from zero instead, so 274.5 shows 275 here while the
    // whole rule would give 274.
    QTest::newRow("0: 274.5 shows 275") << 274.5 << "0" << "275";
    QTest::newRow("0: 275.5 shows 276") << 275.5 << "0" << "276";
    QTest::newRow("0: negative half away") << -274.5 << "0" << "-275";
    // A double cannot hold 2.675 or 1.005 exactly and sits just below the half, yet the expected
    // text rounds up, as if the value were rounded as typed.
    QTest::newRow("0.00: cents half away") << 2.675 << "0.00" << "2.68";
    QTest::newRow("0.00: 1.005 as typed") << 1.005 << "0.00" << "1.01";
    QTest::newRow("0.00: sum of cents") << 10.5 + 20.25 << "0.00" << "30.75";
    QTest::newRow("0.00: large amount") << 1234567.89 << "0.00" << "1234567.89";
    QTest::newRow("0.00: float noise") << 0.1 + 0.2 << "0.00" << "0.30";
    QTest::newRow("#,##0: thousands") << 1234567.5 << "#,##0" << "1,234,568";
    QTest::newRow("#,##0.00: thousands cents") << 1234.5 << "#,##0.00" << "1,234.50";
    // -0.004 rounds to zero at two places, and the expected text carries no minus sign.
    QTest::newRow("0.00: negative zero") << -0.004 << "0.00" << "0.00";
    // 9.995 rounds up and carries into a new leading digit, giving 10.00.
    QTest::newRow("0.00: carry") << 9.995 << "0.00" << "10.00";
    // tidyAmount keeps 15 significant digits, so 0.1 + 0.2, which is not exactly 0.3 as a double,
    // becomes 0.3.
    QTest::newRow("tidy: 0.1 + 0.2 is 0.3") << 0.1 + 0.2 << "tidy" << "0.3";
    QTest::newRow("tidy: never negative zero") << -0.0 << "tidy" << "0";
    QTest::newRow("tidy: cents kept") << 1234567.89 + 0.01 << "tidy" << "1234567.9";
    QTest::newRow("tidy: whole of 15 digits kept") << 999999999999999.0 << "tidy" << "999999999999999";
    // Sixteen digits cut to fifteen: 1234567890123456 drops its last 6, which rounds the 5 before
    // it up, giving 1234567890123460.
    QTest::newRow("tidy: whole of 16 digits to 15") << 1234567890123456.0 << "tidy" << "1234567890123460";
    QTest::newRow("tidy: negative whole kept") << -125000.0 << "tidy" << "-125000";
    QTest::newRow("tidy: halves of 15 digits kept") << 12345678901234.5 << "tidy" << "12345678901234.5";
    // An exact tie at the sixteenth digit rounds to even: ...345.5 goes to ...346 here, and in the
    // last row 123456789012.0625 goes down to .062, not up to .063.
    QTest::newRow("tidy: halves of 16 digits to 15") << 123456789012345.5 << "tidy" << "123456789012346";
    QTest::newRow("tidy: sixteenths of 15 digits kept") << -12345678901.0625 << "tidy" << "-12345678901.0625";
    QTest::newRow("tidy: sixteenths of 16 digits to 15") << 123456789012.0625 << "tidy" << "123456789012.062";
}

void TestConventions::rounding()
{
    QFETCH(double, value);
    QFETCH(QString, rule);
    QFETCH(QString, expected);
    // The rule column picks the conversion; the whole rule is checked through the text of the
    // integer that toWholeNumber returns.
    if (rule == QLatin1String("whole")) {
        QCOMPARE(QString::number(toWholeNumber(value)), expected);
    } else if (rule == QLatin1String("tidy")) {
        const double tidied = tidyAmount(value);
        QCOMPARE(textOf(tidied), expected);
        QVERIFY(tidied == expected.toDouble()); // the value itself, exactly, not only its 15-digit text
        // This fails only when the result is zero with its sign bit set, so the -0.0 row requires
        // tidyAmount to give plain +0.
        QVERIFY(!std::signbit(tidied) || tidied != 0);
    } else {
        // Both formatNumber and formatValue must give the same text for a plain double under each
        // display pattern.
        QCOMPARE(formatNumber(value, rule), expected);
        QCOMPARE(formatValue(value, rule), expected);
    }
}

void TestConventions::wholeNumberOverflow()
{
    // 2147483648 is one past the 32-bit int maximum and -2147483649 one below its minimum;
    // toWholeNumber throws std::overflow_error for both.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toWholeNumber(2147483648.0));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, toWholeNumber(-2147483649.0));
}

// What a box's text reads as: "none" when the reading refuses it.
void TestConventions::numbersFromBoxes_data()
{
    // There are three readings: leading is wholeNumberOf, exactWhole is exactWholeNumber and exact
    // is exactNumber. A "none" row expects an empty result.
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The leading reading rounds its leading number half to even, so 12.5 gives 12 and 13.5abc
    // gives 14 with the letters ignored, while 12.6 goes up to 13.
    QTest::newRow("leading whole, half to even down") << "leading" << "12.5" << "12";
    QTest::newRow("leading whole, half to even up") << "leading" << "13.5abc" << "14";
    QTest::newRow("leading whole rounds, never truncates") << "leading" << "12.6" << "13";
    QTest::newRow("leading whole of a negative") << "leading" << " -7.6" << "-8";
    // Text with no leading number reads as 0, not none; only a number outside the int range gives
    // none, and -2147483648, the int minimum, is still accepted.
    QTest::newRow("leading whole of no number") << "leading" << "abc" << "0";
    QTest::newRow("leading whole at the range's end") << "leading" << "-2147483648" << "-2147483648";
    QTest::newRow("leading whole beyond the range") << "leading" << "2147483648" << "none";
    QTest::newRow("exact whole with blanks and sign") << "exactWhole" << " -3 " << "-3";
    // exactWhole needs the whole text, apart from surrounding blanks, to be an integer, so a
    // fraction, trailing letters or blank text give none.
    QTest::newRow("exact whole of a fraction") << "exactWhole" << "12.5" << "none";
    QTest::newRow("exact whole with letters") << "exactWhole" << "12abc" << "none";
    QTest::newRow("exact whole of nothing") << "exactWhole" << "  " << "none";
    QTest::newRow("exact whole beyond the range") << "exactWhole" << "2147483648" << "none";
    QTest::newRow("exact number with a fraction") << "exact" << " 12.5 " << "12.5";
    // The exact reading accepts exponent form, but any leftover character, such as a second point
    // or letters, refuses the whole text.
    QTest::newRow("exact number with an exponent") << "exact" << "1e3" << "1000";
    QTest::newRow("exact number with two points") << "exact" << "12.5.3" << "none";
    QTest::newRow("exact number with letters") << "exact" << "12abc" << "none";
    QTest::newRow("exact number of nothing") << "exact" << "" << "none";
}

void TestConventions::numbersFromBoxes()
{
    QFETCH(QString, reading);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // This generic lambda serves all three readings. Each result must test as a bool and
    // dereference to its value, and the value goes through double so that textOf prints whole
    // numbers without a point.
    const auto shown = [](const auto &value) { return value ? textOf(double(*value)) : QStringLiteral("none"); };
    if (reading == QLatin1String("leading"))
        QCOMPARE(shown(wholeNumberOf(text)), expected);
    else if (reading == QLatin1String("exactWhole"))
        QCOMPARE(shown(exactWholeNumber(text)), expected);
    else
        QCOMPARE(shown(exactNumber(text)), expected);
}

void TestConventions::defaultText_data()
{
    // For doubles, textOf prints the shortest form without an exponent, so 0.1 + 0.2 gives 0.3 and
    // 1e21 is written out in full. Integers and text pass through unchanged, and a null variant
    // gives empty text.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.1 + 0.2") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("whole double") << QVariant(415.0) << "415";
    QTest::newRow("cents") << QVariant(415.25) << "415.25";
    QTest::newRow("no exponent, large") << QVariant(1e21) << "1000000000000000000000";
    QTest::newRow("no exponent, small") << QVariant(0.000001) << "0.000001";
    QTest::newRow("negative") << QVariant(-12.5) << "-12.5";
    QTest::newRow("integer") << QVariant(qlonglong(8)) << "8";
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << "abc";
}

void TestConventions::defaultText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(textOf(value), expected);
}

void TestConventions::dates_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // formatValue reads dates from ISO text, from month/day/year text, from its own dd-MMM-yyyy
    // form and from a QDate. In these patterns mm is the month ("mm/dd/yyyy" gives 01), except
    // after hh, where it is minutes.
    QTest::newRow("stored text shown") << QVariant(QStringLiteral("2026-12-12")) << "dd-MMM-yyyy" << "12-Dec-2026";
    QTest::newRow("header form") << QVariant(QStringLiteral("2026-03-05")) << "MMM DD,yyyy" << "Mar 05,2026";
    QTest::newRow("month name") << QVariant(QDate(2026, 9, 1)) << "mmmm" << "September";
    QTest::newRow("us form") << QVariant(QStringLiteral("1/31/2026")) << "mm/dd/yyyy" << "01/31/2026";
    QTest::newRow("shown form read back") << QVariant(QStringLiteral("07-Feb-2025")) << "yyyy-mm-dd" << "2025-02-07";
    QTest::newRow("time") << QVariant(QStringLiteral("2026-01-02 14:05:09")) << "hh:mm:ss" << "14:05:09";
    QTest::newRow("null prints empty") << QVariant() << "dd-MMM-yyyy" << "";
}

void TestConventions::dates()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatValue(value, pattern), expected);
}

void TestConventions::keyFilters_data()
{
    // num and dec hold what NumKey and DecKey return: the key itself when allowed, 0 when refused.
    // nosql is NoSqlChars' text, the key's decimal code or "0".
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("dec");
    QTest::addColumn<QString>("nosql");
    QTest::newRow("digit") << int('7') << int('7') << int('7') << "55";
    // Only DecKey lets the point through, and both numeric filters refuse the minus, so neither
    // filter can type a negative number.
    QTest::newRow("point") << int('.') << 0 << int('.') << "46";
    QTest::newRow("minus refused") << int('-') << 0 << 0 << "45";
    // Backspace (8) and Enter (13) pass every filter. 22 is refused by both numeric filters, but
    // NoSqlChars returns it as "22".
    QTest::newRow("backspace") << 8 << 8 << 8 << "8";
    QTest::newRow("enter") << 13 << 13 << 13 << "13";
    QTest::newRow("ctrl+v") << 22 << 0 << 0 << "22";
    QTest::newRow("letter") << int('A') << 0 << 0 << "65";
    // NoSqlChars refuses the apostrophe, star, slash, semicolon and both square brackets, giving
    // "0" for each.
    QTest::newRow("apostrophe") << int('\'') << 0 << 0 << "0";
    QTest::newRow("star") << int('*') << 0 << 0 << "0";
    QTest::newRow("slash") << int('/') << 0 << 0 << "0";
    QTest::newRow("semicolon") << int(';') << 0 << 0 << "0";
    QTest::newRow("brackets") << int('[') << 0 << 0 << "0";
    QTest::newRow("close bracket") << int(']') << 0 << 0 << "0";
}

void TestConventions::keyFilters()
{
    QFETCH(int, key);
    QFETCH(int, num);
    QFETCH(int, dec);
    QFETCH(QString, nosql);
    QCOMPARE(NumKey(key), num);
    QCOMPARE(DecKey(key), dec);
    QCOMPARE(NoSqlChars(key), nosql);
}

void TestConventions::fieldBehaviour()
{
    // The boxes are children of window and are deleted with it. The window must be shown and
    // exposed before focus and key events reach them.
    QWidget window;
    auto *amount = new QLineEdit(&window);
    auto *name = new QLineEdit(&window);
    auto *last = new QLineEdit(&window);
    bool ran = false;
    attachField(amount, {.filter = KeyFilter::Decimals, .selectAllOnFocus = true});
    attachField(name, {.filter = KeyFilter::NoSqlChars});
    attachField(last, {.onEnter = [&] { ran = true; }});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    amount->setFocus();
    // The keys go through the decimals filter one at a time, so "a" and "-" are dropped, leaving
    // 12.5.
    QTest::keyClicks(amount, QStringLiteral("12a.5-"));
    QCOMPARE(amount->text(), QStringLiteral("12.5"));
    // Return in a box with no onEnter moves the focus to the next box.
    QTest::keyClick(amount, Qt::Key_Return);
    QVERIFY(name->hasFocus());
    // The apostrophe, semicolon and brackets are dropped while letters and the space stay, giving
    // "OBrien x".
    QTest::keyClicks(name, QStringLiteral("O'Brien; [x]"));
    QCOMPARE(name->text(), QStringLiteral("OBrien x"));
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(last->hasFocus());
    // In the box that has an onEnter, Return runs the callback, which sets ran.
    QTest::keyClick(last, Qt::Key_Return);
    QVERIFY(ran);
    // Moving the focus over a disabled box skips it rather than failing.
    name->setEnabled(false);
    amount->setFocus();
    // Key_Enter acts like Return here, and with name disabled the focus lands on last.
    QTest::keyClick(amount, Qt::Key_Enter);
    QVERIFY(last->hasFocus());
}

void TestConventions::messageRecorder()
{
    // While the recorder lives, each MsgBox call is recorded and answered from answers in turn.
    ScopedMessageRecorder recorder;
    recorder.answers = {vbNo};
    // With no title given, the recorded title is applicationTitle(). defaultButton() counts from
    // zero, so vbDefaultButton2 reads back as 1.
    QCOMPARE(MsgBox(QStringLiteral("Delete?"), vbYesNo | vbQuestion | vbDefaultButton2), int(vbNo));
    // The only scripted answer was used by the first call, and this OK-only box answers vbOK.
    QCOMPARE(MsgBox(QStringLiteral("Saved"), vbInformation, QStringLiteral("Save")), int(vbOK));
    QCOMPARE(recorder.messages.size(), size_t(2));
    QCOMPARE(recorder.messages[0].title, applicationTitle());
    QCOMPARE(recorder.messages[0].icon(), int(vbQuestion));
    QCOMPARE(recorder.messages[0].defaultButton(), 1);
    QCOMPARE(recorder.last().title, QStringLiteral("Save"));
    // Without a scripted answer the default button answers.
    QCOMPARE(MsgBox(QStringLiteral("Sure?"), vbYesNo | vbDefaultButton2), int(vbNo));
}

// Every amount up to the limit keeps its cents through a double; beyond it an
// amount is refused, whatever its sign, and so is a text that reads as no
// finite number.
void TestConventions::largestAmount_data()
{
    // Each typed text is read with numberFromText and the result is tested with amountTooLarge.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    // 999999999999.99 is the largest amount allowed, of either sign; the next cent,
    // 1000000000000.00, is refused.
    QTest::newRow("the limit") << "999999999999.99" << false;
    QTest::newRow("the limit, owed") << "-999999999999.99" << false;
    QTest::newRow("a cent above") << "1000000000000.00" << true;
    QTest::newRow("a cent below, owed") << "-1000000000000" << true;
    QTest::newRow("1e15") << "1000000000000000" << true;
    QTest::newRow("too many digits for a double") << QString(400, QLatin1Char('9')) << true;
    QTest::newRow("an ordinary amount") << "64000.50" << false;
}

void TestConventions::largestAmount()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    const double amount = core::numberFromText(typed);
    QCOMPARE(core::amountTooLarge(amount), refused);
    // Trailing zeros are trimmed from the typed text before comparing, so "64000.50" must print as
    // 64000.5.
    if (!refused) // the cents survive the round trip through text
        QCOMPARE(core::textOf(amount), QString(typed).remove(QRegularExpression(QStringLiteral("0+$"))));
    // The message names the field passed in and gives the limit with thousands separators,
    // whatever amount was typed.
    QCOMPARE(core::amountTooLargeMessage(QStringLiteral("Received")),
             QStringLiteral("Received must not be more than 999,999,999,999.99."));
}

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestConventions)
#include "test_conventions.moc"
