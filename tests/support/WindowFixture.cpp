/*
 * Lets tests drive registered windows as a user would. The constructor registers every window,
 * optionally runs the program's start-up, and turns every right on. open() sets the current
 * window, and find(), type(), enter() and click() look controls up in it. The message checks read
 * the recorder and then clear it.
 */
#include "WindowFixture.h"

#include "app/Registration.h"
#include "core/Session.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "reports/ui/ReportPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QtTest>

namespace testing_support {

WindowFixture::WindowFixture(Start start)
{
    app::registerAllWindows();
    if (start == Start::Done)
        env.startUp();
    // grantAll also makes windows that are already loaded apply the full rights.
    grantAll();
}

WindowFixture::~WindowFixture()
{
    closeAll();
}

void WindowFixture::closeAll()
{
    core::ui::WindowRegistry::instance().unloadAllExcept({});
    // A preview shown without the frame is a window of its own: closed, it
    // goes (it deletes itself on close), so no test leaves one behind.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<reports::ReportPreview *>(window))
            window->close();
    }
    // Deletions posted with deleteLater run now, including those of previews deleting themselves
    // on close, so no window outlives this call into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowFixture::setRights(std::initializer_list<core::Right> on)
{
    // Every right is cleared first, so any right left out of `on` stays off even if grantAll or an
    // earlier call had turned it on.
    core::session().rights.fill(false);
    for (core::Right right : on)
        core::session().rights[size_t(right)] = true;
    // Windows already loaded are made to apply the new rights, as after a login.
    core::ui::WorkingWindow::reapplyRightsToLoadedWindows();
}

void WindowFixture::grantAll()
{
    core::session().rights.fill(true);
    core::ui::WorkingWindow::reapplyRightsToLoadedWindows();
}

QWidget *WindowFixture::open(const QString &name)
{
    QWidget *opened = core::ui::WindowRegistry::instance().open(name);
    if (!opened)
        qFatal("window %s is not registered", qPrintable(name));
    // The opened widget's top-level window is made active, so focus and key events behave as they
    // do in the window a user is working in.
    QApplication::setActiveWindow(opened->window());
    opened->activateWindow();
    m_window = opened;
    return opened;
}

QWidget *WindowFixture::findWidget(const QString &name) const
{
    // Looking up a control with no window open ends the program; so does a lookup after the window
    // was deleted, since the QPointer then reads null.
    if (!m_window)
        qFatal("no window is open to find %s in", qPrintable(name));
    // The window itself can be found by its own name, which findChild would miss because it
    // searches only descendants.
    if (m_window->objectName() == name)
        return m_window;
    return m_window->findChild<QWidget *>(name);
}

void WindowFixture::failMissing(const QString &name, const char *type) const
{
    qFatal("%s has no %s named %s", qPrintable(m_window ? m_window->objectName() : QString()), type,
           qPrintable(name));
}

void WindowFixture::type(const QString &name, const QString &text) const
{
    QWidget *box = find(name);
    // Text boxes are emptied first so the typed text replaces what was there; any other widget is
    // not cleared and simply receives the keys.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->clear();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->clear();
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->clear();
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->clear();
    // Focus is given before typing so focus handlers run as they would for a user, and each
    // character goes in as its own key event.
    box->setFocus();
    QTest::keyClicks(box, text);
}

void WindowFixture::enter(const QString &name) const
{
    QWidget *box = find(name);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
}

void WindowFixture::click(const QString &name) const
{
    QWidget *control = find(name);
    // Buttons are clicked directly; any other widget gets a left click at the centre of its
    // rectangle, (49, 11) for a 100 by 24 box.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

QString WindowFixture::focused() const
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

void WindowFixture::expectMessage(const QString &text, int style, const QString &title)
{
    // The recorder is cleared before the comparisons, so even a failed comparison leaves it empty
    // for the next check.
    QVERIFY2(!messages.messages.empty(), qPrintable(QStringLiteral("no message shown, expected \"%1\"").arg(text)));
    const core::MessageRequest got = messages.last();
    messages.clear();
    QCOMPARE(got.text, text);
    QCOMPARE(got.style, style);
    QCOMPARE(got.title, title);
}

void WindowFixture::expectNoMessage() const
{
    // The failure text is built even when the check passes, so last() is read only when a message
    // exists.
    QVERIFY2(messages.messages.empty(), qPrintable(QStringLiteral("message shown: \"%1\"").arg(
                                            messages.messages.empty() ? QString() : messages.last().text)));
}

} // namespace testing_support
