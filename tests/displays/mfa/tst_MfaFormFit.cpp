#include "ControlLight.h"
#include "FormFitCheck.h"
#include "LocoData.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetImage.h"
#include "WidgetMFA_BR101.h"
#include "WidgetMFA_BR145.h"
#include "WidgetMFA_BR155.h"
#include "WidgetMFA_OEBB8090.h"
#include "WidgetMFA_Railjet.h"

#include <QRegularExpression>
#include <QStackedWidget>
#include <functional>
#include <memory>

namespace {

enum class Size { Opening, Minimum, Scaled, ScaledMinimum };

const char* SizeName(Size size)
{
    switch (size) {
    case Size::Opening:
        return "opening";
    case Size::Minimum:
        return "minimum";
    case Size::Scaled:
        return "scaled";
    case Size::ScaledMinimum:
        return "scaled minimum";
    }
    return "";
}

// A display whose own timer stays still: the test alone decides when it updates.
template <typename Display>
class Quiet : public Display
{
public:
    Quiet(TrainData* train) : Display(nullptr, train) { this->updateTimer.stop(); }
};

using Factory = std::function<WidgetMFA*(TrainData*)>;

template <typename Display>
Factory Make()
{
    return [](TrainData* train) { return new Quiet<Display>(train); };
}

// One page to show: the stack by object name and its page index (the others stay on their
// first page); an empty stack name shows the window as it opens.
struct Page
{
    QString stack;
    int index = 0;
    bool lit = false;  // with the lamps and status lines in their widest looks
};

struct Display
{
    const char* name;
    Factory make;
    int displayNumber;
    QVector<Page> pages;
};

QVector<Page> StackPages(std::initializer_list<std::pair<const char*, int>> stacks)
{
    QVector<Page> pages;
    for (const auto& stack : stacks)
        for (int index = 0; index < stack.second; ++index)
            pages.append({QString::fromLatin1(stack.first), index});
    return pages;
}

// Where a point lies against the ellipse inscribed in a w x h lamp: up to 1 inside, above 1
// outside.
double EllipseDistance(double x, double y, const QSize& size)
{
    const double dx = (x - size.width() / 2.0) / (size.width() / 2.0);
    const double dy = (y - size.height() / 2.0) / (size.height() / 2.0);
    return dx * dx + dy * dy;
}

// Whether every point within a pixel of the pixel square at (x, y) lies outside the ellipse:
// the point of that area nearest the centre does (the rim itself is antialiased).
bool ClearOfEllipse(double x, double y, const QSize& size)
{
    const double nearestX = qBound(x - 1, size.width() / 2.0, x + 2);
    const double nearestY = qBound(y - 1, size.height() / 2.0, y + 2);
    return EllipseDistance(nearestX, nearestY, size) > 1.0;
}

// The pixels of a lamp rendered on `fill` that differ from it although they lie more than a
// pixel outside the lamp's ellipse (the rim is antialiased).
QStringList PaintOutsideEllipse(ControlLight& lamp, const QColor& fill)
{
    QStringList found;
    const QImage image = WidgetImage::Render(lamp, fill);
    const qreal ratio = image.devicePixelRatio();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (ClearOfEllipse(x / ratio, y / ratio, lamp.size()) && !WidgetImage::Near(image.pixelColor(x, y), fill, 3))
                found << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(QString(WidgetImage::Describe(image.pixelColor(x, y))));
        }
    return found;
}

QString PageName(QWidget* window, const Page& page)
{
    if (page.stack.isEmpty())
        return page.lit ? QStringLiteral("lamps lit") : QStringLiteral("window");
    auto* stack = window->findChild<QStackedWidget*>(page.stack);
    return stack && stack->widget(page.index) ? stack->widget(page.index)->objectName() : QStringLiteral("?");
}
}

// Every page of the MFA windows, at the size they open with, at their minimum size and at a
// screen scale of 1.5: no text cut, no widget outside its parent, no two siblings overlap.
class TestMfaFormFit : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSettingsFile::Write(); }
    void cleanup()
    {
        ScreenInfo::ClearOverride();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void pagesFit_data()
    {
        QTest::addColumn<int>("displayIndex");
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<int>("size");
        const QVector<Display>& displays = Displays();
        for (int d = 0; d < displays.size(); ++d)
            for (int p = 0; p < displays[d].pages.size(); ++p)
                for (Size size : {Size::Opening, Size::Minimum, Size::Scaled, Size::ScaledMinimum}) {
                    const Page& page = displays[d].pages[p];
                    const QByteArray tag = QByteArray(displays[d].name) + " "
                                           + (page.stack.isEmpty() ? QByteArray(page.lit ? "lamps lit" : "window")
                                                                   : page.stack.toLatin1() + "/"
                                                                         + QByteArray::number(page.index))
                                           + " " + SizeName(size);
                    QTest::newRow(tag.constData()) << d << p << int(size);
                }
    }
    void pagesFit()
    {
        QFETCH(int, displayIndex);
        QFETCH(int, pageIndex);
        QFETCH(int, size);
        const Display& display = Displays()[displayIndex];
        const Page& page = display.pages[pageIndex];
        const bool scaled = Size(size) == Size::Scaled || Size(size) == Size::ScaledMinimum;
        SKIP_EMULATED_SCALE_ON_SCALED_SCREEN(scaled);
        ScreenInfo::SetOverride({scaled ? 144.0 : 96.0, 96.0});

        TrainData train;
        train.hour = 10;
        LocoData loco;
        loco.Display = display.displayNumber;
        loco.ConfigTyp = 1;
        if (page.lit)
            LightLamps(loco);
        std::unique_ptr<WidgetMFA> window(display.make(&train));
        window->show();
        window->SetLocoData(&loco);
        window->OnUpdateSecondTimer();
        if (!page.stack.isEmpty()) {
            auto* stack = window->findChild<QStackedWidget*>(page.stack);
            QVERIFY2(stack, qPrintable(page.stack));
            QVERIFY(page.index < stack->count());
            stack->setCurrentIndex(page.index);
        }
        const bool minimum = Size(size) == Size::Minimum || Size(size) == Size::ScaledMinimum;
        if (minimum)
            window->resize(1, 1);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (minimum)
            QTRY_COMPARE(window->size(), window->minimumSize());
        else
            QTRY_COMPARE(window->size(), window->size().expandedTo(window->minimumSize()));
        QVERIFY2(FormFitCheck::FitsScreen(window->size()), qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));

        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS")) {
            QString file = QString::fromLatin1(QTest::currentDataTag());
            file.replace(QRegularExpression("[^A-Za-z0-9_]+"), "_");
            window->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/mfa_" + file + ".png");
        }
        qInfo("%s %s at %dx%d (minimum %dx%d)", display.name, qPrintable(PageName(window.get(), page)),
              window->width(), window->height(), window->minimumWidth(), window->minimumHeight());
        QWidget* shown = window.get();
        VERIFY_FORM_FITS(shown);
        // The Railjet-type LZB bar keeps the height its nine scale numbers need to be read.
        if (auto* lzb = window->findChild<QWidget*>("label_lzb_display"); lzb && lzb->isVisibleTo(shown))
            QVERIFY2(lzb->height() >= 150, qPrintable(QStringLiteral("LZB bar %1 px high").arg(lzb->height())));
    }

    // The keys of the Railjet-type screens grow with the screen scale, as their captions do.
    void keysGrowWithScreenScale_data()
    {
        QTest::addColumn<int>("displayIndex");
        QTest::addColumn<double>("ratio");
        for (int d = 0; d < 2; ++d)
            for (double ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%s %.1f", Displays()[d].name, ratio) << d << ratio;
    }
    void keysGrowWithScreenScale()
    {
        QFETCH(int, displayIndex);
        QFETCH(double, ratio);
        ScreenInfo::SetOverride({96.0 * ratio, 96.0});
        TrainData train;
        std::unique_ptr<WidgetMFA> window(Displays()[displayIndex].make(&train));
        for (const char* name : {"label_menu1", "label_menu2", "label_menu3", "label_menu4"}) {
            auto* key = window->findChild<QWidget*>(name);
            QVERIFY2(key, name);
            QVERIFY2(key->minimumWidth() >= qRound(60 * ratio) && key->minimumHeight() >= qRound(40 * ratio),
                     qPrintable(QStringLiteral("%1: %2x%3").arg(name).arg(key->minimumWidth()).arg(key->minimumHeight())));
        }
    }

    // The round lamps of the classic forms at their window's minimum size: each caption lies
    // wholly inside its ellipse, and neither the caption nor the fill shows outside it.
    void roundLampsHoldTheirCaptions_data()
    {
        QTest::addColumn<int>("displayIndex");
        const QVector<Display>& displays = Displays();
        for (int d = 0; d < displays.size(); ++d)
            if (displays[d].displayNumber == 2 || displays[d].displayNumber == 4)
                QTest::newRow(displays[d].name) << d;
    }
    void roundLampsHoldTheirCaptions()
    {
        QFETCH(int, displayIndex);
        const Display& display = Displays()[displayIndex];
        TrainData train;
        LocoData loco;
        loco.Display = display.displayNumber;
        std::unique_ptr<WidgetMFA> window(display.make(&train));
        window->show();
        window->SetLocoData(&loco);
        window->OnUpdateSecondTimer();
        window->resize(1, 1);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(window->size(), window->minimumSize());

        const QList<ControlLight*> lamps = window->findChildren<ControlLight*>();
        QVERIFY(!lamps.isEmpty());
        for (ControlLight* lamp : lamps) {
            QVERIFY2(lamp->isRound(), qPrintable(lamp->objectName()));
            const QSize caption = lamp->fontMetrics().size(0, lamp->text());
            const double cornerX = lamp->width() / 2.0 + caption.width() / 2.0;
            const double cornerY = lamp->height() / 2.0 + caption.height() / 2.0;
            QVERIFY2(lamp->text().isEmpty() || EllipseDistance(cornerX, cornerY, lamp->size()) <= 1.0,
                     qPrintable(QStringLiteral("%1: %2 in %3x%4")
                                    .arg(lamp->objectName(), lamp->text().replace('\n', ' '))
                                    .arg(lamp->width())
                                    .arg(lamp->height())));
            for (bool on : {true, false}) {
                lamp->setOn(on);
                const QStringList outside = PaintOutsideEllipse(*lamp, QColor(0, 128, 0));
                QVERIFY2(outside.isEmpty(), qPrintable(lamp->objectName() + ": " + outside.mid(0, 5).join("; ")));
            }
        }
    }

    // A round lamp narrower than its caption, lit and dark: the caption is cut at the rim
    // and nothing of it shows outside.
    void narrowRoundLampPaintsOnlyItsEllipse()
    {
        ControlLight lamp;
        lamp.setColors(QColor(255, 0, 0), QColor(67, 13, 17), Qt::white);
        lamp.setText(QStringLiteral("Not-\nbremse"));
        lamp.resize(lamp.fontMetrics().size(0, lamp.text()) - QSize(4, 0));
        QVERIFY(lamp.minimumSizeHint().width() > lamp.width());
        for (bool on : {true, false}) {
            lamp.setOn(on);
            const QStringList outside = PaintOutsideEllipse(lamp, QColor(0, 128, 0));
            QVERIFY2(outside.isEmpty(), qPrintable(outside.mid(0, 5).join("; ")));
        }
    }

private:
    // Slots that light every lamp field of the Railjet-type screens in its widest caption,
    // in the order the screens apply them, and fill both status lines.
    static void LightLamps(LocoData& loco)
    {
        using Member = VControllerBase LocoData::*;
        const std::pair<Member, float> litSlots[] = {
            {&LocoData::PZB_Active, 1},  {&LocoData::PZB1000Hz, 1},        {&LocoData::PZB500Hz, 2},
            {&LocoData::PZB_State, 1},   {&LocoData::PZB_zwang, 1},        {&LocoData::Zugart, 1},
            {&LocoData::PZBBefehl40, 1}, {&LocoData::LZB_ML_B, 1},         {&LocoData::Sifa_Weg, 1},
            {&LocoData::Hauptschalter, 0}, {&LocoData::Zugsammelschiene, 0}, {&LocoData::Tuer_LM, 1}};
        for (const auto& entry : litSlots) {
            VControllerBase& slot = loco.*entry.first;
            slot.CtrlID = 1;
            slot.CtrlValue = entry.second;
            slot.secondId = 1000 + loco.configuredSlots.size();
            loco.configuredSlots.append(&slot);
        }
    }

    static const QVector<Display>& Displays()
    {
        static const QVector<Display> displays = [] {
            QVector<Page> railjet =
                StackPages({{"stackedWidget_main", 3}, {"stackedWidget_left", 2}, {"stackedWidget_right", 10}});
            QVector<Page> oebb =
                StackPages({{"stackedWidget", 3}, {"stackedWidget_left", 2}, {"stackedWidget_right", 10}});
            railjet.append({QString(), 0, true});
            oebb.append({QString(), 0, true});
            QVector<Display> list{{"Railjet", Make<WidgetMFA_Railjet>(), 1, railjet},
                                  {"OEBB8090", Make<WidgetMFA_OEBB8090>(), 1, oebb}};
            static const char* const names[3][4] = {{"BR101 display 1", "BR101 display 2", "BR101 display 3", "BR101 display 4"},
                                                    {"BR145 display 1", "BR145 display 2", "BR145 display 3", "BR145 display 4"},
                                                    {"BR155 display 1", "BR155 display 2", "BR155 display 3", "BR155 display 4"}};
            const Factory classic[3] = {Make<WidgetMFA_BR101>(), Make<WidgetMFA_BR145>(), Make<WidgetMFA_BR155>()};
            for (int form = 0; form < 3; ++form)
                for (int number = 1; number <= 4; ++number)
                    list.append({names[form][number - 1], classic[form], number, {Page()}});
            return list;
        }();
        return displays;
    }
};

LOKARION_TEST_MAIN(TestMfaFormFit)
#include "tst_MfaFormFit.moc"
