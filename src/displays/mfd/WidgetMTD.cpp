#include "WidgetMTD.h"

#include "AppSettings.h"
#include "CabPalette.h"
#include "LabelLooks.h"
#include "ScreenInfo.h"

#include <QGraphicsScene>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>

#include <cmath>

namespace {
// Used when the settings give no usable interval: a timer of 0 ms would run the update
// without pause and keep the GUI thread busy.
constexpr int DefaultInterval = 500;
}

WidgetMTD::WidgetMTD(AppSettings* settings, int formVariant, QWidget* parent, Qt::WindowFlags flags)
    : WidgetMFD(settings, formVariant, parent, flags)
    , updateTimer(nullptr)
{
    SetScene(new QGraphicsScene(this));
    updateTimer = new QTimer(this);
    connect(updateTimer, SIGNAL(timeout()), this, SLOT(OnUpdateSecondTimer()));
    const int interval = settings ? settings->GetUpdateInterval() : DefaultInterval;
    updateTimer->start(interval > 0 ? interval : DefaultInterval);
}

WidgetMTD::~WidgetMTD() { updateTimer->stop(); }

void WidgetMTD::OnUpdateSecondTimer()
{
    if (closing)
        return;
    BusyScope busy(*this);
    UpdateDisplay();
}

void WidgetMTD::UpdateDisplay() {}

void WidgetMTD::HandleMenuButton(QAbstractButton*) {}

void WidgetMTD::SetButtonsActive(bool key1, bool key2, bool key3, bool key4, bool key5, bool key6, bool key7,
                                 bool key8, bool key9, bool key0)
{
    const bool active[10] = {key1, key2, key3, key4, key5, key6, key7, key8, key9, key0};
    const QList<QPushButton*> keys = OnForm([](auto& ui) {
        return QList<QPushButton*>{ui.pushButton_1, ui.pushButton_2, ui.pushButton_3, ui.pushButton_4,
                                   ui.pushButton_5, ui.pushButton_6, ui.pushButton_7, ui.pushButton_8,
                                   ui.pushButton_9, ui.pushButton_0};
    });
    for (int i = 0; i < 10; ++i)
        keys[i]->setCursor(active[i] ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void WidgetMTD::SetLabel(const LabelStyle& style)
{
    SetLabel(style.label, style.text, style.background, style.foreground, style.fontSize);
}

void WidgetMTD::SetLabel(QLabel* label, const QString& text, QColor background, QColor foreground, int fontSize)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    QFont font = label->font();
    // Whole points, as the screen's DPI ratio makes them; never below one point.
    font.setPointSize(ScreenInfo::ScaledFontSize(fontSize));
    label->setFont(font);
    palette.setBrush(QPalette::All, label->backgroundRole(), QBrush(background));
    // An empty cell keeps the colours it is given; a text is drawn where it reads.
    const QColor ink = text.isEmpty() ? foreground : CabPalette::ReadableText(background, foreground);
    palette.setBrush(QPalette::All, label->foregroundRole(), QBrush(ink));
    label->setPalette(palette);
    label->setText(text);
    label->setAutoFillBackground(true);
}

void WidgetMTD::ReserveTexts(QLabel* label, const QStringList& texts)
{
    LabelLooks looks;
    for (const QString& text : texts)
        looks << LabelLooks::Text(text);
    looks.Reserve(label);
}

void WidgetMTD::ShowEnergyColours(const EnergyColours& colours, bool day, std::initializer_list<QLabel*> consumed,
                                  std::initializer_list<QLabel*> regenerated)
{
    const QString consumedSheet = QString::fromLatin1(day ? colours.consumedByDay : colours.consumedByNight);
    const QString regeneratedSheet = QString::fromLatin1(day ? colours.regeneratedByDay : colours.regeneratedByNight);
    for (QLabel* label : consumed)
        label->setStyleSheet(consumedSheet);
    for (QLabel* label : regenerated)
        label->setStyleSheet(regeneratedSheet);
}

QStringList WidgetMTD::ClockTexts(const QString& format)
{
    const QLocale locale = QLocale::system();
    QStringList texts;
    // Seven days in a row give every day name; digits take one width in the faces used.
    for (int day = 0; day < 7; ++day)
        texts << locale.toString(QDateTime(QDate(2028, 8, 28).addDays(day), QTime(23, 58, 8)), format);
    return texts;
}

void WidgetMTD::closeEvent(QCloseEvent* event)
{
    if (closing) {
        // Already hidden and on its way out.
        event->accept();
        return;
    }
    updateTimer->stop();
    if (busyDepth > 0) {
        // A call of this window is still on the stack: hide now, delete when it has ended.
        closing = true;
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    WidgetMFD::closeEvent(event);
}

WidgetMTD::BusyScope::BusyScope(WidgetMTD& window)
    : window(window)
{
    ++window.busyDepth;
}

WidgetMTD::BusyScope::~BusyScope()
{
    if (--window.busyDepth == 0 && window.closing)
        window.deleteLater();
}

void WidgetMTD::resizeEvent(QResizeEvent* event) { WidgetMFD::resizeEvent(event); }
