#include "WidgetMFD.h"

#include "AppSettings.h"
#include "CabFaces.h"
#include "MtdLogging.h"
#include "ScreenInfo.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QTransform>

#include <algorithm>
#include <cmath>

WidgetMFD::WidgetMFD(AppSettings* settings, int formVariant, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , formVariant(formVariant == 1 ? 1 : 0)
    , pressPosition(0, 0)
    , settings(settings)
{
    SetupForm();
    setAttribute(Qt::WA_DeleteOnClose);
    if (settings)
        restoreGeometry(settings->GetWindowGeometry(windowTitle()));
}

WidgetMFD::~WidgetMFD()
{
    // The scene is not ours; a scene made with the window as parent goes with the window.
    scene = nullptr;
}

void WidgetMFD::SetupForm()
{
    // Before and after the form: what it measures while it builds is measured in the cab face,
    // and what it names is drawn with it.
    CabFaces::Adopt(this);
    if (formVariant == 1)
        uiMfd.setupUi(this);
    else
        uiSiemens.setupUi(this);
    CabFaces::Adopt(this);

    OnForm([](auto& ui) {
        ui.graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ui.graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return 0;
    });
    connect(OnForm([](auto& ui) { return ui.pushButton_off; }), SIGNAL(clicked()), this, SLOT(OnClose()));
    connect(OnForm([](auto& ui) { return ui.TouchButtonGroup; }), SIGNAL(buttonPressed(QAbstractButton*)), this,
            SLOT(OnMenuButtonClicked(QAbstractButton*)));

    const ScreenDpi dpi = ScreenInfo::PrimaryDpi();
    const double ratio = ScreenInfo::DpiRatio();
    qCDebug(mtdDebug) << "ScreenDPI: " << dpi.physical;
    qCDebug(mtdDebug) << "RenderDPI: " << dpi.logical;

    QPushButton* key0 = OnForm([](auto& ui) { return ui.pushButton_0; });
    QFont keyFont = key0->font();
    keyFont.setPointSize(ScreenInfo::ScaledFontSize(11, ratio));
    qCDebug(mtdDebug) << "Font Toolbutton point size: " << keyFont.pointSize();
    const auto keys = OnForm([](auto& ui) { return ui.TouchButtonGroup->buttons(); });
    for (QAbstractButton* key : keys)
        key->setFont(keyFont);

    const int width = int(std::trunc(key0->minimumWidth() * ratio));
    qCDebug(mtdDebug) << "Button width: " << width;
    qCDebug(mtdDebug) << "Button height: " << key0->height();
    const QList<QPushButton*> rowKeys = OnForm([](auto& ui) {
        return QList<QPushButton*>{ui.pushButton_0, ui.pushButton_1, ui.pushButton_2, ui.pushButton_3,
                                   ui.pushButton_4, ui.pushButton_5, ui.pushButton_6, ui.pushButton_7,
                                   ui.pushButton_8, ui.pushButton_9, ui.pushButton_off, ui.pushButton_s,
                                   ui.pushButton_i, ui.pushButton_vgreater0, ui.pushButton_vequal0,
                                   ui.pushButton_brightness, ui.pushButton_contrast, ui.pushButton_ud};
    });
    for (QPushButton* key : rowKeys)
        key->setMinimumWidth(width);
    OnForm([](auto& ui) { return ui.pushButton_st; })->setMinimumWidth(2 * width);
    // The right column's captions grow with the same font: its keys grow with it.
    for (QWidget* key : RightColumnKeys()) {
        key->setMinimumWidth(int(std::trunc(key->minimumWidth() * ratio)));
        if (key->maximumWidth() < QWIDGETSIZE_MAX)
            key->setMaximumWidth(qMin(QWIDGETSIZE_MAX, int(std::trunc(key->maximumWidth() * ratio))));
    }

    // At the EbuLa window's least width the top row stands at these minimums: no key may be
    // narrower than its caption with the key's frame and padding.
    for (QAbstractButton* key : keys)
        if (auto* push = qobject_cast<QPushButton*>(key))
            push->setMinimumWidth(qMax(push->minimumWidth(), CaptionWidth(push)));

    pushButtonStyleSheet = key0->styleSheet();
    toolButtonStyleSheet = OnForm([](auto& ui) { return ui.toolButton_top; })->styleSheet();

    SetPage(settings && settings->GetDisplaysStartup() ? PageBlack : PageGraphicsView);

    // The EbuLa sizes its texts from its view, not in points: it opens as much larger as the
    // desktop makes the other displays' texts, and never smaller than designed.
    if (formVariant == 1) {
        const double grown = ScreenInfo::ViewGrowth();
        const QSize designed = size().expandedTo(minimumSizeHint());
        resize(int(designed.width() * grown), int(designed.height() * grown));
    }
}

int WidgetMFD::CaptionWidth(QPushButton* key)
{
    key->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(key);
    option.text = key->text();
    option.rect = QRect(0, 0, 200, 100);
    const QRect contents = key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key);
    // One pixel more on each side for the last glyph's antialiasing.
    return key->fontMetrics().horizontalAdvance(key->text()) + option.rect.width() - contents.width() + 2;
}

QList<QWidget*> WidgetMFD::RightColumnKeys() const
{
    if (formVariant == 1)
        return {uiMfd.pushButton_c, uiMfd.toolButton_left, uiMfd.toolButton_right, uiMfd.toolButton_top,
                uiMfd.toolButton_bottom, uiMfd.pushButton_e};
    return {uiSiemens.pushButton_c, uiSiemens.toolButton_top, uiSiemens.toolButton_bottom, uiSiemens.pushButton_e,
            uiSiemens.pushButton_point};
}

QStackedWidget* WidgetMFD::Stack() const
{
    return OnForm([](auto& ui) { return ui.stackedWidget_main; });
}

int WidgetMFD::GetPage() const { return Stack()->currentIndex(); }

QGraphicsView* WidgetMFD::GetGraphicsView() const
{
    return OnForm([](auto& ui) { return ui.graphicsView; });
}

QWidget* WidgetMFD::GetPageWidget(int index) const { return Stack()->widget(index); }

void WidgetMFD::SetPage(int index)
{
    if (index >= 0 && index < Stack()->count())
        Stack()->setCurrentIndex(index);
}

void WidgetMFD::SetScene(QGraphicsScene* newScene)
{
    scene = newScene;
    GetGraphicsView()->setScene(scene);
    FitScene();
}

void WidgetMFD::FitScene()
{
    if (!scene || scene->width() <= 0 || scene->height() <= 0)
        return;
    // The scene fills the view edge to edge: fitInView() would leave a margin in which
    // whatever lies just outside the scene shows.
    QGraphicsView* view = GetGraphicsView();
    const QSize port = view->viewport()->size();
    view->setTransform(QTransform::fromScale(port.width() / scene->width(), port.height() / scene->height()));
    view->centerOn(scene->width() / 2, scene->height() / 2);
}

void WidgetMFD::ScaleFont(QFont& font)
{
    font.setPointSize(ScreenInfo::ScaledFontSize(font.pointSizeF()));
}

void WidgetMFD::SetButtonColor(const QColor& colour)
{
    const QList<QPushButton*> pushButtons = findChildren<QPushButton*>();
    const QList<QToolButton*> toolButtons = findChildren<QToolButton*>();
    qCDebug(mtdDebug) << pushButtons << "\n";
    qCDebug(mtdDebug) << toolButtons << "\n";

    const QString colourText = QString("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    // The form sheets name the frame and caption colour "white"; every call starts from them.
    QString pushSheet = pushButtonStyleSheet;
    QString toolSheet = toolButtonStyleSheet;
    pushSheet.replace(QLatin1String("white"), colourText);
    toolSheet.replace(QLatin1String("white"), colourText);
    for (QPushButton* button : pushButtons)
        button->setStyleSheet(pushSheet);
    for (QToolButton* button : toolButtons)
        button->setStyleSheet(toolSheet);
}

QColor WidgetMFD::DayKeyColour() { return QColor(150, 150, 150); }

void WidgetMFD::OnClose() { close(); }

void WidgetMFD::HandleMenuButton(QAbstractButton*) {}

void WidgetMFD::OnMenuButtonClicked(QAbstractButton* key)
{
    const QString caption = key->text();
    emit sigButtonMenuClicked(caption);
    HandleMenuButton(key);
}

void WidgetMFD::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        pressPosition = event->pos();
    }
}

void WidgetMFD::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && dragging) {
        setCursor(Qt::OpenHandCursor);
        move(pos() + (event->pos() - pressPosition));
    }
}

void WidgetMFD::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        setCursor(Qt::ArrowCursor);
        dragging = false;
    }
}

void WidgetMFD::resizeEvent(QResizeEvent* event)
{
    FitScene();
    QWidget::resizeEvent(event);
}

void WidgetMFD::showEvent(QShowEvent* event)
{
    FitScene();
    QWidget::showEvent(event);
}

bool WidgetMFD::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The opener gives a least size; the pages may need more, and learn it only once their
    // instruments and texts have taken their sizes. Below that they would overlap and cut
    // their texts, so the minimum follows the layout up (never down).
    if (event->type() == QEvent::LayoutRequest && layout()) {
        const QSize needed = minimumSize().expandedTo(layout()->totalMinimumSize());
        if (needed != minimumSize())
            setMinimumSize(needed);
    }
    return handled;
}

void WidgetMFD::closeEvent(QCloseEvent* event)
{
    if (settings)
        settings->SetWindowGeometry(saveGeometry(), windowTitle());
    QWidget::closeEvent(event);
}
