#pragma once

// Every message box of the program goes through here, so that the exact
// texts, titles, icons and default buttons can be recorded by the tests.

#include "core/AppPaths.h" // applicationTitle(), the title of a box that names none

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace core {

// Style bits and answers, valued as the program's message styles always were.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgAnswer : int { vbOK = 1, vbCancel = 2, vbRetry = 4, vbYes = 6, vbNo = 7 };

struct MessageRequest
{
    QString text;
    int style = vbOKOnly;
    QString title; // never empty: the application's title stands in

    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    int defaultButton() const { return (style & 0x300) >> 8; } // 0 first, 1 second, 2 third
};

class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual int show(QWidget *parent, const MessageRequest &request) = 0;

    static MessageService &current();
    // Replaces the service (tests install a recorder); nullptr restores the default.
    static void install(MessageService *service);
};

// Shows a message box; returns the answer (vbOK, vbYes, vbNo, ...). Once
// answered, the control that had the focus has it again, its window active.
int MsgBox(const QString &text, int style = vbOKOnly, const QString &title = QString(), QWidget *parent = nullptr);

// True while a box of MsgBox is open (a message that comes by itself, not
// from a click, waits until it has gone rather than lie over it).
bool messageBoxOpen();

// Records every request and answers from a script (default: the box's default button).
class RecordingMessageService : public MessageService
{
public:
    int show(QWidget *parent, const MessageRequest &request) override;
    std::vector<MessageRequest> messages;
    std::vector<int> answers; // consumed front to back
    std::function<void(const MessageRequest &)> onShow;
    const MessageRequest &last() const { return messages.back(); }
    void clear() { messages.clear(); answers.clear(); }
};

// Installs a recorder for the lifetime of the object.
class ScopedMessageRecorder : public RecordingMessageService
{
public:
    ScopedMessageRecorder() { MessageService::install(this); }
    ~ScopedMessageRecorder() override { MessageService::install(nullptr); }
};

} // namespace core
