// Every registered window driven by keys alone, in the frame, as a clerk
// drives it: opened from its menu entry or dashboard button, it waits on the
// box the table names; Tab walks its fields round and back without leaving it
// or landing on a box that only shows a value; Enter in a box that its key
// table leaves alone moves to the next field; Enter on a harmless button
// presses it. A window registered later and missing from the table fails by
// name. Every field shows that it has the focus, and every button that
// clears a window asks before a key press throws typing away. Then the
// frame's keys: Ctrl+F4 on a window and on a preview, Esc on a preview,
// Ctrl+PageDown and Ctrl+PageUp, Enter on a picked grid row, and a window
// chosen again while a maximised preview covers it.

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
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QMessageBox>
#include <QTimer>
#include "core/ui/MessageService.h"
#include <QtTest>

#include <memory>
#include <utility>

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
    void enterMovesOnFromBoxesWithoutKeys_data();
    void enterMovesOnFromBoxesWithoutKeys();
    void ctrlPageDownStepsTabs();
    void ctrlF4ClosesTheActiveWindow();
    void previewClosesByKeysAndButton_data();
    void previewClosesByKeysAndButton();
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

    std::unique_ptr<testing_support::WindowFixture> m_fixture;
    std::unique_ptr<core::ui::frmMD> m_frame;
};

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
        {"supplierLedger", "frmSuppAcc", -1, "Text2", "Command3"},
        {"expense", "frmExp", -1, "Text5", "Command2"},
        {"generalSale", "frmGSale", -1, "Text3", "Command3"},
        {"dealerInvoiceNew", "frmInv", -1, "Text1", "Command3"},
        {"purchaseNew", "frmPurch", -1, "Text1", "Command3"},
        {"lease", "frmLease", -1, "Text12", "Command2"},
        {"product", "frmStockCard", -1, "Text2", "Command2"},
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.window) << row.tab << QString::fromLatin1(row.box)
                                << QString::fromLatin1(row.button);
}

// Enter or Space on a clearing button over typed text asks first: No keeps
// the typing and the focus, Yes clears. A click clears without a question.
void TestKeyboardWindows::clearingButtonsAskBeforeTypingGoes()
{
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, button);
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
    QTest::keyClick(clear, Qt::Key_Return);
    expectQuestion();
    QCOMPARE(textOf(typed), QStringLiteral("12"));
    QCOMPARE(describe(focused()), describe(clear));

    m_fixture->messages.clear();
    m_fixture->messages.answers = {core::vbYes};
    QTest::keyClick(clear, Qt::Key_Space);
    expectQuestion();
    QVERIFY(textOf(typed) != QStringLiteral("12"));

    typeTwelve();
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(m_fixture->messages.messages.empty());
    QVERIFY(textOf(typed) != QStringLiteral("12"));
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

// Enter on the expense window's Save goes back to the details, as the window's
// keys say; Space presses it, so an expense is saved without the mouse.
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
    QCOMPARE(m_fixture->cnn().scalar(QStringLiteral("select count(*) from Expense")).toInt(), 0);
    w->findChild<QWidget *>(QStringLiteral("Command1"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Space);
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
