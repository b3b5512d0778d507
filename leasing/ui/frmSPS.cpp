/*
 * A search window over sold units: a row of radio buttons picks the kind of search, the typed text
 * is turned into a list statement and a count statement by soldUnitQueries, and the grid shows the
 * first rows and reads the rest on demand. Clicking a grid row copies that row's cells into the
 * detail labels. chooseOption stores the choice in m_option, and search reads it, so each search
 * runs against the last option picked.
 */
#include "leasing/ui/frmSPS.h"

#include "core/Conventions.h"
#include "core/Session.h"
#include "core/ui/Grid.h"
#include "core/ui/Lists.h"
#include "core/ui/MessageService.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/kit/Kit.h"
#include "leasing/SoldUnits.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace leasing::ui {

using core::session;

frmSPS::frmSPS(QWidget *parent) : WorkingWindow(QStringLiteral("frmSPS"), parent)
{
    setWindowTitle(QStringLiteral("Serach Product"));
    auto *layout = new QVBoxLayout(this);

    auto *Frame2 = new QGroupBox(QStringLiteral("Search Criteria"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *criteria = new QVBoxLayout(Frame2);
    auto *options = new QHBoxLayout;
    // Buttons are appended to Opt in option order, so Opt[option] in chooseOption is the button
    // for that option index.
    for (int i = 0; i < kSoldUnitOptions; ++i) {
        auto *option = new QRadioButton(soldUnitOption(i).caption, Frame2);
        option->setObjectName(QStringLiteral("Opt_%1").arg(i));
        options->addWidget(option);
        Opt << option;
        connect(option, &QRadioButton::clicked, this, [this, i] { chooseOption(i); });
    }
    // The prompt set below is option 0's, so the first button is checked to match it.
    Opt.first()->setChecked(true);
    criteria->addLayout(options);
    auto *textRow = new QHBoxLayout;
    Label1 = new QLabel(soldUnitOption(0).prompt, Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Command1 = new QPushButton(QStringLiteral("Search"), Frame2);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Clear"), Frame2);
    Command2->setObjectName(QStringLiteral("Command2"));
    textRow->addWidget(Label1);
    textRow->addWidget(Text1, 1);
    textRow->addWidget(Command1);
    textRow->addWidget(Command2);
    criteria->addLayout(textRow);
    layout->addWidget(Frame2);

    MSS = new core::FlexGrid(this);
    MSS->setObjectName(QStringLiteral("MSS"));
    layout->addWidget(MSS, 1);
    Label2 = new QLabel(QStringLiteral("Record(s): 0"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);

    auto *Frame1 = new QGroupBox(QStringLiteral("Details"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *details = new QGridLayout(Frame1);
    const QStringList captions = {"Sale ID:",      "Date:",          "Category:",     "Name:",
                                  "CNIC #:",       "Contact #:",     "Address:",      "Product Name:",
                                  "Company Name:", "Chassis #:",     "Engine #:",     "Model #",
                                  "Cubic Cm (CC):", "Paper Delivered:", "Delivered By:", "Delivered Date:"};
    // The sixteen captions fill two column pairs: row is i % 8 and the caption column is (i / 8) *
    // 2. For example, i = 9 ("Chassis #:") lands in row 1, with its caption in column 2 and its
    // value in column 3. values[i] pairs with captions[i], and showDetail fills values by that
    // index.
    for (int i = 0; i < captions.size(); ++i) {
        auto *caption = new QLabel(captions[i], Frame1);
        caption->setObjectName(QStringLiteral("Label3_%1").arg(i));
        auto *value = new QLabel(Frame1);
        value->setObjectName(QStringLiteral("Label%1").arg(4 + i));
        value->setWordWrap(true);
        values << value;
        details->addWidget(caption, i % 8, (i / 8) * 2);
        details->addWidget(value, i % 8, (i / 8) * 2 + 1);
    }
    // Only the value columns 1 and 3 stretch, so the caption columns keep their natural width.
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 1);
    layout->addWidget(Frame1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command3 = new QPushButton(QStringLiteral("Close"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    buttons->addWidget(Command3);
    layout->addLayout(buttons);
    resize(980, 640);

    core::ui::kit::attachKeys(this, {{.control = QStringLiteral("Text1"), .onEnter = [this] { search(); }}});
    connect(Command1, &QPushButton::clicked, this, &frmSPS::search);
    connect(Command2, &QPushButton::clicked, this, &frmSPS::ClearAll);
    connect(Command3, &QPushButton::clicked, this, &frmSPS::unload);
    connect(MSS, &core::FlexGrid::cellClicked, this, [this](int row, int) { showDetail(row); });
}

// Only the search text is emptied; the grid, the record count and the details stay as they were.
void frmSPS::ClearAll()
{
    Text1->clear();
}

// Besides recording the option for the next search, this swaps the prompt and clears the text,
// since text typed for one option means nothing for another.
void frmSPS::chooseOption(int option)
{
    m_option = option;
    Opt[option]->setChecked(true);
    Label1->setText(soldUnitOption(option).prompt);
    ClearAll();
    Text1->setFocus();
}

void frmSPS::search()
{
    // The search is a report: Enter in the text is held to the same right as the button.
    if (!session().has(core::Right::GenRpt)) {
        core::MsgBox(QStringLiteral("You are not allowed to view this report."), core::vbExclamation,
                     QStringLiteral("Rights"), this);
        return;
    }
    // The statement is built (the chassis and engine searches ask the index
    // of the sold units' numbers) and its rows counted, then the list shows
    // its first rows and reads the rest as the grid needs them. A long step
    // shows the Running window, whose Cancel leaves the window as it was.
    core::db::Connection &cnn = session().Cnn;
    Query q;
    core::GridReading reading;
    qint64 found = 0;
    bool cancelled = false;
    // q and reading are set inside the cancellable step and then used by FillGrid after it. A
    // cancel during either step is caught here and only sets cancelled, so the widths and count
    // below are left untouched. Any other failure is left to attempt, which then returns false.
    const auto run = [&] {
        try {
            core::ui::runCancellable(cnn, this, [&] {
                const SoldUnitQueries search = soldUnitQueries(cnn, m_option, Text1->text());
                q = search.list;
                reading = core::ui::kit::cancellableReading(this, search.key, search.shownColumns);
                // Adapts the search's Query-producing function to the grid's statement type, so
                // the grid can fetch the rows that follow a given first key value.
                reading.startingAt = [from = search.startingAt](const QVariant &first) {
                    const Query rest = from(first);
                    return core::GridReading::Statement{rest.sql, rest.params};
                };
                // found comes from the separate count statement, so the label can show the full
                // total while the grid holds only the rows read so far.
                found = cnn.scalar(search.count.sql, search.count.params).toLongLong();
            });
            core::FillGrid(cnn, q.sql, *MSS, q.params, reading);
        } catch (const core::db::StatementCancelled &) {
            cancelled = true;
        }
    };
    if (!core::ui::kit::attempt(run, this) || cancelled)
        return;
    // Only columns from SaleDate onward get the 1500 width; any columns before it keep their
    // width.
    for (int c = SoldUnitCol::SaleDate; c < MSS->cols(); ++c)
        MSS->setColWidth(c, 1500);
    Label2->setText(QStringLiteral("Record(s): %1").arg(found));
}

void frmSPS::showDetail(int row)
{
    // A row shown is read already: the rows the list has not read yet are
    // left to be read while the program is idle.
    const core::GridModel *rows = MSS->gridModel();
    // Clicks on header rows or past the rows read so far are ignored, as is any click when the
    // grid has no Kind column (for example, before any search has filled it).
    if (row < MSS->fixedRows() || row >= rows->headerRows() + rows->rowCount() || MSS->cols() <= SoldUnitCol::Kind)
        return;
    const auto cell = [&](int col) { return MSS->textMatrix(row, col); };
    values[0]->setText(cell(SoldUnitCol::SaleId));
    const QDate date = core::dateFromValue(cell(SoldUnitCol::SaleDate));
    // A cell that does not parse as a date is shown as its raw text.
    values[1]->setText(date.isValid() ? date.toString(QStringLiteral("MMMM dd, yyyy")) : cell(SoldUnitCol::SaleDate));
    values[2]->setText(saleCategory(cell(SoldUnitCol::Kind)));
    values[3]->setText(cell(SoldUnitCol::Name));
    values[4]->setText(cell(SoldUnitCol::Cnic));
    values[5]->setText(cell(SoldUnitCol::ContactNo));
    values[6]->setText(cell(SoldUnitCol::Address));
    values[7]->setText(cell(SoldUnitCol::PName));
    values[8]->setText(cell(SoldUnitCol::Company));
    values[9]->setText(cell(SoldUnitCol::ChassisNo));
    values[10]->setText(cell(SoldUnitCol::EngineNo));
    values[11]->setText(cell(SoldUnitCol::ModelNo));
    values[12]->setText(cell(SoldUnitCol::CC));
    const QString paper = cell(SoldUnitCol::PaperDel).trimmed();
    const bool delivered = paper.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                           (paper.toDouble() != 0);
    values[13]->setText(delivered ? QStringLiteral("Yes") : QStringLiteral("No"));
    values[14]->setText(cell(SoldUnitCol::DeliveredBy));
    values[15]->setText(core::shownText(cell(SoldUnitCol::DeliveredDate)));
}

} // namespace leasing::ui
