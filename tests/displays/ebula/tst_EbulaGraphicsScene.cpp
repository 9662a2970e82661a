#include "AppSettings.h"
#include "EbulaGraphicsScene.h"
#include "FormFitCheck.h"
#include "ScreenInfo.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetEbulaFSD.h"
#include "WidgetEbulaHalte.h"
#include "WidgetLoadTimeTable.h"
#include "WidgetImage.h"
#include "WidgetMFD.h"

#include <QDir>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

namespace {
// A small line: rows 0.5 km apart going north, stops at rows 0 (start), 6 and the end.
TrainTimeTable Plan(int rows)
{
    TrainTimeTable table;
    table.ScheduleID = "RB 12345";
    table.ExpiryDate = "31.12.2030";
    for (int i = 0; i < rows; ++i) {
        TimeTableEntry row;
        row.Index = i;
        row.Lat = 50.0f + i * 0.0045f;
        row.Lon = 8.0f;
        row.Distance = i * 0.5f;
        row.Speed = i < 4 ? 80 : 120;
        row.Station = QString("Bf %1").arg(i);
        row.Type = i == 0 ? Start : (i == rows - 1 ? Ende : (i == 6 ? Haltestelle : Leer));
        if (row.Type != Leer) {
            row.Arrival = QTime(10, 0).addSecs(i * 30).toString("HH:mm:ss");
            row.Departure = row.Type == Ende ? QString() : QTime(10, 0).addSecs(i * 30 + 60).toString("HH:mm:ss");
        }
        table.Entries << row;
    }
    return table;
}

QByteArray PlanFile(const QString& id, int rows)
{
    QByteArray bytes = ("ScheduleID=" + id + "\r\nFileType=2\r\n").toUtf8();
    for (int i = 0; i < rows; ++i)
        bytes += QByteArray::number(i) + ";50.5;7.5;" + QByteArray::number(i) + ";80;Bf " + QByteArray::number(i)
                 + ";08:00:00;08:01:00;3;\r\n";
    return bytes;
}
}

// The scene's texts whose ink leaves the scene or touches a rule (a line or the edge of a
// frame), so that a text is seen cut or crossed. The speed bars are marks, not rules.
static QStringList SceneTextProblems(const QGraphicsScene* scene)
{
    QVector<QRectF> rules;
    for (QGraphicsItem* item : scene->items()) {
        if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item)) {
            const double half = line->pen().widthF() / 2;
            if (line->pen().widthF() < 5)
                rules << QRectF(line->line().p1(), line->line().p2()).normalized().adjusted(-half, -half, half, half);
        } else if (auto* frame = qgraphicsitem_cast<QGraphicsRectItem*>(item)) {
            const QRectF r = frame->rect();
            const double w = std::max(1.0, frame->pen().widthF());
            rules << QRectF(r.left() - w / 2, r.top() - w / 2, r.width() + w, w)
                  << QRectF(r.left() - w / 2, r.bottom() - w / 2, r.width() + w, w)
                  << QRectF(r.left() - w / 2, r.top() - w / 2, w, r.height() + w)
                  << QRectF(r.right() - w / 2, r.top() - w / 2, w, r.height() + w);
        }
    }
    QStringList problems;
    for (QGraphicsItem* item : scene->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
        if (!text || text->text().trimmed().isEmpty() || !text->isVisible())
            continue;
        const QFontMetricsF metrics(text->font());
        const QRectF ink = metrics.tightBoundingRect(text->text()).translated(text->pos() + QPointF(0, metrics.ascent()));
        const auto where = [&](const QRectF& r) {
            return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        if (!scene->sceneRect().contains(ink))
            problems << QString("\"%1\" at %2 leaves the scene").arg(text->text(), where(ink));
        for (const QRectF& rule : rules)
            if (ink.intersects(rule))
                problems << QString("\"%1\" at %2 touches the rule at %3").arg(text->text(), where(ink), where(rule));
    }
    return problems;
}

// Header texts whose first ink, as the view shows them, comes nearer than `least` of its
// pixels to the rule before them (2 pixels wide) or, in a strip's first cell, to the view's
// left edge. The view stretches the drawing to the window, which may be smaller than the
// window the drawing was made for.
static QStringList HeaderMarginProblems(QGraphicsView* view, const EbulaGeometry& g, double least)
{
    const QImage image = view->viewport()->grab().toImage();
    const QRgb background = view->scene()->backgroundBrush().color().rgb();
    const auto shown = [view](double x, double y) { return view->mapFromScene(QPointF(x, y)); };
    QStringList problems;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
        if (!text || text->text().trimmed().isEmpty() || !text->isVisible() || text->y() >= g.y2)
            continue;
        const bool firstStrip = text->y() < g.y1;
        // The strip's rows clear of its horizontal rules.
        const int top = shown(0, std::max(firstStrip ? 0 : g.y1 + 2, int(text->y()))).y();
        const int bottom = shown(0, std::min(firstStrip ? g.y1 - 2 : g.y2 - 2,
                                             int(text->sceneBoundingRect().bottom()))).y();
        int rule = -1;
        for (int x : firstStrip ? QVector<int>{g.q, 2 * g.q, 3 * g.q} : QVector<int>{g.t, 2 * g.t})
            if (x < text->x())
                rule = x;
        const auto inked = [&](int x) {
            for (int y = top; y <= bottom; ++y)
                if (image.pixel(x, y) != background)
                    return true;
            return false;
        };
        const int end = std::min(image.width(), shown(text->sceneBoundingRect().right(), 0).x());
        // From the column after the rule's last inked one, or from the edge; the view may
        // round the rule a column either way.
        const QTransform toView = view->viewportTransform();
        int x = rule < 0 ? 0 : std::max(0, int(std::floor(toView.map(QPointF(rule - 1, 0)).x())) - 1);
        if (rule >= 0) {
            const int ruleEnd = int(std::ceil(toView.map(QPointF(rule + 1, 0)).x())) + 1;
            while (x <= ruleEnd && !inked(x))
                ++x;
            while (x <= ruleEnd && inked(x))
                ++x;
        }
        const int afterRule = x;
        while (x < end && !inked(x))
            ++x;
        if (x - afterRule < least)
            problems << QString("\"%1\": first ink at %2, %3 pixels after %4")
                            .arg(text->text()).arg(x).arg(x - afterRule)
                            .arg(rule < 0 ? QString("the edge") : QString("the rule at %1").arg(afterRule - 1));
    }
    return problems;
}

class TestEbulaGraphicsScene : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppSettings> settings;
    TrainData train;
    QPointer<WidgetMFD> window;
    QPointer<EbulaGraphicsScene> scene;

    // As the main window opens it: shown first, then the scene with the view's size.
    void Open(double ratio = 1.0)
    {
        ScreenInfo::SetOverride(ScreenDpi{96.0 * ratio, 96.0});
        window = new WidgetMFD(settings.get(), 1, nullptr, {});
        window->resize(900, 700);
        window->show();
        window->SetPage(3);
        scene = new EbulaGraphicsScene(settings.get(), window, &train);
        window->SetScene(scene);
        connect(window, SIGNAL(sigButtonMenuClicked(QString)), scene, SLOT(OnButtonMenuClicked(QString)));
    }
    void Press(const QString& caption)
    {
        for (QAbstractButton* key : window->findChildren<QAbstractButton*>())
            if (key->text() == caption && key->group()) {
                key->click();
                return;
            }
        QFAIL(qPrintable("no key " + caption));
    }
    QString State() const
    {
        if (scene->ChoicePage())
            return "Choice";
        if (scene->FsdPage())
            return "FSD";
        if (scene->HaltePage())
            return "Halte";
        return "Main";
    }
    QStringList ButtonTexts() const
    {
        QStringList texts;
        for (QGraphicsProxyWidget* proxy : scene->MenuButtons())
            texts << QString("%1:%2").arg(proxy->widget()->property("id").toInt())
                         .arg(static_cast<QToolButton*>(proxy->widget())->text());
        return texts;
    }
    // The colours of `page` (none: the timetable's area) as the view shows them: its commonest
    // colour ("background"), the colour farthest from that ("ink"), and for every widget in
    // sight in it its commonest colour ("in <widget>") and its palette's background and text.
    QMap<QString, QColor> ShownColours(QWidget* page) const
    {
        QGraphicsView* view = window->GetGraphicsView();
        const QImage image = view->viewport()->grab().toImage();
        const auto inView = [&](const QRectF& sceneRect) {
            return view->mapFromScene(sceneRect).boundingRect().intersected(image.rect());
        };
        QGraphicsProxyWidget* proxy = page ? page->graphicsProxyWidget() : nullptr;
        // Above the soft-key bar, which lies over the choice page.
        const QRectF above(0, 0, scene->width(), scene->Geometry().H - scene->Geometry().barHeight - 1);
        const QRect area = inView((proxy ? proxy->sceneBoundingRect() : QRectF(scene->Geometry().table)) & above);
        QMap<QString, QColor> colours;
        const QColor background = WidgetImage::Commonest(image, area);
        colours["background"] = background;
        int farthest = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const int d = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                            + std::abs(c.blue() - background.blue());
                if (d > farthest) {
                    farthest = d;
                    colours["ink"] = c;
                }
            }
        if (!page)
            return colours;
        QList<QWidget*> widgets = page->findChildren<QWidget*>();
        widgets.prepend(page);
        for (QWidget* widget : widgets) {
            if (!widget->isVisibleTo(page) || widget->width() < 1 || widget->height() < 1)
                continue;
            const QString name = QString("%1 %2").arg(widget->metaObject()->className(), widget->objectName());
            const QRectF inPage(widget->mapTo(page, QPoint(0, 0)), widget->size());
            const QRect shown = inView(proxy->mapRectToScene(inPage) & above);
            if (!shown.isEmpty())
                colours["in " + name] = WidgetImage::Commonest(image, shown);
            colours["background of " + name] = widget->palette().color(widget->backgroundRole());
            colours["text of " + name] = widget->palette().color(widget->foregroundRole());
        }
        return colours;
    }
    // By night every widget of the page fills with the night's background and writes in white,
    // and what the driver sees is dark with white text. The controls are drawn lighter where
    // they must be seen on the page (rims, a button's face: the key walk measures them); what
    // they fill as a field stays the night's grey.
    void VerifyNight(QWidget* page) const
    {
        const QMap<QString, QColor> colours = ShownColours(page);
        QCOMPARE(colours["background"], QColor(30, 30, 30));
        QCOMPARE(colours["ink"], QColor(255, 255, 255));
        if (!page)
            return;
        // The controls by name, and where a face shows (a button, a scroll bar's handle).
        QStringList controls;
        QStringList faces;
        QList<QWidget*> widgets = page->findChildren<QWidget*>();
        widgets.prepend(page);
        for (QWidget* widget : widgets) {
            const QString name = QString("%1 %2").arg(widget->metaObject()->className(), widget->objectName());
            const bool face = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSlider*>(widget);
            if (face || qobject_cast<QLineEdit*>(widget) || qobject_cast<QTableView*>(widget)) {
                controls << name;
                QVERIFY2(widget->palette().color(QPalette::Base) == QColor(30, 30, 30), qPrintable(name));
            }
            // A scroll bar shows in its container.
            if (face)
                faces << name
                      << QString("%1 %2").arg(widget->parentWidget()->metaObject()->className(),
                                              widget->parentWidget()->objectName());
        }
        for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
            const QString what = it.key() + " " + it.value().name();
            if (it.key().startsWith("background of ") && !controls.contains(it.key().mid(14)))
                QVERIFY2(it.value() == QColor(30, 30, 30), qPrintable(what));
            else if (it.key().startsWith("text of "))
                QVERIFY2(it.value() == QColor(255, 255, 255), qPrintable(what));
            else if (it.key().startsWith("in ") && !faces.contains(it.key().mid(3)))
                QVERIFY2(qGray(it.value().rgb()) < 60, qPrintable(what));
        }
    }
    // What the header says, and in which colour where it has one of its own.
    QStringList HeaderValues() const
    {
        QStringList values;
        for (const QGraphicsSimpleTextItem* item : {scene->NumberItem(), scene->ClockItem(), scene->SpeedLimitItem(),
                                                    scene->NextStopItem()})
            values << item->text();
        values << scene->ReserveItem()->text() + " " + scene->ReserveItem()->brush().color().name();
        return values;
    }
    QVector<int> CaptionSizes() const
    {
        QVector<int> sizes;
        for (QGraphicsProxyWidget* proxy : scene->MenuButtons())
            sizes << proxy->widget()->font().pixelSize();
        return sizes;
    }
    void WritePlans()
    {
        const QString folder = settings->GetWorkFolder() + "/traintimetables";
        QDir().mkpath(folder);
        const QList<QPair<QString, int>> plans{{"a_first", 3}, {"b_second", 20}};
        for (const auto& plan : plans) {
            QFile file(folder + "/" + plan.first + ".tfp");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(PlanFile(plan.first, plan.second));
        }
    }

private slots:
    void initTestCase()
    {
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
    }
    void init()
    {
        train = TrainData();
        Open();
    }
    void cleanup()
    {
        delete window.data();
        QVERIFY(!scene);
        ScreenInfo::ClearOverride();
    }
    void cleanupTestCase() { settings.reset(); }

    void construction()
    {
        QCOMPARE(scene->parent(), window.data());
        QCOMPARE(scene->sceneRect(), QRectF(QPointF(0, 0), QSizeF(window->GetGraphicsView()->size())));
        QCOMPARE(State(), QString("Main"));
        QCOMPARE(ButtonTexts(), (QStringList{"0:Zug", "1:FSD"}));
        QVERIFY(!scene->ClockRunning() && !scene->PageTimerRunning());
        QCOMPARE(scene->ClockItem()->text(), QString("Time"));
        QVERIFY(scene->RowIndexes().isEmpty() && scene->StationTexts().isEmpty());
    }

    void keys_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("clock");
        const QStringList mainButtons{"0:Zug", "1:FSD"};
        const QStringList choice{"7:Filter", "8:OK", "9:C"};
        const QStringList fsd{"1:Halte", "7:Plan", "9:G"};
        const QStringList halte{"0:Zug", "1:FSD", "9:G"};
        QTest::newRow("1 opens the choice") << QStringList{"1"} << "Choice" << choice << false;
        QTest::newRow("C closes it") << QStringList{"1", "C"} << "Main" << mainButtons << true;
        QTest::newRow("0 closes it") << QStringList{"1", "0"} << "Main" << mainButtons << true;
        QTest::newRow("2 in choice") << QStringList{"1", "2"} << "Choice" << choice << false;
        QTest::newRow("2 opens FSD") << QStringList{"2"} << "FSD" << fsd << false;
        QTest::newRow("1 in FSD") << QStringList{"2", "1"} << "FSD" << fsd << false;
        QTest::newRow("FSD to Halte") << QStringList{"2", "2"} << "Halte" << halte << false;
        QTest::newRow("Halte back to FSD") << QStringList{"2", "2", "2"} << "FSD" << fsd << false;
        QTest::newRow("Halte to choice") << QStringList{"2", "2", "1"} << "Choice" << choice << false;
        QTest::newRow("G closes FSD") << QStringList{"2", "0"} << "Main" << mainButtons << true;
        QTest::newRow("G closes Halte") << QStringList{"2", "2", "0"} << "Main" << mainButtons << true;
        QTest::newRow("G in main") << QStringList{"0"} << "Main" << mainButtons << false;
        QTest::newRow("C in main") << QStringList{"C"} << "Main" << mainButtons << false;
        QTest::newRow("other keys") << QStringList{"3", "8", "S", "i", "UD", "V>0", "E", "9"} << "Main"
                                    << mainButtons << false;
        QTest::newRow("E without a file") << QStringList{"1", "E"} << "Main" << mainButtons << true;
        QTest::newRow("kont keeps the page's state") << QStringList{"2", "kont"} << "FSD" << fsd << false;
    }
    void keys()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, state);
        QFETCH(QStringList, buttons);
        QFETCH(bool, clock);
        for (const QString& key : keys)
            Press(key);
        QCOMPARE(State(), state);
        if (!keys.contains("kont"))
            QCOMPARE(ButtonTexts(), buttons);
        QCOMPARE(scene->ClockRunning(), clock);
        // The buttons stand at their slots along the bar.
        for (QGraphicsProxyWidget* proxy : scene->MenuButtons()) {
            const int slot = proxy->widget()->property("id").toInt();
            QCOMPARE(proxy->pos(), scene->Geometry().ButtonPos(slot));
            QCOMPARE(proxy->widget()->width(), scene->Geometry().buttonWidth);
            QVERIFY(!proxy->widget()->isEnabled());
        }
    }

    // Whatever key is pressed on whatever page, with the train on the plan and the table paged
    // by hand before: one page is drawn, the one the soft keys belong to, also after the
    // timers that the key left running have fired.
    void everyKeyLeavesOnePage_data()
    {
        QTest::addColumn<QStringList>("toPage");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("state");
        const QList<QPair<QString, QStringList>> pages{
            {"Main", {}}, {"Choice", {"1"}}, {"FSD", {"2"}}, {"Halte", {"2", "2"}}};
        // Keys that leave a page; every other key keeps it.
        const QMap<QString, QMap<QString, QString>> moves{
            {"Main", {{"1", "Choice"}, {"2", "FSD"}}},
            {"Choice", {{"C", "Main"}, {"0", "Main"}, {"E", "Main"}, {"9", "Main"}}},
            {"FSD", {{"2", "Halte"}, {"0", "Main"}}},
            {"Halte", {{"1", "Choice"}, {"2", "FSD"}, {"0", "Main"}}}};
        const QStringList keys{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "C", "E",
                               "top", "bottom", "left", "right", "kont"};
        for (const auto& page : pages)
            for (const QString& key : keys)
                QTest::newRow(qPrintable(page.first + " " + key))
                    << page.second << key << moves[page.first].value(key, page.first);
    }
    void everyKeyLeavesOnePage()
    {
        QFETCH(QStringList, toPage);
        QFETCH(QString, key);
        QFETCH(QString, state);
        const TrainTimeTable plan = Plan(40);
        scene->SetTimeTable(plan);
        train.latitude = plan.Entries[20].Lat;
        train.longitude = plan.Entries[20].Lon;
        Press("top");
        for (const QString& step : toPage)
            Press(step);
        Press(key);
        // What the timers would do next.
        if (scene->PageTimerRunning())
            scene->OnTimerPageButtonClicked();
        if (scene->ClockRunning())
            scene->OnTimeOneSeconds();

        QCOMPARE(State(), state);
        const QMap<QString, QStringList> buttons{{"Main", {"0:Zug", "1:FSD"}},
                                                 {"Choice", {"7:Filter", "8:OK", "9:C"}},
                                                 {"FSD", {"1:Halte", "7:Plan", "9:G"}},
                                                 {"Halte", {"0:Zug", "1:FSD", "9:G"}}};
        QCOMPARE(ButtonTexts(), buttons[state]);
        QWidget* page = scene->ChoicePage() ? static_cast<QWidget*>(scene->ChoicePage())
                      : scene->FsdPage()    ? static_cast<QWidget*>(scene->FsdPage())
                                            : static_cast<QWidget*>(scene->HaltePage());
        // No other page's proxy stays behind in the scene.
        int proxies = 0;
        for (QGraphicsItem* item : scene->items())
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
                proxies += scene->MenuButtons().contains(proxy) ? 0 : 1;
        QCOMPARE(proxies, page ? 1 : 0);
        if (!page) {
            QVERIFY(!scene->RowIndexes().isEmpty());
            return;
        }
        // Over the page's whole area nothing is drawn above it but the soft-key bar.
        QGraphicsProxyWidget* proxy = page->graphicsProxyWidget();
        QVERIFY(proxy && proxy->scene() == scene.data() && proxy->isVisible());
        const double bar = scene->Geometry().H - scene->Geometry().barHeight - 1;
        for (QGraphicsItem* item : scene->items(proxy->sceneBoundingRect(), Qt::IntersectsItemBoundingRect,
                                                Qt::DescendingOrder)) {
            if (item == proxy)
                break;
            QVERIFY2(item->sceneBoundingRect().top() >= bar,
                     qPrintable(QString("an item at %1,%2 over the page").arg(item->x()).arg(item->y())));
        }
        // The rows of the table are there, below it.
        QVERIFY(!scene->StationTexts().isEmpty());
    }

    void pagesAtTheirPlaces()
    {
        Press("1");
        QGraphicsProxyWidget* proxy = scene->ChoicePage()->graphicsProxyWidget();
        QCOMPARE(proxy->scene(), scene.data());
        QCOMPARE(proxy->pos(), QPointF(0, 0));
        QCOMPARE(scene->ChoicePage()->minimumSize(), QSize(int(scene->width()), int(scene->height())));
        Press("C");
        Press("2");
        proxy = scene->FsdPage()->graphicsProxyWidget();
        const QRect table = scene->Geometry().table;
        QCOMPARE(proxy->pos(), QPointF(0, table.top()));
        QCOMPARE(scene->FsdPage()->size(), QSize(int(scene->width()), table.height()));
        Press("2");
        QCOMPARE(scene->HaltePage()->graphicsProxyWidget()->pos(), QPointF(0, table.top()));
        // "kont" keeps the page in sight; a key still closes it.
        Press("kont");
        QCOMPARE(scene->HaltePage()->graphicsProxyWidget()->scene(), scene.data());
        Press("0");
        QCOMPARE(State(), QString("Main"));
    }

    void loading()
    {
        WritePlans();
        // "9" loads the selected row.
        Press("1");
        QCOMPARE(scene->ChoicePage()->tableWidget_files()->rowCount(), 2);
        scene->ChoicePage()->tableWidget_files()->selectRow(0);
        const QString chosen = scene->ChoicePage()->CurrentFilePath();
        Press("9");
        QCOMPARE(State(), QString("Main"));
        QVERIFY(scene->ClockRunning());
        QCOMPARE(scene->TimeTable().FilePath, chosen);
        const int first = scene->TimeTable().Entries.size();
        QVERIFY(first == 3 || first == 20);
        QCOMPARE(scene->StationTexts().size(), std::min(12, first));
        // "E" loads the current row of the list; a file removed in between leaves no plan: the
        // one shown before is not the one chosen.
        Press("1");
        QTableWidget* table = scene->ChoicePage()->tableWidget_files();
        table->selectRow(1);
        QVERIFY(QFile::remove(scene->ChoicePage()->CurrentFilePath()));
        Press("E");
        QCOMPARE(State(), QString("Main"));
        QVERIFY(scene->TimeTable().FilePath.isEmpty());
        QVERIFY(scene->TimeTable().Entries.isEmpty());
        QVERIFY(scene->StationTexts().isEmpty());
        Press("1");
        scene->ChoicePage()->tableWidget_files()->selectRow(0);
        Press("E");
        QCOMPARE(scene->TimeTable().Entries.size(), first);
    }

    // A plan file that holds no plan (random bytes, empty) is not shown as loaded: the page
    // keeps neither the plan before nor its header, and the log hears why.
    void planThatIsNoPlan_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray noise;
        for (int line = 0; line < 30; ++line) {
            for (int field = 0; field < 12; ++field)
                noise += QByteArray::number(line * 7919 + field * 104729, 36) + "\x01\xfe;";
            noise += "\n";
        }
        QTest::newRow("random bytes") << noise;
        QTest::newRow("empty") << QByteArray();
    }

    void planThatIsNoPlan()
    {
        QFETCH(QByteArray, bytes);
        WritePlans();
        const QString folder = settings->GetWorkFolder() + "/traintimetables";
        QVERIFY(TestFiles::Write(folder + "/c_kaputt.tfp", bytes));
        QSignalSpy said(scene.data(), &EbulaGraphicsScene::sigDebugString);
        auto choose = [this](const QString& file) {
            Press("1");
            QTableWidget* table = scene->ChoicePage()->tableWidget_files();
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 0)->toolTip().endsWith("/" + file))
                    table->selectRow(row);
            Press("E");
        };
        choose("a_first.tfp");
        QCOMPARE(scene->TimeTable().ScheduleID, QString("a_first"));
        QCOMPARE(scene->NumberItem()->text(), QString("a_first"));

        choose("c_kaputt.tfp");
        QCOMPARE(State(), QString("Main"));
        QVERIFY(scene->TimeTable().Entries.isEmpty());
        QVERIFY(scene->StationTexts().isEmpty());
        QCOMPARE(scene->NumberItem()->text(), QString());
        QStringList lines;
        for (const QList<QVariant>& signal : said)
            lines << signal.at(0).toString();
        QVERIFY2(lines.contains("(EbuLa) - Plan not loaded: " + folder + "/c_kaputt.tfp (it holds no plan)"),
                 qPrintable(lines.join('\n')));
        QVERIFY(lines.contains("(EbuLa) - Plan file not readable: " + folder + "/c_kaputt.tfp"));
    }

    void paging_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("afterTop");
        QTest::addColumn<int>("afterRights");
        for (int rows : {0, 5, 13, 14, 40})
            QTest::newRow(QByteArray::number(rows)) << rows << std::max(0, std::min(12, rows - 13))
                                                    << std::max(0, rows - 1);
    }
    void paging()
    {
        QFETCH(int, rows);
        QFETCH(int, afterTop);
        QFETCH(int, afterRights);
        scene->SetTimeTable(Plan(rows));
        Press("top");
        QCOMPARE(scene->ManualFirstRow(), afterTop);
        QVERIFY(!scene->ClockRunning() && scene->PageTimerRunning());
        QCOMPARE(scene->RowIndexes().size(), std::min(rows, 12));
        Press("bottom");
        QCOMPARE(scene->ManualFirstRow(), 0);
        for (int i = 0; i < 45; ++i)
            Press("right");
        QCOMPARE(scene->ManualFirstRow(), afterRights);
        // The last full page: its top row is the plan's last row.
        if (rows > 0)
            QCOMPARE(scene->RowIndexes().first(), rows - 1);
        Press("left");
        QCOMPARE(scene->ManualFirstRow(), std::max(0, afterRights - 1));
        scene->OnTimerPageButtonClicked();
        QVERIFY(scene->ClockRunning() && !scene->PageTimerRunning());
    }

    void pageLayout_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("1.5") << 1.5;
    }
    void pageLayout()
    {
        QFETCH(double, ratio);
        delete window.data();
        Open(ratio);
        TrainTimeTable plan = Plan(5);
        plan.Entries[2].Distance = -99.9f;
        plan.Entries[4].Speed = 300;
        plan.Entries[3].Speed = 120;
        scene->SetTimeTable(plan);
        scene->RenderTimeTable(0);
        const EbulaGeometry& g = scene->Geometry();
        const double inset = 40.0 * ratio;
        // Five rows fill the top five places, the first row lowest.
        QCOMPARE(scene->RowIndexes(), (QList<int>{4, 3, 2, 1, 0}));
        for (int k = 0; k < 5; ++k) {
            // The station stands at the inset, or further right where the symbol column's widest
            // mark ("LZB" in a large row font) needs it, a gap away.
            const double symbolsEnd = 2 * g.w7 + 10 + QFontMetricsF(scene->SymbolTexts()[k]->font()).horizontalAdvance("LZB");
            QCOMPARE(scene->StationTexts()[k]->pos(),
                     QPointF(std::max(2 * g.w7 + inset, symbolsEnd + 10), g.table.top() + k * g.rh));
            QCOMPARE(scene->StationTexts()[k]->text(), QString("Bf %1").arg(4 - k));
            const QGraphicsSimpleTextItem* distance = scene->DistanceTexts()[k];
            QCOMPARE(distance->x() + distance->boundingRect().width(), 2 * g.w7 - inset);
            QCOMPARE(scene->ArrivalTexts()[k]->x(), 5.0 * g.w7 + 10);
            QCOMPARE(scene->SpeedBars()[k]->pen().width(), 5);
        }
        QCOMPARE(scene->DistanceTexts()[2]->text(), QString());
        QCOMPARE(scene->SpeedBars()[0]->line().x1(), double(EbulaPage::SpeedBarX(300, g.w7)));
        QVERIFY(scene->SpeedBars()[0]->line().x1() > g.w7);
        QCOMPARE(scene->SpeedBars()[4]->line(),
                 QLineF(EbulaPage::SpeedBarX(80, g.w7), g.table.top() + 4 * g.rh + 2, EbulaPage::SpeedBarX(80, g.w7),
                        g.table.top() + 5 * g.rh - 2));
        // Speeds 300 | 120 | 80 80 80 from the top: a change between rows 0/1 and 1/2 written in
        // the upper row, and the bottom row's equal speed at the bottom.
        QStringList speeds;
        for (const QGraphicsSimpleTextItem* text : scene->SpeedTexts())
            speeds << QString("%1@%2").arg(text->text()).arg(qRound((text->y() - g.table.top()) / g.rh));
        QCOMPARE(speeds, (QStringList{"300@0", "120@1", "80@4"}));
        QCOMPARE(scene->SpeedChangeLines().size(), 2);
        // From the scene's edge, its square cap inside the scene.
        QCOMPARE(scene->SpeedChangeLines()[0]->line(), QLineF(1, g.table.top() + g.rh, g.w7, g.table.top() + g.rh));
        for (const QGraphicsSimpleTextItem* text : scene->SpeedTexts())
            QVERIFY(qAbs(text->x() + QFontMetricsF(text->font()).horizontalAdvance(text->text()) - (g.w7 - 10)) < 0.01);
        // Header and status line.
        // Each header text's line lies between the rules of its strip.
        const auto inBand = [](const QGraphicsSimpleTextItem* item, double top, double bottom) {
            return item->y() >= top && item->y() + QFontMetricsF(item->font()).height() <= bottom;
        };
        // The header texts stand the same air after the last pixel of their rules, at least 3
        // pixels of a 96 dpi screen (how much of it the view shows: formsFit).
        const double margin = scene->ClockItem()->x() - (3.0 * g.q + 1);
        QVERIFY(margin >= std::ceil(3 * ratio));
        QVERIFY(inBand(scene->ClockItem(), 0, g.y1 - 1));
        QCOMPARE(scene->SpeedLimitItem()->x(), 10.0);
        QVERIFY(inBand(scene->SpeedLimitItem(), g.y1 + 1, g.y2 - 1));
        QCOMPARE(scene->NextStopItem()->x(), 2.0 * g.t + 1 + margin);
        QVERIFY(inBand(scene->NextStopItem(), g.y1 + 1, g.y2 - 1));
        QCOMPARE(scene->ReserveItem()->pos(), QPointF(g.reserveX, g.status.top()));
        QCOMPARE(scene->ReserveItem()->text(), QString("0min"));
        QCOMPARE(scene->ValidityItem()->text(), QString("31.12.2030"));
        QCOMPARE(scene->DateItem()->text(), QDate::currentDate().toString("dd.MM.yyyy"));
        QCOMPARE(scene->NumberItem()->font().pixelSize(), int(g.h1 / 1.7));
        // Grid: four column lines, eleven short row lines.
        int columnLines = 0, rowLines = 0;
        for (QGraphicsItem* item : scene->items()) {
            auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item);
            if (!line)
                continue;
            const QLineF l = line->line();
            if (l.x1() == l.x2() && l.y1() == g.table.top() && l.y2() == g.TableBottom())
                ++columnLines;
            if (l.y1() == l.y2() && l.x1() == 2 * g.w7 + inset && l.x2() == 5 * g.w7 - inset)
                ++rowLines;
        }
        QCOMPARE(columnLines, 4);
        QCOMPARE(rowLines, 11);
    }

    // A 90-character station, "LZB" beside it and long header texts: every text stays inside
    // its own column, cut with an ellipsis; the symbol column keeps a gap before the station,
    // and the station one before the gradient. At the opening size, at the minimum and with
    // the fonts of a 1.5 ratio.
    void textsStayInTheirColumns_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("ratio");
        QTest::newRow("900 x 700") << QSize(900, 700) << 1.0;
        QTest::newRow("400 x 300") << QSize(400, 300) << 1.0;
        QTest::newRow("900 x 700 at 1.5") << QSize(900, 700) << 1.5;
    }
    void textsStayInTheirColumns()
    {
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        delete window.data();
        ScreenInfo::SetOverride(ScreenDpi{96.0 * ratio, 96.0});
        window = new WidgetMFD(settings.get(), 1, nullptr, {});
        window->resize(size);
        window->show();
        window->SetPage(3);
        scene = new EbulaGraphicsScene(settings.get(), window, &train);
        window->SetScene(scene);

        const QString longName = QString("Oberzwieselbach-Unterkirchberg Hauptbahnhof Gleis 3 "
                                         "(Ausfahrsignal N 3, Bahnsteig Süd, Ostseite)")
                                     .left(90);
        QCOMPARE(longName.size(), 90);
        TrainTimeTable plan = Plan(8);
        for (int i = 0; i < 8; ++i) {
            plan.Entries[i].Symbol = i % 2 ? "LZB" : QString::fromUtf16(u"(\u25BD)");
            plan.Entries[i].Gradient = i % 3 ? "<<" : "<";
            plan.Entries[i].Station = i == 6 ? longName : "Sig N 3";
        }
        scene->SetTimeTable(plan);
        scene->RenderTimeTable(0);
        const EbulaGeometry& g = scene->Geometry();
        const auto right = [](const QGraphicsSimpleTextItem* item) { return item->x() + item->boundingRect().width(); };
        const double tolerance = 0.5;
        bool elided = false;
        for (int k = 0; k < scene->StationTexts().size(); ++k) {
            const QGraphicsSimpleTextItem* symbol = scene->SymbolTexts()[k];
            const QGraphicsSimpleTextItem* station = scene->StationTexts()[k];
            const QGraphicsSimpleTextItem* gradient = scene->GradientTexts()[k];
            QVERIFY2(right(symbol) + 10 <= station->x() + tolerance, qPrintable(symbol->text() + station->text()));
            QVERIFY2(right(station) + 10 <= gradient->x() + tolerance, qPrintable(station->text()));
            // Clear of the column's rule (2 pixels wide at 5 w7).
            QVERIFY(std::abs(right(gradient) - (5 * g.w7 - 5)) < tolerance);
            QVERIFY(symbol->x() >= 2 * g.w7);
            QVERIFY(right(scene->ArrivalTexts()[k]) <= 6 * g.w7 + tolerance);
            QVERIFY(right(scene->DepartureTexts()[k]) <= g.W + tolerance);
            QVERIFY(right(scene->DistanceTexts()[k]) <= 2 * g.w7);
            elided = elided || station->text().endsWith(QChar(0x2026));
            if (station->text() == "Sig N 3")
                QCOMPARE(symbol->text().isEmpty(), false);
        }
        QVERIFY(elided);
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            window->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS")
                                + QString("/ebula_columns_%1x%2_%3.png").arg(size.width()).arg(size.height()).arg(ratio));
        // The header: the next stop, the long one, inside its cell at the window's edge.
        train.latitude = plan.Entries[0].Lat;
        train.longitude = plan.Entries[0].Lon;
        train.hour = 10;
        train.minute = 0;
        train.second = 0;
        scene->OnTimeOneSeconds();
        QVERIFY2(scene->NextStopItem()->text().startsWith(QString::fromUtf8("Nächster Halt: Ober")),
                 qPrintable(scene->NextStopItem()->text()));
        QVERIFY(right(scene->NextStopItem()) <= g.W + tolerance);
        QVERIFY(right(scene->SpeedLimitItem()) <= g.t + tolerance);
    }

    // As the EbuLa opener opens it (its minimum 400 x 300), at the window's opening size, at
    // that minimum, larger, and with fonts scaled by 1.5 (on the 144 dpi run also with fonts in
    // points grown by half): every page shows every text whole and nothing over each other,
    // no text of the drawing leaves the scene or touches a rule, and every header text keeps
    // 3 pixels of a 96 dpi screen from the rule before it. By night every page is shown in the
    // night's colours, whether it was open at "kont" or opened after it, and in its own again
    // after the next "kont". Made at the opening size and then shrunk to the minimum, the
    // header texts keep their air on the screen, where the view draws them smaller.
    void formsFit_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("night");
        QTest::addColumn<bool>("shrunk");
        const QVector<QPair<const char*, QSize>> sizes{
            {"opening", QSize()}, {"minimum", QSize(400, 300)}, {"larger", QSize(1300, 900)}};
        const char* pages[] = {"graphic", "choice", "FSD", "Halte"};
        for (const char* page : pages)
            for (const auto& size : sizes)
                for (double ratio : {1.0, 1.5})
                    QTest::addRow("%s %s %g", page, size.first, ratio) << QString(page) << size.second << ratio
                                                                       << false << false;
        for (const char* page : pages)
            QTest::addRow("%s night", page) << QString(page) << QSize() << 1.0 << true << false;
        for (const char* page : {"graphic", "FSD"})
            for (double ratio : {1.0, 1.5})
                QTest::addRow("%s shrunk to the minimum %g", page, ratio) << QString(page) << QSize() << ratio
                                                                          << false << true;
    }
    void formsFit()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        QFETCH(bool, night);
        QFETCH(bool, shrunk);
        delete window.data();
        // Names, scenarios and train numbers as long as they come.
        const QString folder = settings->GetWorkFolder() + "/traintimetables";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QVERIFY(TestFiles::Write(folder + "/koeln.tfp",
                                 "ScheduleID=RE 9 Köln Hbf - Aachen Hbf\r\nScenario=Berufsverkehr am Morgen\r\n"
                                 "TrainNumber=RE 10915\r\nFileType=2\r\n" + PlanFile("x", 3).mid(26)));
        QVERIFY(TestFiles::Write(folder + "/dueren.tfp", PlanFile("RB 28 Düren - Heimbach", 3)));
        ScreenInfo::SetOverride(ScreenDpi{96.0 * ratio, 96.0});
        window = new WidgetMFD(settings.get(), 1, nullptr, {});
        window->setMinimumSize(400, 300);
        if (size.isValid())
            window->resize(size);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->SetPage(WidgetMFD::PageGraphicsView);
        scene = new EbulaGraphicsScene(settings.get(), window, &train);
        window->SetScene(scene);
        connect(window, SIGNAL(sigButtonMenuClicked(QString)), scene, SLOT(OnButtonMenuClicked(QString)));
        // A plan whose header texts are the longest the FSD page shows, with stops for "Halte".
        TrainTimeTable plan = Plan(14);
        plan.ScheduleID = "RB 27 Talheim - Bergen";
        plan.Name = plan.ScheduleID;
        plan.TrainNumber = "RB 27";
        plan.CreateDate = "14.12.2026";
        plan.Description = "Example for the EbuLa walkthrough";
        for (int i = 0; i < plan.Entries.size(); ++i) {
            plan.Entries[i].Gradient = i % 2 ? "-3" : "5";
            plan.Entries[i].Symbol = i % 3 ? "" : "H";
        }
        plan.Entries[6].Station = "Mittelfeld Süd";
        scene->SetTimeTable(plan);
        scene->RenderTimeTable(0);
        const QVector<int> openingCaptions = CaptionSizes();
        // The train at the start: every header text is written, the clock in ones.
        train.latitude = plan.Entries[0].Lat;
        train.longitude = plan.Entries[0].Lon;
        train.hour = train.minute = train.second = 11;
        scene->OnTimeOneSeconds();
        QCOMPARE(scene->ClockItem()->text(), QString("11:11:11"));
        const auto open = [&]() -> QWidget* {
            if (page == "choice") {
                Press("1");  // "Zug"
                return scene->ChoicePage();
            }
            if (page == "FSD" || page == "Halte") {
                Press("2");  // "FSD"
                if (page == "Halte")
                    Press("2");  // "Halte"
                return page == "FSD" ? static_cast<QWidget*>(scene->FsdPage()) : scene->HaltePage();
            }
            return nullptr;
        };
        if (shrunk) {
            window->resize(window->minimumSize());
            QTRY_COMPARE(window->size(), window->minimumSize());
        }
        QWidget* shown = open();
        QCOMPARE(shown != nullptr, page != "graphic");
        if (night) {
            const QMap<QString, QColor> day = ShownColours(shown);
            const QStringList header = HeaderValues();
            Press("kont");
            VerifyNight(shown);
            if (QTest::currentTestFailed())
                return;
            // Night changes the colours only: the header's values stay, the time in hand red.
            QCOMPARE(HeaderValues(), header);
            Press("kont");
            QCOMPARE(ShownColours(shown), day);
            QCOMPARE(HeaderValues(), header);
            Press("kont");
            Press("0");  // closes the page; "G" of the FSD and Halte pages, "C" of the choice
            shown = open();
            VerifyNight(shown);
            if (QTest::currentTestFailed())
                return;
            // The captions in the size they opened in, whatever key built them since.
            QCOMPARE(CaptionSizes(), QVector<int>(scene->MenuButtons().size(), openingCaptions.first()));
        }
        if (page == "choice")
            QCOMPARE(scene->ChoicePage()->tableWidget_files()->rowCount(), 2);
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            window->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/ebula_" + QTest::currentDataTag() + ".png");
        // The graphic page of the frame; the frame's own keys are the MFD frame's business.
        VERIFY_FORM_FITS(window->GetGraphicsView()->parentWidget());
        const QStringList drawn = SceneTextProblems(scene);
        QVERIFY2(drawn.isEmpty(), qPrintable(drawn.join("\n")));
        // Not under the choice page, which covers the header.
        if (page != "choice") {
            const double least = 3.0 * std::max(1.0, ScreenInfo::PrimaryDpi().physical / 96.0);
            const QStringList margins = HeaderMarginProblems(window->GetGraphicsView(), scene->Geometry(), least);
            QVERIFY2(margins.isEmpty(), qPrintable(margins.join("\n")));
        }
        // The page lives in the scene, not among the window's children; it fills its place.
        if (shown) {
            VERIFY_FORM_FITS(shown);
            QVERIFY(scene->sceneRect().contains(shown->graphicsProxyWidget()->sceneBoundingRect()));
        }
        if (page == "Halte") {
            const QString cut = FormFitCheck::ColumnsCut(shown->findChild<QTableWidget*>());
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
        }
        // At the opening size every column is in sight, the train number's too.
        if (page == "choice" && !size.isValid()) {
            QTableWidget* table = scene->ChoicePage()->tableWidget_files();
            QVERIFY2(table->horizontalHeader()->length() <= table->viewport()->width(),
                     qPrintable(QString("columns %1 wide in %2").arg(table->horizontalHeader()->length()).arg(table->viewport()->width())));
            QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
        }
    }

    // The drawing sizes its texts from the view: the window opens as much larger as the
    // desktop grows the other displays' texts, whether by its dots per inch or by the screen's
    // physical / logical ratio, and at least at its designed size.
    void opensGrownWithTheDesktop_data()
    {
        QTest::addColumn<double>("physical");
        QTest::addColumn<double>("logical");
        QTest::addColumn<double>("growth");
        QTest::newRow("96 dpi") << 96.0 << 96.0 << 1.0;
        QTest::newRow("144 dpi") << 144.0 << 144.0 << 1.5;
        QTest::newRow("ratio 1.5") << 144.0 << 96.0 << 1.5;
        QTest::newRow("ratio below 1") << 90.0 << 96.0 << 1.0;
    }
    void opensGrownWithTheDesktop()
    {
        QFETCH(double, physical);
        QFETCH(double, logical);
        QFETCH(double, growth);
        // Height on the screen of the table's texts and the clock's.
        const auto open = [&](const ScreenDpi& dpi) {
            delete window.data();
            ScreenInfo::SetOverride(dpi);
            window = new WidgetMFD(settings.get(), 1, nullptr, {});
            window->show();
            window->SetPage(WidgetMFD::PageGraphicsView);
            scene = new EbulaGraphicsScene(settings.get(), window, &train);
            window->SetScene(scene);
            scene->SetTimeTable(Plan(3));
            scene->RenderTimeTable(0);
            const double scale = window->GetGraphicsView()->transform().m22();
            return QPair<double, double>(scene->StationTexts().first()->font().pixelSize() * scale,
                                         scene->ClockItem()->font().pixelSize() * scale);
        };
        const QPair<double, double> designed = open(ScreenDpi{96, 96});
        const QSize designedSize = window->size();
        QCOMPARE(designedSize, QSize(800, 575));
        const QPair<double, double> grown = open(ScreenDpi{physical, logical});
        // At least grown by the factor (its keys may need more width at a larger ratio).
        QVERIFY2(window->width() >= int(800 * growth) && window->height() >= int(575 * growth),
                 qPrintable(QString("%1 x %2").arg(window->width()).arg(window->height())));
        if (growth == 1.0)
            QCOMPARE(window->size(), designedSize);
        // Whole pixel sizes: a little less than the growth itself.
        QVERIFY2(grown.first >= designed.first * (growth - 0.15), qPrintable(QString::number(grown.first)));
        QVERIFY2(grown.second >= designed.second * (growth - 0.15), qPrintable(QString::number(grown.second)));
    }

    void fitTextWidth()
    {
        const int start = scene->NumberItem()->font().pixelSize();
        scene->FitTextWidth("short");
        QCOMPARE(scene->NumberItem()->font().pixelSize(), start);
        scene->FitTextWidth(QString(60, 'W'));
        const int smaller = scene->NumberItem()->font().pixelSize();
        QVERIFY(smaller < start && smaller >= 3);
        QVERIFY(QFontMetricsF(scene->NumberItem()->font()).horizontalAdvance(QString(60, 'W')) <= scene->width() / 4);
        scene->FitTextWidth(QString(5000, 'W'));
        QCOMPARE(scene->NumberItem()->font().pixelSize(), 3);
        scene->FitTextWidth("x");
        QCOMPARE(scene->NumberItem()->font().pixelSize(), 3);
        QCOMPARE(scene->NumberItem()->text(), QString("x"));
    }

    void pixels()
    {
        scene->SetTimeTable(Plan(20));
        train.latitude = scene->TimeTable().Entries[5].Lat;
        train.longitude = 8.0f;
        train.hour = 10;
        scene->RenderTimeTable(0);
        scene->OnTimeOneSeconds();
        QVERIFY(scene->Marker());
        QGraphicsView* view = window->GetGraphicsView();
        auto probe = [&](const QPointF& scenePoint) {
            const QImage image = view->viewport()->grab().toImage();
            return image.pixelColor(view->mapFromScene(scenePoint));
        };
        const EbulaGeometry& g = scene->Geometry();
        const QPointF background(3.5 * g.w7, g.table.top() + 3);
        const QPointF marker = scene->Marker()->polygon().boundingRect().center();
        QCOMPARE(probe(background), QColor(255, 255, 255));
        QCOMPARE(probe(marker), QColor(0, 0, 0));
        Press("kont");
        scene->OnTimeOneSeconds();
        QCOMPARE(probe(background), QColor(30, 30, 30));
        QCOMPARE(probe(marker), QColor(255, 255, 255));
        view->viewport()->grab().save(QDir::tempPath() + "/ebula_night.png");
    }

    void tickWorkedExample()
    {
        TrainTimeTable plan;
        TimeTableEntry start;
        start.Index = 0;
        start.Type = Start;
        start.Arrival = start.Departure = "10:00:00";
        start.Lat = 50.0f;
        start.Lon = 8.0f;
        start.Speed = 80;
        TimeTableEntry next = start;
        next.Index = 1;
        next.Type = Leer;
        next.Arrival = next.Departure = QString();
        next.Distance = 2.5f;
        next.Speed = 100;
        next.Lat = 50.0225f;
        plan.Entries = {start, next};
        settings->SetTimetableCorrectionTime(false);
        scene->SetTimeTable(plan);
        train.latitude = 50.0225f;
        train.longitude = 8.0f;
        train.hour = 10;
        train.minute = 2;
        train.second = 40;
        scene->RenderTimeTable(0);
        scene->OnTimeOneSeconds();
        QCOMPARE(scene->ClockItem()->text(), QString("10:02:40"));
        QCOMPARE(scene->ReserveItem()->text(), QString("-1min"));
        QCOMPARE(scene->ReserveItem()->brush().color(), QColor(255, 0, 0));
        train.minute = 1;
        train.second = 54;  // 24 s late rounds up to 0
        scene->OnTimeOneSeconds();
        QCOMPARE(scene->ReserveItem()->text(), QString("+0min"));
        QCOMPARE(scene->ReserveItem()->brush().color(), QColor(0, 128, 0));
        train.minute = 0;
        train.second = 0;
        scene->OnTimeOneSeconds();
        QCOMPARE(scene->ReserveItem()->text(), QString("+2min"));
        // The loaded plan keeps no passing times.
        QVERIFY(scene->TimeTable().Entries[1].CalculatedTime.isEmpty());
        QVERIFY(!scene->TimesCorrected());
        settings->SetTimetableCorrectionTime(true);
    }

    void tickMessagesAndSearches()
    {
        // No position: the message, nothing else.
        scene->SetTimeTable(Plan(30));
        scene->RenderTimeTable(0);
        scene->OnTimeOneSeconds();
        QCOMPARE(scene->MessageItem()->text(), QString("not connected"));
        QCOMPARE(scene->MessageItem()->brush().color(), QColor(255, 0, 0));
        QCOMPARE(scene->ClockItem()->text(), QString("Time"));
        // At the start row: times shifted once to now, message for four more ticks.
        train.latitude = 50.0f;
        train.longitude = 8.0f;
        train.hour = 10;
        train.minute = 7;
        train.intern.trainNumber = "4711";
        scene->OnTimeOneSeconds();
        QVERIFY(scene->TimesCorrected());
        QCOMPARE(scene->TimeTable().Entries[0].Arrival, QString("10:07:00"));
        QCOMPARE(scene->TimeTable().Entries[6].Departure, QString("10:11:00"));
        QCOMPARE(scene->MessageItem()->text(), QString("Zeiten wurden angepasst"));
        // The redraw after the shift showed the plan's title; the next tick the number.
        QCOMPARE(scene->NumberItem()->text(), QString("RB 12345"));
        QCOMPARE(scene->SpeedLimitItem()->text(), QString("ab km 2 : 120 km/h"));
        QCOMPARE(scene->NextStopItem()->text(), QString("Nächster Halt: Bf 6"));
        QVERIFY(scene->Marker());
        // A second stop reached does not shift again.
        train.latitude = scene->TimeTable().Entries[6].Lat;
        for (int i = 0; i < 3; ++i)
            scene->OnTimeOneSeconds();
        QCOMPARE(scene->NumberItem()->text(), QString("Zug 4711"));
        QCOMPARE(scene->TimeTable().Entries[0].Arrival, QString("10:07:00"));
        QCOMPARE(scene->MessageItem()->text(), QString("Zeiten wurden angepasst"));
        scene->OnTimeOneSeconds();
        QCOMPARE(scene->MessageItem()->text(), QString());
        QCOMPARE(scene->NextStopItem()->text(), QString("Nächster Halt: Bf 6"));
        // Doors.
        train.doorLeft = 1;
        for (int i = 0; i < 6; ++i)
            scene->OnTimeOneSeconds();
        QCOMPARE(scene->MessageItem()->text(), QString("Türen geöffnet"));
        train.doorLeft = 0;
        scene->OnTimeOneSeconds();
        QCOMPARE(scene->MessageItem()->text(), QString("Türen geschlossen"));
        QCOMPARE(scene->MessageItem()->brush().color(), QColor(0, 128, 0));
    }

    void correctionOff()
    {
        settings->SetTimetableCorrectionTime(false);
        scene->SetTimeTable(Plan(10));
        train.latitude = 50.0f;
        train.longitude = 8.0f;
        train.hour = 11;
        scene->RenderTimeTable(0);
        scene->OnTimeOneSeconds();
        settings->SetTimetableCorrectionTime(true);
        QVERIFY(!scene->TimesCorrected());
        QCOMPARE(scene->TimeTable().Entries[0].Arrival, QString("10:00:00"));
    }

    void pageFollowsTheTrain()
    {
        settings->SetTimetableCorrectionTime(false);
        scene->SetTimeTable(Plan(40));
        train.hour = 10;
        train.longitude = 8.0f;
        train.latitude = scene->TimeTable().Entries[5].Lat;
        scene->RenderTimeTable(0);
        QCOMPARE(scene->RowIndexes().last(), 5);
        // Up the page row by row; at the second row from the top the page turns.
        for (int row = 6; row <= 14; ++row) {
            train.latitude = scene->TimeTable().Entries[row].Lat;
            scene->OnTimeOneSeconds();
            QCOMPARE(scene->RowIndexes().last(), 5);
        }
        train.latitude = scene->TimeTable().Entries[15].Lat;
        scene->OnTimeOneSeconds();
        QCOMPARE(scene->RowIndexes().last(), 15);
        QVERIFY(!scene->Marker());
        // Far from the plan: drawn every tick from row 0, without growing.
        train.latitude = 10.0f;
        scene->OnTimeOneSeconds();
        const int items = scene->items().size();
        for (int i = 0; i < 50; ++i)
            scene->OnTimeOneSeconds();
        QCOMPARE(scene->items().size(), items);
        QCOMPARE(scene->RowIndexes().last(), 0);
        // Bad positions do not crash.
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
            train.latitude = bad;
            scene->OnTimeOneSeconds();
        }
        settings->SetTimetableCorrectionTime(true);
    }

    void oddPlans()
    {
        TrainTimeTable plan = Plan(14);
        plan.ScheduleID = QString(5000, 'X');
        plan.Vmax = -3;
        for (int i = 0; i < plan.Entries.size(); ++i) {
            plan.Entries[i].Index = i % 2 ? -1 : 1000 + i;
            plan.Entries[i].Speed = i % 3 ? std::numeric_limits<int>::max() : 0;
            plan.Entries[i].Arrival = i % 2 ? "bad" : "";
        }
        scene->SetTimeTable(plan);
        train.latitude = 50.0f;
        train.longitude = 8.0f;
        train.hour = -1;
        scene->RenderTimeTable(0);
        for (int i = 0; i < 3; ++i)
            scene->OnTimeOneSeconds();
        QCOMPARE(scene->NumberItem()->font().pixelSize(), 3);
        QVERIFY(!scene->TimesCorrected());
        for (const char* key : {"top", "right", "1", "kont", "E", "2", "2", "left", "bottom", "0", "kont"})
            Press(key);
        scene->OnTimeOneSeconds();
    }

    void lifetime_data()
    {
        QTest::addColumn<bool>("byAus");
        QTest::newRow("aus") << true;
        QTest::newRow("close") << false;
    }
    void lifetime()
    {
        QFETCH(bool, byAus);
        Press("2");
        Press("0");
        QVERIFY(scene->ClockRunning());
        Press("2");
        Press("2");
        if (byAus)
            Press("aus");
        else
            window->close();
        QTRY_VERIFY(!window);
        QVERIFY(!scene);
    }
};

LOKARION_TEST_MAIN(TestEbulaGraphicsScene)
#include "tst_EbulaGraphicsScene.moc"
