/*
 * Checks the program's own schema objects against a reference built once by running every
 * migration step on an in-memory database. checkProgramObjects reads the file's sqlite_schema and
 * compares each expected object by type and by whitespace-normalised definition. It sorts those
 * that differ into objects to put back and messages for objects whose business tables are missing
 * or lack columns. putBackProgramObjects drops what stands in their place, remakes virtual tables
 * together with their engine tables, creates the rest in making order, and refills each derived
 * table it touched, reporting progress as an upgrade does.
 */
#include "core/db/ProgramObjects.h"

#include "core/db/CashCategories.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <functional>

namespace core::db {

namespace {

// The derived tables: what fills them again, and how the upgrade window
// names the work.
struct Derived
{
    // Matched case-insensitively by derivedOf; putBackProgramObjects picks the fill function by
    // comparing this exact spelling.
    const char *table;
    const char *description;
};
const Derived kDerived[] = {
    {"SoldUnitNumbers", "the sold units' chassis and engine numbers for the search"},
    {"CashMonthSums", "the cash moved month by month"},
    {"UnitNumber", "the counter of unit numbers"},
};

QString key(const QString &name)
{
    return name.toLower();
}

struct Reference
{
    // Every object the steps make except the business tables, in sqlite_schema rowid order, which
    // is the order they were made in.
    std::vector<SchemaObject> objects;
    // The business tables and their columns, each by its name in lower case.
    QHash<QString, QSet<QString>> columns;
    // Maps each lower-case name to the name as the steps spell it, for checkProgramObjects'
    // messages.
    QHash<QString, QString> spelled;
    // The rows of the tables the engine keeps an empty virtual table in.
    QHash<QString, std::vector<QVariantList>> shadowRows;
};

QSet<QString> columnsOf(Connection &cnn, const QString &table)
{
    QSet<QString> columns;
    const Recordset info = cnn.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (const QVariantList &row : info.rows())
        columns.insert(key(row.at(0).toString()));
    return columns;
}

const Reference &reference()
{
    // Built on first use and kept for the program's life; the in-memory connection is destroyed
    // when the lambda returns.
    static const Reference made = [] {
        Reference r;
        Connection cnn;
        cnn.open(QStringLiteral(":memory:"));
        applyAllSteps(cnn);
        QSet<QString> programTables;
        for (const ProgramObject &object : programObjects())
            programTables.insert(key(QString::fromLatin1(object.name)));
        // sql IS NOT NULL leaves out indexes the engine makes by itself for keys, since they have
        // no definition.
        const Recordset rows = cnn.query(QStringLiteral(
            "SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE sql IS NOT NULL ORDER BY rowid"));
        for (const QVariantList &row : rows.rows()) {
            const SchemaObject object{row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
                                      row.at(3).toString()};
            // A table not listed by programObjects() is a business table: only its columns and
            // spelling are kept, so business tables are never compared or put back.
            if (object.type == QLatin1String("table") && !programTables.contains(key(object.name))) {
                r.columns.insert(key(object.name), columnsOf(cnn, object.name));
                r.spelled.insert(key(object.name), object.name);
            } else {
                r.objects.push_back(object);
            }
        }
        // Definitions starting with a single-quoted name are taken as the engine's tables for a
        // virtual table; their rows here are what an empty one holds.
        for (const SchemaObject &object : r.objects)
            if (object.sql.startsWith(QLatin1String("CREATE TABLE '")))
                r.shadowRows.insert(key(object.name),
                                    cnn.query(QStringLiteral("SELECT * FROM \"%1\"").arg(object.name)).rows());
        return r;
    }();
    return made;
}

// The table the engine keeps a virtual table's data in: its name is the
// virtual table's and a suffix, its definition the engine's own.
const SchemaObject *shadowOf(const SchemaObject &object)
{
    // Only a table can belong to a virtual table. For a virtual table V, a table named V_anything
    // yields V's entry, in any case.
    if (object.type != QLatin1String("table"))
        return nullptr;
    for (const SchemaObject &other : reference().objects)
        if (other.sql.startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive)
            && object.name.startsWith(other.name + QLatin1Char('_'), Qt::CaseInsensitive))
            return &other;
    return nullptr;
}

// The derived table an object belongs to (itself, the tables the engine
// keeps it in, the triggers that keep it in step), or null.
const Derived *derivedOf(const SchemaObject &object)
{
    for (const Derived &d : kDerived) {
        const QString table = QString::fromLatin1(d.table);
        // Indexes and views match only by the exact name; triggers and tables also match by the
        // derived table's name followed by an underscore.
        if (object.name.compare(table, Qt::CaseInsensitive) == 0
            || ((object.type == QLatin1String("trigger") || object.type == QLatin1String("table"))
                && object.name.startsWith(table + QLatin1Char('_'), Qt::CaseInsensitive)))
            return &d;
    }
    return nullptr;
}

// The business tables a definition names.
QStringList tablesNamed(const SchemaObject &object)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    QSet<QString> seen;
    QStringList tables;
    // The table the object is on comes first. For a view this is the view's own name, which is no
    // business table, so it is skipped.
    for (const QString &name : {object.table}) {
        if (reference().columns.contains(key(name)) && !seen.contains(key(name))) {
            seen.insert(key(name));
            tables << key(name);
        }
    }
    // Then each identifier-like word in the definition that names a business table, once each, in
    // order of first appearance; words inside string literals count too.
    for (auto it = word.globalMatch(object.sql); it.hasNext();) {
        const QString name = key(it.next().captured());
        if (reference().columns.contains(name) && !seen.contains(name)) {
            seen.insert(name);
            tables << name;
        }
    }
    return tables;
}

// Runs `work` with the engine's guard of its own tables (the defensive
// setting Connection::open turns on) off.
void withoutEngineGuard(Connection &cnn, const std::function<void()> &work)
{
    // The setting is restored on both paths, so a throw from `work` leaves the guard on again. It
    // is set on, not back to its earlier value.
    auto *handle = static_cast<sqlite3 *>(cnn.handle());
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    try {
        work();
    } catch (...) {
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        throw;
    }
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

QString dropStatement(const QString &type, const QString &name)
{
    // Doubles any double quote in the name: type "view" and name a"b give DROP VIEW IF EXISTS
    // "a""b".
    return QStringLiteral("DROP %1 IF EXISTS \"%2\"").arg(type.toUpper(), QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
}

} // namespace

const std::vector<SchemaObject> &expectedProgramObjects()
{
    return reference().objects;
}

// Each run of white space outside '...', "...", `...` or [...] becomes one space, and leading
// space is dropped. For "CREATE  VIEW v AS\n SELECT 1 ;" the run before ";" becomes " ;"; the
// final loop then chops both, giving "CREATE VIEW v AS SELECT 1".
QString normalisedSql(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    QChar quote;
    bool space = false;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c.isSpace()) {
            space = true;
            continue;
        }
        // The pending space is written only before a following character, so trailing white space
        // never reaches `out`.
        if (space && !out.isEmpty())
            out += QLatin1Char(' ');
        space = false;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
            quote = c;
        else if (c == QLatin1Char('['))
            quote = QLatin1Char(']');
        out += c;
    }
    while (out.endsWith(QLatin1Char(';')) || out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

ProgramObjectsCheck checkProgramObjects(Connection &cnn)
{
    ProgramObjectsCheck check;
    // The one read when nothing is wrong.
    QHash<QString, SchemaObject> found;
    // Keyed by lower-case name, so a file object whose name differs only in case still counts as
    // found.
    const Recordset rows = cnn.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema"));
    for (const QVariantList &row : rows.rows())
        found.insert(key(row.at(1).toString()),
                     {row.at(0).toString(), row.at(1).toString(), row.at(2).toString(), row.at(3).toString()});

    std::vector<const SchemaObject *> differing;
    for (const SchemaObject &expected : reference().objects) {
        const auto it = found.constFind(key(expected.name));
        // An engine table of a virtual table counts as the same whenever one of that name and type
        // exists; its definition is never compared.
        const bool same = it != found.constEnd() && it->type == expected.type
                       && (shadowOf(expected) || normalisedSql(it->sql) == normalisedSql(expected.sql));
        if (!same)
            differing.push_back(&expected);
    }
    if (differing.empty())
        return check;

    // Whether the business tables each object names are there with their columns.
    QHash<QString, QString> missing; // table -> what it lacks ("" for nothing)
    // Caches what each table lacks, so a table named by several differing objects is checked once;
    // an empty string means nothing is missing.
    const auto lacks = [&](const QString &table) -> QString {
        if (const auto known = missing.constFind(table); known != missing.constEnd())
            return *known;
        QString what;
        const auto there = found.constFind(table);
        const QString spelled = reference().spelled.value(table);
        if (there == found.constEnd() || there->type != QLatin1String("table")) {
            what = QStringLiteral("there is no table %1").arg(spelled);
        } else {
            const QSet<QString> has = columnsOf(cnn, there->name);
            QStringList absent;
            for (const QString &column : reference().columns.value(table))
                if (!has.contains(column))
                    absent << column;
            // Sorted for a stable message. A SaleDetail lacking engineNo and ChassisNo gives "the
            // table SaleDetail has no column chassisno, engineno", because columns are kept
            // lower-cased.
            absent.sort();
            if (!absent.isEmpty())
                what = QStringLiteral("the table %1 has no column %2")
                           .arg(spelled, absent.join(QStringLiteral(", ")));
        }
        missing.insert(table, what);
        return what;
    };
    for (const SchemaObject *expected : differing) {
        QString why;
        for (const QString &table : tablesNamed(*expected))
            if (why = lacks(table); !why.isEmpty())
                break;
        const auto there = found.constFind(key(expected->name));
        // A table standing where a non-table object belongs blocks it, unless that object belongs
        // to a derived table; a view or trigger standing there is dropped instead.
        if (why.isEmpty() && there != found.constEnd() && there->type != expected->type
            && there->type == QLatin1String("table") && !derivedOf(*expected))
            why = QStringLiteral("a table of its name is in its place");
        if (!why.isEmpty()) {
            check.cannotPutBack << QStringLiteral("The program's %1 %2 could not be put back: %3. It was left as it is.")
                                       .arg(expected->type, expected->name, why);
            continue;
        }
        check.putBack.push_back(*expected);
    }
    return check;
}

void putBackProgramObjects(Connection &cnn, const ProgramObjectsCheck &check, const UpgradeReport &report)
{
    if (check.putBack.empty())
        return;
    // Lists each derived table once, in the order its first object appears in putBack.
    std::vector<const Derived *> refill;
    for (const SchemaObject &object : check.putBack)
        if (const Derived *d = derivedOf(object); d && std::find(refill.begin(), refill.end(), d) == refill.end())
            refill.push_back(d);

    UpgradeProgress progress;
    progress.total = 1 + int(refill.size());
    progress.version = latestSchemaVersion();
    // The teller holds a reference to `progress`, so each change the lambda makes shows in the
    // next tell() and in every tick.
    UpgradeTeller teller(cnn, report, progress);
    const auto tell = [&](const QString &description) {
        progress.description = description;
        teller.tell();
    };

    tell(QStringLiteral("putting back the program's own objects"));
    // The unit number counter keeps the highest number it handed out.
    qint64 handedOut = 0;
    // Read before anything is dropped. If UnitNumber is missing or has no LastPDID column, the
    // count is 0 and handedOut stays 0.
    for (const SchemaObject &object : check.putBack)
        if (object.name.compare(QLatin1String("UnitNumber"), Qt::CaseInsensitive) == 0)
            if (cnn.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('UnitNumber') "
                                          "WHERE name = 'LastPDID' COLLATE NOCASE"))
                    .toInt()
                > 0)
                handedOut = cnn.scalar(QStringLiteral("SELECT max(CAST(LastPDID AS INTEGER)) FROM UnitNumber")).toLongLong();
    // What stands in each object's place goes first, triggers before the
    // tables and views they name; the tables the engine keeps a virtual
    // table in go with it.
    QHash<QString, QString> standing;
    const Recordset schema = cnn.query(QStringLiteral("SELECT name, type FROM sqlite_schema"));
    for (const QVariantList &row : schema.rows())
        standing.insert(key(row.at(0).toString()), row.at(1).toString());
    // Drops by the type standing in the file, not the expected type: a view standing where a table
    // belongs is dropped with DROP VIEW.
    for (const char *kind : {"trigger", "view", "index", "table"}) {
        for (const SchemaObject &object : check.putBack) {
            const QString type = standing.value(key(object.name));
            if (type != QLatin1String(kind) || shadowOf(object))
                continue;
            cnn.execute(dropStatement(type, object.name));
            standing.remove(key(object.name));
        }
    }
    // A virtual table whose own tables were lost is made again whole. The
    // engine drops it only once it can open it: the tables lost are made
    // first, as the engine makes them for an empty one (which its guard of
    // them refuses to any statement).
    QSet<QString> remade;
    for (const SchemaObject &object : check.putBack) {
        const SchemaObject *virtualTable = shadowOf(object);
        if (!virtualTable || remade.contains(key(virtualTable->name)))
            continue;
        remade.insert(key(virtualTable->name));
        // When the virtual table is absent there is nothing for the engine to open, so none of its
        // tables are made; it is simply created below.
        const bool stands = standing.value(key(virtualTable->name)) == QLatin1String("table");
        for (const SchemaObject &shadow : reference().objects)
            if (stands && shadowOf(shadow) == virtualTable && !standing.contains(key(shadow.name)))
                withoutEngineGuard(cnn, [&] {
                    cnn.execute(shadow.sql);
                    for (const QVariantList &row : reference().shadowRows.value(key(shadow.name))) {
                        QStringList marks;
                        for (qsizetype i = 0; i < row.size(); ++i)
                            marks << QStringLiteral("?");
                        cnn.execute(QStringLiteral("INSERT INTO \"%1\" VALUES (%2)")
                                        .arg(shadow.name, marks.join(QStringLiteral(", "))),
                                    row);
                    }
                });
        // IF EXISTS leaves nothing to do when the virtual table was missing; creating it
        // afterwards makes its engine tables anew.
        cnn.execute(dropStatement(QStringLiteral("table"), virtualTable->name));
        cnn.execute(virtualTable->sql);
    }
    // Creates objects in making order, so each table comes before the indexes and triggers on it;
    // objects handled with a virtual table are skipped.
    for (const SchemaObject &object : check.putBack) {
        if (shadowOf(object) || remade.contains(key(object.name)))
            continue;
        cnn.execute(object.sql);
    }
    ++progress.done;

    // Each table is emptied before its fill function runs, because the fills write into an empty
    // table.
    for (const Derived *d : refill) {
        tell(QStringLiteral("filling again %1").arg(QString::fromLatin1(d->description)));
        const QString table = QString::fromLatin1(d->table);
        if (table == QLatin1String("SoldUnitNumbers")) {
            cnn.execute(QStringLiteral("DELETE FROM SoldUnitNumbers"));
            fillSoldUnitNumbers(cnn);
        } else if (table == QLatin1String("CashMonthSums")) {
            cnn.execute(QStringLiteral("DELETE FROM CashMonthSums"));
            fillCashMonthSums(cnn);
        } else if (table == QLatin1String("UnitNumber")) {
            cnn.execute(QStringLiteral("DELETE FROM UnitNumber"));
            fillUnitNumber(cnn, handedOut);
        }
        ++progress.done;
    }
    // Ticks stop before the last report, which tells done equal to total and no description.
    teller.stop();
    tell(QString());
}

void runAsOutsideToolForTesting(Connection &cnn, const QString &sql)
{
    // Lets a test write the engine's own tables, as a tool without defensive mode could.
    withoutEngineGuard(cnn, [&] { cnn.execute(sql); });
}

} // namespace core::db
