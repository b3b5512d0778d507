/*
 * Builds the "Data Setting" window, where a password box guards a hidden panel of nine check boxes
 * and a "Clear Data" button. The panel appears when checkPassword accepts the administrator
 * password, either on Enter or after a pause in typing. lockGate hides the panel again and empties
 * the box. Clearing passes the object names of the ticked boxes to admin::clearTargetsFor, asks
 * for confirmation naming every table involved, and then runs admin::clearData as one cancellable
 * unit. The names in kBoxes are the values admin receives, so renaming an entry changes what gets
 * cleared.
 */
#include "core/ui/frmDataClear.h"

#include "core/Admin.h"
#include "core/Login.h"
#include "core/Session.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/MessageService.h"
#include "core/ui/PasswordBox.h"
#include "core/ui/RunningStatement.h"
#include "core/ui/kit/Errors.h"
#include "core/ui/kit/Questions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace core::ui {

namespace {

// The window's picture: a stack of data discs with an eraser stroke.
QPixmap drawPicture()
{
    // A transparent 72 by 72 pixmap, so only the painted discs and cross show on the window.
    QPixmap picture(72, 72);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 70, 120), 2));
    // Painted from the bottom disc (i = 2, top 46) up to the top one (i = 0, top 14), so each
    // higher disc is drawn over the lid of the one below it.
    for (int i = 2; i >= 0; --i) {
        // The ellipse sits 6 pixels above each rectangle's top, forming the disc's lid. For
        // example, i = 1 gives a rectangle from 30 to 44 and a lid from 24 to 36.
        const int top = 14 + i * 16;
        p.setBrush(QColor(90, 140, 210));
        p.drawRect(QRectF(10, top, 44, 14));
        p.setBrush(QColor(150, 190, 240));
        p.drawEllipse(QRectF(10, top - 6, 44, 12));
    }
    // The two crossing lines make a red X in the lower right corner, from 44 to 66 on both axes.
    p.setPen(QPen(QColor(200, 40, 40), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(44, 44), QPointF(66, 66));
    p.drawLine(QPointF(66, 44), QPointF(44, 66));
    return picture;
}

// The name becomes the check box's object name, which clearData hands on to admin. The column (0
// or 1) picks the grid column.
struct Box
{
    const char *name;
    const char *caption;
    int column;
};

// As they stand on the window: two columns, no boxes 4 and 9.
const Box kBoxes[] = {
    {"Check1", "Delete Customers", 0},
    {"Check2", "Delete Installment Record", 0},
    {"Check3", "Delete Suppliers", 0},
    {"Check5", "Delete Dealers", 0},
    {"Check6", "Delete Godowns", 0},
    {"Check7", "Delete Banks and its Ledger", 1},
    {"Check8", "Accounts and Cash Information", 1},
    {"Check10", "Delete Expenses", 1},
    {"Check11", "Delete System Users", 1},
};

} // namespace

frmDataClear::frmDataClear(QWidget *parent)
    : WorkingWindow(QStringLiteral("frmDataClear"), parent)
{
    setWindowTitle(QStringLiteral("Data Setting"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    const QString labels[3][2] = {{QStringLiteral("LbSec"), QStringLiteral("Data Manage Section")},
                                  {QStringLiteral("LbDate"), QStringLiteral("Date")},
                                  {QStringLiteral("LbTime"), QStringLiteral("Time")}};
    for (const auto &label : labels) {
        auto *l = new QLabel(label[1], this);
        l->setObjectName(label[0]);
        top->addWidget(l);
    }
    layout->addLayout(top);

    auto *middle = new QHBoxLayout;
    auto *Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(drawPicture());
    middle->addWidget(Image1, 0, Qt::AlignTop);

    auto *Frame1 = new QGroupBox(QStringLiteral("Login"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *login = new QVBoxLayout(Frame1);
    login->addWidget(new QLabel(QStringLiteral("Enter Admisitrator Password"), Frame1));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    maskPassword(Text1, u'=');
    login->addWidget(Text1);
    middle->addWidget(Frame1, 0, Qt::AlignTop);
    middle->addStretch();
    layout->addLayout(middle);

    Frame2 = new QGroupBox(QStringLiteral("Details"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *details = new QGridLayout(Frame2);
    // Each column keeps its own row counter: column 0 fills rows 0 to 4 and column 1 fills rows 0
    // to 3. That is why Command1, at row 5 spanning both columns, sits below every box.
    int rows[2] = {0, 0};
    for (const Box &b : kBoxes) {
        auto *check = new QCheckBox(QString::fromLatin1(b.caption), Frame2);
        check->setObjectName(QString::fromLatin1(b.name));
        details->addWidget(check, rows[b.column]++, b.column);
    }
    auto *Command1 = new QPushButton(QStringLiteral("Clear Data"), Frame2);
    Command1->setObjectName(QStringLiteral("Command1"));
    details->addWidget(Command1, 5, 0, 1, 2, Qt::AlignLeft);
    // Stays hidden until checkPassword accepts the password.
    Frame2->setVisible(false);
    layout->addWidget(Frame2);

    auto *Command2 = new QPushButton(QStringLiteral("Close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    layout->addWidget(Command2, 0, Qt::AlignLeft);
    layout->addStretch();

    // Enter checks the password, and so does a pause in the typing.
    attachField(Text1, {.onEnter = [this] { checkPassword(); }});
    // The pause callback and Enter both end in checkPassword, which cancels any pending pause
    // first, so a single entry is not checked twice.
    m_pause = new PausedCheck(Text1, [this] { checkPassword(); });
    connect(Command1, &QPushButton::clicked, this, &frmDataClear::clearData);
    connect(Command2, &QPushButton::clicked, this, &frmDataClear::unload);
}

// Cancelling the pending check stops a half-typed password from reopening the panel after the gate
// has been locked.
void frmDataClear::lockGate()
{
    Frame2->setVisible(false);
    m_pause->cancel();
    Text1->clear();
}

void frmDataClear::checkPassword()
{
    // Exact: case and blanks count. No message either way.
    m_pause->cancel();
    // A wrong password hides the panel, so editing the box after a success closes the panel again.
    Frame2->setVisible(isAdminPassword(Text1->text()));
}

void frmDataClear::clearData()
{
    QStringList ticked;
    // Every check box inside Frame2 comes from kBoxes, so this collects exactly the ticked entries
    // by name.
    for (const QCheckBox *check : Frame2->findChildren<QCheckBox *>()) {
        if (check->isChecked())
            ticked << check->objectName();
    }
    const std::vector<admin::ClearTarget> targets = admin::clearTargetsFor(ticked);
    // With nothing ticked, or no target for the names, it returns without any message.
    if (targets.empty())
        return;
    QStringList tables;
    // Each target's tables are appended in turn, so the question lists every table that would be
    // emptied.
    for (const admin::ClearTarget &target : targets)
        tables << target.tables;
    // No is the default button, so Enter alone does not start the deletion.
    if (!kit::askDeleteDefaultNo(
            QStringLiteral("Are you sure to delete all records of %1?").arg(tables.join(QStringLiteral(", "))), QString(),
            this))
        return;
    // However long it takes, under the Running window with Cancel: all of
    // it, or nothing when cancelled or refused.
    db::Connection &cnn = session().Cnn;
    // admin::clearData receives the same ticked names that produced the tables named in the
    // question.
    kit::attempt([&] { runCancellableUnit(cnn, this, [&] { admin::clearData(cnn, ticked); }); }, this);
}

} // namespace core::ui
