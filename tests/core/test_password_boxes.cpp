// Every password box masks what is typed, with the mask character its window
// shows, and holds the text exactly as typed.

#include "TestSupport.h"

#include "core/ui/AdminWindows.h"
#include "core/ui/WindowRegistry.h"

#include <QLineEdit>
#include <QtTest>

// Each row makes one window by name and checks one password box in it for masking and for the text
// it holds.
class TestPasswordBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Windows are made by name through the registry, so the admin windows are registered once
    // before any row asks for one.
    void initTestCase() { core::ui::registerAdminWindows(); }

    void masks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        // The mask expected in displayText: five characters, one for each character typed below.
        QTest::addColumn<QString>("shown");
        QTest::newRow("administrator gate") << "frmAdmin" << "Text1" << "=====";
        QTest::newRow("user password") << "frmAdmin" << "Text4" << "=====";
        QTest::newRow("new administrator password") << "frmAdmin" << "Text8" << "00000";
        QTest::newRow("confirmation") << "frmAdmin" << "Text9" << "00000";
        QTest::newRow("data clearing gate") << "frmDataClear" << "Text1" << "=====";
        QTest::newRow("console gate") << "frmSetting" << "TextPassword" << "=====";
    }

    void masks()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        testing_support::TempEnvironment env;
        env.startUp();
        // The unique_ptr deletes the window when the row ends, also when a failed check returns
        // early.
        std::unique_ptr<QWidget> widget(core::ui::WindowRegistry::instance().create(window));
        QVERIFY(widget);
        auto *edit = widget->findChild<QLineEdit *>(box);
        QVERIFY2(edit, qPrintable(box));
        // A space and a quote are typed, so the comparison shows the text is kept exactly, not
        // trimmed or changed.
        edit->setText(QStringLiteral("a b'1"));
        QCOMPARE(edit->text(), QStringLiteral("a b'1"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->displayText(), shown);
    }
};

QTEST_MAIN(TestPasswordBoxes)
#include "test_password_boxes.moc"
