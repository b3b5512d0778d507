// Each window's controls follow their own right. Which right governs which
// control is typed here by hand, not read from core::rightsTable(): a row of
// that table that names the wrong flag, the wrong control or misses a control
// is caught. Every window is tried with each flag alone and with none: a
// governed control is usable exactly when its flag is the one on (never, when
// it needs two flags), and every other button keeps the state it has with all
// rights on.

#include "WindowFixture.h"
#include "purchasing/PurchaseData.h"
#include "sales/SalesData.h"

#include "core/Session.h"
#include "core/ui/WorkingWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QtTest>

namespace {

const char *const kRightNames[core::RightCount] = {
    "SaleEdt",  "SaleDlt",  "SaleRpt", "PurchEdt", "PurchDlt", "PurchRpt", "LeaseEdt",
    "LeaseDlt", "LeaseRpt", "CrDrEdt", "CrDrDlt",  "CrDrRpt",  "AccEdt",   "AccDlt",
    "AccRpt",   "GenEdt",   "GenDlt",  "GenRpt",   "BankEdt",  "BankDlt",  "BankRpt",
};

// "Command2:GenEdt", "Command1:SaleRpt+AccRpt" (both flags), "GRDExp:AccEdt:edit"
// (the grid's in-place editing, the grid itself stays usable).
struct Governed
{
    QString control;
    QList<int> rights;
    bool editing = false;
};

QList<Governed> parse(const QStringList &rules)
{
    QList<Governed> out;
    for (const QString &rule : rules) {
        const QStringList parts = rule.split(u':');
        Governed g{.control = parts.at(0), .rights = {}, .editing = parts.size() > 2 && parts.at(2) == u"edit"};
        for (const QString &name : parts.at(1).split(u'+')) {
            int right = -1;
            for (int r = 0; r < core::RightCount; ++r) {
                if (name == QLatin1String(kRightNames[r]))
                    right = r;
            }
            if (right < 0)
                qFatal("unknown right %s", qPrintable(name));
            g.rights.append(right);
        }
        out.append(g);
    }
    return out;
}

QString keyOf(const Governed &g)
{
    return g.editing ? g.control + QStringLiteral(" (editing)") : g.control;
}

// The control's own state: set off by the window or by a right, apart from
// the state of the frames and tabs around it.
bool usable(QWidget *control, bool editing)
{
    if (editing)
        return qobject_cast<QAbstractItemView *>(control)->editTriggers() != QAbstractItemView::NoEditTriggers;
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

// Every button of the window and every governed control, by name, with its state.
QMap<QString, bool> states(QWidget *window, const QList<Governed> &governed)
{
    QMap<QString, bool> out;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->objectName().isEmpty())
            out.insert(button->objectName(), usable(button, false));
    }
    for (const Governed &g : governed) {
        QWidget *control = window->findChild<QWidget *>(g.control);
        if (!control)
            qFatal("%s has no control named %s", qPrintable(window->objectName()), qPrintable(g.control));
        out.insert(keyOf(g), usable(control, g.editing));
    }
    return out;
}

QStringList differences(const QMap<QString, bool> &got, const QMap<QString, bool> &expected)
{
    QStringList out;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (got.value(it.key()) != it.value())
            out << it.key() + (it.value() ? QStringLiteral(" should be usable") : QStringLiteral(" should be off"));
    }
    return out;
}

// What a window shows first: print and edit buttons act on a stored card or
// invoice only, so those windows show number 1.
enum Shown { Nothing, PurchaseCard, DealerInvoice };

void store(core::db::Connection &cnn, int shown)
{
    if (shown == PurchaseCard) {
        purchasing_test::addMasterData(cnn);
        if (!purchasing::saveCard(cnn, purchasing_test::newCard(1, 1, 2, 1000, 0)).saved())
            qFatal("card 1 not saved");
    } else if (shown == DealerInvoice) {
        sales_test::addMasterData(cnn);
        if (!sales::saveInvoice(cnn, sales_test::newInvoice(1, 7, {{101, 1000}}, 0)).saved())
            qFatal("invoice 1 not saved");
    }
}

// Opens the window as the menus do and shows number 1; a dealer invoice is
// saved once more, as print needs an invoice saved in the window.
QWidget *openShowing(testing_support::WindowFixture &f, const QString &window, int shown)
{
    QWidget *opened = f.open(window);
    if (shown != Nothing) {
        f.type(QStringLiteral("txtInv"), QStringLiteral("1"));
        f.enter(QStringLiteral("txtInv"));
    }
    if (shown == DealerInvoice && f.find(QStringLiteral("Command8"))->isEnabled()) {
        f.messages.answers = {core::vbYes};
        f.click(QStringLiteral("Command8"));
        f.expectMessage(QStringLiteral("Sale Detail Saved"), core::vbInformation, QStringLiteral("SaleDetail"));
    }
    f.messages.clear();
    return opened;
}

} // namespace

class TestWindowRights : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsFollowTheirOwnRight_data();
    void controlsFollowTheirOwnRight();
};

void TestWindowRights::controlsFollowTheirOwnRight_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<int>("shown");
    QTest::newRow("frmInfo") << "frmInfo" << QStringList{"Command2:GenEdt"} << int(Nothing);
    QTest::newRow("frmDataClear") << "frmDataClear" << QStringList{"Command1:GenEdt"} << int(Nothing);
    // Browse.. stores the photograph at once, so here it follows the edit
    // right as in the guarantor window.
    QTest::newRow("frmCustomerEntry") << "frmCustomerEntry"
                                      << QStringList{"Command1:GenEdt", "Command2:GenEdt", "Command3:GenEdt",
                                                     "Command4:GenDlt", "Command6:GenRpt"}
                                      << int(Nothing);
    QTest::newRow("frmGuarantorEntry") << "frmGuarantorEntry"
                                       << QStringList{"Command1:GenEdt", "Command2:GenEdt", "Command3:GenEdt",
                                                      "Command4:GenDlt", "Command6:GenRpt"}
                                       << int(Nothing);
    QTest::newRow("frmAdd") << "frmAdd" << QStringList{"cCommand1:GenEdt", "cCommand2:GenDlt", "Command13:GenRpt"}
                            << int(Nothing);
    QTest::newRow("frmStockCard") << "frmStockCard"
                                  << QStringList{"Command1:GenEdt", "Command3:GenDlt", "Command5:GenRpt"}
                                  << int(Nothing);
    QTest::newRow("frmPurch") << "frmPurch"
                              << QStringList{"Command8:PurchEdt", "Command1:PurchRpt", "Command9:PurchRpt",
                                             "Command3:PurchRpt"}
                              << int(PurchaseCard);
    QTest::newRow("frmPurchVw") << "frmPurchVw" << QStringList{"Command8:PurchEdt", "Command9:PurchRpt"}
                                << int(PurchaseCard);
    QTest::newRow("frmLease") << "frmLease"
                              << QStringList{"SST:LeaseRpt",      "Command1:LeaseEdt", "Command6:LeaseEdt",
                                             "Command3:LeaseDlt", "Command4:LeaseRpt", "Command7:LeaseRpt"}
                              << int(Nothing);
    QTest::newRow("frmInstallment") << "frmInstallment"
                                    << QStringList{"Command1:LeaseEdt", "Command2:LeaseRpt", "Command4:LeaseRpt"}
                                    << int(Nothing);
    QTest::newRow("frmSPS") << "frmSPS" << QStringList{"Command1:GenRpt"} << int(Nothing);
    QTest::newRow("frmInv") << "frmInv" << QStringList{"Command8:SaleEdt", "Command1:SaleRpt", "Command9:SaleRpt"}
                            << int(DealerInvoice);
    QTest::newRow("frmGSale") << "frmGSale"
                              << QStringList{"Command1:SaleEdt", "Command2:SaleRpt", "Command5:SaleRpt",
                                             "Command6:SaleRpt"}
                              << int(Nothing);
    QTest::newRow("frmDealerAcc") << "frmDealerAcc"
                                  << QStringList{"Command1:AccEdt", "Command5:AccEdt", "Command2:AccRpt",
                                                 "Command6:AccRpt"}
                                  << int(Nothing);
    QTest::newRow("frmSuppAcc") << "frmSuppAcc" << QStringList{"Command1:AccEdt", "Command5:AccEdt", "Command2:AccRpt"}
                                << int(Nothing);
    QTest::newRow("frmExp") << "frmExp" << QStringList{"Command1:AccEdt", "Command5:AccEdt", "GRDExp:AccEdt:edit",
                                                       "Command3:AccDlt", "Command6:AccRpt", "Command7:AccRpt",
                                                       "Command8:AccRpt"}
                            << int(Nothing);
    QTest::newRow("frmCashTr") << "frmCashTr" << QStringList{"Command6:AccRpt"} << int(Nothing);
    QTest::newRow("frmBank") << "frmBank" << QStringList{"Command1:BankEdt", "Command6:BankEdt",  "Command11:BankEdt",
                                                         "Command3:BankDlt", "Command7:BankDlt",  "Command10:BankDlt",
                                                         "Command4:BankRpt", "Command12:BankRpt", "Command13:BankRpt"}
                             << int(Nothing);
    QTest::newRow("frmReport") << "frmReport"
                               << QStringList{"Command1:SaleRpt", "Command2:SaleRpt", "Command4:LeaseRpt"}
                               << int(Nothing);
    QTest::newRow("frmSale") << "frmSale" << QStringList{"Command1:SaleRpt", "Command2:SaleRpt", "Command4:SaleRpt"}
                             << int(Nothing);
    QTest::newRow("frmSaleProfit") << "frmSaleProfit"
                                   << QStringList{"Command1:SaleRpt+AccRpt", "Command2:SaleRpt+AccRpt",
                                                  "Command4:SaleRpt+AccRpt"}
                                   << int(Nothing);
    QTest::newRow("frmPurchRep") << "frmPurchRep"
                                 << QStringList{"Command1:PurchRpt", "Command2:PurchRpt", "Command4:PurchRpt"}
                                 << int(Nothing);
    QTest::newRow("frmCustAcc") << "frmCustAcc"
                                << QStringList{"Command1:AccEdt", "Command2:AccEdt", "Command3:AccEdt",
                                               "Command5:AccRpt"}
                                << int(Nothing);
}

void TestWindowRights::controlsFollowTheirOwnRight()
{
    QFETCH(QString, window);
    QFETCH(QStringList, rules);
    QFETCH(int, shown);
    const QList<Governed> governed = parse(rules);
    testing_support::WindowFixture f;
    store(f.cnn(), shown);

    // With every right on, each governed control is usable: otherwise the
    // rows below could not tell a right from the window's own state.
    const QMap<QString, bool> allOn = states(openShowing(f, window, shown), governed);
    for (const Governed &g : governed)
        QVERIFY2(allOn.value(keyOf(g)), qPrintable(g.control + QStringLiteral(" is off with every right on")));

    // One right at a time, as a login of another user gives them to the open
    // window; then no right at all, on a window opened afresh.
    for (int right = 0; right <= core::RightCount; ++right) {
        const bool none = right == core::RightCount;
        core::session().rights.fill(false);
        if (none) {
            f.closeAll();
            openShowing(f, window, shown);
        } else {
            core::session().rights[size_t(right)] = true;
            core::ui::WorkingWindow::reapplyRightsToLoadedWindows();
        }
        QMap<QString, bool> expected = allOn;
        for (const Governed &g : governed)
            expected[keyOf(g)] = g.rights == QList<int>{right};
        const QStringList wrong = differences(states(f.window(), governed), expected);
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(QStringLiteral("%1 with %2: %3")
                                .arg(window, none ? QStringLiteral("no right") : QLatin1String(kRightNames[right]),
                                     wrong.join(QStringLiteral(", ")))));
    }
    f.messages.clear();
}

QTEST_MAIN(TestWindowRights)
#include "test_window_rights.moc"
