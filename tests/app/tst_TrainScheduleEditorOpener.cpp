// The main window opens a new timetable editor per request and, when it closes, lets an editor
// with unsaved rows ask its question first; a save that fails keeps both windows open.
#include "FileSizeLimit.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "ScriptedFileDialogs.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WindowTrainScheduleEditor.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <memory>

// The main window creates its timetable editors as its own children, so they are found with
// findChildren and destroyed with it at the end.
class TestTrainScheduleEditorOpener : public QObject
{
    Q_OBJECT

private slots:
    void opensAndClosesWithTheMainWindow()
    {
        TestSettingsFile::Write({{"logging/level", 0}});
        auto window = std::make_unique<LokarionMain>();
        window->show();
        auto* action = window->findChild<QAction*>("actionTrainScheduleEditor");
        QVERIFY(action);
        // Two triggers give two editors: each trigger opens a new one instead of showing an
        // existing one.
        action->trigger();
        action->trigger();
        const auto editors = window->findChildren<WindowTrainScheduleEditor*>();
        QCOMPARE(editors.size(), 2);
        QVERIFY(editors.at(0)->isVisible() && editors.at(1)->isVisible());
        QVERIFY(editors.at(0)->isWindow());
        QPointer<WindowTrainScheduleEditor> changed = editors.at(0);
        QPointer<WindowTrainScheduleEditor> unchanged = editors.at(1);
        changed->findChild<QLineEdit*>("lineEdit_roadSection")->setText("Strecke");
        changed->findChild<QLineEdit*>("lineEdit_nickname")->setText("lok");
        // With both fields filled, a new entry table makes the editor count as modified, which is
        // what makes it ask on close.
        changed->OnNewEntryTable();
        QVERIFY(changed->IsModified());
        // Answered() records each box as "title|text"; only this editor asks, since the other has
        // no changes.
        const QString question = "Lokarion|Die Datei wurde geaendert. Datei speichern?";

        const QString path = TestSettingsFile::WorkFolder() + "/traintimetables/full.tfp";
        QVERIFY(TestFiles::Write(path, "old"));
        {
            // Yes, and the write fails: everything stays open, the old file too.
            ScriptedFileDialogs dialogs;
            dialogs.Answer(path);
            ModalBoxAnswerer answerer;
            answerer.SetPreferredButton(QMessageBox::Yes);
            // Writes are capped at 2 bytes, so the save fails and close() returns false; "old"
            // stays untouched.
            FileSizeLimit limit(2);
            QVERIFY(!window->close());
            QCOMPARE(answerer.Answered().first(), question);
            QVERIFY(window->isVisible());
            QVERIFY(changed->isVisible());
            QVERIFY(changed->IsModified());
            QCOMPARE(TestFiles::Contents(path), QByteArray("old"));
        }
        {
            ModalBoxAnswerer answerer;
            answerer.SetPreferredButton(QMessageBox::No);
            // Answering No discards the changes, so both this editor and the main window close
            // after one question.
            QVERIFY(window->close());
            QCOMPARE(answerer.Answered(), QStringList{question});
            QVERIFY(!changed->isVisible());
        }
        window.reset();
        // Resetting the main window deletes its child editors, which nulls both QPointers.
        QVERIFY(!changed && !unchanged);
    }
};

LOKARION_TEST_MAIN(TestTrainScheduleEditorOpener)
#include "tst_TrainScheduleEditorOpener.moc"
