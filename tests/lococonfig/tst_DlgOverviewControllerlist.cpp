/*
 * Exercises the controller overview dialog through its public slots. Each test writes a fresh
 * settings file, builds an AppSettings on it and a dialog on that, then feeds controller lists
 * through OnUpdateControllerList. The table is read back as pipe-joined row strings. Exports go
 * through OnSaveList, with ScriptedFileDialogs supplying the chosen path, and the written file is
 * compared byte for byte with a header line followed by " : "-joined rows. The tests cover the
 * form, refreshing in place versus rebuilding, value formatting, sorted tables, saving, cancelling
 * and unopenable paths.
 */
#include "AppSettings.h"
#include "DebugOutputCapture.h"
#include "DlgOverviewControllerlist.h"
#include "ScriptedFileDialogs.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <limits>
#include <memory>

namespace {
// Takes the id first for the callers' convenience, then passes name, id, min and max in the
// constructor's order and sets the current value afterwards. The defaults give a 0..1 range.
VControllerBase Controller(int id, const QString& name, float value, int min = 0, int max = 1)
{
    VControllerBase controller(name, id, min, max);
    controller.CtrlValue = value;
    return controller;
}

// Ids 0, 1 and 7, not 0 to 2, so the table is seen to show the id rather than the row position.
// Only the values vary between calls, so a second call with new values keeps names and length.
QVector<VControllerBase> Three(float a = 1, float b = 2, float c = 3)
{
    return {Controller(0, "Regulator", a), Controller(1, "Reverser", b, -1, 1), Controller(7, "Ammeter", c, 0, 1000)};
}

// The first line of every export; the data rows below it use the same " : " separator.
const QByteArray header = "ID : Name : Current Value : Min Value : Max Value\n";
}

class TestDlgOverviewControllerlist : public QObject
{
    Q_OBJECT

private:
    // The dialog receives a raw pointer to these settings, which is why cleanup releases the
    // dialog first.
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<DlgOverviewControllerlist> dialog;

    template <typename T>
    T* Child(const char* name)
    {
        // Aborts the whole run with qFatal when the name is absent, so a renamed widget stops the
        // tests instead of dereferencing a null pointer.
        T* child = dialog->findChild<T*>(name);
        if (!child)
            qFatal("no %s in the dialog", name);
        return child;
    }

    QTableWidget* Table() { return Child<QTableWidget>("tableWidget"); }
    QString Cell(int row, int column)
    {
        const QTableWidgetItem* item = Table()->item(row, column);
        return item ? item->text() : QString("<none>");
    }
    QString Row(int row)
    {
        // Always reads five columns joined by '|', e.g. "7|Ammeter|3|0|1000" for id, name, value,
        // min and max.
        QStringList cells;
        for (int column = 0; column < 5; ++column)
            cells << Cell(row, column);
        return cells.join('|');
    }
    QStringList Rows()
    {
        QStringList rows;
        for (int row = 0; row < Table()->rowCount(); ++row)
            rows << Row(row);
        return rows;
    }
    QString SaveAnswered(const QString& path)
    {
        // The scripted dialog answers the next file question with `path` and records the question
        // asked. An empty path acts as a cancel in cancelledSaveWritesNothing. The first recorded
        // question is returned, with its fields joined by '|'.
        ScriptedFileDialogs files;
        files.Answer(path);
        dialog->OnSaveList();
        return files.Questions().value(0);
    }

private slots:
    void init()
    {
        // The settings file is written before AppSettings reads it, so every test starts from the
        // same settings. The dialog has no parent.
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
        dialog = std::make_unique<DlgOverviewControllerlist>(settings.get(), nullptr);
    }

    void cleanup()
    {
        // Dialog before settings, because the dialog still points at them.
        dialog.reset();
        settings.reset();
    }

    void form()
    {
        QCOMPARE(dialog->objectName(), QString("Dialog_overviewControllerlist"));
        QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Übersicht Controllerliste"));
        QCOMPARE(dialog->size(), QSize(784, 559));
        QCOMPARE(Table()->columnCount(), 5);
        QStringList labels;
        for (int column = 0; column < 5; ++column)
            labels << Table()->horizontalHeaderItem(column)->text();
        QCOMPARE(labels, QStringList({"ID", "Name", "Value", "Min", "Max"}));
        QVERIFY(Table()->isSortingEnabled());
        QVERIFY(!Table()->verticalHeader()->isVisible());
        QCOMPARE(Child<QPushButton>("pushButton_saveList")->text(), QString("Liste Speichern"));
        QCOMPARE(Child<QDialogButtonBox>("buttonBox")->standardButtons(), QDialogButtonBox::Close);

        // Close only hides the overview.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        Child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Close)->click();
        QVERIFY(!dialog->isVisible());
    }

    void fillRefreshAndRebuild()
    {
        // Every width is set to 300 first, so the check below sees whether the fill resized the
        // columns.
        for (int column = 0; column < 5; ++column)
            Table()->setColumnWidth(column, 300);
        dialog->OnUpdateControllerList(Three());
        QCOMPARE(Rows(), QStringList({"0|Regulator|1|0|1", "1|Reverser|2|-1|1", "7|Ammeter|3|0|1000"}));
        // Columns fit their contents once rows were added.
        QList<int> widths;
        for (int column = 0; column < 5; ++column)
            widths << Table()->columnWidth(column);
        QVERIFY(!widths.contains(300));
        // Resizing again must give the same widths, which proves the fill already fitted the
        // columns to their contents.
        Table()->resizeColumnsToContents();
        for (int column = 0; column < 5; ++column)
            QCOMPARE(Table()->columnWidth(column), widths.at(column));

        // Same length: the values of the rows whose names still match; everything else stays.
        Table()->setColumnWidth(1, 300);
        // The same item object must still be there afterwards, so that update edits the cells
        // instead of rebuilding the rows.
        QTableWidgetItem* idItem = Table()->item(0, 0);
        // Trace: values 0.5, -1 and 250. Row 1 is renamed "Other", so its old row keeps
        // "Reverser|2". Row 2 takes the value 250 but keeps max 1000 despite CtrlMax 99, since
        // only values are refreshed.
        QVector<VControllerBase> changed = Three(0.5f, -1, 250);
        changed[1].CtrlName = "Other";
        changed[2].CtrlMax = 99;
        dialog->OnUpdateControllerList(changed);
        QCOMPARE(Rows(), QStringList({"0|Regulator|0.5|0|1", "1|Reverser|2|-1|1", "7|Ammeter|250|0|1000"}));
        QCOMPARE(Table()->item(0, 0), idItem);
        QCOMPARE(Table()->columnWidth(1), 300);

        // Another length: every row anew.
        changed.append(Controller(9, "Horn", 1));
        // Four controllers against three rows forces a rebuild, and the name "Other", the value -1
        // and the max 99 now appear.
        dialog->OnUpdateControllerList(changed);
        QCOMPARE(Rows(), QStringList({"0|Regulator|0.5|0|1", "1|Other|-1|-1|1", "7|Ammeter|250|0|99", "9|Horn|1|0|1"}));

        // Clearing to zero rows and filling again must work from an empty table.
        dialog->OnUpdateControllerList({});
        QCOMPARE(Table()->rowCount(), 0);
        dialog->OnUpdateControllerList(Three());
        QCOMPARE(Table()->rowCount(), 3);
    }

    void valueTexts_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // Six significant digits, switching to exponent form for large and tiny values: 1234567
        // becomes "1.23457e+06" and 1e-7 becomes "1e-07". NaN and negative infinity print as "nan"
        // and "-inf".
        QTest::newRow("tenth") << 0.1f << "0.1";
        QTest::newRow("large") << 1234567.0f << "1.23457e+06";
        QTest::newRow("negative") << -0.25f << "-0.25";
        QTest::newRow("whole") << 42.0f << "42";
        QTest::newRow("tiny") << 1e-7f << "1e-07";
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << "nan";
        QTest::newRow("infinite") << -std::numeric_limits<float>::infinity() << "-inf";
    }
    void valueTexts()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        dialog->OnUpdateControllerList({Controller(3, "X", value)});
        QCOMPARE(Cell(0, 2), text);
    }

    // Qt moves a row as soon as its cell in the sort column changes; a sorted table must
    // still hold every controller's five cells in one row, and follow its values.
    void sortedTableKeepsItsRows_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QStringList>("refreshed");
        // By name, the order already matches, and the refresh only changes values. By value
        // descending, Three(6, 5, 4) turns the order round to Regulator 6, Reverser 5, Ammeter 4.
        // By id descending, the rows stay put while their values change.
        QTest::newRow("by name") << 1 << int(Qt::AscendingOrder)
                                 << QStringList({"7|Ammeter|3|0|1000", "0|Regulator|1|0|1", "1|Reverser|2|-1|1"})
                                 << QStringList({"7|Ammeter|4|0|1000", "0|Regulator|6|0|1", "1|Reverser|5|-1|1"});
        QTest::newRow("by value") << 2 << int(Qt::DescendingOrder)
                                  << QStringList({"7|Ammeter|3|0|1000", "1|Reverser|2|-1|1", "0|Regulator|1|0|1"})
                                  << QStringList({"0|Regulator|6|0|1", "1|Reverser|5|-1|1", "7|Ammeter|4|0|1000"});
        QTest::newRow("by id") << 0 << int(Qt::DescendingOrder)
                               << QStringList({"7|Ammeter|3|0|1000", "1|Reverser|2|-1|1", "0|Regulator|1|0|1"})
                               << QStringList({"7|Ammeter|4|0|1000", "1|Reverser|5|-1|1", "0|Regulator|6|0|1"});
    }
    void sortedTableKeepsItsRows()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, filled);
        QFETCH(QStringList, refreshed);
        // Sorting is switched on before the first fill, so every insert and update lands in an
        // already sorted table.
        Table()->sortByColumn(column, Qt::SortOrder(order));
        dialog->OnUpdateControllerList(Three());
        QCOMPARE(Rows(), filled);
        dialog->OnUpdateControllerList(Three(6, 5, 4));
        QCOMPARE(Rows(), refreshed);
        // Whatever the updates do, the table must still have sorting switched on afterwards.
        QVERIFY(Table()->isSortingEnabled());

        // The export writes what the table shows, in that order.
        const QString path = TestSettingsFile::WorkFolder() + "/sorted.txt";
        SaveAnswered(path);
        QByteArray expected = header;
        // Each expected line comes from the refreshed rows with '|' replaced by " : ", so the file
        // must follow the display order.
        for (const QString& row : refreshed)
            expected += row.split('|').join(" : ").toUtf8() + "\n";
        QCOMPARE(TestFiles::Contents(path), expected);
    }

    void savesTheTable()
    {
        dialog->OnUpdateControllerList(Three(0.1f));
        const QString path = TestSettingsFile::WorkFolder() + "/list.txt";
        // A longer file already sits at the path, so any leftover bytes after the new export would
        // show that the file was not truncated.
        QVERIFY(TestFiles::Write(path, "an older, much longer export that must not shine through\n"));
        const QString question = SaveAnswered(path);
        // The recorded question reads as kind, title, start folder and filter. The start folder is
        // the settings' work folder.
        QCOMPARE(question, "save|ControllerList speichern|" + TestSettingsFile::WorkFolder()
                               + "|Text Dateien (*.txt);;(Alle Dateien (*.*)");
        QCOMPARE(TestFiles::Contents(path), header + "0 : Regulator : 0.1 : 0 : 1\n1 : Reverser : 2 : -1 : 1\n"
                                                     "7 : Ammeter : 3 : 0 : 1000\n");

        // An empty table still exports the header line.
        dialog->OnUpdateControllerList({});
        SaveAnswered(path);
        QCOMPARE(TestFiles::Contents(path), header);
    }

    void cancelledSaveWritesNothing()
    {
        dialog->OnUpdateControllerList(Three());
        const QDir folder(TestSettingsFile::WorkFolder());
        const QStringList before = folder.entryList(QDir::Files);
        // An empty answer cancels; comparing the folder listings before and after shows that no
        // file appeared.
        SaveAnswered(QString());
        QCOMPARE(folder.entryList(QDir::Files), before);
    }

    void unopenableFileIsOnlyReported()
    {
        dialog->OnUpdateControllerList(Three());
        // The folders on this path do not exist, so opening the file fails. The dialog only logs
        // the failure, which the capture collects.
        const QString path = TestSettingsFile::WorkFolder() + "/missing/folder/list.txt";
        DebugOutputCapture capture;
        SaveAnswered(path);
        QVERIFY2(capture.Lines().contains("can not open FILE: " + path), qPrintable(capture.Text()));
        QVERIFY(!QFile::exists(path));
    }

    void thousandControllers()
    {
        QVector<VControllerBase> many;
        // Values i/4 give row 999 the value 249.75 and, after +1, 250.75. This covers both the
        // full fill and the in-place refresh at a thousand rows.
        for (int i = 0; i < 1000; ++i)
            many.append(Controller(i, QString("C%1").arg(i), float(i) / 4));
        dialog->OnUpdateControllerList(many);
        QCOMPARE(Table()->rowCount(), 1000);
        QCOMPARE(Row(999), QString("999|C999|249.75|0|1"));
        for (VControllerBase& controller : many)
            controller.CtrlValue += 1;
        dialog->OnUpdateControllerList(many);
        QCOMPARE(Row(999), QString("999|C999|250.75|0|1"));
    }
};

LOKARION_TEST_MAIN(TestDlgOverviewControllerlist)
#include "tst_DlgOverviewControllerlist.moc"
