#include "core/db/Connection.h"

#include "core/db/JetDialect.h"
#include "core/db/Migrations.h"
#include "core/Conventions.h"
#include "core/RegularFiles.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>
#include <vector>

namespace core::db {

// Whether the statement being compiled is one of the connection's own
// (BEGIN IMMEDIATE, COMMIT, ROLLBACK), and whether the engine met a
// transaction statement that was not.
struct TransactionGate
{
    bool ownStatement = false;
    // Compiling or running text a user typed (TypedStatements).
    bool typed = false;
    // Inside prepare rather than step.
    bool compiling = false;
    // Why the engine's authorizer refused the statement being compiled or run.
    const char *refusal = nullptr;
    QByteArray refusedPragma;
    // The program's object a refusal names, what it is kept for, and the
    // trigger that would have written it.
    QByteArray refusedObject;
    const char *keptFor = nullptr;
    QByteArray refusedTrigger;
    // The table the statement being compiled drops: its triggers go with it.
    QByteArray droppedTable;
    // The engine's own printf() and format(), on a connection of their own
    // with no database, one statement per number of arguments (typedPrintf).
    sqlite3 *printfEngine = nullptr;
    std::vector<sqlite3_stmt *> printfStatements;

    void closePrintfEngine()
    {
        for (sqlite3_stmt *statement : printfStatements)
            sqlite3_finalize(statement);
        printfStatements.clear();
        sqlite3_close_v2(printfEngine);
        printfEngine = nullptr;
    }
    ~TransactionGate() { closePrintfEngine(); }
};

namespace {

sqlite3 *db(void *handle)
{
    return static_cast<sqlite3 *>(handle);
}

sqlite3_stmt *stmt(void *handle)
{
    return static_cast<sqlite3_stmt *>(handle);
}

QVariant columnValue(sqlite3_stmt *s, int column)
{
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, column)),
                                          sqlite3_column_bytes(s, column)));
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(s, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(s, column)));
    }
    default:
        return QVariant();
    }
}

QVariant sqliteValue(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return QVariant();
    }
}

void setResult(sqlite3_context *context, const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        sqlite3_result_int64(context, value.toLongLong());
        return;
    case QMetaType::Bool:
        sqlite3_result_int(context, value.toBool() ? 1 : 0);
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_result_double(context, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

void callJetFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto *function = static_cast<const JetFunction *>(sqlite3_user_data(context));
    QVariantList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(sqliteValue(argv[i]));
    try {
        setResult(context, function->call(arguments));
    } catch (const std::exception &e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

// Only blanks, comments and semicolons may follow a statement.
bool onlyTrailingSeparators(const char *tail)
{
    while (tail && *tail) {
        if (*tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n' || *tail == ';') {
            ++tail;
        } else if (tail[0] == '-' && tail[1] == '-') {
            while (*tail && *tail != '\n')
                ++tail;
        } else {
            return false;
        }
    }
    return true;
}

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
const char *const kTempRefused = "Temporary tables, views, triggers and indexes cannot be created from the console: "
                                 "the console shares the program's connection, where they would stand in for the "
                                 "program's own tables, or act on its saves, until the program ends.";
const char *const kPragmaSetRefused = "PRAGMA %1 cannot be set from the console: the console shares the program's "
                                      "connection, and only reads what a pragma reports.";
const char *const kPragmaRunRefused = "PRAGMA %1 cannot be run from the console: the console shares the program's "
                                      "connection, and only reads what a pragma reports.";
const char *const kProgramObjectRefused = "%1 is kept by the program for %2: the console may read it, but cannot "
                                          "drop, change or write it, nor make anything of its name or on it.";
const char *const kForeignTriggerRefused = "The trigger %1 writes into %2, which the program keeps for %3: only the "
                                           "program's own statements write it. Drop the trigger from the console "
                                           "to go on.";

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
    return QString::fromLatin1(gate.refusal);
}

bool writes(int action)
{
    return action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE;
}

// The program's own object (programObjects()) that an action of a typed
// statement would drop, change, write, or make something of its name or on;
// nullptr when the action leaves them alone. `trigger` is the innermost
// trigger the action belongs to.
const ProgramObject *programObjectTouched(TransactionGate &gate, int action, const char *arg1, const char *arg2,
                                          const char *trigger)
{
    switch (action) {
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_VTABLE:
        if (const ProgramObject *object = programObject(arg1))
            return object;
        gate.droppedTable = QByteArray(arg1);
        return nullptr;
    case SQLITE_DROP_TRIGGER:
        // A business table dropped takes its triggers with it, the
        // program's among them: the table is the administrator's.
        if (arg2 && !gate.droppedTable.isEmpty() && sqlite3_stricmp(arg2, gate.droppedTable.constData()) == 0)
            return nullptr;
        return programObject(arg1);
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_VIEW:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
        return programObject(arg1);
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
        // arg2: the table it is made on.
        if (const ProgramObject *object = programObject(arg1))
            return object;
        return programObject(arg2);
    case SQLITE_ALTER_TABLE:
        return programObject(arg2); // arg1: the schema
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        // The program's own triggers keep its objects in step with what
        // the typed statement writes into the business tables.
        if (trigger && programObject(trigger))
            return nullptr;
        return programObject(arg1);
    default:
        return nullptr;
    }
}

// Whether an action writes into the connection's temp schema: creating a
// temporary table, view, trigger or index, whichever way it is written
// ("create temp table", "create table temp.x", a trigger named temp.x on a
// table of main, a virtual table in temp), always adds a row to the temp
// schema table, and the engine names the schema of each action.
bool createsInTemp(int action, const char *database)
{
    switch (action) {
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_INDEX:
        return true;
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_INSERT:
        return database && sqlite3_stricmp(database, "temp") == 0;
    default:
        return false;
    }
}

// BEGIN, COMMIT, END, ROLLBACK, SAVEPOINT and RELEASE: the program's
// transactions are Transaction's alone. A BEGIN run as a statement would leave
// every later write uncommitted and every later save unable to start. The
// engine itself says which statements control transactions, whatever comments
// or blanks stand before the word, so nothing typed can slip past. The same
// holds for what typed text may not do (TypedStatements).
int authorize(void *userData, int action, const char *arg1, const char *arg2, const char *database,
              const char *trigger)
{
    auto *gate = static_cast<TransactionGate *>(userData);
    if ((action == SQLITE_TRANSACTION || action == SQLITE_SAVEPOINT) && !gate->ownStatement) {
        gate->refusal = kTransactionRefused;
        return SQLITE_DENY;
    }
    // A trigger someone made (at the console) that writes one of the
    // program's own objects is refused whoever's statement fires it: the
    // program's saves would otherwise undo what its own triggers keep.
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
    if (gate->compiling) {
        if (const ProgramObject *object = programObjectTouched(*gate, action, arg1, arg2, trigger)) {
            gate->refusal = kProgramObjectRefused;
            gate->refusedObject = QByteArray(object->name);
            gate->keptFor = object->keptFor;
            return SQLITE_DENY;
        }
    }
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
    // Whatever the temp schema holds belongs to the connection the program
    // shares: a temporary table named like one of the program's would take
    // its saves, a temporary trigger would run inside them.
    if (createsInTemp(action, database)) {
        gate->refusal = kTempRefused;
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

// Whether a format of printf() asks for a "%c" repeated more than `most`
// times. The engine makes such a text by appending the character once per
// repetition, and goes on to the end after its memory has run out: a
// billion repetitions hold the program many seconds, inside one call no
// Cancel reaches. Every other conversion of a long text asks the memory for
// it at once. A width or precision "*" takes the next argument, and a
// negative precision counts as positive, as the engine reads them.
bool repeatsTooOften(const char *format, int argc, sqlite3_value **argv, qint64 most)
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
            return true;
        ++next;
    }
    return false;
}

// printf() and format(): for a typed statement a "%c" repeated beyond the
// memory the statement may take is refused at once (repeatsTooOften); every
// call is then the engine's own, run on a connection of its own, and the
// memory its text takes counts towards the typed statement's bound as ever.
void typedPrintf(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    auto *gate = static_cast<TransactionGate *>(sqlite3_user_data(context));
    if (argc < 1)
        return;
    if (gate->typed
        && repeatsTooOften(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), argc, argv,
                           typedStatementBounds().heapBytes)) {
        sqlite3_result_error_nomem(context);
        return;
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

int progressTick(void *connection)
{
    auto *cnn = static_cast<Connection *>(connection);
    if (!cnn->m_tick || cnn->m_inTick)
        return 0;
    cnn->m_inTick = true;
    bool goOn = false;
    try {
        goOn = cnn->m_tick();
    } catch (...) {
        // Nothing may pass through the engine: the statement stops and the
        // error is raised where it failed.
        cnn->m_tickError = std::current_exception();
    }
    cnn->m_inTick = false;
    return goOn ? 0 : 1;
}

int lockWait(void *connection, int turn)
{
    return static_cast<Connection *>(connection)->waitForLock(turn) ? 1 : 0;
}

DbError::DbError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

DatabaseBusy::DatabaseBusy(const QString &message)
    : DbError(message)
{
}

StatementCancelled::StatementCancelled()
    : DbError(QStringLiteral("The statement was cancelled; nothing it was changing has been kept."))
{
}

// ---------------------------------------------------------------- Statement

Statement::Statement(Connection *connection, void *handle)
    : m_connection(connection)
    , m_handle(handle)
{
}

Statement::Statement(Statement &&other) noexcept
    : m_connection(other.m_connection)
    , m_handle(other.m_handle)
{
    other.m_handle = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(stmt(m_handle));
        m_connection = other.m_connection;
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

Statement::~Statement()
{
    sqlite3_finalize(stmt(m_handle));
}

void Statement::bind(int index, const QVariant &value)
{
    sqlite3_stmt *s = stmt(m_handle);
    const int position = index + 1;
    int rc = SQLITE_OK;
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(s, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(s, position, value.toLongLong());
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int(s, position, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(s, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(s, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            const QByteArray text = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            rc = sqlite3_bind_text(s, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QTime: {
            const QByteArray text = value.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(s, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(s, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(s, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        m_connection->raise(QStringLiteral("bind"));
}

void Statement::bindAll(const Params &params)
{
    const int expected = sqlite3_bind_parameter_count(stmt(m_handle));
    if (params.size() != expected)
        throw DbError(QStringLiteral("The statement expects %1 value(s) but %2 were given.")
                          .arg(expected)
                          .arg(params.size()));
    sqlite3_clear_bindings(stmt(m_handle));
    for (int i = 0; i < params.size(); ++i)
        bind(i, params.at(i));
}

bool Statement::step()
{
    m_connection->refuseWhileBusy();
    m_connection->m_gate->refusal = nullptr;
    const int rc = sqlite3_step(stmt(m_handle));
    m_connection->endWait();
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = QString::fromUtf8(sqlite3_errmsg(db(m_connection->m_db)));
    sqlite3_reset(stmt(m_handle));
    // What the engine does on its own while running (VACUUM's attach) meets
    // the authorizer here.
    if (m_connection->m_gate->refusal) {
        const QString refused = refusalText(*m_connection->m_gate);
        m_connection->m_gate->refusal = nullptr;
        throw DbError(refused);
    }
    if (rc == SQLITE_BUSY)
        throw DatabaseBusy(Connection::busyMessage(m_connection->m_busyWaitMs));
    if (m_connection->m_gate->typed && (rc == SQLITE_NOMEM || rc == SQLITE_TOOBIG))
        throw DbError(memoryRefusedMessage());
    if (rc == SQLITE_INTERRUPT) {
        if (std::exception_ptr error = std::exchange(m_connection->m_tickError, nullptr))
            std::rethrow_exception(error);
        throw StatementCancelled();
    }
    throw DbError(message);
}

void Statement::reset()
{
    sqlite3_reset(stmt(m_handle));
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt(m_handle));
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt(m_handle), column));
}

QVariant Statement::value(int column) const
{
    return columnValue(stmt(m_handle), column);
}

QString Statement::text(int column) const
{
    sqlite3_stmt *s = stmt(m_handle);
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(s, column)) : QString();
}

double Statement::number(int column) const
{
    sqlite3_stmt *s = stmt(m_handle);
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, column);
    case SQLITE_NULL:
        return 0;
    default:
        return core::numberFromText(text(column));
    }
}

Statement::Type Statement::type(int column) const
{
    switch (sqlite3_column_type(stmt(m_handle), column)) {
    case SQLITE_INTEGER: return Type::Integer;
    case SQLITE_FLOAT: return Type::Real;
    case SQLITE_TEXT: return Type::Text;
    case SQLITE_BLOB: return Type::Blob;
    default: return Type::Null;
    }
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(stmt(m_handle), column);
}

QByteArrayView Statement::bytes(int column) const
{
    sqlite3_stmt *s = stmt(m_handle);
    // The pointer first, then the size, as the engine asks.
    const void *data = sqlite3_column_type(s, column) == SQLITE_BLOB ? sqlite3_column_blob(s, column)
                                                                     : static_cast<const void *>(sqlite3_column_text(s, column));
    return QByteArrayView(static_cast<const char *>(data), sqlite3_column_bytes(s, column));
}

Statement::Stored Statement::stored(int column) const
{
    // One column value and the engine's value calls: no per-call locking or
    // error bookkeeping as the column calls have.
    sqlite3_value *v = sqlite3_column_value(stmt(m_handle), column);
    Stored out;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out.type = Type::Integer;
        out.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        out.type = Type::Real;
        out.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        out.type = Type::Text;
        // The pointer first, then the size, as the engine asks.
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
        out.bytes = QByteArrayView(text, sqlite3_value_bytes(v));
        break;
    }
    case SQLITE_BLOB: {
        out.type = Type::Blob;
        const auto *blob = static_cast<const char *>(sqlite3_value_blob(v));
        out.bytes = QByteArrayView(blob, sqlite3_value_bytes(v));
        break;
    }
    default:
        break;
    }
    return out;
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt(m_handle), column) == SQLITE_NULL;
}

int Statement::execute(const Params &params)
{
    bindAll(params);
    while (step()) {
    }
    reset();
    return sqlite3_changes(db(m_connection->m_db));
}

// --------------------------------------------------------------- Connection

Connection::Connection()
    : m_gate(std::make_unique<TransactionGate>())
{
}

Connection::~Connection()
{
    close();
}

void Connection::open(const QString &path)
{
    close();
    const QByteArray file = QFile::encodeName(path);
    // A pipe or device in the database's place (or its journal's) would hold
    // the program on the engine's first read: refused like a damaged file.
    if (!regularOrMissing(path) || !regularOrMissing(path + QStringLiteral("-journal")))
        throw DbError(QStringLiteral("it is not a regular file"));
    // Create the file ourselves so that it is readable by its owner only;
    // opened without waiting, in case something else took its place meanwhile.
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0) {
        struct stat info;
        const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        ::close(fd);
        if (!regular)
            throw DbError(QStringLiteral("it is not a regular file"));
    }
    sqlite3 *handle = nullptr;
    // One thread uses the connection: the engine need not lock around every call.
    const int rc = sqlite3_open_v2(file.constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                       : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(handle);
        throw DbError(message);
    }
    m_db = handle;
    m_openToken = std::make_shared<int>(0);
    m_path = path;
    m_depth = 0;
    m_doomed = false;
    sqlite3_extended_result_codes(handle, 0);
    sqlite3_busy_handler(handle, lockWait, this);
    sqlite3_set_authorizer(handle, authorize, m_gate.get());
    // No statement, however it is written, may edit the schema table by hand
    // or switch off the journal: such a file is one the engine calls malformed.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // fts3_tokenizer(name, pointer) would make the engine call whatever
    // address a statement gives it: the program never registers a tokenizer.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    if (m_tick)
        sqlite3_progress_handler(handle, kProgressSteps, progressTick, this);
    try {
        // A damaged or foreign file fails here rather than at the first window.
        scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        execute(QStringLiteral("PRAGMA synchronous=FULL"));
        execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    } catch (...) {
        close();
        throw;
    }
    for (const JetFunction &function : jetFunctions()) {
        sqlite3_create_function_v2(handle, function.name, function.arguments,
                                   SQLITE_UTF8,
                                   const_cast<JetFunction *>(&function), callJetFunction, nullptr, nullptr,
                                   nullptr);
    }
    // Format with one or two arguments stays the Jet function above.
    for (const char *name : {"printf", "format"})
        sqlite3_create_function_v2(handle, name, -1, SQLITE_UTF8, m_gate.get(), typedPrintf, nullptr, nullptr,
                                   nullptr);
}

void Connection::close()
{
    if (m_db) {
        // A statement still held elsewhere keeps the engine's handle until it
        // is finalized; its holder sees the token expire and steps no more.
        m_openToken.reset();
        sqlite3_close_v2(db(m_db));
        m_db = nullptr;
        m_gate->closePrintfEngine();
    }
    m_depth = 0;
    m_doomed = false;
}

bool Connection::isOpen() const
{
    return m_db != nullptr;
}

bool Connection::isReadOnly() const
{
    return m_db && sqlite3_db_readonly(db(m_db), "main") == 1;
}

qint64 Connection::pageCacheBytes() const
{
    int used = 0;
    int highest = 0;
    if (!m_db || sqlite3_db_status(db(m_db), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) != SQLITE_OK)
        return 0;
    return used;
}

int Connection::runOwn(const char *sql)
{
    refuseWhileBusy();
    m_gate->ownStatement = true;
    const int rc = sqlite3_exec(db(m_db), sql, nullptr, nullptr, nullptr);
    m_gate->ownStatement = false;
    endWait();
    return rc;
}

void Connection::raise(const QString &context) const
{
    if (!m_db)
        throw DbError(QStringLiteral("The database is not open."));
    Q_UNUSED(context);
    if (sqlite3_errcode(db(m_db)) == SQLITE_BUSY)
        throw DatabaseBusy(busyMessage(m_busyWaitMs));
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db(m_db))));
}

QString Connection::busyMessage(int milliseconds)
{
    return QStringLiteral("Another copy of the program is reading or writing the database: waited %1 seconds for "
                          "it to finish. Nothing was written; try again when it has finished.")
        .arg(QString::number(milliseconds / 1000.0));
}

void Connection::setBusyWait(int milliseconds)
{
    m_busyWaitMs = std::max(milliseconds, 0);
}

void Connection::setBusyWatcher(std::function<void(const BusyReport &)> watcher)
{
    m_busyWatcher = std::move(watcher);
}

bool Connection::waitForLock(int)
{
    // One clock for the statement, from its first call here: the engine
    // counts its turns again from 0 at each lock it asks for (and at each
    // run of a statement it prepares anew), and a clock restarted there
    // would let one statement wait the bound over and over.
    if (!m_waitClock.isValid())
        m_waitClock.start();
    const qint64 waited = m_waitClock.elapsed();
    if (waited >= m_busyWaitMs)
        return false;
    m_waiting = true;
    tellWatcher({int(waited), false});
    sqlite3_sleep(int(std::min<qint64>(kBusyPollMs, m_busyWaitMs - waited)));
    return true;
}

void Connection::endWait()
{
    if (m_waiting) {
        m_waiting = false;
        tellWatcher({int(m_waitClock.elapsed()), true});
    }
    m_waitClock.invalidate();
}

void Connection::tellWatcher(const BusyReport &report)
{
    if (!m_busyWatcher || m_inTick)
        return;
    m_inTick = true;
    try {
        m_busyWatcher(report);
    } catch (...) {
        // A report that fails must not pass through the engine.
    }
    m_inTick = false;
}

void Connection::refuseWhileBusy() const
{
    if (m_inTick)
        throw DbError(QStringLiteral("Another statement is still running; try again when it has finished."));
}

void Connection::setProgressHandler(std::function<bool()> tick)
{
    m_tick = std::move(tick);
    m_tickError = nullptr;
    if (m_db)
        sqlite3_progress_handler(db(m_db), m_tick ? kProgressSteps : 0, m_tick ? progressTick : nullptr, this);
}

Statement Connection::prepare(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("The database is not open."));
    refuseWhileBusy();
    const QByteArray text = translateJet(sql).toUtf8();
    sqlite3_stmt *handle = nullptr;
    const char *tail = nullptr;
    m_gate->refusal = nullptr;
    m_gate->droppedTable.clear();
    m_gate->compiling = true;
    const int prepared = sqlite3_prepare_v2(db(m_db), text.constData(), int(text.size()), &handle, &tail);
    m_gate->compiling = false;
    endWait();
    if (prepared != SQLITE_OK) {
        if (m_gate->refusal)
            throw DbError(refusalText(*m_gate));
        if (m_gate->typed && (prepared == SQLITE_NOMEM || prepared == SQLITE_TOOBIG))
            throw DbError(memoryRefusedMessage());
        raise(QStringLiteral("prepare"));
    }
    if (!handle)
        throw DbError(QStringLiteral("The statement is empty."));
    if (!onlyTrailingSeparators(tail)) {
        sqlite3_finalize(handle);
        throw DbError(QStringLiteral("Characters found after end of SQL statement."));
    }
    return Statement(this, handle);
}

int Connection::execute(const QString &sql, const Params &params)
{
    Statement statement = prepare(sql);
    return statement.execute(params);
}

QVariant Connection::scalar(const QString &sql, const Params &params)
{
    Statement statement = prepare(sql);
    statement.bindAll(params);
    if (!statement.step())
        return QVariant();
    return statement.value(0);
}

Recordset Connection::query(const QString &sql, const Params &params)
{
    Recordset result;
    result.m_connection = this;
    // "select * from <table> ..." recordsets can add and change rows: carry the rowid along.
    static const QRegularExpression selectAll(
        QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?(\\s+(?:where|order)\\b.*)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto match = selectAll.match(sql);
    bool updatable = false;
    QString text = sql;
    if (match.hasMatch()) {
        const QString table = match.captured(1);
        const QVariant kind = scalar(QStringLiteral("SELECT type FROM sqlite_schema WHERE name = ? COLLATE NOCASE"),
                                     {table});
        if (kind.toString() == QLatin1String("table")) {
            updatable = true;
            result.m_table = table;
            text = QStringLiteral("select rowid as \"__rowid\", * from ") + table + match.captured(2);
        }
    }
    Statement statement = prepare(text);
    statement.bindAll(params);
    const int columns = statement.columnCount();
    const int first = updatable ? 1 : 0;
    for (int c = first; c < columns; ++c)
        result.m_columns.append(statement.columnName(c));
    while (statement.step()) {
        QVariantList row;
        row.reserve(columns - first);
        for (int c = first; c < columns; ++c)
            row.append(statement.value(c));
        result.m_rows.push_back(std::move(row));
        if (updatable)
            result.m_rowIds.push_back(statement.value(0).toLongLong());
    }
    result.m_open = true;
    result.m_position = 0;
    return result;
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(db(m_db)) : 0;
}

int Connection::changes() const
{
    return m_db ? sqlite3_changes(db(m_db)) : 0;
}

int Connection::userVersion()
{
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void Connection::setUserVersion(int version)
{
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void Connection::beginTransaction()
{
    if (m_depth == 0) {
        if (!m_db)
            throw DbError(QStringLiteral("The database is not open."));
        if (runOwn("BEGIN IMMEDIATE") != SQLITE_OK)
            raise(QStringLiteral("begin"));
        m_doomed = false;
    }
    ++m_depth;
}

void Connection::commitTransaction()
{
    if (m_depth == 0)
        return;
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    if (m_doomed) {
        rollbackTransaction();
        throw DbError(QStringLiteral("The transaction was rolled back because an inner step failed."));
    }
    if (const int rc = runOwn("COMMIT"); rc != SQLITE_OK) {
        // Nothing of the unit is kept: a commit that could not take the file
        // from another copy's readers is rolled back like any other failure.
        const QString message =
            rc == SQLITE_BUSY ? busyMessage(m_busyWaitMs) : QString::fromUtf8(sqlite3_errmsg(db(m_db)));
        rollbackTransaction();
        if (rc == SQLITE_BUSY)
            throw DatabaseBusy(message);
        throw DbError(message);
    }
    m_depth = 0;
}

void Connection::rollbackTransaction()
{
    if (m_depth == 0)
        return;
    if (m_depth > 1) {
        --m_depth;
        m_doomed = true;
        return;
    }
    m_depth = 0;
    m_doomed = false;
    if (m_db && !sqlite3_get_autocommit(db(m_db)))
        runOwn("ROLLBACK");
}

ProgressHandler::ProgressHandler(Connection &connection, std::function<bool()> tick)
    : m_connection(connection)
{
    m_connection.setProgressHandler(std::move(tick));
}

ProgressHandler::~ProgressHandler()
{
    m_connection.setProgressHandler({});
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

// -------------------------------------------------------------- Transaction

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    m_connection.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_connection.rollbackTransaction();
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    m_connection.commitTransaction();
}

// ---------------------------------------------------------------- Recordset

void Recordset::close()
{
    m_open = false;
    m_rows.clear();
    m_rowIds.clear();
    m_columns.clear();
    m_position = 0;
}

int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Recordset::field(int index) const
{
    if (m_adding)
        return m_buffer.value(index);
    if (bof() || eof())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return m_rows.at(m_position).at(index);
}

QVariant Recordset::field(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return field(index);
}

void Recordset::addNew()
{
    if (!isUpdatable())
        throw DbError(QStringLiteral("The recordset cannot be updated."));
    m_adding = true;
    m_buffer = QVariantList();
    for (int i = 0; i < fieldCount(); ++i)
        m_buffer.append(QVariant());
    m_dirty.assign(fieldCount(), false);
}

void Recordset::setField(const QString &name, const QVariant &value)
{
    if (!isUpdatable())
        throw DbError(QStringLiteral("The recordset cannot be updated."));
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    if (!m_adding) {
        if (bof() || eof())
            throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        if (m_dirty.size() != size_t(fieldCount())) {
            m_buffer = m_rows.at(m_position);
            m_dirty.assign(fieldCount(), false);
        }
    }
    m_buffer[index] = value;
    m_dirty[index] = true;
}

void Recordset::update()
{
    if (!isUpdatable() || m_dirty.empty())
        return;
    QStringList names;
    Params values;
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_dirty[i]) {
            names.append(QLatin1Char('"') + m_columns.at(i) + QLatin1Char('"'));
            values.append(m_buffer.at(i));
        }
    }
    if (m_adding) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks.append(QStringLiteral("?"));
        m_connection->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(m_table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                              values);
        const qint64 rowId = m_connection->lastInsertRowId();
        // Read the stored row back so defaults and conversions show as stored.
        Recordset stored = m_connection->query(QStringLiteral("select * from %1 where rowid = ?").arg(m_table),
                                               {rowId});
        m_rows.push_back(stored.recordCount() ? stored.m_rows.front() : m_buffer);
        m_rowIds.push_back(rowId);
        m_position = recordCount() - 1;
    } else {
        QStringList sets;
        for (const QString &name : names)
            sets.append(name + QStringLiteral(" = ?"));
        values.append(m_rowIds.at(m_position));
        m_connection->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m_table, sets.join(QLatin1Char(','))),
                              values);
        m_rows[m_position] = m_buffer;
    }
    m_adding = false;
    m_dirty.clear();
    m_buffer.clear();
}

} // namespace core::db
