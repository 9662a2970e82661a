#include "NotFollowingVeil.h"

#include "InstrumentFont.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

const char* const NotFollowingVeil::Title = "KEINE VERBINDUNG";
const char* const NotFollowingVeil::ConfigurationTitle = "KEINE LOKKONFIGURATION";
const char* const NotFollowingVeil::ValuesTitle = "WARTE AUF DATEN";
const char* const NotFollowingVeil::Detail = "Anzeige folgt dem Zug nicht";

namespace {
const char* const veilName = "notFollowingVeil";
// Air between the window's edges and the box.
constexpr int Edge = 2;
// The frame's ink and one pixel of air inside it.
constexpr int FrameSpace = NotFollowingVeil::FrameWidth + 1;

// The largest size up to `font`'s at which `text`, with half a line of air on each side,
// fits inside a frame `width` wide.
QFont FittedAcross(const QFont& font, const QString& text, int width)
{
    return InstrumentFont::Fitted(font, [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        return metrics.horizontalAdvance(text) + metrics.height() + 2 * FrameSpace <= width;
    });
}

// A child of the display window, over all its other children, as large as the window.
class Veil : public QWidget
{
public:
    explicit Veil(QWidget* window, const QString& title)
        : QWidget(window)
        , title(title)
    {
        setObjectName(veilName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        window->installEventFilter(this);
        Follow();
    }

    const QString& Title() const { return title; }
    void SetTitle(const QString& text)
    {
        if (text == title)
            return;
        title = text;
        update();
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
        const NotFollowingVeil::Layout layout = NotFollowingVeil::LayoutFor(size(), font(), title);
        // Amber on near black: plain on the dark cab screens and on the bright EbuLa alike.
        const QColor amber(255, 191, 0);
        painter.fillRect(layout.box, QColor(20, 20, 20));
        painter.setPen(QPen(amber, NotFollowingVeil::FrameWidth));
        painter.drawRect(layout.box.adjusted(1, 1, -2, -2));
        painter.setFont(layout.titleFont);
        painter.drawText(layout.title, Qt::AlignCenter, title);
        painter.setPen(Qt::white);
        painter.setFont(layout.detailFont);
        painter.drawText(layout.detail, Qt::AlignCenter, QString::fromUtf8(NotFollowingVeil::Detail));
    }

private:
    QString title;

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
Veil* Find(const QWidget* window)
{
    return window ? static_cast<Veil*>(window->findChild<QWidget*>(veilName, Qt::FindDirectChildrenOnly)) : nullptr;
}
}

QString NotFollowingVeil::TitleFor(Reason reason)
{
    switch (reason) {
    case Reason::Configuration:
        return QString::fromUtf8(ConfigurationTitle);
    case Reason::Values:
        return QString::fromUtf8(ValuesTitle);
    case Reason::Connection:
        break;
    }
    return QString::fromUtf8(Title);
}

void NotFollowingVeil::Set(QWidget* window, bool shown, Reason reason)
{
    if (!window)
        return;
    Veil* veil = Find(window);
    if (!shown) {
        delete veil;
        return;
    }
    if (veil)
        veil->SetTitle(TitleFor(reason));
    else
        veil = new Veil(window, TitleFor(reason));
    veil->show();
}

QString NotFollowingVeil::ShownTitle(const QWidget* window)
{
    const Veil* veil = Find(window);
    return veil ? veil->Title() : QString();
}

bool NotFollowingVeil::IsSet(const QWidget* window)
{
    return Find(window) != nullptr;
}

NotFollowingVeil::Layout NotFollowingVeil::LayoutFor(const QSize& size, const QFont& base, const QString& title)
{
    const QString detail = QString::fromUtf8(Detail);
    const int side = qMin(size.width(), size.height());
    const int room = size.width() - 2 * Edge;
    Layout layout;
    QFont titleFont = base;
    titleFont.setBold(true);
    titleFont.setPixelSize(qBound(12, side / 10, 56));
    layout.titleFont = FittedAcross(titleFont, title, room);
    QFont detailFont = base;
    detailFont.setPixelSize(qBound(10, side / 18, 32));
    layout.detailFont = FittedAcross(detailFont, detail, room);

    const QFontMetrics titleMetrics(layout.titleFont);
    const QFontMetrics detailMetrics(layout.detailFont);
    const int margin = qMax(FrameSpace, titleMetrics.height() / 2);
    const int textWidth = qMax(titleMetrics.horizontalAdvance(title), detailMetrics.horizontalAdvance(detail));
    // Each text was fitted with half its own line of air and the frame on both sides: the box
    // gives the one that needs more as much, whichever of the two is the wider.
    const int sideAir = FrameSpace + qMax(titleMetrics.height(), detailMetrics.height()) / 2;
    const int boxWidth = qMin(room, textWidth + 2 * sideAir);
    const int boxHeight = titleMetrics.height() + detailMetrics.height() + 2 * margin;
    layout.box = QRect((size.width() - boxWidth) / 2, (size.height() - boxHeight) / 2, boxWidth, boxHeight);
    layout.inside = layout.box.adjusted(FrameSpace, FrameSpace, -FrameSpace, -FrameSpace);
    layout.title = QRect(layout.inside.left(), layout.box.top() + margin, layout.inside.width(), titleMetrics.height());
    layout.detail = QRect(layout.inside.left(), layout.title.bottom() + 1, layout.inside.width(), detailMetrics.height());
    return layout;
}
