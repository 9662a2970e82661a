/*
 * Checks the main window's CabEditor action through the real LokarionMain. Each trigger adds a
 * visible top-level MainCabEditor as a direct child of the main window, with a canvas of its own.
 * The first test places needles and text on two editors to show that their canvases keep separate
 * items, then closes one and expects a new editor on the next trigger. The second test holds
 * QPointers to every editor, canvas, scene and tool and expects them all null once the main window
 * is destroyed.
 */
#include "CabTools.h"
#include "CabWindow.h"
#include "CabWindowItem.h"
#include "InMemoryCredentialStore.h"
#include "LokarionMain.h"
#include "MainCabEditor.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QAction>
#include <QPointer>
#include <memory>

// The main window's "CabEditor" entry: a new editor each time, owned by the main window
// together with its tools until the main window goes.
class TestCabEditorOpener : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test slot, so every LokarionMain starts from an empty credential store, a
    // screen override with both values at 96 and a freshly written settings file.
    void init()
    {
        InMemoryCredentialStore::Instance()->Clear();
        ScreenInfo::SetOverride({96.0, 96.0});
        TestSettingsFile::Write();
    }

    void cleanup() { ScreenInfo::ClearOverride(); }

    void twoIndependentEditors()
    {
        auto window = std::make_unique<LokarionMain>();
        QAction* entry = window->findChild<QAction*>("actionCabEditor");
        QVERIFY(entry);
        entry->trigger();
        entry->trigger();
        const QList<MainCabEditor*> editors = window->findChildren<MainCabEditor*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(editors.size(), 2);
        for (MainCabEditor* editor : editors) {
            QVERIFY(editor->isVisible());
            QVERIFY(editor->isWindow());
            QCOMPARE(editor->windowTitle(), QString("CabEditor"));
        }
        QVERIFY(editors[0]->Canvas() != editors[1]->Canvas());
        // With two editors open, six CabTools sit directly under the main window, so the tools
        // belong to the main window rather than to the editors.
        QCOMPARE(window->findChildren<CabTools*>(QString(), Qt::FindDirectChildrenOnly).size(), 6);

        editors[0]->OnToolNeedle();
        editors[0]->OnToolNeedle();
        editors[1]->OnToolText();
        // Three items after two needles means each canvas begins with one item; the second canvas
        // holds that item plus the text at index 1, named Text1.
        QCOMPARE(editors[0]->Canvas()->Items().size(), 3);
        QCOMPARE(editors[1]->Canvas()->Items().size(), 2);
        QCOMPARE(editors[1]->Canvas()->Items()[1]->Name(), QString("Text1"));

        // A closed editor is hidden, not deleted; the next use makes another.
        QVERIFY(editors[0]->close());
        // Flushes deferred deletions so that, had close scheduled a deleteLater, the editor would
        // already be gone before isVisible is asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editors[0]->isVisible());
        entry->trigger();
        // Three direct children: the closed editor still counts, and the trigger added a new
        // editor instead of showing the hidden one again.
        QCOMPARE(window->findChildren<MainCabEditor*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
    }

    // Run under valgrind as well: every editor, canvas, item and tool goes exactly once.
    void destroyingTheMainWindowFreesTheEditors()
    {
        auto window = std::make_unique<LokarionMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QAction* entry = window->findChild<QAction*>("actionCabEditor");
        entry->trigger();
        entry->trigger();
        const QList<MainCabEditor*> editors = window->findChildren<MainCabEditor*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(editors.size(), 2);
        QList<QPointer<QObject>> watched;
        for (MainCabEditor* editor : editors) {
            editor->OnToolNeedle();
            editor->OnToolText();
            editor->Canvas()->SetBackgroundImage("missing.png");
            // Index 2 is the text item, after the initial item and the needle, so its property
            // view is open while the window is destroyed.
            editor->Canvas()->ShowItemProperties(editor->Canvas()->Items()[2]);
            watched << editor << editor->Canvas() << editor->Canvas()->scene();
        }
        // Unlike the direct-child counts above, this search is recursive, so tools anywhere under
        // the main window are watched.
        for (CabTools* tool : window->findChildren<CabTools*>())
            watched << tool;
        QVERIFY(window->close());
        // Destroying the main window must delete each watched object through Qt parent ownership;
        // every QPointer then reads null.
        window.reset();
        for (const QPointer<QObject>& object : watched)
            QVERIFY(object.isNull());
    }
};

LOKARION_TEST_MAIN(TestCabEditorOpener)
#include "tst_CabEditorOpener.moc"
