#include "core/db/TypedStatementRules.h"

#include "core/db/Connection.h"
#include "core/db/Migrations.h"
#include "core/db/ProgramObjects.h"

#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace core::db {

void TransactionGate::closePrintfEngine()
{
    for (sqlite3_stmt *statement : printfStatements)
        sqlite3_finalize(statement);
    printfStatements.clear();
    sqlite3_close_v2(printfEngine);
    printfEngine = nullptr;
}

TransactionGate::~TransactionGate()
{
    closePrintfEngine();
}

namespace {

const char *const kTransactionRefused = "BEGIN, COMMIT, ROLLBACK and SAVEPOINT cannot be run as statements: "
                                       "the program keeps its own transactions.";
const char *const kAttachRefused = "ATTACH, DETACH and VACUUM INTO cannot be run from the console: it works on "
                                   "the program's own database only.";
const char *const kVacuumRefused = "VACUUM cannot be run from the console: it rewrites the whole database file "
                                   "while other copies of the program may be using it.";
const char *const kExtensionRefused = "load_extension cannot be run from the console: the program loads no code "
                                      "into its database.";
const char *const kTokenizerRefused = "fts3_tokenizer cannot be run from the console: it hands out the addresses "
                                      "of the database engine's code, and could point the engine at any code.";
const char *const kSchemaRefused = "%1 was refused: the console changes rows only. Tables, views, indexes, "
                                   "triggers and columns cannot be created, changed or dropped from it: they would run "
                                   "inside the program's later saves, or cut the program off from the data it keeps "
                                   "of its own. Only a trigger or index that is not the program's may be dropped.";
const char *const kProgramIndexRefused = "The index %1 is one of the program's own: the console cannot drop it. Only "
                                         "a trigger or index that is not the program's may be dropped from the "
                                         "console.";
const char *const kEngineTableRefused = "%1 is the database engine's own table: the console may read it, but cannot "
                                        "write it. The engine keeps it for itself, and plans or numbers the "
                                        "program's statements by it.";
const char *const kAnalyzeRefused = "ANALYZE cannot be run from the console: it writes the database engine's own "
                                    "table sqlite_stat1, by which the engine plans every statement of the program.";
const char *const kPragmaSetRefused = "PRAGMA %1 cannot be set from the console: the console shares the program's "
                                      "connection, and only reads what a pragma reports.";
const char *const kPragmaRunRefused = "PRAGMA %1 cannot be run from the console: the console shares the program's "
                                      "connection, and only reads what a pragma reports.";
const char *const kProgramObjectRefused = "%1 is kept by the program for %2: the console may read it, but cannot "
                                          "drop, change or write it, nor make anything of its name or on it.";
const char *const kForeignTriggerRefused = "The trigger %1 writes into %2, which the program keeps for %3: only the "
                                           "program's own statements write it. Drop the trigger from the console "
                                           "to go on.";

const char *const kRepeatRefused = "printf() and format() cannot repeat a character %1 times from the console: "
                                   "the text would take more memory than the console allows (%2 MB while it "
                                   "runs). The statement was stopped before making it, and nothing it was "
                                   "changing has been kept.";

bool named(const char *name, const char *const *names, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (sqlite3_stricmp(name, names[i]) == 0)
            return true;
    }
    return false;
}

// What a pragma typed in the console may do: report, never change. Pragmas
// that report on the schema object, or the number of problems, given to them
// run with their argument; the settings only when given none (given a value
// they would change the program's connection or its file). Every other pragma
// (optimize, shrink_memory, wal_checkpoint, incremental_vacuum, ...) is refused.
bool onlyReports(const char *pragma, const char *value)
{
    static const char *const reports[] = {
        "table_info", "table_xinfo",      "table_list",        "index_info",      "index_xinfo",
        "index_list", "foreign_key_list", "foreign_key_check", "integrity_check", "quick_check",
    };
    static const char *const settings[] = {
        "application_id",     "auto_vacuum",
        "automatic_index",    "busy_timeout",
        "cache_size",         "cache_spill",
        "cell_size_check",    "collation_list",
        "compile_options",    "data_version",
        "database_list",      "defer_foreign_keys",
        "encoding",           "foreign_keys",
        "freelist_count",     "function_list",
        "hard_heap_limit",    "ignore_check_constraints",
        "journal_mode",       "journal_size_limit",
        "legacy_alter_table", "locking_mode",
        "max_page_count",     "mmap_size",
        "module_list",        "page_count",
        "page_size",          "pragma_list",
        "query_only",         "read_uncommitted",
        "recursive_triggers", "reverse_unordered_selects",
        "schema_version",     "secure_delete",
        "soft_heap_limit",    "synchronous",
        "temp_store",         "threads",
        "trusted_schema",     "user_version",
        "wal_autocheckpoint", "writable_schema",
    };
    if (!pragma)
        return false;
    if (named(pragma, reports, std::size(reports)))
        return true;
    return !value && named(pragma, settings, std::size(settings));
}

// The message of a refusal the authorizer recorded.
QString refusalText(const TransactionGate &gate)
{
    if (gate.refusal == kPragmaSetRefused || gate.refusal == kPragmaRunRefused)
        return QString::fromLatin1(gate.refusal).arg(QString::fromUtf8(gate.refusedPragma));
    if (gate.refusal == kProgramObjectRefused)
        return QString::fromLatin1(gate.refusal).arg(QString::fromUtf8(gate.refusedObject),
                                                     QString::fromLatin1(gate.keptFor));
    if (gate.refusal == kForeignTriggerRefused)
        return QString::fromLatin1(gate.refusal).arg(QString::fromUtf8(gate.refusedTrigger),
                                                     QString::fromUtf8(gate.refusedObject),
                                                     QString::fromLatin1(gate.keptFor));
    if (gate.refusal == kSchemaRefused || gate.refusal == kProgramIndexRefused || gate.refusal == kEngineTableRefused)
        return QString::fromLatin1(gate.refusal).arg(QString::fromUtf8(gate.refusedObject));
    if (gate.refusal == kRepeatRefused)
        return QString::fromLatin1(gate.refusal).arg(gate.refusedRepeats).arg(typedStatementBounds().heapBytes >> 20);
    return QString::fromLatin1(gate.refusal);
}

bool writes(int action)
{
    return action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE;
}

// The statement a change of the schema stands for, as its refusal names it
// ("CREATE INDEX y2 ON Godown"); empty for an action that is not one. Every
// table, view, index, trigger and column made, changed or dropped, in any
// schema and however the statement is written, reaches the authorizer as
// one of these; a dropped trigger or index is weighed apart
// (dropsTriggerOrIndex).
QByteArray schemaChange(int action, const char *arg1, const char *arg2)
{
    const QByteArray name(arg1 ? arg1 : "");
    const QByteArray on(arg2 ? arg2 : "");
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
        return "CREATE TABLE " + name;
    case SQLITE_CREATE_VTABLE:
        return "CREATE VIRTUAL TABLE " + name + " USING " + on;
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
        return "CREATE VIEW " + name;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
        return "CREATE INDEX " + name + " ON " + on;
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
        return "CREATE TRIGGER " + name + " ON " + on;
    case SQLITE_ALTER_TABLE:
        // Renaming the table, adding, renaming or dropping a column; arg1
        // is the schema.
        return "ALTER TABLE " + on;
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_VTABLE:
        return "DROP TABLE " + name;
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
        return "DROP VIEW " + name;
    default:
        return {};
    }
}

bool dropsTriggerOrIndex(int action)
{
    return action == SQLITE_DROP_TRIGGER || action == SQLITE_DROP_TEMP_TRIGGER || action == SQLITE_DROP_INDEX
           || action == SQLITE_DROP_TEMP_INDEX;
}

// The names of the indexes the migration steps make (in small letters), as
// the start-up check knows them (expectedProgramObjects()); none when they
// cannot be told.
const std::optional<QSet<QByteArray>> &programIndexes()
{
    static const std::optional<QSet<QByteArray>> indexes = []() -> std::optional<QSet<QByteArray>> {
        try {
            QSet<QByteArray> names;
            for (const SchemaObject &object : expectedProgramObjects())
                if (object.type == QLatin1String("index"))
                    names.insert(object.name.toLower().toUtf8());
            return names;
        } catch (const DbError &) {
            return std::nullopt;
        }
    }();
    return indexes;
}

// Whether `name` is one of the program's own indexes; every index counts as
// one when the program's cannot be told.
bool programIndex(const char *name)
{
    const std::optional<QSet<QByteArray>> &indexes = programIndexes();
    return !indexes || indexes->contains(QByteArray(name ? name : "").toLower());
}

// The engine's own tables: the schema, the statistics the planner reads
// (sqlite_stat1, sqlite_stat4), the last numbers of AUTOINCREMENT keys
// (sqlite_sequence); no other table may bear such a name.
bool engineTable(const char *table)
{
    return table && sqlite3_strnicmp(table, "sqlite_", 7) == 0;
}

// The schema table itself is written by every change of the schema before
// the engine names the change (and refuses a statement that writes it by
// hand, the connection being defensive).
bool schemaTable(const char *table)
{
    return table
           && (sqlite3_stricmp(table, "sqlite_master") == 0 || sqlite3_stricmp(table, "sqlite_temp_master") == 0
               || sqlite3_stricmp(table, "sqlite_schema") == 0 || sqlite3_stricmp(table, "sqlite_temp_schema") == 0);
}

// The program's own object (programObjects()) that an action of a typed
// statement would drop or write; nullptr when the action leaves them alone.
// `trigger` is the innermost trigger the action belongs to.
const ProgramObject *programObjectTouched(int action, const char *arg1, const char *trigger)
{
    if (dropsTriggerOrIndex(action))
        return programObject(arg1);
    if (!writes(action))
        return nullptr;
    // The program's own triggers keep its objects in step with what the
    // typed statement writes into the business tables.
    if (trigger && programObject(trigger))
        return nullptr;
    return programObject(arg1);
}

// What a statement typed at the console may not do (TypedStatementRules.h),
// weighed while it is compiled; the rule it breaks is recorded in the gate.
// The console changes rows: a table, view, index, trigger or column made,
// changed or dropped would run inside the program's later saves, where the
// console's bounds and Cancel do not reach (an index on an expression, a
// column's check or generated value), or cut the program off from what it
// keeps of its own (its triggers went with a table dropped, its saved
// queries are rewritten under a table or column renamed).
bool refusedTyped(TransactionGate &gate, int action, const char *arg1, const char *arg2, const char *trigger)
{
    if (const QByteArray change = schemaChange(action, arg1, arg2); !change.isEmpty()) {
        gate.refusal = kSchemaRefused;
        gate.refusedObject = change;
        return true;
    }
    if (const ProgramObject *object = programObjectTouched(action, arg1, trigger)) {
        gate.refusal = kProgramObjectRefused;
        gate.refusedObject = QByteArray(object->name);
        gate.keptFor = object->keptFor;
        return true;
    }
    // A trigger or index that is not the program's (an older file may hold
    // one, made at its console) may be dropped; the engine then writes its
    // own tables for it.
    if (dropsTriggerOrIndex(action)) {
        if ((action == SQLITE_DROP_INDEX || action == SQLITE_DROP_TEMP_INDEX) && programIndex(arg1)) {
            gate.refusal = kProgramIndexRefused;
            gate.refusedObject = QByteArray(arg1);
            return true;
        }
        gate.dropping = true;
        return false;
    }
    if (action == SQLITE_ANALYZE) {
        gate.refusal = kAnalyzeRefused;
        return true;
    }
    if (writes(action) && engineTable(arg1) && !schemaTable(arg1) && !gate.dropping) {
        gate.refusal = kEngineTableRefused;
        gate.refusedObject = QByteArray(arg1).toLower();
        return true;
    }
    return false;
}

// BEGIN, COMMIT, END, ROLLBACK, SAVEPOINT and RELEASE: the program's
// transactions are Transaction's alone. A BEGIN run as a statement would leave
// every later write uncommitted and every later save unable to start. The
// engine itself says which statements control transactions, whatever comments
// or blanks stand before the word, so nothing typed can slip past. The same
// holds for what typed text may not do (TypedStatements).
int authorize(void *userData, int action, const char *arg1, const char *arg2, const char * /*database*/,
              const char *trigger)
{
    auto *gate = static_cast<TransactionGate *>(userData);
    if ((action == SQLITE_TRANSACTION || action == SQLITE_SAVEPOINT) && !gate->ownStatement) {
        gate->refusal = kTransactionRefused;
        return SQLITE_DENY;
    }
    // A trigger someone made that writes one of the program's own objects
    // (the console makes none, but an older database may hold one) is
    // refused whoever's statement fires it: the program's saves would
    // otherwise undo what its own triggers keep.
    // Only what is compiled is weighed: the engine's full-text table writes
    // the tables it is kept in with statements of its own while it runs.
    if (gate->compiling && trigger && writes(action) && !programObject(trigger)) {
        if (const ProgramObject *object = programObject(arg1)) {
            gate->refusal = kForeignTriggerRefused;
            gate->refusedTrigger = QByteArray(trigger);
            gate->refusedObject = QByteArray(object->name);
            gate->keptFor = object->keptFor;
            return SQLITE_DENY;
        }
    }
    if (!gate->typed)
        return SQLITE_OK;
    if (gate->compiling && refusedTyped(*gate, action, arg1, arg2, trigger))
        return SQLITE_DENY;
    // A typed ATTACH or DETACH is met while compiling. While running, the
    // engine attaches on its own for VACUUM: into a file for VACUUM INTO,
    // into a temporary one for a plain VACUUM.
    if (gate->compiling && (action == SQLITE_ATTACH || action == SQLITE_DETACH)) {
        gate->refusal = kAttachRefused;
        return SQLITE_DENY;
    }
    if (action == SQLITE_ATTACH) {
        gate->refusal = arg1 && *arg1 ? kAttachRefused : kVacuumRefused;
        return SQLITE_DENY;
    }
    if (action == SQLITE_FUNCTION && arg2 && sqlite3_stricmp(arg2, "load_extension") == 0) {
        gate->refusal = kExtensionRefused;
        return SQLITE_DENY;
    }
    // With one argument it returns the address of a tokenizer's code; with
    // two it would take such an address from the statement and later jump
    // there (switched off on every connection, and refused here as well).
    if (action == SQLITE_FUNCTION && arg2 && sqlite3_stricmp(arg2, "fts3_tokenizer") == 0) {
        gate->refusal = kTokenizerRefused;
        return SQLITE_DENY;
    }
    // arg2 is the value being set; a pragma only read has none.
    if (action == SQLITE_PRAGMA && !onlyReports(arg1, arg2)) {
        gate->refusal = arg2 ? kPragmaSetRefused : kPragmaRunRefused;
        gate->refusedPragma = QByteArray(arg1).toLower();
        return SQLITE_DENY;
    }
    return SQLITE_OK;
}

// How many times a format of printf() asks for a "%c" to be repeated, when
// that is more than `most`; 0 otherwise. The engine makes such a text by
// appending the character once per repetition, and goes on to the end after
// its memory has run out: a billion repetitions hold the program many
// seconds, inside one call no Cancel reaches. Every other conversion of a
// long text (a "%c" given a wide width among them) asks the memory for it at
// once. The arguments are read as the engine reads them: a width or
// precision "*" takes the next one, a negative precision counts as positive,
// and every conversion but "%%" and "%n" takes one.
qint64 repeatsPast(const char *format, int argc, sqlite3_value **argv, qint64 most)
{
    constexpr qint64 kCap = qint64(1) << 40;
    int next = 1; // argv[0] is the format
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (const char *p = format; p && *p; ++p) {
        if (*p != '%')
            continue;
        if (*++p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0' || *p == '!' || *p == ',')
            ++p;
        if (*p == '*') {
            ++next;
            ++p;
        } else {
            while (isDigit(*p))
                ++p;
        }
        qint64 precision = 0;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                precision = next < argc ? sqlite3_value_int64(argv[next]) : 0;
                precision = precision < 0 ? -std::max(precision, -kCap) : std::min(precision, kCap);
                ++next;
                ++p;
            } else {
                while (isDigit(*p)) {
                    precision = std::min(precision * 10 + (*p - '0'), kCap);
                    ++p;
                }
            }
        }
        while (*p == 'l')
            ++p;
        if (!*p)
            break;
        if (*p == 'c' && precision > most)
            return precision;
        if (*p != 'n')
            ++next;
    }
    return 0;
}

// printf() and format(): for a typed statement a "%c" repeated beyond the
// memory the statement may take is refused before any text is made
// (repeatsPast); every call is then the engine's own, run on a connection of
// its own, and the memory its text takes counts towards the typed
// statement's bound as ever.
void typedPrintf(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    auto *gate = static_cast<TransactionGate *>(sqlite3_user_data(context));
    if (argc < 1)
        return;
    if (gate->typed) {
        if (const qint64 repeats = repeatsPast(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), argc,
                                               argv, typedStatementBounds().heapBytes)) {
            gate->refusal = kRepeatRefused;
            gate->refusedRepeats = repeats;
            sqlite3_result_error(context, kRepeatRefused, -1);
            return;
        }
    }
    if (!gate->printfEngine && sqlite3_open_v2(":memory:", &gate->printfEngine,
                                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
                                   != SQLITE_OK) {
        gate->closePrintfEngine();
        sqlite3_result_error_nomem(context);
        return;
    }
    if (gate->printfStatements.size() <= size_t(argc))
        gate->printfStatements.resize(size_t(argc) + 1, nullptr);
    sqlite3_stmt *&statement = gate->printfStatements[size_t(argc)];
    if (!statement) {
        QByteArray sql = "select printf(?1";
        for (int i = 2; i <= argc; ++i)
            sql += ", ?" + QByteArray::number(i);
        sql += ')';
        if (sqlite3_prepare_v2(gate->printfEngine, sql.constData(), int(sql.size()), &statement, nullptr)
            != SQLITE_OK) {
            sqlite3_result_error(context, sqlite3_errmsg(gate->printfEngine), -1);
            return;
        }
    }
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(statement, i + 1, argv[i]);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(context, sqlite3_column_value(statement, 0));
    else if (rc == SQLITE_NOMEM)
        sqlite3_result_error_nomem(context);
    else
        sqlite3_result_error(context, sqlite3_errmsg(gate->printfEngine), -1);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

} // namespace

void installStatementRules(sqlite3 *handle, TransactionGate &gate)
{
    sqlite3_set_authorizer(handle, authorize, &gate);
    // Format with one or two arguments stays the Jet function of that name.
    for (const char *name : {"printf", "format"})
        sqlite3_create_function_v2(handle, name, -1, SQLITE_UTF8, &gate, typedPrintf, nullptr, nullptr, nullptr);
}

QString refusalOf(TransactionGate &gate, int rc)
{
    if (gate.refusal) {
        const QString refused = refusalText(gate);
        gate.refusal = nullptr;
        return refused;
    }
    if (gate.typed && (rc == SQLITE_NOMEM || rc == SQLITE_TOOBIG))
        return memoryRefusedMessage();
    return QString();
}

TypedBounds &typedStatementBounds()
{
    static TypedBounds bounds;
    return bounds;
}

QString memoryRefusedMessage()
{
    const qint64 megabytes = typedStatementBounds().heapBytes >> 20;
    return QStringLiteral("The statement needs more memory than the console allows (%1 MB while it runs). It was "
                          "stopped, and nothing it was changing has been kept.")
        .arg(megabytes);
}

TypedStatements::TypedStatements(Connection &connection)
    : m_connection(connection)
    , m_before(connection.m_gate->typed)
{
    m_connection.m_gate->typed = true;
    if (m_before || !m_connection.m_db)
        return;
    // An allocation of the engine past the bound fails, and with it the
    // statement ("out of memory"), its changes undone. The bound counts the
    // engine's memory in the whole process, so it is taken above what the
    // engine holds now (the page caches, the open lists' statements).
    //
    // The engine's length bound of a value stays as it is: printf() and
    // format() give NULL, without an error, for a text longer than that
    // bound, so a lower one would have a typed update write NULL where it
    // should be refused. Built up to the heap bound, such a text fails.
    m_bounded = true;
    m_softBefore = sqlite3_soft_heap_limit64(-1);
    m_hardBefore = sqlite3_hard_heap_limit64(-1);
    qint64 bound = sqlite3_memory_used() + std::max<qint64>(typedStatementBounds().heapBytes, 0);
    if (m_hardBefore > 0)
        bound = std::min(bound, m_hardBefore);
    sqlite3_hard_heap_limit64(bound);
}

TypedStatements::~TypedStatements()
{
    m_connection.m_gate->typed = m_before;
    if (!m_bounded)
        return;
    // Setting the hard bound moves the soft one as well: both are put back.
    sqlite3_hard_heap_limit64(m_hardBefore);
    sqlite3_soft_heap_limit64(m_softBefore);
}

} // namespace core::db
