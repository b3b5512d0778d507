#include "core/ui/StrayWheel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QTabBar>
#include <QWheelEvent>

namespace core::ui {

namespace {

// A list box, or a date, time or number box: a wheel step walks its value.
bool walksByWheel(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object);
}

class StrayWheelFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && walksByWheel(watched)) {
            // Qt gives such a box the focus on a wheel step before the step
            // reaches it, which would let the step through: the focus comes
            // by a click or Tab only.
            auto *box = static_cast<QWidget *>(watched);
            if (box->focusPolicy() == Qt::WheelFocus)
                box->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (event->type() == QEvent::Wheel && qobject_cast<const QTabBar *>(watched)) {
            // A page of a tab control is shown by a click or the keys.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::Wheel && walksByWheel(watched)
            && !static_cast<QWidget *>(watched)->hasFocus()) {
            // Not the box's: ignored, the step goes on to the box's parents.
            event->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void ignoreStrayWheel()
{
    static QPointer<StrayWheelFilter> filter;
    if (filter)
        return;
    filter = new StrayWheelFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace core::ui
