/*
 * Shows the profit, the expenses and the net profit of a chosen period. Calculate passes the two
 * dates to profitSummary and writes its three figures into read-only boxes.
 */
#include "accounts/ui/frmProfExp.h"

#include "accounts/Expenses.h"
#include "core/Conventions.h"
#include "core/Session.h"
#include "core/ui/kit/Kit.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace accounts::ui {

frmProfExp::frmProfExp(QWidget *parent) : WorkingWindow(QStringLiteral("frmProfExp"), parent)
{
    setWindowTitle(QStringLiteral("Profit and Expenses summary"));
    auto name = [](QWidget *w, const char *n) { w->setObjectName(QString::fromLatin1(n)); };
    DTP1 = new core::ui::kit::DateBox(this);
    name(DTP1, "DTP1");
    DtP2 = new core::ui::kit::DateBox(this);
    name(DtP2, "DtP2");
    Command1 = new QPushButton(QStringLiteral("&Calculate"), this);
    name(Command1, "Command1");
    // Each figure box starts at 0.00 and is read-only and right-aligned, so it only shows results.
    auto figure = [&](const char *n) {
        auto *box = new QLineEdit(QStringLiteral("0.00"), this);
        name(box, n);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    Text1 = figure("Text1");
    Text2 = figure("Text2");
    Text3 = figure("Text3");
    Command2 = new QPushButton(QStringLiteral("Close"), this);
    name(Command2, "Command2");

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Starting Date"), DTP1);
    form->addRow(QStringLiteral("Ending Date"), DtP2);
    form->addRow(QString(), Command1);
    form->addRow(QStringLiteral("Total Profit"), Text1);
    form->addRow(QStringLiteral("Total Expenses"), Text2);
    form->addRow(QStringLiteral("Net Profit"), Text3);
    form->addRow(QString(), Command2);

    connect(Command1, &QPushButton::clicked, this, &frmProfExp::Calculate);
    connect(Command2, &QPushButton::clicked, this, &frmProfExp::unload);
}

void frmProfExp::Load()
{
    // Both dates start at today, so a first Calculate covers today alone.
    DTP1->setValue(QDate::currentDate());
    DtP2->setValue(QDate::currentDate());
}

void frmProfExp::Calculate()
{
    core::ui::kit::attempt(
        [this] {
            // The boxes are set only after profitSummary returns, so a failure, reported by
            // attempt, leaves the figures shown before.
            const ProfitSummary s = profitSummary(core::session().Cnn, {DTP1->value(), DtP2->value()});
            Text1->setText(core::formatNumber(s.profit, u"0.00"));
            Text2->setText(core::formatNumber(s.expenses, u"0.00"));
            Text3->setText(core::formatNumber(s.net, u"0.00"));
        },
        this);
}

} // namespace accounts::ui
