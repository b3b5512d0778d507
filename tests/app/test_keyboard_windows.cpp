// Every registered window driven by keys alone, in the frame, as a clerk
// drives it: opened from its menu entry or dashboard button, it waits on the
// box the table names; Tab walks its fields round and back without leaving it
// or landing on a box that only shows a value; Enter in a box that its key
// table leaves alone moves to the next field; Enter on a harmless button
// presses it. A window registered later and missing from the table fails by
// name. Every field shows that it has the focus, and every button, list or
// box that clears a window or loads another stored record asks before a key
// press throws typing away (and not after a save). Then the frame's keys:
// Ctrl+F4 on a window and on a preview, Esc on a preview, Ctrl+PageDown and
// Ctrl+PageUp, Enter on a picked grid row, one Enter in a search list doing
// one thing, and a window chosen again while a maximised preview covers it.

#include "Screens.h"
#include "WindowFixture.h"

#include "core/Session.h"
#include "core/ui/FrameMenus.h"
#include "core/ui/Grid.h"
#include "core/ui/KeyFilters.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMD.h"
#include "core/ui/frmMain.h"
#include "reports/engine/Layout.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"
#include "sales/ui/frmGSale.h"

#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QMessageBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include "core/ui/MessageService.h"
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using core::ui::WindowRegistry;

namespace {

// How each window is driven: the box it opens on (with an empty database),
// and the harmless button that Enter presses, with what pressing it shows:
// "closes" (the window unloads), "clears:<box>" (text typed into the box
// goes), "message:<text>" (the message recorded) or "opens:<window>". A
// window without fields or buttons names none and is closed by Ctrl+F4.
struct Drive
{
    QString window;
    QString opensOn;
    QString button;
    QString effect;
};

const QList<Drive> &driveTable()
{
    static const QList<Drive> table = {
        {"frmabout", "", "", "closes"},
        {"frmAdd", "cText2", "cCommand3", "clears:cText2"},
        {"frmAdmin", "Text1", "Command1", "message:Password Invalid. Can not login"},
        {"frmBank", "Text2", "Command2", "clears:Text2"},
        {"frmCashTr", "Text2", "Command1", "closes"},
        {"frmCustAcc", "DT", "Command1", "closes"},
        {"frmCustomerEntry", "Text4", "Command5", "closes"},
        {"frmDataClear", "Text1", "Command2", "closes"},
        {"frmDealerAcc", "Text2", "Command3", "clears:Text2"},
        {"frmExp", "DTP", "Command2", "clears:Text5"},
        {"frmGrid", "GRD", "Command1", "closes"},
        {"frmGSale", "Text3", "Command3", "clears:Text3"},
        {"frmGuarantorEntry", "Text4", "Command5", "closes"},
        {"frmInfo", "Text1", "Command1", "closes"},
        // No lease yet: the search list waits for a pick.
        {"frmInstallment", "MSLS", "Command3", "closes"},
        {"frmInv", "Text1", "Command3", "clears:Text1"},
        {"frmLease", "Text11", "Command2", "clears:Text12"},
        {"frmMain", "Command6", "Command6", "opens:frmAdd"},
        {"frmProfExp", "DTP1", "Command2", "closes"},
        {"frmPurch", "Text1", "Command3", "clears:Text1"},
        {"frmPurchRep", "Check1", "Command3", "closes"},
        {"frmPurchVw", "txtInv", "Command10", "closes"},
        {"frmReport", "MSS", "Command5", "closes"},
        {"frmSale", "Check2", "Command3", "closes"},
        {"frmSaleProfit", "Check1", "Command3", "closes"},
        {"frmSetting", "TextPassword", "Command1", "closes"},
        {"frmSPS", "Text1", "Command2", "clears:Text1"},
        {"frmStockCard", "Text1", "Command2", "clears:Text2"},
        {"frmSuppAcc", "Text2", "Command3", "clears:Text2"},
    };
    return table;
}

const Drive *driveOf(const QString &window)
{
    for (const Drive &drive : driveTable()) {
        if (drive.window.compare(window, Qt::CaseInsensitive) == 0)
            return &drive;
    }
    return nullptr;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QString describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
}

QString textOf(const QWidget *box)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    return {};
}

// A box whose Enter the window leaves to the rule every window has.
bool entersByRule(const QWidget *box)
{
    const bool entry = qobject_cast<const QLineEdit *>(box) || qobject_cast<const QComboBox *>(box)
                       || qobject_cast<const QAbstractSpinBox *>(box) || qobject_cast<const QCheckBox *>(box)
                       || qobject_cast<const QRadioButton *>(box);
    return entry && !box->property(core::kEnterHandled).toBool();
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Whether a control pictured with the focus (`on`) and without it (`off`)
// differs on each of its four edges: a frame round it, not a caret or a
// colour inside.
bool framedOnEveryEdge(const QImage &on, const QImage &off)
{
    if (on.size() != off.size() || on.width() < 6 || on.height() < 6)
        return false;
    const auto differs = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (on.pixel(x, y) != off.pixel(x, y))
                    return true;
        return false;
    };
    const int w = on.width();
    const int h = on.height();
    return differs(0, 0, w, 2) && differs(0, h - 2, w, h) && differs(0, 0, 2, h) && differs(w - 2, 0, w, h);
}

void selectAllOf(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->selectAll();
}

// Shows the tab pages that hold `widget`, so that it can take the focus.
void bringForward(QWidget *widget)
{
    for (QWidget *child = widget, *parent = widget->parentWidget(); parent;
         child = parent, parent = parent->parentWidget()) {
        if (qobject_cast<QStackedWidget *>(parent)) {
            if (auto *tabs = qobject_cast<QTabWidget *>(parent->parentWidget()); tabs && tabs->currentWidget() != child)
                tabs->setCurrentWidget(child);
        }
    }
}

template <class T = QWidget>
T *childOf(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("%s has no control named %s", qPrintable(window->objectName()), name);
    return child;
}

// Types `text` over what `box` holds, as a user does.
void typeInto(QWidget *box, const QString &text)
{
    bringForward(box);
    box->setFocus(Qt::TabFocusReason);
    selectAllOf(box);
    QTest::keyClicks(box, text);
}

void setBox(QWidget *window, const char *name, const QString &text)
{
    childOf<QLineEdit>(window, name)->setText(text);
}

void currentRow(QWidget *window, const char *name, int row)
{
    auto *grid = childOf<core::FlexGrid>(window, name);
    QVERIFY2(grid->rows() > row, name);
    grid->setRow(row);
}

void enterIn(QWidget *window, const char *name)
{
    QWidget *box = childOf(window, name);
    bringForward(box);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Return);
}

// How a control is worked: by its key, or by the mouse as a user works it
// (a button clicked, a list's current row double-clicked, the next choice
// picked from a choice list's drop-down list).
// A choice list is also worked by keys in its open drop-down list (DropDown:
// opened, Down to the next choice, Enter), by a wheel step down while it has
// the focus (Wheel), and by picking the choice it shows again from its open
// list (ShownByMouse: a click on it, ShownByKey: Enter on it).
enum class How { Key, Mouse, DropDown, Wheel, ShownByMouse, ShownByKey };

const char *nameOf(How how)
{
    switch (how) {
    case How::Key:
        return "key";
    case How::Mouse:
        return "mouse";
    case How::DropDown:
        return "dropDown";
    case How::Wheel:
        return "wheel";
    case How::ShownByMouse:
        return "shownByMouse";
    case How::ShownByKey:
        return "shownByKey";
    }
    return "";
}

void work(QWidget *control, Qt::Key key, How how)
{
    bringForward(control);
    control->setFocus(Qt::TabFocusReason); // as the click that opens a drop-down list gives it
    if (how == How::Key) {
        QTest::keyClick(control, key);
        return;
    }
    QCoreApplication::processEvents(); // a list just shown is laid out
    if (auto *choices = qobject_cast<QComboBox *>(control)) {
        if (how == How::Wheel) {
            // One step down over the list, as the window system delivers it.
            const QPointF at = QRectF(choices->rect()).center();
            QWheelEvent step(at, choices->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(choices, &step);
            return;
        }
        choices->showPopup();
        QAbstractItemView *list = choices->view();
        const bool shown = how == How::ShownByMouse || how == How::ShownByKey;
        const QModelIndex picked = list->model()->index(choices->currentIndex() + (shown ? 0 : 1),
                                                        choices->modelColumn(), choices->rootModelIndex());
        QVERIFY(picked.isValid());
        if (how == How::DropDown || how == How::ShownByKey) {
            // The highlight starts on the choice shown.
            if (how == How::DropDown)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(picked).center());
        }
        QVERIFY2(!list->isVisible(), "the drop-down list stays open after the pick");
        // The window system gives the window its activation back from the drop-down list.
        QApplication::setActiveWindow(control->window());
    } else if (auto *grid = qobject_cast<QAbstractItemView *>(control)) {
        // The current row, in its first column shown.
        QModelIndex cell = grid->currentIndex();
        for (int col = 0; col < grid->model()->columnCount() && grid->visualRect(cell).isEmpty(); ++col)
            cell = grid->model()->index(cell.row(), col);
        const QPoint at = grid->visualRect(cell).center();
        QVERIFY2(!grid->visualRect(cell).isEmpty(), qPrintable(describe(control)));
        // Pressed, let go, and pressed again at once.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    } else {
        QVERIFY2(qobject_cast<QAbstractButton *>(control), qPrintable(describe(control)));
        QTest::mouseClick(control, Qt::LeftButton);
    }
}

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// What the rows of the tables below find stored.
const QStringList &generalSales()
{
    static const QStringList sql = {
        "insert into Invoice (InvnO, dat, ID, Name, FName, cnic, ContactNo, Address, PID, PDID, PName, CC, Company, "
        "ModelNo, ChassisNo, engineNo, Color, GDID, Net, PaperDel) values (10000, '2026-01-05', '1', 'Zafar Iqbal', "
        "'Iqbal', '35202-1', '0300', 'Mall Road', 10, 100, 'CJ 70', '70', 'Harlo', '2026', 'CH100', 'EN100', 'Red', 1, "
        "50000, 0)",
        "insert into Invoice (InvnO, dat, ID, Name, FName, cnic, ContactNo, Address, PID, PDID, PName, CC, Company, "
        "ModelNo, ChassisNo, engineNo, Color, GDID, Net, PaperDel) values (10001, '2026-01-06', '2', 'Zahid Malik', "
        "'Malik', '35202-2', '0301', 'Canal Road', 10, 101, 'CJ 70', '70', 'Harlo', '2026', 'CH101', 'EN101', 'Red', 1, "
        "51000, 0)"};
    return sql;
}

const QStringList &products()
{
    static const QStringList sql = {
        "insert into Company (CMPID, CmpName) values (3, 'Harlo')",
        "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (1, 10, 'CJ 70', 3, '70 CC', 'Red', 'old')"};
    return sql;
}

const QStringList &expenses()
{
    static const QStringList sql = {"insert into ExpHead (ExID, ExName) values (1, 'Rent')",
                                    QStringLiteral("insert into Expense values (1, '%1', 1, 'Shop rent', 15000)").arg(today())};
    return sql;
}

const QStringList &leases()
{
    static const QStringList sql = [] {
        QStringList out = {
            "insert into Customer (CID, Name, Balance) values (1, 'Asad Ali', 0)",
            "insert into Company (CMPID, CmpName) values (1, 'Harlo')",
            "insert into Product (PID, PName, CMPID, CC) values (10, 'CJ 70', 1, '70')",
            "insert into Purchase (PDID, PID, PName, Qty, ModelNo, ChassisNo, engineNo) "
            "values (100, 10, 'CJ 70', 0, '2021', 'CH100', 'EN100')",
            "insert into Lease (LID, LName, Ldate, CID, GID, GID2, PDID, PID, TAmount, DPayment, Balance, Mschedule, "
            "Installment, startdate, Act) values (1, 'Bike lease', '2021-02-10', 1, 0, 0, 100, 10, 4000, 1000, 3000, "
            "'3 Months', 1000, '2021-03-01', 1)"};
        for (int sno = 1; sno <= 3; ++sno)
            out << QStringLiteral("insert into Installment (LID, SNO, CID, MonthName, AmountBal, Rec, Balance) "
                                  "values (1, %1, 1, '%2', 3000, 0, 3000)")
                       .arg(sno)
                       .arg(QDate(2021, 2 + sno, 1).toString(QStringLiteral("MMMM-yyyy")));
        return out;
    }();
    return sql;
}

// A control that shows another stored record: the window, the tab it opens
// on, a box it replaces, the control and the key that loads; `seed` is what
// is stored, `ready` readies the control (a list filled, a row current)
// before each press.
struct Loading
{
    const char *name, *window;
    int tab;
    const char *typed, *control;
    Qt::Key key;
    QStringList seed;
    std::function<void(QWidget *)> ready;
    bool byMouse = true;     // a box loads by its keys only
    bool choiceList = false; // a choice list, worked in its open drop-down list and by the wheel too
    std::vector<How> ways;   // when given, the only ways the control is worked
};

// The ways a row of the tables below is worked.
std::vector<How> waysOf(const Loading &loading)
{
    if (!loading.ways.empty())
        return loading.ways;
    std::vector<How> ways = {How::Key};
    if (loading.byMouse)
        ways.push_back(How::Mouse);
    if (loading.choiceList) {
        ways.push_back(How::DropDown);
        ways.push_back(How::Wheel);
    }
    return ways;
}

QStringList twoBanks()
{
    return {"insert into Bank (BID, BName, Accno, Contact) values (1, 'City Bank', '1-2', '042')",
            "insert into Bank (BID, BName, Accno, Contact) values (2, 'Union Bank', '3-4', '042')"};
}

// Readies a bank list with its first bank shown, as opening its tab shows it.
std::function<void(QWidget *)> firstBankIn(const char *list)
{
    return [list](QWidget *w) { childOf<QComboBox>(w, list)->setCurrentIndex(0); };
}

std::function<void(QWidget *)> secondBankIn(const char *list)
{
    return [list](QWidget *w) { childOf<QComboBox>(w, list)->setCurrentIndex(1); };
}

const std::vector<Loading> &loadingTable()
{
    const auto none = [](QWidget *) {};
    static const std::vector<Loading> table = {
        {"generalSalePrevious", "frmGSale", -1, "Text3", "Command5", Qt::Key_Return, generalSales(), none},
        {"generalSaleNext", "frmGSale", -1, "Text3", "Command6", Qt::Key_Space, generalSales(),
         [](QWidget *w) { qobject_cast<sales::ui::frmGSale *>(w)->LoadInvoice(10000); }},
        {"generalSaleSearchList", "frmGSale", -1, "Text3", "MSS", Qt::Key_Return, generalSales(),
         [](QWidget *w) {
             childOf<QLineEdit>(w, "Text21")->clear();
             setBox(w, "Text21", "Za");
             currentRow(w, "MSS", 1);
         }},
        {"dealerInvoiceNumber", "frmInv", -1, "Text1", "txtInv", Qt::Key_Return, {},
         [](QWidget *w) { setBox(w, "txtInv", "1"); }, false},
        {"purchaseCardNumber", "frmPurch", -1, "Text1", "txtInv", Qt::Key_Return, {},
         [](QWidget *w) { setBox(w, "txtInv", "1"); }, false},
        {"customerCode", "frmCustomerEntry", -1, "Text2", "Text1", Qt::Key_Return,
         {"insert into Customer (CID, Name, Balance) values (1, 'Nadia Khan', 0)"},
         [](QWidget *w) { setBox(w, "Text1", "1"); }, false},
        {"customerList", "frmCustomerEntry", -1, "Text2", "MSC", Qt::Key_Return,
         {"insert into Customer (CID, Name, Balance) values (1, 'Nadia Khan', 0)"},
         [](QWidget *w) { currentRow(w, "MSC", 1); }},
        {"guarantorEdit", "frmGuarantorEntry", -1, "Text2", "Command3", Qt::Key_Space,
         {"insert into Guarantor (GID, Name) values (1, 'Umar Farooq')"},
         [](QWidget *w) { currentRow(w, "MSC", 1); }},
        {"customerEdit", "frmCustomerEntry", -1, "Text2", "Command3", Qt::Key_Return,
         {"insert into Customer (CID, Name, Balance) values (1, 'Nadia Khan', 0)"},
         [](QWidget *w) { currentRow(w, "MSC", 1); }},
        {"guarantorList", "frmGuarantorEntry", -1, "Text2", "MSC", Qt::Key_Return,
         {"insert into Guarantor (GID, Name) values (1, 'Umar Farooq')"},
         [](QWidget *w) { currentRow(w, "MSC", 1); }},
        {"productCode", "frmStockCard", -1, "Text2", "Text1", Qt::Key_Return, products(),
         [](QWidget *w) { setBox(w, "Text1", "10"); }, false},
        {"productList", "frmStockCard", -1, "Text2", "PGRD", Qt::Key_Return, products(),
         [](QWidget *w) { currentRow(w, "PGRD", 1); }},
        {"leaseNumber", "frmLease", -1, "Text12", "Text11", Qt::Key_Return, {},
         [](QWidget *w) { setBox(w, "Text11", "1"); }, false},
        {"dealerLedgerCode", "frmDealerAcc", -1, "Text6", "Text2", Qt::Key_Return,
         {"insert into Dealer (DID, Name, Balance) values (7, 'City Bikes', 0)"},
         [](QWidget *w) { setBox(w, "Text2", "7"); }, false},
        {"dealerLedgerList", "frmDealerAcc", -1, "Text6", "MSD", Qt::Key_Return,
         {"insert into Dealer (DID, Name, Balance) values (7, 'City Bikes', 0)",
          "insert into Dealer (DID, Name, Balance) values (8, 'City Autos', 0)"},
         [](QWidget *w) {
             setBox(w, "Text2", "City");
             enterIn(w, "Text2");
             currentRow(w, "MSD", 1);
         }},
        {"supplierLedgerEdit", "frmSuppAcc", -1, "Text6", "Command5", Qt::Key_Return,
         {"insert into Supplier (SID, Name, Balance) values (1, 'Khan Traders', 300)",
          "insert into SuppAcc (EntryNo, SNO, SID, CRD, Detail, BillTot, debit, Credit, Balance, CashMode, BID, BSNo) "
          "values (1, 1, 1, 0, 'Cash back', 0, 300, 0, 300, 'Cash Payment', 0, 0)"},
         [](QWidget *w) {
             setBox(w, "Text2", "1");
             enterIn(w, "Text2");
             currentRow(w, "MSDA", 1);
         }},
        {"masters", "frmAdd", 0, "cText2", "cMSC", Qt::Key_Return, {"insert into Company (CMPID, CmpName) values (3, 'Harlo')"},
         [](QWidget *w) { currentRow(w, "cMSC", 1); }},
        {"mastersSuppliers", "frmAdd", 1, "Text8", "PMSC", Qt::Key_Return,
         {"insert into Supplier (SID, Name, Balance) values (1, 'Khan Traders', 0)"},
         [](QWidget *w) { currentRow(w, "PMSC", 1); }},
        {"mastersDealers", "frmAdd", 2, "Text15", "MSRG", Qt::Key_Return,
         {"insert into Dealer (DID, Name, Balance) values (7, 'City Bikes', 0)"},
         [](QWidget *w) { currentRow(w, "MSRG", 1); }},
        {"banks", "frmBank", 0, "Text2", "GRDS", Qt::Key_Return,
         {"insert into Bank (BID, BName, Accno, Contact) values (1, 'City Bank', '1-2', '042')"},
         [](QWidget *w) { currentRow(w, "GRDS", 1); }},
        {"bankDeposits", "frmBank", 1, "Text6", "MSD", Qt::Key_Return,
         {"insert into Bank (BID, BName, Accno, Contact) values (1, 'City Bank', '1-2', '042')",
          "insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, Balance) "
          "values (1, 1, '2026-01-05', 'Cash in', 500, 0, 500)"},
         [](QWidget *w) { currentRow(w, "MSD", 1); }},
        {"bankWithdrawals", "frmBank", 2, "Text9", "MSW", Qt::Key_Return,
         {"insert into Bank (BID, BName, Accno, Contact) values (1, 'City Bank', '1-2', '042')",
          "insert into BankStat (nbr, BID, dat, Detail, Deposite, withdrawal, Balance) "
          "values (1, 1, '2026-01-05', 'Cash out', 0, 500, -500)"},
         [](QWidget *w) { currentRow(w, "MSW", 1); }},
        {"bankForDeposits", "frmBank", 1, "Text6", "Combo1", Qt::Key_Down, twoBanks(), firstBankIn("Combo1"), true, true},
        {"bankForDepositsAmount", "frmBank", 1, "Text7", "Combo1", Qt::Key_End, twoBanks(), firstBankIn("Combo1"),
         true, true},
        {"bankForWithdrawals", "frmBank", 2, "Text9", "Combo2", Qt::Key_PageDown, twoBanks(), firstBankIn("Combo2"),
         true, true},
        // From the second bank back to the first: Home and Page Up step as Up does.
        {"bankForDepositsHome", "frmBank", 1, "Text7", "Combo1", Qt::Key_Home, twoBanks(), secondBankIn("Combo1"), true,
         true, {How::Key}},
        {"bankForWithdrawalsPageUp", "frmBank", 2, "Text9", "Combo2", Qt::Key_PageUp, twoBanks(),
         secondBankIn("Combo2"), true, true, {How::Key}},
        {"expenseList", "frmExp", -1, "Text5", "AsGrd", Qt::Key_Return, expenses(),
         [](QWidget *w) { currentRow(w, "AsGrd", 1); }},
        {"expenseEdit", "frmExp", -1, "Text5", "Command5", Qt::Key_Space, expenses(),
         [](QWidget *w) { currentRow(w, "AsGrd", 1); }},
        // Any key in the search list takes its row up.
        {"expenseSearchList", "frmExp", -1, "Text5", "MSS", Qt::Key_Down, expenses(),
         [](QWidget *w) {
             childOf<QPushButton>(w, "Command6")->click();
             currentRow(w, "MSS", 1);
         }},
        {"installmentLease", "frmInstallment", -1, "Text14", "Text1", Qt::Key_Return, leases(),
         [](QWidget *w) { setBox(w, "Text1", "1"); }, false},
        {"installmentMonth", "frmInstallment", -1, "Text14", "DGL", Qt::Key_Return, leases(),
         [](QWidget *w) { currentRow(w, "DGL", 2); }},
        {"administratorUsers", "frmAdmin", -1, "Text3", "GRD", Qt::Key_Return, {},
         [](QWidget *w) {
             if (childOf(w, "SST")->isHidden()) {
                 setBox(w, "Text1", "Qerlo");
                 enterIn(w, "Text1");
             }
             currentRow(w, "GRD", 1);
         }},
    };
    return table;
}

// Controls that would show nothing else where they stand, over typing.
const std::vector<Loading> &nothingToLoadTable()
{
    static const std::vector<Loading> table = {
        // "->" on the newest invoice and "<-" on the first show nothing else.
        {"generalSaleNextOnNewest", "frmGSale", -1, "Text3", "Command6", Qt::Key_Space, generalSales(),
         [](QWidget *w) { qobject_cast<sales::ui::frmGSale *>(w)->LoadInvoice(10001); }},
        {"generalSalePreviousOnFirst", "frmGSale", -1, "Text3", "Command5", Qt::Key_Return, {}, [](QWidget *) {}},
        // A search list showing no rows has nothing to load.
        {"customerListEmpty", "frmCustomerEntry", -1, "Text2", "MSC", Qt::Key_Return, {},
         [](QWidget *w) { QCOMPARE(childOf<core::FlexGrid>(w, "MSC")->rows(), 1); }, false},
        // The bank shown picked again, and a step past the last bank.
        {"bankShownAgain", "frmBank", 1, "Text6", "Combo1", Qt::Key_Return, twoBanks(), firstBankIn("Combo1"), true,
         true, {How::ShownByMouse, How::ShownByKey}},
        {"withdrawalBankShownAgain", "frmBank", 2, "Text8", "Combo2", Qt::Key_Return, twoBanks(),
         firstBankIn("Combo2"), true, true, {How::ShownByMouse, How::ShownByKey}},
        {"bankPastTheLast", "frmBank", 1, "Text7", "Combo1", Qt::Key_Down, twoBanks(),
         [](QWidget *w) { childOf<QComboBox>(w, "Combo1")->setCurrentIndex(1); }, true, true, {How::Key, How::Wheel}},
        {"bankBeforeTheFirst", "frmBank", 2, "Text9", "Combo2", Qt::Key_Home, twoBanks(), firstBankIn("Combo2"), true,
         true, {How::Key}},
        // Tab leaves the expense search list, which loads its row on every other key.
        {"expenseSearchListTab", "frmExp", -1, "Text5", "MSS", Qt::Key_Tab, expenses(),
         [](QWidget *w) {
             childOf<QPushButton>(w, "Command6")->click();
             currentRow(w, "MSS", 1);
         },
         false},
    };
    return table;
}

} // namespace

class TestKeyboardWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyWindowByKeys_data();
    void everyWindowByKeys();
    void focusIsShownOnEveryField_data();
    void focusIsShownOnEveryField();
    void clearingButtonsAskBeforeTypingGoes_data();
    void clearingButtonsAskBeforeTypingGoes();
    void loadingAsksBeforeTypingGoes_data();
    void loadingAsksBeforeTypingGoes();
    void keptTypingKeepsItsNumber();
    void nothingToLoadAsksNothing_data();
    void nothingToLoadAsksNothing();
    void aClickAskedInARealBoxActsOnlyOnYes_data();
    void aClickAskedInARealBoxActsOnlyOnYes();
    void savedTypingIsClearedWithoutAQuestion_data();
    void savedTypingIsClearedWithoutAQuestion();
    void enterInASearchListDoesOneThing_data();
    void enterInASearchListDoesOneThing();
    void ledgerEntryEntersOnToSave_data();
    void ledgerEntryEntersOnToSave();
    void enterMovesOnFromBoxesWithoutKeys_data();
    void enterMovesOnFromBoxesWithoutKeys();
    void ctrlPageDownStepsTabs();
    void ctrlF4ClosesTheActiveWindow();
    void previewClosesByKeysAndButton_data();
    void previewClosesByKeysAndButton();
    void previewBarByKeys_data();
    void previewBarByKeys();
    void menuEntryBringsOpenWindowAbovePreview();
    void enterPicksAGridRow();
    void expenseSavedByKeys();
    void refusalInAGridCellKeepsItsWindowInFront();

private:
    // Opens `window` as the user does: its menu entry, else its dashboard
    // button, else (no entry or button opens it) by name.
    QWidget *openAsUser(const QString &window);
    QWidget *activeWindow() const;
    reports::ReportPreview *maximisedPreview();

    // How many times the "not saved" question was asked since the last clear.
    int askedToDropTyping() const;
    void seed(const QStringList &sql);

    std::unique_ptr<testing_support::WindowFixture> m_fixture;
    std::unique_ptr<core::ui::frmMD> m_frame;
};

int TestKeyboardWindows::askedToDropTyping() const
{
    int asked = 0;
    for (const core::MessageRequest &message : m_fixture->messages.messages) {
        if (message.text == QStringLiteral("What you typed is not saved. Clear it?")) {
            [&] {
                QCOMPARE(message.title, QStringLiteral("Not Saved"));
                QCOMPARE(message.style, core::vbYesNo | core::vbQuestion | core::vbDefaultButton2);
            }();
            ++asked;
        }
    }
    return asked;
}

void TestKeyboardWindows::seed(const QStringList &sql)
{
    for (const QString &statement : sql)
        m_fixture->cnn().execute(statement);
}

void TestKeyboardWindows::init()
{
    m_fixture = std::make_unique<testing_support::WindowFixture>(testing_support::WindowFixture::Start::ByFrame);
    m_frame = std::make_unique<core::ui::frmMD>();
    QVERIFY(m_frame->start());
    m_frame->activateWindow();
    QApplication::setActiveWindow(m_frame.get());
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    // The frame as a user first sees it, and with the dashboard after the login.
    static bool pictured = false;
    if (!pictured)
        testing_support::keepScreen(m_frame.get(), "frmLogin", QSize(1280, 800));
    auto *login = qobject_cast<core::ui::frmLogin *>(WindowRegistry::instance().loaded(QStringLiteral("frmLogin")));
    login->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("8264"));
    login->Login();
    QCOMPARE(core::session().CurUID, 1);
    m_fixture->grantAll();
    m_fixture->messages.clear();
    if (!std::exchange(pictured, true))
        testing_support::keepScreen(m_frame.get(), "frmMain", QSize(1280, 800));
}

void TestKeyboardWindows::cleanup()
{
    WindowRegistry::instance().unloadAllExcept({});
    settle();
    m_frame.reset();
    m_fixture.reset();
}

QWidget *TestKeyboardWindows::activeWindow() const
{
    QMdiSubWindow *sub = m_frame->mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

QWidget *TestKeyboardWindows::openAsUser(const QString &window)
{
    for (const core::ui::MenuEntry &entry : core::ui::menuEntries()) {
        if (entry.route != core::ui::MenuRoute::Window || entry.target.compare(window, Qt::CaseInsensitive) != 0)
            continue;
        QAction *action = m_frame->findChild<QAction *>(entry.name);
        if (action && action->isEnabled()) {
            action->trigger();
            return WindowRegistry::instance().loaded(window);
        }
    }
    for (const core::ui::DashboardButton &button : core::ui::dashboardButtons()) {
        if (button.window.compare(window, Qt::CaseInsensitive) != 0)
            continue;
        QWidget *dashboard = WindowRegistry::instance().open(QStringLiteral("frmMain"));
        if (auto *b = dashboard->findChild<QToolButton *>(button.name)) {
            b->click();
            return WindowRegistry::instance().loaded(window);
        }
    }
    if (window == QStringLiteral("frmMain")) {
        m_frame->findChild<QAction *>(QStringLiteral("mnuMainMenu"))->trigger();
        return WindowRegistry::instance().loaded(window);
    }
    return WindowRegistry::instance().open(window, {.toFront = true});
}

reports::ReportPreview *TestKeyboardWindows::maximisedPreview()
{
    auto *preview = new reports::ReportPreview(QStringLiteral("rptStock"));
    QMdiSubWindow *sub = m_frame->mdiArea()->addSubWindow(preview);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    m_frame->mdiArea()->setActiveSubWindow(sub);
    preview->setFocus();
    return preview;
}

void TestKeyboardWindows::everyWindowByKeys_data()
{
    QTest::addColumn<QString>("window");
    testing_support::WindowFixture fixture(testing_support::WindowFixture::Start::ByFrame);
    // The login window is the frame's own first window, met in every test's start.
    for (const QString &name : WindowRegistry::instance().registeredNames()) {
        if (name != QStringLiteral("frmLogin"))
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestKeyboardWindows::everyWindowByKeys()
{
    QFETCH(QString, window);
    const Drive *drive = driveOf(window);
    QVERIFY2(drive, qPrintable(window + QStringLiteral(" is not in the table of windows driven by keys")));
    QWidget *w = openAsUser(window);
    QVERIFY2(w, qPrintable(window + QStringLiteral(" did not open")));
    QPointer<QWidget> watched = w;
    if (drive->opensOn.isEmpty()) {
        QTest::keyClick(w, Qt::Key_F4, Qt::ControlModifier);
        settle();
        QVERIFY(watched.isNull() || !WindowRegistry::instance().loaded(window));
        return;
    }
    QCOMPARE(activeWindow(), w);
    QWidget *start = focused();
    QCOMPARE(describe(start), describe(w->findChild<QWidget *>(drive->opensOn)));

    // Tab walks every field once and comes back round, inside the window,
    // never onto a box that only shows a value. A grid that is edited cell by
    // cell takes Tab for its cells first; a search list that goes when it
    // loses the focus is not met again.
    QList<QWidget *> walk;
    bool buttonReached = false;
    const auto cameBack = [&] {
        if (walk.isEmpty())
            return false;
        return walk.last() == start || (walk.size() > 1 && walk.last() == walk.first() && !start->isVisible());
    };
    for (int step = 0; step < 400 && !cameBack(); ++step) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        QWidget *at = focused();
        QVERIFY2(at && w->isAncestorOf(at), qPrintable(QStringLiteral("Tab left the window for ") + describe(at)));
        QVERIFY2(!core::isReadOnlyBox(at), qPrintable(QStringLiteral("Tab landed on ") + describe(at)));
        if (auto *grid = qobject_cast<QAbstractItemView *>(at); grid && grid->tabKeyNavigation()) {
            // Past its cells at once: the next Tab leaves it.
            const QAbstractItemModel *model = grid->model();
            grid->setCurrentIndex(model->index(model->rowCount() - 1, model->columnCount() - 1));
            if (!walk.isEmpty() && walk.last() == at)
                continue;
        }
        QVERIFY2(!walk.contains(at) || at == start || at == walk.first(),
                 qPrintable(describe(at) + QStringLiteral(" came twice")));
        buttonReached = buttonReached || at->objectName() == drive->button;
        walk << at;
    }
    QVERIFY2(cameBack(), qPrintable(QStringLiteral("Tab did not come back round")));
    // Shift+Tab walks the same way back.
    if (!qobject_cast<QAbstractItemView *>(walk.at(walk.size() - 2))) {
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(describe(focused()), describe(walk.at(walk.size() - 2)));
    }

    // Enter in a box that its key table leaves alone moves to the next field.
    for (QWidget *box : walk) {
        if (!entersByRule(box))
            continue;
        box->setFocus(Qt::TabFocusReason);
        QWidget *next = core::nextField(box, true);
        while (qobject_cast<QTabBar *>(next)) // a tab strip is no field
            next = core::nextField(next, true);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY2(focused() == next, qPrintable(QStringLiteral("Enter in %1 went to %2, not %3")
                                                   .arg(describe(box), describe(focused()), describe(next))));
    }
    m_fixture->messages.clear();

    // Enter presses the harmless button, reached by Tab.
    QVERIFY2(buttonReached, qPrintable(drive->button + QStringLiteral(" is not reached by Tab")));
    auto *button = w->findChild<QAbstractButton *>(drive->button);
    QVERIFY(button);
    QLineEdit *cleared = nullptr;
    if (drive->effect.startsWith(QStringLiteral("clears:"))) {
        cleared = w->findChild<QLineEdit *>(drive->effect.mid(7));
        QVERIFY(cleared);
        cleared->setText(QStringLiteral("12"));
    }
    button->setFocus(Qt::TabFocusReason);
    QSignalSpy pressed(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
    if (drive->effect == QStringLiteral("closes")) {
        settle();
        QVERIFY(watched.isNull() || !WindowRegistry::instance().loaded(window));
    } else if (cleared) {
        QVERIFY(cleared->text() != QStringLiteral("12"));
    } else if (drive->effect.startsWith(QStringLiteral("message:"))) {
        QVERIFY(!m_fixture->messages.messages.empty());
        QCOMPARE(m_fixture->messages.last().text, drive->effect.mid(8));
    } else if (drive->effect.startsWith(QStringLiteral("opens:"))) {
        QVERIFY(WindowRegistry::instance().loaded(drive->effect.mid(6)));
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown effect ") + drive->effect));
    }
}

void TestKeyboardWindows::focusIsShownOnEveryField_data()
{
    everyWindowByKeys_data();
}

// Each field Tab reaches, the dashboard's picture buttons and every button
// included, looks different with the focus than without it, round all its
// edges, however the focus came to it (here: given by the program, as a
// window gives it when it opens or Enter moves on).
void TestKeyboardWindows::focusIsShownOnEveryField()
{
    QFETCH(QString, window);
    QWidget *w = openAsUser(window);
    QVERIFY2(w, qPrintable(window + QStringLiteral(" did not open")));
    QWidget *start = focused();
    if (!start || !w->isAncestorOf(start))
        return; // a window without fields (frmabout)
    QList<QPointer<QWidget>> fields{start};
    for (QWidget *next = core::nextField(start, true); next && next != start && fields.size() < 200;
         next = core::nextField(next, true))
        fields << next;
    QVERIFY(fields.size() > 1);
    int pictured = 0;
    for (int i = 0; i < fields.size(); ++i) {
        QWidget *field = fields.at(i);
        QWidget *other = fields.at((i + 1) % fields.size());
        if (!field || !other || !field->isVisible() || !core::takesTab(field))
            continue; // a list shown only while it is searched
        field->setFocus(Qt::OtherFocusReason);
        QCOMPARE(describe(focused()), describe(field));
        const QImage on = field->grab().toImage();
        other->setFocus(Qt::OtherFocusReason);
        if (!field->isVisible() || focused() == field)
            continue;
        const QImage off = field->grab().toImage();
        QVERIFY2(framedOnEveryEdge(on, off), qPrintable(describe(field) + QStringLiteral(" shows no focus")));
        ++pictured;
    }
    QVERIFY(pictured > 0);
}

void TestKeyboardWindows::clearingButtonsAskBeforeTypingGoes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");    // a box the button empties
    QTest::addColumn<QString>("button"); // the button that clears the window
    QTest::addColumn<int>("how");
    struct Row
    {
        const char *name, *window;
        int tab;
        const char *box, *button;
    };
    const Row rows[] = {
        {"masters", "frmAdd", 0, "cText2", "cCommand3"},
        {"banks", "frmBank", 0, "Text2", "Command2"},
        {"bankDeposit", "frmBank", 1, "Text6", "Command8"},
        {"bankWithdrawal", "frmBank", 2, "Text9", "Command9"},
        {"customerNewCode", "frmCustomerEntry", -1, "Text2", "C5"},
        {"guarantorNewCode", "frmGuarantorEntry", -1, "Text2", "C5"},
        {"dealerLedger", "frmDealerAcc", -1, "Text2", "Command3"},
        {"dealerLedgerDetails", "frmDealerAcc", -1, "Text10", "Command3"},
        {"supplierLedger", "frmSuppAcc", -1, "Text2", "Command3"},
        {"expense", "frmExp", -1, "Text5", "Command2"},
        {"generalSale", "frmGSale", -1, "Text3", "Command3"},
        {"dealerInvoiceNew", "frmInv", -1, "Text1", "Command3"},
        {"purchaseNew", "frmPurch", -1, "Text1", "Command3"},
        // The amount paid typed on a card without lines counts as much as its supplier.
        {"purchaseNewPaid", "frmPurch", -1, "Text16", "Command3"},
        {"dealerInvoiceNewReceived", "frmInv", -1, "Text16", "Command3"},
        {"lease", "frmLease", -1, "Text12", "Command2"},
        {"product", "frmStockCard", -1, "Text2", "Command2"},
    };
    for (const Row &row : rows) {
        for (How how : {How::Key, How::Mouse})
            QTest::addRow("%s/%s", row.name, nameOf(how)) << QString::fromLatin1(row.window) << row.tab
                                                          << QString::fromLatin1(row.box)
                                                          << QString::fromLatin1(row.button) << int(how);
    }
}

// Enter or Space on a clearing button, or a click on it, over typed text
// asks first: No keeps the typing and the focus, Yes clears.
void TestKeyboardWindows::clearingButtonsAskBeforeTypingGoes()
{
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(int, how);
    QWidget *w = WindowRegistry::instance().open(window, {.toFront = true, .tab = tab});
    QWidget *typed = w->findChild<QWidget *>(box);
    auto *clear = w->findChild<QAbstractButton *>(button);
    QVERIFY(typed && clear);
    const auto typeTwelve = [&] {
        typed->setFocus(Qt::TabFocusReason);
        selectAllOf(typed);
        QTest::keyClicks(typed, QStringLiteral("12"));
        QCOMPARE(textOf(typed), QStringLiteral("12"));
        clear->setFocus(Qt::TabFocusReason);
        m_fixture->messages.clear();
    };
    const auto expectQuestion = [&] {
        QCOMPARE(m_fixture->messages.messages.size(), size_t(1));
        const core::MessageRequest &asked = m_fixture->messages.last();
        QCOMPARE(asked.text, QStringLiteral("What you typed is not saved. Clear it?"));
        QCOMPARE(asked.title, QStringLiteral("Not Saved"));
        QCOMPARE(asked.style, core::vbYesNo | core::vbQuestion | core::vbDefaultButton2);
    };

    typeTwelve();
    m_fixture->messages.answers = {core::vbNo};
    work(clear, Qt::Key_Return, How(how));
    expectQuestion();
    QCOMPARE(textOf(typed), QStringLiteral("12"));
    QCOMPARE(describe(focused()), describe(clear));
    QVERIFY(!clear->isDown());

    m_fixture->messages.clear();
    m_fixture->messages.answers = {core::vbYes};
    work(clear, Qt::Key_Space, How(how));
    expectQuestion();
    QVERIFY(textOf(typed) != QStringLiteral("12"));

    // Nothing typed, nothing is asked.
    m_fixture->messages.clear();
    work(clear, Qt::Key_Return, How(how));
    QVERIFY(m_fixture->messages.messages.empty());
}

// A code typed over the proposed one and refused with No goes: left in the
// box, a Save would write the typing over that other customer.
void TestKeyboardWindows::keptTypingKeepsItsNumber()
{
    seed({"insert into Customer (CID, Name, Balance) values (1, 'Nadia Khan', 0)"});
    QWidget *w = WindowRegistry::instance().open(QStringLiteral("frmCustomerEntry"), {.toFront = true});
    auto *code = childOf<QLineEdit>(w, "Text1");
    const QString proposed = code->text();
    QCOMPARE(proposed, QStringLiteral("2"));
    typeInto(childOf(w, "Text2"), QStringLiteral("New Person"));
    typeInto(code, QStringLiteral("1"));
    m_fixture->messages.messages.clear();
    m_fixture->messages.answers = {core::vbNo};
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(askedToDropTyping(), 1);
    QCOMPARE(code->text(), proposed);
    QCOMPARE(code->selectedText(), proposed);
    QCOMPARE(textOf(childOf(w, "Text2")), QStringLiteral("New Person"));
    QCOMPARE(m_fixture->cnn().scalar(QStringLiteral("select Name from Customer where CID=1")).toString(),
             QStringLiteral("Nadia Khan"));
}

void TestKeyboardWindows::loadingAsksBeforeTypingGoes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("how");
    for (size_t i = 0; i < loadingTable().size(); ++i) {
        for (How how : waysOf(loadingTable()[i]))
            QTest::addRow("%s/%s", loadingTable()[i].name, nameOf(how)) << int(i) << int(how);
    }
}

// A key or a click that shows another stored record over typed text asks
// first, as Clear does: without typing nothing is asked; No keeps the
// typing, the key or click unused (a choice list keeps the choice it shows,
// and the focus, where its next step asks again); Yes loads the record in
// its place.
void TestKeyboardWindows::loadingAsksBeforeTypingGoes()
{
    QFETCH(int, row);
    QFETCH(int, how);
    const Loading &loading = loadingTable()[size_t(row)];
    seed(loading.seed);
    QWidget *w = WindowRegistry::instance().open(QLatin1String(loading.window), {.toFront = true, .tab = loading.tab});
    QWidget *typed = childOf(w, loading.typed);
    QWidget *control = childOf(w, loading.control);
    const auto press = [&] {
        m_fixture->messages.messages.clear();
        work(control, loading.key, How(how));
    };

    loading.ready(w);
    press();
    QCOMPARE(askedToDropTyping(), 0);

    loading.ready(w);
    typeInto(typed, QStringLiteral("12"));
    auto *choices = qobject_cast<QComboBox *>(control);
    const QString choiceShown = choices ? choices->currentText() : QString();
    m_fixture->messages.answers = {core::vbNo};
    press();
    QCOMPARE(askedToDropTyping(), 1);
    QCOMPARE(m_fixture->messages.messages.size(), size_t(1));
    QCOMPARE(textOf(typed), QStringLiteral("12"));
    QCOMPARE(describe(focused()), describe(control));
    if (choices) {
        QCOMPARE(choices->currentText(), choiceShown);
        m_fixture->messages.answers = {core::vbNo};
        press();
        QCOMPARE(askedToDropTyping(), 1);
        QCOMPARE(textOf(typed), QStringLiteral("12"));
        QCOMPARE(choices->currentText(), choiceShown);
    }

    m_fixture->messages.answers = {core::vbYes};
    press();
    QCOMPARE(askedToDropTyping(), 1);
    QVERIFY(textOf(typed) != QStringLiteral("12"));
}

void TestKeyboardWindows::nothingToLoadAsksNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("how");
    const std::vector<Loading> &table = nothingToLoadTable();
    for (size_t i = 0; i < table.size(); ++i) {
        for (How how : waysOf(table[i]))
            QTest::addRow("%s/%s", table[i].name, nameOf(how)) << int(i) << int(how);
    }
}

// A control that would neither clear nor load asks nothing over typing, and
// the typing stays.
void TestKeyboardWindows::nothingToLoadAsksNothing()
{
    QFETCH(int, row);
    QFETCH(int, how);
    const Loading &loading = nothingToLoadTable()[size_t(row)];
    seed(loading.seed);
    QWidget *w = WindowRegistry::instance().open(QLatin1String(loading.window), {.toFront = true, .tab = loading.tab});
    QWidget *typed = childOf(w, loading.typed);
    loading.ready(w);
    typeInto(typed, QStringLiteral("12"));
    auto *choices = qobject_cast<QComboBox *>(childOf(w, loading.control));
    const QString choiceShown = choices ? choices->currentText() : QString();
    m_fixture->messages.messages.clear();
    m_fixture->messages.answers = {core::vbYes};
    work(childOf(w, loading.control), loading.key, How(how));
    QCOMPARE(askedToDropTyping(), 0);
    QCOMPARE(textOf(typed), QStringLiteral("12"));
    if (choices)
        QCOMPARE(choices->currentText(), choiceShown);
}

void TestKeyboardWindows::aClickAskedInARealBoxActsOnlyOnYes_data()
{
    QTest::addColumn<int>("row");
    const std::vector<Loading> &table = loadingTable();
    for (const char *name : {"generalSalePrevious", "bankForDeposits", "customerList", "generalSaleSearchList"}) {
        const auto at = std::find_if(table.begin(), table.end(),
                                     [name](const Loading &row) { return qstrcmp(row.name, name) == 0; });
        QTest::newRow(name) << int(at - table.begin());
    }
    QTest::newRow("generalSaleClear") << -1;
}

// With the program's own box, which takes the focus and the activation while
// it is open: a click kept with No leaves the button up and the typing
// there; Yes lets the button click, the row double-clicked be loaded, or the
// choice picked be taken.
void TestKeyboardWindows::aClickAskedInARealBoxActsOnlyOnYes()
{
    QFETCH(int, row);
    const Loading clearing{"generalSaleClear", "frmGSale", -1, "Text3", "Command3", Qt::Key_Return, {}, [](QWidget *) {}};
    const Loading &loading = row < 0 ? clearing : loadingTable()[size_t(row)];
    seed(loading.seed);
    QWidget *w = WindowRegistry::instance().open(QLatin1String(loading.window), {.toFront = true, .tab = loading.tab});
    QWidget *typed = childOf(w, loading.typed);
    QWidget *control = childOf(w, loading.control);
    loading.ready(w);
    typeInto(typed, QStringLiteral("12"));

    core::MessageService::install(nullptr);
    const auto recorderBack = qScopeGuard([&] { core::MessageService::install(&m_fixture->messages); });
    QString shown;
    QMessageBox::StandardButton answer = QMessageBox::No;
    QTimer answering;
    answering.setInterval(20);
    connect(&answering, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->button(answer)->click();
        }
    });
    answering.start();

    work(control, loading.key, How::Mouse);
    QCOMPARE(shown, QStringLiteral("What you typed is not saved. Clear it?"));
    QCOMPARE(textOf(typed), QStringLiteral("12"));
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QVERIFY(!button->isDown());

    shown.clear();
    answer = QMessageBox::Yes;
    work(control, loading.key, How::Mouse);
    QCOMPARE(shown, QStringLiteral("What you typed is not saved. Clear it?"));
    QVERIFY(textOf(typed) != QStringLiteral("12"));
}

void TestKeyboardWindows::savedTypingIsClearedWithoutAQuestion_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("stored"); // what the save needs
    QTest::addColumn<QStringList>("typing"); // box, text, box, text...; "Enter:box" presses Enter in a box
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("clear");
    QTest::newRow("masters") << "frmAdd" << 0 << QStringList{}
                             << QStringList{"cText2", "Harlo", "Text24", "HRL", "Text9", "Main Road", "Text10", "042"}
                             << "cCommand1" << "cCommand3";
    QTest::newRow("banks") << "frmBank" << 0 << QStringList{}
                           << QStringList{"Text2", "City Bank", "Text3", "1-2", "Text4", "042"} << "Command1"
                           << "Command2";
    QTest::newRow("bankDeposit") << "frmBank" << 1
                                 << QStringList{"insert into Bank (BID, BName, Accno, Contact) values (1, 'City Bank', '1-2', '042')"}
                                 << QStringList{"Text6", "Cash in", "Text7", "500"} << "Command6" << "Command8";
    QTest::newRow("customer") << "frmCustomerEntry" << -1 << QStringList{}
                              << QStringList{"Text2", "Nadia Khan", "Text3", "Mall Road", "Text27", "35202-1", "Text18", "0300"}
                              << "Command2" << "C5";
    QTest::newRow("guarantor") << "frmGuarantorEntry" << -1 << QStringList{}
                               << QStringList{"Text2", "Umar Farooq", "Text3", "Canal Road", "Text27", "35202-2", "Text18", "0301"}
                               << "Command2" << "C5";
    QTest::newRow("dealerLedger") << "frmDealerAcc" << -1
                                  << QStringList{"insert into Dealer (DID, Name, Balance) values (7, 'City Bikes', 0)"}
                                  << QStringList{"Text2", "7", "Enter:Text2", "", "Text10", "Cash", "Text6", "500"}
                                  << "Command1" << "Command3";
    QTest::newRow("supplierLedger") << "frmSuppAcc" << -1
                                    << QStringList{"insert into Supplier (SID, Name, Balance) values (1, 'Khan Traders', 0)"}
                                    << QStringList{"Text2", "1", "Enter:Text2", "", "Text10", "Cash", "Text7", "500"}
                                    << "Command1" << "Command3";
    QTest::newRow("expense") << "frmExp" << -1 << QStringList{"insert into ExpHead (ExID, ExName) values (1, 'Rent')"}
                             << QStringList{"Text4", "Shop rent", "Text5", "15000"} << "Command1" << "Command2";
    QTest::newRow("product") << "frmStockCard" << -1
                             << QStringList{"insert into Company (CMPID, CmpName) values (3, 'Harlo')"}
                             << QStringList{"Text1", "10", "Text2", "CJ 70", "Text3", "new"} << "Command1" << "Command2";
    // A part payment: Enter on the schedule's month takes that month up in its place.
    QTest::newRow("installment") << "frmInstallment" << -1 << leases() << QStringList{"Text14", "500"} << "Command1"
                                 << "DGL";
}

// What a save has just written is no typing to lose: Clear (or a control that
// shows another record in the boxes) pressed from the keyboard right after it
// clears without the "not saved" question.
void TestKeyboardWindows::savedTypingIsClearedWithoutAQuestion()
{
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, typing);
    QFETCH(QString, save);
    QFETCH(QString, clear);
    seed(stored);
    QWidget *w = WindowRegistry::instance().open(window, {.toFront = true, .tab = tab});
    QWidget *last = nullptr;
    for (int i = 0; i + 1 < typing.size(); i += 2) {
        if (typing.at(i).startsWith(QStringLiteral("Enter:"))) {
            enterIn(w, qPrintable(typing.at(i).mid(6)));
            continue;
        }
        last = childOf(w, qPrintable(typing.at(i)));
        typeInto(last, typing.at(i + 1));
    }
    QWidget *clearButton = childOf(w, qPrintable(clear));
    // Typed and not saved yet: Clear asks (No keeps it).
    clearButton->setFocus(Qt::TabFocusReason);
    m_fixture->messages.clear();
    QTest::keyClick(clearButton, Qt::Key_Return);
    QCOMPARE(askedToDropTyping(), 1);

    m_fixture->messages.clear();
    m_fixture->messages.answers = {core::vbYes, core::vbYes};
    childOf<QAbstractButton>(w, qPrintable(save))->click();
    QCOMPARE(askedToDropTyping(), 0);
    for (const core::MessageRequest &message : m_fixture->messages.messages)
        QVERIFY2(!(message.style & core::vbCritical), qPrintable(message.text));
    QVERIFY(!textOf(last).isEmpty()); // the boxes keep what was saved

    clearButton->setFocus(Qt::TabFocusReason);
    m_fixture->messages.clear();
    QTest::keyClick(clearButton, Qt::Key_Return);
    QCOMPARE(askedToDropTyping(), 0);
    QVERIFY(textOf(last) != typing.at(typing.size() - 1));
}

void TestKeyboardWindows::enterInASearchListDoesOneThing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("search"); // the box searched in, its text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("shown"); // a box, its text once the row is loaded
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<int>("how");
    // Units in stock for the unit lists.
    const QStringList stock = {
        "insert into Company (CMPID, CmpName) values (1, 'Harlo')",
        "insert into Product (SNO, PID, PName, CMPID, CC, mcolor) values (1, 10, 'CJ 70', 1, '70', 'Red')",
        "insert into Product (SNO, PID, PName, CMPID, CC, mcolor) values (2, 11, 'CK 75', 1, '75', 'Black')",
        "insert into Godown (GDID, GDName) values (1, 'Main Store')",
        "insert into PurchM (CRD, SID, Dat) values (1, 1, '2026-03-01')",
        "insert into Purchase (SNO, PID, PDID, PName, Cost, Qty, Sale, GDID, ModelNo, ChassisNo, engineNo, CRD, Net) "
        "values (1, 10, 101, 'CJ 70', 80000, 1, 90000, 1, '2026', 'CH101', 'EN101', 1, 80000)",
        "insert into Purchase (SNO, PID, PDID, PName, Cost, Qty, Sale, GDID, ModelNo, ChassisNo, engineNo, CRD, Net) "
        "values (2, 10, 102, 'CJ 70', 80000, 1, 90000, 1, '2026', 'CH102', 'EN102', 1, 80000)"};
    for (How how : {How::Key, How::Mouse}) {
        const auto row = [how](const char *name) -> QTestData & { return QTest::addRow("%s/%s", name, nameOf(how)); };
        row("generalSaleInvoices") << "frmGSale" << generalSales() << "Text21" << "Zafar" << "MSS" << "Command2"
                                   << "Text3" << "Zafar Iqbal" << int(how);
        row("dealerLedgerDealers") << "frmDealerAcc"
                                   << QStringList{"insert into Dealer (DID, Name, Balance) values (7, 'City Bikes', 0)",
                                                  "insert into Dealer (DID, Name, Balance) values (8, 'City Autos', 0)"}
                                   << "Text2" << "City" << "MSD" << "Text6" << "Text3" << "City Bikes" << int(how);
        row("generalSaleUnits") << "frmGSale" << stock << "Text8" << "CJ" << "DGp2" << "Text18" << "Text14" << "CH101"
                                << int(how);
        row("dealerInvoiceUnits") << "frmInv" << stock << "Text3" << "CJ" << "DGp2" << "Text9" << "Text4" << "CJ 70"
                                  << int(how);
        row("purchaseProducts") << "frmPurch" << stock << "Text3" << "7" << "DGp2" << "Text6" << "Text4" << "CJ 70"
                                << int(how);
    }
}

// Enter on a row of a search list, or a double-click on it, loads it and
// moves the focus on, once: the button the focus lands on is not pressed by
// the same Enter (the general sale's invoice list leaves Print Invoice to the
// next key). A double-click picks as Enter does in every such list.
void TestKeyboardWindows::enterInASearchListDoesOneThing()
{
    QFETCH(QString, window);
    QFETCH(QStringList, stored);
    QFETCH(QString, search);
    QFETCH(QString, text);
    QFETCH(QString, list);
    QFETCH(QString, focusAfter);
    QFETCH(QString, shown);
    QFETCH(QString, shownText);
    QFETCH(int, how);
    seed(stored);
    QWidget *w = openAsUser(window);
    typeInto(childOf(w, qPrintable(search)), text);
    QTest::keyClick(focused(), Qt::Key_Return);
    auto *grid = childOf<core::FlexGrid>(w, qPrintable(list));
    QVERIFY(grid->isVisible());
    grid->setFocus(Qt::TabFocusReason);
    grid->setRow(1);
    m_fixture->messages.clear();
    QWidget *next = childOf(w, qPrintable(focusAfter));
    std::unique_ptr<QSignalSpy> pressed;
    if (auto *button = qobject_cast<QAbstractButton *>(next))
        pressed = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    work(grid, Qt::Key_Return, How(how));
    QCOMPARE(textOf(childOf(w, qPrintable(shown))), shownText);
    QCOMPARE(describe(focused()), describe(next));
    QVERIFY(!grid->isVisible());
    QVERIFY(!pressed || pressed->isEmpty());
    QVERIFY(m_fixture->messages.messages.empty());
    QVERIFY(!reports::findPreview(QStringLiteral("rptInv1"))); // no print preview
}

void TestKeyboardWindows::ledgerEntryEntersOnToSave_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("party");
    QTest::addColumn<bool>("bankOnline");
    QTest::addColumn<QStringList>("chain"); // where each Enter goes from the amounts on
    QTest::newRow("supplierCash") << "frmSuppAcc" << "insert into Supplier (SID, Name, Balance) values (1, 'Khan Traders', 0)"
                                  << false << QStringList{"Text7", "Combo1", "Command1"};
    QTest::newRow("supplierBank") << "frmSuppAcc" << "insert into Supplier (SID, Name, Balance) values (1, 'Khan Traders', 0)"
                                  << true << QStringList{"Text7", "Combo1", "Combo2", "Command1"};
    QTest::newRow("dealer") << "frmDealerAcc" << "insert into Dealer (DID, Name, Balance) values (1, 'City Bikes', 0)"
                            << false << QStringList{"Text7", "Command1"};
}

// From the amounts, Enter goes on through the cash mode and the bank (while
// one is to be chosen) to Save, never into the ledger list; Enter on Save
// saves the entry.
void TestKeyboardWindows::ledgerEntryEntersOnToSave()
{
    QFETCH(QString, window);
    QFETCH(QString, party);
    QFETCH(bool, bankOnline);
    QFETCH(QStringList, chain);
    seed({party, "insert into Bank (BID, BName, Accno, Contact) values (2, 'City Bank', '1-2', '042')"});
    QWidget *w = openAsUser(window);
    typeInto(childOf(w, "Text2"), QStringLiteral("1"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(focused()->objectName(), QStringLiteral("Text10"));
    QTest::keyClicks(focused(), QStringLiteral("Paid"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(focused()->objectName(), QStringLiteral("Text9"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(focused()->objectName(), QStringLiteral("Text6"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(focused()->objectName(), chain.first());
    QTest::keyClicks(focused(), QStringLiteral("500"));
    for (int i = 1; i < chain.size(); ++i) {
        if (bankOnline && chain.at(i - 1) == QStringLiteral("Combo1"))
            childOf<QComboBox>(w, "Combo1")->setCurrentIndex(1);
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused()->objectName(), chain.at(i));
    }
    m_fixture->messages.clear();
    m_fixture->messages.answers = {core::vbYes};
    QTest::keyClick(focused(), Qt::Key_Return);
    QVERIFY(!m_fixture->messages.messages.empty());
    QCOMPARE(m_fixture->messages.last().text, QStringLiteral("Record Saved"));
    const QString table = window == QStringLiteral("frmSuppAcc") ? QStringLiteral("SuppAcc") : QStringLiteral("DealerAcc");
    QCOMPARE(m_fixture->cnn().scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 1);
}

void TestKeyboardWindows::enterMovesOnFromBoxesWithoutKeys_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("businessInformation") << "frmInfo" << -1 << QStringList{"Text1", "Text2", "Text3", "Text4", "Text5"};
    QTest::newRow("leaseDescription") << "frmLease" << -1 << QStringList{"Text12", "DTL"};
    // Past the tab strip to the page's first box.
    QTest::newRow("leaseDatesToCustomer") << "frmLease" << -1 << QStringList{"DTB", "Text1"};
    QTest::newRow("generalSale") << "frmGSale" << -1 << QStringList{"Text3", "Text4", "Text5", "Text6"};
    QTest::newRow("bankDepositDetails") << "frmBank" << 1 << QStringList{"Text6", "Text7"};
    QTest::newRow("bankWithdrawalDetails") << "frmBank" << 2 << QStringList{"Text9", "Text8"};
    QTest::newRow("expenseDetails") << "frmExp" << -1 << QStringList{"Text4", "Text5"};
}

// What is typed after Enter goes into the next box, not onto the last one's text.
void TestKeyboardWindows::enterMovesOnFromBoxesWithoutKeys()
{
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(QStringList, boxes);
    QWidget *w = WindowRegistry::instance().open(window, {.toFront = true, .tab = tab});
    for (int i = 0; i + 1 < boxes.size(); ++i) {
        QWidget *box = w->findChild<QWidget *>(boxes.at(i));
        QVERIFY(box);
        box->setFocus(Qt::TabFocusReason);
        if (qobject_cast<QLineEdit *>(box) || qobject_cast<QPlainTextEdit *>(box)) {
            QTest::keyClicks(box, QStringLiteral("ab"));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(textOf(box).right(2), QStringLiteral("ab"));
        } else {
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(describe(focused()), describe(w->findChild<QWidget *>(boxes.at(i + 1))));
    }
}

void TestKeyboardWindows::ctrlPageDownStepsTabs()
{
    QWidget *w = openAsUser(QStringLiteral("frmBank"));
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("SST"));
    QCOMPARE(tabs->currentIndex(), 0);
    QTest::keyClick(focused(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    // The focus follows onto the page shown.
    QVERIFY(tabs->currentWidget()->isAncestorOf(focused()));
    QTest::keyClick(focused(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    // Round from the first to the last, and on from the last to the first.
    QTest::keyClick(focused(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), tabs->count() - 1);
    QTest::keyClick(focused(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    // From a grid, which keeps PageDown for its rows.
    auto *grid = w->findChild<QWidget *>(QStringLiteral("GRDS"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
}

void TestKeyboardWindows::ctrlF4ClosesTheActiveWindow()
{
    QWidget *lease = openAsUser(QStringLiteral("frmLease"));
    QWidget *bank = openAsUser(QStringLiteral("frmBank"));
    QCOMPARE(activeWindow(), bank);
    QTest::keyClick(focused(), Qt::Key_F4, Qt::ControlModifier);
    settle();
    QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmBank")));
    QCOMPARE(WindowRegistry::instance().loaded(QStringLiteral("frmLease")), lease);
    // The next window opened again loads anew.
    QVERIFY(openAsUser(QStringLiteral("frmBank")));
    // With the focus in a list box of another tab, too.
    QTest::keyClick(focused(), Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(qobject_cast<QComboBox *>(focused()));
    QTest::keyClick(focused(), Qt::Key_F4, Qt::ControlModifier);
    settle();
    QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmBank")));
}

void TestKeyboardWindows::previewClosesByKeysAndButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("CtrlF4") << int(Qt::Key_F4) << int(Qt::ControlModifier);
    QTest::newRow("CloseButton") << 0 << 0;
}

void TestKeyboardWindows::previewClosesByKeysAndButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget *lease = openAsUser(QStringLiteral("frmLease"));
    QPointer<reports::ReportPreview> preview = maximisedPreview();
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow *>(preview->parentWidget());
    QVERIFY(preview->isAncestorOf(focused()) || focused() == preview);
    if (key) {
        QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    } else {
        auto *close = preview->findChild<QToolButton *>(QStringLiteral("cmdClose"));
        QVERIFY(close && close->isVisible());
        QCOMPARE(close->text(), QStringLiteral("Close"));
        close->click();
    }
    settle();
    QVERIFY(preview.isNull());
    QVERIFY(frame.isNull());
    // Only the preview went.
    QCOMPARE(WindowRegistry::instance().loaded(QStringLiteral("frmLease")), lease);
}

// A report preview in the frame by keys alone: every control of its bar is
// reached by Tab and has a shortcut its tooltip names, none a shortcut of the
// frame's menus; Print and Save as PDF open their dialogs by their shortcut
// and by Space or Enter on the button Tab reached.
void TestKeyboardWindows::previewBarByKeys_data()
{
    QTest::addColumn<QStringList>("keys"); // a shortcut, or "Tab" to a button then the key pressing it
    QTest::addColumn<QString>("dialog");   // "print" or "pdf"
    QTest::newRow("Ctrl+P") << QStringList{QStringLiteral("Ctrl+P")} << "print";
    QTest::newRow("Ctrl+Shift+S") << QStringList{QStringLiteral("Ctrl+Shift+S")} << "pdf";
    QTest::newRow("Tab to Print, Space") << QStringList{"Tab", "cmdPrint", "Space"} << "print";
    QTest::newRow("Tab to Print, Enter") << QStringList{"Tab", "cmdPrint", "Return"} << "print";
    QTest::newRow("Tab to Save as PDF, Enter") << QStringList{"Tab", "cmdPdf", "Return"} << "pdf";
    QTest::newRow("Tab to Save as PDF, Space") << QStringList{"Tab", "cmdPdf", "Space"} << "pdf";
}

void TestKeyboardWindows::previewBarByKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, dialog);
    seed({"insert into Company (CMPID, CmpName) values (3, 'Harlo')",
          "insert into Product (SNO, PID, PName, CMPID, CC, mcolor) values (1, 10, 'CJ 70', 3, '70 CC', 'Red')",
          "insert into Purchase (PDID, PID, PName, Qty, Cost, Sale, GDID) values (1, 10, 'CJ 70', 1, 100, 120, 1)"});
    // Previews open inside the frame, as the program places them.
    reports::setPreviewHost([frame = m_frame.get()](QWidget *preview) {
        QMdiSubWindow *sub = frame->mdiArea()->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    });
    const auto noHost = qScopeGuard([] { reports::setPreviewHost({}); });
    m_frame->findChild<QAction *>(QStringLiteral("mnuStockRep"))->trigger();
    reports::ReportPreview *preview = reports::findPreview(QStringLiteral("rptStock"));
    QVERIFY(preview && preview->pageCount() > 0);
    QCOMPARE(activeWindow(), static_cast<QWidget *>(preview));
    QVERIFY(preview->isAncestorOf(focused()) || focused() == preview);

    QList<QKeySequence> menuKeys = {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F4),
                                    QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                                    QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
    for (const core::ui::MenuEntry &entry : core::ui::menuEntries())
        if (!entry.shortcut.isEmpty())
            menuKeys << QKeySequence(entry.shortcut);
    const QStringList bar = {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmbZoom", "cmdPrint", "cmdPdf",
                             "cmdClose"};
    for (const QString &name : bar) {
        auto *control = preview->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(name + QStringLiteral(" takes no Tab")));
        // The tooltip ends with its shortcuts in brackets.
        const QString tip = control->toolTip();
        const qsizetype open = tip.lastIndexOf(u'(');
        QVERIFY2(open > 0 && tip.endsWith(u')'), qPrintable(name + QStringLiteral(": ") + tip));
        const QString named = tip.mid(open + 1, tip.size() - open - 2);
        for (const QString &part : named.split(QStringLiteral(", "))) {
            const QKeySequence sequence(part.section(u' ', 0, 0), QKeySequence::NativeText);
            QVERIFY2(!sequence.isEmpty(), qPrintable(name + QStringLiteral(": ") + part));
            QVERIFY2(!menuKeys.contains(sequence), qPrintable(name + QStringLiteral(" clashes: ") + part));
        }
    }

    // The dialog the keys open, answered: the PDF saved, the print cancelled.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stock.pdf"));
    QString opened;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        answer.stop();
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            opened = QStringLiteral("pdf");
            // The path typed into the dialog's name box, as a user does.
            if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(pdf);
            else
                files->selectFile(pdf);
            QMetaObject::invokeMethod(files, "accept");
            // A dialog that would not take the name is not left open.
            QTimer::singleShot(1000, files, [files] { files->reject(); });
        } else if (modal->inherits("QAbstractPrintDialog")) {
            opened = QStringLiteral("print");
            static_cast<QDialog *>(modal)->reject();
        } else {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    answer.start();
    if (keys.first() == QStringLiteral("Tab")) {
        for (int presses = 0; presses < 20 && focused()->objectName() != keys.at(1); ++presses) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QVERIFY(preview->isAncestorOf(focused()) || focused() == preview);
        }
        QCOMPARE(focused()->objectName(), keys.at(1));
        QTest::keyClick(focused(), keys.at(2) == QStringLiteral("Space") ? Qt::Key_Space : Qt::Key_Return);
    } else {
        const QKeyCombination combination = QKeySequence(keys.first())[0];
        QTest::keyClick(focused(), combination.key(), combination.keyboardModifiers());
    }
    QVERIFY(!opened.isEmpty()); // the dialog ran modal inside the key press
    QCOMPARE(opened, dialog);
    if (dialog == QStringLiteral("pdf"))
        QVERIFY(QFileInfo(pdf).size() > 0);
    // Still the preview in front, for the next key.
    QCOMPARE(activeWindow(), static_cast<QWidget *>(preview));
}

void TestKeyboardWindows::menuEntryBringsOpenWindowAbovePreview()
{
    // "Lease to Customer" opens its window without bringing it to the front
    // when it is new; chosen again, it comes forward all the same.
    QWidget *lease = openAsUser(QStringLiteral("frmLease"));
    QWidget *bank = openAsUser(QStringLiteral("frmBank"));
    auto *leaseFrame = qobject_cast<QMdiSubWindow *>(lease->parentWidget());
    leaseFrame->showMinimized();
    reports::ReportPreview *preview = maximisedPreview();
    QCOMPARE(activeWindow(), static_cast<QWidget *>(preview));

    m_frame->findChild<QAction *>(QStringLiteral("mnuLease"))->trigger();
    QCOMPARE(activeWindow(), lease);
    QVERIFY(!leaseFrame->isMinimized());
    QVERIFY(leaseFrame->isVisible());
    QVERIFY(lease->isAncestorOf(focused()));
    // On top of the preview: the window stands last among the frame's children.
    const QList<QMdiSubWindow *> stack = m_frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stack.last(), leaseFrame);
    QVERIFY(stack.indexOf(qobject_cast<QMdiSubWindow *>(preview->parentWidget())) < stack.indexOf(leaseFrame));
    QVERIFY(bank);
}

void TestKeyboardWindows::enterPicksAGridRow()
{
    m_fixture->cnn().execute(QStringLiteral("insert into Company (CMPID, CmpName) values (3, 'Harlo')"));
    m_fixture->cnn().execute(QStringLiteral(
        "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (1, 10, 'CJ 70', 3, '70 CC', 'Red', 'old')"));
    m_fixture->cnn().execute(QStringLiteral(
        "insert into Product (SNO, PID, PName, CMPID, CC, mcolor, Remarks) values (2, 20, 'CK 125', 3, '125 CC', 'Black', 'new')"));
    QWidget *w = openAsUser(QStringLiteral("frmStockCard"));
    auto *grid = w->findChild<core::FlexGrid *>(QStringLiteral("PGRD"));
    QCOMPARE(grid->rows(), 3);
    grid->setFocus();
    grid->setRow(2);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("CK 125"));
}

// Enter on the expense window's Save saves, as on every button, then goes back
// to the details for the next expense; Space presses it too.
void TestKeyboardWindows::expenseSavedByKeys()
{
    m_fixture->cnn().execute(QStringLiteral("insert into ExpHead (ExID, ExName) values (1, 'Rent')"));
    QWidget *w = openAsUser(QStringLiteral("frmExp"));
    auto *details = w->findChild<QPlainTextEdit *>(QStringLiteral("Text4"));
    details->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(details, QStringLiteral("Shop rent"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QTest::keyClicks(focused(), QStringLiteral("15000"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(focused()->objectName(), QStringLiteral("Command1"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(focused(), static_cast<QWidget *>(details));
    QCOMPARE(m_fixture->cnn().scalar(QStringLiteral("select Detail || ':' || Amount from Expense")).toString(),
             QStringLiteral("Shop rent:15000.0"));
    w->findChild<QWidget *>(QStringLiteral("Command1"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Space);
    QCOMPARE(focused()->objectName(), QStringLiteral("Command2")); // pressed: the focus goes on to Clear
    QCOMPARE(m_fixture->cnn().scalar(QStringLiteral("select count(*) from Expense")).toInt(), 1);
}

// A refusal raised while a grid cell is edited, in a real message box, with
// several windows open: once the box is answered and the frame is active
// again, the expense window keeps the focus and stays in front; the login
// window behind it takes nothing.
void TestKeyboardWindows::refusalInAGridCellKeepsItsWindowInFront()
{
    m_fixture->cnn().execute(QStringLiteral("insert into ExpHead (ExID, ExName) values (1, 'Rent')"));
    openAsUser(QStringLiteral("frmBank"));
    QWidget *w = openAsUser(QStringLiteral("frmExp"));
    w->findChild<QTabWidget *>(QStringLiteral("SST"))->setCurrentIndex(2);
    auto *grid = w->findChild<QAbstractItemView *>(QStringLiteral("GRDExp"));
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentIndex(grid->model()->index(1, 0)); // the row for a new head

    // The program's own boxes, answered with Enter as a user does.
    core::MessageService::install(nullptr);
    QString shown;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answer.start();
    QTest::keyClicks(grid, QStringLiteral("1"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QTRY_COMPARE(shown, QStringLiteral("Another head has the code 1 already."));
    QTest::qWait(50);
    answer.stop();
    core::MessageService::install(&m_fixture->messages);
    // The window system gives the frame its activation back.
    m_frame->activateWindow();
    QTest::qWait(50);
    settle();

    QCOMPARE(activeWindow(), w);
    QCOMPARE(focused(), static_cast<QWidget *>(grid));
    const QList<QMdiSubWindow *> stack = m_frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stack.last()->widget(), w);
    QWidget *login = WindowRegistry::instance().loaded(QStringLiteral("frmLogin"));
    QVERIFY(login);
    QCOMPARE(stack.first()->widget(), login);
    QCOMPARE(grid->model()->index(1, 0).data().toString(), QString());

    // A frame activated with no focus widget gives the focus to the first
    // control of its Tab order: never one of the login window behind.
    grid->clearFocus();
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(m_frame.get());
    QVERIFY(focused());
    QVERIFY2(!login->isAncestorOf(focused()) && activeWindow() != login, qPrintable(describe(focused())));
    QCOMPARE(m_frame->mdiArea()->subWindowList(QMdiArea::StackingOrder).first()->widget(), login);
}

QTEST_MAIN(TestKeyboardWindows)
#include "test_keyboard_windows.moc"
