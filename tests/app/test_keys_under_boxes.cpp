// Keys pressed while a box or dialog that a window raised is open stay in
// that box: Ctrl+F4, Ctrl+W and Ctrl+Tab close and switch no window behind
// it, and the window that raised the box, with its typing, is there when the
// box goes. The login window stays in the frame whatever keys are pressed.

#include "WindowFixture.h"

#include "core/Session.h"
#include "core/ui/MessageService.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/frmLogin.h"
#include "core/ui/frmMD.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using core::ui::WindowRegistry;

namespace {

// How a box is raised from inside a window's handler; returns once it is gone.
using RaiseBox = std::function<void(QWidget *window)>;

RaiseBox &pendingBox()
{
    static RaiseBox raise;
    return raise;
}

// A window with a box to type into and a button whose handler raises a box,
// and that goes on using itself once the box has gone.
class BoxWindow : public core::ui::WorkingWindow
{
public:
    explicit BoxWindow(const QString &name, bool boxWhileLoading = false)
        : WorkingWindow(name), m_boxWhileLoading(boxWhileLoading)
    {
        auto *layout = new QVBoxLayout(this);
        Text1 = new QLineEdit(this);
        Text1->setObjectName(QStringLiteral("Text1"));
        layout->addWidget(Text1);
        Command1 = new QPushButton(QStringLiteral("Save"), this);
        Command1->setObjectName(QStringLiteral("Command1"));
        layout->addWidget(Command1);
        Label1 = new QLabel(this);
        Label1->setObjectName(QStringLiteral("Label1"));
        layout->addWidget(Label1);
        connect(Command1, &QPushButton::clicked, this, [this] { raiseBox(); });
    }

    QLineEdit *Text1;
    QPushButton *Command1;
    QLabel *Label1;

protected:
    void Load() override
    {
        if (m_boxWhileLoading)
            raiseBox();
    }

private:
    void raiseBox()
    {
        if (pendingBox())
            pendingBox()(this);
        Label1->setText(QStringLiteral("after the box"));
    }

    bool m_boxWhileLoading;
};

// A part of the frame that is no working window, as a report preview is: a
// button whose handler raises a box, in a window frame of the area's own.
class PreviewPart : public QWidget
{
public:
    PreviewPart()
    {
        setObjectName(QStringLiteral("rptPart"));
        auto *layout = new QVBoxLayout(this);
        Command1 = new QPushButton(QStringLiteral("Save as PDF"), this);
        layout->addWidget(Command1);
        Label1 = new QLabel(this);
        layout->addWidget(Label1);
        connect(Command1, &QPushButton::clicked, this, [this] {
            if (pendingBox())
                pendingBox()(this);
            Label1->setText(QStringLiteral("after the box"));
        });
    }

    QPushButton *Command1;
    QLabel *Label1;
};

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestKeysUnderBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void keysStayInTheBox_data();
    void keysStayInTheBox();
    void keysStayInABoxWhileLoading_data();
    void keysStayInABoxWhileLoading();
    void loginWindowStaysWhateverKeys();

private:
    QWidget *activeWindow() const;
    // Sends `key` to the box or dialog once it is open and active, then
    // closes it with Esc; `whileOpen` runs between the two.
    void pressInTheBox(int key, int modifiers, const std::function<void()> &whileOpen);

    std::unique_ptr<testing_support::WindowFixture> m_fixture;
    std::unique_ptr<core::ui::frmMD> m_frame;
    bool m_pressed = false;
};

void TestKeysUnderBoxes::initTestCase()
{
    testing_support::WindowFixture registering(testing_support::WindowFixture::Start::ByFrame);
    WindowRegistry::instance().registerWindow(QStringLiteral("frmBoxes"),
                                              [] { return new BoxWindow(QStringLiteral("frmBoxes")); }, {});
    WindowRegistry::instance().registerWindow(QStringLiteral("frmLoadBox"),
                                              [] { return new BoxWindow(QStringLiteral("frmLoadBox"), true); }, {});
}

void TestKeysUnderBoxes::init()
{
    m_fixture = std::make_unique<testing_support::WindowFixture>(testing_support::WindowFixture::Start::ByFrame);
    m_frame = std::make_unique<core::ui::frmMD>();
    QVERIFY(m_frame->start());
    QApplication::setActiveWindow(m_frame.get());
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    auto *login = qobject_cast<core::ui::frmLogin *>(WindowRegistry::instance().loaded(QStringLiteral("frmLogin")));
    login->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("8264"));
    login->Login();
    QCOMPARE(core::session().CurUID, 1);
    m_fixture->grantAll();
    // Real boxes, each with its own event loop.
    core::MessageService::install(nullptr);
    m_pressed = false;
}

void TestKeysUnderBoxes::cleanup()
{
    pendingBox() = {};
    core::MessageService::install(&m_fixture->messages);
    WindowRegistry::instance().unloadAllExcept({});
    settle();
    m_frame.reset();
    settle();
    m_fixture.reset();
}

QWidget *TestKeysUnderBoxes::activeWindow() const
{
    QMdiSubWindow *sub = m_frame->mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void TestKeysUnderBoxes::pressInTheBox(int key, int modifiers, const std::function<void()> &whileOpen)
{
    auto press = std::make_shared<std::function<void(int)>>();
    *press = [this, key, modifiers, whileOpen, press](int tries) {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) {
            if (tries > 0)
                QTimer::singleShot(10, [press, tries] { (*press)(tries - 1); });
            return;
        }
        // The keys go where a user's keys go: to the box, once it is the active window.
        if (!QTest::qWaitForWindowActive(box))
            qWarning("the box did not become the active window");
        QWidget *target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        settle();
        m_pressed = true;
        whileOpen();
        // Esc, pressed in the box, closes only the box.
        if (QApplication::activeModalWidget() == box) {
            target = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(target, Qt::Key_Escape);
        }
        if (QApplication::activeModalWidget() == box)
            static_cast<QDialog *>(box)->reject();
        *press = nullptr;
    };
    QTimer::singleShot(0, [press] {
        if (*press)
            (*press)(200);
    });
}

namespace {

// The box a window's handler raises, by kind: the program's own message
// boxes (a question, a refusal and an information box, with and without a
// parent in the window), a file dialog (the photograph's Browse), and a
// dialog of its own over the frame (the console's Running window).
RaiseBox boxOfKind(const QString &kind)
{
    return [kind](QWidget *w) {
        if (kind == QStringLiteral("question")) {
            core::MsgBox(QStringLiteral("What you typed is not saved. Clear it?"),
                         core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, QStringLiteral("Not Saved"));
        } else if (kind == QStringLiteral("refusal")) {
            core::MsgBox(QStringLiteral("Entry is Invalid"), core::vbCritical, QStringLiteral("Invalid"), w);
        } else if (kind == QStringLiteral("information")) {
            core::MsgBox(QStringLiteral("Copied 3 values."), core::vbInformation, QString(),
                         w->findChild<QPushButton *>());
        } else if (kind == QStringLiteral("fileDialog")) {
            QFileDialog dialog(w, QStringLiteral("Picture"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.exec();
        } else {
            QDialog dialog(w->window());
            dialog.setWindowTitle(QStringLiteral("Running"));
            auto *layout = new QVBoxLayout(&dialog);
            layout->addWidget(new QPushButton(QStringLiteral("Cancel"), &dialog));
            dialog.exec();
        }
    };
}

struct KeyRow
{
    const char *name;
    int key;
    int modifiers;
};

const KeyRow keyRows[] = {{"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier},
                          {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},
                          {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
                          {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}};

} // namespace

void TestKeysUnderBoxes::keysStayInTheBox_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const char *kind : {"question", "refusal", "information", "fileDialog", "dialog"}) {
        for (const KeyRow &k : keyRows)
            QTest::addRow("window, %s, %s", kind, k.name) << "window" << kind << k.key << k.modifiers;
    }
    // A preview is no working window, and raises its dialogs all the same.
    for (const char *kind : {"question", "fileDialog"}) {
        for (const KeyRow &k : keyRows)
            QTest::addRow("preview, %s, %s", kind, k.name) << "preview" << kind << k.key << k.modifiers;
    }
}

// The window raised the box from one of its handlers, with the dashboard and
// the login window behind it: the key changes nothing behind the box, and
// once the box has gone the handler goes on in its window, still in front
// with its typing.
void TestKeysUnderBoxes::keysStayInTheBox()
{
    QFETCH(QString, holder);
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QPointer<QWidget> window;
    QPushButton *button = nullptr;
    QLabel *after = nullptr;
    QLineEdit *typed = nullptr;
    if (holder == QStringLiteral("window")) {
        auto *boxes = static_cast<BoxWindow *>(WindowRegistry::instance().open(QStringLiteral("frmBoxes"), {.toFront = true}));
        window = boxes;
        button = boxes->Command1;
        after = boxes->Label1;
        typed = boxes->Text1;
        typed->setFocus();
        QTest::keyClicks(typed, QStringLiteral("Moon Motors"));
    } else {
        auto *part = new PreviewPart;
        QMdiSubWindow *sub = m_frame->mdiArea()->addSubWindow(part);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        m_frame->mdiArea()->setActiveSubWindow(sub);
        window = part;
        button = part->Command1;
        after = part->Label1;
    }
    QCOMPARE(activeWindow(), window.data());
    pendingBox() = boxOfKind(kind);

    QPointer<QWidget> inFrontWhileOpen;
    pressInTheBox(key, modifiers, [&] { inFrontWhileOpen = activeWindow(); });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(m_pressed);
    settle();
    QVERIFY(!window.isNull());
    QCOMPARE(inFrontWhileOpen.data(), window.data());
    QCOMPARE(after->text(), QStringLiteral("after the box"));
    QCOMPARE(activeWindow(), window.data());
    if (typed) {
        QCOMPARE(typed->text(), QStringLiteral("Moon Motors"));
        QCOMPARE(WindowRegistry::instance().loaded(QStringLiteral("frmBoxes")), window.data());
    }
    // With the box gone, Ctrl+F4 closes the window again.
    if (typed) {
        QTest::keyClick(typed, Qt::Key_F4, Qt::ControlModifier);
        settle();
        QVERIFY(window.isNull());
    }
}

void TestKeysUnderBoxes::keysStayInABoxWhileLoading_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const KeyRow &k : keyRows)
        QTest::addRow("%s", k.name) << k.key << k.modifiers;
}

// A box raised by a window's Load, before the window is in the frame.
void TestKeysUnderBoxes::keysStayInABoxWhileLoading()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget *dashboard = activeWindow();
    QCOMPARE(dashboard->objectName(), QStringLiteral("frmMain"));
    pendingBox() = boxOfKind(QStringLiteral("refusal"));
    QPointer<QWidget> inFrontWhileOpen;
    pressInTheBox(key, modifiers, [&] { inFrontWhileOpen = activeWindow(); });
    QPointer<QWidget> window = WindowRegistry::instance().open(QStringLiteral("frmLoadBox"), {.toFront = true});
    QVERIFY(m_pressed);
    settle();
    QCOMPARE(inFrontWhileOpen.data(), dashboard);
    QVERIFY(!window.isNull());
    QCOMPARE(static_cast<BoxWindow *>(window.data())->Label1->text(), QStringLiteral("after the box"));
    QCOMPARE(activeWindow(), window.data());
    QCOMPARE(WindowRegistry::instance().loaded(QStringLiteral("frmMain")), dashboard);
}

// Ctrl+F4, Ctrl+W and Esc, again and again with no box open, close the
// windows in front, never the login window: the frame is never left empty.
void TestKeysUnderBoxes::loginWindowStaysWhateverKeys()
{
    WindowRegistry::instance().open(QStringLiteral("frmBoxes"), {.toFront = true});
    WindowRegistry::instance().open(QStringLiteral("frmInfo"), {.toFront = true});
    QPointer<QWidget> login = WindowRegistry::instance().loaded(QStringLiteral("frmLogin"));
    QVERIFY(login);
    QPointer<QMdiSubWindow> loginFrame = qobject_cast<QMdiSubWindow *>(login->parentWidget());
    QVERIFY(loginFrame);
    for (const KeyRow &k : {KeyRow{"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier},
                            KeyRow{"Ctrl+W", Qt::Key_W, Qt::ControlModifier}, KeyRow{"Esc", Qt::Key_Escape, 0}}) {
        for (int press = 0; press < 8; ++press) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_frame.get();
            QTest::keyClick(target, Qt::Key(k.key), Qt::KeyboardModifiers(k.modifiers));
            settle();
            QVERIFY2(!login.isNull() && !loginFrame.isNull(), k.name);
            QVERIFY2(loginFrame->isVisible(), k.name);
            QCOMPARE(WindowRegistry::instance().loaded(QStringLiteral("frmLogin")), login.data());
        }
    }
    // Ctrl+F4 closed the others on its way.
    QCOMPARE(WindowRegistry::instance().loadedNames(), QStringList{QStringLiteral("frmLogin")});
    QCOMPARE(activeWindow(), login.data());
    // Its close box leaves it where it is too.
    loginFrame->close();
    settle();
    QVERIFY(!loginFrame.isNull() && loginFrame->isVisible());
}

QTEST_MAIN(TestKeysUnderBoxes)
#include "test_keys_under_boxes.moc"
