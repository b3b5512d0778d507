#include "masterdata/ui/frmAdd.h"

#include "core/DataAccess.h"
#include "core/Grid.h"
#include "core/KeyFilters.h"
#include "core/Lists.h"
#include "core/MessageService.h"
#include "core/Session.h"
#include "reports/ShowReport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <vector>

namespace masterdata::ui {

namespace {

struct BoxSpec
{
    const char *name;
    const char *label;
    core::KeyFilter filter = core::KeyFilter::NoSqlChars;
    int maxLength = 0;
    bool multiline = false;
};

struct OptionSpec
{
    const char *name;
    const char *caption;
};

// One tab of the window: its boxes in entry order, its search and its grid.
struct TabSpec
{
    Master master;
    const char *caption;
    const char *frame;
    BoxSpec code;
    const char *newCode;
    std::vector<BoxSpec> fields;
    const char *searchFrame;
    BoxSpec search;
    OptionSpec byName;   // name empty: no order options
    OptionSpec bySerial;
    bool serialChosen;
    const char *grid;
    std::vector<int> widths;
    bool pickFocusOnCode;
};

using core::KeyFilter;

const std::array<TabSpec, 4> &tabSpecs()
{
    static const std::array<TabSpec, 4> specs{{
        {.master = Master::Company,
         .caption = "&Company",
         .frame = "Add Company",
         .code = {"cText1", "Code"},
         .newCode = "cCommand5",
         .fields = {{"cText2", "Company Name"},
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
         .code = {"Text7", "Code", KeyFilter::Numbers},
         .newCode = "Command5",
         .fields = {{"Text8", "Name"}, {"Text13", "Address"}, {"Text14", "Contact"}},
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
         .code = {"Text16", "Code"},
         .newCode = "Command2",
         .fields = {{"Text15", "Name"}, {"Text17", "Address"}, {"Text26", "Contact"}},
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
         .code = {"Text5", "Code", KeyFilter::Numbers},
         .newCode = "Command1",
         .fields = {{"Text6", "Name"},
                    {"Text23", "Place", KeyFilter::NoSqlChars, 10},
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
    return specs;
}

const TabSpec &specOf(Master master)
{
    return tabSpecs()[size_t(master)];
}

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
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() <= maxLength)
            return;
        const int position = box->textCursor().position();
        box->setPlainText(text.left(maxLength));
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(std::min(position, maxLength));
        box->setTextCursor(cursor);
    });
    return box;
}

QWidget *makeBox(const BoxSpec &spec, QWidget *parent)
{
    QWidget *box;
    if (spec.multiline) {
        box = linesBox(spec.maxLength, parent);
    } else {
        auto *edit = new QLineEdit(parent);
        if (spec.maxLength > 0)
            edit->setMaxLength(spec.maxLength);
        box = edit;
    }
    box->setObjectName(QString::fromLatin1(spec.name));
    return box;
}

// Shows the rows of `query` in `grid`: the query's column names as the header
// row, column 0 the code, the given widths in twips.
void bindGrid(core::FlexGrid &grid, const Query &query, const std::vector<int> &widths)
{
    const core::db::Recordset rs = core::session().Cnn.query(query.sql, query.params);
    std::vector<QString> body;
    body.reserve(size_t(rs.recordCount() * rs.fieldCount()));
    for (const QVariantList &row : rs.rows())
        for (const QVariant &value : row)
            body.push_back(core::cellText(value));
    grid.setFixedCols(0);
    grid.setContents(rs.fieldNames(), std::move(body));
    for (int col = 0; col < int(widths.size()); ++col)
        grid.setColWidth(col, widths[size_t(col)]);
}

// Runs one step of a handler: a database error is shown and the window goes on.
template<typename Step>
bool guarded(Step &&step)
{
    try {
        step();
        return true;
    } catch (const core::db::DbError &e) {
        core::MsgBox(e.message(), core::vbCritical);
        return false;
    }
}

QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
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

    for (const TabSpec &spec : tabSpecs()) {
        Tab &tab = m_tabs[size_t(spec.master)];
        tab.master = spec.master;
        auto *page = new QWidget(SST);
        auto *pageLayout = new QHBoxLayout(page);

        auto *entry = new QGroupBox(QString::fromLatin1(spec.frame), page);
        auto *form = new QGridLayout(entry);
        tab.code = makeBox(spec.code, entry);
        auto *newCode = button(spec.newCode, ">>", entry);
        newCode->setAutoDefault(false);
        if (spec.master == Master::Company)
            static_cast<QLineEdit *>(tab.code)->setReadOnly(true);
        form->addWidget(new QLabel(QString::fromLatin1(spec.code.label), entry), 0, 0);
        form->addWidget(tab.code, 0, 1);
        form->addWidget(newCode, 0, 2);
        for (const BoxSpec &field : spec.fields) {
            QWidget *box = makeBox(field, entry);
            const int row = form->rowCount();
            form->addWidget(new QLabel(QString::fromLatin1(field.label), entry), row, 0, Qt::AlignTop);
            form->addWidget(box, row, 1, 1, 2);
            tab.fields << box;
        }
        form->setRowStretch(form->rowCount(), 1);
        form->setColumnMinimumWidth(1, 260);

        auto *searchFrame = new QGroupBox(QString::fromLatin1(spec.searchFrame), page);
        auto *searchLayout = new QVBoxLayout(searchFrame);
        auto *searchRow = new QHBoxLayout;
        tab.search = static_cast<QLineEdit *>(makeBox(spec.search, searchFrame));
        searchRow->addWidget(new QLabel(QString::fromLatin1(spec.search.label), searchFrame));
        searchRow->addWidget(tab.search, 1);
        if (*spec.byName.name) {
            auto *order = new QGroupBox(QStringLiteral("Order By"), searchFrame);
            auto *orderLayout = new QHBoxLayout(order);
            auto *byName = new QRadioButton(QString::fromLatin1(spec.byName.caption), order);
            byName->setObjectName(QString::fromLatin1(spec.byName.name));
            tab.bySerial = new QRadioButton(QString::fromLatin1(spec.bySerial.caption), order);
            tab.bySerial->setObjectName(QString::fromLatin1(spec.bySerial.name));
            (spec.serialChosen ? tab.bySerial : byName)->setChecked(true);
            orderLayout->addWidget(byName);
            orderLayout->addWidget(tab.bySerial);
            searchRow->addWidget(order);
            for (QRadioButton *option : {byName, tab.bySerial})
                connect(option, &QRadioButton::clicked, this,
                        [this, &tab] { guarded([&] { list(tab, tab.search->text()); }); });
        }
        searchLayout->addLayout(searchRow);
        tab.grid = new core::FlexGrid(searchFrame);
        tab.grid->setObjectName(QString::fromLatin1(spec.grid));
        tab.grid->setMinimumWidth(520);
        searchLayout->addWidget(tab.grid, 1);

        pageLayout->addWidget(entry);
        pageLayout->addWidget(searchFrame, 1);
        SST->addTab(page, QString::fromLatin1(spec.caption));

        // Keys: each box filters its keys; Enter moves along the entry and
        // from the last box to Add / Save. The search boxes only search.
        QList<QWidget *> chain{tab.code};
        chain << tab.fields;
        const QList<BoxSpec> specsInChain = QList<BoxSpec>{spec.code} + QList<BoxSpec>(spec.fields.begin(), spec.fields.end());
        for (qsizetype i = 0; i < chain.size(); ++i) {
            QWidget *next = i + 1 < chain.size() ? chain[i + 1] : static_cast<QWidget *>(cCommand1);
            core::attachField(chain[i], {.filter = specsInChain[i].filter, .onEnter = [next] {
                                             if (next->isEnabled())
                                                 next->setFocus();
                                         }});
        }
        core::attachField(tab.search, {.filter = KeyFilter::None, .enterMovesFocus = false});

        connect(newCode, &QPushButton::clicked, this, [this, &tab] { guarded([&] { proposeCode(tab); }); });
        connect(tab.search, &QLineEdit::textChanged, this,
                [this, &tab](const QString &text) { guarded([&] { list(tab, text); }); });
        connect(tab.grid, &core::FlexGrid::cellDoubleClicked, this, [this, &tab] { pick(tab); });
    }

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
    connect(Command13, &QPushButton::clicked, this, &frmAdd::Print);
    connect(Bx, &QPushButton::clicked, this, &frmAdd::unload);
}

void frmAdd::Load()
{
    // Each master on its own: one that cannot be listed leaves the others.
    for (Master master : {Master::Company, Master::Godown, Master::Supplier, Master::Dealer}) {
        Tab &tab = tabOf(master);
        try {
            list(tab, QString());
            proposeCode(tab);
        } catch (const core::db::DbError &) {
        }
    }
}

frmAdd::Tab &frmAdd::current()
{
    return m_tabs[size_t(std::clamp(SST->currentIndex(), 0, 3))];
}

frmAdd::Tab &frmAdd::tabOf(Master master)
{
    return m_tabs[size_t(master)];
}

MasterEntry frmAdd::entryOf(const Tab &tab) const
{
    MasterEntry entry{boxText(tab.code), {}};
    for (const QWidget *box : tab.fields)
        entry.fields << boxText(box);
    return entry;
}

void frmAdd::list(Tab &tab, const QString &search)
{
    const bool bySerial = !tab.bySerial || tab.bySerial->isChecked();
    bindGrid(*tab.grid, listQuery(tab.master, search, bySerial), specOf(tab.master).widths);
}

void frmAdd::proposeCode(Tab &tab)
{
    setBoxText(tab.code, QString::number(nextCode(core::session().Cnn, tab.master)));
}

void frmAdd::pick(Tab &tab)
{
    const int row = tab.grid->row();
    if (row < 1 || row >= tab.grid->rows())
        return;
    setBoxText(tab.code, tab.grid->textMatrix(row, 0));
    for (int i = 0; i < tab.fields.size(); ++i)
        setBoxText(tab.fields[i], tab.grid->textMatrix(row, i + 1));
    (specOf(tab.master).pickFocusOnCode ? tab.code : tab.fields.first())->setFocus();
}

void frmAdd::tabChanged(int index)
{
    if (index < 0 || index > 3)
        return;
    Tab &tab = m_tabs[size_t(index)];
    guarded([&] {
        if (tab.master == Master::Supplier || tab.master == Master::Godown) {
            // A record the tab shows (a pick) stays; a new entry gets the next free code.
            if (!isStored(core::session().Cnn, tab.master, boxText(tab.code)))
                proposeCode(tab);
        }
        if (tab.master == Master::Supplier)
            list(tab, QString());
    });
    tab.fields.first()->setFocus();
}

void frmAdd::Save()
{
    Tab &tab = current();
    core::db::Connection &cnn = core::session().Cnn;
    guarded([&] {
        MasterEntry entry = entryOf(tab);
        bool exists = false;
        if (const auto question = replaceQuestion(cnn, tab.master, entry.code)) {
            if (core::MsgBox(question->text, core::vbYesNo + core::vbInformation + core::vbDefaultButton2,
                             question->title)
                != core::vbYes)
                return;
            exists = true;
        }
        if (const auto refusal = checkMaster(tab.master, entry)) {
            core::MsgBox(refusal->message, core::vbCritical, refusal->title);
            (refusal->field == Refusal::CodeBox ? tab.code : tab.fields[refusal->field])->setFocus();
            return;
        }
        entry = withBlankDefaults(tab.master, entry);
        for (int i = 0; i < tab.fields.size(); ++i)
            if (boxText(tab.fields[i]) != entry.fields[i])
                setBoxText(tab.fields[i], entry.fields[i]);
        const Question saved = savedMessage(saveMaster(cnn, tab.master, entry, exists));
        core::MsgBox(saved.text, core::vbInformation, saved.title);
        list(tab, QString());
        cCommand3->setFocus();
    });
}

void frmAdd::Delete()
{
    Tab &tab = current();
    core::db::Connection &cnn = core::session().Cnn;
    const QString code = boxText(tab.code);
    if (code.trimmed().isEmpty())
        return;
    guarded([&] {
        if (const auto refusal = deleteRefusal(cnn, tab.master, code)) {
            core::MsgBox(refusal->message, core::vbCritical, refusal->title);
            return;
        }
        const int n = codeOf(code).value();
        const Question question = deleteQuestion(tab.master, n);
        if (core::MsgBox(question.text, core::vbYesNo + core::vbExclamation, question.title) != core::vbYes)
            return;
        const bool deleted = deleteMaster(cnn, tab.master, n);
        list(tab, QString());
        const Question done = deleted ? deletedMessage() : missingMessage(tab.master);
        core::MsgBox(done.text, deleted ? core::vbInformation : core::vbCritical, done.title);
        if (deleted && tab.master == Master::Company)
            Clear();
    });
}

void frmAdd::ClearAll()
{
    try {
        for (Tab &tab : m_tabs) {
            setBoxText(tab.code, QString());
            for (QWidget *box : tab.fields)
                setBoxText(box, QString());
            tab.search->clear();
        }
        proposeCode(tabOf(Master::Dealer));
    } catch (const core::db::DbError &) {
    }
}

void frmAdd::Clear()
{
    ClearAll();
    Tab &tab = current();
    guarded([&] { proposeCode(tab); });
    tab.fields.first()->setFocus();
}

void frmAdd::Print()
{
    const Tab &tab = current();
    const PrintList print = printList(tab.master, !tab.bySerial || tab.bySerial->isChecked());
    reports::ShowReport(print.layout, print.sql, true);
}

} // namespace masterdata::ui
