// The main window opens a new road-map editor per request and, when it closes, lets editors
// with unsaved rows ask their question first.
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "ScriptedFileDialogs.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WindowRoadMapEditor.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <memory>

// Checks that each trigger of the road-map editor action opens another visible top-level editor as
// a child of the main window, and that closing the main window first runs the unsaved-changes
// question of the editor whose rows changed. Answering Yes and then cancelling the scripted "Save
// as" dialog keeps the main window and that editor open and still modified. Answering No lets the
// main window close, with one box asked, and hides the editor. QPointers show that both editors
// are deleted together with the main window.
class TestRoadMapEditorOpener : public QObject
{
    Q_OBJECT

private slots:
    void opensAndClosesWithTheMainWindow()
    {
        TestSettingsFile::Write({{"logging/level", 0}});
        auto window = std::make_unique<LokarionMain>();
        window->show();
        auto* action = window->findChild<QAction*>("actionRoadMapEditor");
        QVERIFY(action);
        action->trigger();
        action->trigger();
        const auto editors = window->findChildren<WindowRoadMapEditor*>();
        QCOMPARE(editors.size(), 2);
        QVERIFY(editors.at(0)->isVisible() && editors.at(1)->isVisible());
        QVERIFY(editors.at(0)->isWindow());
        QPointer<WindowRoadMapEditor> changed = editors.at(0);
        QPointer<WindowRoadMapEditor> unchanged = editors.at(1);
        changed->findChild<QLineEdit*>("lineEdit_roadSection")->setText("Strecke");
        changed->OnNewEntryTable();
        QVERIFY(changed->IsModified());

        {
            // Yes, and the "Save as" dialog is cancelled: everything stays open.
            ScriptedFileDialogs dialogs;
            ModalBoxAnswerer answerer;
            answerer.SetPreferredButton(QMessageBox::Yes);
            QVERIFY(!window->close());
            QCOMPARE(answerer.Answered(),
                     QStringList{QString::fromUtf8("RoadMapEditor|Die Datei wurde geändert. Datei speichern?")});
            QVERIFY(window->isVisible());
            QVERIFY(changed->isVisible());
            QVERIFY(changed->IsModified());
            QCOMPARE(dialogs.Questions().size(), 1);
        }
        {
            ModalBoxAnswerer answerer;
            answerer.SetPreferredButton(QMessageBox::No);
            QVERIFY(window->close());
            QCOMPARE(answerer.Answered().size(), 1);
            QVERIFY(!changed->isVisible());
        }
        window.reset();
        QVERIFY(!changed && !unchanged);
    }
};

LOKARION_TEST_MAIN(TestRoadMapEditorOpener)
#include "tst_RoadMapEditorOpener.moc"
