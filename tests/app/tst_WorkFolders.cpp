/*
 * Tests WorkFolders on real folders: building the work folder tree, clearing the program's own
 * files from its tmp folder, moving folder contents, and migrating an old program folder into the
 * work folder. init gives each test function its own folder, named after the function, and deletes
 * whatever an earlier run left there. A fresh WorkFolders logs each line as "level|text" into
 * logLines. ModalBoxAnswerer records each message box as "title|text" and answers with the button
 * the test prefers.
 */
#include "FileSizeLimit.h"
#include "ModalBoxAnswerer.h"
#include "OwnTempFiles.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WorkFolders.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

class TestWorkFolders : public QObject
{
    Q_OBJECT

private:
    // Set per test function in init, so tests never share files.
    QString base;
    QStringList logLines;
    QWidget window;
    std::unique_ptr<WorkFolders> folders;

    static QStringList Entries(const QString& path)
    {
        // Lists hidden entries too, without "." and "..", sorted by name, so comparisons do not
        // depend on directory order.
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void init()
    {
        base = TestSettingsFile::WorkFolder() + "/" + QTest::currentTestFunction();
        // Clears what an earlier run left before the folder is made again.
        QDir(base).removeRecursively();
        QVERIFY(QDir().mkpath(base));
        logLines.clear();
        folders = std::make_unique<WorkFolders>(&window, [this](const QString& text, int level) {
            logLines << QString("%1|%2").arg(level).arg(text);
        });
    }

    void freshWorkFolderIsCreatedThenFound()
    {
        const QString work = base + "/work";
        // Paths gives the work folder first and then the subfolders in this order; two entries end
        // in '/'. The log lines follow the same order.
        const QStringList paths{work,
                                work + "/roadsections",
                                work + "/records",
                                work + "/traintimetables",
                                work + "/lococonfig/",
                                work + "/runningdistance/",
                                work + "/tmp"};
        QCOMPARE(WorkFolders::Paths(work), paths);
        ModalBoxAnswerer answerer;
        // Ensure makes the folders itself; the box answerer stays empty.
        QVERIFY(folders->Ensure(work));
        QStringList created;
        for (const QString& path : paths) {
            QVERIFY(QFileInfo(path).isDir());
            // Ensure logs one level 1 line for each path, in Paths order.
            created << "1|(Main) - Folder created: " + path;
        }
        QCOMPARE(logLines, created);

        logLines.clear();
        QVERIFY(folders->Ensure(work));
        // The second run finds every folder. replaceInStrings changes created in place, so the
        // expected list becomes the "founded" lines.
        QCOMPARE(logLines, created.replaceInStrings("Folder created: ", "Folder founded: "));
        QVERIFY(answerer.Answered().isEmpty());
    }

    // A new account has no "~/.local/share" yet: the missing levels are made without a box.
    void missingParentsAreCreated()
    {
        // Three levels below base are missing.
        const QString work = base + "/missing/share/work";
        ModalBoxAnswerer answerer;
        QVERIFY(folders->Ensure(work));
        QVERIFY(answerer.Answered().isEmpty());
        for (const QString& path : WorkFolders::Paths(work))
            QVERIFY2(QFileInfo(path).isDir(), qPrintable(path));
        // The first log line names the work folder itself, not the missing levels above it.
        QCOMPARE(logLines.first(), "1|(Main) - Folder created: " + work);
    }

    // A folder that really cannot be made still gets the box, and nothing below it is tried.
    void blockedParentStopsAtTheFirstFolder()
    {
        // A file where "file" should be a folder makes every path beneath it impossible to create.
        QVERIFY(TestFiles::Write(base + "/file"));
        const QString work = base + "/file/share/work";
        ModalBoxAnswerer answerer;
        QVERIFY(!folders->Ensure(work));
        QCOMPARE(answerer.Answered(), QStringList{"Lokarion|Cannot create folder\n" + work});
        QVERIFY(!QFileInfo::exists(work));
        // No log line is written when the very first folder fails.
        QVERIFY(logLines.isEmpty());
    }

    void blockedSubfolderEndsTheRunBeforeTmpIsEmptied()
    {
        // records exists as a file, so that subfolder of base cannot be made.
        QVERIFY(TestFiles::Write(base + "/records")); // a file where the folder should be
        QVERIFY(TestFiles::Write(base + "/tmp/keep.txt"));
        ModalBoxAnswerer answerer;
        QVERIFY(!folders->Ensure(base));
        // The box names the blocked subfolder. traintimetables comes after records in Paths order
        // and is never made, and tmp keeps its file, so the run stops at the first failure.
        QCOMPARE(answerer.Answered(), QStringList{"Lokarion|Cannot create folder\n" + base + "/records"});
        QVERIFY(!QFileInfo::exists(base + "/traintimetables"));
        QVERIFY(QFile::exists(base + "/tmp/keep.txt"));
        // The two lines are for base, which init already made, and roadsections, the paths before
        // records.
        QCOMPARE(logLines.size(), 2);
    }

    // The work folder may be the user's home: its "tmp" loses only what the program put there.
    void tmpLosesOnlyTheProgramsOwnFiles()
    {
        // None of these was claimed by the program: plain, double extension, no extension, hidden,
        // and a dotted folder with a file in it.
        for (const char* name : {"/tmp/notes.txt", "/tmp/archive.tar.gz", "/tmp/noext", "/tmp/.hidden.txt",
                                 "/tmp/sub.dir/inner.txt"})
            QVERIFY(TestFiles::Write(base + name));
        // Claim gives a path inside tmp; after Ensure its entries are gone, while the five
        // unclaimed entries remain.
        QVERIFY(TestFiles::Write(OwnTempFiles::Claim(base + "/tmp", "route.sfp")));
        QVERIFY(TestFiles::Write(OwnTempFiles::Claim(base + "/tmp", "plan.tfp")));
        QVERIFY(folders->Ensure(base));
        QCOMPARE(Entries(base + "/tmp"), (QStringList{".hidden.txt", "archive.tar.gz", "noext", "notes.txt", "sub.dir"}));
        QVERIFY(QFile::exists(base + "/tmp/sub.dir/inner.txt"));
    }

    void moveKeepsWhatExistsInTheTarget()
    {
        const QString source = base + "/old";
        const QString target = base + "/new";
        QVERIFY(TestFiles::Write(source + "/b.cfg", "old b"));
        QVERIFY(TestFiles::Write(source + "/A.cfg", "old A"));
        QVERIFY(TestFiles::Write(source + "/c.cfg", "old c"));
        QVERIFY(TestFiles::Write(source + "/folder/inner.sfp"));
        QVERIFY(TestFiles::Write(target + "/b.cfg", "new b"));
        // MoveFolderFiles returns one "name: reason" line for each entry it could not move, and
        // moves folders as whole entries.
        const QStringList failures = folders->MoveFolderFiles(source, target);

        const auto line = [&](const QString& name) {
            return QString("1|(Main) - moved file from %1 to %2").arg(source + "/" + name, target + "/" + name);
        };
        // The reason used when the target already has an entry of that name, both in the failure
        // list and in the level 2 log line.
        const QString exists = "im neuen Ordner gibt es schon einen Eintrag dieses Namens";
        // Entries are handled in the order A.cfg, b.cfg, c.cfg, folder, and each one logs either a
        // move or its failure.
        QCOMPARE(logLines, (QStringList{line("A.cfg"),
                                        QString("2|(Main) - can not move file from %1 to %2: %3")
                                            .arg(source + "/b.cfg", target + "/b.cfg", exists),
                                        line("c.cfg"), line("folder")}));
        QCOMPARE(failures, QStringList{"b.cfg: " + exists});
        // Only the entry that clashed stays in the source, and the target's copy of it is left
        // unchanged.
        QCOMPARE(Entries(source), QStringList{"b.cfg"});
        QCOMPARE(TestFiles::Contents(target + "/b.cfg"), QByteArray("new b"));
        QCOMPARE(TestFiles::Contents(target + "/A.cfg"), QByteArray("old A"));
        QVERIFY(QFile::exists(target + "/folder/inner.sfp"));

        logLines.clear();
        // A source that does not exist gives no log line.
        folders->MoveFolderFiles(base + "/nowhere", target);
        QVERIFY(logLines.isEmpty());
    }

    void migrationAsksPerFolderAndMovesOnYes()
    {
        const QString old = base + "/program";
        const QString work = base + "/work";
        QVERIFY(folders->Ensure(work));
        QVERIFY(TestFiles::Write(old + "/lococonfig/one.cfg", "old one"));
        QVERIFY(TestFiles::Write(old + "/lococonfig/two.cfg"));
        QVERIFY(TestFiles::Write(old + "/lococonfig/three.brh"));
        // This file is already in the work folder, so one.cfg from the old folder will clash.
        QVERIFY(TestFiles::Write(work + "/lococonfig/one.cfg", "kept"));
        QVERIFY(TestFiles::Write(old + "/records/trip.rec"));
        // tmp of the old folder is never offered, so this file stays where it is.
        QVERIFY(TestFiles::Write(old + "/tmp/left.txt"));
        // The top-level assignment file moves without any question.
        QVERIFY(TestFiles::Write(old + "/locos.cfg", "old assignments"));
        logLines.clear();

        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::Yes);
        folders->Migrate(old, work);

        // The question says what Yes does; what stayed behind is said with its reason.
        const QString question = "Lokarion|Altes Verzeichnis gefunden.\n%1\nSollen alle Dateien ins neue "
                                 "Arbeitsverzeichnis verschoben werden?";
        const QString exists = "im neuen Ordner gibt es schon einen Eintrag dieses Namens";
        // One question per subfolder that has files, in Paths order (records before lococonfig/),
        // then one box listing what stayed and why.
        QCOMPARE(answerer.Answered(),
                 (QStringList{question.arg(old + "/records"), question.arg(old + "/lococonfig/"),
                              "Lokarion|Nicht verschoben, bleibt in\n" + old + "/lococonfig/:\n\none.cfg: " + exists}));
        // Four moves: two.cfg, three.brh, trip.rec and locos.cfg.
        QCOMPARE(logLines.filter("moved file").size(), 4);
        QVERIFY(logLines.contains(QString("1|(Main) - moved file from %1 to %2").arg(old + "/locos.cfg", work + "/locos.cfg")));
        // The double slash comes from the trailing '/' of the "lococonfig/" entry in Paths joined
        // with "/" and the file name.
        QCOMPARE(logLines.filter("can not move file"), QStringList{QString("2|(Main) - can not move file from %1 to %2: %3")
                                                                       .arg(old + "/lococonfig//one.cfg",
                                                                            work + "/lococonfig//one.cfg", exists)});
        QCOMPARE(Entries(old + "/lococonfig"), QStringList{"one.cfg"});
        QCOMPARE(TestFiles::Contents(work + "/lococonfig/one.cfg"), QByteArray("kept"));
        QVERIFY(QFile::exists(work + "/lococonfig/three.brh"));
        // records was emptied, so it is removed from the old folder.
        QVERIFY(!QFileInfo::exists(old + "/records"));
        QVERIFY(QFile::exists(work + "/records/trip.rec"));
        QVERIFY(QFile::exists(old + "/tmp/left.txt"));
        QCOMPARE(TestFiles::Contents(work + "/locos.cfg"), QByteArray("old assignments"));

        // The folder that was not emptied is offered again.
        answerer.Clear();
        answerer.SetPreferredButton(QMessageBox::No);
        // Only lococonfig/ still has a file, so the second run asks once; No leaves it as it is.
        folders->Migrate(old, work);
        QCOMPARE(answerer.Answered(), QStringList{question.arg(old + "/lococonfig/")});
    }

    // Onto another file system the system cannot rename: each file is copied, found equal to
    // the original, and only then removed from the old folder; folders go file by file.
    void moveOntoAnotherFileSystemCopiesFirst()
    {
        // /dev/shm usually lies on another device than the test folders; the test is skipped when
        // the folder cannot be made there or shares base's device.
        QTemporaryDir elsewhere("/dev/shm/lokarion-XXXXXX");
        if (!elsewhere.isValid() || QStorageInfo(elsewhere.path()).device() == QStorageInfo(base).device())
            QSKIP("no second file system to move onto");
        const QString source = base + "/old";
        const QString target = elsewhere.path() + "/new";
        QVERIFY(QDir().mkpath(target));
        QVERIFY(TestFiles::Write(source + "/a.cfg", "old a"));
        QVERIFY(TestFiles::Write(source + "/folder/inner.sfp", "inner"));
        QVERIFY(TestFiles::Write(source + "/folder/deeper/x.tfp", "x"));
        QVERIFY(TestFiles::Write(source + "/b.cfg", "old b"));
        // This clash makes b.cfg the one failure.
        QVERIFY(TestFiles::Write(target + "/b.cfg", "new b"));

        const QStringList failures = folders->MoveFolderFiles(source, target);
        QCOMPARE(failures, QStringList{"b.cfg: im neuen Ordner gibt es schon einen Eintrag dieses Namens"});
        QCOMPARE(TestFiles::Contents(target + "/a.cfg"), QByteArray("old a"));
        QCOMPARE(TestFiles::Contents(target + "/folder/inner.sfp"), QByteArray("inner"));
        QCOMPARE(TestFiles::Contents(target + "/folder/deeper/x.tfp"), QByteArray("x"));
        QCOMPARE(TestFiles::Contents(target + "/b.cfg"), QByteArray("new b"));
        // Only what could not go stays in the old folder.
        QCOMPARE(Entries(source), QStringList{"b.cfg"});
        QCOMPARE(TestFiles::Contents(source + "/b.cfg"), QByteArray("old b"));

        // A copy that finds no room says why in German, and the original stays.
        QVERIFY(TestFiles::Write(source + "/big.cfg", QByteArray(64 * 1024, 'x')));
        QStringList full;
        {
            // Scoped so the limit holds only for this one move call.
            FileSizeLimit limit(16);
            full = folders->MoveFolderFiles(source, target);
        }
        QVERIFY(full.contains(QString::fromUtf8("big.cfg: Kopieren fehlgeschlagen: Die Datei ist zu groß für den Datenträger")));
        QCOMPARE(TestFiles::Contents(source + "/big.cfg"), QByteArray(64 * 1024, 'x'));
        // The failed copy leaves nothing behind in the target.
        QVERIFY(!QFile::exists(target + "/big.cfg"));
    }

    void migrationOnNoMovesOnlyTheAssignmentFile()
    {
        const QString old = base + "/program";
        const QString work = base + "/work";
        QVERIFY(folders->Ensure(work));
        QVERIFY(TestFiles::Write(old + "/roadsections/a.sfp"));
        QVERIFY(TestFiles::Write(old + "/locos.cfg", "old assignments"));
        logLines.clear();
        ModalBoxAnswerer answerer;
        // No keeps the subfolder files where they are, but locos.cfg is still moved.
        answerer.SetPreferredButton(QMessageBox::No);
        folders->Migrate(old, work);
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY(QFile::exists(old + "/roadsections/a.sfp"));
        QCOMPARE(logLines,
                 QStringList{QString("1|(Main) - moved file from %1 to %2").arg(old + "/locos.cfg", work + "/locos.cfg")});
        QVERIFY(!QFile::exists(old + "/locos.cfg"));

        // An assignment file of the work folder is never replaced; the old one stays, and the log says so.
        logLines.clear();
        // The work folder now has locos.cfg, so this older one must stay.
        QVERIFY(TestFiles::Write(old + "/locos.cfg", "older still"));
        folders->Migrate(old, work);
        QCOMPARE(TestFiles::Contents(work + "/locos.cfg"), QByteArray("old assignments"));
        QCOMPARE(TestFiles::Contents(old + "/locos.cfg"), QByteArray("older still"));
        QCOMPARE(logLines, QStringList{QString("2|(Main) - locos.cfg stays in %1: %2 already has one").arg(old, work)});
    }

    // Hidden files go with the others, and the emptied old folder goes; a hidden file that
    // cannot go is named like any other.
    void hiddenFilesMoveToo()
    {
        const QString old = base + "/program";
        const QString work = base + "/work";
        QVERIFY(folders->Ensure(work));
        // A hidden file in a subfolder that has no clash; it moves, and roadsections is emptied.
        QVERIFY(TestFiles::Write(old + "/roadsections/.notes", "hidden"));
        QVERIFY(TestFiles::Write(old + "/roadsections/a.sfp"));
        QVERIFY(TestFiles::Write(old + "/records/.directory", "old"));
        // The hidden .directory of the work folder makes the old one clash.
        QVERIFY(TestFiles::Write(work + "/records/.directory", "new"));
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::Yes);
        folders->Migrate(old, work);
        QCOMPARE(TestFiles::Contents(work + "/roadsections/.notes"), QByteArray("hidden"));
        // Emptied, so the old roadsections folder is removed.
        QVERIFY(!QFileInfo::exists(old + "/roadsections"));
        QCOMPARE(answerer.Answered().last(), "Lokarion|Nicht verschoben, bleibt in\n" + old + "/records:\n\n"
                                                 ".directory: im neuen Ordner gibt es schon einen Eintrag dieses Namens");
        QCOMPARE(TestFiles::Contents(old + "/records/.directory"), QByteArray("old"));
        // records still holds the hidden file and is not emptied, so the log says the old folder
        // stays.
        QVERIFY(logLines.contains(QString("2|(Main) - the old folder %1 stays: it could not be removed").arg(old + "/records")));
    }

    // An emptied old folder that cannot be removed does not stay unsaid.
    void oldFolderThatStaysIsSaid()
    {
        const QString old = base + "/program";
        const QString work = base + "/work";
        QVERIFY(folders->Ensure(work));
        QVERIFY(TestFiles::Write(old + "/records/trip.rec"));
        // A folder whose parent takes no changes cannot be removed.
        QVERIFY(QFile::setPermissions(old, QFile::ReadOwner | QFile::ExeOwner));
        // A privileged user can still write there; probing "old/." shows whether the permission
        // takes effect.
        const bool privileged = QFileInfo(old + "/.").isWritable();
        if (privileged) {
            // Write permission is restored before skipping, so that the next run's
            // removeRecursively can clear the folder.
            QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("The test runs with rights that every folder lets change");
        }
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::Yes);
        folders->Migrate(old, work);
        // Restored before the checks, because a failing check returns at once and would leave the
        // folder locked.
        QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QFile::exists(work + "/records/trip.rec"));
        // The files moved, but the folder that could not be removed is named in a box.
        QCOMPARE(answerer.Answered().last(),
                 QString::fromUtf8("Lokarion|Alle Dateien wurden verschoben, aber der alte Ordner\n%1\n"
                                   "ließ sich nicht entfernen und bleibt bestehen.")
                     .arg(old + "/records"));
    }

    void migrationOntoItselfMovesNothing()
    {
        QVERIFY(folders->Ensure(base));
        QVERIFY(TestFiles::Write(base + "/records/trip.rec"));
        logLines.clear();
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::Yes);
        // The same folders, also under another spelling: nothing to offer.
        folders->Migrate(base, base);
        // base/../name names the same folder, and it is treated like the plain spelling: no
        // question and no log.
        folders->Migrate(base + "/../" + QFileInfo(base).fileName(), base);
        QVERIFY(answerer.Answered().isEmpty());
        QVERIFY(logLines.isEmpty());
        QVERIFY(QFile::exists(base + "/records/trip.rec"));
    }
};

LOKARION_TEST_MAIN(TestWorkFolders)
#include "tst_WorkFolders.moc"
