// Keys typed at once after a click on the customer window's Report, while the
// preview still pages a long report between the frame's events: Ctrl+F4, Esc,
// Ctrl+W, Ctrl+Tab and Ctrl+Shift+Tab, the window's Close button and Main
// Menu, in many orders, delivered back to back (as a user's keys wait while a
// long print is read), one paging slice apart, or with everything settled in
// between. Whatever the order, the window in front holds the focus, a key
// closes only the window in front and brings forward the one used before it,
// Ctrl+Tab never brings the login window forward, a click on Report always
// shows the report in front, and the program runs on.

#include "WindowFixture.h"

#include "core/Session.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMD.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ShowReport.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using core::ui::WindowRegistry;

namespace {

const QString kLayout = QStringLiteral("rptCust");

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QString nameOf(const QMdiSubWindow *frame)
{
    return frame && frame->widget() ? frame->widget()->objectName() : QStringLiteral("none");
}

} // namespace

class TestKeysWhilePaging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void keysAfterReport_data();
    void keysAfterReport();

private:
    QMdiArea *area() const { return m_frame->mdiArea(); }
    QMdiSubWindow *front() const { return area()->activeSubWindow(); }
    // The windows of the frame, the one used last first, for messages.
    QString describe() const;
    // The frame is in a state a user can go on from: the window in front is
    // one of its windows, shown, and holds the focus.
    void checkFront(const QString &after) const;
    // Presses `keys` as a keyboard does: each modifier down, the key down and
    // up, the modifiers up, every event to the window that has the focus.
    void press(const QString &keys);
    void token(const QString &token);

    std::unique_ptr<testing_support::WindowFixture> m_fixture;
    std::unique_ptr<core::ui::frmMD> m_frame;
    QPointer<QWidget> m_customer;
    QPoint m_reportAt; // where the customer window's Report button is
};

void TestKeysWhilePaging::init()
{
    m_fixture = std::make_unique<testing_support::WindowFixture>(testing_support::WindowFixture::Start::ByFrame);
    m_frame = std::make_unique<core::ui::frmMD>();
    // Report previews open inside the frame, as the program places them.
    reports::setPreviewHost([frame = m_frame.get()](QWidget *preview) {
        QMdiSubWindow *sub = frame->mdiArea()->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    });
    QVERIFY(m_frame->start());
    QApplication::setActiveWindow(m_frame.get());
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    // Enough customers that the preview still pages when the keys come.
    core::session().Cnn.execute(QStringLiteral(
        "insert into Customer (CID, Name, FName, Address, Contact, Typ, Balance) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
        "select i, 'Customer ' || i, 'Father ' || i, 'House ' || i || ', Street ' || (i % 90), "
        "'0300-' || (1000000 + i), 'Lease', i % 7 * 1000 from n"));
    auto *login = qobject_cast<core::ui::frmLogin *>(WindowRegistry::instance().loaded(QStringLiteral("frmLogin")));
    login->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("8264"));
    login->Login();
    QCOMPARE(core::session().CurUID, 1);
    m_fixture->grantAll();
    settle();
    QCOMPARE(nameOf(front()), QStringLiteral("frmMain"));

    // Ctrl+H, a name typed into the search box, then the report shown and
    // closed twice.
    press(QStringLiteral("Ctrl+H"));
    settle();
    m_customer = WindowRegistry::instance().loaded(QStringLiteral("frmCustomerEntry"));
    QVERIFY(m_customer);
    QCOMPARE(front()->widget(), m_customer.data());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Customer 1"));
    auto *report = m_customer->findChild<QPushButton *>(QStringLiteral("Command6"));
    m_reportAt = report->mapToGlobal(report->rect().center());
    for (int twice = 0; twice < 2; ++twice) {
        QTest::mouseClick(report, Qt::LeftButton);
        reports::ReportPreview *preview = reports::findPreview(kLayout);
        QVERIFY(preview);
        QCOMPARE(front()->widget(), preview);
        QTest::mouseClick(preview->findChild<QWidget *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        settle();
        QCOMPARE(front()->widget(), m_customer.data());
    }
}

void TestKeysWhilePaging::cleanup()
{
    WindowRegistry::instance().unloadAllExcept({});
    settle();
    m_frame.reset();
    settle();
    reports::setPreviewHost({});
    m_fixture.reset();
}

QString TestKeysWhilePaging::describe() const
{
    QStringList names;
    const QList<QMdiSubWindow *> used = area()->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = used.crbegin(); it != used.crend(); ++it)
        names << nameOf(*it) + ((*it)->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    QWidget *focused = QApplication::focusWidget();
    return QStringLiteral("in front %1; by use [%2]; focus %3")
        .arg(nameOf(front()), names.join(QStringLiteral(", ")),
             focused ? focused->objectName() + QLatin1Char(':') + QLatin1String(focused->metaObject()->className())
                     : QStringLiteral("none"));
}

void TestKeysWhilePaging::checkFront(const QString &after) const
{
    QMdiSubWindow *inFront = front();
    const QString where = after + QStringLiteral(": ") + describe();
    QVERIFY2(inFront, qPrintable(where));
    QVERIFY2(area()->subWindowList().contains(inFront), qPrintable(where));
    QVERIFY2(inFront->isVisible() && inFront->widget(), qPrintable(where));
    QWidget *focused = QApplication::focusWidget();
    QVERIFY2(!focused || inFront->isAncestorOf(focused), qPrintable(where));
}

void TestKeysWhilePaging::press(const QString &keys)
{
    const QKeyCombination combo = QKeySequence(keys)[0];
    const Qt::KeyboardModifiers modifiers = combo.keyboardModifiers();
    int key = combo.key();
    if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))
        key = Qt::Key_Backtab;
    const auto send = [this](QEvent::Type type, int code, Qt::KeyboardModifiers held) {
        QWindow *window = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : m_frame->windowHandle();
        // Delivered at once, without running the events waiting meanwhile.
        qt_handleKeyEvent(window, type, code, held);
    };
    Qt::KeyboardModifiers held;
    if (modifiers & Qt::ControlModifier) {
        send(QEvent::KeyPress, Qt::Key_Control, held);
        held |= Qt::ControlModifier;
    }
    if (modifiers & Qt::ShiftModifier) {
        send(QEvent::KeyPress, Qt::Key_Shift, held);
        held |= Qt::ShiftModifier;
    }
    send(QEvent::KeyPress, key, held);
    send(QEvent::KeyRelease, key, held);
    if (modifiers & Qt::ShiftModifier) {
        send(QEvent::KeyRelease, Qt::Key_Shift, held);
        held &= ~Qt::ShiftModifier;
    }
    if (modifiers & Qt::ControlModifier)
        send(QEvent::KeyRelease, Qt::Key_Control, held);
}

// "R" clicks where the Report button is, "C" the customer window's Close
// button; anything else is a key.
void TestKeysWhilePaging::token(const QString &token)
{
    QMdiSubWindow *before = front();
    const bool customerInFront = m_customer && before && before->widget() == m_customer;
    // The window the key would close, and the one used before it.
    QPointer<QMdiSubWindow> closing;
    QPointer<QMdiSubWindow> usedBefore;
    const bool previewInFront = before && qobject_cast<reports::ReportPreview *>(before->widget());
    const bool loginInFront = nameOf(before) == QStringLiteral("frmLogin");
    if (((token == QStringLiteral("Ctrl+F4") || token == QStringLiteral("Ctrl+W")) && !loginInFront)
        || (token == QStringLiteral("Esc") && previewInFront) || (token == QStringLiteral("C") && customerInFront)) {
        closing = before;
        const QList<QMdiSubWindow *> used = area()->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = used.crbegin(); it != used.crend() && !usedBefore; ++it) {
            if (*it != before && (*it)->isVisible())
                usedBefore = *it;
        }
    }
    const QString what = QStringLiteral("after %1").arg(token);

    if (token == QStringLiteral("R")) {
        if (customerInFront) {
            QTest::mouseClick(m_customer->findChild<QPushButton *>(QStringLiteral("Command6")), Qt::LeftButton);
            // The report is in front at once, with the keys, and still pages.
            reports::ReportPreview *preview = reports::findPreview(kLayout);
            QVERIFY2(preview, qPrintable(what + QStringLiteral(": no preview; ") + describe()));
            QVERIFY2(front() && front()->widget() == preview, qPrintable(what + QStringLiteral(": ") + describe()));
            QVERIFY(preview->isPaging());
        } else if (QWidget *under = QApplication::widgetAt(m_reportAt)) {
            // Another window is in front: the click lands on whatever is there.
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(m_reportAt));
        }
    } else if (token == QStringLiteral("C")) {
        if (customerInFront)
            QTest::mouseClick(m_customer->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
    } else {
        press(token);
    }

    checkFront(what);
    if (closing) {
        // Only the window in front closed; the one used before it is in front.
        QVERIFY2(closing.isNull() || !area()->subWindowList().contains(closing),
                 qPrintable(what + QStringLiteral(": still open; ") + describe()));
        QVERIFY2(front() == usedBefore, qPrintable(what + QStringLiteral(": ") + describe()));
    }
    if (token.startsWith(QStringLiteral("Ctrl+")) && token.endsWith(QStringLiteral("Tab")) && !loginInFront) {
        // The login window stays behind the others.
        QVERIFY2(nameOf(front()) != QStringLiteral("frmLogin"), qPrintable(what + QStringLiteral(": ") + describe()));
    }
}

void TestKeysWhilePaging::keysAfterReport_data()
{
    QTest::addColumn<QString>("rounds");
    QTest::addColumn<QString>("timing");
    // Rounds are separated by "|": everything waiting runs between them.
    const struct
    {
        const char *name;
        const char *rounds;
    } rows[] = {
        {"as reported", "R Ctrl+F4|R Esc|R Ctrl+F4 Esc Ctrl+W Ctrl+Tab|Ctrl+Tab"},
        // The rounds' clicks and keys waited while the last print was read.
        {"rounds waiting behind a print", "R Ctrl+F4 R Esc R Ctrl+F4 Esc Ctrl+W Ctrl+Tab|Ctrl+Tab"},
        {"report again right after Esc", "R Esc R Ctrl+Tab Ctrl+Tab|Esc Ctrl+Tab"},
        {"report again right after Ctrl+F4", "R Ctrl+F4 R Ctrl+W Ctrl+Tab|Ctrl+Tab"},
        {"preview closed by Ctrl+W", "R Ctrl+W Ctrl+Tab Ctrl+Tab|Ctrl+Shift+Tab"},
        {"window closed under its paging preview", "R Ctrl+Tab Ctrl+W Ctrl+Tab Esc|Ctrl+Tab"},
        {"window closed by its button under its preview", "R Ctrl+Tab C Ctrl+Tab Ctrl+F4|Ctrl+Tab"},
        {"Close button then Ctrl+Tab", "C Ctrl+Tab Ctrl+Tab|Ctrl+Shift+Tab"},
        {"Ctrl+Shift+Tab round", "R Ctrl+Shift+Tab Ctrl+Shift+Tab Esc Ctrl+Shift+Tab|Ctrl+Tab"},
        {"everything closed, then Ctrl+Tab", "R Ctrl+F4 Ctrl+F4 Ctrl+F4 Ctrl+Tab|Ctrl+Tab Ctrl+Shift+Tab"},
        {"Main Menu while paging", "R Ctrl+M Ctrl+Tab Ctrl+H R Esc|Ctrl+Tab"},
        {"customer window again while paging", "R Ctrl+H R Ctrl+Tab Ctrl+W Ctrl+Tab|Ctrl+Tab"},
    };
    for (const auto &row : rows) {
        for (const char *timing : {"back to back", "a paging slice apart", "settled"})
            QTest::addRow("%s, %s", row.name, timing) << row.rounds << timing;
    }
}

void TestKeysWhilePaging::keysAfterReport()
{
    QFETCH(QString, rounds);
    QFETCH(QString, timing);
    for (const QString &round : rounds.split(u'|')) {
        for (const QString &step : round.split(u' ', Qt::SkipEmptyParts)) {
            token(step);
            if (QTest::currentTestFailed())
                return;
            if (timing == QStringLiteral("a paging slice apart"))
                QCoreApplication::processEvents();
            else if (timing == QStringLiteral("settled"))
                settle();
        }
        settle();
        checkFront(QStringLiteral("after the round"));
    }
    for (int i = 0; i < 3; ++i)
        settle();
    checkFront(QStringLiteral("at the end"));
}

QTEST_MAIN(TestKeysWhilePaging)
#include "test_keys_while_paging.moc"
