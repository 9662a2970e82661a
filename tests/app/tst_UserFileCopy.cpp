#include "FileSizeLimit.h"
#include "ModalBoxAnswerer.h"
#include "ScriptedFileDialogs.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "UserFileCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {
const QString filter = "Lokarion (*.cfg *.brh *.sfp *.dist *.tfp)";
}

class TestUserFileCopy : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> sources;
    std::unique_ptr<QTemporaryDir> work;
    QWidget window;

    QString Source(const QString& name) const { return sources->path() + "/" + name; }
    QString Work() const { return work->path(); }
    // "$S" and "$W" in a table's text stand for the source and the work folder.
    QString Expand(QString text) const { return text.replace("$S", sources->path()).replace("$W", Work()); }
    QStringList Expand(const QStringList& texts) const
    {
        QStringList expanded;
        for (const QString& text : texts)
            expanded << Expand(text);
        return expanded;
    }

private slots:
    void init()
    {
        sources = std::make_unique<QTemporaryDir>();
        work = std::make_unique<QTemporaryDir>();
        QVERIFY(sources->isValid() && work->isValid());
        for (const char* folder : {"lococonfig", "roadsections", "traintimetables", "runningdistance"})
            QVERIFY(QDir(Work()).mkpath(folder));
        for (const char* name : {"a.cfg", "b.sfp", "c.txt", "A.CFG", "README", "x.brh", "a.b.sfp", "t.tfp", "l.dist",
                                 "<i>bold.cfg"})
            QVERIFY(TestFiles::Write(Source(name), QByteArray("new ") + name));
    }

    void copyReport_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QString>("existing");  // a file in the work folder before the copy
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("copied");     // work-folder files holding the new text
        QTest::addColumn<QStringList>("notCopied");  // work-folder files that must not be there
        QTest::newRow("mixed, in selection order")
            << QStringList{"a.cfg", "b.sfp", "c.txt"} << ""
            << "$S/a.cfg -> $W/lococonfig/a.cfg: kopiert\n$S/b.sfp -> $W/roadsections/b.sfp: kopiert\n"
               "$S/c.txt: übersprungen, falsches Dateiformat\n"
            << QStringList{"lococonfig/a.cfg", "roadsections/b.sfp"} << QStringList{"lococonfig/c.txt"};
        QTest::newRow("wrong format first")
            << QStringList{"c.txt", "t.tfp"} << ""
            << "$S/c.txt: übersprungen, falsches Dateiformat\n$S/t.tfp -> $W/traintimetables/t.tfp: kopiert\n"
            << QStringList{"traintimetables/t.tfp"} << QStringList();
        QTest::newRow("capitals and no suffix")
            << QStringList{"A.CFG", "README"} << ""
            << "$S/A.CFG: übersprungen, falsches Dateiformat\n$S/README: übersprungen, falsches Dateiformat\n"
            << QStringList() << QStringList{"lococonfig/A.CFG", "lococonfig/README"};
        QTest::newRow("every kind")
            << QStringList{"x.brh", "a.b.sfp", "l.dist"} << ""
            << "$S/x.brh -> $W/lococonfig/x.brh: kopiert\n$S/a.b.sfp -> $W/roadsections/a.b.sfp: kopiert\n"
               "$S/l.dist -> $W/runningdistance/l.dist: kopiert\n"
            << QStringList{"lococonfig/x.brh", "roadsections/a.b.sfp", "runningdistance/l.dist"} << QStringList();
        // Each file is named with what became of it; a skipped one does not stop the others.
        QTest::newRow("existing target is skipped")
            << QStringList{"a.cfg", "b.sfp", "t.tfp"} << "roadsections/b.sfp"
            << "$S/a.cfg -> $W/lococonfig/a.cfg: kopiert\n$S/b.sfp: übersprungen, $W/roadsections/b.sfp gibt es schon\n"
               "$S/t.tfp -> $W/traintimetables/t.tfp: kopiert\n"
            << QStringList{"lococonfig/a.cfg", "traintimetables/t.tfp"} << QStringList();
        QTest::newRow("unreadable source")
            << QStringList{"gone.cfg", "t.tfp"} << ""
            << "$S/gone.cfg: nicht kopiert, Das System meldet: Cannot open $S/gone.cfg for input\n"
               "$S/t.tfp -> $W/traintimetables/t.tfp: kopiert\n"
            << QStringList{"traintimetables/t.tfp"} << QStringList{"lococonfig/gone.cfg"};
    }
    void copyReport()
    {
        QFETCH(QStringList, selection);
        QFETCH(QString, existing);
        QFETCH(QString, report);
        QFETCH(QStringList, copied);
        QFETCH(QStringList, notCopied);
        if (!existing.isEmpty())
            QVERIFY(TestFiles::Write(Work() + "/" + existing, "mine"));
        QStringList files;
        for (const QString& name : selection)
            files << Source(name);

        QCOMPARE(UserFileCopy::CopyFiles(Work(), files), Expand(report));
        for (const QString& path : copied)
            QCOMPARE(TestFiles::Contents(Work() + "/" + path), "new " + QFileInfo(path).fileName().toUtf8());
        for (const QString& path : notCopied)
            QVERIFY2(!QFile::exists(Work() + "/" + path), qPrintable(path));
        // What the user had stays as it was.
        if (!existing.isEmpty())
            QCOMPARE(TestFiles::Contents(Work() + "/" + existing), QByteArray("mine"));
        // Nothing else appears in the work folder, and no temporary file stays behind.
        int present = 0;
        QDirIterator it(Work(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++present;
        }
        QCOMPARE(present, copied.size() + (existing.isEmpty() ? 0 : 1));
    }

    void missingTargetFolderIsSaid()
    {
        QVERIFY(QDir(Work() + "/traintimetables").removeRecursively());
        const QString report = UserFileCopy::CopyFiles(Work(), {Source("t.tfp"), Source("a.cfg")});
        const QStringList lines = report.split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(Source("t.tfp") + ": nicht kopiert, "), qPrintable(report));
        QCOMPARE(lines[1], Source("a.cfg") + " -> " + Work() + "/lococonfig/a.cfg: kopiert");
        QVERIFY(!QFile::exists(Work() + "/traintimetables"));
        QVERIFY(QFile::exists(Work() + "/lococonfig/a.cfg"));
    }

    // The reason of a failed copy is said in German where the program words it: here a disk
    // that takes no more than a few bytes.
    void fullDiskIsSaidInGerman()
    {
        QVERIFY(TestFiles::Write(Source("big.cfg"), QByteArray(64 * 1024, 'x')));
        QString report;
        {
            FileSizeLimit limit(16);
            report = UserFileCopy::CopyFiles(Work(), {Source("big.cfg")});
        }
        QCOMPARE(report, Source("big.cfg") + QString::fromUtf8(": nicht kopiert, Die Datei ist zu groß für den Datenträger\n"));
        QVERIFY(!QFile::exists(Work() + "/lococonfig/big.cfg"));
    }

    void runAsksAndShowsTheReport()
    {
        ScriptedFileDialogs dialogs;
        dialogs.AnswerFiles({Source("a.cfg"), Source("<i>bold.cfg"), Source("c.txt")});
        ModalBoxAnswerer answerer;
        UserFileCopy(&window).Run(Work());

        QCOMPARE(dialogs.Questions(), QStringList{"open files|Lokarion Dateien kopieren|"
                                                  + QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                                                  + "|" + filter});
        QCOMPARE(dialogs.Parents(), QList<QWidget*>{&window});
        QCOMPARE(answerer.Answered(), QStringList{Expand("Lokarion Dateien importieren|"
                                                         "$S/a.cfg -> $W/lococonfig/a.cfg: kopiert\n"
                                                         "$S/<i>bold.cfg -> $W/lococonfig/<i>bold.cfg: kopiert\n"
                                                         "$S/c.txt: übersprungen, falsches Dateiformat\n")});
    }

    void cancelledDialogShowsNothing()
    {
        ScriptedFileDialogs dialogs;
        ModalBoxAnswerer answerer;
        UserFileCopy(&window).Run(Work());
        QCOMPARE(dialogs.Questions().size(), 1);
        QTest::qWait(100);
        QVERIFY(answerer.Answered().isEmpty());
    }

    // Qt's own dialog, offscreen: its caption, starting folder and filter; a file chosen in it
    // is copied.
    void realDialog()
    {
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QVERIFY(TestFiles::Write(downloads + "/d.cfg", "downloaded"));
        QString title, folder, box;
        QStringList filters;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            // Only from the dialog's own event loop: an answer given while the dialog is still
            // being shown (a busy machine may deliver the timer then) hides it before its loop
            // runs, and that loop would then wait for an answer that has already come.
            if (QThread::currentThread()->loopLevel() == 0)
                return;
            QWidget* modal = QApplication::activeModalWidget();
            // Under load the offscreen platform may not report the dialog as the active
            // modal window yet: look among the visible windows then.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (!modal && widget->isVisible() && (qobject_cast<QFileDialog*>(widget) || qobject_cast<QMessageBox*>(widget)))
                    modal = widget;
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                title = dialog->windowTitle();
                folder = dialog->directory().absolutePath();
                filters = dialog->nameFilters();
                // Typed, as a user would: selectFile() leaves the name field alone while it
                // has the focus, which it may have or not depending on what ran before.
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                QVERIFY(name);
                name->setText(downloads + "/d.cfg");
                QMetaObject::invokeMethod(dialog, "accept");
            } else if (auto* message = qobject_cast<QMessageBox*>(modal)) {
                box = message->windowTitle() + "|" + message->text();
                message->accept();
            }
        });
        poll.start(20);
        // A dialog that does not take the answer must not hold the run for good: after two
        // minutes every open dialog is closed, and the comparisons below fail. Only a guard
        // against a hang: a file dialog on a busy machine may take many seconds to come up.
        QTimer::singleShot(120000, this, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                    dialog->reject();
        });
        UserFileCopy(&window).Run(Work());
        poll.stop();
        QFile::remove(downloads + "/d.cfg");

        QCOMPARE(title, QString("Lokarion Dateien kopieren"));
        QCOMPARE(folder, QDir(downloads).absolutePath());
        QCOMPARE(filters, QStringList{filter});
        QCOMPARE(box, "Lokarion Dateien importieren|" + downloads + "/d.cfg -> " + Work() + "/lococonfig/d.cfg: kopiert\n");
        QCOMPARE(TestFiles::Contents(Work() + "/lococonfig/d.cfg"), QByteArray("downloaded"));
    }

    void suffixTable_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("folder");
        QTest::newRow("cfg") << "cfg" << "/lococonfig/";
        QTest::newRow("brh") << "brh" << "/lococonfig/";
        QTest::newRow("sfp") << "sfp" << "/roadsections/";
        QTest::newRow("tfp") << "tfp" << "/traintimetables/";
        QTest::newRow("dist") << "dist" << "/runningdistance/";
        QTest::newRow("Cfg") << "Cfg" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("rec") << "rec" << "";
    }
    void suffixTable()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, folder);
        QCOMPARE(UserFileCopy::TargetFolder(suffix), folder);
    }
};

LOKARION_TEST_MAIN(TestUserFileCopy)
#include "tst_UserFileCopy.moc"
