#include "core/ui/Lists.h"

#include "core/Conventions.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Errors.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QTimer>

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

// The rows of FillGrid's statement, read on as the grid asks for them. The
// values are kept as read; their texts are made as rows are shown.
class StatementRows : public GridRowSource
{
public:
    StatementRows(Connection &cnn, db::Statement &&statement, const GridReading &reading)
        : m_cnn(&cnn)
        , m_statement(std::move(statement))
        , m_open(cnn.openToken())
        , m_columns(m_statement.columnCount())
        , m_reading(reading)
        , m_values(size_t(m_columns))
    {
    }

    bool fetch(GridRows &rows, int count) override
    {
        // A connection closed meanwhile ends the rows.
        if (m_open.expired())
            return false;
        // Another statement is running and letting events run: read later.
        if (m_cnn->isBusy())
            return true;
        bool more = true;
        const auto read = [&] { more = readRows(rows, count); };
        const bool first = !m_started;
        m_started = true;
        try {
            if (m_reading.around)
                m_reading.around(read);
            else
                read();
        } catch (const db::StatementCancelled &) {
            // Cancel on the first rows leaves the grid as it was (the caller
            // hears of it); on later rows the list ends where it is, and says
            // so as at a limit: what it shows is not all.
            if (first)
                throw;
            tellLimit();
            return false;
        }
        return more;
    }

private:
    bool readRows(GridRows &rows, int count)
    {
        for (int n = 0; n < count; ++n) {
            if (m_open.expired())
                return false;
            if (m_reading.rowLimit > 0 && m_read >= m_reading.rowLimit) {
                // Rows beyond the limit are left unread; say so when there are any.
                if (m_statement.step())
                    tellLimit();
                return false;
            }
            if (!m_statement.step())
                return false;
            // Each value is weighed, whole, before anything of it is copied:
            // a row that would take the rows past the memory limit is left
            // out, however few rows came before it.
            qsizetype weight = 0;
            for (int c = 0; c < m_columns; ++c) {
                m_values[size_t(c)] = m_statement.stored(c);
                weight += GridRows::weightOf(m_values[size_t(c)].bytes.size());
            }
            if (m_reading.byteLimit > 0 && rows.countedBytes() + weight > m_reading.byteLimit) {
                tellLimit();
                return false;
            }
            for (const db::Statement::Stored &value : m_values) {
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
        }
        return true;
    }

    void tellLimit() const
    {
        if (m_reading.onLimit) {
            m_reading.onLimit(m_read);
            return;
        }
        // Told once the read is over: it may run inside another window's wait.
        const QString message = gridLimitMessage(m_read);
        QTimer::singleShot(0, qApp, [message] { MsgBox(message, vbExclamation, QStringLiteral("List")); });
    }

    Connection *m_cnn;
    db::Statement m_statement;
    std::weak_ptr<const void> m_open;
    int m_columns;
    GridReading m_reading;
    std::vector<db::Statement::Stored> m_values; // the row being read
    qsizetype m_read = 0;
    bool m_started = false; // the first rows have been asked for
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
    const int columns = statement.columnCount();
    QStringList header;
    if (numbered)
        header.append(QStringLiteral("S.NO"));
    for (int c = 0; c < columns; ++c)
        header.append(statement.columnName(c));
    GridRows body(columns, nullText, numbered);
    auto more = std::make_unique<StatementRows>(cnn, std::move(statement), reading);
    if (!more->fetch(body, kFirstRows))
        more.reset();
    grid.setContents(header, std::move(body), std::move(more));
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
