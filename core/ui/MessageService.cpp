#include "core/ui/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace core {

namespace {

int defaultAnswerOf(const MessageRequest &request)
{
    static const int answers[6][3] = {
        {vbOK, vbOK, vbOK},         {vbOK, vbCancel, vbCancel}, {vbOK, vbCancel, vbCancel},
        {vbYes, vbNo, vbCancel},    {vbYes, vbNo, vbNo},        {vbRetry, vbCancel, vbCancel},
    };
    const int buttons = std::min(request.buttons(), 5);
    return answers[buttons][std::min(request.defaultButton(), 2)];
}

class WidgetMessageService : public MessageService
{
public:
    int show(QWidget *parent, const MessageRequest &request) override
    {
        QMessageBox box(parent ? parent : QApplication::activeWindow());
        box.setWindowTitle(request.title);
        box.setText(request.text);
        switch (request.icon()) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        struct Button
        {
            QMessageBox::StandardButton button;
            int answer;
        };
        std::vector<Button> buttons;
        switch (request.buttons()) {
        case vbOKCancel:
            buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
            break;
        case vbRetryCancel:
            buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
            break;
        default:
            buttons = {{QMessageBox::Ok, vbOK}};
            break;
        }
        QMessageBox::StandardButtons all;
        for (const Button &b : buttons)
            all |= b.button;
        box.setStandardButtons(all);
        const size_t defaultIndex = std::min<size_t>(request.defaultButton(), buttons.size() - 1);
        box.setDefaultButton(buttons[defaultIndex].button);
        const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const Button &b : buttons) {
            if (b.button == chosen)
                return b.answer;
        }
        // Closed with Escape or the window's close box.
        return request.buttons() == vbYesNo ? vbNo : (request.buttons() == vbOKOnly ? vbOK : vbCancel);
    }
};

MessageService *g_installed = nullptr;
int g_boxesOpen = 0;

} // namespace

MessageService &MessageService::current()
{
    static WidgetMessageService widgets;
    return g_installed ? *g_installed : widgets;
}

void MessageService::install(MessageService *service)
{
    g_installed = service;
}

int MsgBox(const QString &text, int style, const QString &title, QWidget *parent)
{
    const MessageRequest request{.text = text, .style = style, .title = title.isEmpty() ? applicationTitle() : title};
    // The box takes the focus; when it goes, the focus goes back to the
    // control that had it, in its window made active again at once. Left to
    // the window system, the activation comes later: a control that went
    // meanwhile (a grid's cell editor, closed once the edit that raised the
    // box has ended) leaves the window with no focus, and Qt then gives it to
    // the first control of the frame's Tab order, in whichever window that is.
    // A control that went while the box was up hands the focus to the
    // nearest box around it that can take it (the grid of the cell editor).
    std::vector<QPointer<QWidget>> focusedAndAround;
    for (QWidget *w = QApplication::focusWidget(); w && !w->isWindow(); w = w->parentWidget())
        focusedAndAround.emplace_back(w);
    ++g_boxesOpen;
    int answer = 0;
    try {
        answer = MessageService::current().show(parent, request);
    } catch (...) {
        --g_boxesOpen;
        throw;
    }
    --g_boxesOpen;
    for (const QPointer<QWidget> &w : focusedAndAround) {
        if (!w || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
            continue;
        if (QApplication::focusWidget() != w) {
            if (QWidget *window = w->window(); !window->isActiveWindow())
                QApplication::setActiveWindow(window);
            w->setFocus(Qt::ActiveWindowFocusReason);
        }
        break;
    }
    return answer;
}

bool messageBoxOpen()
{
    return g_boxesOpen > 0;
}

int RecordingMessageService::show(QWidget *, const MessageRequest &request)
{
    messages.push_back(request);
    if (onShow)
        onShow(request);
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    return defaultAnswerOf(request);
}

} // namespace core
