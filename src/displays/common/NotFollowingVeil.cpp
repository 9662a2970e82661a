#include "NotFollowingVeil.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

const char* const NotFollowingVeil::Title = "KEINE VERBINDUNG";
const char* const NotFollowingVeil::Detail = "Anzeige folgt dem Zug nicht";

namespace {
const char* const veilName = "notFollowingVeil";

// A child of the display window, over all its other children, as large as the window.
class Veil : public QWidget
{
public:
    explicit Veil(QWidget* window)
        : QWidget(window)
    {
        setObjectName(veilName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        window->installEventFilter(this);
        Follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent()) {
            // A page or widget the display adds later must not cover the veil.
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show
                || event->type() == QEvent::ChildAdded || event->type() == QEvent::LayoutRequest)
                Follow();
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 170));
        const int side = qMin(width(), height());
        QFont titleFont = font();
        titleFont.setBold(true);
        titleFont.setPixelSize(qBound(12, side / 10, 56));
        QFont detailFont = font();
        detailFont.setPixelSize(qBound(10, side / 18, 32));
        const QString title = QString::fromUtf8(NotFollowingVeil::Title);
        const QString detail = QString::fromUtf8(NotFollowingVeil::Detail);
        const QFontMetrics titleMetrics(titleFont);
        const QFontMetrics detailMetrics(detailFont);
        const int margin = titleMetrics.height() / 2;
        const int textWidth = qMax(titleMetrics.horizontalAdvance(title), detailMetrics.horizontalAdvance(detail));
        const int boxWidth = qMin(width() - 4, textWidth + 2 * margin);
        const int boxHeight = titleMetrics.height() + detailMetrics.height() + 2 * margin;
        const QRect box((width() - boxWidth) / 2, (height() - boxHeight) / 2, boxWidth, boxHeight);
        // Amber on near black: plain on the dark cab screens and on the bright EbuLa alike.
        const QColor amber(255, 191, 0);
        painter.fillRect(box, QColor(20, 20, 20));
        painter.setPen(QPen(amber, 3));
        painter.drawRect(box.adjusted(1, 1, -2, -2));
        painter.setFont(titleFont);
        painter.drawText(QRect(box.left(), box.top() + margin, box.width(), titleMetrics.height()), Qt::AlignCenter,
                         title);
        painter.setPen(Qt::white);
        painter.setFont(detailFont);
        painter.drawText(QRect(box.left(), box.top() + margin + titleMetrics.height(), box.width(),
                               detailMetrics.height()),
                         Qt::AlignCenter, detail);
    }

private:
    void Follow()
    {
        auto* window = parentWidget();
        if (geometry() != window->rect())
            setGeometry(window->rect());
        // Only when another child lies above, so that raising sends no event of its own here.
        const QObjectList& siblings = window->children();
        for (int i = siblings.size() - 1; i >= 0; --i) {
            if (siblings[i] == this)
                return;
            if (siblings[i]->isWidgetType()) {
                raise();
                return;
            }
        }
    }
};

// By its name: the veil class has no meta-object of its own to look for.
QWidget* Find(const QWidget* window)
{
    return window ? window->findChild<QWidget*>(veilName, Qt::FindDirectChildrenOnly) : nullptr;
}
}

void NotFollowingVeil::Set(QWidget* window, bool shown)
{
    if (!window)
        return;
    QWidget* veil = Find(window);
    if (!shown) {
        delete veil;
        return;
    }
    if (!veil)
        veil = new Veil(window);
    veil->show();
}

bool NotFollowingVeil::IsSet(const QWidget* window)
{
    return Find(window) != nullptr;
}
