// The Tools entry "Prüfen auf neue Strecken/Fahrpläne/Lok-Konfig" of the real main window:
// it runs the shared-file dialog modally against a local web server, installs a checked file,
// and the dialog's lines reach the log pane.
#include "DlgCheckNewFiles.h"
#include "LokarionMain.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WebTestServer.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <memory>

// Runs the whole path once, with a one-entry file list and the file itself served by a local
// WebTestServer.
class TestCheckNewFilesOpener : public QObject
{
    Q_OBJECT

private slots:
    void toolsEntryRunsTheDialog()
    {
        WebTestServer web;
        QVERIFY(web.Start());
        web.AddPathAnswer("/filelistxml.php",
                          "<Files>\n<Category Name=\"Fahrplan\">\n<File Author=\"anna\" Version=\"2\"><Name>RE 9</Name>"
                          "<Filename>./files/re9.tfp</Filename><Basename>re9.tfp</Basename></File>\n</Category>\n</Files>\n");
        // The listed Filename is relative ("./files/re9.tfp"), and this second answer covers that
        // path on the same server.
        web.AddPathAnswer("/files/re9.tfp", "FileType=2\r\nVersion=2\r\n");
        // Written before the main window is built, so it starts with logging level 0 and the test
        // server as its host.
        TestSettingsFile::Write({{"logging/level", 0}, {"url/host", web.BaseUrl()}});
        auto window = std::make_unique<LokarionMain>();
        auto* action = window->findChild<QAction*>("action_checknewfiles");
        QVERIFY(action);
        QCOMPARE(action->text(), QString::fromUtf8("Prüfen auf neue Strecken/Fahrpläne/Lok-Konfig"));

        // Drives the modal dialog: Yes to the question, install the listed row, then close.
        QStringList questions;
        QString title;
        bool modal = false;
        bool parented = false;
        QString statusAfterInstall;
        // trigger blocks inside the dialog's modal loop, so this timer, which keeps firing in that
        // loop every 20 ms, is what acts on whichever modal widget is active.
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            QWidget* active = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(active)) {
                questions << box->windowTitle() + "|" + box->text();
                // Yes when the box offers it, otherwise Ok, so a question and a plain notice are
                // both dismissed; returning leaves the rest to the next tick.
                box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->button(QMessageBox::Ok)->click();
                return;
            }
            auto* dialog = qobject_cast<DlgCheckNewFiles*>(active);
            // Earlier ticks just return: the dialog must hold exactly one file entry, its start
            // button must be enabled again and the table must show one row.
            if (!dialog || dialog->FileList().size() != 1
                || !dialog->findChild<QPushButton*>("pushButton_checkstart")->isEnabled())
                return;
            auto* table = dialog->findChild<QTableWidget*>("tableWidget");
            if (table->rowCount() != 1)
                return;
            // Stopped before any click, so the events processed during the download cannot
            // re-enter this handler and act on the dialog a second time.
            driver.stop();
            title = dialog->windowTitle();
            modal = dialog->isModal();
            parented = dialog->parentWidget() == window.get();
            qobject_cast<QCheckBox*>(table->cellWidget(0, 0))->setChecked(true);
            dialog->findChild<QPushButton*>("pushButton_downloadfiles")->click();
            // Read right after the download click, so the install has finished by the time the
            // click returns; the row then reports the file as already present.
            statusAfterInstall = table->item(0, 1)->text();
            // Closing ends the modal loop, so trigger returns and the checks below run on what the
            // handler recorded.
            dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
        });
        driver.start(20);
        action->trigger();

        // Exactly one message box appeared, the metadata question; any other box would have added
        // an entry here.
        QCOMPARE(questions, QStringList({"Lokarion CheckFiles|Metadaten abfragen?"}));
        QCOMPARE(title, QString::fromUtf8("Strecken/Fahrpläne verwalten"));
        QVERIFY(modal);
        QVERIFY(parented);
        QCOMPARE(statusAfterInstall, QString("bereits vorhanden"));
        QCOMPARE(TestFiles::Contents(TestSettingsFile::WorkFolder() + "/traintimetables/re9.tfp"),
                 QByteArray("FileType=2\r\nVersion=2\r\n"));
        // The dialog is gone with the slot.
        QVERIFY(window->findChildren<DlgCheckNewFiles*>().isEmpty());
        // Lines carrying the dialog's (DlgCheckFiles) prefix are expected in the main window's
        // debug pane, including the full list URL built from the server's base URL.
        const QString pane = window->findChild<QPlainTextEdit*>("plainTextEdit_debug")->toPlainText();
        QVERIFY(pane.contains("(DlgCheckFiles) - request filelist from " + web.BaseUrl() + "/filelistxml.php"));
        QVERIFY(pane.contains("(DlgCheckFiles) - Request file : re9.tfp"));
        QVERIFY(pane.contains("(DlgCheckFiles) - File written : re9.tfp"));
    }
};

LOKARION_TEST_MAIN(TestCheckNewFilesOpener)
#include "tst_CheckNewFilesOpener.moc"
