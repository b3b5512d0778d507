#include "core/ui/Lists.h"

#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Errors.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QPointer>
#include <QStyleFactory>
#include <QTimer>

#include <limits>
#include <optional>
#include <utility>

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

// The application's style, but a combo box's list drops down below the box,
// as wide as the box, in place of the style's own list over it that takes the
// width of its widest item.
class ListBelowStyle : public QProxyStyle
{
public:
    explicit ListBelowStyle(QObject *owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(owner);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// What is left to read of a list filled by FillComboWhenOpened: its
// statement, read whole on the clerk's first step into the list. A child of
// the box, gone once the list is read.
class RestOfList : public QObject
{
public:
    RestOfList(QComboBox &box, Connection &cnn, const QString &sql, bool twoCols, const Params &params)
        : QObject(&box)
        , m_box(&box)
        , m_cnn(&cnn)
        , m_sql(sql)
        , m_twoCols(twoCols)
        , m_params(params)
    {
        setObjectName(QStringLiteral("restOfList"));
        box.installEventFilter(this);
        // Hundreds of thousands of items: the drop-down list is as wide as the
        // box and every row as high as the first, so that showing it measures
        // no item's text (the style's own list would measure every one).
        if (auto *list = qobject_cast<QListView *>(box.view()))
            list->setUniformItemSizes(true);
        if (!dynamic_cast<ListBelowStyle *>(box.style()))
            box.setStyle(new ListBelowStyle(&box));
    }

    static RestOfList *of(const QComboBox &box)
    {
        return box.findChild<RestOfList *>(QStringLiteral("restOfList"), Qt::FindDirectChildrenOnly);
    }

    // Replaces the box's items with every row, the item shown staying current.
    void read()
    {
        const QStringList items = itemTexts(*m_cnn, m_sql, m_twoCols, m_params);
        m_box->removeEventFilter(this);
        // An editable box may show a text the program set, item or not; it keeps it.
        QLineEdit *edit = m_box->lineEdit();
        const int current = m_box->currentIndex();
        const QString shown = edit ? edit->text() : current >= 0 ? m_box->itemText(current) : QString();
        const int again = shown.isEmpty() ? -1 : int(items.indexOf(shown));
        {
            const QSignalBlocker quiet(m_box);
            const QSignalBlocker quietEdit(edit);
            m_box->clear();
            m_box->addItems(items);
            m_box->setCurrentIndex(again);
            if (edit)
                edit->setText(shown);
        }
        // The item shown is no longer stored: the first is chosen, as at a fill.
        if (!edit && current >= 0 && again < 0 && !items.isEmpty())
            m_box->setCurrentIndex(0);
        // Not deleted at once: the event that asked for the rows may still be on its way here.
        setParent(nullptr);
        deleteLater();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && m_box->isEnabled() && opensOrMoves(event)) {
            try {
                read();
            } catch (const db::DbError &error) {
                ui::kit::showError(error, m_box->window());
                return true; // the list stays unread, the step not taken
            }
        }
        return false;
    }

private:
    static bool opensOrMoves(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_F4:
            case Qt::Key_Space:
                return true;
            default:
                return false;
            }
        default:
            return false;
        }
    }

    QComboBox *m_box;
    Connection *m_cnn;
    QString m_sql;
    bool m_twoCols;
    Params m_params;
};

void forgetRest(QComboBox &box)
{
    if (RestOfList *rest = RestOfList::of(box)) {
        box.removeEventFilter(rest);
        rest->setParent(nullptr);
        rest->deleteLater();
    }
}

// Where a list's notes go: kept until the grid has its rows, then shown on
// the grid's note line.
struct GridNote
{
    QPointer<FlexGrid> grid;
    QString pending;
    void tell(const QString &note)
    {
        if (grid)
            grid->setNote(note);
        else
            pending = note;
    }
};

// A value read as the key of a list's last row, for the next block's statement.
QVariant keyValue(const db::Statement::Stored &value)
{
    switch (value.type) {
    case db::Statement::Type::Null: return QVariant();
    case db::Statement::Type::Integer: return QVariant(value.integer);
    case db::Statement::Type::Real: return QVariant(value.real);
    case db::Statement::Type::Text: return QString::fromUtf8(value.bytes);
    case db::Statement::Type::Blob: return QByteArray(value.bytes.data(), value.bytes.size());
    }
    return QVariant();
}

QString quotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The rows of FillGrid's statement, read on as the grid asks for them, a
// block at a time, each block a statement of its own (see GridReading). The
// values are kept as read; their texts are made as rows are shown.
class StatementRows : public GridRowSource
{
public:
    StatementRows(Connection &cnn, const QString &sql, const Params &params, db::Statement &&first,
                  const GridReading &reading, std::shared_ptr<GridNote> note)
        : m_cnn(&cnn)
        , m_sql(sql)
        , m_params(params)
        , m_statement(std::move(first))
        , m_open(cnn.openToken())
        , m_columns(m_statement->columnCount())
        , m_shown(reading.shownColumns > 0 ? std::min(reading.shownColumns, m_columns) : m_columns)
        , m_reading(reading)
        , m_note(std::move(note))
        , m_values(size_t(m_columns))
    {
        m_partial = reading.partialFirst;
        for (const QString &name : reading.key) {
            int at = -1;
            for (int c = 0; c < m_columns && at < 0; ++c) {
                if (m_statement->columnName(c).compare(name, Qt::CaseInsensitive) == 0)
                    at = c;
            }
            if (at < 0)
                throw db::DbError(QStringLiteral("The list's key column %1 is not among its columns.").arg(name));
            m_keyAt.push_back(at);
        }
    }

    int shownColumns() const { return m_shown; }
    // The name of a column, before the first rows are read.
    QString columnName(int column) const { return m_statement->columnName(column); }

    bool fetch(GridRows &rows, int count) override
    {
        // A connection closed meanwhile ends the rows.
        if (m_open.expired()) {
            m_statement.reset();
            return false;
        }
        // Another statement is running and letting events run: read later.
        if (m_cnn->isBusy())
            return true;
        Outcome outcome = Outcome::End;
        const auto read = [&] { outcome = readBlock(rows, count); };
        const bool first = !m_started;
        m_started = true;
        try {
            if (m_reading.around)
                m_reading.around(read);
            else
                read();
        } catch (const db::StatementCancelled &) {
            m_statement.reset();
            // Cancel on the first rows leaves the grid as it was (the caller
            // hears of it); on later rows the list ends where it is, and says
            // so as at a limit: what it shows is not all.
            if (first)
                throw;
            tellLimit();
            return false;
        } catch (...) {
            m_statement.reset();
            throw;
        }
        // The block's statement ends with the block: no read stays open
        // while the program idles.
        m_statement.reset();
        switch (outcome) {
        case Outcome::More: return true;
        case Outcome::End: return false;
        case Outcome::Limit: tellLimit(); return false;
        case Outcome::Changed: m_note->tell(gridChangedMessage(m_read)); return false;
        }
        return false;
    }

private:
    enum class Outcome { More, End, Limit, Changed };
    static constexpr int kBlockMs = 100;

    // The statement that reads on after the rows read so far.
    void prepareNext()
    {
        Params params = m_params;
        if (m_keyAt.empty()) {
            m_statement = m_cnn->prepare(m_sql);
            m_statement->bindAll(params);
            return;
        }
        QStringList names;
        for (const QString &name : m_reading.key)
            names << quotedName(name);
        QString sql = m_sql;
        QString where;
        if (m_reading.startingAt) {
            // The statement itself reads from the next row's first key
            // column on.
            const GridReading::Statement from = m_reading.startingAt(m_nextFirst);
            sql = from.sql;
            params = from.params;
            m_partial = from.partial;
        } else if (!m_nextFirst.isNull()) {
            // The first key column from the next row's value on, as a plain
            // range the engine can find in an index.
            where = names.front() + QStringLiteral(" >= ? AND ");
            params << m_nextFirst;
        }
        // Then the rows after the last one in the key's order (a Null sorts
        // before every value).
        QStringList after;
        for (qsizetype i = 0; i < names.size(); ++i) {
            QStringList terms;
            for (qsizetype j = 0; j < i; ++j) {
                terms << names[j] + QStringLiteral(" IS ?");
                params << m_lastKey[size_t(j)];
            }
            if (m_lastKey[size_t(i)].isNull()) {
                terms << names[i] + QStringLiteral(" IS NOT NULL");
            } else {
                terms << names[i] + QStringLiteral(" > ?");
                params << m_lastKey[size_t(i)];
            }
            after << QLatin1Char('(') + terms.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        }
        where += QLatin1Char('(') + after.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        // The statement's own ORDER BY gives the order. One outside it as
        // well would have the engine drop the inner one and sort the whole
        // rest again for every block; without it, the condition goes into
        // the statement (into each branch of a UNION ALL) and the engine
        // reads on from the last key.
        m_statement = m_cnn->prepare(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") WHERE ") + where);
        m_statement->bindAll(params);
    }

    Outcome readBlock(GridRows &rows, int count)
    {
        const bool resumed = m_read > 0;
        QElapsedTimer clock;
        clock.start();
        if (!m_statement)
            prepareNext();
        db::Statement &statement = *m_statement;
        bool row = statement.step();
        qint64 toFirstRow = clock.elapsed();
        const bool afterPartEnded = std::exchange(m_partEnded, false);
        if (!row) {
            // The block before saw a row after its last one, unless it ended
            // with its statement's part of the rest.
            if (!resumed)
                return Outcome::End;
            if (afterPartEnded && m_stamp && m_cnn->dataStamp() == *m_stamp)
                return Outcome::End;
            return Outcome::Changed;
        }
        // The statement now holds the read: the stamp names the data this
        // whole block reads.
        const db::Connection::DataStamp stamp = m_cnn->dataStamp();
        if (m_stamp && !(stamp == *m_stamp))
            return Outcome::Changed;
        m_stamp = stamp;
        if (resumed && m_keyAt.empty()) {
            // The rows read so far come again first.
            for (qsizetype n = 0; n < m_read; ++n) {
                if (!statement.step())
                    return Outcome::Changed;
            }
            toFirstRow = clock.elapsed();
        }
        // A block read while the program idles is measured by time, not
        // rows: kBlockMs, or as long as its statement took to give its first
        // new row when that was longer (a list the engine sorts whole, such
        // as the sale and profit report's, orders the rest again for each
        // block, and a list without a key passes over the rows it has: it
        // reads on as long, so that starting again costs at most half of
        // each block). Another copy's save waits for one block at most. Each block costs more than its rows (the statement
        // starts again, and every branch of a merged list finds its place),
        // so shorter blocks make the whole list slower: at ten years the cash
        // book's 5.2 million rows take 1.6 times one statement's read with
        // 100 ms, 2.9 times with 40 ms.
        const bool timed = resumed && count != std::numeric_limits<int>::max();
        const qint64 budget = std::max<qint64>(kBlockMs, toFirstRow);
        const int asked = count;
        if (timed)
            count = std::numeric_limits<int>::max() / 4;
        for (qint64 n = 0; row; ++n, row = statement.step()) {
            if (m_open.expired())
                return Outcome::End;
            if (n >= count) {
                if (m_keyAt.empty())
                    return Outcome::More;
                // A keyed block reads on to the end of its last row's first
                // key value, so that the next starts at the next value with
                // nothing to pass over (the cash book's next day); a value
                // of very many rows is left in the middle.
                m_nextFirst = keyValue(statement.stored(m_keyAt.front()));
                if (!(m_nextFirst == m_lastKey.front()))
                    return Outcome::More;
                if (n >= count + qint64(asked) || (timed && clock.elapsed() >= 2 * budget + kBlockMs)) {
                    m_nextFirst = m_lastKey.front();
                    return Outcome::More;
                }
            }
            // Rows beyond the limit are left unread.
            if (m_reading.rowLimit > 0 && m_read >= m_reading.rowLimit)
                return Outcome::Limit;
            // Each value is weighed, whole, before anything of it is copied:
            // a row that would take the rows past the memory limit is left
            // out, however few rows came before it.
            qsizetype weight = 0;
            for (int c = 0; c < m_columns; ++c) {
                m_values[size_t(c)] = statement.stored(c);
                if (c < m_shown)
                    weight += GridRows::weightOf(m_values[size_t(c)].bytes.size());
            }
            if (m_reading.byteLimit > 0 && rows.countedBytes() + weight > m_reading.byteLimit)
                return Outcome::Limit;
            for (int c = 0; c < m_shown; ++c) {
                const db::Statement::Stored &value = m_values[size_t(c)];
                switch (value.type) {
                case db::Statement::Type::Null: rows.appendNull(); break;
                case db::Statement::Type::Integer: rows.appendInteger(value.integer); break;
                case db::Statement::Type::Real: rows.appendReal(value.real); break;
                case db::Statement::Type::Text: rows.appendText(value.bytes); break;
                case db::Statement::Type::Blob: rows.appendBlob(value.bytes); break;
                }
            }
            rows.endRow();
            ++m_read;
            if (timed && n + 1 < count && (n % 256) == 255 && clock.elapsed() >= budget)
                count = int(n + 1);
            // The last row of the block: the next block reads on after its key.
            if (n + 1 >= count && !m_keyAt.empty()) {
                m_lastKey.clear();
                for (const int at : m_keyAt)
                    m_lastKey.push_back(keyValue(m_values[size_t(at)]));
            }
        }
        if (m_partial && m_read > 0 && !m_keyAt.empty()) {
            // The statement gave a part of the rest: read on from the last
            // row's key.
            m_lastKey.clear();
            for (const int at : m_keyAt)
                m_lastKey.push_back(keyValue(m_values[size_t(at)]));
            m_nextFirst = m_lastKey.front();
            m_partEnded = true;
            return Outcome::More;
        }
        return Outcome::End;
    }

    void tellLimit() const
    {
        if (m_reading.onLimit)
            m_reading.onLimit(m_read);
        else
            m_note->tell(gridLimitMessage(m_read));
    }

    Connection *m_cnn;
    QString m_sql;
    Params m_params;
    std::optional<db::Statement> m_statement; // open only while a block is read
    std::weak_ptr<const void> m_open;
    int m_columns;
    int m_shown;
    GridReading m_reading;
    std::shared_ptr<GridNote> m_note;
    std::vector<int> m_keyAt;                         // the key's columns
    std::vector<QVariant> m_lastKey;                  // the key of the last row read
    QVariant m_nextFirst;                             // the first key column of the next row
    std::optional<db::Connection::DataStamp> m_stamp; // the data the blocks read so far
    std::vector<db::Statement::Stored> m_values;      // the row being read
    qsizetype m_read = 0;
    bool m_started = false; // the first rows have been asked for
    bool m_partial = false; // the statement gives a part of the rest (GridReading::Statement::partial)
    bool m_partEnded = false; // the last block ended with its statement's part
};

} // namespace

qsizetype &gridByteLimit()
{
    static qsizetype limit = kGridByteLimit;
    return limit;
}

QString gridLimitMessage(qsizetype shown)
{
    if (shown == 0)
        return QStringLiteral("The list shows no rows: the first row alone takes more memory than a list may hold.");
    return QStringLiteral("The list shows the first %1 rows only; the statement has more.")
        .arg(QLocale(QLocale::English).toString(shown));
}

QString gridChangedMessage(qsizetype shown)
{
    return QStringLiteral("Rows were saved or deleted while this list was read: it shows the first %1 rows as they "
                          "were before. Show the list again to see it whole.")
        .arg(QLocale(QLocale::English).toString(shown));
}

QString cellText(const QVariant &value)
{
    return textOf(value);
}

void readIntoGrid(Connection &cnn, const QString &sql, const Params &params, FlexGrid &grid, bool numbered,
                  const QString &nullText, const GridReading &reading)
{
    // Enough rows for the first screens; the rest are read as the grid needs them.
    constexpr int kFirstRows = 1000;
    db::Statement statement = cnn.prepare(sql);
    statement.bindAll(params);
    auto note = std::make_shared<GridNote>();
    auto more = std::make_unique<StatementRows>(cnn, sql, params, std::move(statement), reading, note);
    const int columns = more->shownColumns();
    QStringList header;
    if (numbered)
        header.append(QStringLiteral("S.NO"));
    for (int c = 0; c < columns; ++c)
        header.append(more->columnName(c));
    GridRows body(columns, nullText, numbered);
    if (!more->fetch(body, kFirstRows))
        more.reset();
    grid.setContents(header, std::move(body), std::move(more));
    // What the first rows had to say shows once the grid holds them.
    note->grid = &grid;
    if (!note->pending.isEmpty())
        grid.setNote(note->pending);
}

void FillGrid(Connection &cnn, const QString &sql, FlexGrid &grid, const Params &params)
{
    FillGrid(cnn, sql, grid, params, {});
}

void FillGrid(Connection &cnn, const QString &sql, FlexGrid &grid, const Params &params, const GridReading &reading)
{
    try {
        readIntoGrid(cnn, sql, params, grid, true, QStringLiteral("0"), reading);
    } catch (const db::StatementCancelled &) {
        // Cancel of the first read: the grid keeps what it showed.
        throw;
    } catch (const db::DbError &) {
        grid.setContents({QStringLiteral("S.NO")}, std::vector<QString>{QString()});
        grid.setFixedRows(1);
        throw;
    }
    grid.setFixedRows(1);
    grid.setColWidth(0, 0);
    if (grid.cols() > 1)
        grid.setColWidth(1, 600);
    for (int c = 2; c < grid.cols(); ++c)
        grid.setColWidth(c, 1500);
}

void FillCombo(Connection &cnn, const QString &sql, QComboBox &cbo, bool twoCols, const Params &params)
{
    forgetRest(cbo);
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

void FillComboWhenOpened(Connection &cnn, const QString &sql, QComboBox &cbo, bool twoCols, const Params &params)
{
    forgetRest(cbo);
    {
        const QSignalBlocker blocker(&cbo);
        cbo.clear();
    }
    // The first row alone: the engine keeps only the best row of an ordered statement.
    const QStringList first = itemTexts(cnn, QStringLiteral("select * from (%1) limit 1").arg(sql), twoCols, params);
    if (first.isEmpty())
        return;
    new RestOfList(cbo, cnn, sql, twoCols, params);
    {
        const QSignalBlocker blocker(&cbo);
        cbo.addItems(first);
        cbo.setCurrentIndex(-1);
    }
    cbo.setCurrentIndex(0);
}

void fillWholeList(QComboBox &cbo)
{
    if (RestOfList *rest = RestOfList::of(cbo))
        rest->read();
}

bool wholeListPending(const QComboBox &cbo)
{
    return RestOfList::of(cbo) != nullptr;
}

} // namespace core
