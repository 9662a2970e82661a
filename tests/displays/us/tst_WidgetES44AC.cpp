/*
 * Checks the ES44AC screen widget against fixed expectations: the names, classes, texts and font
 * sizes of its children, how set values turn into label texts, and how the speed dial and effort
 * bar are painted, compared through grabbed images. It also checks soft-key navigation between its
 * three pages, the listing, loading and following of plan files written into the work folder, a
 * failed load, deletion while a message box is open, and the grade line of WidgetTrack. init
 * builds fresh settings, train data and screen for every test function, and cleanup tears them
 * down. Helpers find children by object name and press keys by caption. Plan tests follow one call
 * order: write the file, press Track, press Select Track, pick its row, then press Load Track.
 */
#include "AppSettings.h"
#include "CabFaces.h"
#include "ClickedLabelUs.h"
#include "DebugOutputCapture.h"
#include "GeoHelpers.h"
#include "ModalBoxAnswerer.h"
#include "PlanFiles.h"
#include "PowerBar.h"
#include "ScreenInfo.h"
#include "SpeedometerUsDigital.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetES44AC.h"
#include "WidgetImage.h"
#include "WidgetTrack.h"

#include <QDir>
#include <QPointer>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <algorithm>
#include <limits>
#include <memory>

namespace {
// Window colour expected on a top key that has a caption; keys without a caption are expected to
// read #000000.
const QColor kTop("#d3d369");
// Window colour expected on a bottom key that has a caption.
const QColor kBottom("#0291ff");

// Builds a timetable entry from position, distance, station and type. Tests put the train at 50/8,
// so entries there count as reached, while entries at latitude 51, about 111 km north, do not.
TimeTableEntry Entry(float lat, float lon, float distance, const QString& station = {}, int type = Leer)
{
    TimeTableEntry entry;
    entry.Lat = lat;
    entry.Lon = lon;
    entry.Distance = distance;
    entry.Station = station;
    entry.Type = type;
    return entry;
}

// The latitude `km` north of `lat` on the display's sphere.
float North(float lat, double km) { return float(lat + km / 6378.137 * 180.0 / 3.141592653589793); }
}

// Lets QVector<TimeTableEntry> be a QTest data column; addColumn and QFETCH need a registered
// metatype.
Q_DECLARE_METATYPE(QVector<TimeTableEntry>)

// The ES44AC screen: form, value texts, soft keys and the track page.
class TestWidgetES44AC : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so init can build it anew after writing the settings file; cleanup releases
    // it after the screen that points to it.
    std::unique_ptr<AppSettings> settings;
    // Given to the screen by address; init resets it, and tests set latitude and longitude to
    // place the train before the screen reads them.
    TrainData train;
    // Built in init after settings and train, because its constructor is given both.
    std::unique_ptr<WidgetES44AC> screen;
    // Work folder from the settings; plan files are written below it and its plan subfolders are
    // emptied in init.
    QString work;

    // qFatal ends the whole run when a name is missing, so a test never goes on with a null child.
    template <typename T = QLabel>
    T* Child(const char* name) const
    {
        T* child = screen->findChild<T*>(name);
        if (!child)
            qFatal("no %s", name);
        return child;
    }
    // Text of the child label with that object name.
    QString Text(const char* name) const { return Child(name)->text(); }
    // Builds the object name label_top_n or label_bottom_n; the temporary byte array lives until
    // Child returns.
    ClickedLabelUs* Key(bool top, int n) const
    {
        return Child<ClickedLabelUs>((QString(top ? "label_top_%1" : "label_bottom_%1").arg(n)).toLatin1());
    }
    // Clicks the first key whose text equals the caption. QFAIL returns from this helper only, so
    // the calling test goes on but is marked failed.
    void Click(const QString& caption)
    {
        for (ClickedLabelUs* key : screen->findChildren<ClickedLabelUs*>())
            if (key->text() == caption) {
                QTest::mouseClick(key, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable("no key " + caption));
    }
    // "caption@colour" of the sixteen keys, top then bottom.
    QStringList Keys() const
    {
        // Order is top 0 to 7, then bottom 0 to 7, the same order Captions builds.
        QStringList keys;
        for (bool top : {true, false})
            for (int n = 0; n < 8; ++n) {
                ClickedLabelUs* key = Key(top, n);
                keys << key->text() + "@" + key->palette().color(QPalette::Window).name();
            }
        return keys;
    }
    // Expected key list: only top 0, top 3 and bottom 0 can carry a caption. For example,
    // Captions("Select\nTrack", "Display\nTrack") gives "Select\nTrack@" plus kTop for top 0,
    // "@#000000" for the seven other top keys and for bottom 1 to 7, and "Display\nTrack@" plus
    // kBottom for bottom 0.
    static QStringList Captions(const QString& top0, const QString& bottom0, const QString& top3 = {})
    {
        QStringList keys;
        for (int n = 0; n < 8; ++n) {
            const QString caption = n == 0 ? top0 : n == 3 ? top3 : QString();
            keys << caption + "@" + (caption.isEmpty() ? QString("#000000") : kTop.name());
        }
        for (int n = 0; n < 8; ++n) {
            const QString caption = n == 0 ? bottom0 : QString();
            keys << caption + "@" + (caption.isEmpty() ? QString("#000000") : kBottom.name());
        }
        return keys;
    }
    // Derives all fields from id, so id "P1" gives scenario "Szenario P1" and train number "NP1",
    // as the listing rows expect. Returns the full path so tests can compare it with
    // Plan().FilePath.
    QString WriteTimeTablePlan(const QString& file, const QString& id, const QVector<TimeTableEntry>& entries)
    {
        TrainTimeTable table;
        table.ScheduleID = id;
        table.Scenario = "Szenario " + id;
        table.Description = "About " + id;
        table.TrainNumber = "N" + id;
        table.Entries = entries;
        QDir().mkpath(work + "/traintimetables");
        const QString path = work + "/traintimetables/" + file;
        if (!WriteTimeTable(path, table))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // A road map carries only a name and entries; in the listing it shows an empty second column
    // and "nur Strecke".
    QString WriteRoadMapPlan(const QString& file, const QString& name, const QVector<TimeTableEntry>& entries)
    {
        RoadMap map;
        map.Name = name;
        for (const TimeTableEntry& entry : entries)
            map.Entries.append(entry);
        QDir().mkpath(work + "/roadsections");
        const QString path = work + "/roadsections/" + file;
        if (!WriteRoadMap(path, map))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Rows as "id|name|number|file", sorted: the listing has no order.
    QStringList Rows() const
    {
        auto* table = Child<QTableWidget>("tableWidget_tracks");
        QStringList rows;
        // Column 0's tooltip holds the plan's path; only its file name goes into the row, so rows
        // do not depend on the work folder.
        for (int row = 0; row < table->rowCount(); ++row)
            rows << QStringList{table->item(row, 0)->text(), table->item(row, 1)->text(), table->item(row, 2)->text(),
                                QFileInfo(table->item(row, 0)->toolTip()).fileName()}
                        .join('|');
        rows.sort();
        return rows;
    }
    // Finds the row by the file name in its tooltip and makes it the current cell; a file that is
    // not listed fails the caller.
    void SelectRowOf(const QString& file)
    {
        auto* table = Child<QTableWidget>("tableWidget_tracks");
        for (int row = 0; row < table->rowCount(); ++row)
            if (QFileInfo(table->item(row, 0)->toolTip()).fileName() == file) {
                table->setCurrentCell(row, 0);
                return;
            }
        QFAIL(qPrintable("not listed: " + file));
    }

private slots:
    void init()
    {
        // Fixes the resolution override at 96 by 96 before the screen is built, so size and
        // point-size comparisons see the same value in every test.
        ScreenInfo::SetOverride({96.0, 96.0});
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
        work = settings->GetWorkFolder();
        // Removes plan files left by earlier tests so they cannot show up in the listing or be
        // picked by file name.
        QDir(work + "/traintimetables").removeRecursively();
        QDir(work + "/roadsections").removeRecursively();
        train = TrainData();
        // Built last, after the settings it is given and the reset train data.
        screen = std::make_unique<WidgetES44AC>(nullptr, settings.get(), &train);
    }
    void cleanup()
    {
        // The screen goes first because it was given settings.get().
        screen.reset();
        settings.reset();
        // Undoes the override set in init.
        ScreenInfo::ClearOverride();
    }

    // A point size of -1 skips the font check; text is compared only for children that are
    // QLabels.
    void form_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("er") << "label_brake_er" << "QLabel" << "90" << 40;
        QTest::newRow("bp") << "label_brake_bp" << "QLabel" << "90" << 40;
        QTest::newRow("bc") << "label_LocoBrakeCylinderPressurePSI" << "QLabel" << "2" << 14;
        QTest::newRow("main") << "label_MainReservoirPressure" << "QLabel" << "140" << 14;
        QTest::newRow("distance") << "label_distance" << "QLabel" << "" << 14;
        QTest::newRow("road") << "label_roadNo" << "QLabel" << "7777" << 14;
        QTest::newRow("reverser") << "label_reverser" << "QLabel" << "" << 14;
        QTest::newRow("throttle") << "label_throttle" << "QLabel" << "IDLE" << 14;
        QTest::newRow("effort") << "label_effort" << "PowerBar" << "" << -1;
        QTest::newRow("speed") << "widget_speed" << "SpeedometerUsDigital" << "" << 35;
        QTest::newRow("track") << "widget_track" << "WidgetTrack" << "" << 11;
        QTest::newRow("milepoint") << "label_milepoint" << "QLabel" << "101" << 11;
        QTest::newRow("trackname") << "label_trackname" << "QLabel" << "" << 11;
        QTest::newRow("destination") << "label_destination" << "QLabel" << "" << 11;
        QTest::newRow("slope") << "label_slope" << "QLabel" << "" << 11;
        QTest::newRow("table") << "tableWidget_tracks" << "QTableWidget" << "" << -1;
        QTest::newRow("stack") << "stackedWidget_content" << "QStackedWidget" << "" << -1;
        // Key rows: top 0 reads "Current\nThrottle", top 3 "Track", bottom 0 "Distance\nStart",
        // and all others are empty.
        for (int n = 0; n < 8; ++n) {
            QTest::newRow(qPrintable(QString("top %1").arg(n)))
                << QString("label_top_%1").arg(n) << "ClickedLabelUs" << QString(n == 0 ? "Current\nThrottle" : n == 3 ? "Track" : "") << 10;
            QTest::newRow(qPrintable(QString("bottom %1").arg(n)))
                << QString("label_bottom_%1").arg(n) << "ClickedLabelUs" << QString(n == 0 ? "Distance\nStart" : "") << 10;
        }
    }
    // Requires exactly one child with the name, so duplicate object names fail as well as missing
    // ones.
    void form()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        QFETCH(int, pointSize);
        const QList<QWidget*> found = screen->findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        // The painted instruments have no meta-object of their own.
        if (className == "PowerBar")
            QVERIFY(dynamic_cast<PowerBar*>(found.first()));
        else if (className == "SpeedometerUsDigital")
            QVERIFY(dynamic_cast<SpeedometerUsDigital*>(found.first()));
        else
            QCOMPARE(QString(found.first()->metaObject()->className()), className);
        // Only QLabel-derived children have their text compared; an empty expected text then means
        // the label starts blank.
        if (auto* label = qobject_cast<QLabel*>(found.first()))
            QCOMPARE(label->text(), text);
        if (pointSize > 0)
            QCOMPARE(found.first()->font().pointSize(), pointSize);
    }
    // Fixed size, font family, disabled text colour, three named pages with the main page current,
    // a read-only table with three columns, and the initial keys. Group titles are checked with
    // contains, so other groups may exist.
    void formPagesAndLook()
    {
        QCOMPARE(screen->size(), QSize(932, 770));
        QCOMPARE(screen->font().family(), CabFaces::Family("Arial"));
        QCOMPARE(screen->palette().color(QPalette::Disabled, QPalette::Text), QColor(120, 120, 120));
        auto* stack = Child<QStackedWidget>("stackedWidget_content");
        QCOMPARE(stack->count(), 3);
        QCOMPARE(stack->widget(0)->objectName(), QString("pageMain"));
        QCOMPARE(stack->widget(1)->objectName(), QString("pageTrack"));
        QCOMPARE(stack->widget(2)->objectName(), QString("pageTracks"));
        QCOMPARE(stack->currentIndex(), 0);
        auto* table = Child<QTableWidget>("tableWidget_tracks");
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("Train Number"));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(Keys(), Captions("Current\nThrottle", "Distance\nStart", "Track"));
        QStringList titles;
        for (QGroupBox* group : screen->findChildren<QGroupBox*>())
            titles << group->title();
        for (const char* title : {"ER", "BP", "BC", "Main", "Rear", "Flow", "Distance", "Road No", "Reverser",
                                  "Effort Klb", "Throttle", "EOT", "Cab Signal", "Fuel"})
            QVERIFY2(titles.contains(title), title);
    }

    // Throttle 0.2 shows notch 1 and 0.2000001 shows 2, so that step starts just above 0.2;
    // negative and NaN throttle show IDLE. Pressures round half up: 89.5 gives 90, -0.5 gives 0,
    // -2.5 gives -2, and -2.6 gives -3. Reverser values other than 1 and -1 show CNTR. Grade
    // 0.0123 times 1000 is 12.30 with two decimals, shown with "%".
    void valueTexts_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("throttle 0") << "throttle" << 0.0 << "label_throttle" << "IDLE";
        QTest::newRow("throttle -0.3") << "throttle" << -0.3 << "label_throttle" << "IDLE";
        QTest::newRow("throttle 0.05") << "throttle" << 0.05 << "label_throttle" << "1";
        QTest::newRow("throttle 0.2") << "throttle" << 0.2 << "label_throttle" << "1";
        QTest::newRow("throttle 0.2000001") << "throttle" << 0.2000001 << "label_throttle" << "2";
        QTest::newRow("throttle 0.5") << "throttle" << 0.5 << "label_throttle" << "3";
        QTest::newRow("throttle 0.7") << "throttle" << 0.7 << "label_throttle" << "5";
        QTest::newRow("throttle 0.95") << "throttle" << 0.95 << "label_throttle" << "8";
        QTest::newRow("throttle NaN") << "throttle" << std::numeric_limits<double>::quiet_NaN() << "label_throttle" << "IDLE";
        QTest::newRow("reverser 1") << "reverser" << 1.0 << "label_reverser" << "FWD";
        QTest::newRow("reverser -1") << "reverser" << -1.0 << "label_reverser" << "REV";
        QTest::newRow("reverser 0") << "reverser" << 0.0 << "label_reverser" << "CNTR";
        QTest::newRow("reverser 2") << "reverser" << 2.0 << "label_reverser" << "CNTR";
        QTest::newRow("bp 89.5") << "bp" << 89.5 << "label_brake_bp" << "90";
        QTest::newRow("bp -0.5") << "bp" << -0.5 << "label_brake_bp" << "0";
        QTest::newRow("bp -2.5") << "bp" << -2.5 << "label_brake_bp" << "-2";
        QTest::newRow("bp 120.49") << "bp" << 120.49 << "label_brake_bp" << "120";
        QTest::newRow("er 2.5") << "er" << 2.5 << "label_brake_er" << "3";
        QTest::newRow("main -2.6") << "main" << -2.6 << "label_MainReservoirPressure" << "-3";
        QTest::newRow("bc NaN") << "bc" << std::numeric_limits<double>::quiet_NaN() << "label_LocoBrakeCylinderPressurePSI" << "0";
        QTest::newRow("grade 0.0123") << "grade" << 0.0123 << "label_slope" << "12.30%";
        QTest::newRow("grade -0.004") << "grade" << -0.004 << "label_slope" << "-4.00%";
        QTest::newRow("grade 0") << "grade" << 0.0 << "label_slope" << "0.00%";
    }
    void valueTexts()
    {
        QFETCH(QString, operation);
        QFETCH(double, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // The German default locale is active while the value is set, so expected texts with a dot
        // show that formatting does not follow the default locale.
        QLocale::setDefault(QLocale(QLocale::German));
        if (operation == "throttle")
            screen->SetThrottle(value, 1);
        else if (operation == "reverser")
            screen->SetReverser(int(value));
        else if (operation == "bp")
            screen->SetBrakePipe(value);
        else if (operation == "er")
            screen->SetEqualizingReservoir(value);
        else if (operation == "main")
            screen->SetMainReservoir(value);
        else if (operation == "bc")
            screen->SetBrakeCylinder(value);
        else
            screen->SetGrade(value);
        // Restored before QCOMPARE, which returns on a mismatch and would otherwise leave the
        // German default for later tests.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(Text(label.toLatin1()), text);
    }

    // The dial gets the speed rounded half up, compared with a dial of the same size and look
    // set to the expected value; the image must also differ from one set to what another
    // rounding (or none) would give, so that the comparison can tell them apart.
    void speedRounding_data()
    {
        // For -2.5 the half-up value -2 is expected, and -3, the away-from-zero result, must look
        // different. For 54.5 the unrounded value must look different from 55.
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("shown");
        QTest::addColumn<double>("unlike");
        QTest::newRow("54.5 goes up") << 54.5 << 55.0 << 54.5;
        QTest::newRow("54.49 goes down") << 54.49 << 54.0 << 54.49;
        QTest::newRow("2.5 goes up") << 2.5 << 3.0 << 2.0;
        QTest::newRow("-2.5 goes up to -2") << -2.5 << -2.0 << -3.0;
        QTest::newRow("-0.5 goes up to 0") << -0.5 << 0.0 << -1.0;
        QTest::newRow("-2.6 goes down") << -2.6 << -3.0 << -2.6;
        QTest::newRow("NaN shows 0") << std::numeric_limits<double>::quiet_NaN() << 0.0 << 1.0;
    }
    void speedRounding()
    {
        QFETCH(double, speed);
        QFETCH(double, shown);
        QFETCH(double, unlike);
        // The screen is shown and exposed so that the dial is laid out at its real size before it
        // is grabbed.
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        auto* dial = Child<SpeedometerUsDigital>("widget_speed");
        screen->SetSpeed(speed);
        const QImage image = dial->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The dial's look is inherited from the screen: set on the reference in full.
        SpeedometerUsDigital reference;
        // Only window and text colours are copied, for all colour groups, because the unparented
        // reference inherits nothing from the screen.
        QPalette look;
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
            look.setColor(QPalette::All, role, dial->palette().color(role));
        reference.setPalette(look);
        QFont font;
        // Going through the string form sets every font attribute on the reference explicitly.
        font.fromString(dial->font().toString());
        reference.setFont(font);
        reference.resize(dial->size());
        // One reference widget is reused for both values; both images are converted to RGB32 so
        // the compared images have the same format.
        const auto referenceImage = [&](double value) {
            reference.setValue(value);
            return reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        // Must match the expected rounding and differ from the alternative, which shows that the
        // comparison tells the two apart.
        QVERIFY(image == referenceImage(shown));
        QVERIFY(image != referenceImage(unlike));
    }

    // The effort bar inside the form: filled in the screen's text colour (white) from the
    // bar's left edge over value per cent of its width, clipped at its right edge; the
    // group's black background beside it.
    void effortBar_data()
    {
        // 33.3 expects int(width * 0.333), so the bar width is truncated, not rounded.
        QTest::addColumn<double>("effort");
        QTest::addColumn<double>("filled");  // fraction of the bar's width
        QTest::newRow("0 is empty") << 0.0 << 0.0;
        QTest::newRow("negative is empty") << -20.0 << 0.0;
        QTest::newRow("half") << 50.0 << 0.5;
        QTest::newRow("a third, truncated") << 33.3 << 0.333;
        QTest::newRow("150 is clipped at the edge") << 150.0 << 1.0;
    }
    void effortBar()
    {
        QFETCH(double, effort);
        QFETCH(double, filled);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        screen->SetEffort(effort);
        // The whole screen is grabbed, so the bar's colours are checked as painted within its
        // group.
        const QImage image = screen->grab().toImage();
        auto* bar = Child<PowerBar>("label_effort");
        // The bar's rectangle mapped into screen coordinates, to index the grabbed image.
        const QRect rect(bar->mapTo(screen.get(), QPoint(0, 0)), bar->size());
        // A minimum size keeps the probes at 1, end/2 and end-2 inside the bar.
        QVERIFY(rect.width() > 20 && rect.height() > 6);
        const int y = rect.center().y();
        // Clamping to 0 and the width makes -20 give 0 and 150 give the full width, matching the
        // filled fractions 0.0 and 1.0.
        const int end = std::clamp(PowerBar::BarWidth(rect.width(), effort), 0, rect.width());
        QCOMPARE(end, int(rect.width() * filled));
        // An empty bar is probed once, near its left edge, for the background.
        if (end > 0) {
            for (int x : {1, end / 2, end - 2})
                COMPARE_PIXEL(image, QPoint(rect.left() + x, y), QColor(Qt::white));
        } else {
            COMPARE_PIXEL(image, QPoint(rect.left() + 1, y), QColor(Qt::black));
        }
        // Beside the bar: black up to the right edge, and beyond it inside the group's margin.
        COMPARE_PIXEL(image, QPoint(rect.left() + end + 2, y), QColor(Qt::black));
        // Two pixels beyond the bar's right edge, inside the group's margin.
        COMPARE_PIXEL(image, QPoint(rect.right() + 2, y), QColor(Qt::black));
    }

    // Walks the pages: Track leads from page 0 to 1, Select Track from 1 to 2, and Back from 2 to
    // 0. PageMode always equals the stack's index, and each page has its own key captions.
    void softKeys()
    {
        screen->show();
        auto* stack = Child<QStackedWidget>("stackedWidget_content");
        const QStringList main = Captions("Current\nThrottle", "Distance\nStart", "Track");
        // Keys that do nothing.
        for (const QString caption : {"Current\nThrottle", "Distance\nStart"}) {
            Click(caption);
            QCOMPARE(screen->PageMode(), 0);
            QCOMPARE(Keys(), main);
        }
        // Top 5 has no caption; clicking it leaves the page unchanged.
        QTest::mouseClick(Key(true, 5), Qt::LeftButton);
        QCOMPARE(screen->PageMode(), 0);
        Click("Track");
        QCOMPARE(screen->PageMode(), 1);
        QCOMPARE(stack->currentIndex(), 1);
        QCOMPARE(Keys(), Captions("Select\nTrack", "Display\nTrack"));
        // Display Track keeps page 1.
        Click("Display\nTrack");
        QCOMPARE(screen->PageMode(), 1);
        Click("Select\nTrack");
        QCOMPARE(screen->PageMode(), 2);
        QCOMPARE(stack->currentIndex(), 2);
        QCOMPARE(Keys(), Captions("Load\nTrack", "Back\n"));
        // Nothing listed, nothing chosen: loading does nothing.
        Click("Load\nTrack");
        QCOMPARE(screen->PageMode(), 2);
        Click("Back\n");
        QCOMPARE(screen->PageMode(), 0);
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(Keys(), main);
    }

    // Rows: 1 reached, 2 stop, 3 reached, 4 end: the milepoint of row 1, the destination of row 2.
    void followScan_data()
    {
        // current is the expected CurrentEntryIndex, with -1 for none. Milepoints show one
        // decimal, so 7.06 gives "7.1". With a single entry the index is 0, but the texts keep
        // their initial values "101" and "".
        QTest::addColumn<QVector<TimeTableEntry>>("entries");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("milepoint");
        QTest::addColumn<QString>("destination");
        const float lat = 50.0f, lon = 8.0f, far = 51.0f;
        QTest::newRow("stop after reached") << QVector<TimeTableEntry>{Entry(lat, lon, 1.3f), Entry(far, lon, 2, "Halt", Haltestelle),
                                                                     Entry(lat, lon, 3), Entry(far, lon, 4, "Ende", Ende)}
                                            << 0 << "1.3" << "Halt";
        QTest::newRow("reached stop is both") << QVector<TimeTableEntry>{Entry(far, lon, 1, "Früh", Haltestelle), Entry(lat, lon, 7.06f, "Hier", Ende),
                                                                       Entry(far, lon, 9, "Später", Haltestelle)}
                                              << 1 << "7.1" << "Hier";
        QTest::newRow("last reached before stop") << QVector<TimeTableEntry>{Entry(lat, lon, 1), Entry(far, lon, 2), Entry(lat, lon, 3),
                                                                           Entry(far, lon, 4, "Ziel", Haltestelle)}
                                                  << 2 << "3.0" << "Ziel";
        QTest::newRow("nothing reached keeps texts") << QVector<TimeTableEntry>{Entry(far, lon, 1, "A", Haltestelle), Entry(far, lon, 2)}
                                                     << -1 << "101" << "";
        QTest::newRow("one entry is not followed") << QVector<TimeTableEntry>{Entry(lat, lon, 5, "A", Ende)} << 0 << "101" << "";
    }
    void followScan()
    {
        QFETCH(QVector<TimeTableEntry>, entries);
        QFETCH(int, current);
        QFETCH(QString, milepoint);
        QFETCH(QString, destination);
        // The file is written before the selection page opens, so it is in the listing.
        const QString path = WriteTimeTablePlan("plan.tfp", "P1", entries);
        Click("Track");
        Click("Select\nTrack");
        SelectRowOf("plan.tfp");
        Click("Load\nTrack");
        // Position is set after the load and before Update, which is where the scan runs.
        train.latitude = 50.0f;
        train.longitude = 8.0f;
        QCOMPARE(screen->PageMode(), 1);
        QCOMPARE(screen->Plan().FilePath, path);
        screen->Update();
        QCOMPARE(screen->CurrentEntryIndex(), current);
        QCOMPARE(Text("label_milepoint"), milepoint);
        QCOMPARE(Text("label_destination"), destination);
        // The track name shows the schedule id only for plans with at least two entries.
        QCOMPARE(Text("label_trackname"), QString(entries.size() < 2 ? "" : "P1"));
    }

    void toleranceBoundary_data()
    {
        // With tolerance 50, the expectation in toleranceBoundary counts an entry as reached up to
        // 0.05 km.
        QTest::addColumn<double>("km");
        QTest::addColumn<bool>("reached");
        QTest::newRow("0.049 km") << 0.049 << true;
        QTest::newRow("0.051 km") << 0.051 << false;
    }
    void toleranceBoundary()
    {
        QFETCH(double, km);
        QFETCH(bool, reached);
        // Set before loading; the reached entry sits between two entries at latitude 51 that are
        // never reached.
        settings->SetEbulaTolerance(50);
        train.latitude = 50.0f;
        train.longitude = 8.0f;
        const float lat = North(50.0f, km);
        QCOMPARE(double(GreatCircleDistance(lat, 8.0f, 50.0f, 8.0f)) <= 0.05, reached);
        WriteTimeTablePlan("plan.tfp", "P", {Entry(51, 8, 1), Entry(lat, 8.0f, 2.5f), Entry(51, 8, 3)});
        Click("Track");
        Click("Select\nTrack");
        SelectRowOf("plan.tfp");
        Click("Load\nTrack");
        screen->Update();
        QCOMPARE(screen->CurrentEntryIndex(), reached ? 1 : -1);
        QCOMPARE(Text("label_milepoint"), QString(reached ? "2.5" : "101"));
    }

    // Listing: near plans only when a position is known; road maps as "nur Strecke";
    // unreadable and refused files left out.
    void listing_data()
    {
        // With a position, near.tfp is listed because its first entry is at the train, while
        // far.tfp, 1.001 km away, and CAPS.TFP at 52 are left out; road maps are listed either
        // way. Without a position, every readable plan is listed, including CAPS.TFP.
        QTest::addColumn<bool>("position");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("near the train") << true
                                        << QStringList{"M||nur Strecke|map.sfp", "Near|Szenario Near|NNear|near.tfp",
                                                       "Stray||nur Strecke|stray.sfp"};
        QTest::newRow("no position") << false
                                     << QStringList{"Caps|Szenario Caps|NCaps|CAPS.TFP", "Far|Szenario Far|NFar|far.tfp",
                                                    "M||nur Strecke|map.sfp", "Near|Szenario Near|NNear|near.tfp",
                                                    "Stray||nur Strecke|stray.sfp"};
    }
    void listing()
    {
        QFETCH(bool, position);
        QFETCH(QStringList, rows);
        WriteTimeTablePlan("near.tfp", "Near", {Entry(50, 8, 0), Entry(North(50, 0.999), 8.0f, 1)});
        WriteTimeTablePlan("far.tfp", "Far", {Entry(North(50, 1.001), 8.0f, 0), Entry(52, 8, 1)});
        WriteTimeTablePlan("CAPS.TFP", "Caps", {Entry(52, 8, 0)});
        WriteRoadMapPlan("map.sfp", "M", {Entry(North(50, 0.5), 8.0f, 0)});
        // A road map among the timetables is refused by the reader; a folder is no file.
        WriteRoadMapPlan("stray.sfp", "Stray", {Entry(50, 8, 0)});
        // Copies a road map into the timetable folder under a timetable suffix; its row is not
        // expected.
        QFile::copy(work + "/roadsections/stray.sfp", work + "/traintimetables/stray.tfp");
        // A folder named like a plan; it must not be listed.
        QDir().mkpath(work + "/traintimetables/folder.tfp");
        if (position) {
            train.latitude = 50.0f;
            train.longitude = 8.0f;
        } else {
            train.latitude = 50.0f;  // longitude 0: no position
        }
        // Confirms that 0.999 km and 1.001 km fall on either side of 1 km, the split the expected
        // rows rely on.
        QVERIFY(GreatCircleDistance(North(50, 0.999), 8.0f, 50, 8) < 1.0f);
        QVERIFY(GreatCircleDistance(North(50, 1.001), 8.0f, 50, 8) >= 1.0f);
        Click("Track");
        Click("Select\nTrack");
        QStringList expected = rows;
        expected.sort();
        QCOMPARE(Rows(), expected);
        // Tooltips hold absolute paths, which Rows and SelectRowOf reduce to file names.
        QVERIFY(QFileInfo(Child<QTableWidget>("tableWidget_tracks")->item(0, 0)->toolTip()).isAbsolute());
    }

    // A failed load shows the box, keeps the selection page and the plan being followed.
    void failedLoadKeepsThePlan_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("no entries") << "empty.tfp";
        // CAPS.TFP is listed when there is no position, yet loading it fails.
        QTest::newRow("suffix in capitals") << "CAPS.TFP";
    }
    void failedLoadKeepsThePlan()
    {
        QFETCH(QString, file);
        // Longitude stays 0, so there is no position and every plan is listed, including the ones
        // made to fail.
        train.latitude = 50.0f;
        const QString good = WriteTimeTablePlan("good.tfp", "Good", {Entry(50, 8, 1), Entry(51, 8, 2)});
        WriteTimeTablePlan("empty.tfp", "Empty", {});
        WriteTimeTablePlan("CAPS.TFP", "Caps", {Entry(50, 8, 1), Entry(51, 8, 2)});
        Click("Track");
        Click("Select\nTrack");
        SelectRowOf("good.tfp");
        {
            DebugOutputCapture debug;
            Click("Load\nTrack");
            QVERIFY(debug.Text().contains("Plan loaded: "));
            QVERIFY(debug.Text().contains(good));
        }
        // Back to the selection page, because a successful load switches to page 1.
        Click("Select\nTrack");
        SelectRowOf(file);
        DebugOutputCapture debug;
        // Answers the modal box that the failed load opens, so Click returns; it records the box
        // as "title|text".
        ModalBoxAnswerer answerer;
        Click("Load\nTrack");
        QCOMPARE(answerer.Answered(), QStringList{"Lokarion|Error\nPlan not loaded"});
        QVERIFY(debug.Text().contains("Plan not loaded: "));
        QCOMPARE(screen->PageMode(), 2);
        // Path and entries of the earlier plan stay in place after the failed load.
        QCOMPARE(screen->Plan().FilePath, good);
        QCOMPARE(screen->Plan().Entries.size(), 2);
    }

    // The map's name becomes the schedule id and track name. The first entry is at the train,
    // giving milepoint "1.0". No entry has a station, so the destination stays empty.
    void roadMapLoads()
    {
        WriteRoadMapPlan("line.sfp", "Linie", {Entry(50, 8, 1), Entry(50.5f, 8, 2)});
        train.latitude = 50.0f;
        train.longitude = 8.0f;
        Click("Track");
        Click("Select\nTrack");
        SelectRowOf("line.sfp");
        Click("Load\nTrack");
        QCOMPARE(screen->PageMode(), 1);
        QCOMPARE(screen->Plan().ScheduleID, QString("Linie"));
        screen->Update();
        QCOMPARE(Text("label_trackname"), QString("Linie"));
        QCOMPARE(Text("label_milepoint"), QString("1.0"));
        QCOMPARE(Text("label_destination"), QString());
    }

    // The screen closed and deleted while the box is open.
    void deletedWhileBoxOpen()
    {
        // An empty plan makes Load Track fail and open the modal box, whose event loop is running
        // when the deletion timer fires.
        WriteTimeTablePlan("empty.tfp", "Empty", {});
        Click("Track");
        Click("Select\nTrack");
        SelectRowOf("empty.tfp");
        // Released so the unique_ptr does not delete the screen again; cleanup then finds it
        // empty.
        WidgetES44AC* raw = screen.release();
        // Becomes null once the screen is deleted.
        QPointer<WidgetES44AC> guard(raw);
        // Fires inside the box's event loop, 50 ms after the click.
        QTimer::singleShot(50, raw, [raw] { raw->deleteLater(); });
        // Should the deletion wait for the box after all, the box is closed so the test ends.
        QTimer::singleShot(3000, [] {
            // Closes any modal box still open, so a box waiting on the deletion cannot block the
            // test.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        // The key's signal directly: a simulated click would send its release to the deleted key.
        emit raw->findChild<ClickedLabelUs*>("label_top_0")->clicked();
        // Carries out a deleteLater that is still pending once the box's loop has ended.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        // No box may remain open after the screen is gone.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void gradeLine_data()
    {
        QTest::addColumn<double>("grade");
        QTest::addColumn<int>("end");
        // The end height is 200 minus four pixels per per mille of grade: 0.01 is 10 per mille,
        // giving 200 - 40 = 160, and -0.005 gives 200 + 20 = 220.
        QTest::newRow("0") << 0.0 << 200;
        QTest::newRow("0.01") << 0.01 << 160;
        QTest::newRow("-0.005") << -0.005 << 220;
    }
    // From the middle of the left edge, four pixels per per mille of grade.
    void gradeLine()
    {
        QFETCH(double, grade);
        QFETCH(int, end);
        // The line starts at half the height, 200 for 400.
        QCOMPARE(WidgetTrack::StartHeight(400), 200);
        QCOMPARE(WidgetTrack::EndHeight(grade, 200), end);
        WidgetTrack track;
        QPalette look;
        look.setColor(QPalette::WindowText, Qt::white);
        track.setPalette(look);
        track.SetGrade(grade);
        const int width = 400;
        const QImage image = WidgetImage::Render(track, QSize(width, 400), Qt::black);
        // Probes along the straight line from (0, 200) to (width, end); for grade 0.01 at x = 200,
        // y = 200 - 40 * 200 / 400 = 180. Brightest within radius 1 allows for rounding and
        // anti-aliasing.
        for (int x : {2, width / 2, width - 3}) {
            const double y = 200 + double(end - 200) * x / width;
            const QColor probe = WidgetImage::Brightest(image, QPoint(x, qRound(y)), 1);
            QVERIFY2(probe.red() > 100, qPrintable(QString("no line at %1,%2").arg(x).arg(y)));
        }
        // At x = 200 the line lies between 180 and 210 in every row, so y = 100 must still show
        // the black background.
        QCOMPARE(image.pixelColor(width / 2, 100), QColor(Qt::black));
        // A non-finite grade draws a level line.
        QCOMPARE(WidgetTrack::EndHeight(std::numeric_limits<double>::quiet_NaN(), 200), 200);
    }
};

// The generated moc file included after it carries the meta-object for the Q_OBJECT class defined
// in this source file.
LOKARION_TEST_MAIN(TestWidgetES44AC)
#include "tst_WidgetES44AC.moc"
