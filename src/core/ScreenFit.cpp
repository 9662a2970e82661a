#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace {
std::optional<QRect> availableOverride;

bool HasTitleBar(const QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags & Qt::FramelessWindowHint)
        return false;
    if ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowTitleHint))
        return false;
    return true;
}

// Keeps a window that is being opened inside the available area while the window system
// places it: a window manager places a window that names no position of its own, and may
// shift one that does, at some moment around its first showing (before or after it is
// first exposed), and a window may still grow then. Every move and resize until a moment
// after the first exposure brings the frame back inside; later the user's own moves stand.
class PlacementWatch : public QObject
{
public:
    static constexpr const char* Name = "ScreenFit placement watch";

    explicit PlacementWatch(QWidget* window) : QObject(window), window(window)
    {
        setObjectName(QLatin1String(Name));
        window->installEventFilter(this);
        if (QWindow* handle = window->windowHandle())
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == window)
                ScreenFit::KeepInside(window);
            break;
        case QEvent::Expose:
            if (watched != window && !ending && static_cast<QWindow*>(watched)->isExposed()) {
                ending = true;
                ScreenFit::KeepInside(window);
                QTimer::singleShot(PlacingMs, this, [this] { End(); });
            }
            break;
        case QEvent::Hide:
            if (watched == window)
                End();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // How long after its first exposure a window counts as being placed.
    static constexpr int PlacingMs = 1500;

    void End()
    {
        // No longer counted as placing, also before the deferred deletion.
        setObjectName(QString());
        window->removeEventFilter(this);
        if (QWindow* handle = window->windowHandle())
            handle->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window;
    bool ending = false;
};

void WatchPlacement(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (!handle || handle->isExposed() || ScreenFit::Placing(window))
        return;
    new PlacementWatch(window);
}

// Shows every top-level window through Limit; the filter only compares the event type for
// all others.
class ShowFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            // Windows and dialogs; menus, tool tips and pop-ups place themselves.
            if (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)
                ScreenFit::Limit(widget);
        }
        return false;
    }
};
}

QRect ScreenFit::AvailableGeometry(const QWidget* window)
{
    if (availableOverride)
        return *availableOverride;
    QScreen* screen = nullptr;
    if (window) {
        screen = QGuiApplication::screenAt(window->geometry().center());
        if (!screen && window->windowHandle())
            screen = window->windowHandle()->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins ScreenFit::FrameMargins(const QWidget* window)
{
    QMargins real;
    if (window->testAttribute(Qt::WA_WState_Created)) {
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        const int left = inner.x() - frame.x();
        const int top = inner.y() - frame.y();
        real = QMargins(left, top, frame.width() - inner.width() - left, frame.height() - inner.height() - top);
    }
    if (!real.isNull() || !HasTitleBar(window))
        return real;
    // Not framed (yet): a title bar of the style's height and thin borders.
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const int border = 2;
    return QMargins(border, title + border, border, border);
}

void ScreenFit::Limit(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    const QRect available = AvailableGeometry(window);
    if (available.isEmpty())
        return;
    const QMargins frame = FrameMargins(window);
    const QSize room(std::max(1, available.width() - frame.left() - frame.right()),
                     std::max(1, available.height() - frame.top() - frame.bottom()));
    const QSize minimum = window->minimumSize();
    if (minimum.width() > room.width() || minimum.height() > room.height())
        window->setMinimumSize(minimum.boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    // A stored place is brought in now; wherever the window ends up once shown is checked then.
    if (window->testAttribute(Qt::WA_Moved))
        KeepInside(window);
    WatchPlacement(window);
}

void ScreenFit::KeepInside(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    const QRect available = AvailableGeometry(window);
    if (available.isEmpty())
        return;
    const QMargins frame = FrameMargins(window);
    // The frame's outer rectangle inside the available area.
    QRect outer = QRect(window->pos(), window->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    if (outer.right() > available.right())
        outer.moveRight(available.right());
    if (outer.bottom() > available.bottom())
        outer.moveBottom(available.bottom());
    if (outer.left() < available.left())
        outer.moveLeft(available.left());
    if (outer.top() < available.top())
        outer.moveTop(available.top());
    if (outer.topLeft() != window->pos())
        window->move(outer.topLeft());
}

bool ScreenFit::Placing(const QWidget* window)
{
    return window && window->findChild<QObject*>(QLatin1String(PlacementWatch::Name), Qt::FindDirectChildrenOnly);
}

void ScreenFit::LimitEveryWindow()
{
    // One filter per application object (tests make several, one after the other).
    static QPointer<ShowFilter> filter;
    if (filter || !qApp)
        return;
    filter = new ShowFilter(qApp);
    qApp->installEventFilter(filter);
}

void ScreenFit::SetAvailableOverride(const QRect& available) { availableOverride = available; }

void ScreenFit::ClearAvailableOverride() { availableOverride.reset(); }
