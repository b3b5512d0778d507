#include "core/ui/FocusFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QWidget>

namespace core::ui {

namespace {

constexpr int kFrameWidth = 2;

// The frame, a child of the control that has the focus, drawn above the
// control's own painting and transparent to the mouse.
class FocusMarker : public QWidget
{
public:
    FocusMarker()
    {
        setObjectName(QStringLiteral("focusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void follow(QWidget *control)
    {
        if (m_control)
            m_control->removeEventFilter(this);
        m_control = control;
        if (!control) {
            hide();
            return;
        }
        if (parentWidget() != control)
            setParent(control);
        control->installEventFilter(this);
        fit();
        show();
        raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The control grows or gains children of its own: the frame keeps on top, round its edge.
        if (watched == m_control && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
            fit();
            raise();
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(QApplication::palette().color(QPalette::Active, QPalette::Highlight), kFrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal half = kFrameWidth / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    void fit() { setGeometry(m_control->rect()); }

    QPointer<QWidget> m_control;
};

QPointer<FocusMarker> &marker()
{
    static QPointer<FocusMarker> frame;
    return frame;
}

// A control a frame can stand on: a widget inside a window, not a window, a
// frame around windows or a popup's list.
bool framed(const QWidget *widget)
{
    return widget && !widget->isWindow() && widget->focusPolicy() != Qt::NoFocus
        && !(widget->window()->windowType() == Qt::Popup);
}

void followFocus(QWidget *now)
{
    QPointer<FocusMarker> &frame = marker();
    if (!framed(now)) {
        if (frame)
            frame->follow(nullptr);
        return;
    }
    // The frame goes with a control that is destroyed; the next one gets a new frame.
    if (!frame)
        frame = new FocusMarker;
    frame->follow(now);
}

} // namespace

void showFocusEverywhere()
{
    static bool shown = false;
    if (shown || !qApp)
        return;
    shown = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) { followFocus(now); });
    followFocus(QApplication::focusWidget());
}

} // namespace core::ui
