// An error escaping an event handler is shown, not fatal.

#include "core/db/Connection.h"
#include "core/ui/MessageService.h"
#include "core/ui/SafeApplication.h"

#include <QPushButton>
#include <QtTest>

// Under LeakSanitizer (scripts/test.sh --sanitize): this test lets an error
// escape a click on purpose. Qt Widgets is built without exception cleanups,
// so on the way out to SafeApplication::notify the error skips the
// destructors of what the click had under way (the event copy and the widget
// guards that QApplication::notify holds, the button's accessibility entry),
// and they are never freed. The program takes that path only for an error a
// handler did not catch itself (handlers catch with kit::attempt); these
// allocations are Qt's, so only they are left out, and full stacks are taken
// so that their frames are seen.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QApplication::notify\nleak:QAccessibleObject::QAccessibleObject\n";
}
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

class TestSafeApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escapedErrorsAreShownAndTheProgramGoesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("database error") << 0 << "no such table: Leese";
        QTest::newRow("overflow") << 1 << "Overflow";
    }

    void escapedErrorsAreShownAndTheProgramGoesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        core::ScopedMessageRecorder recorder;
        QPushButton button(QStringLiteral("Save"));
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            if (++clicks == 1) {
                if (kind == 0)
                    throw core::db::DbError(message);
                throw std::overflow_error(message.toStdString());
            }
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(recorder.messages.size(), size_t(1));
        QCOMPARE(recorder.last().text, message);
        QCOMPARE(recorder.last().title, QStringLiteral("Error"));
        QCOMPARE(recorder.last().icon(), int(core::vbCritical));
        // The window still works.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(recorder.messages.size(), size_t(1));
    }
};

int main(int argc, char *argv[])
{
    core::ui::SafeApplication app(argc, argv);
    TestSafeApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_safe_application.moc"
