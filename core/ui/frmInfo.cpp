/*
 * Builds the business information window with two tabs. The first holds five line boxes for the
 * owner, business name, two address lines and contact. The second holds a plain-text note. Load
 * fills the boxes from info::loadBusinessInfo. Save gathers them, lets info::checkBusinessInfo
 * refuse the values, then saves them and confirms with a message.
 */
#include "core/ui/frmInfo.h"

#include "core/BusinessInfo.h"
#include "core/Session.h"
#include "core/ui/MessageService.h"
#include "core/ui/kit/Errors.h"
#include "core/ui/kit/Refusals.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace core::ui {

namespace {

// A named line box at least 340 pixels wide, which keeps the form's field column wide.
QLineEdit *box(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(340);
    return edit;
}

} // namespace

frmInfo::frmInfo(QWidget *parent) : WorkingWindow(QStringLiteral("frmInfo"), parent)
{
    setWindowTitle(QStringLiteral("Information"));

    auto *SST = new QTabWidget(this);
    SST->setObjectName(QStringLiteral("SST"));

    auto *company = new QWidget(SST);
    auto *form = new QFormLayout(company);
    form->setContentsMargins(16, 16, 16, 16);
    Text1 = box(QStringLiteral("Text1"), company);
    Text2 = box(QStringLiteral("Text2"), company);
    Text3 = box(QStringLiteral("Text3"), company);
    Text4 = box(QStringLiteral("Text4"), company);
    Text5 = box(QStringLiteral("Text5"), company);
    // Text1 is the owner, Text2 the business, Text3 and Text4 the address lines, and Text5 the
    // contact. Load and Save use this same mapping.
    form->addRow(QStringLiteral("Onwer Name:"), Text1);
    form->addRow(QStringLiteral("Business Name:"), Text2);
    form->addRow(QStringLiteral("Address:"), Text3);
    // An empty label, so the second address line sits under "Address:" as its continuation.
    form->addRow(QString(), Text4);
    form->addRow(QStringLiteral("Contact:"), Text5);
    SST->addTab(company, QStringLiteral("&Company Information"));

    auto *notes = new QWidget(SST);
    auto *notesLayout = new QVBoxLayout(notes);
    notesLayout->setContentsMargins(16, 16, 16, 16);
    notesLayout->addWidget(new QLabel(QStringLiteral("Note:"), notes));
    Text6 = new QPlainTextEdit(notes);
    Text6->setObjectName(QStringLiteral("Text6"));
    notesLayout->addWidget(Text6);
    SST->addTab(notes, QStringLiteral("Notes"));

    Command2 = new QPushButton(QStringLiteral("Save"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SST);
    layout->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &frmInfo::Save);
    connect(Command1, &QPushButton::clicked, this, &frmInfo::unload);
}

void frmInfo::Load()
{
    const info::BusinessInfo values = info::loadBusinessInfo(session().Cnn);
    Text2->setText(values.business);
    Text3->setText(values.address1);
    Text4->setText(values.address2);
    Text5->setText(values.contact);
    Text1->setText(values.owner);
    Text6->setPlainText(values.note);
}

void frmInfo::Save()
{
    info::BusinessInfo values;
    values.owner = Text1->text();
    values.business = Text2->text();
    values.address1 = Text3->text();
    values.address2 = Text4->text();
    values.contact = Text5->text();
    values.note = Text6->toPlainText();
    // Only the refusal names owner, business and address1 are tied to boxes (Text1 to Text3). No
    // box is tied to any other field.
    if (const auto refusal = info::checkBusinessInfo(values)) {
        kit::showRefusal(*refusal, nullptr,
                         {{QStringLiteral("owner"), {Text1}},
                          {QStringLiteral("business"), {Text2}},
                          {QStringLiteral("address1"), {Text3}}});
        return;
    }
    // If the save fails inside kit::attempt, the function returns before the "Saved" message.
    if (!kit::attempt([&] {
            // address2 and contact are refilled from the returned stored values, so these two
            // boxes show what saveBusinessInfo returned rather than what was typed.
            const info::BusinessInfo stored = info::saveBusinessInfo(session().Cnn, values);
            Text4->setText(stored.address2);
            Text5->setText(stored.contact);
        }, this))
        return;
    MsgBox(QStringLiteral("Saved"), vbInformation, QStringLiteral("Save"));
}

} // namespace core::ui
