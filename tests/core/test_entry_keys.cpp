// Entry boxes driven with the keyboard, as a user types into windows open
// side by side in the frame: the filters drop typed characters only, and
// Enter walks the fields of its own window.

#include "core/ui/KeyFilters.h"
#include "core/ui/WindowRegistry.h"
#include "core/ui/WorkingWindow.h"
#include "core/ui/frmMD.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace core::ui;

namespace {

// A window of three boxes: a code (numbers), an amount (decimals) and a name
// (no SQL characters), then a button.
class EntryWindow : public WorkingWindow
{
public:
    explicit EntryWindow(const QString &name) : WorkingWindow(name)
    {
        auto *layout = new QVBoxLayout(this);
        code = box(QStringLiteral("txtCode"), core::KeyFilter::Numbers, layout);
        amount = box(QStringLiteral("txtAmount"), core::KeyFilter::Decimals, layout);
        title = box(QStringLiteral("txtName"), core::KeyFilter::NoSqlChars, layout);
        auto *save = new QPushButton(QStringLiteral("Save"), this);
        save->setObjectName(QStringLiteral("Command1"));
        layout->addWidget(save);
    }

    QLineEdit *code;
    QLineEdit *amount;
    QLineEdit *title;

private:
    QLineEdit *box(const QString &name, core::KeyFilter filter, QVBoxLayout *layout)
    {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        core::attachField(edit, {.filter = filter});
        layout->addWidget(edit);
        return edit;
    }
};

EntryWindow *openEntry(const QString &name)
{
    auto *window = static_cast<EntryWindow *>(WindowRegistry::instance().open(name, {.toFront = true}));
    return window;
}

} // namespace

class TestEntryKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void editingKeysKeepTheirMeaning_data();
    void editingKeysKeepTheirMeaning();
    void tabAndBacktabMoveBetweenFilteredBoxes();
    void enterOnLastBoxWrapsInsideItsWindow_data();
    void enterOnLastBoxWrapsInsideItsWindow();
    void enterGoesWhereTheKeyTableSays();

private:
    std::unique_ptr<frmMD> m_frame;
};

void TestEntryKeys::initTestCase()
{
    for (const QString &name : {QStringLiteral("frmFirst"), QStringLiteral("frmSecond")})
        WindowRegistry::instance().registerWindow(name, [name] { return new EntryWindow(name); }, {});
}

void TestEntryKeys::init()
{
    m_frame = std::make_unique<frmMD>();
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
}

void TestEntryKeys::cleanup()
{
    WindowRegistry::instance().unloadAllExcept({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_frame.reset();
}

void TestEntryKeys::editingKeysKeepTheirMeaning_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys"); // one letter per key: D Delete, B Backspace, H Home, E End, L Left, R Right, else typed
    QTest::addColumn<QString>("text");
    // Each box starts with "12.5" and the cursor at its end.
    QTest::newRow("delete in a code box") << "txtCode" << "HD" << "2.5";
    QTest::newRow("delete in an amount box") << "txtAmount" << "HRD" << "1.5";
    QTest::newRow("delete in a name box") << "txtName" << "HD" << "2.5";
    QTest::newRow("backspace in a code box") << "txtCode" << "B" << "12.";
    QTest::newRow("arrows then a digit") << "txtCode" << "LL7" << "127.5";
    QTest::newRow("end after home") << "txtAmount" << "HE9" << "12.59";
    QTest::newRow("letters and minus stay out of a code box") << "txtCode" << "a-." << "12.5";
    QTest::newRow("amount box takes a point") << "txtAmount" << "a." << "12.5.";
    QTest::newRow("name box drops a quote") << "txtName" << "'x" << "12.5x";
}

void TestEntryKeys::editingKeysKeepTheirMeaning()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    EntryWindow *window = openEntry(QStringLiteral("frmFirst"));
    auto *edit = window->findChild<QLineEdit *>(box);
    edit->setFocus();
    edit->setText(QStringLiteral("12.5"));
    for (const QChar key : keys) {
        switch (key.unicode()) {
        // The Delete key carries the text "\x7f" on X11.
        case u'D': QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier); break;
        case u'B': QTest::keyClick(edit, Qt::Key_Backspace); break;
        case u'H': QTest::keyClick(edit, Qt::Key_Home); break;
        case u'E': QTest::keyClick(edit, Qt::Key_End); break;
        case u'L': QTest::keyClick(edit, Qt::Key_Left); break;
        case u'R': QTest::keyClick(edit, Qt::Key_Right); break;
        default: QTest::keyClick(edit, key.toLatin1()); break;
        }
    }
    QCOMPARE(edit->text(), text);
}

void TestEntryKeys::tabAndBacktabMoveBetweenFilteredBoxes()
{
    EntryWindow *window = openEntry(QStringLiteral("frmFirst"));
    window->code->setFocus();
    QTest::keyClick(window->code, Qt::Key_Tab);
    QVERIFY(window->amount->hasFocus());
    QTest::keyClick(window->amount, Qt::Key_Tab);
    QVERIFY(window->title->hasFocus());
    QTest::keyClick(window->title, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(window->amount->hasFocus());
    QCOMPARE(window->code->text() + window->amount->text() + window->title->text(), QString());
}

void TestEntryKeys::enterOnLastBoxWrapsInsideItsWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("window opened first") << "frmFirst";
    QTest::newRow("window opened last") << "frmSecond";
}

// Enter walks the boxes and the button of one window and comes round to its
// first box, while a second window with boxes of its own is open in the frame.
void TestEntryKeys::enterOnLastBoxWrapsInsideItsWindow()
{
    QFETCH(QString, window);
    EntryWindow *first = openEntry(QStringLiteral("frmFirst"));
    EntryWindow *second = openEntry(QStringLiteral("frmSecond"));
    EntryWindow *typing = window == QStringLiteral("frmFirst") ? first : second;
    m_frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(typing->parentWidget()));
    typing->code->setFocus();

    QTest::keyClick(typing->code, Qt::Key_Return);
    QVERIFY(typing->amount->hasFocus());
    QTest::keyClick(typing->amount, Qt::Key_Return);
    QVERIFY(typing->title->hasFocus());
    QTest::keyClick(typing->title, Qt::Key_Return); // the last box: on to the button
    QCOMPARE(QApplication::focusWidget(), typing->findChild<QWidget *>(QStringLiteral("Command1")));
    typing->findChild<QWidget *>(QStringLiteral("Command1"))->setEnabled(false);
    typing->title->setFocus();
    QTest::keyClick(typing->title, Qt::Key_Return); // the button greyed: round to the first box
    QVERIFY2(typing->code->hasFocus(), qPrintable(QApplication::focusWidget()->objectName() + QLatin1Char('@')
                                                 + core::workingWindowOf(QApplication::focusWidget())->objectName()));
}

void TestEntryKeys::enterGoesWhereTheKeyTableSays()
{
    EntryWindow *first = openEntry(QStringLiteral("frmFirst"));
    openEntry(QStringLiteral("frmSecond"));
    core::attachField(first->title, {.onEnter = [first] { first->amount->setFocus(); }});
    m_frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    first->title->setFocus();
    QTest::keyClick(first->title, Qt::Key_Enter);
    QVERIFY(first->amount->hasFocus());
}

QTEST_MAIN(TestEntryKeys)
#include "test_entry_keys.moc"
