/*
 * Adds the GID2 column to Lease inside one transaction and fills its empty values with 0, and
 * tells whether the column had to be added. It also searches the PATH for the first calculator
 * program found from a fixed list.
 */
#include "core/FrameCommands.h"

#include <QStandardPaths>

namespace core {

namespace {

// The "1=0" probe fetches no rows and only fails when GID2 is not a column.
bool leaseHasGid2(db::Connection &cnn)
{
    try {
        cnn.query(QStringLiteral("select GID2 from Lease where 1=0"));
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

} // namespace

DatabaseUpdateResult DatabaseUpdate(db::Connection &cnn)
{
    db::Transaction transaction(cnn);
    DatabaseUpdateResult result = DatabaseUpdateResult::ColumnAdded;
    try {
        cnn.execute(QStringLiteral("Alter table LEASE add column GID2 long"));
    } catch (const db::DbError &) {
        // When the column is truly missing, the original error passes on and commit is never
        // reached.
        if (!leaseHasGid2(cnn))
            throw;
        result = DatabaseUpdateResult::ColumnExisted;
    }
    // This runs in both cases, so rows left from an earlier add also get 0.
    cnn.execute(QStringLiteral("Update Lease set GID2=0 where GID2 is null"));
    transaction.commit();
    return result;
}

QStringList calculatorPrograms()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),       QStringLiteral("galculator"),
            QStringLiteral("mate-calc"),        QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QString findCalculator(const QStringList &programs)
{
    for (const QString &program : programs) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

} // namespace core
