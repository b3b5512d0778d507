/*
 * Writes keyed rows and checks references, using statements built from table and column names that
 * must be plain identifiers. saveByKey counts the rows matching a key inside one transaction, then
 * updates, inserts or leaves the data alone, and reports which it did. addedMeanwhile and
 * renumbered build the message shown when another user took the number, and firstReference finds
 * the first table still pointing at a key.
 */
#include "core/Records.h"

#include <QRegularExpression>

#include <stdexcept>

namespace core {

namespace {

// Names are pasted into the statement, so they must be plain names.
const QString &checkedName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A name like Bills or cust_2 passes; one holding a space, dot or quote throws before any SQL
    // runs.
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument("not a plain table or column name: " + name.toStdString());
    return name;
}

// A write that a trigger quietly skipped is no save: the caller would report
// success for a row that was never written.
void requireOneRow(int written)
{
    // Writing 0 or 2 rows both throw; inside saveByKey this skips the commit.
    if (written != 1)
        throw db::DbError(QStringLiteral("The record was not saved: the database wrote %1 rows.").arg(written));
}

} // namespace

SaveOutcome saveByKey(db::Connection &cnn, const KeyedRow &row)
{
    if (row.key.empty())
        throw std::invalid_argument("saveByKey needs a key");
    // Turns fields into "column=?" texts, with their values in the same order, so placeholders and
    // parameters line up.
    const auto assignments = [](const std::vector<Field> &fields, QStringList &texts, db::Params &values) {
        for (const Field &field : fields) {
            texts << checkedName(field.column) + QStringLiteral("=?");
            values << field.value;
        }
    };
    const QString &table = checkedName(row.table);
    QStringList where, sets, columns;
    db::Params keyValues, setValues, insertValues;
    assignments(row.key, where, keyValues);
    assignments(row.values, sets, setValues);
    // Insert columns are key, then values, then insertOnly, in the same order as insertValues;
    // insertOnly fields are written only when a row is new.
    for (const auto *fields : {&row.key, &row.values, &row.insertOnly}) {
        for (const Field &field : *fields) {
            columns << checkedName(field.column);
            insertValues << field.value;
        }
    }
    const QString criteria = where.join(QStringLiteral(" and "));

    db::Transaction transaction(cnn);
    // Example: key {CID=7} on Customer runs "select count(*) from Customer where CID=?" with 7
    // bound.
    const int found = cnn.scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, criteria), keyValues).toInt();
    SaveOutcome outcome = SaveOutcome::Ambiguous; // more than one: nothing written, the caller's unit goes on
    // With newWhenSeen set, any match, even a single one, leaves the row untouched and reports
    // AddedMeanwhile.
    if (found > 0 && row.newWhenSeen) {
        outcome = SaveOutcome::AddedMeanwhile; // another copy's record: kept whole
    } else if (found == 1) {
        // With no value fields, the match alone counts as Updated.
        if (!sets.isEmpty())
            requireOneRow(cnn.execute(QStringLiteral("update %1 set %2 where %3")
                                          .arg(table, sets.join(QStringLiteral(", ")), criteria),
                                      setValues + keyValues));
        outcome = SaveOutcome::Updated;
    } else if (found == 0) {
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        requireOneRow(cnn.execute(
            QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QStringLiteral(", ")), marks),
            insertValues));
        outcome = SaveOutcome::Inserted;
    }
    // Ambiguous and AddedMeanwhile also reach the commit, having written nothing.
    transaction.commit();
    return outcome;
}

namespace {
const QString kSaveUnderAnother = QStringLiteral("Save it under another number.");
}

Refusal addedMeanwhile(const QString &what, const QVariant &number, const QString &field)
{
    return Refusal{.message = QStringLiteral("%1 %2 was added by another user while this one was being entered. "
                                             "Nothing was saved; what you typed is still here. ")
                                  .arg(what, number.toString())
                              + kSaveUnderAnother,
                   .title = what,
                   .field = field,
                   .takenMeanwhile = true};
}

Refusal renumbered(Refusal refusal, const QVariant &next)
{
    // Example: the addedMeanwhile message loses its closing "Save it under another number." and
    // takes the new-number sentence in its place.
    if (refusal.message.endsWith(kSaveUnderAnother))
        refusal.message.chop(kSaveUnderAnother.size());
    // With no further refusal the user is told to save again; otherwise the remaining refusal text
    // follows the new number.
    if (refusal.stillRefused.isEmpty())
        refusal.message += QStringLiteral("It now has the new number %1: save again to keep it.").arg(next.toString());
    else
        refusal.message += QStringLiteral("It now has the new number %1. ").arg(next.toString()) + refusal.stillRefused;
    return refusal;
}

std::optional<ReferenceGuard> firstReference(db::Connection &cnn, const std::vector<ReferenceGuard> &guards,
                                             const QVariant &key)
{
    for (const ReferenceGuard &guard : guards) {
        const QString sql = QStringLiteral("select 1 from %1 where %2=? limit 1")
                                .arg(checkedName(guard.table), checkedName(guard.column));
        // Guards are tried in order, and each query stops at one row; the first guard whose table
        // references the key is returned.
        if (cnn.query(sql, {key}).recordCount() > 0)
            return guard;
    }
    return std::nullopt;
}

} // namespace core
