#pragma once

// The database layer. Everything above this folder talks to the database
// through Connection, Statement, Recordset and Transaction; only the
// implementation files here know which engine sits underneath.

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace core::db {

// A failing statement. what() carries the engine's own message.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Values bound to the "?" placeholders of a statement, in order.
// QDate binds as 'yyyy-MM-dd', QTime as 'HH:mm:ss', QDateTime as both, bool as 0/1,
// a null QVariant as NULL.
using Params = QVariantList;

// A statement stopped by its progress handler (the user's Cancel).
class StatementCancelled : public DbError
{
public:
    StatementCancelled();
};

// A statement that another program's lock on the file (another copy of this
// program reading or writing it) kept out for the whole of the connection's
// wait. What the statement, or the unit of work it belonged to, was writing
// has been undone; the message says what was waited for.
class DatabaseBusy : public DbError
{
public:
    explicit DatabaseBusy(const QString &message);
};

class Connection;
class Recordset;
struct TransactionGate;

// A compiled statement, reused for many executions (ledger walks, bulk loads).
class Statement
{
public:
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    ~Statement();

    void bind(int index, const QVariant &value); // index from 0
    void bindAll(const Params &params);
    // Advances to the next row; false when the statement has finished.
    bool step();
    void reset();
    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    QString text(int column) const;
    double number(int column) const; // NULL and text read as their numeric value
    bool isNull(int column) const;
    // The stored form of a value, for readers that keep many values unconverted.
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type(int column) const;
    qint64 integer(int column) const;
    // Text as UTF-8, or a blob's bytes; valid until the next step or reset.
    QByteArrayView bytes(int column) const;
    // A value in its stored form, read in one call: what type(), integer(),
    // number() and bytes() give, for readers that take many rows whole.
    struct Stored
    {
        Type type = Type::Null;
        qint64 integer = 0;   // Integer
        double real = 0;      // Real
        QByteArrayView bytes; // Text (UTF-8) or Blob; valid until the next step or reset
    };
    Stored stored(int column) const;

    // Binds, runs to completion and resets; returns the rows changed.
    int execute(const Params &params = {});

private:
    friend class Connection;
    Statement(Connection *connection, void *handle);
    // step() without asking whether the connection is busy.
    bool stepNow();
    Connection *m_connection = nullptr;
    void *m_handle = nullptr;
};

class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens (creating when missing, owner-only permissions) the database file;
    // ":memory:" opens a database of its own held in memory.
    void open(const QString &path);
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }
    // True when the engine opened the file for reading only.
    bool isReadOnly() const;
    // The memory the engine's page cache holds for this connection, in bytes
    // (0 when closed).
    qint64 pageCacheBytes() const;
    // Expires when the connection closes: a reader that keeps a Statement
    // beyond the call that made it checks this before each step.
    std::weak_ptr<const void> openToken() const { return m_openToken; }

    // One statement (Jet dialect accepted); trailing statements are refused.
    int execute(const QString &sql, const Params &params = {});
    Recordset query(const QString &sql, const Params &params = {});
    Statement prepare(const QString &sql);
    // First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString &sql, const Params &params = {});

    qint64 lastInsertRowId() const;
    int changes() const;

    // The data the file held when this connection last read it: the stamp
    // changes with every transaction committed to the file, by this
    // connection (counted as it commits) or by another (another copy of the
    // program: the engine's data_version). Taken while one of the
    // connection's statements still has rows to give, it names the data that
    // statement reads; two stamps taken so are equal only when no write was
    // committed between the two reads.
    struct DataStamp
    {
        qint64 others = 0;
        quint64 own = 0;
        bool operator==(const DataStamp &) const = default;
    };
    DataStamp dataStamp();
    // The transaction this connection committed last wrote only what the
    // program keeps derived from the business rows (the cash book's month
    // sums): it leaves the connection's own part of the stamp as it was, so
    // a list being read is not told of a change of its data.
    void lastCommitKeptDataAlone() { ++m_derivedCommits; }

    int userVersion();
    void setUserVersion(int version);

    // Transaction nesting; use Transaction rather than these.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return m_depth > 0; }

    void *handle() const { return m_db; }

    // While a statement of this connection runs, `tick` is called about every
    // kProgressSteps steps of the engine; when it returns false the statement
    // stops, its changes undone, and fails with StatementCancelled. An empty
    // function removes the handler. `tick` may let the windows' events run:
    // while it does, the connection refuses to start or step any other
    // statement (DbError), since the engine is in the middle of one.
    // Use ProgressHandler rather than this.
    static constexpr int kProgressSteps = 10000;
    void setProgressHandler(std::function<bool()> tick);
    // True while a progress handler's tick, or a wait's report, runs.
    bool isBusy() const { return m_inTick; }
    // Between two statements of a unit of work whose steps may each be long
    // for the engine yet few (a whole table emptied is one step): runs the
    // progress handler's tick now, and throws StatementCancelled when it
    // answers stop. Nothing without a handler.
    void tickBetweenStatements();

    // A statement the engine runs as one step however many rows it touches
    // (a whole table emptied): no progress tick comes inside it, so nothing
    // of the program's would repaint for as long as it takes. Through the
    // runner set with setOneStepRunner, the step runs where the runner
    // says (another thread, while the program's windows paint); without
    // one, at once. Meanwhile the connection is busy as during a tick
    // (isBusy: every other statement is refused) and neither the progress
    // handler nor the busy watcher is called. Returns the rows changed.
    int executeOneStep(const QString &sql);
    // The commit of a transaction is such a step too (the file's flush), and
    // so is its rollback (what the journal kept written back): with a runner
    // set they run there as well, and cannot be stopped.
    // `runner` must call `step` exactly once and return after it has ended
    // (an exception of the step passed on), the connection left alone
    // meanwhile; `stoppable` says whether interruptOneStep may stop it. An
    // empty function removes it. Returns the runner it replaces. Use
    // OneStepRunner.
    using StepRunner = std::function<void(const std::function<void()> &step, bool stoppable)>;
    StepRunner setOneStepRunner(StepRunner runner);
    // From the thread that handed the step to another: stops it as soon as
    // the engine looks (StatementCancelled); a table's emptying does not
    // look, and ends first.
    void interruptOneStep();

    // Another program's lock on the file (another copy of this program still
    // reading while this one commits, or committing while this one reads) is
    // waited for busyWait() milliseconds at most (kBusyWaitMs unless set),
    // counted once for the statement from the first time it met the lock,
    // whatever locks it asks for meanwhile; then the statement fails with
    // DatabaseBusy and a unit of work it belonged to is rolled back whole.
    // Kept across open() and close().
    static constexpr int kBusyWaitMs = 10000;
    void setBusyWait(int milliseconds);
    int busyWait() const { return m_busyWaitMs; }
    // The text of DatabaseBusy for a wait of `milliseconds`.
    static QString busyMessage(int milliseconds);

    // While a statement waits for another program's lock, `watcher` is told
    // about every kBusyPollMs (how long it has waited so far), and once more
    // with `over` when the wait ends, the lock taken or the wait given up. It
    // runs inside the engine, in the middle of the statement: it may show
    // and paint the wait, never run the program's events (a timer's work, a
    // posted call, what is typed); other statements are refused meanwhile,
    // as during a progress tick. Kept across open() and close(); an empty
    // function removes it.
    static constexpr int kBusyPollMs = 50;
    struct BusyReport
    {
        int waitedMs = 0;
        bool over = false;
    };
    void setBusyWatcher(std::function<void(const BusyReport &)> watcher);

private:
    friend class Statement;
    friend class Transaction;
    friend class TypedStatements;
    friend int progressTick(void *);
    friend int lockWait(void *, int);
    void refuseWhileBusy() const;
    // One turn of the wait for another program's lock; false: give up.
    bool waitForLock(int turn);
    // Tells the watcher that a wait has ended, if one was under way.
    void endWait();
    void tellWatcher(const BusyReport &report);
    [[noreturn]] void raise(const QString &context) const;
    // Runs one of the connection's own transaction statements.
    int runOwn(const char *sql);
    // The same, the connection's busyness not asked.
    int execOwn(const char *sql);
    // The same through the one-step runner when one is set (a commit's
    // flush, a rollback's copy back), not to be stopped.
    int runOwnStep(const char *sql, bool passEventErrors = true);
    // Runs `step` through the one-step runner, the connection busy meanwhile
    // (executeOneStep).
    void runAway(const std::function<void()> &step, bool stoppable);
    void *m_db = nullptr;
    std::unique_ptr<TransactionGate> m_gate;
    std::shared_ptr<const void> m_openToken;
    QString m_path;
    int m_depth = 0;
    bool m_doomed = false;
    std::function<bool()> m_tick;
    bool m_inTick = false;
    std::exception_ptr m_tickError;
    int m_busyWaitMs = kBusyWaitMs;
    std::function<void(const BusyReport &)> m_busyWatcher;
    StepRunner m_oneStepRunner;
    QElapsedTimer m_waitClock;
    bool m_waiting = false;
    quint64 m_commits = 0; // transactions this connection committed
    quint64 m_derivedCommits = 0; // of them, those that wrote derived rows only
};

// Sets a one-step runner (Connection::executeOneStep) for its lifetime and
// puts back the one before after.
class OneStepRunner
{
public:
    OneStepRunner(Connection &connection, Connection::StepRunner runner)
        : m_connection(connection)
        , m_before(connection.setOneStepRunner(std::move(runner)))
    {
    }
    ~OneStepRunner() { m_connection.setOneStepRunner(std::move(m_before)); }
    OneStepRunner(const OneStepRunner &) = delete;
    OneStepRunner &operator=(const OneStepRunner &) = delete;

private:
    Connection &m_connection;
    Connection::StepRunner m_before;
};

// Installs a progress handler for its lifetime and puts back none after.
class ProgressHandler
{
public:
    ProgressHandler(Connection &connection, std::function<bool()> tick);
    ~ProgressHandler();
    ProgressHandler(const ProgressHandler &) = delete;
    ProgressHandler &operator=(const ProgressHandler &) = delete;

private:
    Connection &m_connection;
};

// While it lives, what is compiled on the connection is text a user typed
// (the SQL console), which shares the program's connection: on top of what
// no statement may do, it is refused what would reach beyond the statement
// itself (another file, the connection's settings, the schema, the engine's
// own tables, the objects the program keeps for itself, the engine's code):
// it changes rows only. It is refused, too, more of the engine's
// memory than typedStatementBounds().heapBytes, each with a message saying
// why. The rules, in full, are in TypedStatementRules.h.
// Scopes nest; the outermost sets the bounds and puts back what was before.
class TypedStatements
{
public:
    explicit TypedStatements(Connection &connection);
    ~TypedStatements();
    TypedStatements(const TypedStatements &) = delete;
    TypedStatements &operator=(const TypedStatements &) = delete;

private:
    Connection &m_connection;
    bool m_before;
    // What the outermost scope puts back when it ends.
    bool m_bounded = false;
    qint64 m_softBefore = 0;
    qint64 m_hardBefore = 0;
};

// The memory a typed statement may take (TypedStatements): at most
// heapBytes more of the engine's memory than it held before. No statement of
// the program's own, nor a list of its records, comes near it; a list of a
// typed statement keeps its own bound for the rows it copies (gridByteLimit).
constexpr qint64 kTypedHeapBytes = qint64(256) << 20;
struct TypedBounds
{
    qint64 heapBytes = kTypedHeapBytes;
};
// The bounds in force; tests lower them.
TypedBounds &typedStatementBounds();
// The text of the refusal of a typed statement that needs more.
QString memoryRefusedMessage();

// Scoped transaction. The outermost guard begins; commit() of the outermost
// guard commits. A guard destroyed without commit() (an exception leaving the
// scope) rolls the whole unit back, inner guards included.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

// A read result held in memory: exact row count on open, columns by position
// and by name (ignoring case), move first/next/previous/last, EOF and BOF.
// A recordset opened on "select * from <table> ..." can also add and change rows.
class Recordset
{
public:
    Recordset() = default;

    bool isOpen() const { return m_open; }
    void close();

    int recordCount() const { return int(m_rows.size()); }
    int fieldCount() const { return int(m_columns.size()); }
    QString fieldName(int index) const { return m_columns.value(index); }
    const QStringList &fieldNames() const { return m_columns; }
    int fieldIndex(const QString &name) const; // -1 when missing

    bool eof() const { return m_position >= recordCount() || recordCount() == 0; }
    bool bof() const { return m_position < 0 || recordCount() == 0; }
    int position() const { return m_position; }
    void moveFirst() { m_position = 0; }
    void moveLast() { m_position = recordCount() - 1; }
    void moveNext() { if (m_position < recordCount()) ++m_position; }
    void movePrevious() { if (m_position >= 0) --m_position; }
    void move(int row) { m_position = row; }

    // Value in the current row; DbError when there is no current row or no such column.
    QVariant field(int index) const;
    QVariant field(const QString &name) const;
    QVariant value(int row, int column) const { return m_rows.at(row).at(column); }
    const std::vector<QVariantList> &rows() const { return m_rows; }

    // Editing (single-table "select *" recordsets only).
    bool isUpdatable() const { return !m_table.isEmpty(); }
    void addNew();
    void setField(const QString &name, const QVariant &value);
    void update();

private:
    friend class Connection;
    Connection *m_connection = nullptr;
    bool m_open = false;
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
    std::vector<qint64> m_rowIds; // filled for updatable recordsets
    int m_position = 0;
    QString m_table;
    // Pending edit
    bool m_adding = false;
    QVariantList m_buffer;
    std::vector<bool> m_dirty;
};

} // namespace core::db
