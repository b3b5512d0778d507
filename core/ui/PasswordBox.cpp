/*
 * Gives a password box its own mask character through a proxy style that overrides only the
 * password-character hint, and runs a check once typing pauses: each typed key restarts a
 * single-shot timer owned by the helper, so a burst of keys fires the check once, and cancel()
 * drops any pending run.
 */
#include "core/ui/PasswordBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>

namespace core::ui {

namespace {

class PasswordMaskStyle : public QProxyStyle
{
public:
    explicit PasswordMaskStyle(QChar mask)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
        , m_mask(mask)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_mask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_mask;
};

} // namespace

void maskPassword(QLineEdit *box, QChar mask)
{
    box->setEchoMode(QLineEdit::Password);
    auto *style = new PasswordMaskStyle(mask);
    // setStyle leaves ownership with the caller, so parenting the style to the box deletes it
    // along with the box.
    style->setParent(box);
    box->setStyle(style);
}

PausedCheck::PausedCheck(QLineEdit *box, std::function<void()> check, int pauseMs)
    : QObject(box)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(pauseMs);
    connect(m_timer, &QTimer::timeout, this, std::move(check));
    // Typed keys only: the gate clearing the box starts nothing.
    connect(box, &QLineEdit::textEdited, m_timer, qOverload<>(&QTimer::start));
}

void PausedCheck::cancel()
{
    m_timer->stop();
}

} // namespace core::ui
