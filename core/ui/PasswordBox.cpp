#include "core/ui/PasswordBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleFactory>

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
    style->setParent(box);
    box->setStyle(style);
}

} // namespace core::ui
