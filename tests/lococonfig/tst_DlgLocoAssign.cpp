/*
 * Drives the loco assignment dialog and checks what it shows and what Save writes to locos.cfg in
 * the work folder. A fresh settings file comes from init. Each test writes the file, with
 * WriteLocoAssignments or raw bytes, before Make, and the lists shown right after Make already
 * reflect it. Results are read back through ReadLocoAssignments and Describe as "name|file|locos"
 * strings. The table-driven tests spell edits as "verb:argument" steps, which Apply turns into
 * clicks, row changes or loconameChanged calls. ScriptedFileDialogs answers and records the file
 * dialogs; ModalBoxAnswerer records the message boxes.
 */
#include "AppSettings.h"
#include "DlgLocoAssign.h"
#include "FormFitCheck.h"
#include "LocoData.h"
#include "ModalBoxAnswerer.h"
#include "ScriptedFileDialogs.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {
QString AssignmentPath() { return TestSettingsFile::WorkFolder() + "/locos.cfg"; }

// The written file is read back with its groups sorted by name.

// "name|file|loco,loco" per entry, in the order of the list.
QStringList Describe(const QVector<LocoAssignment>& list)
{
    QStringList lines;
    for (const LocoAssignment& entry : list)
        lines << entry.configName + "|" + entry.fileName + "|" + QStringList(entry.locos.toList()).join(',');
    return lines;
}

// Reads locos.cfg the way the program does, so a test sees what a later load would see.
QStringList WrittenFile()
{
    QVector<LocoAssignment> list;
    LocoData::ReadLocoAssignments(AssignmentPath(), list);
    return Describe(list);
}

// The item texts from top to bottom.
QStringList Items(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}
}

class TestDlgLocoAssign : public QObject
{
    Q_OBJECT

private:
    // Built anew for each test in init; the dialog is given its raw pointer.
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<DlgLocoAssign> dialog;

    // Finds a widget by object name. qFatal stops the run at once if the form has no such name, so
    // no test goes on with a null child.
    template <typename T>
    T* Child(const char* name)
    {
        T* child = dialog->findChild<T*>(name);
        if (!child)
            qFatal("no %s in the dialog", name);
        return child;
    }

    // Replaces any dialog built earlier in the same test.
    DlgLocoAssign* Make()
    {
        dialog = std::make_unique<DlgLocoAssign>(settings.get(), nullptr);
        return dialog.get();
    }
    QListWidget* Configs() { return Child<QListWidget>("listWidget_configs"); }
    QListWidget* Locos() { return Child<QListWidget>("listWidget_locos"); }
    QPushButton* SaveButton() { return Child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Save); }

    // Three configurations, the second with two locos.
    void WriteThree()
    {
        QVERIFY(LocoData::WriteLocoAssignments(AssignmentPath(), {{"a", "a.cfg", {"A"}},
                                                                   {"b", "b.cfg", {"B1", "B2"}},
                                                                   {"c", "c.cfg", {}}}));
    }

    // Runs one edit step of the table below.
    void Apply(const QString& step, ScriptedFileDialogs& files)
    {
        // section(':', 1) keeps everything after the first colon, so "name:DB BR 101:Expert"
        // passes "DB BR 101:Expert". "new:" passes an empty answer, which the "register cancelled"
        // row expects to add nothing.
        const QString verb = step.section(':', 0, 0);
        const QString argument = step.section(':', 1);
        if (verb == "new") {
            // The answer is queued before the click, since the click opens the file dialog.
            files.Answer(argument);
            Child<QPushButton>("pushButton_config_new")->click();
        } else if (verb == "config") {
            Configs()->setCurrentRow(argument.toInt());
        } else if (verb == "loco") {
            Locos()->setCurrentRow(argument.toInt());
        } else if (verb == "name") {
            // Sets the current loco name through the slot directly.
            dialog->loconameChanged(argument);
        } else if (verb == "assign") {
            Child<QPushButton>("pushButton_locoassign")->click();
        } else if (verb == "eraseConfig") {
            Child<QPushButton>("pushButton_config_delete")->click();
        } else if (verb == "eraseLoco") {
            Child<QPushButton>("pushButton_locoremove")->click();
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }

private slots:
    // Writes a fresh settings file before each test and builds AppSettings from it.
    void init()
    {
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
    }

    void cleanup()
    {
        // Destroys the dialog before the settings it points at.
        dialog.reset();
        settings.reset();
    }

    // Pins the object name, German texts, opening size, buttons and list modes; the Child lookups
    // in the other tests rely on these names.
    void form()
    {
        Make();
        QCOMPARE(dialog->objectName(), QString("Dialog_LocoAssign"));
        QCOMPARE(dialog->windowTitle(), QString("Dialog"));
        QCOMPARE(dialog->size(), QSize(621, 463));
        QCOMPARE(Child<QPushButton>("pushButton_config_new")->text(), QString("neu"));
        QCOMPARE(Child<QPushButton>("pushButton_config_delete")->text(), QString("Konfig entfernen"));
        QCOMPARE(Child<QPushButton>("pushButton_locoassign")->text(), QString("aktuelle Lok zuweisen"));
        QCOMPARE(Child<QPushButton>("pushButton_locoremove")->text(), QString("akt. Lok entfernen"));
        QCOMPARE(Child<QDialogButtonBox>("buttonBox")->standardButtons(), QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        for (QListWidget* list : {Configs(), Locos()}) {
            QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
            QCOMPARE(list->contextMenuPolicy(), Qt::CustomContextMenu);
        }
    }

    void fitsAtItsOpeningSize()
    {
        // Two entries with long loco names, the loco set and row 0 chosen, so both lists hold text
        // at the opening size. With LOKARION_SAVE_SCREENS set, a screenshot is saved in that
        // folder.
        QVERIFY(LocoData::WriteLocoAssignments(
            AssignmentPath(), {{"BR101", "BR101.cfg", {"DB BR 101:Expert"}}, {"ICE 3", "ICE 3.cfg", {"DTG:ICE 3:Steuerwagen"}}}));
        Make();
        dialog->loconameChanged("DB BR 101:Expert");
        Configs()->setCurrentRow(0);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            dialog->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/loco_assign.png");
        VERIFY_FORM_FITS(dialog.get());
    }

    // Groups come sorted by name; names stored with folders (of either kind) count by their
    // last part, and are written back so.
    void loadsTheFileAndWritesPlainNames()
    {
        // "D:\old\ice.cfg" and "/home/x/br101.cfg" are shown as their plain names and saved as
        // ice.cfg and br101.cfg. No configuration is current at first, and the loco list stays
        // empty until one is chosen.
        QVERIFY(LocoData::WriteLocoAssignments(
            AssignmentPath(), {{"ICE", "D:\\old\\ice.cfg", {"DB ICE 3"}}, {"BR101", "/home/x/br101.cfg", {"A", "B"}}}));
        Make();
        QCOMPARE(Items(Configs()), QStringList({"BR101", "ICE"}));
        QCOMPARE(Configs()->currentRow(), -1);
        QCOMPARE(Locos()->count(), 0);
        Configs()->setCurrentRow(0);
        QCOMPARE(Items(Locos()), QStringList({"A", "B"}));
        SaveButton()->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(WrittenFile(), QStringList({"BR101|br101.cfg|A,B", "ICE|ice.cfg|DB ICE 3"}));
    }

    // Each row holds the steps, the configurations and locos shown afterwards, and the lines
    // written by Save. "three" is the untouched file. A registered file shows at the end of the
    // list under its name less the last suffix, so "/x/my.loco.cfg" becomes "my.loco", but it is
    // sorted among the others once read back. An empty name is assigned as an empty item.
    // Assigning without a configuration, or erasing with nothing selected, changes nothing.
    void edits_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("configsShown");
        QTest::addColumn<QStringList>("locosShown");
        QTest::addColumn<QStringList>("written");
        const QStringList three = {"a|a.cfg|A", "b|b.cfg|B1,B2", "c|c.cfg|"};
        QTest::newRow("nothing") << QStringList() << QStringList({"a", "b", "c"}) << QStringList() << three;
        QTest::newRow("register from any folder")
            << QStringList({"new:/somewhere/else/br101.cfg"}) << QStringList({"a", "b", "c", "br101"}) << QStringList()
            << QStringList({"a|a.cfg|A", "b|b.cfg|B1,B2", "br101|br101.cfg|", "c|c.cfg|"});
        QTest::newRow("register, last suffix only")
            << QStringList({"new:/x/my.loco.cfg"}) << QStringList({"a", "b", "c", "my.loco"}) << QStringList()
            << three + QStringList({"my.loco|my.loco.cfg|"});
        QTest::newRow("register cancelled") << QStringList({"new:"}) << QStringList({"a", "b", "c"}) << QStringList()
                                            << three;
        QTest::newRow("assign without a configuration")
            << QStringList({"name:DB BR 101:Expert", "assign"}) << QStringList({"a", "b", "c"}) << QStringList() << three;
        QTest::newRow("assign the current loco")
            << QStringList({"config:2", "name:DB BR 101:Expert", "assign"}) << QStringList({"a", "b", "c"})
            << QStringList({"DB BR 101:Expert"}) << QStringList({"a|a.cfg|A", "b|b.cfg|B1,B2", "c|c.cfg|DB BR 101:Expert"});
        QTest::newRow("assign an empty name")
            << QStringList({"config:0", "name:", "assign"}) << QStringList({"a", "b", "c"}) << QStringList({"A", ""})
            << QStringList({"a|a.cfg|A,", "b|b.cfg|B1,B2", "c|c.cfg|"});
        // A loco has one configuration: assigning it takes it from the other, and twice is once.
        QTest::newRow("assign a name listed elsewhere")
            << QStringList({"config:0", "name:B1", "assign", "assign"}) << QStringList({"a", "b", "c"})
            << QStringList({"A", "B1"}) << QStringList({"a|a.cfg|A,B1", "b|b.cfg|B2", "c|c.cfg|"});
        // B1 moves to a and then back to b, where it now follows B2.
        QTest::newRow("assign elsewhere, then back")
            << QStringList({"config:0", "name:B1", "assign", "config:1", "assign"}) << QStringList({"a", "b", "c"})
            << QStringList({"B2", "B1"}) << QStringList({"a|a.cfg|A", "b|b.cfg|B2,B1", "c|c.cfg|"});
        QTest::newRow("remove the second of three")
            << QStringList({"config:1", "eraseConfig"}) << QStringList({"a", "c"}) << QStringList()
            << QStringList({"a|a.cfg|A", "c|c.cfg|"});
        QTest::newRow("remove a configuration, none selected")
            << QStringList({"eraseConfig"}) << QStringList({"a", "b", "c"}) << QStringList() << three;
        QTest::newRow("remove a loco name")
            << QStringList({"config:1", "loco:0", "eraseLoco"}) << QStringList({"a", "b", "c"}) << QStringList({"B2"})
            << QStringList({"a|a.cfg|A", "b|b.cfg|B2", "c|c.cfg|"});
        QTest::newRow("remove a loco name, none selected")
            << QStringList({"config:1", "eraseLoco"}) << QStringList({"a", "b", "c"}) << QStringList({"B1", "B2"})
            << three;
    }
    // After eraseConfig no configuration is current, while eraseLoco leaves configuration 1
    // current. Every file dialog the steps opened must be an open dialog with that title, starting
    // in the work folder's lococonfig folder with the *.cfg filter.
    void edits()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, configsShown);
        QFETCH(QStringList, locosShown);
        QFETCH(QStringList, written);
        WriteThree();
        ScriptedFileDialogs files;
        Make();
        for (const QString& step : steps)
            Apply(step, files);
        QCOMPARE(Items(Configs()), configsShown);
        QCOMPARE(Items(Locos()), locosShown);
        if (steps.contains("eraseConfig"))
            QCOMPARE(Configs()->currentRow(), -1);
        if (steps.contains("eraseLoco"))
            QCOMPARE(Configs()->currentRow(), 1);
        SaveButton()->click();
        QCOMPARE(WrittenFile(), written);
        for (const QString& question : files.Questions())
            QCOMPARE(question, "open|Konfiguration laden/importieren|" + TestSettingsFile::WorkFolder()
                                   + "/lococonfig|Lococonfig (*.cfg)");
    }

    // Names that could not be saved, or would be a second entry for one configuration, are
    // refused with a box; the list stays as it was.
    void registrationRefused_data()
    {
        // The rows refuse a file with only a suffix, a name holding a backslash, "general", and a
        // configuration already listed, including "B" against the listed "b".
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("box");
        QTest::newRow("only a suffix")
            << "/x/.cfg"
            << QString::fromUtf8("Lokarion|Die Datei \".cfg\" hat keinen Namen vor der Endung und kann nicht "
                                 "zugewiesen werden.\nBitte die Datei umbenennen.");
        QTest::newRow("a backslash")
            << "/x/old\\br101.cfg"
            << QString::fromUtf8("Lokarion|Der Dateiname \"old\\br101.cfg\" enthält \"/\" oder \"\\\" und kann nicht "
                                 "zugewiesen werden.\nBitte die Datei umbenennen.");
        QTest::newRow("the settings class's own group")
            << "/x/general.cfg"
            << QString::fromUtf8("Lokarion|Der Name \"general\" kann in locos.cfg nicht gespeichert werden.\n"
                                 "Bitte die Datei umbenennen.");
        QTest::newRow("listed already") << "/other/b.cfg"
                                        << QString::fromUtf8("Lokarion|Die Konfiguration \"b\" ist schon eingetragen.");
        QTest::newRow("listed in another case")
            << "/other/B.cfg" << QString::fromUtf8("Lokarion|Die Konfiguration \"b\" ist schon eingetragen.");
    }
    // The box is answered within this scope, so it must appear during the "new" step. Save
    // afterwards leaves the file byte for byte as it was.
    void registrationRefused()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, box);
        WriteThree();
        const QByteArray before = TestFiles::Contents(AssignmentPath());
        ScriptedFileDialogs files;
        Make();
        {
            ModalBoxAnswerer answerer;
            Apply("new:" + chosen, files);
            QCOMPARE(answerer.Answered(), QStringList({box}));
        }
        QCOMPARE(Items(Configs()), QStringList({"a", "b", "c"}));
        SaveButton()->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(WrittenFile(), QStringList({"a|a.cfg|A", "b|b.cfg|B1,B2", "c|c.cfg|"}));
        QCOMPARE(TestFiles::Contents(AssignmentPath()), before);
    }

    // The user's way to a new configuration: register it, assign the current loco, Save.
    // The loco then loads the new one, and "locos.cfg" names it once.
    void reassignedLocoLoadsTheNewConfiguration()
    {
        const QString work = TestSettingsFile::WorkFolder();
        const QString loco = "DB BR 101:Expert";
        // Two configuration files, Version 1 and Version 2, so the Version loaded afterwards shows
        // which one the loco got.
        QVERIFY(TestFiles::Write(work + "/lococonfig/BR101.cfg", "Loconame=old\nVersion=1\n"));
        QVERIFY(TestFiles::Write(work + "/lococonfig/BR101 neu.cfg", "Loconame=new\nVersion=2\n"));
        QVERIFY(LocoData::WriteLocoAssignments(AssignmentPath(), {{"BR101", "BR101.cfg", {"other", loco}}}));
        LocoData before;
        QString fileName;
        QVERIFY(before.LoadConfigForLoco(work, loco, fileName));
        QCOMPARE(fileName, QString("BR101.cfg"));

        ScriptedFileDialogs files;
        Make();
        dialog->loconameChanged(loco);
        Apply("new:" + work + "/lococonfig/BR101 neu.cfg", files);
        // "BR101" sorts before "BR101 neu", so the newly registered entry is row 1.
        Apply("config:1", files);
        Apply("assign", files);
        QCOMPARE(Items(Locos()), QStringList({loco}));
        // Back on row 0, the loco has left BR101 and only "other" remains.
        Apply("config:0", files);
        QCOMPARE(Items(Locos()), QStringList({"other"}));
        SaveButton()->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));

        QCOMPARE(WrittenFile(), QStringList({"BR101|BR101.cfg|other", "BR101 neu|BR101 neu.cfg|" + loco}));
        // The loco name appears just once in the raw file.
        QCOMPARE(QString::fromUtf8(TestFiles::Contents(AssignmentPath())).count(loco), 1);
        LocoData after;
        QVERIFY(after.LoadConfigForLoco(work, loco, fileName));
        QCOMPARE(fileName, QString("BR101 neu.cfg"));
        QCOMPARE(after.Version, QString("2"));
    }

    // A file written before a loco had one configuration may list it twice: the dialog keeps
    // it where loading finds it, in the entry that sorts first, and Save writes it once.
    void locoListedTwiceStaysWhereItLoads()
    {
        // "a" sorts before "b", so X loads from a. Row 1 (b) shows only Y, and Save drops X from
        // b.
        QVERIFY(LocoData::WriteLocoAssignments(AssignmentPath(), {{"b", "b.cfg", {"X", "Y"}}, {"a", "a.cfg", {"X"}}}));
        Make();
        Configs()->setCurrentRow(1);
        QCOMPARE(Items(Locos()), QStringList({"Y"}));
        SaveButton()->click();
        QCOMPARE(WrittenFile(), QStringList({"a|a.cfg|X", "b|b.cfg|Y"}));
    }

    void cancelLeavesTheFile()
    {
        // Erase, register, then Cancel: the result is Rejected and the file keeps its bytes.
        WriteThree();
        const QByteArray before = TestFiles::Contents(AssignmentPath());
        ScriptedFileDialogs files;
        Make();
        Apply("config:0", files);
        Apply("eraseConfig", files);
        Apply("new:/x/new.cfg", files);
        Child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(TestFiles::Contents(AssignmentPath()), before);
    }

    // A selected item without a current row (or a selected loco without a current
    // configuration) removes nothing and returns.
    void selectionWithoutCurrentRowEnds()
    {
        // Clearing the current item while selecting another one leaves a selection with current
        // row −1. The erase slots called then must remove nothing, and setting the line edit
        // afterwards shows the dialog is still usable.
        WriteThree();
        Make();
        Configs()->setCurrentRow(1);
        Locos()->setCurrentRow(0);
        Locos()->setCurrentItem(nullptr);
        Locos()->item(1)->setSelected(true);
        Configs()->setCurrentItem(nullptr);
        Configs()->item(2)->setSelected(true);
        QCOMPARE(Configs()->selectedItems().size(), 1);
        QCOMPARE(Configs()->currentRow(), -1);
        dialog->eraseItemLocos();
        Child<QLineEdit>("lineEdit_loconame")->setText("still alive");
        Configs()->setCurrentItem(nullptr);
        Configs()->item(0)->setSelected(true);
        dialog->eraseItemConfig();
        SaveButton()->click();
        QCOMPARE(WrittenFile(), QStringList({"a|a.cfg|A", "b|b.cfg|B1,B2", "c|c.cfg|"}));
    }

    // A configuration name the file cannot hold (a hand-written "[%general]" reads as
    // "general") keeps Save from writing: the box names it, the file keeps every entry, and
    // once the user has erased that entry the rest is saved.
    void refusedConfigurationNameIsNamed()
    {
        // Hand-written ini text with a "%general" group, read as "general", and an ordinary group
        // a.
        QVERIFY(TestFiles::Write(AssignmentPath(), "[%general]\nfilename=g.cfg\nlocos\\1\\loco=G\nlocos\\size=1\n"
                                                   "[a]\nfilename=a.cfg\nlocos\\1\\loco=A\nlocos\\size=1\n"));
        const QByteArray before = TestFiles::Contents(AssignmentPath());
        Make();
        QCOMPARE(Configs()->count(), 2);
        // Shown so that Save can be seen to keep it open. The box names the refused configuration,
        // the file keeps its bytes, and RefusedNames reports the name.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        ModalBoxAnswerer answerer;
        SaveButton()->click();
        QCOMPARE(answerer.Answered(),
                 QStringList(QString::fromUtf8("Lokarion|Die Konfiguration \"general\" kann in locos.cfg nicht "
                                               "gespeichert werden.\nBitte die Konfiguration löschen (Erase) und "
                                               "die Datei neu zuweisen.")));
        QVERIFY(dialog->isVisible());
        QCOMPARE(TestFiles::Contents(AssignmentPath()), before);
        // For the main window's log pane once the dialog is closed.
        QCOMPARE(dialog->RefusedNames(), QStringList{"general"});

        // Finds the row by its text. Erasing that entry lets the next Save write only a and close
        // the dialog.
        for (int row = 0; row < Configs()->count(); ++row)
            if (Configs()->item(row)->text() == "general")
                Configs()->setCurrentRow(row);
        Configs()->currentItem()->setSelected(true);
        dialog->eraseItemConfig();
        SaveButton()->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(WrittenFile(), QStringList({"a|a.cfg|A"}));
    }

    // The edits stay when the file cannot be written: the user is told and may try again.
    void failedWriteKeepsTheDialogOpen()
    {
        WriteThree();
        Make();
        Configs()->setCurrentRow(0);
        dialog->loconameChanged("X");
        Child<QPushButton>("pushButton_locoassign")->click();
        // Moving the file away and putting a folder at its path makes the write fail. The box
        // carries the path, the dialog stays visible, and the result stays Rejected.
        QVERIFY(QFile::rename(AssignmentPath(), AssignmentPath() + ".away"));
        QVERIFY(QDir().mkpath(AssignmentPath()));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        ModalBoxAnswerer answerer;
        SaveButton()->click();
        QCOMPARE(answerer.Answered(), QStringList({"Lokarion|Can not write file\n" + AssignmentPath()}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));

        // With the folder gone, the same Save writes the kept edit, X assigned to a.
        QVERIFY(QDir(AssignmentPath()).removeRecursively());
        SaveButton()->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(WrittenFile(), QStringList({"a|a.cfg|A,X", "b|b.cfg|B1,B2", "c|c.cfg|"}));
    }

    void damagedFileGivesAnEmptyListAndSaveWritesACleanOne_data()
    {
        // One row holds a serialised value, the other bytes that are not ini text. The length of
        // 11 keeps the embedded zero byte.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("serialised value") << QByteArray("[a]\nfilename=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\n");
        QTest::newRow("binary junk") << QByteArray("\x00\xff\x01[[[=\n\n=\x80", 11);
    }
    void damagedFileGivesAnEmptyListAndSaveWritesACleanOne()
    {
        QFETCH(QByteArray, content);
        QVERIFY(TestFiles::Write(AssignmentPath(), content));
        ScriptedFileDialogs files;
        Make();
        Apply("new:/x/fresh.cfg", files);
        // count − 1 picks the newly registered entry as the last row, whatever survived of the
        // damaged file.
        Apply("config:" + QString::number(Configs()->count() - 1), files);
        Apply("name:L", files);
        Apply("assign", files);
        SaveButton()->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(WrittenFile().contains("fresh|fresh.cfg|L"));
        // The rewritten file no longer holds the serialised value.
        QVERIFY(!TestFiles::Contents(AssignmentPath()).contains("@Variant"));
    }

    void contextMenusErase_data()
    {
        // Row 1 of the chosen list is erased: configuration b, or loco B2 of b.
        QTest::addColumn<bool>("configs");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("configurations") << true << QStringList({"a|a.cfg|A", "c|c.cfg|"});
        QTest::newRow("locos") << false << QStringList({"a|a.cfg|A", "b|b.cfg|B1", "c|c.cfg|"});
    }
    void contextMenusErase()
    {
        QFETCH(bool, configs);
        QFETCH(QStringList, written);
        WriteThree();
        Make();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        Configs()->setCurrentRow(1);
        Locos()->setCurrentRow(1);
        QStringList offered;
        // offered is checked right after the emit, so the menu must be open while the signal is
        // handled. The timer then records the action texts, triggers the first action and closes
        // the menu.
        QTimer::singleShot(50, this, [&offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                offered << action->text();
            menu->actions().first()->trigger();
            menu->close();
        });
        QListWidget* list = configs ? Configs() : Locos();
        emit list->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(offered, QStringList({"Erase"}));
        SaveButton()->click();
        QCOMPARE(WrittenFile(), written);
    }
};

LOKARION_TEST_MAIN(TestDlgLocoAssign)
#include "tst_DlgLocoAssign.moc"
