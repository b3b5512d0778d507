/*
 * Builds a four-tab window, one tab each for Company, Supplier, Dealer and Godown records,
 * entirely from the static table in tabRows(); each tab gets a code box with a new-code button,
 * its field boxes, a search box with optional order options and a list grid. The shared Add /
 * Save, Delete, Clear and Print buttons act on whichever tab is current, found through current().
 * Load() fills every tab's list and code; Save() asks, checks, fills blank defaults, then writes,
 * starting over once when another copy stored the code first. Picking a grid row copies it into
 * its tab's boxes.
 */
#include "masterdata/ui/frmAdd.h"

#include "core/ui/Grid.h"
#include "core/ui/MessageService.h"
#include "core/Session.h"
#include "core/ui/kit/Kit.h"
#include "reports/ui/ShowReport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

namespace masterdata::ui {

namespace kit = core::ui::kit;

namespace {

// One box of a tab: `name` becomes its object name, which the key table and the Enter chain refer
// to; a maxLength of 0 leaves a single-line box unlimited.
struct BoxRow
{
    const char *name;
    const char *label;
    core::KeyFilter filter = core::KeyFilter::NoSqlChars;
    int maxLength = 0;
    bool multiline = false;
    // Null means the box may stay blank: passChecks adds a check only for rows that carry a
    // refusal.
    const char *refusal = nullptr; // the check's message when the box is blank
    const char *refusalTitle = nullptr;
};

struct OptionRow
{
    const char *name;
    const char *caption;
};

// One tab of the window: its boxes in entry order, its search and its grid.
struct TabRow
{
    Master master;
    const char *caption;
    const char *frame;
    // Also the first link of the tab's Enter chain, before the boxes in `fields`.
    BoxRow code; // its refusal: blank, or a number beyond 32 bits
    const char *newCode;
    // Their order is the entry order, the Enter order and the column order of the list after
    // MasterListFirstField.
    std::vector<BoxRow> fields;
    const char *searchFrame;
    BoxRow search;
    // When empty, as for Dealer, the Tab's bySerial stays null and list() and Print() then order
    // by serial.
    OptionRow byName;   // name empty: no order options
    OptionRow bySerial;
    bool serialChosen;
    const char *grid;
    // Column widths in twips, handed to bindGrid and summed for the grid's minimum width.
    std::vector<int> widths;
    // True puts the focus on the code box after a pick, otherwise on the first field.
    bool pickFocusOnCode;
};

using core::KeyFilter;

// Built once on first use; the array order must match the numbering of Master, since tabRowOf
// indexes it by Master and current() maps tab positions to m_tabs entries indexed the same way.
const std::array<TabRow, 4> &tabRows()
{
    static const std::array<TabRow, 4> rows{{
        {.master = Master::Company,
         .caption = "&Company",
         .frame = "Add Company",
         .code = {"cText1", "Code", KeyFilter::NoSqlChars, 0, false, "Company Code is invalid", "Code"},
         .newCode = "cCommand5",
         .fields = {{"cText2", "Company Name", KeyFilter::NoSqlChars, 0, false, "Company name is invalid", "Name"},
                    {"Text24", "Short Name", KeyFilter::NoSqlChars, 3},
                    {"Text9", "Address"},
                    {"Text10", "Contact Number"}},
         .searchFrame = "Serach List",
         .search = {"cText4", "Search  Text", KeyFilter::None},
         .byName = {"cxpOption1", "Name"},
         .bySerial = {"cxpOption2", "Serial"},
         .serialChosen = false,
         .grid = "cMSC",
         .widths = {800, 3500, 800, 2500, 2500},
         .pickFocusOnCode = true},
        {.master = Master::Supplier,
         .caption = "&Supplier",
         .frame = "Add Supplier",
         .code = {"Text7", "Code", KeyFilter::Numbers, 0, false, "Supplier Code is invalid", "Code"},
         .newCode = "Command5",
         .fields = {{"Text8", "Name", KeyFilter::NoSqlChars, 0, false, "Supplier name is invalid", "Name"},
                    {"Text13", "Address", KeyFilter::NoSqlChars, 0, false, "Supplier Address is invalid", "Address"},
                    {"Text14", "Contact"}},
         .searchFrame = "Search List",
         .search = {"Text28", "Search", KeyFilter::None},
         .byName = {"Option2", "Name"},
         .bySerial = {"Option1", "Serial No"},
         .serialChosen = true,
         .grid = "PMSC",
         .widths = {800, 3000, 2500, 2500, 1200},
         .pickFocusOnCode = false},
        {.master = Master::Dealer,
         .caption = "&Dealer",
         .frame = "Add Dealer",
         .code = {"Text16", "Code", KeyFilter::NoSqlChars, 0, false, "Dealer Code is invalid", "Code"},
         .newCode = "Command2",
         .fields = {{"Text15", "Name", KeyFilter::NoSqlChars, 0, false, "Dealer name is invalid", "Name"},
                    {"Text17", "Address", KeyFilter::NoSqlChars, 0, false, "Dealer Address is invalid", "Address"},
                    {"Text26", "Contact"}},
         .searchFrame = "Search List",
         .search = {"Text20", "Search  Text", KeyFilter::None},
         .byName = {"", ""},
         .bySerial = {"", ""},
         .serialChosen = true,
         .grid = "MSRG",
         .widths = {800, 2500, 4000, 1000, 1000},
         .pickFocusOnCode = false},
        {.master = Master::Godown,
         .caption = "Godown",
         .frame = "Add Godown",
         .code = {"Text5", "Code", KeyFilter::Numbers, 0, false, "Godown Code is invalid", "Code"},
         .newCode = "Command1",
         .fields = {{"Text6", "Name", KeyFilter::NoSqlChars, 0, false, "Godown name is invalid", "Name"},
                    {"Text23", "Place", KeyFilter::NoSqlChars, 10, false, "Godown Place is invalid", "Place"},
                    {"Text31", "Remarks", KeyFilter::NoSqlChars, 10, true}},
         .searchFrame = "Search List",
         .search = {"Text25", "Search  Text", KeyFilter::None},
         .byName = {"Option9", "Name"},
         .bySerial = {"Option8", "Serial No"},
         .serialChosen = true,
         .grid = "AMSC",
         .widths = {800, 3000, 2500, 3500},
         .pickFocusOnCode = false},
    }};
    return rows;
}

const TabRow &tabRowOf(Master master)
{
    return tabRows()[size_t(master)];
}

// A box is either a QLineEdit or, for multiline rows, a QPlainTextEdit; anything that is not a
// line edit is taken to be the latter.
QString boxText(const QWidget *box)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text();
    return static_cast<const QPlainTextEdit *>(box)->toPlainText();
}

void setBoxText(QWidget *box, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setText(text);
    else
        static_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

// A box of several lines that keeps at most `maxLength` characters.
QPlainTextEdit *linesBox(int maxLength, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    // Three text lines plus a margin for the frame.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
    // Cuts any excess after each change, typing or paste alike: with maxLength 10 and a paste
    // leaving 14 characters and the cursor at 14, the text becomes its first 10 and the cursor
    // goes to 10.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() <= maxLength)
            return;
        const int position = box->textCursor().position();
        // Setting the text emits textChanged again, but that pass finds the size within the limit
        // and returns at once.
        box->setPlainText(text.left(maxLength));
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(std::min(position, maxLength));
        box->setTextCursor(cursor);
    });
    return box;
}

QWidget *makeBox(const BoxRow &row, QWidget *parent)
{
    QWidget *box;
    if (row.multiline) {
        // Only rows with multiline set come here, and in the table each of them carries a positive
        // maxLength.
        box = linesBox(row.maxLength, parent);
    } else {
        auto *edit = new QLineEdit(parent);
        if (row.maxLength > 0)
            edit->setMaxLength(row.maxLength);
        box = edit;
    }
    box->setObjectName(QString::fromLatin1(row.name));
    return box;
}

QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Returns true here so Enter can press it.
    b->setAutoDefault(true); // Enter presses the button that has the focus
    return b;
}

} // namespace

frmAdd::frmAdd(QWidget *parent) : WorkingWindow(QStringLiteral("frmAdd"), parent)
{
    setWindowTitle(QStringLiteral("Additin Section"));

    SST = new QTabWidget(this);
    SST->setObjectName(QStringLiteral("SST"));

    cCommand1 = button("cCommand1", "Add / Save", this);
    cCommand2 = button("cCommand2", "Delete", this);
    cCommand3 = button("cCommand3", "Clear", this);
    Command13 = button("Command13", "Print", this);
    Bx = button("Bx", "Close", this);

    std::vector<kit::KeyRow> keys;
    for (const TabRow &tabRow : tabRows()) {
        // m_tabs is indexed by Master, not by tab position; the lambdas below capture this
        // reference, which stays valid as long as the window because the Tab lives in the member
        // array.
        Tab &tab = m_tabs[size_t(tabRow.master)];
        tab.master = tabRow.master;
        auto *page = new QWidget(SST);
        auto *pageLayout = new QHBoxLayout(page);

        auto *entry = new QGroupBox(QString::fromLatin1(tabRow.frame), page);
        auto *form = new QGridLayout(entry);
        tab.code = makeBox(tabRow.code, entry);
        // With auto-default off, Enter on the >> button does nothing; only a click proposes a
        // code.
        auto *newCode = button(tabRow.newCode, ">>", entry);
        newCode->setAutoDefault(false);
        newCode->setMaximumWidth(48);
        tab.code->setMaximumWidth(120);
        // The Company code cannot be typed; it comes from the >> button, a pick or Load. The cast
        // holds because that code row is single-line.
        if (tabRow.master == Master::Company)
            static_cast<QLineEdit *>(tab.code)->setReadOnly(true);
        form->addWidget(new QLabel(QString::fromLatin1(tabRow.code.label), entry), 0, 0);
        form->addWidget(tab.code, 0, 1);
        form->addWidget(newCode, 0, 2, Qt::AlignLeft);
        for (const BoxRow &field : tabRow.fields) {
            QWidget *box = makeBox(field, entry);
            // The code takes row 0, so the fields fill rows 1, 2, … in table order.
            const int row = form->rowCount();
            form->addWidget(new QLabel(QString::fromLatin1(field.label), entry), row, 0, Qt::AlignTop);
            form->addWidget(box, row, 1, 1, 2);
            tab.fields << box;
        }
        // An empty stretching row below the last field keeps the boxes at the top of the frame.
        form->setRowStretch(form->rowCount(), 1);
        form->setColumnStretch(1, 1);
        entry->setFixedWidth(380);

        auto *searchFrame = new QGroupBox(QString::fromLatin1(tabRow.searchFrame), page);
        auto *searchLayout = new QVBoxLayout(searchFrame);
        auto *searchRow = new QHBoxLayout;
        tab.search = static_cast<QLineEdit *>(makeBox(tabRow.search, searchFrame));
        searchRow->addWidget(new QLabel(QString::fromLatin1(tabRow.search.label), searchFrame));
        searchRow->addWidget(tab.search, 1);
        // Order options exist only for tabs whose byName has a name; Dealer has none.
        if (*tabRow.byName.name) {
            auto *order = new QGroupBox(QStringLiteral("Order By"), searchFrame);
            auto *orderLayout = new QHBoxLayout(order);
            auto *byName = new QRadioButton(QString::fromLatin1(tabRow.byName.caption), order);
            byName->setObjectName(QString::fromLatin1(tabRow.byName.name));
            tab.bySerial = new QRadioButton(QString::fromLatin1(tabRow.bySerial.caption), order);
            tab.bySerial->setObjectName(QString::fromLatin1(tabRow.bySerial.name));
            (tabRow.serialChosen ? tab.bySerial : byName)->setChecked(true);
            orderLayout->addWidget(byName);
            orderLayout->addWidget(tab.bySerial);
            searchRow->addWidget(order);
            // Either option relists with the text already in the search box.
            for (QRadioButton *option : {byName, tab.bySerial})
                connect(option, &QRadioButton::clicked, this,
                        [this, &tab] { kit::attempt([&] { list(tab, tab.search->text()); }, this); });
        }
        searchLayout->addLayout(searchRow);
        tab.grid = new core::FlexGrid(searchFrame);
        tab.grid->setObjectName(QString::fromLatin1(tabRow.grid));
        // Wide enough, at the window's opening size, for its columns at the
        // widths given and the scroll bar of a long list beside them.
        int listWidth = 2 * tab.grid->frameWidth()
                        + tab.grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tab.grid);
        for (const int twips : tabRow.widths)
            listWidth += tab.grid->twipsToPixels(twips);
        // Never narrower than 520 pixels, whatever the columns add up to.
        tab.grid->setMinimumWidth(std::max(520, listWidth));
        searchLayout->addWidget(tab.grid, 1);

        pageLayout->addWidget(entry);
        pageLayout->addWidget(searchFrame, 1);
        SST->addTab(page, QString::fromLatin1(tabRow.caption));

        // Keys: each box filters its keys; Enter moves along the entry and
        // from the last box to Add / Save. The search boxes only search.
        const std::vector<BoxRow> chain = [&] {
            std::vector<BoxRow> boxes{tabRow.code};
            boxes.insert(boxes.end(), tabRow.fields.begin(), tabRow.fields.end());
            return boxes;
        }();
        for (size_t i = 0; i < chain.size(); ++i)
            keys.push_back({.control = QString::fromLatin1(chain[i].name),
                            .filter = chain[i].filter,
                            .enterTo = QString::fromLatin1(i + 1 < chain.size() ? chain[i + 1].name : "cCommand1")});
        // ownEnter leaves Enter in the search box to the box itself, outside the entry chain.
        keys.push_back({.control = QString::fromLatin1(tabRow.search.name), .ownEnter = true});

        connect(newCode, &QPushButton::clicked, this, [this, &tab] { kit::attempt([&] { proposeCode(tab); }, this); });
        // Each edit of the search text relists its tab at once, so clearing a non-empty search box
        // relists it too.
        connect(tab.search, &QLineEdit::textChanged, this,
                [this, &tab](const QString &text) { kit::attempt([&] { list(tab, text); }, this); });
        connect(tab.grid, &core::FlexGrid::cellDoubleClicked, this, [this, &tab] { pick(tab); });
        kit::notTyping(tab.search);
    }

    kit::attachKeys(this, keys);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cCommand1, cCommand2, cCommand3, Command13, Bx})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SST, 1);
    layout->addLayout(buttons);

    connect(SST, &QTabWidget::currentChanged, this, &frmAdd::tabChanged);
    connect(cCommand1, &QPushButton::clicked, this, &frmAdd::Save);
    connect(cCommand2, &QPushButton::clicked, this, &frmAdd::Delete);
    connect(cCommand3, &QPushButton::clicked, this, &frmAdd::Clear);
    kit::guardClearing(cCommand3); // it empties the boxes of every tab
    // A listed record picked replaces its tab's boxes.
    for (const Tab &tab : m_tabs)
        kit::guardLoading(this, {{.control = tab.grid->objectName(), .parts = QList<QWidget *>{tab.code} + tab.fields}});
    connect(Command13, &QPushButton::clicked, this, &frmAdd::Print);
    connect(Bx, &QPushButton::clicked, this, &frmAdd::unload);
}

void frmAdd::Load()
{
    // Step by step: a list or a code that cannot be read leaves the others.
    const auto skipFailure = [](const std::function<void()> &step) {
        try {
            step();
        } catch (const core::db::DbError &) {
        }
    };
    // All four tabs are filled at opening, not just the visible one.
    for (Master master : {Master::Company, Master::Godown, Master::Supplier, Master::Dealer}) {
        Tab &tab = tabOf(master);
        skipFailure([&] { list(tab, QString()); });
        skipFailure([&] { proposeCode(tab); });
    }
}

frmAdd::Tab &frmAdd::current()
{
    // When the tab widget reports -1 (no current tab), the clamp picks index 0, the Company tab.
    return m_tabs[size_t(std::clamp(SST->currentIndex(), 0, 3))];
}

frmAdd::Tab &frmAdd::tabOf(Master master)
{
    return m_tabs[size_t(master)];
}

MasterEntry frmAdd::entryOf(const Tab &tab) const
{
    // The fields follow tab.fields, which holds them in table order.
    MasterEntry entry{boxText(tab.code), {}};
    for (const QWidget *box : tab.fields)
        entry.fields << boxText(box);
    return entry;
}

void frmAdd::list(Tab &tab, const QString &search)
{
    // A tab without order options always lists by serial.
    const bool bySerial = !tab.bySerial || tab.bySerial->isChecked();
    const Query query = listQuery(tab.master, search, bySerial);
    kit::bindGrid(core::session().Cnn, query.sql, *tab.grid, query.params, tabRowOf(tab.master).widths);
}

void frmAdd::proposeCode(Tab &tab)
{
    setBoxText(tab.code, QString::number(nextCode(core::session().Cnn, tab.master)));
}

void frmAdd::pick(Tab &tab)
{
    // Row 0 and rows past the end are ignored, so only a listed record is copied.
    const int row = tab.grid->row();
    if (row < 1 || row >= tab.grid->rows())
        return;
    setBoxText(tab.code, tab.grid->textMatrix(row, MasterListCode));
    for (int i = 0; i < tab.fields.size(); ++i)
        setBoxText(tab.fields[i], tab.grid->textMatrix(row, MasterListFirstField + i));
    (tabRowOf(tab.master).pickFocusOnCode ? tab.code : tab.fields.first())->setFocus();
}

void frmAdd::tabChanged(int index)
{
    // Indexes outside 0..3, such as -1, change nothing.
    if (index < 0 || index > 3)
        return;
    Tab &tab = m_tabs[size_t(index)];
    kit::attempt(
        [&] {
            // Company and Dealer keep their boxes when the tab is shown; only Supplier and Godown
            // may get a new code.
            if (tab.master == Master::Supplier || tab.master == Master::Godown) {
                // A record the tab shows (a pick) stays; a new entry gets the next free code.
                if (!isStored(core::session().Cnn, tab.master, boxText(tab.code)))
                    proposeCode(tab);
            }
            if (tab.master == Master::Supplier)
                list(tab, QString());
        },
        this);
    // The focus moves even when the lookup or listing above failed and showed its error.
    tab.fields.first()->setFocus();
}

bool frmAdd::passChecks(const Tab &tab)
{
    const TabRow &tabRow = tabRowOf(tab.master);
    // The code check comes first; it refuses a blank code and one codeOf cannot read.
    std::vector<kit::Check> checks{{.refusedWhen = [&] { return kit::isBlank(tab.code) || !codeOf(boxText(tab.code)); },
                                    .message = QString::fromLatin1(tabRow.code.refusal),
                                    .title = QString::fromLatin1(tabRow.code.refusalTitle),
                                    .focus = tab.code}};
    for (size_t i = 0; i < tabRow.fields.size(); ++i) {
        if (const BoxRow &box = tabRow.fields[i]; box.refusal)
            checks.push_back({.refusedWhen = [&tab, i] { return kit::isBlank(tab.fields[qsizetype(i)]); },
                              .message = QString::fromLatin1(box.refusal),
                              .title = QString::fromLatin1(box.refusalTitle),
                              .focus = tab.fields[qsizetype(i)]});
    }
    return kit::passChecks(checks, this);
}

void frmAdd::Save()
{
    Tab &tab = current();
    core::db::Connection &cnn = core::session().Cnn;
    core::SaveOutcome outcome{};
    // A record another copy of the program saved under the code after the
    // lookup is kept, nothing written: the flow starts again from the
    // lookup, which now asks whether to replace that record.
    for (int round = 0;; ++round) {
        // Set only when the code is already stored, and then both asked and passed to saveMaster
        // as the replace flag.
        std::optional<Message> question;
        if (!kit::attempt([&] { question = replaceQuestion(cnn, tab.master, boxText(tab.code)); }, this))
            return;
        if (question && !kit::askReplace(question->text, question->title, this))
            return;
        if (!passChecks(tab))
            return;
        // Blank boxes get the kind's defaults, and any box that changed is rewritten so the window
        // shows what is saved.
        const MasterEntry entry = withBlankDefaults(tab.master, entryOf(tab));
        for (int i = 0; i < tab.fields.size(); ++i)
            if (boxText(tab.fields[i]) != entry.fields[i])
                setBoxText(tab.fields[i], entry.fields[i]);
        // Any failure ends the save with the error shown and nothing more done here.
        if (!kit::attempt([&] { outcome = saveMaster(cnn, tab.master, entry, question.has_value()); }, this))
            return;
        // Trace: round 0 finds the code free and asks nothing, but another copy saves it first,
        // giving AddedMeanwhile; round 1's lookup now finds that record and asks to replace it.
        if (outcome != core::SaveOutcome::AddedMeanwhile)
            break;
        // A second AddedMeanwhile means the record went and came back between lookup and write;
        // the refusal is shown on the code box and nothing is saved.
        if (round > 0) { // gone again before it could be asked about
            kit::showRefusal(addedMeanwhile(tab.master, entry.code), this, {{QStringLiteral("code"), {tab.code}}});
            return;
        }
    }
    kit::typingSaved(this);
    const Message saved = savedMessage(outcome);
    core::MsgBox(saved.text, core::vbInformation, saved.title, this);
    // Relists with an empty search; the search box itself keeps its text.
    kit::attempt([&] { list(tab, QString()); }, this);
    cCommand3->setFocus();
}

void frmAdd::Delete()
{
    Tab &tab = current();
    core::db::Connection &cnn = core::session().Cnn;
    const QString code = boxText(tab.code);
    // A blank code does nothing, without a message.
    if (code.trimmed().isEmpty())
        return;
    kit::attempt(
        [&] {
            // A refusal ends the delete before any question is asked.
            if (const auto refusal = deleteRefusal(cnn, tab.master, code)) {
                kit::showRefusal(*refusal, this, {{QStringLiteral("code"), {}}});
                return;
            }
            // value() relies on deleteRefusal having refused any code that codeOf cannot read.
            const int n = codeOf(code).value();
            const Message question = deleteQuestion(tab.master, n);
            if (!kit::askDelete(question.text, question.title, this))
                return;
            const bool deleted = deleteMaster(cnn, tab.master, n);
            // Relisted before the missing check, so a record gone meanwhile leaves the list either
            // way.
            list(tab, QString());
            if (!deleted) { // gone since the guards looked
                const Message missing = missingMessage(tab.master);
                core::MsgBox(missing.text, core::vbCritical, missing.title, this);
                return;
            }
            const Message done = deletedMessage();
            core::MsgBox(done.text, core::vbInformation, done.title, this);
            // Only the Company tab is cleared after a delete; the other tabs keep the deleted
            // record's text in their boxes.
            if (tab.master == Master::Company)
                Clear();
        },
        this);
}

void frmAdd::ClearAll()
{
    try {
        // Empties every tab, not only the current one; clearing a non-empty search box relists
        // that tab through its textChanged connection.
        for (Tab &tab : m_tabs) {
            setBoxText(tab.code, QString());
            for (QWidget *box : tab.fields)
                setBoxText(box, QString());
            tab.search->clear();
        }
        // Only the Dealer code is proposed here; a database error leaves it empty and is not
        // shown.
        proposeCode(tabOf(Master::Dealer));
    } catch (const core::db::DbError &) {
    }
}

void frmAdd::Clear()
{
    ClearAll();
    Tab &tab = current();
    // When Dealer is current its code is proposed a second time, with any error shown this time.
    kit::attempt([&] { proposeCode(tab); }, this);
    tab.fields.first()->setFocus();
}

void frmAdd::Print()
{
    const Tab &tab = current();
    // Uses the same order rule as list(): serial when the tab has no options or Serial is chosen.
    const PrintList print = printList(tab.master, !tab.bySerial || tab.bySerial->isChecked());
    reports::ShowReport(print.layout, print.sql, true);
}

} // namespace masterdata::ui
