// The frame as a user drives it with several windows open: each window opens
// by its rule (the administrator's windows maximised, whichever way they are
// reached), a window whose hidden part appears makes room for it, Main Menu
// leaves only the dashboard, menu shortcuts fire from inside a text box, and
// a window's own state and the user's rights together decide its buttons.

#include "StandInWindow.h"
#include "TestSupport.h"

#include "core/ui/MessageService.h"
#include "core/Rights.h"
#include "core/ui/AdminWindows.h"
#include "core/ui/ShellWindows.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMD.h"
#include "reports/ui/ReportActions.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

using namespace core::ui;

namespace {

// Windows of later subsystems, standing in with their rights-governed controls.
const QStringList standIns = {"frmPurchVw", "frmSuppAcc", "frmPurch",     "frmCustomerEntry", "frmStockCard",
                              "frmInv",     "frmDealerAcc", "frmBank",    "frmExp"};

using StandIn = testing_support::StandInWindow;

// A part that would take any size, as a grid does, but is usable only at
// the size it asks for.
class WorkingPart : public QWidget
{
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {640, 420}; }
    QSize minimumSizeHint() const override { return {60, 40}; }
};

// A window whose working part stays hidden until a password is given.
class GatedWindow : public WorkingWindow
{
public:
    GatedWindow() : WorkingWindow(QStringLiteral("frmGated"))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Password:"), this));
        layout->addWidget(new QLineEdit(this));
        working = new WorkingPart(this);
        working->hide();
        layout->addWidget(working);
    }
    QWidget *working;
};

// A report window whose first criterion is greyed (its list is empty) and
// whose Close button was made before its boxes.
class CriteriaWindow : public WorkingWindow
{
public:
    CriteriaWindow() : WorkingWindow(QStringLiteral("frmCriteria"))
    {
        auto *close = new QPushButton(QStringLiteral("Close"), this);
        auto *layout = new QVBoxLayout(this);
        auto *customer = new QLineEdit(this);
        customer->setEnabled(false);
        layout->addWidget(customer);
        first = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(new QPushButton(QStringLiteral("Show List"), this));
        layout->addWidget(close);
    }
    QLineEdit *first;
};

// A text box that claims every Ctrl key for itself, as QLineEdit does on X11
// for Ctrl+E (end of line) and Ctrl+K (delete to the end).
class ClaimingBox : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride
            && (static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier)) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
};

QMdiSubWindow *frameOf(QWidget *window)
{
    return qobject_cast<QMdiSubWindow *>(window->parentWidget());
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFrameWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void adminWindowsOpenMaximised_data();
    void adminWindowsOpenMaximised();
    void adminWindowFromTheLoginLogo();
    void windowOpensAtItsSizeAndPlace_data();
    void windowOpensAtItsSizeAndPlace();
    void hiddenPartAppearsWithRoomForIt();
    void mainMenuClosesReportPreviews();
    void closingAWindowReturnsToTheDashboard();
    void dashboardClosedBehindTheWindowInFront();
    void tabStaysInTheWindowJustOpened();
    void ctrlTabGoesByUse_data();
    void ctrlTabGoesByUse();
    void shortcutFiresFromATextBox_data();
    void shortcutFiresFromATextBox();
    void loginKeepsAButtonTheWindowStateDisabled();
    void stateAloneGovernsAnUnlistedControl();

private:
    void login(const QString &password = QStringLiteral("8264"));
    QAction *entry(const QString &name) { return m_frame->findChild<QAction *>(name); }

    std::unique_ptr<testing_support::TempEnvironment> m_env;
    std::unique_ptr<core::ScopedMessageRecorder> m_messages;
    std::unique_ptr<frmMD> m_frame;
};

void TestFrameWindows::initTestCase()
{
    registerShellWindows();
    registerAdminWindows();
    reports::registerReportActions();
    for (const QString &name : standIns)
        WindowRegistry::instance().registerWindow(name, [name] { return new StandIn(name); }, {});
    WindowRegistry::instance().registerWindow(QStringLiteral("frmGated"), [] { return new GatedWindow; },
                                              {.size = {300, 160}});
    WindowRegistry::instance().registerWindow(QStringLiteral("frmCriteria"), [] { return new CriteriaWindow; }, {});
}

void TestFrameWindows::init()
{
    m_env = std::make_unique<testing_support::TempEnvironment>();
    m_messages = std::make_unique<core::ScopedMessageRecorder>();
    m_frame = std::make_unique<frmMD>();
    // Report previews open inside the frame, as the program places them.
    reports::setPreviewHost([frame = m_frame.get()](QWidget *preview) {
        QMdiSubWindow *sub = frame->mdiArea()->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    });
    QVERIFY(m_frame->start());
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
}

void TestFrameWindows::cleanup()
{
    WindowRegistry::instance().unloadAllExcept({});
    settle();
    reports::setPreviewHost({});
    m_frame.reset();
    settle();
    m_messages.reset();
    m_env.reset();
}

void TestFrameWindows::login(const QString &password)
{
    auto *window = qobject_cast<frmLogin *>(WindowRegistry::instance().loaded(QStringLiteral("frmLogin")));
    QVERIFY(window);
    window->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("Admin"));
    window->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(password);
    window->Login();
    QCOMPARE(core::session().CurUID, 1);
}

void TestFrameWindows::adminWindowsOpenMaximised_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::newRow("Users and Rights") << "mnuUser" << "frmAdmin";
    QTest::newRow("Administrator Login") << "mnuAdminLogin" << "frmAdmin";
    QTest::newRow("Clear Data") << "mnuClearData" << "frmDataClear";
    QTest::newRow("SQL console") << "mnuGeneral" << "frmSetting";
}

// Opened over a small window, each fills the frame's area.
void TestFrameWindows::adminWindowsOpenMaximised()
{
    QFETCH(QString, entry);
    QFETCH(QString, window);
    login();
    WindowRegistry::instance().open(QStringLiteral("frmInfo"), {.toFront = true});
    this->entry(entry)->trigger();
    QWidget *opened = WindowRegistry::instance().loaded(window);
    QVERIFY(opened);
    QVERIFY(frameOf(opened)->isMaximized());
    QCOMPARE(frameOf(opened)->size(), m_frame->mdiArea()->viewport()->size());
}

// Before anyone has logged in, the logo on the login window opens the user
// administration maximised too; its password then shows the tabs in full.
void TestFrameWindows::adminWindowFromTheLoginLogo()
{
    QWidget *logo = WindowRegistry::instance().loaded(QStringLiteral("frmLogin"))->findChild<QWidget *>(
        QStringLiteral("Image4"));
    QTest::mouseClick(logo, Qt::LeftButton);
    QWidget *admin = WindowRegistry::instance().loaded(QStringLiteral("frmAdmin"));
    QVERIFY(admin);
    QVERIFY(frameOf(admin)->isMaximized());
    QCOMPARE(frameOf(admin)->size(), m_frame->mdiArea()->viewport()->size());

    auto *password = admin->findChild<QLineEdit *>(QStringLiteral("Text1"));
    password->setFocus();
    QTest::keyClicks(password, QStringLiteral("Qerlo"));
    QTest::keyClick(password, Qt::Key_Return);
    QWidget *tabs = admin->findChild<QWidget *>(QStringLiteral("SST"));
    QVERIFY(tabs->isVisible());
    QVERIFY(tabs->width() >= tabs->minimumSizeHint().width());
    QVERIFY(tabs->height() >= tabs->minimumSizeHint().height());
    QVERIFY(admin->rect().contains(tabs->geometry()));
}

void TestFrameWindows::windowOpensAtItsSizeAndPlace_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hasPlace");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("expected"); // centred, at the place, in the corner it ran past, the whole area
    QTest::newRow("size centred") << QSize(400, 300) << false << QPoint() << "centred";
    QTest::newRow("size at a place") << QSize(400, 300) << true << QPoint(30, 40) << "at the place";
    QTest::newRow("place past the edge comes back in") << QSize(400, 300) << true << QPoint(5000, 5000)
                                                       << "bottom right";
    QTest::newRow("too large is bounded by the area") << QSize(9000, 9000) << false << QPoint() << "whole area";
    QTest::newRow("too small opens at its contents' size") << QSize(20, 10) << false << QPoint() << "centred";
}

void TestFrameWindows::windowOpensAtItsSizeAndPlace()
{
    QFETCH(QSize, size);
    QFETCH(bool, hasPlace);
    QFETCH(QPoint, place);
    QFETCH(QString, expected);
    const QString name = QStringLiteral("frmExp");
    WindowOpening opening{.size = size};
    if (hasPlace)
        opening.at = place;
    WindowRegistry::instance().registerWindow(name, [name] { return new StandIn(name); }, opening);
    QWidget *window = WindowRegistry::instance().open(name);
    WindowRegistry::instance().registerWindow(name, [name] { return new StandIn(name); }, {});

    const QRect area(QPoint(0, 0), m_frame->mdiArea()->viewport()->size());
    const QRect geometry = frameOf(window)->geometry();
    QVERIFY(!frameOf(window)->isMaximized());
    QVERIFY(area.contains(geometry));
    QCOMPARE(geometry.size(), expected == QStringLiteral("whole area")
                                  ? area.size()
                                  : size.expandedTo(frameOf(window)->minimumSizeHint()));
    if (expected == QStringLiteral("centred"))
        QVERIFY(qAbs(geometry.center().x() - area.center().x()) <= 1 && qAbs(geometry.center().y() - area.center().y()) <= 1);
    else if (expected == QStringLiteral("at the place"))
        QCOMPARE(geometry.topLeft(), place);
    else if (expected == QStringLiteral("bottom right"))
        QCOMPARE(geometry.bottomRight(), area.bottomRight());
    else
        QCOMPARE(geometry.topLeft(), QPoint(0, 0));
    QVERIFY(window->width() >= window->minimumSizeHint().width());
    QVERIFY(window->height() >= window->minimumSizeHint().height());
}

// A window smaller than its working part grows when the part appears, within
// the frame, so nobody has to pull its corner.
void TestFrameWindows::hiddenPartAppearsWithRoomForIt()
{
    auto *window = static_cast<GatedWindow *>(WindowRegistry::instance().open(QStringLiteral("frmGated")));
    QCOMPARE(frameOf(window)->size(), QSize(300, 160).expandedTo(frameOf(window)->minimumSizeHint()));
    window->working->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(window->working->width() >= 640);
    QVERIFY(window->working->height() >= 420);

    // Made smaller by hand, it stays so until it wants more room again.
    frameOf(window)->resize(320, 200);
    window->findChild<QLabel *>()->setText(QStringLiteral("Password:"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(frameOf(window)->size(), QSize(320, 200));
    const QRect area(QPoint(0, 0), m_frame->mdiArea()->viewport()->size());
    QVERIFY(area.contains(frameOf(window)->geometry()));
}

void TestFrameWindows::mainMenuClosesReportPreviews()
{
    login();
    WindowRegistry::instance().open(QStringLiteral("frmInfo"), {.toFront = true});
    entry(QStringLiteral("mnuStockRep"))->trigger();
    QVERIFY(reports::findPreview(QStringLiteral("rptStock")));
    QCOMPARE(m_frame->mdiArea()->subWindowList().size(), 4); // login, dashboard, information, preview

    QTest::keyClick(reports::findPreview(QStringLiteral("rptStock")), Qt::Key_M, Qt::ControlModifier);
    settle();
    QVERIFY(!reports::findPreview(QStringLiteral("rptStock")));
    const QList<QMdiSubWindow *> left = m_frame->mdiArea()->subWindowList();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first()->widget()->objectName(), QStringLiteral("frmMain"));
    QVERIFY(left.first()->isMaximized());
}

// The login window stays loaded behind the dashboard; closing a window opened
// over the dashboard brings the dashboard back, not the login window.
void TestFrameWindows::closingAWindowReturnsToTheDashboard()
{
    login();
    QWidget *info = WindowRegistry::instance().open(QStringLiteral("frmInfo"), {.toFront = true});
    QVERIFY(info);
    QCOMPARE(m_frame->mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmInfo"));

    frameOf(info)->close();
    settle();

    QVERIFY(m_frame->mdiArea()->activeSubWindow());
    QCOMPARE(m_frame->mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmMain"));
}

// The window in front is the active one and names the frame; the menu
// bar's window buttons are those of the window in front. The dashboard,
// which fills the area, keeps no close box in the menu bar while another
// window is in front of it; closed then, it leaves that window active and
// naming the frame, never the login window kept behind, and Ctrl+Tab goes
// on from it to the window used before.
void TestFrameWindows::dashboardClosedBehindTheWindowInFront()
{
    login();
    QWidget *dashboard = WindowRegistry::instance().loaded(QStringLiteral("frmMain"));
    QVERIFY(dashboard && frameOf(dashboard)->isMaximized());
    QCoreApplication::processEvents();
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("Lease Management - [%1]").arg(dashboard->windowTitle()));
    QCOMPARE(m_frame->menuBar()->cornerWidget(Qt::TopRightCorner), frameOf(dashboard)->maximizedButtonsWidget());

    QWidget *bank = WindowRegistry::instance().open(QStringLiteral("frmBank"), {.toFront = true});
    QWidget *info = WindowRegistry::instance().open(QStringLiteral("frmInfo"), {.toFront = true});
    QCoreApplication::processEvents();
    QCOMPARE(m_frame->mdiArea()->activeSubWindow(), frameOf(info));
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("Lease Management - [%1]").arg(info->windowTitle()));
    QWidget *corner = m_frame->menuBar()->cornerWidget(Qt::TopRightCorner);
    QVERIFY(!corner || !corner->isVisible());

    frameOf(dashboard)->close();
    settle();
    QCoreApplication::processEvents(); // back in the event loop
    QVERIFY(!WindowRegistry::instance().loaded(QStringLiteral("frmMain")));
    QCOMPARE(m_frame->mdiArea()->activeSubWindow(), frameOf(info));
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("Lease Management - [%1]").arg(info->windowTitle()));
    corner = m_frame->menuBar()->cornerWidget(Qt::TopRightCorner);
    QVERIFY(!corner || !corner->isVisible());
    QVERIFY(info->isAncestorOf(QApplication::focusWidget()));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    QCoreApplication::processEvents();
    QCOMPARE(m_frame->mdiArea()->activeSubWindow(), frameOf(bank));
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("Lease Management - [%1]").arg(bank->windowTitle()));
}

// The focus left behind in the login window must not stay there: the window
// just opened takes it, and Tab walks its own boxes instead of bringing the
// login window forward.
void TestFrameWindows::tabStaysInTheWindowJustOpened()
{
    login();
    QWidget *loginWindow = WindowRegistry::instance().loaded(QStringLiteral("frmLogin"));
    loginWindow->findChild<QLineEdit *>(QStringLiteral("Text3"))->setFocus();
    auto *opened = static_cast<CriteriaWindow *>(
        WindowRegistry::instance().open(QStringLiteral("frmCriteria"), {.toFront = true}));
    QCOMPARE(QApplication::focusWidget(), opened->first);

    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(opened->isAncestorOf(QApplication::focusWidget()));
    }
    QCOMPARE(m_frame->mdiArea()->activeSubWindow(), frameOf(opened));
}

void TestFrameWindows::ctrlTabGoesByUse_data()
{
    // Keys as a keyboard gives them: "^" Ctrl down, "T" Tab and "S"
    // Shift+Tab while it is held, "v" Ctrl let go. The window in front after
    // each T or S, and at the end.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("fronts");
    QTest::addColumn<QString>("last");
    QTest::newRow("once") << "^Tv" << QStringList{"frmSuppAcc"} << "frmSuppAcc";
    QTest::newRow("three times under one Ctrl")
        << "^TTTv" << QStringList{"frmSuppAcc", "frmPurchVw", "frmMain"} << "frmMain";
    QTest::newRow("round back to the window in front")
        << "^TTTTv" << QStringList{"frmSuppAcc", "frmPurchVw", "frmMain", "frmPurch"} << "frmPurch";
    QTest::newRow("Ctrl let go between") << "^Tv^Tv" << QStringList{"frmSuppAcc", "frmPurch"} << "frmPurch";
    QTest::newRow("Shift+Tab") << "^Sv" << QStringList{"frmMain"} << "frmMain";
    QTest::newRow("Tab, then Shift+Tab back") << "^TSv" << QStringList{"frmSuppAcc", "frmPurch"} << "frmPurch";
}

// Windows opened in the order Purchase View, Supplier Accounts, Purchase over
// the dashboard, the login window kept behind. Ctrl+Tab brings forward the
// window used before the one in front at once, each further Tab while Ctrl
// is held the one used before that, and a new Ctrl+Tab after Ctrl was let go
// starts again from the window then in front; the login window never comes
// forward.
void TestFrameWindows::ctrlTabGoesByUse()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, fronts);
    QFETCH(QString, last);
    login();
    for (const char *name : {"frmPurchVw", "frmSuppAcc", "frmPurch"})
        QVERIFY(WindowRegistry::instance().open(QLatin1String(name), {.toFront = true}));
    QMdiArea *area = m_frame->mdiArea();
    const auto front = [area] {
        QMdiSubWindow *frame = area->activeSubWindow();
        return frame && frame->widget() ? frame->widget()->objectName() : QStringLiteral("none");
    };
    QCOMPARE(front(), QStringLiteral("frmPurch"));
    const auto send = [this](QEvent::Type type, int key, Qt::KeyboardModifiers held) {
        QWindow *window = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : m_frame->windowHandle();
        qt_handleKeyEvent(window, type, key, held);
    };
    QStringList seen;
    for (const QChar k : keys) {
        if (k == u'^') {
            send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
        } else if (k == u'v') {
            send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
        } else if (k == u'T') {
            send(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
            send(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
            seen << front();
        } else {
            send(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier);
            send(QEvent::KeyPress, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            send(QEvent::KeyRelease, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            send(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
            seen << front();
        }
        QCoreApplication::processEvents();
    }
    QCOMPARE(seen, fronts);
    QCOMPARE(front(), last);
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(!focused || area->activeSubWindow()->isAncestorOf(focused));
}

void TestFrameWindows::shortcutFiresFromATextBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("claimingBox");
    QTest::newRow("Ctrl+A Purchase View") << int(Qt::Key_A) << "frmPurchVw" << false;
    QTest::newRow("Ctrl+E Supplier Accounts") << int(Qt::Key_E) << "frmSuppAcc" << false;
    QTest::newRow("Ctrl+A over a box claiming it") << int(Qt::Key_A) << "frmPurchVw" << true;
    QTest::newRow("Ctrl+E over a box claiming it") << int(Qt::Key_E) << "frmSuppAcc" << true;
    QTest::newRow("Ctrl+K Purchase") << int(Qt::Key_K) << "frmPurch" << true;
    QTest::newRow("Ctrl+H Customer") << int(Qt::Key_H) << "frmCustomerEntry" << true;
    QTest::newRow("Ctrl+S Stock") << int(Qt::Key_S) << "frmStockCard" << true;
    QTest::newRow("Ctrl+I Sale Invoice") << int(Qt::Key_I) << "frmInv" << true;
    QTest::newRow("Ctrl+B Dealer Accounts") << int(Qt::Key_B) << "frmDealerAcc" << true;
    QTest::newRow("Ctrl+N Bank Transactions") << int(Qt::Key_N) << "frmBank" << true;
}

// The focus is in a text box of the information window, the cursor part way
// along: the shortcut opens its window and the box keeps its text.
void TestFrameWindows::shortcutFiresFromATextBox()
{
    QFETCH(int, key);
    QFETCH(QString, window);
    QFETCH(bool, claimingBox);
    login();
    QWidget *info = WindowRegistry::instance().open(QStringLiteral("frmInfo"), {.toFront = true});
    QLineEdit *box = info->findChild<QLineEdit *>(QStringLiteral("Text2"));
    if (claimingBox) {
        box = new ClaimingBox(box->parentWidget());
        box->show();
    }
    box->setFocus();
    box->setText(QStringLiteral("Moon Motors"));
    box->setCursorPosition(4);
    QVERIFY(box->hasFocus());

    QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
    QVERIFY2(WindowRegistry::instance().loaded(window), qPrintable(window));
    QCOMPARE(box->text(), QStringLiteral("Moon Motors"));
}

// A window's Save needs the right and a record loaded. A login while no record
// is loaded leaves Save greyed; loading one wakes it only for a user who has
// the right.
void TestFrameWindows::loginKeepsAButtonTheWindowStateDisabled()
{
    class SupplierLedger : public StandIn
    {
    public:
        SupplierLedger() : StandIn(QStringLiteral("frmSuppAcc")) {}
        void setRecordLoaded(bool loaded)
        {
            setControlState(findChild<QWidget *>(QStringLiteral("Command1")), loaded);
            setControlState(findChild<QWidget *>(QStringLiteral("Command5")), loaded);
        }

    protected:
        void Load() override { setRecordLoaded(false); }
    };
    login();
    SupplierLedger window;
    window.ensureLoaded();
    auto *save = window.findChild<QWidget *>(QStringLiteral("Command1"));
    auto *print = window.findChild<QWidget *>(QStringLiteral("Command2"));
    QVERIFY(!save->isEnabled());
    QVERIFY(print->isEnabled());

    login(); // the same user again: the state still holds
    QVERIFY(!save->isEnabled());
    window.setRecordLoaded(true);
    QVERIFY(save->isEnabled());

    // A user without the accounts rights: greyed though a record is loaded.
    core::session().Cnn.execute(QStringLiteral("update UsrRight set EDT = 0, RPT = 0 where UID = 1 and Sect = 5"));
    login();
    QVERIFY(!save->isEnabled());
    QVERIFY(!print->isEnabled());
    window.setRecordLoaded(false);
    core::session().Cnn.execute(QStringLiteral("update UsrRight set EDT = 1, RPT = 1 where UID = 1 and Sect = 5"));
    login();
    QVERIFY(!save->isEnabled());
    QVERIFY(print->isEnabled());
    window.setRecordLoaded(true);
    QVERIFY(save->isEnabled());
}

// A control no right governs follows the window's state alone, through logins;
// a grid's editing right and state combine the same way.
void TestFrameWindows::stateAloneGovernsAnUnlistedControl()
{
    class Expenses : public StandIn
    {
    public:
        Expenses() : StandIn(QStringLiteral("frmExp"))
        {
            clear = new QPushButton(QStringLiteral("Clear"), this);
            clear->setObjectName(QStringLiteral("cmdClear"));
        }
        void setMonthClosed(bool closed)
        {
            setControlState(clear, !closed);
            setControlState(findChild<QWidget *>(QStringLiteral("GRDExp")), !closed);
        }
        QPushButton *clear;
    };
    login();
    Expenses window;
    window.ensureLoaded();
    auto *grid = window.findChild<QAbstractItemView *>(QStringLiteral("GRDExp"));
    const auto editable = grid->editTriggers();
    QVERIFY(editable != QAbstractItemView::NoEditTriggers);
    window.setMonthClosed(true);
    QVERIFY(!window.clear->isEnabled());
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    login();
    QVERIFY(!window.clear->isEnabled());
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    window.setMonthClosed(false);
    QVERIFY(window.clear->isEnabled());
    QCOMPARE(grid->editTriggers(), editable);
}

QTEST_MAIN(TestFrameWindows)
#include "test_frame_windows.moc"
