/*
 * Checks the about dialog built from the program file beside the test binary: its title, its
 * parent, the shown name and version, the picture, the 13 point text labels and the link label. It
 * also checks that the one OK button accepts and hides the dialog, and that the version becomes a
 * bare "v" when that file is absent.
 */
#include "DlgAbout.h"
#include "TestMain.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

// Runs beside a stand-in "lokarion" whose file version is 2.0.10.3.
class TestDlgAbout : public QObject
{
    Q_OBJECT

private slots:
    void showsNameAndVersionOfTheProgramBesideIt()
    {
        QWidget parent;
        DlgAbout dialog(&parent);
        QCOMPARE(dialog.windowTitle(), QString("About"));
        QCOMPARE(dialog.parentWidget(), &parent);
        QCOMPARE(dialog.findChild<QLabel*>("label_filename")->text(), QString("Lokarion"));
        QCOMPARE(dialog.findChild<QLabel*>("label_version")->text(), QString("v2.0.10.3"));
        QVERIFY(!dialog.findChild<QLabel*>("label")->pixmap(Qt::ReturnByValue).isNull());
        for (const char* name : {"label_filename", "label_version", "label_copyright"})
            QCOMPARE(dialog.findChild<QLabel*>(name)->font().pointSize(), 13);
        QVERIFY(dialog.findChild<QLabel*>("label_2")->openExternalLinks());
    }

    void okCloses()
    {
        DlgAbout dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox");
        QCOMPARE(box->buttons().size(), 1);
        box->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void versionIsEmptyWithoutTheProgram()
    {
        const QString stand_in = QCoreApplication::applicationDirPath() + "/lokarion";
        const QString aside = stand_in + ".aside";
        // The version is read while the dialog is built, so the file is moved aside only around
        // construction. It is renamed back before the check, where a failing compare cannot leave
        // it missing for later tests.
        QVERIFY(QFile::rename(stand_in, aside));
        DlgAbout dialog;
        QFile::rename(aside, stand_in);
        QCOMPARE(dialog.findChild<QLabel*>("label_version")->text(), QString("v"));
    }
};

LOKARION_TEST_MAIN(TestDlgAbout)
#include "tst_DlgAbout.moc"
