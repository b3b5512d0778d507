#include "core/ui/Lists.h"

#include "core/Conventions.h"
#include "core/ui/Grid.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace core {

using db::Connection;
using db::Params;

namespace {

const QString kSixBlanks = QStringLiteral("      ");

// The first column of every row as item texts.
QStringList itemTexts(Connection &cnn, const QString &sql, bool twoCols, const Params &params)
{
    db::Statement statement = cnn.prepare(sql);
    statement.bindAll(params);
    QStringList items;
    while (statement.step()) {
        QString item = cellText(statement.value(0));
        if (twoCols)
            item += kSixBlanks + cellText(statement.value(1));
        items.append(item);
    }
    return items;
}

} // namespace

QString cellText(const QVariant &value)
{
    return textOf(value);
}

void FillGrid(Connection &cnn, const QString &sql, FlexGrid &grid, const Params &params)
{
    QStringList header{QStringLiteral("S.NO")};
    std::vector<QString> body;
    try {
        db::Statement statement = cnn.prepare(sql);
        statement.bindAll(params);
        const int columns = statement.columnCount();
        for (int c = 0; c < columns; ++c)
            header.append(statement.columnName(c));
        const QString zero = QStringLiteral("0");
        for (int row = 1; statement.step(); ++row) {
            body.push_back(QString::number(row));
            for (int c = 0; c < columns; ++c) {
                if (statement.isNull(c))
                    body.push_back(zero);
                else
                    body.push_back(cellText(statement.value(c)));
            }
        }
    } catch (const db::DbError &) {
        grid.setContents({QStringLiteral("S.NO")}, {QString()});
        grid.setFixedRows(1);
        throw;
    }
    grid.setContents(header, std::move(body));
    grid.setFixedRows(1);
    grid.setColWidth(0, 0);
    if (grid.cols() > 1)
        grid.setColWidth(1, 600);
    for (int c = 2; c < grid.cols(); ++c)
        grid.setColWidth(c, 1500);
}

void FillCombo(Connection &cnn, const QString &sql, QComboBox &cbo, bool twoCols, const Params &params)
{
    {
        const QSignalBlocker blocker(&cbo);
        cbo.clear();
    }
    const QStringList items = itemTexts(cnn, sql, twoCols, params);
    if (items.isEmpty())
        return;
    {
        const QSignalBlocker blocker(&cbo);
        cbo.addItems(items);
        cbo.setCurrentIndex(-1);
    }
    cbo.setCurrentIndex(0);
}

void FillCombo(Connection &cnn, const QString &sql, QListWidget &list, bool twoCols, const Params &params)
{
    {
        const QSignalBlocker blocker(&list);
        list.clear();
    }
    const QStringList items = itemTexts(cnn, sql, twoCols, params);
    if (items.isEmpty())
        return;
    {
        const QSignalBlocker blocker(&list);
        list.addItems(items);
        list.setCurrentRow(-1);
    }
    list.setCurrentRow(0);
}

} // namespace core
