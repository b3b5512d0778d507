/*
 * Rewrites statement texts from the older SQL dialect into SQLite text, and supplies the scalar
 * functions those statements call. translateJet walks the text once. It copies quoted and
 * bracketed runs untouched, renames Left/Right calls to the JetLeft/JetRight entries of
 * jetFunctions, and turns #...# literals into quoted date text. Afterwards, a lone ALTER TABLE ADD
 * column has its type mapped through strictType. The function table is built on first use, and its
 * entries share the arg and isNull helpers, so a missing argument reads as null.
 */
#include "core/db/JetDialect.h"

#include "core/Conventions.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace core::db {

namespace {

// Returns empty when the text between the hashes does not parse, which makes translateJet copy the
// '#' as an ordinary character. A value at midnight gives the date alone; any other time gives the
// date and the time to the second.
QString dateLiteral(const QString &inside)
{
    const QDateTime dt = dateTimeFromValue(inside.trimmed());
    if (!dt.isValid())
        return QString();
    if (dt.time() == QTime(0, 0))
        return QLatin1Char('\'') + sqlDate(dt.date()) + QLatin1Char('\'');
    return QLatin1Char('\'') + dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
}

// Matches the lower-cased name. Any name not listed, such as text, memo or date, falls back to
// case-insensitive text; for example "Currency" becomes REAL.
QString strictType(const QString &jetType)
{
    const QString t = jetType.toLower();
    static const QStringList integers = {"long", "integer", "int", "short", "byte", "counter",
                                         "autoincrement", "bit", "yesno", "logical", "smallint", "tinyint"};
    static const QStringList reals = {"double", "single", "currency", "money", "number", "float",
                                      "real", "decimal", "numeric"};
    if (integers.contains(t))
        return QStringLiteral("INTEGER");
    if (reals.contains(t))
        return QStringLiteral("REAL");
    if (t == QLatin1String("blob") || t == QLatin1String("longbinary") || t == QLatin1String("binary"))
        return QStringLiteral("BLOB");
    return QStringLiteral("TEXT COLLATE NOCASE"); // text, memo, char, varchar, date, datetime
}

QVariant arg(const QVariantList &a, int i)
{
    // An index past the end gives an invalid QVariant, so a function called with fewer arguments
    // sees the missing ones as null instead of reading out of range.
    return i < a.size() ? a.at(i) : QVariant();
}

bool isNull(const QVariant &v)
{
    return v.isNull() || !v.isValid();
}

// Part 0 gives the year, 1 the month and any other value the day. A null argument gives null, and
// a value that is not a date throws.
QVariant datePart(const QVariantList &a, int part)
{
    if (isNull(arg(a, 0)))
        return {};
    const QDate d = dateFromValue(arg(a, 0));
    if (!d.isValid())
        throw std::invalid_argument("Data type mismatch in criteria expression.");
    return part == 0 ? d.year() : part == 1 ? d.month() : d.day();
}

// The same text as dateLiteral produces, without the quotes.
QVariant fromDateTime(const QDateTime &dt)
{
    if (dt.time() == QTime(0, 0))
        return sqlDate(dt.date());
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString translateJet(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // Inside ' " and ` runs, a doubled closing character continues the run, so 'it''s' is
        // copied whole; brackets have no doubling. With no closing character, j reaches n and
        // min(j, n - 1) copies to the end of the text.
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, std::min(j, n - 1) - i + 1);
            i = j;
            continue;
        }
        // A word starts only after a character that cannot be part of one, and the whole word is
        // consumed at once. So "Left (x, 2)" becomes "JetLeft (x, 2)", while "LEFT JOIN" (no
        // parenthesis) and "MyLeft(" keep their names.
        if (c.isLetter() && (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == u'_'))) {
            // Left( and Right( are join keywords to SQLite: call them by other names.
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QString word = sql.mid(i, j - i);
            qsizetype k = j;
            while (k < n && sql[k].isSpace())
                ++k;
            const bool call = k < n && sql[k] == u'(';
            if (call && (word.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0
                         || word.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0))
                out += QStringLiteral("Jet") + word;
            else
                out += word;
            // The loop's ++i moves on to j, the first character after the word.
            i = j - 1;
            continue;
        }
        // A '#' with no closing '#', or with text that is not a date, falls through and is copied
        // as it is.
        if (c == u'#') {
            const qsizetype j = sql.indexOf(u'#', i + 1);
            if (j > i) {
                const QString literal = dateLiteral(sql.mid(i + 1, j - i - 1));
                if (!literal.isEmpty()) {
                    out += literal;
                    i = j;
                    continue;
                }
            }
        }
        out += c;
    }
    // Anchored to the whole translated statement, so it matches only a single-column ADD. An
    // optional size is dropped: "alter table T add column C text(50)" becomes "... C TEXT COLLATE
    // NOCASE", and trailing spaces are kept.
    static const QRegularExpression alter(
        QStringLiteral("^(\\s*alter\\s+table\\s+\\S+\\s+add\\s+(?:column\\s+)?\\S+\\s+)([A-Za-z]+)(?:\\s*\\(\\s*\\d+\\s*\\))?(\\s*)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = alter.match(out); m.hasMatch())
        out = m.captured(1) + strictType(m.captured(2)) + m.captured(3);
    return out;
}

const std::vector<JetFunction> &jetFunctions()
{
    // Format and Nz appear twice, told apart by their argument counts.
    static const std::vector<JetFunction> functions = {
        {"Format", 2, [](const QVariantList &a) -> QVariant {
             if (isNull(arg(a, 0)))
                 return {};
             return formatValue(arg(a, 0), arg(a, 1).toString());
         }},
        {"Format", 1, [](const QVariantList &a) -> QVariant {
             return isNull(arg(a, 0)) ? QVariant() : QVariant(textOf(arg(a, 0)));
         }},
        {"CDate", 1, [](const QVariantList &a) -> QVariant {
             // Unlike the other conversions, a null argument throws here instead of giving null.
             if (isNull(arg(a, 0)))
                 throw std::invalid_argument("Invalid use of Null");
             const QDateTime dt = dateTimeFromValue(arg(a, 0));
             if (!dt.isValid())
                 throw std::invalid_argument("Data type mismatch in criteria expression.");
             return fromDateTime(dt);
         }},
        {"DateValue", 1, [](const QVariantList &a) -> QVariant {
             const QDate d = dateFromValue(arg(a, 0));
             return d.isValid() ? QVariant(sqlDate(d)) : QVariant();
         }},
        {"Year", 1, [](const QVariantList &a) { return datePart(a, 0); }},
        {"Month", 1, [](const QVariantList &a) { return datePart(a, 1); }},
        {"Day", 1, [](const QVariantList &a) { return datePart(a, 2); }},
        {"IIf", 3, [](const QVariantList &a) -> QVariant {
             // The condition goes through toNumber, and any non-zero value picks the second
             // argument.
             return toNumber(arg(a, 0)) != 0 ? arg(a, 1) : arg(a, 2);
         }},
        {"Nz", 1, [](const QVariantList &a) -> QVariant {
             // With one argument, a null becomes 0.
             return isNull(arg(a, 0)) ? QVariant(0) : arg(a, 0);
         }},
        {"Nz", 2, [](const QVariantList &a) -> QVariant {
             return isNull(arg(a, 0)) ? arg(a, 1) : arg(a, 0);
         }},
        {"Val", 1, [](const QVariantList &a) -> QVariant {
             return numberFromText(isNull(arg(a, 0)) ? QString() : textOf(arg(a, 0)));
         }},
        {"Now", 0, [](const QVariantList &) -> QVariant {
             return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
         }},
        {"Date", 0, [](const QVariantList &) -> QVariant { return sqlDate(QDate::currentDate()); }},
        {"CLng", 1, [](const QVariantList &a) -> QVariant { return toWholeNumber(arg(a, 0)); }},
        {"CInt", 1, [](const QVariantList &a) -> QVariant { return toWholeNumber(arg(a, 0)); }},
        {"CDbl", 1, [](const QVariantList &a) -> QVariant { return toNumber(arg(a, 0)); }},
        {"CStr", 1, [](const QVariantList &a) -> QVariant { return textOf(arg(a, 0)); }},
        {"Int", 1, [](const QVariantList &a) -> QVariant {
             // Floors toward minus infinity: -2.5 gives -3.
             return isNull(arg(a, 0)) ? QVariant() : QVariant(std::floor(toNumber(arg(a, 0))));
         }},
        {"UCase", 1, [](const QVariantList &a) -> QVariant {
             return isNull(arg(a, 0)) ? QVariant() : QVariant(textOf(arg(a, 0)).toUpper());
         }},
        {"LCase", 1, [](const QVariantList &a) -> QVariant {
             return isNull(arg(a, 0)) ? QVariant() : QVariant(textOf(arg(a, 0)).toLower());
         }},
        {"JetLeft", 2, [](const QVariantList &a) -> QVariant {
             // These names match what translateJet renames Left( and Right( to.
             return isNull(arg(a, 0)) ? QVariant() : QVariant(textOf(arg(a, 0)).left(int(toNumber(arg(a, 1)))));
         }},
        {"JetRight", 2, [](const QVariantList &a) -> QVariant {
             return isNull(arg(a, 0)) ? QVariant() : QVariant(textOf(arg(a, 0)).right(int(toNumber(arg(a, 1)))));
         }},
        {"Mid", 3, [](const QVariantList &a) -> QVariant {
             // The start position is 1-based, as Mid takes it, so Mid("abcdef", 2, 3) gives "bcd".
             return isNull(arg(a, 0)) ? QVariant()
                                      : QVariant(textOf(arg(a, 0)).mid(int(toNumber(arg(a, 1))) - 1,
                                                                     int(toNumber(arg(a, 2)))));
         }},
        {"Len", 1, [](const QVariantList &a) -> QVariant {
             return isNull(arg(a, 0)) ? QVariant() : QVariant(int(textOf(arg(a, 0)).size()));
         }},
    };
    return functions;
}

} // namespace core::db
