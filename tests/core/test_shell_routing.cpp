// Every menu entry and dashboard button reaches its window on the right tab,
// bringing an open one forward, loading a window only when it is not open;
// and the rights table greys exactly the listed controls of each window.

#include "StandInWindow.h"
#include "TestSupport.h"

#include "core/Rights.h"
#include "core/ui/FrameMenus.h"
#include "core/ui/MessageService.h"
#include "core/ui/ShellWindows.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMD.h"
#include "core/ui/frmMain.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <stdexcept>

using namespace core::ui;

namespace {

// Every window the menus, the dashboard and the rights table name, except the
// shell's own: the routing is tried on stand-ins for them, built or not.
QStringList standInWindows()
{
    QSet<QString> names;
    // Only entries routed to a window name one; report entries run actions instead.
    for (const MenuEntry &entry : menuEntries()) {
        if (entry.route == MenuRoute::Window)
            names.insert(entry.target);
    }
    for (const DashboardButton &button : dashboardButtons())
        names.insert(button.window);
    for (const core::RightsRule &rule : core::rightsTable())
        names.insert(rule.window);
    for (const char *shell : {"", "frmInfo", "frmabout", "frmMain", "frmLogin"})
        names.remove(QLatin1String(shell));
    // Sorting gives a fixed order for registration and for the loop in
    // allRightsOffGreysEveryListedControl.
    QStringList sorted = names.values();
    sorted.sort();
    return sorted;
}

// Built once and shared by registration in initTestCase and by the membership checks in the tests.
const QStringList standIns = standInWindows();

// Load calls per window, keyed by object name; init clears it after login so each test counts from
// zero.
QHash<QString, int> loads;

// A stand-in that counts its loads.
class StandIn : public testing_support::StandInWindow
{
public:
    using StandInWindow::StandInWindow;

protected:
    void Load() override { ++loads[objectName()]; }
};

// A window whose Load fails with an error that is not a database error.
class FailingLoad : public StandIn
{
public:
    using StandIn::StandIn;

protected:
    // Counts before throwing, so the failed attempt still shows in the load count.
    void Load() override
    {
        ++loads[objectName()];
        throw std::overflow_error("Overflow");
    }
};

// Expects a tab widget named SST in the window; without one this dereferences a null pointer.
int tabOf(QWidget *window)
{
    return window->findChild<QTabWidget *>(QStringLiteral("SST"))->currentIndex();
}

// Returns the widget inside the active MDI subwindow, or null when no subwindow is active.
QWidget *activeWindow(frmMD *frame)
{
    QMdiSubWindow *sub = frame->mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestShellRouting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuEntryOpensItsWindow_data();
    void menuEntryOpensItsWindow();
    void menuReportsRunTheirActions();
    void dashboardButtonOpensItsWindow_data();
    void dashboardButtonOpensItsWindow();
    void choosingAnotherTabDoesNotReload();
    void rightsGreyTheListedControls_data();
    void rightsGreyTheListedControls();
    void allRightsOffGreysEveryListedControl();
    void failedLoadStillOpensInFrameWithRights();

private:
    std::unique_ptr<testing_support::TempEnvironment> m_env;
    std::unique_ptr<core::ScopedMessageRecorder> m_messages;
    std::unique_ptr<frmMD> m_frame;
    QStringList m_actionsRun;
};

void TestShellRouting::initTestCase()
{
    registerShellWindows();
    for (const QString &name : standIns)
        WindowRegistry::instance().registerWindow(name, [name] { return new StandIn(name); }, {});
    for (const QString &id : {QStringLiteral("rptStock"), QStringLiteral("rptStockAmt"), QStringLiteral("rptMarketBal")})
        WindowRegistry::instance().registerAction(id, [this, id] { m_actionsRun << id; });
}

// Unlike test_shell, every test here starts logged in as user 1. The counters are cleared only
// after login, so windows loaded while logging in are not counted.
void TestShellRouting::init()
{
    m_env = std::make_unique<testing_support::TempEnvironment>();
    m_messages = std::make_unique<core::ScopedMessageRecorder>();
    m_frame = std::make_unique<frmMD>();
    QVERIFY(m_frame->start());
    auto *login = qobject_cast<frmLogin *>(WindowRegistry::instance().loaded(QStringLiteral("frmLogin")));
    login->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("8264"));
    login->Login();
    QCOMPARE(core::session().CurUID, 1);
    loads.clear();
    m_actionsRun.clear();
}

void TestShellRouting::cleanup()
{
    WindowRegistry::instance().unloadAllExcept({});
    settle();
    m_frame.reset();
    m_messages.reset();
    m_env.reset();
}

// Several entries share a window and differ only in the tab they select; frmAdd, for example, uses
// tabs 0 to 3.
void TestShellRouting::menuEntryOpensItsWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::newRow("mnucompInfo") << "mnucompInfo" << "frmInfo" << 0;
    QTest::newRow("mnuUser") << "mnuUser" << "frmAdmin" << 0;
    QTest::newRow("mnuAdminLogin") << "mnuAdminLogin" << "frmAdmin" << 0;
    QTest::newRow("mnuGuarantor") << "mnuGuarantor" << "frmGuarantorEntry" << 0;
    QTest::newRow("mnuComp") << "mnuComp" << "frmAdd" << 0;
    QTest::newRow("mnuAddSupp") << "mnuAddSupp" << "frmAdd" << 1;
    QTest::newRow("mnuDealerA") << "mnuDealerA" << "frmAdd" << 2;
    QTest::newRow("mnuGodown") << "mnuGodown" << "frmAdd" << 3;
    QTest::newRow("mnuAddCust") << "mnuAddCust" << "frmCustomerEntry" << 0;
    QTest::newRow("mnuBankLedger") << "mnuBankLedger" << "frmBank" << 0;
    QTest::newRow("mnuStock") << "mnuStock" << "frmStockCard" << 0;
    QTest::newRow("mnuGenPurch") << "mnuGenPurch" << "frmPurch" << 0;
    QTest::newRow("mnuPurchView") << "mnuPurchView" << "frmPurchVw" << 0;
    QTest::newRow("mnuLease") << "mnuLease" << "frmLease" << 0;
    QTest::newRow("mnuInv") << "mnuInv" << "frmInv" << 0;
    QTest::newRow("mnuInst") << "mnuInst" << "frmInstallment" << 0;
    QTest::newRow("mnuDealerAcc") << "mnuDealerAcc" << "frmDealerAcc" << 0;
    QTest::newRow("mnuSuppAcc") << "mnuSuppAcc" << "frmSuppAcc" << 0;
    QTest::newRow("mnuBankTrans") << "mnuBankTrans" << "frmBank" << 0;
    QTest::newRow("mnuExpTrans") << "mnuExpTrans" << "frmExp" << 0;
    QTest::newRow("mnuCashBook") << "mnuCashBook" << "frmCashTr" << 0;
    QTest::newRow("mnuStockLedger") << "mnuStockLedger" << "frmReport" << 0;
    QTest::newRow("mnuSaleRep") << "mnuSaleRep" << "frmSale" << 0;
    QTest::newRow("mnuSaleProfit") << "mnuSaleProfit" << "frmSaleProfit" << 0;
    QTest::newRow("mnuSaleSr") << "mnuSaleSr" << "frmReport" << 2;
    QTest::newRow("mnuPURCRep") << "mnuPURCRep" << "frmPurchRep" << 0;
    QTest::newRow("mnuCustInst") << "mnuCustInst" << "frmInstallment" << 0;
    QTest::newRow("mnuSPS") << "mnuSPS" << "frmSPS" << 0;
    QTest::newRow("mnuLeaseRep") << "mnuLeaseRep" << "frmInstallment" << 0;
    QTest::newRow("mnuBank") << "mnuBank" << "frmBank" << 3;
    QTest::newRow("mnuClearData") << "mnuClearData" << "frmDataClear" << 0;
    QTest::newRow("mnuGeneral") << "mnuGeneral" << "frmSetting" << 0;
}

void TestShellRouting::menuEntryOpensItsWindow()
{
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(int, tab);
    QAction *action = m_frame->findChild<QAction *>(entry);
    QVERIFY(action && action->isEnabled() && action->isVisible());

    // The window is open already, behind another one.
    QWidget *target = WindowRegistry::instance().open(window);
    // The cover is frmSPS unless the target is frmSPS itself, in which case frmSale is used, so
    // cover and target always differ.
    const QString coverName = window == QStringLiteral("frmSPS") ? QStringLiteral("frmSale") : QStringLiteral("frmSPS");
    QWidget *cover = WindowRegistry::instance().open(coverName, {.toFront = true});
    QCOMPARE(activeWindow(m_frame.get()), cover);

    action->trigger();
    // The same pointer comes back, so the entry reused the open window and did not build a new
    // one.
    QCOMPARE(WindowRegistry::instance().loaded(window), target);
    if (standIns.contains(window))
        QCOMPARE(loads.value(window), 1);
    QCOMPARE(tabOf(target), tab);
    // A window chosen again comes forward, whichever entry chose it.
    QCOMPARE(activeWindow(m_frame.get()), target);
    // The window sits in a subwindow of the frame's own MDI area, not in a separate top-level
    // window.
    QCOMPARE(qobject_cast<QMdiSubWindow *>(target->parentWidget())->mdiArea(), m_frame->mdiArea());
}

void TestShellRouting::menuReportsRunTheirActions()
{
    // Each report entry runs its registered action once, in trigger order.
    for (const QString &entry : {QStringLiteral("mnuStockRep"), QStringLiteral("mnuStAmt"), QStringLiteral("mnuMarketBal")})
        m_frame->findChild<QAction *>(entry)->trigger();
    QCOMPARE(m_actionsRun, (QStringList{"rptStock", "rptStockAmt", "rptMarketBal"}));
}

// Every target is first opened on tab 1, so a row expecting 0 or 2 shows that the button switches
// the tab; the Reports row expects 1, so that button leaves the tab unchanged.
void TestShellRouting::dashboardButtonOpensItsWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    QTest::newRow("Company") << "Command6" << "frmAdd" << 0;
    QTest::newRow("Products") << "Command2" << "frmStockCard" << 1;
    QTest::newRow("Customers") << "Command4" << "frmCustomerEntry" << 1;
    QTest::newRow("Guarantor") << "Command9" << "frmGuarantorEntry" << 1;
    QTest::newRow("Dealer") << "Command3" << "frmAdd" << 2;
    QTest::newRow("Supplier") << "Command7" << "frmAdd" << 1;
    QTest::newRow("Purchase") << "Command14" << "frmPurch" << 1;
    QTest::newRow("PurchaseView") << "Command11" << "frmPurchVw" << 1;
    QTest::newRow("Lease") << "Command1" << "frmLease" << 1;
    QTest::newRow("GeneralSale") << "Command5" << "frmGSale" << 1;
    QTest::newRow("SaleToDealer") << "Command13" << "frmInv" << 1;
    QTest::newRow("MonthlyInstallments") << "Command17" << "frmInstallment" << 1;
    QTest::newRow("SupplierAccounts") << "Command8" << "frmSuppAcc" << 1;
    QTest::newRow("DealerAccounts") << "Command10" << "frmDealerAcc" << 1;
    QTest::newRow("ReportsKeepsItsTab") << "Command15" << "frmReport" << 1;
}

void TestShellRouting::dashboardButtonOpensItsWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(int, tab);
    // The window is open on tab 1, behind another one; the dashboard is open.
    QWidget *target = WindowRegistry::instance().open(window, {.tab = 1});
    auto *dashboard = qobject_cast<frmMain *>(WindowRegistry::instance().open(QStringLiteral("frmMain")));
    QWidget *cover = WindowRegistry::instance().open(QStringLiteral("frmInfo"), {.toFront = true});

    QToolButton *b = dashboard->findChild<QToolButton *>(button);
    QVERIFY(b && b->isEnabled());
    b->click();
    QCOMPARE(WindowRegistry::instance().loaded(window), target);
    // One load only: the open before the click loaded it, and the click reused it.
    QCOMPARE(loads.value(window), 1);
    QCOMPARE(tabOf(target), tab);
    QCOMPARE(activeWindow(m_frame.get()), target);
    QVERIFY(cover != target);
}

void TestShellRouting::choosingAnotherTabDoesNotReload()
{
    // Two entries on frmReport in a row: the second one switches the tab to 2 without loading the
    // window again.
    m_frame->findChild<QAction *>(QStringLiteral("mnuStockLedger"))->trigger();
    m_frame->findChild<QAction *>(QStringLiteral("mnuSaleSr"))->trigger();
    QWidget *report = WindowRegistry::instance().loaded(QStringLiteral("frmReport"));
    QCOMPARE(tabOf(report), 2);
    QCOMPARE(loads.value(QStringLiteral("frmReport")), 1);

    // Closed by its close box, it loads again at the next opening.
    qobject_cast<QMdiSubWindow *>(report->parentWidget())->close();
    QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmReport")));
    settle();
    m_frame->findChild<QAction *>(QStringLiteral("mnuStockLedger"))->trigger();
    QCOMPARE(loads.value(QStringLiteral("frmReport")), 2);
    QCOMPARE(tabOf(WindowRegistry::instance().loaded(QStringLiteral("frmReport"))), 0);
}

// Each row turns on the listed right flags, with all others off, and gives the control's expected
// enabled state.
void TestShellRouting::rightsGreyTheListedControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<int>>("flagsOn");
    QTest::addColumn<bool>("enabled");
    using L = QList<int>;
    QTest::newRow("leaseTabsFollowReportsRight") << "frmLease" << "SST" << L{core::LeaseRpt} << true;
    QTest::newRow("leaseTabsIgnoreEditRight") << "frmLease" << "SST" << L{core::LeaseEdt, core::LeaseDlt} << false;
    QTest::newRow("saleProfitNeedsBothOn") << "frmSaleProfit" << "Command2" << L{core::SaleRpt, core::AccRpt} << true;
    QTest::newRow("saleProfitSaleRightAlone") << "frmSaleProfit" << "Command2" << L{core::SaleRpt} << false;
    QTest::newRow("saleProfitAccountsRightAlone") << "frmSaleProfit" << "Command2" << L{core::AccRpt} << false;
    QTest::newRow("bankDeleteOnly") << "frmBank" << "Command10" << L{core::BankDlt} << true;
    QTest::newRow("bankSaveNotByDelete") << "frmBank" << "Command11" << L{core::BankDlt} << false;
    QTest::newRow("reportDefaultersByLease") << "frmReport" << "Command4" << L{core::LeaseRpt} << true;
    QTest::newRow("reportSaleNotByLease") << "frmReport" << "Command1" << L{core::LeaseRpt} << false;
    QTest::newRow("creditDebitGovernsNothing") << "frmCustAcc" << "Command5"
                                               << L{core::CrDrEdt, core::CrDrDlt, core::CrDrRpt} << false;
    QTest::newRow("stockCardClearAlwaysUsable") << "frmStockCard" << "Command4" << L{} << true;
}

void TestShellRouting::rightsGreyTheListedControls()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QList<int>, flagsOn);
    QFETCH(bool, enabled);
    // All rights are cleared and then only the row's flags are set, indexed by flag value.
    core::session().rights.fill(false);
    for (int flag : flagsOn)
        core::session().rights[size_t(flag)] = true;
    // Built directly, not through the registry; ensureLoaded runs Load and applies the rights
    // table to this instance.
    StandIn w(window);
    // Adds an unlisted Command4 where the window lacks one; the stock card row with no flags on
    // still expects it enabled, showing that unlisted controls keep their state.
    if (!w.findChild<QWidget *>(QStringLiteral("Command4"))) // a button the table does not list
        (new QPushButton(&w))->setObjectName(QStringLiteral("Command4"));
    w.ensureLoaded();
    QWidget *c = w.findChild<QWidget *>(control);
    QVERIFY(c);
    QCOMPARE(c->isEnabled(), enabled);
}

void TestShellRouting::allRightsOffGreysEveryListedControl()
{
    core::session().rights.fill(false);
    for (const QString &name : standIns + QStringList{QStringLiteral("frmInfo")}) {
        QWidget *window = WindowRegistry::instance().open(name);
        // Every control the table names must exist in the window; otherwise the findChild calls
        // below would return null.
        QVERIFY2(missingRightsControls(window).isEmpty(), qPrintable(name));
        for (const core::RightsRule &rule : core::rightsFor(name)) {
            QWidget *control = window->findChild<QWidget *>(rule.control);
            // Rules of the Editable effect leave a grid enabled and only remove its edit triggers;
            // every other effect greys the control.
            if (rule.effect == core::RightsEffect::Editable) {
                auto *grid = qobject_cast<QAbstractItemView *>(control);
                QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
                QVERIFY(grid->isEnabled());
            } else {
                QVERIFY2(!control->isEnabled(), qPrintable(name + QLatin1Char('.') + rule.control));
            }
        }
    }
}

// A Load that throws (here an overflow) is reported; the window still opens
// once, inside the frame, with the rights of the user applied, and a second
// opening neither loads it again nor shows it outside the frame.
void TestShellRouting::failedLoadStillOpensInFrameWithRights()
{
    const QString name = QStringLiteral("frmCustAcc");
    WindowRegistry::instance().registerWindow(name, [name] { return new FailingLoad(name); }, {});
    core::session().rights.fill(false);
    // The second open returns the first instance and runs no second Load, so exactly one error
    // message is recorded.
    QWidget *first = WindowRegistry::instance().open(name);
    QWidget *second = WindowRegistry::instance().open(name);
    WindowRegistry::instance().registerWindow(name, [name] { return new StandIn(name); }, {});

    QVERIFY(first);
    QCOMPARE(second, first);
    QCOMPARE(loads.value(name), 1);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    // The message text is the exception's text, shown with the critical icon under the title
    // Error.
    QCOMPARE(m_messages->last().text, QStringLiteral("Overflow"));
    QCOMPARE(m_messages->last().icon(), int(core::vbCritical));
    QCOMPARE(m_messages->last().title, QStringLiteral("Error"));
    QVERIFY(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    QVERIFY(!first->isWindow());
    // With every right off, Command2 is greyed even though Load threw.
    QVERIFY(!first->findChild<QWidget *>(QStringLiteral("Command2"))->isEnabled());
}

QTEST_MAIN(TestShellRouting)
#include "test_shell_routing.moc"
