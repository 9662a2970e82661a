/*
 * Drives the timetable-choosing page through its public calls and child widgets, using plan files
 * written fresh into the test work folder before every test. init() rebuilds a timetable folder
 * with three .tfp files and a road-map folder with two .sfp files, so each test starts from the
 * same five plans and adds its own files on top. Rows() flattens the table into
 * "name|scenario|number|file" strings, and most checks compare these after Sorted() because the
 * table's own order is not part of the expectation. The usual order of calls is construct,
 * RefreshTable (through MakePage), then clicks, key strokes or LoadPlans plus RefreshTable, then a
 * look at rows, the chosen path or the sigDebugString signal.
 */
#include "AppSettings.h"
#include "CabFaces.h"
#include "DebugOutputCapture.h"
#include "PlanFiles.h"
#include "ScreenInfo.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetLoadTimeTable.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Builds a timetable file as CRLF header lines followed by `entries` semicolon rows. extraHeader
// is pasted in verbatim, so it must end in "\r\n" itself. With entries = 2 the body is
// "0;50.5;7.5;0;80;Bf 0;08:00:00;08:01:00;3;" and then the same row with 1.
QByteArray TimeTableFile(const QString& scheduleId, const QString& scenario, const QString& trainNumber,
                         int entries, const QString& extraHeader = {})
{
    // The description is "Beschreibung " plus the schedule id, which is what the "description"
    // search row matches: "beschreibung re 1 m" hits only "Beschreibung RE 1 Morgen".
    QByteArray bytes = ("ScheduleID=" + scheduleId + "\r\nScenario=" + scenario + "\r\nTrainNumber=" + trainNumber
                        + "\r\nDescription=Beschreibung " + scheduleId + "\r\n" + extraHeader + "FileType=2\r\n")
                           .toUtf8();
    for (int i = 0; i < entries; ++i)
        bytes += QByteArray::number(i) + ";50.5;7.5;" + QByteArray::number(i) + ";80;Bf " + QByteArray::number(i)
                 + ";08:00:00;08:01:00;3;\r\n";
    return bytes;
}

// Builds a road-map file: a Name header, FileType=1, then `entries` rows with "Punkt" and zeroed
// trailing fields. With entries = 0 it is a header alone, which the loading tests expect to fail.
QByteArray RoadMapFile(const QString& name, int entries)
{
    QByteArray bytes = ("Name=" + name + "\r\nFileType=1\r\n").toUtf8();
    for (int i = 0; i < entries; ++i)
        bytes += QByteArray::number(i) + ";50.5;7.5;" + QByteArray::number(i) + ";80;Punkt;;0;0;\r\n";
    return bytes;
}

// Random bytes that happen to hold ";" enough to make entries of either format, but no header.
QByteArray NoiseWithSeparators()
{
    // 40 lines of 12 fields, each field 9 bytes plus ';', and each line ends in "\n", so every
    // line has exactly 12 separators and the result is 40 × 121 = 4840 bytes.
    QByteArray bytes;
    // A fixed seed gives identical bytes on every call. loadingSaysWhatItDid relies on this,
    // because it parses one copy in memory and writes another to disk.
    unsigned seed = 7;
    for (int line = 0; line < 40; ++line) {
        for (int field = 0; field < 12; ++field) {
            for (int i = 0; i < 9; ++i) {
                seed = seed * 1103515245u + 12345u;
                char c = char((seed >> 16) % 256);
                // Line breaks, ';' and '=' are replaced, so no field can be split, no extra
                // separator appears, and no line can read as a "key=value" header.
                if (c == '\n' || c == '\r' || c == ';' || c == '=')
                    c = 'q';
                bytes += c;
            }
            bytes += ';';
        }
        bytes += "\n";
    }
    return bytes;
}

// Every row of the table as "name|scenario|train number|path".
QStringList Rows(const QTableWidget* table)
{
    // The file column comes from the tool tip of the name cell, cut down to the file name, so two
    // rows with equal texts from different files still differ.
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* name = table->item(row, 0);
        const QTableWidgetItem* scenario = table->item(row, 1);
        const QTableWidgetItem* number = table->item(row, 2);
        // Returns a single marker string instead of crashing on a null cell, so the comparison
        // fails and shows the row index.
        if (!name || !scenario || !number)
            return {"missing cell in row " + QString::number(row)};
        rows << QStringList{name->text(), scenario->text(), number->text(), QFileInfo(name->toolTip()).fileName()}
                    .join('|');
    }
    return rows;
}

// While it exists, this process can open no further file, as if a file had no read permission
// (which a test run as root cannot arrange).
class NoMoreOpenFiles
{
public:
    // Lowers the soft limit on open descriptors to the lowest free one. Any open then needs a
    // descriptor at or above the limit and is refused, even for root.
    NoMoreOpenFiles()
    {
        getrlimit(RLIMIT_NOFILE, &saved);
        // Every descriptor below the lowest free one is taken: a limit there refuses the next.
        const int lowest = dup(0);
        close(lowest);
        rlimit limit = saved;
        limit.rlim_cur = rlim_t(lowest);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    // Restores the saved limit. Instances are kept to a tight block so that Qt and later tests can
    // open files again.
    ~NoMoreOpenFiles() { setrlimit(RLIMIT_NOFILE, &saved); }
    NoMoreOpenFiles(const NoMoreOpenFiles&) = delete;
    NoMoreOpenFiles& operator=(const NoMoreOpenFiles&) = delete;

private:
    // The limit read at construction, restored by the destructor.
    rlimit saved{};
};

// Takes the list by value and sorts the copy, for order-independent comparisons of a table whose
// sorting is enabled.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}
}

// Test fixture. It shares one AppSettings and the folder paths across all tests, while init()
// resets the files before each test.
class TestWidgetLoadTimeTable : public QObject
{
    Q_OBJECT

private:
    // Work folder read from the test settings; the two plan folders below are derived from it.
    QString work;
    QString timetables;
    QString roadmaps;
    // Created once in initTestCase and passed by raw pointer to every page, so it must outlive
    // every page a test makes.
    std::unique_ptr<AppSettings> settings;

    // The page is given the timetable folder and the Qt::Dialog flag. RefreshTable is called
    // because the table stays empty until asked (see form()).
    std::unique_ptr<WidgetLoadTimeTable> MakePage()
    {
        auto page = std::make_unique<WidgetLoadTimeTable>(settings.get(), timetables, nullptr, Qt::Dialog);
        page->RefreshTable();
        return page;
    }

    // The child lookups go by object name; a renamed widget yields null here and the test fails at
    // its first use.
    QTableWidget* Table(WidgetLoadTimeTable& page) { return page.findChild<QTableWidget*>("tableWidget_files"); }
    QCheckBox* ShowTracks(WidgetLoadTimeTable& page) { return page.findChild<QCheckBox*>("checkBox_show_tracks"); }
    QLineEdit* Search(WidgetLoadTimeTable& page) { return page.findChild<QLineEdit*>("lineEdit_search"); }

private slots:
    void initTestCase()
    {
        // The settings file is written before AppSettings is constructed, so that AppSettings
        // reads the test work folder.
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
        work = settings->GetWorkFolder();
        // Stops the run if the work folder is anything else, since init() removes the plan folders
        // recursively.
        QCOMPARE(work, TestSettingsFile::WorkFolder());
        timetables = work + "/traintimetables";
        roadmaps = work + "/roadsections";
    }

    void init()
    {
        // Every test starts from empty folders, so files added by one test never reach the next.
        QDir(timetables).removeRecursively();
        QDir(roadmaps).removeRecursively();
        QVERIFY(QDir().mkpath(timetables));
        QVERIFY(QDir().mkpath(roadmaps));
        // The mix of upper- and lower-case names and extensions (A-abend.TFP, Dueren.SFP) checks
        // both extension matching and case-insensitive ordering.
        QVERIFY(TestFiles::Write(timetables + "/b-morgen.tfp", TimeTableFile("RE 1 Morgen", "Frühverkehr", "10123", 3)));
        QVERIFY(TestFiles::Write(timetables + "/A-abend.TFP",
                                 TimeTableFile("RE 1 Abend", "Spätverkehr", "10199", 2, "Nickname=Lokführer\r\n")));
        // A timetable with no entries is listed but fails to load (see getTimeTable).
        QVERIFY(TestFiles::Write(timetables + "/c-leer.tfp", TimeTableFile("Leer", "Nichts", "1", 0)));
        QVERIFY(TestFiles::Write(roadmaps + "/koeln.sfp", RoadMapFile("Köln - Aachen", 4)));
        // A road map with no entries, also expected to fail when loaded.
        QVERIFY(TestFiles::Write(roadmaps + "/Dueren.SFP", RoadMapFile("Düren - Heimbach", 0)));
    }

    // Drops the screen override set by fontFollowsTheScreen, so later pages see the real screen
    // values.
    void cleanup() { ScreenInfo::ClearOverride(); }

    void form()
    {
        // Built without RefreshTable, so the final check can see the table still empty.
        WidgetLoadTimeTable page(settings.get(), timetables);
        QCOMPARE(page.objectName(), QString("WidgetLoadTimeTable"));
        QTableWidget* table = Table(page);
        QVERIFY(table);
        QCOMPARE(page.tableWidget_files(), table);
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("Strecke"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Scenario"));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("Zug Nr."));
        QVERIFY(table->horizontalHeaderItem(0)->font().bold());
        QVERIFY(table->isSortingEnabled());
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(ShowTracks(page)->text(), QString("Streckenpläne anzeigen "));
        QVERIFY(!ShowTracks(page)->isChecked());
        QCOMPARE(Search(page)->placeholderText(), QString("suche"));
        QCOMPARE(page.findChild<QToolButton*>("toolButton_clearsearch")->text(), QString("X"));
        QCOMPARE(table->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0, 128, 128));
        QCOMPARE(table->palette().color(QPalette::Active, QPalette::Highlight), QColor(0, 128, 128));
        // The table stays empty until the scene asks for it.
        QCOMPARE(table->rowCount(), 0);
    }

    void fontFollowsTheScreen()
    {
        ScreenInfo::SetOverride({144.0, 96.0});
        // The capture starts before the page is constructed, because the DPI lines checked below
        // are logged during construction.
        DebugOutputCapture capture;
        WidgetLoadTimeTable page(settings.get(), timetables);
        QCOMPARE(Table(page)->font().pointSize(), 15);
        QCOMPARE(Table(page)->font().family(), CabFaces::Family("Arial"));
        QVERIFY2(capture.Text().contains("Scene ScreenDPI:  144"), qPrintable(capture.Text()));
        QVERIFY(capture.Text().contains("Scene RenderDPI:  96"));
        QVERIFY(capture.Text().contains("Scene Font small point size:  15"));
    }

    void listPlanFiles()
    {
        // A hidden plan, a file with another extension, a directory named like a plan, and a road
        // map placed in the timetable folder. Only the visible regular files with a plan extension
        // are expected back.
        QVERIFY(TestFiles::Write(timetables + "/.versteckt.tfp", TimeTableFile("x", "x", "x", 1)));
        QVERIFY(TestFiles::Write(timetables + "/notiz.txt", "x"));
        QVERIFY(QDir().mkpath(timetables + "/ordner.tfp"));
        QVERIFY(TestFiles::Write(timetables + "/Z.sfp", RoadMapFile("z", 1)));
        WidgetLoadTimeTable page(settings.get(), timetables);
        // The order is A, b, c, Z, which is case-insensitive: a plain byte order would put "Z.sfp"
        // before "b-morgen.tfp".
        QCOMPARE(page.ListPlanFiles(timetables), (QStringList{"A-abend.TFP", "b-morgen.tfp", "c-leer.tfp", "Z.sfp"}));
        // A folder that does not exist gives an empty list, not an error.
        QCOMPARE(page.ListPlanFiles(work + "/missing"), QStringList());
    }

    void roadMapsOnRequest()
    {
        auto page = MakePage();
        QTableWidget* table = Table(*page);
        const QStringList timetableRows{"RE 1 Abend|Spätverkehr|10199|A-abend.TFP",
                                        "RE 1 Morgen|Frühverkehr|10123|b-morgen.tfp", "Leer|Nichts|1|c-leer.tfp"};
        QCOMPARE(Sorted(Rows(table)), Sorted(timetableRows));

        // Ticking the box adds both road maps, with empty scenario and number cells; the second
        // click removes them again.
        ShowTracks(*page)->click();
        QStringList withRoadMaps = timetableRows;
        withRoadMaps << "Köln - Aachen|||koeln.sfp"
                     << "Düren - Heimbach|||Dueren.SFP";
        QCOMPARE(Sorted(Rows(table)), Sorted(withRoadMaps));

        ShowTracks(*page)->click();
        QCOMPARE(Sorted(Rows(table)), Sorted(timetableRows));
    }

    // A road-map file name is tried as a timetable in the page's folder first.
    void sameNameInBothFolders()
    {
        // A timetable saved under the road map's file name, in the timetable folder.
        QVERIFY(TestFiles::Write(timetables + "/koeln.sfp", TimeTableFile("Fahrplan Köln", "S", "7", 1)));
        auto page = MakePage();
        ShowTracks(*page)->click();
        const QStringList rows = Rows(Table(*page));
        // Both the timetable row and the road-map row carry the timetable's contents, because the
        // road-map name is read from the page's folder first.
        QCOMPARE(rows.filter("koeln.sfp").size(), 2);
        QCOMPARE(rows.filter("Fahrplan Köln|S|7|koeln.sfp").size(), 2);
    }

    // Each row pairs typed text with the files that remain while road maps are shown. Every
    // expectation keeps both road maps, matched or not, and matching ignores case, including
    // umlauts ("SPÄT" finds "Spätverkehr").
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("two characters filter nothing")
            << "zz" << QStringList{"A-abend.TFP", "b-morgen.tfp", "c-leer.tfp", "Dueren.SFP", "koeln.sfp"};
        QTest::newRow("scenario, any case")
            << "SPÄT" << QStringList{"A-abend.TFP", "Dueren.SFP", "koeln.sfp"};
        QTest::newRow("nickname") << "FÜHRER" << QStringList{"A-abend.TFP", "Dueren.SFP", "koeln.sfp"};
        QTest::newRow("description") << "beschreibung re 1 m"
                                     << QStringList{"b-morgen.tfp", "Dueren.SFP", "koeln.sfp"};
        QTest::newRow("path") << "-leer.t" << QStringList{"c-leer.tfp", "Dueren.SFP", "koeln.sfp"};
        QTest::newRow("folder in the path matches all")
            << "traintimetables" << QStringList{"A-abend.TFP", "b-morgen.tfp", "c-leer.tfp", "Dueren.SFP", "koeln.sfp"};
        // "10123" is b-morgen's train number, yet b-morgen drops out, so the number column is not
        // part of the match.
        QTest::newRow("train number is not searched") << "10123" << QStringList{"Dueren.SFP", "koeln.sfp"};
        QTest::newRow("no match keeps the road maps") << "x!z" << QStringList{"Dueren.SFP", "koeln.sfp"};
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, files);
        auto page = MakePage();
        // Road maps are switched on first, so their rows can be checked against the filter.
        ShowTracks(*page)->click();
        // keyClicks types one character at a time, and each keystroke may rebuild the table.
        QTest::keyClicks(Search(*page), text);
        QStringList shown;
        for (const QString& row : Rows(Table(*page)))
            shown << row.section('|', 3);
        QCOMPARE(Sorted(shown), Sorted(files));
    }

    void searchShortenedAndCleared()
    {
        auto page = MakePage();
        QTableWidget* table = Table(*page);
        // Three characters are enough to filter: only "Spätverkehr" contains "PÄT".
        QTest::keyClicks(Search(*page), "PÄT");
        QCOMPARE(Rows(table), QStringList{"RE 1 Abend|Spätverkehr|10199|A-abend.TFP"});
        // After the backspace the text is two characters long and the table keeps its single row.
        // This agrees with the "zz" search row, which filters nothing: text under three characters
        // leaves the last result in place.
        QTest::keyClick(Search(*page), Qt::Key_Backspace);
        QCOMPARE(Search(*page)->text(), QString("PÄ"));
        QCOMPARE(Rows(table).size(), 1);

        // Clearing the box does rebuild: all three timetables return.
        page->findChild<QToolButton*>("toolButton_clearsearch")->click();
        QCOMPARE(Search(*page)->text(), QString());
        QCOMPARE(Rows(table).size(), 3);
    }

    // Each rebuild shows the folder as it is at that keystroke, whatever was read before.
    void rebuildAfterFolderChange_data()
    {
        QTest::addColumn<QString>("file");
        // Empty: the file is removed; "same": it stays as it is.
        QTest::addColumn<QByteArray>("bytes");
        // Seconds added to the file's previous modification time after the write.
        QTest::addColumn<int>("later");
        QTest::addColumn<QStringList>("rows");
        const QString abend = "RE 1 Abend|Spätverkehr|10199|A-abend.TFP";
        const QString morgen = "RE 1 Morgen|Frühverkehr|10123|b-morgen.tfp";
        const QString leer = "Leer|Nichts|1|c-leer.tfp";
        // "same" leaves the file untouched, which checks that a rebuild over an unchanged folder
        // gives the same rows.
        QTest::newRow("unchanged") << "b-morgen.tfp" << QByteArray("same") << 0
                                   << QStringList{abend, morgen, leer};
        QTest::newRow("replaced, other size")
            << "b-morgen.tfp" << TimeTableFile("RE 1 Vormittag", "Frühverkehr", "10123", 3) << 0
            << QStringList{abend, "RE 1 Vormittag|Frühverkehr|10123|b-morgen.tfp", leer};
        // "Morgen" and "Mittag", "10123" and "10124": the same number of bytes.
        QTest::newRow("replaced, same size, later time")
            << "b-morgen.tfp" << TimeTableFile("RE 1 Mittag", "Frühverkehr", "10124", 3) << 10
            << QStringList{abend, "RE 1 Mittag|Frühverkehr|10124|b-morgen.tfp", leer};
        QTest::newRow("removed") << "b-morgen.tfp" << QByteArray() << 0 << QStringList{abend, leer};
        QTest::newRow("added") << "d-neu.tfp" << TimeTableFile("RE 9", "Neu", "9", 1) << 0
                               << QStringList{abend, morgen, leer, "RE 9|Neu|9|d-neu.tfp"};
        // The file keeps its .tfp name but now holds a road map, so it drops out of the timetable
        // list even though its path still matches the search.
        QTest::newRow("timetable became a road map")
            << "b-morgen.tfp" << RoadMapFile("Strecke", 2) << 0 << QStringList{abend, leer};
        // Same size and an older modification time, yet the new contents are expected, so a
        // rebuild cannot keep an earlier reading just because the size matches and the time did
        // not advance.
        QTest::newRow("replaced, same size, earlier time")
            << "b-morgen.tfp" << TimeTableFile("RE 1 Mittag", "Frühverkehr", "10124", 3) << -100
            << QStringList{abend, "RE 1 Mittag|Frühverkehr|10124|b-morgen.tfp", leer};
    }

    void rebuildAfterFolderChange()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(int, later);
        QFETCH(QStringList, rows);
        auto page = MakePage();
        QTableWidget* table = Table(*page);
        // "tim" occurs in every timetable's path ("traintimetables").
        QTest::keyClicks(Search(*page), "tim");
        const QStringList before{"RE 1 Abend|Spätverkehr|10199|A-abend.TFP",
                                 "RE 1 Morgen|Frühverkehr|10123|b-morgen.tfp", "Leer|Nichts|1|c-leer.tfp"};
        QCOMPARE(Sorted(Rows(table)), Sorted(before));

        const QString path = timetables + "/" + file;
        // An empty byte array means removal. QByteArray() in the "removed" row is the only empty
        // one.
        if (bytes.isEmpty()) {
            QVERIFY(QFile::remove(path));
        } else if (bytes != "same") {
            // The old time is read before the write, so that `later` is counted from it rather
            // than from the write.
            const QDateTime modified = QFileInfo(path).lastModified();
            QVERIFY(TestFiles::Write(path, bytes));
            if (later) {
                QFile written(path);
                // QFileDevice::setFileTime needs an open file. Append mode avoids truncating the
                // bytes just written.
                QVERIFY(written.open(QIODevice::Append));
                QVERIFY(written.setFileTime(modified.addSecs(later), QFileDevice::FileModificationTime));
            }
        }

        // "tim" becomes "time", a rebuild over the changed folder.
        QTest::keyClick(Search(*page), Qt::Key_E);
        QCOMPARE(Sorted(Rows(table)), Sorted(rows));
        // A page that never read the folder before lists the same.
        auto fresh = MakePage();
        QTest::keyClicks(Search(*fresh), "time");
        QCOMPARE(Sorted(Rows(Table(*fresh))), Sorted(rows));
        // And the next keystroke over the unchanged folder too.
        QTest::keyClick(Search(*page), Qt::Key_T);
        QCOMPARE(Sorted(Rows(table)), Sorted(rows));
    }

    void selection()
    {
        auto page = MakePage();
        QTableWidget* table = Table(*page);
        // After a refresh no row is current.
        QCOMPARE(table->currentRow(), -1);
        // With no row current, moving up lands on row 0 rather than staying at -1.
        page->SelectPreviousRow();
        QCOMPARE(table->currentRow(), 0);
        page->SelectNextRow();
        page->SelectNextRow();
        QCOMPARE(table->currentRow(), 2);
        // Moving down at the last row stays there: there is no wrap-around.
        page->SelectNextRow();
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table->selectionModel()->selectedRows().first().row(), 2);
        // Three selected items means the whole row, one per column.
        QCOMPARE(table->selectedItems().size(), 3);
        page->SelectPreviousRow();
        page->SelectPreviousRow();
        page->SelectPreviousRow();
        QCOMPARE(table->currentRow(), 0);
        QCOMPARE(table->selectedItems().size(), 3);

        auto fresh = MakePage();
        // Clears the current cell, to check that moving down from nothing also starts at row 0.
        Table(*fresh)->setCurrentCell(-1, -1);
        fresh->SelectNextRow();
        QCOMPARE(Table(*fresh)->currentRow(), 0);

        // The timetable folder is deleted, so the page made next has no rows, and both moves must
        // leave it with no current row.
        QDir(timetables).removeRecursively();
        auto empty = MakePage();
        empty->SelectNextRow();
        empty->SelectPreviousRow();
        QCOMPARE(Table(*empty)->currentRow(), -1);
        QVERIFY(Table(*empty)->selectedItems().isEmpty());
    }

    void getTimeTable()
    {
        auto page = MakePage();
        ShowTracks(*page)->click();
        QTableWidget* table = Table(*page);
        // Finds a row by the tail of its path, because sorting makes row indexes unpredictable. It
        // returns -1 when no row matches.
        auto rowOf = [table](const QString& file) {
            for (int row = 0; row < table->rowCount(); ++row)
                if (table->item(row, 0)->toolTip().endsWith("/" + file))
                    return row;
            return -1;
        };

        DebugOutputCapture capture;
        TrainTimeTable loaded;
        // No row chosen yet: the empty path.
        QVERIFY(!page->GetTimtTable(loaded));
        QCOMPARE(page->CurrentFilePath(), QString());
        QVERIFY(capture.Lines().contains("Plan not loaded: "));

        // A cell in column 1 is chosen: any cell makes its row the current plan.
        table->setCurrentCell(rowOf("b-morgen.tfp"), 1);
        QVERIFY(page->GetTimtTable(loaded));
        QCOMPARE(loaded.ScheduleID, QString("RE 1 Morgen"));
        QCOMPARE(loaded.Entries.size(), 3);
        QCOMPARE(loaded.FilePath, timetables + "/b-morgen.tfp");
        QVERIFY(capture.Lines().contains("Plan loaded: " + timetables + "/b-morgen.tfp"));

        // A road map loads into a TrainTimeTable: its Name becomes ScheduleID, FileType is 2, and
        // FilePath stays in the road-map folder.
        table->setCurrentCell(rowOf("koeln.sfp"), 0);
        TrainTimeTable fromRoadMap;
        QVERIFY(page->GetTimtTable(fromRoadMap));
        QCOMPARE(fromRoadMap.ScheduleID, QString("Köln - Aachen"));
        QCOMPARE(fromRoadMap.Entries.size(), 4);
        QCOMPARE(fromRoadMap.FileType, 2);
        QCOMPARE(fromRoadMap.FilePath, roadmaps + "/koeln.sfp");

        // Both zero-entry files, the timetable and the road map, fail to load.
        table->setCurrentCell(rowOf("c-leer.tfp"), 0);
        TrainTimeTable empty;
        QVERIFY(!page->GetTimtTable(empty));
        table->setCurrentCell(rowOf("Dueren.SFP"), 0);
        QVERIFY(!page->GetTimtTable(empty));
        QVERIFY(capture.Lines().contains("Plan not loaded: " + roadmaps + "/Dueren.SFP"));

        // A file that vanished after the list was made.
        table->setCurrentCell(rowOf("A-abend.TFP"), 0);
        // The row still holds the path, but the file is gone when GetTimtTable reads it.
        QVERIFY(QFile::remove(timetables + "/A-abend.TFP"));
        QVERIFY(!page->GetTimtTable(empty));
    }

    // A readable plan that fills none of the columns (a route and a nickname only) is listed by
    // its file name, and nothing calls it unreadable.
    void planWithRouteAndNicknameOnly()
    {
        const QString path = timetables + "/e-strecke.tfp";
        // The file has a route name and a nickname but no ScheduleID, Scenario or TrainNumber.
        QVERIFY(TestFiles::Write(path, "Name=Köln - Bonn\r\nNickname=lok\r\nFileType=2\r\n"));
        auto page = MakePage();
        DebugOutputCapture capture;
        // LoadPlans reads the listed names again and RefreshTable rebuilds the table from them.
        page->LoadPlans(page->ListPlanFiles(timetables));
        page->RefreshTable();
        // The name cell falls back to the file name and the other two cells stay empty.
        QVERIFY(Rows(Table(*page)).contains("e-strecke.tfp|||e-strecke.tfp"));
        QVERIFY(capture.Lines().filter("e-strecke").isEmpty());
    }

    // A description is the scenario's tool tip as plain text: markup in it is escaped.
    void descriptionToolTipIsPlainText()
    {
        QVERIFY(TestFiles::Write(timetables + "/f-fett.tfp", "ScheduleID=RE 2\r\nScenario=Fett\r\nTrainNumber=2\r\n"
                                                             "Description=<b>fett</b> & mehr\r\nFileType=2\r\n"));
        auto page = MakePage();
        page->LoadPlans(page->ListPlanFiles(timetables));
        page->RefreshTable();
        QTableWidget* table = Table(*page);
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 1)->text() != "Fett")
                continue;
            QTextDocument shown;
            // The tool tip is rendered as HTML and turned back into text. Getting the raw
            // description back shows that the tags and "&" were escaped.
            shown.setHtml(table->item(row, 1)->toolTip());
            QCOMPARE(shown.toPlainText(), QString("<b>fett</b> & mehr"));
            return;
        }
        QFAIL("no row for f-fett.tfp");
    }

    // A plan file that reads as nothing (random bytes, empty, a header without names) or cannot
    // be opened at all shows as a row with its file name, is logged once, and loading it fails
    // with a log line.
    void unreadablePlanFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("openable");
        // 600 bytes with no line structure; this generator makes no separators on purpose, unlike
        // the next row.
        QByteArray noise;
        for (int i = 0; i < 600; ++i)
            noise += char((i * 37 + 11) % 256);
        QTest::newRow("random bytes") << noise << true;
        QTest::newRow("random bytes with separators") << NoiseWithSeparators() << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("only Version=2") << QByteArray("Version=2\r\n") << true;
        // The same bytes as "only Version=2", but the load runs while no file can be opened.
        QTest::newRow("not readable") << QByteArray("Version=2\r\n") << false;
    }
    void unreadablePlanFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, openable);
        const QString path = timetables + "/d-kaputt.tfp";
        // The page is made before the broken file exists, so only the explicit LoadPlans below
        // reads it.
        auto page = MakePage();
        QVERIFY(TestFiles::Write(path, bytes));
        DebugOutputCapture capture;
        // The listing is done outside the descriptor limit, so the file is listed even when it
        // cannot be opened.
        const QStringList names = page->ListPlanFiles(timetables);
        if (openable) {
            page->LoadPlans(names);
        } else {
            // The limit lasts only for this load and is lifted when the block ends.
            NoMoreOpenFiles closed;
            page->LoadPlans(names);
        }
        // Attached after the load, so the spy counts only what RefreshTable emits: one line for
        // the broken file.
        QSignalSpy listed(page.get(), &WidgetLoadTimeTable::sigDebugString);
        page->RefreshTable();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().at(0).toString(), "(EbuLa) - Plan file not readable: " + path);
        QTableWidget* table = Table(*page);
        QCOMPARE(Sorted(Rows(table)), Sorted({"RE 1 Morgen|Frühverkehr|10123|b-morgen.tfp",
                                              "RE 1 Abend|Spätverkehr|10199|A-abend.TFP", "Leer|Nichts|1|c-leer.tfp",
                                              "d-kaputt.tfp|||d-kaputt.tfp"}));
        // Across the load and the refresh the log names the file exactly once.
        QCOMPARE(capture.Lines().filter("d-kaputt").size(), 1);
        QVERIFY(capture.Lines().contains("Plan file not readable: " + path));
        // A rebuild (a search typed) lists it again without a second line.
        page->LoadPlans(names);
        page->RefreshTable();
        QCOMPARE(capture.Lines().filter("d-kaputt").size(), 1);
        QCOMPARE(listed.size(), 1);

        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == "d-kaputt.tfp")
                table->setCurrentCell(row, 0);
        QSignalSpy said(page.get(), &WidgetLoadTimeTable::sigDebugString);
        TrainTimeTable loaded;
        // Fields from another plan are put in first, to check that a failed load clears them.
        loaded.ScheduleID = "RE 1 Morgen";
        loaded.ExpiryDate = "31.12.2030";
        QVERIFY(!page->GetTimtTable(loaded));
        QVERIFY(capture.Lines().contains("Plan not loaded: " + path));
        // Nothing of another plan, nor of the file, is left to show.
        QVERIFY(loaded.ScheduleID.isEmpty() && loaded.ExpiryDate.isEmpty() && loaded.Entries.isEmpty());
        QCOMPARE(said.size(), 1);
        const QString line = said.first().at(0).toString();
        // The line gives the path followed by a reason in brackets. The exact reason is checked
        // only for openable files, since no fixed wording for an open failure is expected here.
        QVERIFY2(line.startsWith("(EbuLa) - Plan not loaded: " + path + " ("), qPrintable(line));
        if (openable)
            QCOMPARE(line, "(EbuLa) - Plan not loaded: " + path + " (it holds no plan)");
        // Failed loads carry 2 as the second signal argument; loadingSaysWhatItDid shows 1 for a
        // successful load.
        QCOMPARE(said.first().at(1).toInt(), 2);
    }

    // Stray separators make entries of random bytes, but without a header there is no plan; a
    // real plan loads and says so.
    void loadingSaysWhatItDid()
    {
        QVERIFY(TestFiles::Write(timetables + "/n-noise.tfp", NoiseWithSeparators()));
        RoadMap map;
        // The noise does parse into road-map entries, but it has no header.
        ReadRoadMapBytes(NoiseWithSeparators(), "n", map);
        QVERIFY(!map.Entries.isEmpty());   // what made it load before
        auto page = MakePage();
        QTableWidget* table = Table(*page);
        QSignalSpy said(page.get(), &WidgetLoadTimeTable::sigDebugString);
        // Only the noise file and b-morgen are loaded; the other rows are skipped.
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString file = QFileInfo(table->item(row, 0)->toolTip()).fileName();
            if (file != "n-noise.tfp" && file != "b-morgen.tfp")
                continue;
            table->setCurrentCell(row, 0);
            TrainTimeTable loaded;
            QCOMPARE(page->GetTimtTable(loaded), file == "b-morgen.tfp");
        }
        // One signal for each of the two loads.
        QCOMPARE(said.size(), 2);
        QStringList lines;
        // Each line gets its second argument appended after "@", and the lines are sorted because
        // the row order is not fixed.
        for (const QList<QVariant>& signal : said)
            lines << signal.at(0).toString() + " @" + signal.at(1).toString();
        lines.sort();
        QCOMPARE(lines, (QStringList{"(EbuLa) - Plan loaded: " + timetables + "/b-morgen.tfp @1",
                                     "(EbuLa) - Plan not loaded: " + timetables + "/n-noise.tfp (it holds no plan) @2"}));
    }

    // The chosen path survives rebuilding and follows only the current row or a double click.
    void chosenPath()
    {
        auto page = MakePage();
        QTableWidget* table = Table(*page);
        // The page is shown and exposed so that visualItemRect and the mouse click hit real
        // geometry.
        page->resize(660, 396);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->SelectNextRow();
        const int current = table->currentRow();
        QCOMPARE(page->CurrentFilePath(), table->item(current, 0)->toolTip());

        // The row after the current one, wrapping around: with 3 rows and current 2 it is row 0.
        const int other = (current + 1) % table->rowCount();
        const QString second = table->item(other, 0)->toolTip();
        // A double click on the number cell, to show that any column chooses the row.
        const QRect cell = table->visualItemRect(table->item(other, 2));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(page->CurrentFilePath(), second);

        // Rebuilt with a search that leaves no row: the last chosen path stays.
        QTest::keyClicks(Search(*page), "x!z");
        // "x!z" matches nothing, so the rebuild leaves no rows.
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(page->CurrentFilePath(), second);
    }

    // The three cells of a row always name the same plan, however the table is sorted.
    void wholeRowsWhileSorting()
    {
        // Twelve extra plans whose columns each sort differently, so a cell moved away from its
        // row shows up. Because 7 and 12 share no factor, the names are a shuffle of Zug 0 to 11;
        // for example i = 5 gives "Zug 11|Sz 6|5".
        for (int i = 0; i < 12; ++i)
            QVERIFY(TestFiles::Write(timetables + QString("/plan%1.tfp").arg(i),
                                     TimeTableFile(QString("Zug %1").arg((i * 7) % 12), QString("Sz %1").arg(11 - i),
                                                   QString::number(i), 1)));
        auto page = MakePage();
        QTableWidget* table = Table(*page);
        // Sorts by each column, column 1 descending, then returns to column 0. RefreshTable runs
        // while each sort order is in force.
        for (int column : {0, 1, 2, 0}) {
            table->sortByColumn(column, column == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
            page->RefreshTable();
            // 12 new plans plus the three written by init().
            QCOMPARE(table->rowCount(), 15);
            for (const QString& row : Rows(table)) {
                const QString file = row.section('|', 3);
                if (!file.startsWith("plan"))
                    continue;
                // Gets i back from "planN.tfp".
                const int i = file.mid(4).section('.', 0, 0).toInt();
                QCOMPARE(row, QString("Zug %1|Sz %2|%3|%4").arg((i * 7) % 12).arg(11 - i).arg(i).arg(file));
            }
        }
        // Sorted as the header says.
        QStringList names;
        for (int row = 0; row < table->rowCount(); ++row)
            names << table->item(row, 0)->text();
        QStringList sorted = names;
        // std::sort uses QString's operator<, so the order is by code unit and case-sensitive;
        // "Zug 10" comes before "Zug 2".
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);
    }

    void missingFolders()
    {
        // Both folders are gone before the page is built.
        QDir(timetables).removeRecursively();
        QDir(roadmaps).removeRecursively();
        auto page = MakePage();
        // Only a directory with a plan name exists, which must not become a row even with road
        // maps on.
        QVERIFY(QDir().mkpath(timetables + "/ordner.tfp"));
        ShowTracks(*page)->click();
        QCOMPARE(Table(*page)->rowCount(), 0);
        // A name that does not exist and a directory both give no row.
        page->LoadPlans({"gone.tfp", "ordner.tfp"});
        page->RefreshTable();
        QCOMPARE(Table(*page)->rowCount(), 0);
    }
};

LOKARION_TEST_MAIN(TestWidgetLoadTimeTable)
#include "tst_WidgetLoadTimeTable.moc"
