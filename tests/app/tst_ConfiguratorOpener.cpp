#include "DlgTrainConfigurator.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QAction>
#include <QPlainTextEdit>
#include <memory>

class TestConfiguratorOpener : public QObject
{
    Q_OBJECT

private slots:
    // "Lok Konfigurator" opens a new configurator each time, without blocking, as a child of
    // the main window; its acceptance reloads the main window's configuration.
    void opensAndReloadsOnSave()
    {
        TestSettingsFile::Write({{"logging/level", 0}});
        auto window = std::make_unique<LokarionMain>();
        ModalBoxAnswerer answerer;
        auto* action = window->findChild<QAction*>("action_configurator_train_assign");
        QVERIFY(action);
        action->trigger();
        action->trigger();
        const auto dialogs = window->findChildren<DlgTrainConfigurator*>();
        QCOMPARE(dialogs.size(), 2);
        for (DlgTrainConfigurator* dialog : dialogs) {
            QVERIFY(dialog->isVisible());
            QVERIFY(!dialog->isModal());
            QCOMPARE(dialog->parentWidget(), window.get());
        }

        auto* pane = window->findChild<QPlainTextEdit*>("plainTextEdit_debug");
        const int before = pane->toPlainText().count("Loco Config not found");
        dialogs.first()->accept();
        QCOMPARE(pane->toPlainText().count("Loco Config not found"), before + 1);
        // Cancel does not reload.
        dialogs.last()->reject();
        QCOMPARE(pane->toPlainText().count("Loco Config not found"), before + 1);
        QTRY_VERIFY(window->findChildren<DlgTrainConfigurator*>().isEmpty());
    }
};

LOKARION_TEST_MAIN(TestConfiguratorOpener)
#include "tst_ConfiguratorOpener.moc"
