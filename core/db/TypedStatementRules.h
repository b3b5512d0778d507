#pragma once

// What a statement may do on the program's connection, in one place: the
// engine's authorizer and the printf() guard that every connection gets, and
// the bounds of a statement a user typed (TypedStatements, Connection.h).
// Only the database layer includes this file.
//
// For every statement, whoever's:
// - BEGIN, COMMIT, END, ROLLBACK, SAVEPOINT and RELEASE are refused: the
//   program's transactions are Transaction's alone (the connection's own
//   BEGIN IMMEDIATE, COMMIT and ROLLBACK pass);
// - a trigger that is not the program's and writes one of the objects the
//   program keeps for itself (programObjects(), Migrations.h) is refused,
//   naming it, when a statement that fires it is compiled. The console
//   makes no trigger; an older database may still hold such a trigger.
//
// For text a user typed (the SQL console), compiled while a TypedStatements
// scope lives, besides:
// - ATTACH, DETACH and VACUUM INTO (the console works on the program's own
//   database, and an attach creates a file wherever its path points);
// - VACUUM (it rewrites the whole file under every other copy of the program);
// - load_extension() and fts3_tokenizer() (it hands out the addresses of the
//   engine's code; its form that takes one is off on every connection);
// - every change of the schema, in any schema (main or temp) and however it
//   is written: creating a table (as a select too), a virtual table, a view,
//   an index or a trigger; altering a table (renaming it, adding, renaming or
//   dropping a column); dropping a table or a view. Each is refused naming
//   the statement ("CREATE INDEX y2 ON Godown"): the console changes rows.
//   An object made there would run inside the program's later saves, where
//   neither the console's memory bound nor its Cancel reaches (a trigger, an
//   index on an expression, a column's check or generated value), or cut the
//   program off from what it keeps of its own (its triggers go with a table
//   dropped, the engine rewrites them under a table or column renamed). The
//   one change left is dropping a trigger or index that is not the program's
//   (an older file may hold one); the program's own triggers
//   (programObjects()) and indexes (those the migration steps make) stay;
// - writing the engine's own tables (sqlite_stat1, sqlite_stat4,
//   sqlite_sequence; the schema table the connection's defensive mode keeps
//   from every statement), and ANALYZE, which writes sqlite_stat1: the engine
//   plans every statement of the program by its statistics;
// - every PRAGMA but those that only report: a schema's tables, columns,
//   indexes and keys (table_info, index_list, foreign_key_check, ...), the
//   checks (integrity_check, quick_check) and, given no value, the settings
//   (cache_size, journal_mode, user_version, ...). A pragma given a value
//   changes the connection or the file, and is refused naming it. The
//   pragma functions of a select (pragma_table_info('Lease')) only read;
// - dropping or writing the objects the program keeps for itself, refused
//   naming the object (the program's own triggers still write them for what
//   a typed statement writes into the business tables);
// - printf() or format() asked to repeat a "%c" more times than the
//   statement's memory bound has bytes: refused before the text is made,
//   naming the count (the engine would append the character once per
//   repetition, and go on after its memory has run out);
// - more of the engine's memory than typedStatementBounds().heapBytes beyond
//   what it held when the scope began (a value too big for the engine is
//   refused as well): such a statement fails at once with
//   memoryRefusedMessage(), its changes undone, and the program goes on.
//   The bound is the engine's, for the whole process: the program runs one
//   statement at a time, and while the typed one runs (its progress ticks
//   and lock waits included) no other statement may start.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace core::db {

// What the rules know of the statement being compiled or run on one
// connection, and why they refused it.
struct TransactionGate
{
    // One of the connection's own statements (BEGIN IMMEDIATE, COMMIT, ROLLBACK).
    bool ownStatement = false;
    // Compiling or running text a user typed (TypedStatements).
    bool typed = false;
    // Inside prepare rather than step.
    bool compiling = false;
    // Why the rules refused the statement being compiled or run.
    const char *refusal = nullptr;
    QByteArray refusedPragma;
    // The program's object a refusal names (or the engine's table, or the
    // change of the schema), what it is kept for, and the trigger that would
    // have written it.
    QByteArray refusedObject;
    const char *keptFor = nullptr;
    QByteArray refusedTrigger;
    // How many times printf() was asked to repeat a character.
    qint64 refusedRepeats = 0;
    // The statement being compiled drops a trigger or index that is not the
    // program's: the engine's own tables are written for it.
    bool dropping = false;
    // The engine's own printf() and format(), on a connection of their own
    // with no database, one statement per number of arguments.
    sqlite3 *printfEngine = nullptr;
    std::vector<sqlite3_stmt *> printfStatements;

    void closePrintfEngine();
    ~TransactionGate();
};

// Puts the rules on a connection just opened: the authorizer, and printf()
// and format() with the guard for typed statements.
void installStatementRules(sqlite3 *handle, TransactionGate &gate);

// Why a statement failed with the engine's result code `rc` (of prepare or
// step), when the rules refused it: the refusal recorded (then cleared), or,
// for a typed statement, its memory bound. A null text otherwise.
QString refusalOf(TransactionGate &gate, int rc);

} // namespace core::db
