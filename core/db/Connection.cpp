/*
 * Wraps an SQLite connection that one thread uses. Connection opens and checks the file, prepares
 * statements after translateJet, and keeps transaction nesting, lock waits and the progress
 * handler. Statement binds QVariant values, steps, and reads columns. Recordset holds a query's
 * rows in memory and can write changes back by rowid. The engine calls back through progressTick,
 * lockWait, countCommit and callJetFunction, each given the Connection, a counter or the function
 * as its user pointer. m_inTick is shared state: while a tick, a busy report or a runAway step
 * runs, refuseWhileBusy turns other statements away, and ticks and reports do not nest. Exceptions
 * never cross the engine: they are stored, or turned into an engine error, and rethrown after the
 * step returns.
 */
#include "core/db/Connection.h"

#include "core/db/JetDialect.h"
#include "core/db/TypedStatementRules.h"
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
#include <utility>
#include <vector>

namespace core::db {

namespace {

sqlite3 *db(void *handle)
{
    return static_cast<sqlite3 *>(handle);
}

sqlite3_stmt *stmt(void *handle)
{
    return static_cast<sqlite3_stmt *>(handle);
}

// Integers become qlonglong, reals double, text a QString decoded from UTF-8, blobs a QByteArray,
// and Null an invalid QVariant.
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

// The same mapping as columnValue, applied to the arguments of a function the program registers.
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

// Null and invalid variants both become SQL NULL; any type not listed is sent as text through
// toString.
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

// The JetFunction pointer is the user data given when open registers the function. An exception
// from call becomes an SQL error of the calling statement instead of passing through the engine.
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

// Counts a commit of the connection; it goes ahead.
int countCommit(void *commits)
{
    // Returning 0 lets the commit go on; a nonzero value would turn it into a rollback.
    ++*static_cast<quint64 *>(commits);
    return 0;
}

} // namespace

int progressTick(void *connection)
{
    auto *cnn = static_cast<Connection *>(connection);
    // With no handler, or one already running, the statement simply goes on.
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
    // A false answer, or an exception, returns 1, which interrupts the statement; stepNow then
    // sees SQLITE_INTERRUPT and rethrows the stored error.
    return goOn ? 0 : 1;
}

int lockWait(void *connection, int turn)
{
    // 0 tells the engine to stop waiting and fail the statement with SQLITE_BUSY.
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
    // The moved-from statement keeps no handle, so its destructor finalizes nothing; finalizing a
    // null handle does nothing.
    other.m_handle = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        // The handle held until now is finalized before the other one is taken over.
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
    // index counts from 0 while the engine's positions count from 1.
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
        // Dates, times and date-times are bound as text in the yyyy-MM-dd, HH:mm:ss and yyyy-MM-dd
        // HH:mm:ss forms.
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
    // A failed bind is reported like any engine error of the connection, as DbError or
    // DatabaseBusy.
    if (rc != SQLITE_OK)
        m_connection->raise(QStringLiteral("bind"));
}

void Statement::bindAll(const Params &params)
{
    const int expected = sqlite3_bind_parameter_count(stmt(m_handle));
    // The count must match exactly: too few values is refused as well as too many, rather than
    // leaving marks Null.
    if (params.size() != expected)
        throw DbError(QStringLiteral("The statement expects %1 value(s) but %2 were given.")
                          .arg(expected)
                          .arg(params.size()));
    // Earlier bindings are cleared, so a statement that is run again keeps none of its previous
    // values.
    sqlite3_clear_bindings(stmt(m_handle));
    for (int i = 0; i < params.size(); ++i)
        bind(i, params.at(i));
}

bool Statement::step()
{
    // step is refused while a tick, report or runAway step runs; stepNow skips that check for the
    // runner's own use.
    m_connection->refuseWhileBusy();
    return stepNow();
}

bool Statement::stepNow()
{
    // The refusal is cleared before each step, so refusalOf reports only one raised during this
    // step.
    m_connection->m_gate->refusal = nullptr;
    const int rc = sqlite3_step(stmt(m_handle));
    // Any lock wait during the step ends here, and its end is reported to the busy watcher.
    m_connection->endWait();
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The engine's message is taken before the statement is reset.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db(m_connection->m_db)));
    sqlite3_reset(stmt(m_handle));
    // What the engine does on its own while running (VACUUM's attach) meets
    // the rules here, and so does printf()'s guard.
    if (const QString refused = refusalOf(*m_connection->m_gate, rc); !refused.isNull())
        throw DbError(refused);
    // The checks run in order: a rule's refusal first, then busy, then an interrupt, and anything
    // else as the engine's message.
    if (rc == SQLITE_BUSY)
        throw DatabaseBusy(Connection::busyMessage(m_connection->m_busyWaitMs));
    if (rc == SQLITE_INTERRUPT) {
        // An interrupt with a stored tick error rethrows that error; without one it was a cancel,
        // either a tick that answered false or interruptOneStep.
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
    // A Null column gives a null QString, which callers can tell apart from an empty text.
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
        // Texts and blobs are read as numbers through core::numberFromText, and Null counts 0.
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
    // The engine converts a column that is not an integer itself; Null gives 0.
    return sqlite3_column_int64(stmt(m_handle), column);
}

QByteArrayView Statement::bytes(int column) const
{
    sqlite3_stmt *s = stmt(m_handle);
    // The pointer first, then the size, as the engine asks.
    const void *data = sqlite3_column_type(s, column) == SQLITE_BLOB ? sqlite3_column_blob(s, column)
                                                                     : static_cast<const void *>(sqlite3_column_text(s, column));
    // The view points into the engine's memory and holds only until the next step, reset or
    // finalize of the statement.
    return QByteArrayView(static_cast<const char *>(data), sqlite3_column_bytes(s, column));
}

Statement::Stored Statement::stored(int column) const
{
    // One column value and the engine's value calls: no per-call locking or
    // error bookkeeping as the column calls have.
    sqlite3_value *v = sqlite3_column_value(stmt(m_handle), column);
    // A Null column leaves out with its default members.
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
    // Any rows the statement returns are stepped over and dropped. The returned count is
    // sqlite3_changes, the rows changed by the last INSERT, UPDATE or DELETE.
    while (step()) {
    }
    // The reset lets the same statement be executed again with new values.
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
    // ":memory:" names a database held in memory only, no file.
    const bool inMemory = path == QLatin1String(":memory:");
    // Both the file and its journal must be regular files or missing; a FIFO with the database's
    // name is refused before the engine reads anything.
    if (!inMemory && (!regularOrMissing(path) || !regularOrMissing(path + QStringLiteral("-journal"))))
        throw DbError(QStringLiteral("it is not a regular file"));
    // Create the file ourselves so that it is readable by its owner only;
    // opened without waiting, in case something else took its place meanwhile.
    const int fd = inMemory ? -1 : ::open(file.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0) {
        struct stat info;
        // fstat checks the object actually opened, not the name checked before.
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
        // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed either
        // way; closing null does nothing.
        sqlite3_close(handle);
        throw DbError(message);
    }
    m_db = handle;
    // Each open gets a fresh token; anyone who holds the previous one can see it expire.
    m_openToken = std::make_shared<int>(0);
    m_path = path;
    m_depth = 0;
    m_doomed = false;
    // Extended result codes are off, so the engine returns primary codes only, and comparisons
    // with SQLITE_BUSY and SQLITE_INTERRUPT match.
    sqlite3_extended_result_codes(handle, 0);
    // The engine calls lockWait with this connection at each turn it finds the file locked.
    sqlite3_busy_handler(handle, lockWait, this);
    sqlite3_commit_hook(handle, countCommit, &m_commits);
    // What a statement may do (TypedStatementRules.h).
    installStatementRules(handle, *m_gate);
    // No statement, however it is written, may edit the schema table by hand
    // or switch off the journal: such a file is one the engine calls malformed.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // fts3_tokenizer(name, pointer) would make the engine call whatever
    // address a statement gives it: the program never registers a tokenizer.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    // A handler set before the open is installed here, because setProgressHandler installs one
    // only on an open handle.
    if (m_tick)
        sqlite3_progress_handler(handle, kProgressSteps, progressTick, this);
    try {
        // A damaged or foreign file fails here rather than at the first window.
        scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        execute(QStringLiteral("PRAGMA synchronous=FULL"));
        execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // A row that a conflict's REPLACE removes (INSERT OR REPLACE, UPDATE
        // OR REPLACE, REPLACE INTO) counts as deleted for the program's own
        // triggers, so the months and the sold-unit index they keep lose it
        // too; the engine runs delete triggers for such a row only with
        // recursive triggers on. None of the program's triggers writes a
        // table that has triggers of its own, so none of them recurses.
        execute(QStringLiteral("PRAGMA recursive_triggers=ON"));
        // Reading the schema table makes the engine read the file, so a file it cannot use is
        // refused at open.
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    } catch (...) {
        // Any failure closes the handle, so no half-set-up connection is left open.
        close();
        throw;
    }
    // Each function's address is given as user data, so jetFunctions() must keep those objects for
    // as long as the connection lives.
    for (const JetFunction &function : jetFunctions()) {
        sqlite3_create_function_v2(handle, function.name, function.arguments,
                                   SQLITE_UTF8,
                                   const_cast<JetFunction *>(&function), callJetFunction, nullptr, nullptr,
                                   nullptr);
    }
}

void Connection::close()
{
    if (m_db) {
        // A statement still held elsewhere keeps the engine's handle until it
        // is finalized; its holder sees the token expire and steps no more.
        m_openToken.reset();
        // sqlite3_close_v2 defers the real close until every statement still prepared on the
        // handle is finalized.
        sqlite3_close_v2(db(m_db));
        m_db = nullptr;
        m_gate->closePrintfEngine();
    }
    // Depth and doom are reset even when no database was open.
    m_depth = 0;
    m_doomed = false;
}

bool Connection::isOpen() const
{
    return m_db != nullptr;
}

bool Connection::isReadOnly() const
{
    // A closed connection counts as not read-only.
    return m_db && sqlite3_db_readonly(db(m_db), "main") == 1;
}

qint64 Connection::pageCacheBytes() const
{
    int used = 0;
    int highest = 0;
    if (!m_db || sqlite3_db_status(db(m_db), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) != SQLITE_OK)
        return 0;
    // Only the current page-cache use is returned, not the highest; a closed connection or a
    // failed call gives 0.
    return used;
}

int Connection::runOwn(const char *sql)
{
    refuseWhileBusy();
    return execOwn(sql);
}

int Connection::execOwn(const char *sql)
{
    m_gate->ownStatement = true;
    const int rc = sqlite3_exec(db(m_db), sql, nullptr, nullptr, nullptr);
    m_gate->ownStatement = false;
    // The exec may have waited for a lock; that wait ends here as it does after a step.
    endWait();
    return rc;
}

int Connection::runOwnStep(const char *sql, bool passEventErrors)
{
    // Without a runner the statement runs directly, as runOwn does.
    if (!m_oneStepRunner)
        return runOwn(sql);
    refuseWhileBusy();
    int rc = SQLITE_OK;
    try {
        // The runner gets the exec as a step that cannot be stopped (false).
        runAway([&] { rc = execOwn(sql); }, false);
    } catch (...) {
        // The statement has ended whatever the events threw.
        if (passEventErrors)
            throw;
    }
    return rc;
}

void Connection::raise(const QString &context) const
{
    if (!m_db)
        throw DbError(QStringLiteral("The database is not open."));
    // context plays no part in the message; the error comes from the engine's last error code and
    // message.
    Q_UNUSED(context);
    // A busy engine error becomes DatabaseBusy with the wait in seconds; any other error becomes
    // DbError.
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
    // A negative wait counts as 0, which makes the first busy turn give up.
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
    // Once the bound is reached the engine is told to give up; with a bound of 0 no wait happens
    // at all.
    if (waited >= m_busyWaitMs)
        return false;
    m_waiting = true;
    tellWatcher({int(waited), false});
    // Sleeps one poll, or only what is left when less than kBusyPollMs remains.
    sqlite3_sleep(int(std::min<qint64>(kBusyPollMs, m_busyWaitMs - waited)));
    return true;
}

void Connection::endWait()
{
    if (m_waiting) {
        m_waiting = false;
        // The end is reported only for a wait that reported its start; the clock is invalidated
        // either way, so the next statement starts its own.
        tellWatcher({int(m_waitClock.elapsed()), true});
    }
    m_waitClock.invalidate();
}

void Connection::tellWatcher(const BusyReport &report)
{
    // Not called while a tick or another report runs, so the watcher never nests.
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
    // A stored error from an earlier handler is dropped with it.
    m_tick = std::move(tick);
    m_tickError = nullptr;
    // On an open connection an empty tick removes the handler (0 steps, null callback).
    if (m_db)
        sqlite3_progress_handler(db(m_db), m_tick ? kProgressSteps : 0, m_tick ? progressTick : nullptr, this);
}

void Connection::tickBetweenStatements()
{
    // Calls the tick outside any statement, so the same cancel and error rules hold between
    // statements.
    if (progressTick(this) != 0) {
        if (std::exception_ptr error = std::exchange(m_tickError, nullptr))
            std::rethrow_exception(error);
        throw StatementCancelled();
    }
}

Connection::StepRunner Connection::setOneStepRunner(StepRunner runner)
{
    // The previous runner is returned, so the caller can put it back.
    return std::exchange(m_oneStepRunner, std::move(runner));
}

void Connection::interruptOneStep()
{
    // Interrupts the statement now running; its step then throws StatementCancelled.
    if (m_db)
        sqlite3_interrupt(db(m_db));
}

int Connection::executeOneStep(const QString &sql)
{
    Statement statement = prepare(sql);
    // Without a runner the statement runs like execute, with no parameters.
    if (!m_oneStepRunner)
        return statement.execute();
    runAway(
        [&] {
            // stepNow rather than step, because runAway has set m_inTick and step would refuse.
            while (statement.stepNow()) {
            }
        },
        true);
    statement.reset();
    return sqlite3_changes(db(m_db));
}

void Connection::runAway(const std::function<void()> &step, bool stoppable)
{
    // Busy as during a tick: the program's other statements are refused,
    // and the progress handler and the busy watcher (which run the
    // program's windows) are not called from wherever the step runs. The
    // runner runs events: one set meanwhile must not replace it while it
    // runs.
    const StepRunner runner = m_oneStepRunner;
    m_inTick = true;
    std::exception_ptr error;
    try {
        runner(step, stoppable);
    } catch (...) {
        error = std::current_exception();
    }
    // The flag is cleared before any error is rethrown, so the connection accepts statements again
    // afterwards.
    m_inTick = false;
    if (error)
        std::rethrow_exception(error);
}

Statement Connection::prepare(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("The database is not open."));
    refuseWhileBusy();
    // The text goes through translateJet before it is compiled.
    const QByteArray text = translateJet(sql).toUtf8();
    sqlite3_stmt *handle = nullptr;
    const char *tail = nullptr;
    // The gate's flags are reset for this compile; compiling is true only while sqlite3_prepare_v2
    // runs.
    m_gate->refusal = nullptr;
    m_gate->dropping = false;
    m_gate->compiling = true;
    const int prepared = sqlite3_prepare_v2(db(m_db), text.constData(), int(text.size()), &handle, &tail);
    m_gate->compiling = false;
    endWait();
    if (prepared != SQLITE_OK) {
        if (const QString refused = refusalOf(*m_gate, prepared); !refused.isNull())
            throw DbError(refused);
        raise(QStringLiteral("prepare"));
    }
    // A text of only blanks or comments compiles to no statement and is refused.
    if (!handle)
        throw DbError(QStringLiteral("The statement is empty."));
    // Only one statement per call: a second one after the first is refused rather than left unrun.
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
    // No row gives an invalid QVariant, and so does a Null in the first column.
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
    // "select * from Cash where dat > ?" matches with table Cash and tail " where dat > ?". A
    // join, a column list or a group by does not match, and the recordset then stays read-only.
    const auto match = selectAll.match(sql);
    bool updatable = false;
    QString text = sql;
    if (match.hasMatch()) {
        const QString table = match.captured(1);
        const QVariant kind = scalar(QStringLiteral("SELECT type FROM sqlite_schema WHERE name = ? COLLATE NOCASE"),
                                     {table});
        // Only a table, not a view, is made updatable; the name is matched without regard to case.
        if (kind.toString() == QLatin1String("table")) {
            updatable = true;
            result.m_table = table;
            // The rowid comes first as __rowid and is kept apart in m_rowIds, not among the
            // fields.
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

Connection::DataStamp Connection::dataStamp()
{
    // data_version changes when another connection commits; the second part is this connection's
    // commit count less m_derivedCommits.
    return {scalar(QStringLiteral("PRAGMA data_version")).toLongLong(), m_commits - m_derivedCommits};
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
    // Only the outermost call begins. BEGIN IMMEDIATE takes the write lock at once, so a busy file
    // fails here rather than at the first write.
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
    // An inner commit only lowers the depth; the outermost one commits.
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    // An earlier inner rollback dooms the whole unit: the outer commit rolls back and throws
    // instead.
    if (m_doomed) {
        rollbackTransaction();
        throw DbError(QStringLiteral("The transaction was rolled back because an inner step failed."));
    }
    if (const int rc = runOwnStep("COMMIT"); rc != SQLITE_OK) {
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
        // An inner rollback only lowers the depth and dooms the unit; the engine rolls back when
        // the outermost level ends.
        m_doomed = true;
        return;
    }
    m_depth = 0;
    m_doomed = false;
    // The rollback runs only when the engine is really inside a transaction; when autocommit is
    // already on there is nothing to undo.
    if (m_db && !sqlite3_get_autocommit(db(m_db))) {
        // What the events run meanwhile throw is let go: a transaction is
        // undone from destructors too.
        runOwnStep("ROLLBACK", false);
    }
}

ProgressHandler::ProgressHandler(Connection &connection, std::function<bool()> tick)
    : m_connection(connection)
{
    // The handler holds for this object's lifetime; the destructor removes any handler rather than
    // restoring an earlier one, so handlers do not stack.
    m_connection.setProgressHandler(std::move(tick));
}

ProgressHandler::~ProgressHandler()
{
    m_connection.setProgressHandler({});
}

// -------------------------------------------------------------- Transaction

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    m_connection.beginTransaction();
}

Transaction::~Transaction()
{
    // Without a commit the destructor rolls back, so an exception leaving the scope undoes the
    // unit.
    if (!m_done)
        m_connection.rollbackTransaction();
}

void Transaction::commit()
{
    if (m_done)
        return;
    // m_done is set before committing: a commit that fails has already rolled back, and the
    // destructor must not roll back again.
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
    // The first name that matches without regard to case wins; no match gives -1.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Recordset::field(int index) const
{
    // During addNew the buffer is read, and an index outside it gives an invalid QVariant.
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
    // The new row starts with every field Null; only the fields set later are written.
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
        // The first setField on a row copies that row into the buffer; the size of m_dirty tells
        // whether the copy exists yet.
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
    // When no field was set, nothing is written.
    if (!isUpdatable() || m_dirty.empty())
        return;
    QStringList names;
    Params values;
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_dirty[i]) {
            // Column names are double-quoted, so names that are keywords still work.
            names.append(QLatin1Char('"') + m_columns.at(i) + QLatin1Char('"'));
            values.append(m_buffer.at(i));
        }
    }
    if (m_adding) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks.append(QStringLiteral("?"));
        // Only the fields that were set are inserted, so the table's defaults fill the others.
        m_connection->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(m_table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                              values);
        const qint64 rowId = m_connection->lastInsertRowId();
        // Read the stored row back so defaults and conversions show as stored.
        Recordset stored = m_connection->query(QStringLiteral("select * from %1 where rowid = ?").arg(m_table),
                                               {rowId});
        // When the read-back finds no row, the buffer is kept as the row.
        m_rows.push_back(stored.recordCount() ? stored.m_rows.front() : m_buffer);
        m_rowIds.push_back(rowId);
        m_position = recordCount() - 1;
    } else {
        QStringList sets;
        for (const QString &name : names)
            sets.append(name + QStringLiteral(" = ?"));
        // The rowid goes last, matching the WHERE rowid = ? mark.
        values.append(m_rowIds.at(m_position));
        m_connection->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(m_table, sets.join(QLatin1Char(','))),
                              values);
        // The cached row becomes the buffer as set, without being read back from the table.
        m_rows[m_position] = m_buffer;
    }
    m_adding = false;
    m_dirty.clear();
    m_buffer.clear();
}

} // namespace core::db
