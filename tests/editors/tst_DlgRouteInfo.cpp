// The route and scenario browser over simulator-like folders that the tests lay out, with
// packages made here with QuaZip, through the real dialog offscreen.
#include "AppSettings.h"
#include "DebugOutputCapture.h"
#include "DlgRouteInfo.h"
#include "ModalBoxAnswerer.h"
#include "RouteFiles.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WindowRoadMapEditor.h"

#include <QDirIterator>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <memory>
#include <quazip.h>
#include <quazipfile.h>

namespace {
// An entry name with its bytes for MakePackage; a name ending in "/" with empty content makes a
// folder entry.
struct Entry
{
    QString name;
    QByteArray content;
};

// A zip package with the entries in this order; folder entries end in "/".
bool MakePackage(const QString& path, const QVector<Entry>& entries)
{
    // The package's folder is made first, since opening a new file in a missing folder fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QuaZip zip(path);
    // Returns false at the first step that fails, which may leave a partly written file behind.
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const Entry& entry : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name)))
            return false;
        file.write(entry.content);
        file.close();
        // Each entry is checked for a zip error once it is closed.
        if (file.getZipError() != UNZ_OK)
            return false;
    }
    zip.close();
    // Closing the zip completes the archive on disk, so its error state decides the result.
    return zip.getZipError() == UNZ_OK;
}

// QString::arg with several strings fills all markers in one pass, so a "%1" inside a name is not
// replaced again; `after` lands after DisplayName but still inside RouteProperties, for names
// placed outside DisplayName.
QByteArray RouteXml(const QString& english, const QString& german, const QString& after = QString())
{
    return QString("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<RouteProperties>\n"
                   " <DisplayName>\n  <Localisation>\n   <English>%1</English>\n   <German>%2</German>\n"
                   "  </Localisation>\n </DisplayName>\n%3</RouteProperties>\n")
        .arg(english, german, after)
        .toUtf8();
}

// The description's English text lies outside DisplayName and is longer than "Abc", which
// scenarioRules uses to show that such names do not count for scenarios.
QByteArray ScenarioXml(const QString& english, const QString& german = QString())
{
    return QString("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ScenarioProperties>\n <ID>x</ID>\n"
                   " <DisplayName><Localisation><English>%1</English><German>%2</German></Localisation>"
                   "</DisplayName>\n <Description><English>Beschreibung lang</English></Description>\n"
                   "</ScenarioProperties>\n")
        .arg(english, german)
        .toUtf8();
}

// Item texts from top to bottom.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Every file below `folder`, relative to it.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    // Hidden and system files count too; folders themselves are not listed, so a tree of empty
    // folders gives an empty list.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Sorted so that comparisons do not depend on the order of iteration.
    files.sort();
    return files;
}
}

class TestDlgRouteInfo : public QObject
{
    Q_OBJECT

private:
    // A temporary folder per test that serves as the simulator folder; its name also makes the
    // copies of this run unique.
    std::unique_ptr<QTemporaryDir> sim;
    std::unique_ptr<AppSettings> settings;

    QString Routes() const { return sim->path() + "/Content/Routes"; }
    // Copies of packed routes go beside the test program, outside the temporary folder, so they
    // outlive it until cleanup removes them.
    static QString TmpRoutes() { return QCoreApplication::applicationDirPath() + "/tmp/routes"; }

    // Rewrites the settings file with the simulator path under "paths/ts2017" and builds a new
    // AppSettings that reads it; objects made before keep the previous pointer.
    void UseSimulatorFolder(const QString& path)
    {
        settings.reset();
        TestSettingsFile::Write({{"paths/ts2017", path}});
        settings = std::make_unique<AppSettings>();
    }

    // A dialog whose scan has run (it starts itself 200 ms after construction).
    std::unique_ptr<DlgRouteInfo> Scanned()
    {
        auto dialog = std::make_unique<DlgRouteInfo>(settings.get());
        dialog->show();
        // QTRY macros return from the enclosing function on failure, which a function returning a
        // unique_ptr cannot do; the lambda gives the macro a void function to return from, with a
        // 10 s timeout.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(dialog->scansDone > 0, 10000); }();
        return dialog;
    }
    static QListWidget* RouteList(DlgRouteInfo& d) { return d.ui.listWidget_routeName; }
    static QListWidget* ScenarioList(DlgRouteInfo& d) { return d.ui.listWidget_scenarios; }

    // A route folder name unique to this run, so that copies from earlier runs never count.
    QString Unique(const QString& name) const { return name + "-" + QFileInfo(sim->path()).fileName(); }

private slots:
    void init()
    {
        sim = std::make_unique<QTemporaryDir>();
        QVERIFY(sim->isValid());
        // Every test starts from an empty Content/Routes and adds its own routes.
        QVERIFY(QDir().mkpath(Routes()));
        UseSimulatorFolder(sim->path());
    }
    void cleanup()
    {
        // The copies taken out of this run's packages.
        const QString suffix = QFileInfo(sim->path()).fileName();
        // Only folders ending in this run's suffix are removed, so copies of other runs are left
        // alone.
        for (const QString& folder : QDir(TmpRoutes()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (folder.endsWith(suffix))
                QDir(TmpRoutes() + "/" + folder).removeRecursively();
    }

    void formLayout()
    {
        DlgRouteInfo dialog(settings.get());
        QCOMPARE(dialog.objectName(), QString("Dialog_RouteInfo"));
        QCOMPARE(dialog.windowTitle(), QString("Route"));
        QCOMPARE(dialog.size(), QSize(686, 525));
        auto* grid = dialog.findChild<QGridLayout*>("gridLayout");
        QVERIFY(grid);
        int row, column, rowSpan, columnSpan;
        // Expected grid cells: the route list on the left, the scenario list on the right, and the
        // button box below, spanning both columns.
        const struct { const char* name; int row, column, rowSpan, columnSpan; } places[] = {
            {"listWidget_routeName", 0, 0, 1, 1}, {"listWidget_scenarios", 0, 1, 1, 1}, {"buttonBox", 1, 0, 1, 2}};
        for (const auto& place : places) {
            QWidget* widget = dialog.findChild<QWidget*>(place.name);
            QVERIFY2(widget, place.name);
            grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(QVector<int>({row, column, rowSpan, columnSpan}),
                     QVector<int>({place.row, place.column, place.rowSpan, place.columnSpan}));
        }
        // Constructing the dialog makes the folder for the copies.
        QVERIFY(QDir(TmpRoutes()).exists());
    }

    // The name rules of a "RouteProperties.xml", through the scan. An empty expectation: the
    // route is left out.
    void routeNames_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("listed");
        // Among English and German texts, a later one with at least three characters replaces the
        // name: "Längere Strecke" replaces "Abc", and "Spaeter" outside DisplayName replaces
        // "Deutsch", while "Ab" and "Xy" are ignored. With no name long enough the route is still
        // listed, with an empty text.
        QTest::newRow("English only") << RouteXml("Abc", "") << QStringList{"Abc"};
        QTest::newRow("English 3, longer German") << RouteXml("Abc", "Längere Strecke") << QStringList{"Längere Strecke"};
        QTest::newRow("German of 2 is too short") << RouteXml("Abc", "Ab") << QStringList{"Abc"};
        QTest::newRow("only short names") << RouteXml("Ab", "C") << QStringList{""};
        QTest::newRow("later long name outside DisplayName")
            << RouteXml("Abc", "Deutsch", "<Other><English>Spaeter</English></Other>\n") << QStringList{"Spaeter"};
        QTest::newRow("later short name outside") << RouteXml("Abc", "Deutsch", "<English>Xy</English>")
                                                  << QStringList{"Deutsch"};
        // Unreadable, empty or cut-off files leave the route out.
        QTest::newRow("not XML") << QByteArray("Name=Strecke\nnot xml") << QStringList();
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("cut short inside DisplayName") << RouteXml("Abc", "Deutsch").left(90) << QStringList();
        // Each entity repeats the one before ten times; the expected result is that the route is
        // left out.
        QTest::newRow("entity definitions")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                          "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
                          "]><r><English>&g;</English></r>")
            << QStringList();
        // 100000 nested levels still yield the name.
        QTest::newRow("deeply nested") << QByteArray("<r>") + QByteArray("<a>").repeated(100000) + "<English>Tief</English>"
                                              + QByteArray("</a>").repeated(100000) + "</r>"
                                       << QStringList{"Tief"};
    }
    void routeNames()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, listed);
        QVERIFY(TestFiles::Write(Routes() + "/Strecke/RouteProperties.xml", xml));
        auto dialog = Scanned();
        QCOMPARE(Texts(RouteList(*dialog)), listed);
        if (!listed.isEmpty())
            QCOMPARE(RouteList(*dialog)->item(0)->toolTip(), QDir(Routes()).absolutePath() + "/Strecke");
    }

    void scenarioRules_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("name");
        // For scenarios only names inside DisplayName count: a longer German name replaces the
        // English one, and "Gz", under three characters, does not.
        QTest::newRow("English and longer German") << ScenarioXml("Abc", "Güterzug nach Köln") << true << "Güterzug nach Köln";
        QTest::newRow("German too short") << ScenarioXml("Abc", "Gz") << true << "Abc";
        QTest::newRow("longer name outside DisplayName does not count") << ScenarioXml("Abc") << true << "Abc";
        QTest::newRow("cut short in DisplayName") << ScenarioXml("Abc", "Deutsch").left(110) << false << "";
        QTest::newRow("not XML") << QByteArray("\x01\x02garbage") << false << "";
        QTest::newRow("empty") << QByteArray() << false << "";
    }
    void scenarioRules()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, read);
        QFETCH(QString, name);
        const QString path = sim->path() + "/ScenarioProperties.xml";
        QVERIFY(TestFiles::Write(path, xml));
        DlgRouteInfo dialog(settings.get());
        DlgRouteInfo::ScenarioRecord scenario;
        DebugOutputCapture capture;
        // The reader is called directly on one file and returns whether it parsed.
        QCOMPARE(dialog.ReadScenarioProperties(path, scenario), read);
        QCOMPARE(scenario.displayName, name);
        // Every call logs "Parse file:" with the path; "XML error:" appears only when reading
        // fails.
        QVERIFY(capture.Text().contains("Parse file: " + path));
        QCOMPARE(capture.Text().contains("XML error: "), !read);
    }

    void readerOfMissingFile()
    {
        DlgRouteInfo dialog(settings.get());
        DlgRouteInfo::RouteRecord route;
        DebugOutputCapture capture;
        // A missing file gives false and a log line with its path.
        QVERIFY(!dialog.ReadRouteProperties(sim->path() + "/none.xml", route));
        QVERIFY(capture.Text().contains("File not found: " + sim->path() + "/none.xml"));
    }

    // Routes sorted by folder name ignoring case; a packed route is read from its copy, and a
    // second scan replaces that copy; broken ones are left out.
    void scanOfSeveralRoutes()
    {
        // Unique because the copy lands in the copies folder, which is shared between runs.
        const QString packed = Unique("b-packed");
        QVERIFY(TestFiles::Write(Routes() + "/C-plain/RouteProperties.xml", RouteXml("Dritte", "")));
        QVERIFY(TestFiles::Write(Routes() + "/a-plain/RouteProperties.xml", RouteXml("Erste", "")));
        // A folder entry before the properties and a file after them, to see which ones are taken
        // out.
        QVERIFY(MakePackage(Routes() + "/" + packed + "/MainContent.ap",
                            {{"Scenarios/", ""}, {"RouteProperties.xml", RouteXml("Gepackt", "")}, {"Tail.xml", "t"}}));
        // d-empty has no properties and e-notzip has a package that is not a zip; neither is
        // listed.
        QVERIFY(QDir().mkpath(Routes() + "/d-empty"));
        QVERIFY(TestFiles::Write(Routes() + "/e-notzip/MainContent.ap", "not a zip"));
        {
            auto dialog = Scanned();
            // Sorted by folder ignoring case: a-plain, b-packed, C-plain, although "C" would come
            // before lowercase letters in plain byte order.
            QCOMPARE(Texts(RouteList(*dialog)), QStringList({"Erste", "Gepackt", "Dritte"}));
            QCOMPARE(RouteList(*dialog)->item(1)->toolTip(), QDir(Routes()).absolutePath() + "/" + packed);
            // The progress dialog is gone once the scan ends.
            QVERIFY(!dialog->findChild<QProgressDialog*>());
        }
        const QString copy = TmpRoutes() + "/" + packed + "/RouteProperties.xml";
        QCOMPARE(TestFiles::Contents(copy), RouteXml("Gepackt", ""));
        QVERIFY(!QFileInfo::exists(TmpRoutes() + "/" + packed + "/Scenarios"));  // not wanted
        QVERIFY(!QFileInfo::exists(TmpRoutes() + "/" + packed + "/Tail.xml"));  // after the properties: not taken

        // The package is rewritten with a new name, and the next scan must overwrite the copy.
        QVERIFY(MakePackage(Routes() + "/" + packed + "/MainContent.ap", {{"RouteProperties.xml", RouteXml("Neu", "")}}));
        auto again = Scanned();
        QCOMPARE(Texts(RouteList(*again)), QStringList({"Erste", "Neu", "Dritte"}));
        QCOMPARE(TestFiles::Contents(copy), RouteXml("Neu", ""));
    }

    // Only "sub/RouteProperties.xml": wanted by its name, not written (no subfolder is made),
    // ends the extraction and the route is left out.
    void nestedPropertiesSkipsTheRoute()
    {
        const QString route = Unique("nested");
        QVERIFY(MakePackage(Routes() + "/" + route + "/MainContent.ap",
                            {{"sub/RouteProperties.xml", RouteXml("Versteckt", "")}, {"RouteProperties.xml", RouteXml("Danach", "")}}));
        auto dialog = Scanned();
        QCOMPARE(RouteList(*dialog)->count(), 0);
        // Nothing is written for the route, not even a folder for the nested file.
        QCOMPARE(FilesBelow(TmpRoutes() + "/" + route), QStringList());
    }

    // Every kind of entry taken out of one package: names leading outside are passed over
    // without ending the extraction, folders made, ".bin" byte for byte.
    void extraction()
    {
        const QString base = sim->path() + "/x";
        QVERIFY(QDir().mkpath(base + "/tmp"));
        const QString target = base + "/tmp/route";
        // Seven bytes, given with their length so that the zero byte does not end the array.
        const QByteArray binary("\x00\x01\r\n\x02\n\xff", 7);
        // The first six names point outside the target through "..", a leading slash or backslash,
        // or a drive prefix; all are skipped, and later entries still come out.
        QVERIFY(MakePackage(sim->path() + "/p.ap",
                            {{"../escape.txt", "1"},
                             {"/absolute.txt", "2"},
                             {"..\\escape2.txt", "3"},
                             {"sub\\..\\..\\escape3.txt", "4"},
                             {"C:/drive.txt", "5"},
                             {"c:drive2.txt", "6"},
                             {"dir/", ""},
                             {"dir/inner.txt", "inner\n"},
                             {"dir\\back.txt", "back"},
                             {"missing/file.txt", "x"},
                             {"data.bin", binary},
                             {"text.xml", "<a/>\n"}}));
        DlgRouteInfo dialog(settings.get());
        // An empty wanted list takes every entry.
        QVERIFY(dialog.ExtractFromPackage(sim->path() + "/p.ap", target, {}));
        // "dir\back.txt" lands as dir/back.txt because backslashes act as separators;
        // "missing/file.txt" is absent because its folder has no entry of its own and none is made
        // for it.
        QCOMPARE(FilesBelow(base), QStringList({"tmp/route/data.bin", "tmp/route/dir/back.txt",
                                                "tmp/route/dir/inner.txt", "tmp/route/text.xml"}));
        // No escape file appears anywhere in the temporary tree.
        QCOMPARE(FilesBelow(sim->path()).filter("escape").size(), 0);
        QCOMPARE(TestFiles::Contents(target + "/data.bin"), binary);
        QCOMPARE(TestFiles::Contents(target + "/dir/inner.txt"), QByteArray("inner\n"));

        // Wanted by a substring of the name, stopping after the properties file.
        const QString second = base + "/tmp/second";
        // "../RouteProperties.xml" also contains the wanted name but is skipped as unsafe without
        // ending the extraction; the plain one is taken and ends it, so ".bak" stays out, and
        // "a.txt" is not wanted.
        QVERIFY(MakePackage(sim->path() + "/q.ap", {{"a.txt", "a"}, {"../RouteProperties.xml", "evil"},
                                                    {"RouteProperties.xml", "p"}, {"RouteProperties.xml.bak", "b"}}));
        QVERIFY(dialog.ExtractFromPackage(sim->path() + "/q.ap", second, {"RouteProperties.xml"}));
        QCOMPARE(FilesBelow(second), QStringList({"RouteProperties.xml"}));
        // Where the "../" entry would have landed.
        QVERIFY(!QFileInfo::exists(base + "/tmp/RouteProperties.xml"));
    }

    void extractionFailures()
    {
        DlgRouteInfo dialog(settings.get());
        QVERIFY(TestFiles::Write(sim->path() + "/bad.ap", "PK not really"));
        // A file that only starts like a zip and a missing package both fail without making the
        // target.
        QVERIFY(!dialog.ExtractFromPackage(sim->path() + "/bad.ap", sim->path() + "/t1", {}));
        QVERIFY(!dialog.ExtractFromPackage(sim->path() + "/none.ap", sim->path() + "/t1", {}));
        QVERIFY(!QFileInfo::exists(sim->path() + "/t1"));
        // QuaZip does not open a package without entries: the route is left out.
        QVERIFY(MakePackage(sim->path() + "/empty.ap", {}));
        QVERIFY(!dialog.ExtractFromPackage(sim->path() + "/empty.ap", sim->path() + "/t2", {}));
        // A package of folders alone succeeds: a/b is made and ../c/ is skipped.
        QVERIFY(MakePackage(sim->path() + "/folders.ap", {{"a/", ""}, {"a/b/", ""}, {"../c/", ""}}));
        QVERIFY(dialog.ExtractFromPackage(sim->path() + "/folders.ap", sim->path() + "/t2", {}));
        QCOMPARE(FilesBelow(sim->path() + "/t2"), QStringList());
        QVERIFY(QDir(sim->path() + "/t2/a/b").exists());
        QVERIFY(!QFileInfo::exists(sim->path() + "/c"));

        // The target's parent must exist: one level only, reported in a box.
        ModalBoxAnswerer answerer;
        DebugOutputCapture capture;
        // The target's parent "no" is missing and only one level is made, so the call fails with a
        // box titled "RouteInfo" and a log line, both naming the path.
        QVERIFY(!dialog.ExtractFromPackage(sim->path() + "/folders.ap", sim->path() + "/no/such", {}));
        QCOMPARE(answerer.Answered(), QStringList({"RouteInfo|Can not create folder.\n" + sim->path() + "/no/such"}));
        QVERIFY(capture.Text().contains("can not create folder: " + sim->path() + "/no/such"));
    }

    void entryCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        // PackageEntryTarget joins the name to the target with backslashes turned into slashes,
        // keeps "." parts and dots inside names, and returns an empty string for any ".." part, a
        // leading slash or backslash, a drive letter, an empty name, or a name that resolves to
        // the target itself.
        QTest::newRow("plain") << "RouteProperties.xml" << "/t/RouteProperties.xml";
        QTest::newRow("subfolder") << "a/b.txt" << "/t/a/b.txt";
        QTest::newRow("backslash") << "a\\b.txt" << "/t/a/b.txt";
        QTest::newRow("folder") << "a/" << "/t/a/";
        QTest::newRow("dot part") << "./a.txt" << "/t/./a.txt";
        QTest::newRow("dots in a name") << "a..b/c...txt" << "/t/a..b/c...txt";
        QTest::newRow("parent") << "../a.txt" << "";
        QTest::newRow("parent inside") << "a/../../b" << "";
        QTest::newRow("parent at end") << "a/.." << "";
        QTest::newRow("parent by backslash") << "a\\..\\..\\b" << "";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("absolute by backslash") << "\\x.txt" << "";
        QTest::newRow("drive") << "C:/x.txt" << "";
        QTest::newRow("drive relative") << "d:x.txt" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("the folder itself") << "." << "";
        QTest::newRow("the folder itself as a folder") << ".//./" << "";
    }
    void entryCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QCOMPARE(PackageEntryTarget("/t", name), target);
    }

    void missingRoutesFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no Content/Routes") << "folder";
        QTest::newRow("setting empty") << "empty";
        QTest::newRow("setting a file") << "file";
    }
    void missingRoutesFolder()
    {
        QFETCH(QString, kind);
        // Content is removed in every row; an empty setting and a file as the setting give the
        // same box as a missing folder.
        QDir(sim->path() + "/Content").removeRecursively();
        if (kind == "empty") {
            UseSimulatorFolder("");
        } else if (kind == "file") {
            QVERIFY(TestFiles::Write(sim->path() + "/file"));
            UseSimulatorFolder(sim->path() + "/file");
        }
        ModalBoxAnswerer answerer;
        auto dialog = Scanned();
        QCOMPARE(answerer.Answered(), QStringList({"Route Info|Path Train Simulator not found"}));
        QCOMPARE(RouteList(*dialog)->count(), 0);
    }

    void emptyRoutesFolder()
    {
        ModalBoxAnswerer answerer;
        auto dialog = Scanned();
        QCOMPARE(RouteList(*dialog)->count(), 0);
        QCOMPARE(answerer.Answered(), QStringList());
        QVERIFY(!dialog->findChild<QProgressDialog*>());
    }

    // Cancelling keeps the routes found so far and reads no further folder.
    void cancel()
    {
        // Six routes, r0 to r5, read in folder order.
        for (int i = 0; i < 6; ++i)
            QVERIFY(TestFiles::Write(Routes() + QString("/r%1/RouteProperties.xml").arg(i), RouteXml(QString("Route %1").arg(i), "")));
        auto dialog = std::make_unique<DlgRouteInfo>(settings.get());
        QPointer<DlgRouteInfo> watched = dialog.get();
        QTimer canceller;
        int seenAt = 0;
        // A zero-interval timer fires whenever the event loop runs, so it sees the progress dialog
        // while the scan processes events.
        connect(&canceller, &QTimer::timeout, [&] {
            // The QPointer keeps the lambda from touching a dialog that is already gone.
            auto* progress = watched ? watched->findChild<QProgressDialog*>() : nullptr;
            if (progress && progress->value() == 3 && !progress->wasCanceled()) {
                QCOMPARE(progress->windowTitle(), QString("RoutInfo - Reading Files"));
                QCOMPARE(progress->labelText(), QString("Reading folder r2"));
                QCOMPARE(progress->maximum(), 6);
                seenAt = RouteList(*watched)->count();
                progress->cancel();
            }
        });
        canceller.start(0);
        dialog->show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->scansDone > 0, 10000);
        // The folder being read when the cancel came is finished; no further one is read.
        QCOMPARE(seenAt, 2);
        const QStringList listed = Texts(RouteList(*dialog));
        // Whether r2 finished before the scan stopped is left open; both lists are accepted.
        QVERIFY2(listed == QStringList({"Route 0", "Route 1"}) || listed == QStringList({"Route 0", "Route 1", "Route 2"}),
                 qPrintable(listed.join(';')));
    }

    // A click lists the route's scenarios by display name in folder order ignoring case;
    // missing and broken ones are left out.
    void scenariosOnClick()
    {
        QVERIFY(TestFiles::Write(Routes() + "/Strecke/RouteProperties.xml", RouteXml("Strecke", "")));
        const QString scenarios = Routes() + "/Strecke/Scenarios";
        QVERIFY(TestFiles::Write(scenarios + "/b-second/ScenarioProperties.xml", ScenarioXml("Zweites", "")));
        QVERIFY(TestFiles::Write(scenarios + "/A-first/ScenarioProperties.xml", ScenarioXml("Abc", "Erstes Szenario")));
        // Cut at 100 bytes, like d-nofile without properties, this scenario is left out.
        QVERIFY(TestFiles::Write(scenarios + "/c-broken/ScenarioProperties.xml", ScenarioXml("Kaputt").left(100)));
        QVERIFY(QDir().mkpath(scenarios + "/d-nofile"));
        QVERIFY(TestFiles::Write(scenarios + "/E-last/ScenarioProperties.xml", ScenarioXml("Letztes")));
        QVERIFY(TestFiles::Write(Routes() + "/Zweite/RouteProperties.xml", RouteXml("Zweite", "")));

        auto dialog = Scanned();
        QCOMPARE(Texts(RouteList(*dialog)), QStringList({"Strecke", "Zweite"}));
        DebugOutputCapture capture;
        // A real mouse click on the centre of the first route's item.
        QTest::mouseClick(RouteList(*dialog)->viewport(), Qt::LeftButton, {},
                          RouteList(*dialog)->visualItemRect(RouteList(*dialog)->item(0)).center());
        // Sorted by folder ignoring case: A-first, b-second, E-last; "Erstes Szenario" is longer
        // than "Abc" and names the first.
        QCOMPARE(Texts(ScenarioList(*dialog)), QStringList({"Erstes Szenario", "Zweites", "Letztes"}));
        QVERIFY(capture.Text().contains("Scenario - " + QDir(scenarios).absolutePath() + "/A-first/ScenarioProperties.xml"));

        // The other route has no "Scenarios" and no package: empty, without a box.
        ModalBoxAnswerer answerer;
        // Called directly on the second route's item.
        dialog->OnRouteItemClicked(RouteList(*dialog)->item(1));
        QCOMPARE(ScenarioList(*dialog)->count(), 0);
        QCOMPARE(answerer.Answered(), QStringList());
    }

    // A packed route without a "Scenarios" folder asks; Yes lists the scenarios straight out
    // of the package and writes nothing, No lists none.
    void packedScenarios_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("listed");
        // Yes lists the names sorted by folder ignoring case, Alpha, beta, gamma; the broken one
        // and the one two levels deep are left out.
        QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringList({"Alpha Szenario", "Beta", "Gamma"});
        QTest::newRow("No") << int(QMessageBox::No) << QStringList();
    }
    void packedScenarios()
    {
        QFETCH(int, button);
        QFETCH(QStringList, listed);
        const QString route = Unique("packed");
        QVERIFY(MakePackage(Routes() + "/" + route + "/MainContent.ap",
                            {{"RouteProperties.xml", RouteXml("Gepackt", "")},
                             {"Scenarios/gamma/ScenarioProperties.xml", ScenarioXml("Gamma")},
                             {"Scenarios/Alpha/ScenarioProperties.xml", ScenarioXml("Alp", "Alpha Szenario")},
                             {"Scenarios/broken/ScenarioProperties.xml", ScenarioXml("Kaputt").left(100)},
                             {"Scenarios/deep/x/ScenarioProperties.xml", ScenarioXml("Zu tief")},
                             {"Scenarios/beta/ScenarioProperties.xml", ScenarioXml("Beta")}}));
        auto dialog = Scanned();
        QCOMPARE(Texts(RouteList(*dialog)), QStringList({"Gepackt"}));
        // The copy's files before the click; the click must add none.
        const QStringList before = FilesBelow(TmpRoutes() + "/" + route);
        ModalBoxAnswerer answerer;
        // The answerer presses the row's button in the box.
        answerer.SetPreferredButton(QMessageBox::StandardButton(button));
        dialog->OnRouteItemClicked(RouteList(*dialog)->item(0));
        QCOMPARE(answerer.Answered(),
                 QStringList({"Scenario|Das Scenario konnte nicht geladen werden.\nBitte MainContent.ap entpacken.\n"
                              "Oder soll MainContent.ap temporär entpackt werden.\n"}));
        QCOMPARE(Texts(ScenarioList(*dialog)), listed);
        QCOMPARE(FilesBelow(TmpRoutes() + "/" + route), before);
    }

    // The editor's entry opens the browser only for an existing simulator folder.
    void openedFromTheEditor()
    {
        TrainData train;
        QPointer<WindowRoadMapEditor> editor = new WindowRoadMapEditor(settings.get(), &train);
        {
            ModalBoxAnswerer answerer;
            // With the existing simulator folder the browser opens as a box titled "Route", the
            // title formLayout checks.
            editor->OnImportTSPackaged();
            QVERIFY2(answerer.Answered().contains("Route|"), qPrintable(answerer.Answered().join(';')));
        }
        // The setting now names a missing folder, and the editor is deleted and made again with
        // the new AppSettings.
        UseSimulatorFolder(sim->path() + "/missing");
        delete editor;
        editor = new WindowRoadMapEditor(settings.get(), &train);
        {
            ModalBoxAnswerer answerer;
            editor->OnImportTSPackaged();
            QCOMPARE(answerer.Answered(),
                     QStringList({"Path to Train Simulator|Path to Train Simulator not found.\n"
                                  "Please open Setting dialog and set path to train simulator."}));
        }
        delete editor;
    }
};

LOKARION_TEST_MAIN(TestDlgRouteInfo)
#include "tst_DlgRouteInfo.moc"
