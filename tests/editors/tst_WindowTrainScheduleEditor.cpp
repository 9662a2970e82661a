// The timetable editor: form, files, closing, rows, types, times, menus, the highlight near the
// train, the road-map template, the cell guard and publishing, all through the real window
// offscreen.
#include "AppSettings.h"
#include "Clock.h"
#include "FileSizeLimit.h"
#include "FormFitCheck.h"
#include "GeoHelpers.h"
#include "ModalBoxAnswerer.h"
#include "PlanFiles.h"
#include "PublishDigest.h"
#include "ScreenInfo.h"
#include "ScriptedFileDialogs.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WebTestServer.h"
#include "WindowTrainScheduleEditor.h"

#include <QHeaderView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimeEdit>
#include <QUuid>
#include <memory>

namespace {
using Editor = WindowTrainScheduleEditor;

// A frozen clock for every test, set in init. Its time of day, 14:07:42, is what the type selector
// and time menu cases expect; where the editor takes only the minute, the seconds are dropped.
const QDateTime fixedNow(QDate(2026, 3, 14), QTime(14, 7, 42));

// A timetable as the editor reads it: Key=Value header lines, then one entry per line with twelve
// fields split by semicolons. The fields are index, latitude, longitude, distance, speed, station,
// arrival, departure, type, remark, symbol and gradient, as loadAndSave reads them back. Unit=1
// shows as statute miles, Version=4 is written back as 5, and the <br> in the description becomes
// a line break.
const QByteArray threeEntries = "Name=Köln-Bonn\r\n"
                                "Nickname=lok\r\n"
                                "ScheduleID=Rhein [früh]\r\n"
                                "TrainNumber=RE 5\r\n"
                                "TrainWeight=450\r\n"
                                "TrainLength=210\r\n"
                                "Description=Erste Zeile<br>zweite\r\n"
                                "CreateDate=01.02.2024\r\n"
                                "LastUpdateDate=03.04.2024\r\n"
                                "ExpiryDate=05.06.2030\r\n"
                                "Scenario=Frühschicht\r\n"
                                "Version=4\r\n"
                                "UID={5e0c}\r\n"
                                "Vmax=160\r\n"
                                "FileType=2\r\n"
                                "Unit=1\r\n"
                                "0;50.9375;6.9603;0;120;Köln Hbf;;08:15:30;1;Gleis 4;;\r\n"
                                "1;50.8;7;12.5;0;Esig;;;0;;LZB;<\r\n"
                                "2;50.7323;7.0966;25;80;Bonn Hbf;08:40:00;;2;;;<<\r\n";
}

// Drives one real editor window at a time through its slots and public members. Before each test
// the window is deleted and settings, train data and clock are made anew, so no test sees
// another's state.
class TestWindowTrainScheduleEditor : public QObject
{
    Q_OBJECT

private:
    // Owned here and handed to the editor as a raw pointer, so it must outlive any window built
    // over it; MakeSettings therefore deletes the window before replacing it.
    std::unique_ptr<AppSettings> settings;
    // The train position, gradient and simulator clock the editor reads. Tests change these fields
    // after Open, then call OnTimer or a menu to see the effect.
    TrainData train;
    // A guarded pointer that turns null once the window is deleted. The repeated deletes in
    // MakeSettings, Open and cleanup then act on null and do nothing.
    QPointer<Editor> editor;
    // The work folder taken from the settings; every path a test writes or expects is built under
    // it.
    QString work;

    // Writes a settings file with the given extra keys and loads it anew. The publish tests pass
    // the server address, user name and permission entry here.
    void MakeSettings(const QVariantMap& extra = {})
    {
        // The window holds the old settings by pointer, so it must go before they do.
        delete editor;
        settings.reset();
        TestSettingsFile::Write(extra);
        settings = std::make_unique<AppSettings>();
        work = settings->GetWorkFolder();
    }

    // Replaces any open window with a new one over the given train data, which may be null, and
    // shows it. A null pointer gives a window without train values, as newRowWithoutTrainData
    // checks.
    Editor* Open(TrainData* data)
    {
        delete editor;
        editor = new Editor(settings.get(), data);
        editor->show();
        return editor;
    }

    // Tests reach the generated form through the editor's ui member, so widget names here must
    // match the form.
    Ui::MainWindow_TrainScheduleEditor& Ui() { return editor->ui; }
    QTableWidget* Table() { return editor->ui.tableWidget_roadmap; }
    QString Cell(int row, int column)
    {
        const QTableWidgetItem* item = Table()->item(row, column);
        return item ? item->text() : QString("<none>");
    }
    // Writes a cell's text as code would, bypassing the cell editor, so none of the input guards
    // that TypeIntoCell meets run. The cell must already hold an item.
    void Set(int row, int column, const QString& text) { Table()->item(row, column)->setText(text); }
    // A time cell carries a QTimeEdit only while its row's type or loaded time gives it one;
    // otherwise this is null.
    QTimeEdit* TimeField(int row, int column) { return qobject_cast<QTimeEdit*>(Table()->cellWidget(row, column)); }
    // A time cell as the user sees it: the field's time, or "" without a field.
    QString Time(int row, int column)
    {
        QTimeEdit* field = TimeField(row, column);
        return field ? field->text() : QString();
    }
    // A row's type is a combo box placed in the type column. This is null for a row whose widget
    // has not been made, such as a row outside the view in a long table.
    QComboBox* Selector(int row) { return qobject_cast<QComboBox*>(Table()->cellWidget(row, Editor::ColType)); }

    // Builds work/sub/name with forward slashes, the form in which the editor reports paths in its
    // dialogs and most boxes.
    QString PathIn(const QString& sub, const QString& name) { return work + "/" + sub + "/" + name; }

    // A named timetable with rows at 50 N, 7 E (+0.01 per row) and the given distances.
    void Rows(const QStringList& distances)
    {
        // A section and nickname longer than one letter, which pass the form check, so WriteFile
        // can run on these rows.
        Ui().lineEdit_roadSection->setText("Strecke");
        Ui().lineEdit_nickname->setText("lok");
        for (int i = 0; i < distances.size(); ++i) {
            TimeTableEntry entry;
            entry.Lat = 50;
            // Each row lies 0.01 degrees of longitude east of the one before. newRows places the
            // train one step further east, 0.7155 km from the last row at 50 N.
            entry.Lon = 7 + 0.01f * i;
            // EntryToRow fills an existing row, so insertRow must come first.
            Table()->insertRow(i);
            editor->EntryToRow(i, entry);
            // The distance is set as text after the entry, so an empty or comma-decimal string
            // reaches the table exactly as given.
            Set(i, Editor::ColDistance, distances.at(i));
        }
    }

    // Writes threeEntries into the timetable folder and opens it through the scripted Open dialog,
    // so the window also records it as its current file. Returns the path, or empty if the write
    // failed.
    QString Loaded()
    {
        const QString path = PathIn("traintimetables", "in.tfp");
        if (!TestFiles::Write(path, threeEntries))
            return QString();
        ScriptedFileDialogs dialogs;
        dialogs.Answer(path);
        editor->OnOpenFile();
        return path;
    }

    // Saves a picture of the window only when the environment variable names a folder, one file
    // per data row, named after the shot and the data tag.
    void SaveScreen(const QString& name)
    {
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            editor->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/" + name + "_"
                                + QTest::currentDataTag() + ".png");
    }

    // Types into the table's cell editor over the selected old text, pastes, and leaves the
    // cell as the view does: what the cell then shows.
    QString TypeIntoCell(int row, int column, const QString& typed, const QString& pasted)
    {
        QTableWidget* table = Table();
        table->setCurrentCell(row, column);
        // Opens the view's own cell editor, a QLineEdit inside the viewport, so whatever the
        // editor refuses in a cell is refused here too.
        table->editItem(table->item(row, column));
        auto* edit = table->viewport()->findChild<QLineEdit*>();
        // No editor found means the cell is not editable; the marker string makes the caller's
        // comparison fail.
        if (!edit)
            return "<no editor>";
        // Selecting all first makes the typed keys replace the old text, as a user typing over it
        // would.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        if (!pasted.isEmpty()) {
            // The paste goes through the clipboard, so it meets the same guard as text a user
            // pastes.
            QApplication::clipboard()->setText(pasted);
            edit->paste();
        }
        // Writes the editor's text into the item through the delegate, the step the view takes
        // when a cell is left; only then does Cell read the new text.
        table->itemDelegate()->setModelData(edit, table->model(), table->model()->index(row, column));
        table->closePersistentEditor(table->item(row, column));
        return Cell(row, column);
    }

    // Collects the entry lines of a saved file: the non-empty lines without an equals sign, since
    // every header line is Key=Value. Tests use it to count rows or to compare rows between two
    // files.
    static QStringList EntryLines(const QString& path)
    {
        QStringList lines;
        // Splits on CRLF, the line end the editor writes.
        for (const QString& line : QString::fromUtf8(TestFiles::Contents(path)).split("\r\n"))
            if (!line.isEmpty() && !line.contains('='))
                lines << line;
        return lines;
    }

private slots:
    // Each test starts with fresh settings, empty train data and the clock held at fixedNow.
    void init()
    {
        MakeSettings();
        train = TrainData();
        Clock::SetFixedTime(fixedNow);
    }
    // Deletes the window and lifts the clock and screen overrides, so later tests see real values.
    void cleanup()
    {
        delete editor;
        Clock::ClearFixedTime();
        ScreenInfo::ClearOverride();
    }

    // Checks the window as built: named fields, thirteen column headers, menu order, type items,
    // and defaults taken from the settings and the clock. It also checks that opening made the
    // timetable folder, that the position timer runs, and that publishing stays off without a
    // login.
    void builtAsTheFormSays()
    {
        settings->SetNickname("anna");
        // 200 physical over 100 logical DPI, so the table's font scales by two.
        ScreenInfo::SetOverride({200, 100});
        Open(&train);
        QCOMPARE(editor->windowTitle(), QString("Fahrplan-Editor"));
        QCOMPARE(editor->objectName(), QString("MainWindow_TrainScheduleEditor"));
        QVERIFY(editor->isWindow());
        for (const char* name : {"lineEdit_latLon", "lineEdit_trainscheduleID", "lineEdit_trainNumber", "lineEdit_scenario",
                                 "lineEdit_roadSection", "lineEdit_version", "lineEdit_nickname", "lineEdit_trainweight",
                                 "lineEdit_trainlength", "lineEdit_vmax", "lineEdit_uid"})
            QVERIFY2(editor->findChild<QLineEdit*>(name), name);
        // The Editor::Col constants used throughout index these columns in this header order.
        QCOMPARE(Table()->columnCount(), 13);
        QStringList headers;
        for (int column = 0; column < 13; ++column)
            headers << Table()->horizontalHeaderItem(column)->text();
        QCOMPARE(headers, (QStringList{"Lat", "Lon", "Elev (m)", "Slope", "Entf.", "Speed", "Betriebsstellen", "Symbol",
                                       "Ankunft", "Abfahrt", "Type", "Bemerkung", "Steigung"}));
        // As designed, or wider where the header's text needs it in the larger font.
        QVERIFY(Table()->columnWidth(6) >= 200);
        // At least as designed; wider where the selector's longest entry needs it.
        QVERIFY(Table()->columnWidth(10) >= 100);
        QCOMPARE(Table()->font().pointSize(), 22); // 11 pt at 200 / 100 DPI
        QStringList menu;
        for (QAction* action : Ui().menuFile->actions())
            menu << (action->isSeparator() ? "|" : action->text());
        QCOMPARE(menu, (QStringList{"Open", "Save", "Save as", QString::fromUtf8("Export/Veröffentlichen"), "|",
                                    "Strecken als Vorlage", "|", "Exit"}));
        // The list starts with an empty entry, so selector index 0 is Leer and 5 is Durchfahrt. A
        // row's selector index is also the type number in its file line, as loadAndSave and
        // typeSelector show.
        QCOMPARE(Editor::TypeItems(),
                 (QStringList{"", "Start", "Ende", "Haltestelle", "Zug anhalten", " Durchfahrt"}));
        // The nickname field starts from the nickname stored in the settings.
        QCOMPARE(Ui().lineEdit_nickname->text(), QString("anna"));
        QCOMPARE(Ui().dateEdit_createDate->date(), fixedNow.date());
        QCOMPARE(Ui().dateEdit_lastUpdateDate->date(), fixedNow.date());
        // The expiry date starts five years after the clock's date.
        QCOMPARE(Ui().dateEdit_untilDate->date(), fixedNow.date().addYears(5));
        QVERIFY(QFileInfo(work + "/traintimetables").isDir());
        // OnTimer runs once a second while the window is open; closing stops it, as the closing
        // test checks.
        QCOMPARE(editor->positionTimer->interval(), 1000);
        QVERIFY(editor->positionTimer->isActive());
        QVERIFY(!editor->IsModified());
        // Not logged in: publishing stays off with a hint.
        QVERIFY(!Ui().action_exporttoserver->isEnabled());
        QVERIFY(Ui().action_exporttoserver->statusTip().startsWith("Du musst dich erst registrieren"));
        // OnTimer is called directly instead of waiting for the timer. It prints each value with
        // seven decimals.
        train.latitude = 50.9375f;
        train.longitude = 6.9603f;
        train.gradient = 0.0012f;
        editor->OnTimer();
        QCOMPARE(Ui().lineEdit_latLon->text(), QString("Lat:50.9375000, Lon:6.9603000, Slope:0.0012000"));
    }

    // Each row breaks one of the two names the form check needs, using a one-letter value. It
    // gives the field that must turn red and the box text expected.
    void formCheck_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("box");
        QTest::newRow("no section") << "K" << "lok" << "lineEdit_roadSection" << "Bitte eine eindeutige Strecke angeben";
        QTest::newRow("no nickname") << "Köln" << "l" << "lineEdit_nickname" << "Bitte dein Nickname angeben";
    }
    void formCheck()
    {
        QFETCH(QString, section);
        QFETCH(QString, nickname);
        QFETCH(QString, red);
        QFETCH(QString, box);
        Open(&train);
        Ui().lineEdit_roadSection->setText(section);
        Ui().lineEdit_nickname->setText(nickname);
        // Answers every modal box and records it as "title|text", the form of the expected
        // strings.
        ModalBoxAnswerer answerer;
        const QString path = PathIn("traintimetables", "x.tfp");
        // WriteFile refuses before touching the disk: it returns false, shows a box and leaves no
        // file at the path.
        QVERIFY(!editor->WriteFile(path));
        QCOMPARE(answerer.Answered(), QStringList{"Lokarion|" + box});
        QVERIFY(!QFile::exists(path));
        auto* field = editor->findChild<QLineEdit*>(red);
        // The refused field is painted red at once and returns to white within four seconds.
        QCOMPARE(field->styleSheet(), QString("background-color:red"));
        QTRY_COMPARE_WITH_TIMEOUT(field->styleSheet(), QString("background-color:white"), 4000);
    }

    // Loads the three entries over a table that already has ten rows and checks header fields,
    // cells, times and types. It then changes fields and saves, to check what the file holds,
    // including the version step and that a second save writes the same version.
    void loadAndSave()
    {
        const QString path = PathIn("traintimetables", "in.tfp");
        QVERIFY(TestFiles::Write(path, threeEntries));
        Open(&train);
        // The load must replace these ten leftover rows, not add to them.
        Table()->setRowCount(10);
        QVERIFY(editor->LoadFile(path));
        QCOMPARE(Table()->rowCount(), 3);
        // Loading does not count as a change.
        QVERIFY(!editor->IsModified());
        QCOMPARE(Ui().lineEdit_roadSection->text(), QString::fromUtf8("Köln-Bonn"));
        QCOMPARE(Ui().lineEdit_trainscheduleID->text(), QString::fromUtf8("Rhein [früh]"));
        QCOMPARE(Ui().lineEdit_trainNumber->text(), QString("RE 5"));
        QCOMPARE(Ui().textEdit_description->toPlainText(), QString("Erste Zeile\nzweite"));
        QCOMPARE(Ui().lineEdit_trainweight->text(), QString("450"));
        QCOMPARE(Ui().lineEdit_vmax->text(), QString("160"));
        QCOMPARE(Ui().lineEdit_uid->text(), QString("{5e0c}"));
        QCOMPARE(Ui().dateEdit_untilDate->date(), QDate(2030, 6, 5));
        // Unit=1 in the file selects the statute-mile button.
        QVERIFY(Ui().radioButton_sm->isChecked());
        QCOMPARE(Cell(0, Editor::ColLat), QString("50.9375"));
        QCOMPARE(Cell(1, Editor::ColSpeed), QString("0"));
        QCOMPARE(Cell(1, Editor::ColDistance), QString("12.5"));
        QCOMPARE(Cell(1, Editor::ColSymbol), QString("LZB"));
        QCOMPARE(Cell(2, Editor::ColGradient), QString("<<"));
        QCOMPARE(Time(0, Editor::ColDeparture), QString("08:15:30"));
        QCOMPARE(Time(2, Editor::ColArrival), QString("08:40:00"));
        // An empty arrival is a plain text cell; typing there sets no arrival.
        QVERIFY(!TimeField(0, Editor::ColArrival));
        QCOMPARE(Cell(0, Editor::ColArrival), QString());
        // The text set in this plain arrival cell makes no time field; the arrival saved below
        // stays empty.
        Set(0, Editor::ColArrival, "09:00:00");
        // Each selector shows its row's type from the file: 1 in row 0, 2 in row 2.
        QCOMPARE(Selector(0)->currentIndex(), 1);
        QCOMPARE(Selector(2)->currentIndex(), 2);
        // Each selector carries its row and column as properties. The row must follow the selector
        // when rows move, as typeSelectorAfterRowChanges and reverse check.
        QCOMPARE(Selector(2)->property("row").toInt(), 2);
        QCOMPARE(Selector(2)->property("col").toInt(), 10);

        // A decimal comma in a distance cell is saved as 12.5.
        Set(2, Editor::ColDistance, "12,5");
        // Set as text, so no key guard runs; "abc" is saved as weight 0.
        Ui().lineEdit_trainweight->setText("abc");
        // Kilometres write Unit=0.
        Ui().radioButton_km->setChecked(true);
        QVERIFY(editor->IsModified());
        const QString out = PathIn("traintimetables", "out.tfp");
        // The save reads version 4 from the field and writes 5. It sets the last-update date to
        // the clock's date, keeps the creation date from the file, and clears the modified flag.
        QVERIFY(editor->WriteFile(out));
        QVERIFY(!editor->IsModified());
        QCOMPARE(Ui().dateEdit_lastUpdateDate->date(), fixedNow.date());
        TrainTimeTable written;
        QVERIFY(ReadTimeTable(out, written, false));
        QCOMPARE(written.Version, QString("5"));
        QCOMPARE(written.UID, QString("{5e0c}"));
        // Only the changed weight becomes 0; the length keeps its loaded 210.
        QCOMPARE(written.TrainWeight, 0);
        QCOMPARE(written.TrainLength, 210);
        QCOMPARE(written.Unit, 0);
        QCOMPARE(written.Description, QString("Erste Zeile\nzweite"));
        QCOMPARE(written.LastUpdateDate, QString("14.03.2026"));
        QCOMPARE(written.CreateDate, QString("01.02.2024"));
        QCOMPARE(written.Entries.size(), 3);
        QCOMPARE(written.Entries[0].Arrival, QString());
        QCOMPARE(written.Entries[0].Departure, QString("08:15:30"));
        // "12,5" from the cell, read as 12.5.
        QCOMPARE(written.Entries[2].Distance, 12.5f);
        QCOMPARE(written.Entries[2].Type, 2);
        QCOMPARE(written.Entries[0].Remark, QString("Gleis 4"));
        // The field keeps its text: the next save writes the same version.
        QVERIFY(editor->WriteFile(out));
        QVERIFY(ReadTimeTable(out, written, false));
        QCOMPARE(written.Version, QString("5"));
        QCOMPARE(Ui().lineEdit_version->text(), QString("4"));
    }

    // Checks that zero speeds are filled on save, that elevation is not written, and that an empty
    // UID field gets a new UID on every save while the field stays empty.
    void speedsAndUid()
    {
        Open(&train);
        Rows({"1", "2", "3", "4", "5"});
        const QStringList speeds{"120", "0", "0", "80", "0"};
        for (int row = 0; row < 5; ++row)
            Set(row, Editor::ColSpeed, speeds.at(row));
        Set(0, Editor::ColElevation, "312");
        const QString path = PathIn("traintimetables", "u.tfp");
        TrainTimeTable first, second;
        QVERIFY(editor->WriteFile(path) && ReadTimeTable(path, first, false));
        QVERIFY(editor->WriteFile(path) && ReadTimeTable(path, second, false));
        QList<int> saved;
        for (const TimeTableEntry& entry : first.Entries)
            saved << entry.Speed;
        // A speed of 0 is saved as the last non-zero speed above it: 120, 0, 0, 80, 0 become 120,
        // 120, 120, 80, 80.
        QCOMPARE(saved, (QList<int>{120, 120, 120, 80, 80}));
        QCOMPARE(first.Entries[0].Elevation, 0.f); // not kept by the file
        // An empty UID field gives every write a new UID and stays empty.
        QVERIFY(!QUuid(first.UID).isNull());
        QVERIFY(first.UID != second.UID);
        QVERIFY(Ui().lineEdit_uid->text().isEmpty());
        // A first row without a speed stays 0.
        Set(0, Editor::ColSpeed, "0");
        QVERIFY(editor->WriteFile(path) && ReadTimeTable(path, first, false));
        QCOMPARE(first.Entries[0].Speed, 0);
        QCOMPARE(first.Entries[4].Speed, 80);
    }

    // Files the reader must get through: unreadable keys and values, a byte-order mark with LF
    // line ends, numbers beyond every range, and no content at all. Each row gives the rows
    // loaded, the section name and weight shown, the first row's departure text, and its selector
    // index, where -1 means a type outside the list.
    void oddFiles_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("departure"); // of the first row; "" for no time field
        QTest::addColumn<int>("type");          // of the first row's selector
        // Of the four lines after the headers only the last becomes a row. Its departure "x7"
        // shows as 00:00:00, and type 2 selects Ende.
        QTest::newRow("garbage")
            << QByteArray("Version=abc\nCreateDate=soon\n;;;\nx;y\n1;nan;1e99;;;;;x7;2;;\n") << 1 << "" << "0"
            << "00:00:00" << 2;
        // The first key still reads as Name behind the mark. A weight beyond the int range shows
        // as 0, the time 7:5:3 as 00:00:00, and type 9 leaves the selector with no item.
        QTest::newRow("byte-order mark, LF only")
            << QByteArray("\xEF\xBB\xBFName=Nord\nTrainWeight=99999999999\n0;1;2;3;4;B;;7:5:3;9;r\n") << 1 << "Nord"
            << "0" << "00:00:00" << -1;
        // Coordinates of 1e300 and a distance beyond the int range load without failing. The
        // weight -5 is kept, the time 25:61:00 shows as 00:00:00, and type -3 selects nothing.
        QTest::newRow("huge numbers")
            << QByteArray("Name=X\r\nVmax=123456\r\nTrainWeight=-5\r\n0;1e300;-1e300;99999999999;2147483647;;12:00:00;"
                          "25:61:00;-3;;;\r\n")
            << 1 << "X" << "-5" << "00:00:00" << -1;
        // An empty file loads as no rows with every field at its default.
        QTest::newRow("empty") << QByteArray() << 0 << "" << "0" << "" << 0;
    }
    void oddFiles()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, rows);
        QFETCH(QString, name);
        QFETCH(QString, weight);
        QFETCH(QString, departure);
        QFETCH(int, type);
        const QString path = PathIn("traintimetables", "odd.tfp");
        QVERIFY(TestFiles::Write(path, contents));
        Open(&train);
        QVERIFY(editor->LoadFile(path));
        QCOMPARE(Table()->rowCount(), rows);
        QCOMPARE(Ui().lineEdit_roadSection->text(), name);
        QCOMPARE(Ui().lineEdit_trainweight->text(), weight);
        QCOMPARE(Ui().dateEdit_createDate->date(), fixedNow.date()); // unreadable: unchanged
        if (rows > 0) {
            QCOMPARE(Time(0, Editor::ColDeparture), departure);
            QCOMPARE(Selector(0)->currentIndex(), type);
        }
        // Names that pass the form check, so the save runs whatever the file held.
        Ui().lineEdit_roadSection->setText("Strecke");
        Ui().lineEdit_nickname->setText("lok");
        QVERIFY(editor->WriteFile(path));
        TrainTimeTable written;
        QVERIFY(ReadTimeTable(path, written, false));
        QCOMPARE(written.Entries.size(), rows);
        QCOMPARE(written.Version, QString("1")); // letters count as 0
        // Values such as nan, 1e99 and 1e300 that the file held are written back as finite
        // numbers.
        for (const TimeTableEntry& entry : written.Entries)
            QVERIFY(std::isfinite(entry.Lat) && std::isfinite(entry.Lon) && std::isfinite(entry.Distance));
    }

    // A file that cannot be read, one of another type and one that holds no plan at all (a
    // plan saved as UTF-16, random bytes) are refused with a box; the plan shown stays, and a
    // save goes to its own file, never to the refused one.
    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("contents"); // empty: no file at all
        QTest::addColumn<bool>("noPlan");
        // Empty contents write no file, so the dialog answers with a path that does not exist.
        QTest::newRow("missing") << QByteArray() << false;
        // A road map, FileType=1, is refused with the plain open error, not the no-plan text.
        QTest::newRow("road map") << QByteArray("Name=Strecke\r\nFileType=1\r\n0;1;2;3;4;B;;;0;\r\n") << false;
        const QString plan = QString::fromUtf8(threeEntries);
        QTest::newRow("plan saved as UTF-16") << TestFiles::Utf16(plan) << true;
        QTest::newRow("plan saved as UTF-16 without a mark") << TestFiles::Utf16(plan, false) << true;
        QTest::newRow("random bytes") << TestFiles::Noise(4096) << true;
        // Entry lines alone, with no Key=Value header, count as no plan.
        QTest::newRow("lines without a header") << QByteArray("0;1;2;3;4;B;;;0;r\r\n1;1;2;3;4;C;;;0;r\r\n") << true;
    }
    // Opens the good file first, then the bad one. The box text depends on the kind of refusal.
    // Afterwards the window still shows the good file, names it in its title and saves to it, and
    // the refused file keeps its bytes.
    void unreadableFiles()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, noPlan);
        const QString path = PathIn("traintimetables", "in.tfp");
        QVERIFY(TestFiles::Write(path, threeEntries));
        Open(&train);
        ScriptedFileDialogs dialogs;
        dialogs.Answer(path);
        editor->OnOpenFile();
        const QString bad = PathIn("traintimetables", "bad.tfp");
        if (!contents.isEmpty())
            QVERIFY(TestFiles::Write(bad, contents));
        ModalBoxAnswerer answerer;
        dialogs.Answer(bad);
        editor->OnOpenFile();
        const QString said = noPlan ? QString::fromUtf8("Lokarion|Die Datei\n%1\nenthält keinen Plan und wird nicht "
                                                        "geöffnet.\n\nPläne sind Textdateien (UTF-8) mit Kopfzeilen "
                                                        "wie „Name=…“.")
                                          .arg(QDir::toNativeSeparators(bad))
                                    : "Error|Can not open file " + bad;
        QCOMPARE(answerer.Answered(), QStringList{said});
        // The Open dialog starts in the timetable folder with the .tfp filter; each question is
        // recorded as kind|title|folder|filter.
        QCOMPARE(dialogs.Questions().first(), "open|Load File|" + work + "/traintimetables/|Fahrplan (*.tfp)");
        QCOMPARE(Table()->rowCount(), 3);
        QCOMPARE(Ui().lineEdit_roadSection->text(), QString::fromUtf8("Köln-Bonn"));
        QCOMPARE(editor->CurrentFile(), path);
        QCOMPARE(editor->windowTitle(), "Fahrplan-Editor File: " + path);
        Set(0, Editor::ColStation, "Bf");
        editor->OnSaveFile();
        TrainTimeTable written;
        QVERIFY(ReadTimeTable(path, written, false));
        QCOMPARE(written.Entries[0].Station, QString("Bf"));
        if (!contents.isEmpty())
            QCOMPARE(TestFiles::Contents(bad), contents);
    }

    // Save as suggests a name built from the train number and schedule ID. It keeps the answered
    // name unchanged and makes it the file that later saves go to without a dialog.
    void openAndSaveAs()
    {
        Open(&train);
        const QString path = Loaded();
        QCOMPARE(editor->CurrentFile(), path);
        QCOMPARE(editor->windowTitle(), "Fahrplan-Editor File: " + path);
        ScriptedFileDialogs dialogs;
        const QString typed = PathIn("traintimetables", "typed");
        dialogs.Answer(typed);
        editor->OnSaveAsFile();
        // Upper case lowered, the umlaut spelt out, the brackets "_", the blank kept.
        QCOMPARE(dialogs.Questions().last(),
                 "save|Save File|" + work + "/traintimetables/re 5_rhein _frueh_.tfp|Fahrplan (*.tfp)");
        QCOMPARE(editor->CurrentFile(), typed); // no suffix added
        QVERIFY(QFile::exists(typed));
        QCOMPARE(editor->windowTitle(), "Fahrplan-Editor File: " + typed);
        // Save goes to that file without a dialog, and the title stays.
        Set(0, Editor::ColStation, "Bf");
        editor->OnSaveFile();
        QCOMPARE(dialogs.Questions().size(), 1);
        TrainTimeTable written;
        QVERIFY(ReadTimeTable(typed, written, false));
        QCOMPARE(written.Entries[0].Station, QString("Bf"));
        // A name with a folder in it stays in the timetable folder.
        Ui().lineEdit_trainscheduleID->setText("../a");
        editor->OnSaveAsFile();
        // The slash also becomes "_": "RE 5" and "../a" give "re 5_.._a.tfp", still in the
        // timetable folder.
        QCOMPARE(dialogs.Questions().last().section('|', 2, 2), work + "/traintimetables/re 5_.._a.tfp");
        // A refused form check from "Save as" also says that nothing was saved.
        Ui().lineEdit_nickname->clear();
        ModalBoxAnswerer answerer;
        dialogs.Answer(PathIn("traintimetables", "n.tfp"));
        editor->OnSaveAsFile();
        // Two boxes in order: the form check's, then the save error for the chosen path. The
        // current file stays the one saved before.
        QCOMPARE(answerer.Answered(), (QStringList{"Lokarion|Bitte dein Nickname angeben",
                                                    "Error|Can not save file " + PathIn("traintimetables", "n.tfp")}));
        QCOMPARE(editor->CurrentFile(), typed);
    }

    // A write that fails partway leaves the old file byte for byte. The window stays modified and
    // keeps naming that file in its title.
    void failedWriteKeepsOldFile()
    {
        Open(&train);
        const QString path = Loaded();
        editor->OnNewEntryTable();
        ModalBoxAnswerer answerer;
        {
            // While this object lives the save fails, as the one box below shows. The block scope
            // lifts it before the file is read back.
            FileSizeLimit limit(16);
            editor->OnSaveFile();
        }
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY(answerer.Answered().first().startsWith("Lokarion Error|Can not save file\n"));
        QCOMPARE(TestFiles::Contents(path), threeEntries);
        QVERIFY(editor->IsModified());
        QCOMPARE(editor->CurrentFile(), path);
        QCOMPARE(editor->windowTitle(), "Fahrplan-Editor File: " + path);
    }

    // Each row gives what changed since loading, the button given to the save question, how the
    // save then ends, whether the question came, and whether the window stays open.
    void closing_data()
    {
        QTest::addColumn<QString>("change"); // "", "row", "deleted"
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("save"); // "ok", "refused", "failed", "cancelled"
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("stays");
        QTest::newRow("unchanged") << "" << int(QMessageBox::Yes) << "ok" << false << false;
        // Deleting a row does not count as a change, so no question comes.
        QTest::newRow("rows only deleted") << "deleted" << int(QMessageBox::Yes) << "ok" << false << false;
        QTest::newRow("new row, No") << "row" << int(QMessageBox::No) << "ok" << true << false;
        QTest::newRow("new row, Yes, saved") << "row" << int(QMessageBox::Yes) << "ok" << true << false;
        // A refused form check, a failed write or a cancelled Save as each keep the window open
        // and still modified.
        QTest::newRow("Yes, form refused") << "row" << int(QMessageBox::Yes) << "refused" << true << true;
        QTest::newRow("Yes, write failed") << "row" << int(QMessageBox::Yes) << "failed" << true << true;
        // With no current file, Yes leads to Save as; no answer is scripted for it, so it ends
        // without saving.
        QTest::newRow("Yes, save as cancelled") << "row" << int(QMessageBox::Yes) << "cancelled" << true << true;
    }
    void closing()
    {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(QString, save);
        QFETCH(bool, asked);
        QFETCH(bool, stays);
        Open(&train);
        const QString path = PathIn("traintimetables", "in.tfp");
        // In the cancelled case the window has valid names but no file, so Yes must go through
        // Save as.
        if (save == "cancelled") {
            Ui().lineEdit_roadSection->setText("Strecke");
            Ui().lineEdit_nickname->setText("lok");
        } else {
            QCOMPARE(Loaded(), path);
        }
        if (change == "row")
            editor->OnNewEntryTable();
        if (change == "deleted")
            editor->ApplyVerticalHeaderChoice(1, 1);
        if (save == "refused")
            Ui().lineEdit_nickname->clear();
        ScriptedFileDialogs dialogs;
        ModalBoxAnswerer answerer;
        // The button the save question gets in this row.
        answerer.SetPreferredButton(QMessageBox::StandardButton(answer));
        std::unique_ptr<FileSizeLimit> limit;
        if (save == "failed")
            limit = std::make_unique<FileSizeLimit>(16);
        editor->close();
        // Lifted right after close, so only the save made on closing fails.
        limit.reset();
        QCOMPARE(answerer.Answered().contains("Lokarion|Die Datei wurde geaendert. Datei speichern?"), asked);
        QCOMPARE(editor->isVisible(), stays);
        // The flag stays set while the window stays open, and after No, since nothing was saved.
        QCOMPARE(editor->IsModified(), stays || (asked && answer == QMessageBox::No));
        // Closing stores the nickname field in the settings, even an empty one.
        QCOMPARE(settings->GetNickname(), Ui().lineEdit_nickname->text()); // also when empty
        if (stays) {
            QVERIFY(Table()->rowCount() >= 1);
            QVERIFY(editor->positionTimer->isActive());
            if (save != "cancelled")
                QCOMPARE(TestFiles::Contents(path), threeEntries);
        } else {
            QVERIFY(!editor->positionTimer->isActive());
        }
        // A save on closing writes the three loaded entries plus the new one.
        if (asked && answer == QMessageBox::Yes && !stays)
            QCOMPARE(EntryLines(path).size(), 4);
    }

    // Checks that table cells refuse semicolons and line breaks, typed or pasted. One-line header
    // fields refuse line breaks, while the description keeps both and is written with <br>.
    void cellGuard()
    {
        Open(&train);
        Rows({"1"});
        QTableWidget* table = Table();
        const auto typeInto = [&](int column, const QString& keys, const QString& pasted) {
            table->setCurrentCell(0, column);
            table->editItem(table->item(0, column));
            auto* edit = table->viewport()->findChild<QLineEdit*>();
            QVERIFY(edit);
            edit->clear();
            QTest::keyClicks(edit, keys);
            QApplication::clipboard()->setText(pasted);
            edit->paste();
            // Committed as the view commits on Return.
            table->itemDelegate()->setModelData(edit, table->model(), table->model()->index(0, column));
            table->closePersistentEditor(table->item(0, column));
        };
        typeInto(Editor::ColRemark, "Gleis;4", "a;b");
        // The typed semicolon is dropped, and the paste "a;b", which holds one, is refused whole.
        QCOMPARE(Cell(0, Editor::ColRemark), QString("Gleis4"));
        typeInto(Editor::ColStation, "Bf", "Nord\nSüd");
        // A paste with a line break is refused whole, leaving the typed "Bf".
        QCOMPARE(Cell(0, Editor::ColStation), QString("Bf"));
        // Header fields refuse line breaks; the description keeps them.
        for (QLineEdit* field : {Ui().lineEdit_trainscheduleID, Ui().lineEdit_scenario}) {
            field->clear();
            QApplication::clipboard()->setText("Köln\nBonn");
            field->paste();
            QVERIFY(!field->text().contains('\n'));
        }
        Ui().textEdit_description->setPlainText("a\nb;c");
        const QString path = PathIn("traintimetables", "g.tfp");
        QVERIFY(editor->WriteFile(path));
        const QStringList lines = EntryLines(path);
        // One row gives one entry line with eleven semicolons, twelve fields, so no cell text
        // split it.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().count(';'), 11);
        // The description's line break is written as <br>, and its semicolon stays on that header
        // line.
        QVERIFY(TestFiles::Contents(path).contains("Description=a<br>b;c\r\n"));
    }

    // For each type, the time fields a row gets when its selector changes to it. A row without
    // times gets the clock's time with seconds dropped, except a stop's departure, which keeps
    // them. A row with times keeps those its type uses.
    void typeSelector_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("withTimes"); // the row holds 08:00:00 and 09:00:00 before
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("departure");
        // The clock stands at 14:07:42.
        QTest::newRow("Leer, times") << 0 << true << "" << "";
        QTest::newRow("Start") << 1 << false << "" << "14:07:00";
        QTest::newRow("Start, times") << 1 << true << "" << "09:00:00";
        QTest::newRow("Ende") << 2 << false << "14:07:00" << "";
        QTest::newRow("Ende, times") << 2 << true << "08:00:00" << "";
        // A stop gets both fields: arrival at the clock's minute, 14:07:00, and departure at the
        // full time, 14:07:42.
        QTest::newRow("Haltestelle") << 3 << false << "14:07:00" << "14:07:42";
        QTest::newRow("Haltestelle, times") << 3 << true << "08:00:00" << "09:00:00";
        // Zug anhalten makes no field of its own but keeps the times the row already held.
        QTest::newRow("Zug anhalten") << 4 << false << "" << "";
        QTest::newRow("Zug anhalten, times") << 4 << true << "08:00:00" << "09:00:00";
        QTest::newRow("Durchfahrt") << 5 << false << "" << "14:07:00";
        QTest::newRow("Durchfahrt, times") << 5 << true << "" << "09:00:00";
    }
    void typeSelector()
    {
        QFETCH(int, type);
        QFETCH(bool, withTimes);
        QFETCH(QString, arrival);
        QFETCH(QString, departure);
        Open(&train);
        Rows({"1", "2", "3"});
        TimeTableEntry entry;
        if (withTimes) {
            entry.Arrival = "08:00:00";
            entry.Departure = "09:00:00";
        }
        // The row starts with another type, so setting the wanted index below is a real change and
        // runs the type handling.
        entry.Type = type == ZugAnhalten ? Leer : ZugAnhalten;
        editor->EntryToRow(1, entry);
        // Filling a row does not run the type change.
        QCOMPARE(Time(1, Editor::ColArrival), withTimes ? QString("08:00:00") : QString());
        // Cleared so the check below sees that the type change alone does not count as a change.
        editor->modified = false;
        Selector(1)->setCurrentIndex(type);
        QCOMPARE(Time(1, Editor::ColArrival), arrival);
        QCOMPARE(Time(1, Editor::ColDeparture), departure);
        QVERIFY(!editor->IsModified());
        // Only row 1 gets time fields; the rows around it stay plain.
        for (int row : {0, 2}) {
            QVERIFY(!TimeField(row, Editor::ColArrival));
            QVERIFY(!TimeField(row, Editor::ColDeparture));
        }
        const QString path = PathIn("traintimetables", "t.tfp");
        QVERIFY(editor->WriteFile(path));
        TrainTimeTable written;
        QVERIFY(ReadTimeTable(path, written, false));
        // The saved type is the selector's index, and the saved times are those of the fields.
        QCOMPARE(written.Entries[1].Type, type);
        QCOMPARE(written.Entries[1].Arrival, arrival);
        QCOMPARE(written.Entries[1].Departure, departure);
    }

    // Inserting and deleting rows must leave every selector acting on the row it now stands in.
    void typeSelectorAfterRowChanges()
    {
        Open(&train);
        Rows({"0", "1", "2", "3", "4", "5", "6"});
        // Choice 0 at row 0 inserts a row at the top, with 0 in the first six columns and an empty
        // type.
        editor->ApplyVerticalHeaderChoice(0, 0);
        QCOMPARE(Table()->rowCount(), 8);
        for (int column : {0, 1, 2, 3, 4, 5})
            QCOMPARE(Cell(0, column), QString("0"));
        QCOMPARE(Selector(0)->currentIndex(), 0);
        // Ende on the new top row gives that row an arrival field, not the row that was first
        // before.
        Selector(0)->setCurrentIndex(Ende);
        QVERIFY(TimeField(0, Editor::ColArrival));
        QVERIFY(!TimeField(1, Editor::ColArrival));
        // Rows 6 and 3 (distances 5 and 2), selected in that order.
        Table()->selectRow(6);
        Table()->selectionModel()->select(Table()->model()->index(3, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // With rows selected, the cell menu holds a single entry, which deletes them.
        const auto entries = editor->CellMenuEntries(0, Editor::ColElevation);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().text, QString("delete Rows"));
        editor->ApplyCellMenuChoice(0, Editor::ColElevation, entries.first());
        QStringList left;
        for (int row = 0; row < Table()->rowCount(); ++row) {
            left << Cell(row, Editor::ColDistance);
            QCOMPARE(Selector(row)->property("row").toInt(), row);
        }
        // The rows with distances 2 and 5 are gone; the first "0" is the inserted row.
        QCOMPARE(left, (QStringList{"0", "0", "1", "3", "4", "6"}));
        Selector(5)->setCurrentIndex(Start);
        QVERIFY(TimeField(5, Editor::ColDeparture));
        QCOMPARE(Cell(5, Editor::ColDistance), QString("6"));
        // Choice 1 at row 2 deletes the row with distance 1, leaving five rows, in which row 3
        // holds distance 4.
        editor->ApplyVerticalHeaderChoice(2, 1);
        QCOMPARE(Table()->rowCount(), 5);
        Selector(3)->setCurrentIndex(Haltestelle);
        QVERIFY(TimeField(3, Editor::ColArrival) && TimeField(3, Editor::ColDeparture));
        QCOMPARE(Cell(3, Editor::ColDistance), QString("4"));
        // No row at that height: nothing changes.
        editor->ApplyVerticalHeaderChoice(-1, 0);
        editor->ApplyVerticalHeaderChoice(9, 1);
        QCOMPARE(Table()->rowCount(), 5);
        QCOMPARE(editor->VerticalHeaderMenuEntries(), (QStringList{"insert Row", "delete Row"}));
    }

    // The right-click menu of a time field offers the clock's time at the minute and one minute
    // later. Once train data holds an hour it adds the simulator's time and one minute later.
    // Their seconds come from train.second, which is 7 in every row.
    void timeMenu_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("hour"); // of the simulator clock; -1 before train data
        QTest::addColumn<int>("minute");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("times"); // what each entry sets, from 10:00:00
        QTest::newRow("no train data yet")
            << QTime(14, 7, 42) << -1 << 0 << QStringList{"aktuelle Zeit 14:07:00", "aktuelle Zeit + 1 min 14:08:00"}
            << QStringList{"14:07:00", "14:08:00"};
        QTest::newRow("simulator clock")
            << QTime(14, 7, 42) << 9 << 5
            << QStringList{"aktuelle Zeit 14:07:00", "aktuelle Zeit + 1 min 14:08:00", "Train Sim Zeit",
                           "Train Sim Zeit + 1 min"}
            << QStringList{"14:07:00", "14:08:00", "09:05:07", "09:06:07"};
        // One minute past 23:59 wraps to 00:00, for the clock and the simulator alike.
        QTest::newRow("midnight")
            << QTime(23, 59, 40) << 23 << 59
            << QStringList{"aktuelle Zeit 23:59:00", "aktuelle Zeit + 1 min 00:00:00", "Train Sim Zeit",
                           "Train Sim Zeit + 1 min"}
            << QStringList{"23:59:00", "00:00:00", "23:59:07", "00:00:07"};
        // Hour 25 forms no valid time, so both simulator entries leave the field at the 10:00:00
        // it held.
        QTest::newRow("clock forms no time")
            << QTime(14, 7, 42) << 25 << 5
            << QStringList{"aktuelle Zeit 14:07:00", "aktuelle Zeit + 1 min 14:08:00", "Train Sim Zeit",
                           "Train Sim Zeit + 1 min"}
            << QStringList{"14:07:00", "14:08:00", "10:00:00", "10:00:00"};
    }
    void timeMenu()
    {
        QFETCH(QTime, now);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, times);
        Clock::SetFixedTime(QDateTime(fixedNow.date(), now));
        train.hour = hour;
        train.minute = minute;
        train.second = 7;
        Open(&train);
        Rows({"1"});
        TimeTableEntry entry;
        entry.Arrival = "10:00:00";
        editor->EntryToRow(0, entry);
        QTimeEdit* field = TimeField(0, Editor::ColArrival);
        QVERIFY(field);
        // The field shows the editor's own menu instead of the default one.
        QCOMPARE(field->contextMenuPolicy(), Qt::CustomContextMenu);
        const auto entries = editor->TimeMenuEntries();
        QStringList shown, set;
        for (const auto& choice : entries) {
            shown << choice.text;
            // Each choice starts from 10:00, so only its own effect is read.
            field->setTime(QTime(10, 0));
            editor->ApplyTimeMenuChoice(field, choice);
            set << field->text();
        }
        QCOMPARE(shown, texts);
        QCOMPARE(set, times);
    }

    // A new row takes the train's position and gradient. Its distance is guessed from the last two
    // rows: the last distance plus or minus the train's distance from the last row, in km or
    // statute miles, following the direction the distances run. Where that direction cannot be
    // told the distance is 0.
    void newRows_data()
    {
        QTest::addColumn<QStringList>("distances");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<float>("trainLat");
        QTest::addColumn<QString>("expected");
        // Rows lie at 50 N, 7 E (+0.01 per row); the train 0.01 degrees of longitude east of the
        // last row, 0.7155 km.
        QTest::newRow("first row") << QStringList() << false << 50.f << "0";
        QTest::newRow("second row") << QStringList{"10"} << false << 50.f << "0";
        // 10 then 10.5 rise, so 10.5 + 0.7155 = 11.2155.
        QTest::newRow("rising") << QStringList{"10", "10.5"} << false << 50.f << "11.2155";
        // 10.5 then 10 fall, so 10 - 0.7155 = 9.2845, shown with float rounding as 9.28447.
        QTest::newRow("falling") << QStringList{"10.5", "10"} << false << 50.f << "9.28447";
        QTest::newRow("equal") << QStringList{"3", "3"} << false << 50.f << "0";
        // The comma in the last distance leaves the direction unread, so the new row gets 0.
        QTest::newRow("comma in last") << QStringList{"10", "12,5"} << false << 50.f << "0";
        QTest::newRow("one empty") << QStringList{"", "10.5"} << false << 50.f << "0";
        // In statute miles 0.7155 km is about 0.4446, so 10.5 + 0.4446 = 10.9446.
        QTest::newRow("statute miles") << QStringList{"10", "10.5"} << true << 50.f << "10.9446";
        // A train latitude of 0 gives no distance.
        QTest::newRow("latitude 0") << QStringList{"10", "10.5"} << false << 0.f << "0";
    }
    void newRows()
    {
        QFETCH(QStringList, distances);
        QFETCH(bool, miles);
        QFETCH(float, trainLat);
        QFETCH(QString, expected);
        Open(&train);
        Rows(distances);
        Ui().radioButton_sm->setChecked(miles);
        train.latitude = trainLat;
        train.longitude = 7 + 0.01f * distances.size();
        train.gradient = 0.5f;
        // Cleared so the check below shows that adding a row counts as a change.
        editor->modified = false;
        editor->OnNewEntryTable();
        const int row = distances.size();
        QCOMPARE(Table()->rowCount(), row + 1);
        // The train's latitude is shown with six significant digits.
        QCOMPARE(Cell(row, Editor::ColLat), QString::number(double(trainLat), 'g', 6));
        QCOMPARE(Cell(row, Editor::ColElevation), QString("0"));
        QCOMPARE(Cell(row, Editor::ColSlope), QString("0.5"));
        QCOMPARE(Cell(row, Editor::ColDistance), expected);
        QCOMPARE(Cell(row, Editor::ColSpeed), QString("0"));
        QCOMPARE(Cell(row, Editor::ColStation), QString());
        QVERIFY(!TimeField(row, Editor::ColArrival) && !TimeField(row, Editor::ColDeparture));
        QCOMPARE(Selector(row)->currentIndex(), 0);
        QCOMPARE(Selector(row)->property("row").toInt(), row);
        QVERIFY(editor->IsModified());
    }

    // With no train data a new row is all zeros. Cell menus that offer train values are empty, the
    // time menu holds only the two clock entries, and the timer shows nothing.
    void newRowWithoutTrainData()
    {
        Open(nullptr);
        Rows({"1", "2"});
        editor->OnNewEntryTable();
        for (int column : {0, 1, 2, 3, 4, 5})
            QCOMPARE(Cell(2, column), QString("0"));
        QVERIFY(editor->CellMenuEntries(0, Editor::ColLat).isEmpty());
        QVERIFY(editor->TimeMenuEntries().size() == 2);
        editor->OnTimer(); // nothing to show
        QVERIFY(Ui().lineEdit_latLon->text().isEmpty());
    }

    // The values each column's cell menu offers for row 1, what its last entry puts into the cell,
    // and the tooltip of its first entry, taken from the menu entry's tooltip and the cell tooltip
    // it sets, joined.
    void cellMenus_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("cell");     // what the last entry puts into the cell
        QTest::addColumn<QString>("toolTip");  // of the first entry's menu entry or cell item
        const QStringList none;
        // The train's latitude 50.12345 shows with six significant digits, as 50.1235.
        QTest::newRow("Lat") << int(Editor::ColLat) << QStringList{"50.1235"} << "50.1235" << "";
        QTest::newRow("Lon") << int(Editor::ColLon) << QStringList{"-6.5"} << "-6.5" << "";
        QTest::newRow("Slope") << int(Editor::ColSlope) << QStringList{"1.25"} << "1.25" << "";
        // A column without a menu gives no entries.
        QTest::newRow("Elev") << int(Editor::ColElevation) << none << "" << "";
        QTest::newRow("Speed") << int(Editor::ColSpeed) << none << "" << "";
        QTest::newRow("Ankunft") << int(Editor::ColArrival) << none << "" << "";
        QTest::newRow("Bemerkung") << int(Editor::ColRemark) << none << "" << "";
        // The distance menu's one entry writes -99.9 into the cell.
        QTest::newRow("Entf.") << int(Editor::ColDistance) << QStringList{"leere Zeile, Wert:-99.9"} << "-99.9" << "";
        QTest::newRow("Betriebsstellen") << int(Editor::ColStation)
                                         << QStringList{"Asig", "Bksig", "Esig", "Zsig", "Sbk", "Vsig",
                                                        QString::fromUtf8("Bü"), "Ne1"}
                                         << "Ne1" << "";
        QTest::newRow("Symbol") << int(Editor::ColSymbol)
                                << QStringList{QString(QChar(0xA5)), QString(QChar(0x2B62)), QString(QChar(0x2B60)),
                                               QString(QChar(0x2706)), QString(QChar(0x25BD)),
                                               "(" + QString(QChar(0x25BD)) + ")", QString(QChar(0x22A2)), "LZB",
                                               QString(QChar(0x2016))}
                                << QString(QChar(0x2016)) << "";
        // The gradient entries are the same markers the file holds, the empty one first.
        QTest::newRow("Steigung") << int(Editor::ColGradient) << QStringList{"", "<", "<<"} << "<<"
                                  << QString::fromUtf8("0-10‰");
        // The type column's menu writes text under the selector; its first entry sets the cell
        // tooltip "0 - empty".
        QTest::newRow("Type") << int(Editor::ColType) << QStringList{"Leer", "Route Start", "Route Ende", "Haltestelle"}
                              << "Haltestelle" << "0 - empty";
    }
    void cellMenus()
    {
        QFETCH(int, column);
        QFETCH(QStringList, texts);
        QFETCH(QString, cell);
        QFETCH(QString, toolTip);
        train.latitude = 50.12345f;
        train.longitude = -6.5f;
        train.gradient = 1.25f;
        Open(&train);
        Rows({"1", "2"});
        // Ende gives row 1 an arrival field, which the type column's menu must leave in place.
        Selector(1)->setCurrentIndex(Ende);
        const auto entries = editor->CellMenuEntries(1, column);
        QStringList shown;
        for (const auto& entry : entries)
            shown << entry.text;
        QCOMPARE(shown, texts);
        // A position outside the table gives no entries.
        QVERIFY(editor->CellMenuEntries(-1, -1).isEmpty());
        if (entries.isEmpty())
            return;
        QCOMPARE(entries.first().toolTip + entries.first().cellToolTip, toolTip);
        editor->modified = false;
        editor->ApplyCellMenuChoice(1, column, entries.last());
        QCOMPARE(Cell(1, column), cell);
        QVERIFY(editor->IsModified());
        if (column == Editor::ColType) {
            // Only the text under the selector: the row keeps its type and times.
            editor->ApplyCellMenuChoice(1, column, entries.first());
            QCOMPARE(Table()->item(1, column)->toolTip(), QString("0 - empty"));
            QCOMPARE(Selector(1)->currentIndex(), int(Ende));
            QVERIFY(TimeField(1, Editor::ColArrival));
        }
    }

    // Reversing puts the rows in the opposite order and keeps each row's type, remark and times.
    // Speeds are refilled so that each row keeps the speed of the stretch it lay in.
    void reverse()
    {
        Open(&train);
        Rows({"1", "2", "3", "4"});
        const QStringList speeds{"80", "0", "100", "0"};
        for (int row = 0; row < 4; ++row)
            Set(row, Editor::ColSpeed, speeds.at(row));
        Selector(0)->setCurrentIndex(Start);
        Set(0, Editor::ColRemark, "Anfang");
        editor->modified = false;
        editor->OnAllEntrysReverse();
        QStringList after, distances;
        for (int row = 0; row < Table()->rowCount(); ++row) {
            after << Cell(row, Editor::ColSpeed);
            distances << Cell(row, Editor::ColDistance);
            QCOMPARE(Selector(row)->property("row").toInt(), row);
        }
        // Before reversing, zeros filled from above give 80, 80, 100, 100; in reverse order that
        // is 100, 100, 80, 80.
        QCOMPARE(after, (QStringList{"100", "100", "80", "80"}));
        QCOMPARE(distances, (QStringList{"4", "3", "2", "1"}));
        QCOMPARE(Selector(3)->currentIndex(), int(Start));
        // Choosing Start on row 0 set its departure to the clock's minute, and that time moved
        // with the row.
        QCOMPARE(Time(3, Editor::ColDeparture), QString("14:07:00"));
        QVERIFY(!TimeField(0, Editor::ColDeparture));
        QCOMPARE(Cell(3, Editor::ColRemark), QString("Anfang"));
        QVERIFY(editor->IsModified());
        // The selectors act on their new rows.
        Selector(0)->setCurrentIndex(Ende);
        QVERIFY(TimeField(0, Editor::ColArrival));
        QVERIFY(!TimeField(3, Editor::ColArrival));
    }

    void positionLine_data()
    {
        QTest::addColumn<float>("lat");
        QTest::addColumn<float>("lon");
        QTest::addColumn<float>("gradient");
        QTest::addColumn<QString>("line");
        // 50.1f widened to a double would show as 50.0999985 at seven decimals; the line shows
        // 50.1000000.
        QTest::newRow("no float noise") << 50.1f << 8.2f << 0.f << "Lat:50.1000000, Lon:8.2000000, Slope:0.0000000";
        QTest::newRow("south west") << -33.8688f << -70.6693f << -0.0125f
                                    << "Lat:-33.8688000, Lon:-70.6693000, Slope:-0.0125000";
        // Longitude 179.99998 keeps all its float digits, with no rounding to 180.
        QTest::newRow("all digits a float holds") << 50.12346f << 179.99998f << 1.25f
                                                  << "Lat:50.1234600, Lon:179.9999800, Slope:1.2500000";
    }
    void positionLine()
    {
        QFETCH(float, lat);
        QFETCH(float, lon);
        QFETCH(float, gradient);
        QFETCH(QString, line);
        Open(&train);
        train.latitude = lat;
        train.longitude = lon;
        train.gradient = gradient;
        editor->OnTimer();
        QCOMPARE(Ui().lineEdit_latLon->text(), line);
    }

    // Typed over the old value or pasted into a number field of the header: what the field
    // keeps and what the file holds.
    void numberHeaderFields_data()
    {
        // Each row types or pastes into one header field of the loaded threeEntries, whose weight
        // is 450. It gives the text the field keeps and the value saved.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saved");
        // Letters are refused key by key: "12t" keeps "12"; "abc" leaves the old 450.
        QTest::newRow("weight with unit") << "lineEdit_trainweight" << "12t" << "" << "12" << "12";
        QTest::newRow("weight letters") << "lineEdit_trainweight" << "abc" << "" << "450" << "450";
        // A paste holding a line break is refused whole.
        QTest::newRow("weight pasted line break") << "lineEdit_trainweight" << "" << "1\n2" << "450" << "450";
        // The e is refused, so "1e3" becomes "13".
        QTest::newRow("length exponent") << "lineEdit_trainlength" << "1e3" << "" << "13" << "13";
        // The speed field takes three digits; the fourth is refused.
        QTest::newRow("vmax four digits") << "lineEdit_vmax" << "1234" << "" << "123" << "123";
        // The minus is refused. Version 1 in the field is saved one up, as 2; "v5" likewise keeps
        // 5 and saves 6.
        QTest::newRow("version minus") << "lineEdit_version" << "-1" << "" << "1" << "2";
        QTest::newRow("version letters") << "lineEdit_version" << "v5" << "" << "5" << "6";
    }
    void numberHeaderFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, saved);
        Open(&train);
        Loaded();
        auto* edit = editor->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            edit->paste();
        }
        QCOMPARE(edit->text(), shown);
        const QString path = PathIn("traintimetables", "h.tfp");
        QVERIFY(editor->WriteFile(path));
        TrainTimeTable written;
        QVERIFY(ReadTimeTable(path, written, false));
        // Maps each field's name to what the file holds for it, so one check serves all four
        // fields.
        const QMap<QString, QString> values{{"lineEdit_trainweight", QString::number(written.TrainWeight)},
                                            {"lineEdit_trainlength", QString::number(written.TrainLength)},
                                            {"lineEdit_vmax", QString::number(written.Vmax)},
                                            {"lineEdit_version", written.Version}};
        QCOMPARE(values.value(field), saved);
    }

    // A whole-number field left with a decimal part is not saved as another number: the save
    // is refused with a word; a decimal comma is no decimal there.
    void headerFieldWithDecimalsIsNotSaved()
    {
        Open(&train);
        Loaded();
        const QString path = PathIn("traintimetables", "d.tfp");
        QFile::remove(path);
        Ui().lineEdit_trainweight->selectAll();
        // The weight field lets a comma through as typed; the save then refuses it with a box and
        // writes no file.
        QTest::keyClicks(Ui().lineEdit_trainweight, "12,5");
        QCOMPARE(Ui().lineEdit_trainweight->text(), QString("12,5"));
        ModalBoxAnswerer answerer;
        QVERIFY(!editor->WriteFile(path));
        QCOMPARE(answerer.Answered(),
                 QStringList(QString::fromUtf8("Lokarion|„12,5“ ist keine ganze Zahl und kann nicht gespeichert werden.\n"
                                               "Bitte die Zahl korrigieren.")));
        QVERIFY(!QFile::exists(path));
    }

    // The timetable's version field counts on like the road map's: never past the range.
    void versionNeverLowered_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("saved");  // empty: not saved
        // Saving counts the field's version up by one.
        QTest::newRow("ten digits") << "2000000000" << "2000000001";
        // 2147483647 is the largest 32-bit int, so one more does not fit: the save is refused with
        // a box and no file is written.
        QTest::newRow("past the range") << "2147483647" << "";
    }
    void versionNeverLowered()
    {
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        Open(&train);
        Loaded();
        Ui().lineEdit_version->setText(stored);
        const QString path = PathIn("traintimetables", "v.tfp");
        QFile::remove(path);
        ModalBoxAnswerer answerer;
        QCOMPARE(editor->WriteFile(path), !saved.isEmpty());
        QCOMPARE(answerer.Answered().isEmpty(), !saved.isEmpty());
        if (saved.isEmpty()) {
            QVERIFY(!QFile::exists(path));
            return;
        }
        TrainTimeTable written;
        QVERIFY(ReadTimeTable(path, written, false));
        QCOMPARE(written.Version, saved);
    }

    // Typed over the old value "7" or pasted into a number cell: what the cell keeps, and what
    // the file holds of it (elevation and slope are not stored in timetables).
    void numberCells_data()
    {
        // Each row types or pastes into a cell holding 7 and gives the text the cell keeps. For
        // latitude, longitude, distance and speed the file must hold that same number.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("cell");
        // Text that forms no number leaves the old 7.
        QTest::newRow("Lat letters") << int(Editor::ColLat) << "abc" << "" << "7";
        // The seventh digit is refused, so "-50.12345" keeps "-50.1234".
        QTest::newRow("Lat seventh digit") << int(Editor::ColLat) << "-50.12345" << "" << "-50.1234";
        // A comma becomes a point as it is typed.
        QTest::newRow("Lon comma") << int(Editor::ColLon) << ",5" << "" << ".5";
        QTest::newRow("Lon decimal comma") << int(Editor::ColLon) << "7,125" << "" << "7.125";
        QTest::newRow("Entf. decimal comma") << int(Editor::ColDistance) << "12,75" << "" << "12.75";
        // Speed is a whole number, so "12,5" leaves the old 7.
        QTest::newRow("Speed decimal comma") << int(Editor::ColSpeed) << "12,5" << "" << "7";
        // The e is refused, giving "13".
        QTest::newRow("Elev exponent") << int(Editor::ColElevation) << "1e3" << "" << "13";
        // A lone minus is no number, so 7 stays.
        QTest::newRow("Slope lone minus") << int(Editor::ColSlope) << "-" << "" << "7";
        QTest::newRow("Entf. inf") << int(Editor::ColDistance) << "inf" << "" << "7";
        QTest::newRow("Entf. nan") << int(Editor::ColDistance) << "nan" << "" << "7";
        QTest::newRow("Entf. decimals") << int(Editor::ColDistance) << "12.75" << "" << "12.75";
        QTest::newRow("Entf. pasted semicolon") << int(Editor::ColDistance) << "" << "1;2" << "7";
        // The minus is refused, leaving "80".
        QTest::newRow("Speed minus") << int(Editor::ColSpeed) << "-80" << "" << "80";
    }
    void numberCells()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, cell);
        Open(&train);
        Rows({"7"});
        Set(0, column, "7");
        QCOMPARE(TypeIntoCell(0, column, typed, pasted), cell);
        const QString path = PathIn("traintimetables", "n.tfp");
        QVERIFY(editor->WriteFile(path));
        TrainTimeTable written;
        QVERIFY(ReadTimeTable(path, written, false));
        const TimeTableEntry& entry = written.Entries.at(0);
        // Elevation and slope are not in the file, so their rows check only the cell.
        const QMap<int, float> stored{{Editor::ColLat, entry.Lat},
                                      {Editor::ColLon, entry.Lon},
                                      {Editor::ColDistance, entry.Distance},
                                      {Editor::ColSpeed, float(entry.Speed)}};
        if (stored.contains(column))
            QCOMPARE(stored.value(column), cell.toFloat());
    }

    // At its opening size and at its smallest, with usual header values and a row of every
    // type with its times, every text is whole and the window fits a 1280 x 800 screen.
    void fitsTheScreen_data()
    {
        QTest::addColumn<int>("physicalDpi"); // the table's font grows with it
        QTest::newRow("96 dpi") << 100;
        QTest::newRow("DPI ratio 1.5") << 150;
    }
    void fitsTheScreen()
    {
        QFETCH(int, physicalDpi);
        // The raised DPI is not emulated where the real screen is already scaled.
        SKIP_EMULATED_SCALE_ON_SCALED_SCREEN(physicalDpi != 100);
        ScreenInfo::SetOverride({double(physicalDpi), 100});
        const QString path = PathIn("traintimetables", "fit.tfp");
        // Long header values and one row of each type with its times, so every column takes its
        // widest text.
        QVERIFY(TestFiles::Write(path, "Name=Talbahn Nord - Oberstadt (alt)\r\nNickname=lok\r\nScheduleID=Talbahn früh\r\n"
                                       "TrainNumber=RE 12345\r\nTrainWeight=4500\r\nTrainLength=1250\r\nVmax=160\r\n"
                                       "Version=1234\r\nUID={e3f1c2d4-5a6b-7c8d-9e0f-a1b2c3d4e5f6}\r\nFileType=2\r\n"
                                       "0;50.9375;-6.9603;-1234.5;120;Köln Hbf;;08:15:30;1;Gleis 4;;\r\n"
                                       "1;-50.8;-123.457;12.5;0;Esig;;;0;;LZB;<\r\n"
                                       "2;50.7323;7.0966;25;80;Bonn Hbf;08:40:00;;2;;;<<\r\n"
                                       "3;50.7;7.1;26;80;Roisdorf;08:44:00;08:45:30;3;;;\r\n"
                                       "4;50.6;7.2;27;80;Sbk 12;;;4;;;\r\n"
                                       "5;50.5;7.3;28;80;Sechtem;;08:50:00;5;;;\r\n"));
        Open(&train);
        QVERIFY(editor->LoadFile(path));
        // The section name has 30 characters.
        QCOMPARE(Ui().lineEdit_roadSection->text().size(), 30);
        QCOMPARE(Selector(0)->currentIndex(), int(Start));
        train.latitude = 50.1f;
        train.longitude = 8.2f;
        editor->OnTimer();
        QVERIFY(QTest::qWaitForWindowExposed(editor));

        const QSize smallest = editor->minimumSizeHint();
        QVERIFY2(FormFitCheck::FitsScreen(smallest),
                 qPrintable(QString("%1x%2").arg(smallest.width()).arg(smallest.height())));
        // The designed height; as wide as the table needs to show every column whole (the
        // designed width was measured with other fonts), on the test's 1920 x 1080 screen.
        const QSize designed = QSize(926, 630).expandedTo(smallest);
        QCOMPARE(editor->height(), designed.height());
        QVERIFY(editor->width() >= designed.width() && editor->frameGeometry().width() <= 1920);
        // Lists the columns whose text is cut off; the list must be empty.
        const QString columnsCut = FormFitCheck::ColumnsCut(Ui().tableWidget_roadmap);
        QVERIFY2(columnsCut.isEmpty(), qPrintable(columnsCut));
        SaveScreen("timetable_open");
        VERIFY_FORM_FITS(editor.data());
        // Even at its smallest size the window must still show every text whole.
        editor->resize(smallest);
        QTRY_COMPARE(editor->size(), smallest);
        SaveScreen("timetable_smallest");
        VERIFY_FORM_FITS(editor.data());
    }

    // A long timetable makes the time fields and selectors of the rows in view only, those of
    // other rows when they come into view, and saves every row's times and type as loaded.
    void longTimetable()
    {
        TrainTimeTable made;
        made.Name = "Lang";
        made.Nickname = "lok";
        // The type cycles from 0 to 5 by row. Arrival and departure are set only for the types
        // that use them: arrival at minute i after 08:00, departure 30 s later.
        for (int i = 0; i < 400; ++i) {
            TimeTableEntry entry;
            entry.Lat = 50 + i * 0.001f;
            entry.Lon = 7;
            entry.Distance = i * 0.5f;
            entry.Speed = 80;
            entry.Station = QString("Sig %1").arg(i);
            entry.Type = i % 6;
            if (entry.Type == Ende || entry.Type == Haltestelle)
                entry.Arrival = QTime(8, 0).addSecs(i * 60).toString("HH:mm:ss");
            if (entry.Type == Start || entry.Type == Haltestelle || entry.Type == Durchfahrt)
                entry.Departure = QTime(8, 0).addSecs(i * 60 + 30).toString("HH:mm:ss");
            made.Entries.append(entry);
        }
        Open(&train); // makes the folder
        const QString path = PathIn("traintimetables", "long.tfp");
        QVERIFY(WriteTimeTable(path, made));
        QVERIFY(editor->LoadFile(path));
        QCOMPARE(Table()->rowCount(), 400);
        QVERIFY(Selector(0));
        // Row 3 is a stop: 08:00 + 3 min + 30 s = 08:03:30.
        QCOMPARE(Time(3, Editor::ColDeparture), QString("08:03:30"));
        // Row 399 lies outside the view, so it has no selector yet.
        QVERIFY(!Selector(399));
        QVERIFY(Table()->viewport()->findChildren<QComboBox*>().size() < 100);

        Table()->scrollToBottom();
        QVERIFY(Selector(399));
        // 399 % 6 = 3, a stop, with arrival 08:00 + 399 min = 14:39:00 and departure 30 s later.
        QCOMPARE(Selector(399)->currentIndex(), 399 % 6);
        QCOMPARE(Selector(399)->property("row").toInt(), 399);
        QCOMPARE(Time(399, Editor::ColArrival), QString("14:39:00"));
        QCOMPARE(Time(399, Editor::ColDeparture), QString("14:39:30"));
        // Row 398 is type 2, Ende, which has no departure.
        QVERIFY(!TimeField(398, Editor::ColDeparture));

        // A row put in above the view pushes a row not shown before into it.
        Table()->verticalScrollBar()->setValue(200);
        const int top = Table()->rowAt(0);
        QVERIFY(Selector(top));
        QVERIFY(!Selector(top - 1));
        // Inserting at the top moves every row down by one. The row now at the top of the view
        // must get a selector with its own type and row number.
        editor->ApplyVerticalHeaderChoice(0, 0);
        const int shown = Table()->rowAt(0);
        // QTRY repeats the check while events run, so widgets made after an event pass are found.
        QTRY_VERIFY(Selector(shown));
        // The station text "Sig n" tells which loaded point the row holds.
        const int point = Cell(shown, Editor::ColStation).mid(4).toInt(); // "Sig <point>"
        QVERIFY(point == top - 1 || point == top);
        QCOMPARE(Selector(shown)->currentIndex(), point % 6);
        QCOMPARE(Selector(shown)->property("row").toInt(), shown);
        // Deleting the inserted row restores the loaded rows, so the saved entry lines must match
        // the file's exactly.
        editor->ApplyVerticalHeaderChoice(0, 1);

        const QString out = PathIn("traintimetables", "long-out.tfp");
        QVERIFY(editor->WriteFile(out));
        QCOMPARE(EntryLines(out), EntryLines(path));
    }

    void highlight_data()
    {
        QTest::addColumn<double>("metres"); // north of the row; < 0: exactly at the 200 m limit
        QTest::addColumn<float>("trainLon");
        QTest::addColumn<QString>("colour"); // "" for none
        // Within 200 m of the train a row's coordinate cells turn green, and beyond that white;
        // exactly 0.2 km is already white.
        QTest::newRow("150 m") << 150.0 << 7.f << "green";
        QTest::newRow("exactly 200 m") << -1.0 << 7.f << "white";
        QTest::newRow("just under 200 m") << -2.0 << 7.f << "green";
        QTest::newRow("1 km") << 1000.0 << 7.f << "white";
        // A train latitude or longitude of 0 colours nothing and changes nothing.
        QTest::newRow("latitude 0") << 0.0 << 7.f << "";
        QTest::newRow("longitude 0") << 150.0 << 0.f << "";
    }
    void highlight()
    {
        QFETCH(double, metres);
        QFETCH(float, trainLon);
        QFETCH(QString, colour);
        Open(&train);
        const QString path = Loaded(); // row 2 lies at 50.7323 N, 7.0966 E
        QVERIFY(!path.isEmpty());
        // Row 2's longitude is set to 7, so a train at longitude 7 lies due north of it.
        Set(2, Editor::ColLon, "7");
        const float rowLat = 50.7323f;
        // At 111.2 km per degree of latitude, 150 m is about 0.00135 degrees north.
        float lat = rowLat + float(metres / 1000 / 111.2);
        if (metres < 0) {
            // The train's latitude at which the distance reaches 0.2 km, and the one just below.
            lat = rowLat;
            // Steps the float latitude north one representable value at a time until the distance
            // reaches 0.2 km; for the just-under case it then steps back one.
            while (GreatCircleDistance(rowLat, 7, lat, 7) < 0.2f)
                lat = std::nextafter(lat, 90.f);
            if (metres < -1.5)
                lat = std::nextafter(lat, 0.f);
        }
        if (metres == 0)
            lat = 0;
        train.latitude = lat;
        train.longitude = trainLon;
        editor->modified = false;
        editor->OnTimer();
        const QBrush none;
        if (colour.isEmpty()) {
            QCOMPARE(Table()->item(2, Editor::ColLat)->background(), none);
            QVERIFY(!editor->IsModified());
            return;
        }
        QCOMPARE(Table()->item(2, Editor::ColLat)->background().color(), QColor(colour));
        QCOMPARE(Table()->item(2, Editor::ColLon)->background().color(), QColor(colour));
        // Row 0, far from the train, is painted white.
        QCOMPARE(Table()->item(0, Editor::ColLat)->background().color(), QColor("white"));
        // The first colouring counts as a change; the same colours again do not.
        QVERIFY(editor->IsModified());
        editor->modified = false;
        editor->OnTimer();
        QVERIFY(!editor->IsModified());
    }

    void roadMapTemplate_data()
    {
        // A road map opened as a template replaces the rows and the section name and takes its
        // expiry date. The timetable's other header fields and its current file stay as they were.
        QTest::addColumn<QByteArray>("roadMap");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QDate>("until");
        // A road-map line holds other fields than a timetable line. Here the elevation 312 is not
        // carried over, and the second point's speed stays 0.
        QTest::newRow("points") << QByteArray("Name=Nordstrecke\r\nExpiryDate=01.01.2031\r\nUnit=1\r\nFileType=1\r\n"
                                              "0;50.5;7.5;1.5;100;Asig;LZB;312;0.5;<\r\n"
                                              "1;50.6;7.6;2.5;0;Esig;;300;0;\r\n")
                                << 2 << QDate(2031, 1, 1);
        // With no points the map is not used: nothing changes, and the expiry date stays the one
        // from the timetable.
        QTest::newRow("no points") << QByteArray("Name=Leer\r\nExpiryDate=bald\r\n") << 0 << QDate(2030, 6, 5);
    }
    void roadMapTemplate()
    {
        QFETCH(QByteArray, roadMap);
        QFETCH(int, rows);
        QFETCH(QDate, until);
        Open(&train);
        const QString path = Loaded();
        const QString mapPath = PathIn("roadsections", "n.sfp");
        QVERIFY(TestFiles::Write(mapPath, roadMap));
        ScriptedFileDialogs dialogs;
        ModalBoxAnswerer answerer;
        // First a path with no file behind it: the open error, and the table keeps its three rows.
        dialogs.Answer(PathIn("roadsections", "missing.sfp"));
        editor->OnOpenRoadmap();
        QCOMPARE(answerer.Answered(), QStringList{"Error|Can not open file " + PathIn("roadsections", "missing.sfp")});
        QCOMPARE(Table()->rowCount(), 3);
        // A file that holds no plan is refused as well.
        const QString noPlan = PathIn("roadsections", "utf16.sfp");
        QVERIFY(TestFiles::Write(noPlan, TestFiles::Utf16(QString::fromUtf8(roadMap))));
        answerer.Clear();
        dialogs.Answer(noPlan);
        editor->OnOpenRoadmap();
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY(answerer.Answered().first().startsWith(QString::fromUtf8("Lokarion|Die Datei\n%1\nenthält keinen Plan")
                                                           .arg(QDir::toNativeSeparators(noPlan))));
        QCOMPARE(Table()->rowCount(), 3);
        QCOMPARE(Ui().lineEdit_roadSection->text(), QString::fromUtf8("Köln-Bonn"));
        QCOMPARE(dialogs.Questions().first(),
                 "open|Import Streckenplan|" + work + "/roadsections/|StreckenFahrplan (*.sfp)");

        editor->modified = false;
        dialogs.Answer(mapPath);
        editor->OnOpenRoadmap();
        QCOMPARE(Table()->rowCount(), rows);
        // The creation and update dates restart at the clock's date.
        QCOMPARE(Ui().dateEdit_createDate->date(), fixedNow.date());
        QCOMPARE(Ui().dateEdit_lastUpdateDate->date(), fixedNow.date());
        QCOMPARE(Ui().dateEdit_untilDate->date(), until);
        QVERIFY(Ui().radioButton_sm->isChecked()); // as the timetable had it
        QCOMPARE(Ui().lineEdit_trainNumber->text(), QString("RE 5"));
        // The template does not change which file a save goes to.
        QCOMPARE(editor->CurrentFile(), path);
        QCOMPARE(editor->IsModified(), rows > 0);
        if (rows == 0)
            return;
        QCOMPARE(Ui().lineEdit_roadSection->text(), QString("Nordstrecke"));
        QCOMPARE(Cell(0, Editor::ColDistance), QString("1.5"));
        QCOMPARE(Cell(0, Editor::ColElevation), QString("0"));
        QCOMPARE(Cell(0, Editor::ColSymbol), QString("LZB"));
        QCOMPARE(Cell(1, Editor::ColSpeed), QString("0"));
        QCOMPARE(Selector(1)->currentIndex(), 0);
        // Template rows start with an empty type and no time fields; choosing Start then makes the
        // departure field.
        QVERIFY(!TimeField(0, Editor::ColDeparture));
        Selector(1)->setCurrentIndex(Start);
        QVERIFY(TimeField(1, Editor::ColDeparture));
    }

    void newUid()
    {
        Open(&train);
        ModalBoxAnswerer answerer;
        editor->OnClickedNewUID(); // empty: no question
        QVERIFY(answerer.Answered().isEmpty());
        const QString first = Ui().lineEdit_uid->text();
        QVERIFY(!QUuid(first).isNull());
        // With a UID present the editor asks first: No keeps the old one, Yes makes a new one.
        answerer.SetPreferredButton(QMessageBox::No);
        editor->OnClickedNewUID();
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY(answerer.Answered().first().startsWith("Lokarion|Wirklich eine neue UID"));
        QCOMPARE(Ui().lineEdit_uid->text(), first);
        answerer.SetPreferredButton(QMessageBox::Yes);
        editor->OnClickedNewUID();
        QVERIFY(Ui().lineEdit_uid->text() != first);
    }

    void publish_data()
    {
        // The server's status decides the box. A redirect is not followed but reported with its
        // own status.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("redirect");
        QTest::addColumn<QString>("box");
        QTest::newRow("taken") << 200 << false
                               << QString::fromUtf8("Lokarion|Fahrplan wurde zum Server gesendet und wird überprüft!");
        QTest::newRow("refused") << 500 << false
                                 << "Lokarion|Fahrplan konnte nicht gesendet werden.\n500 Internal Server Error";
        QTest::newRow("redirect") << 302 << true << "Lokarion|Fahrplan konnte nicht gesendet werden.\n302 Found";
    }
    void publish()
    {
        QFETCH(int, status);
        QFETCH(bool, redirect);
        QFETCH(QString, box);
        WebTestServer server;
        QVERIFY(server.Start());
        // The test publishes twice, so two answers are queued.
        if (redirect)
            server.AddRedirect(server.BaseUrl().toUtf8() + "/elsewhere");
        else
            server.AddAnswer("ok", status);
        server.AddAnswer("ok", status);
        // Settings that log the user in, which turns the publish action on.
        MakeSettings({{"url/host", server.BaseUrl()}, {"user/name", "anna"},
                      {"user/allowed", PublishDigest("anna", "h4sh")}});
        settings->SetUserHash("h4sh");
        // The copy sent is written into the tmp folder; publishWithoutTmpFolder covers the case
        // without it.
        QVERIFY(QDir().mkpath(work + "/tmp"));
        Open(&train);
        QVERIFY(Ui().action_exporttoserver->isEnabled());
        ModalBoxAnswerer answerer;
        // Never saved: refused.
        Ui().lineEdit_roadSection->setText("Strecke");
        Ui().lineEdit_nickname->setText("lok");
        // Publishing before any file is opened or saved is refused.
        Ui().action_exporttoserver->trigger();
        QCOMPARE(answerer.Answered(), QStringList{"Lokarion|Bitte erst die Datei speichern"});
        answerer.Clear();

        // A file outside the timetable folder; its name is sent as it stands.
        const QString path = work + "/elsewhere/re1_koeln-bonn.tfp";
        QVERIFY(TestFiles::Write(path, threeEntries));
        ScriptedFileDialogs dialogs;
        dialogs.Answer(path);
        editor->OnOpenFile();
        // An empty UID gets a new one in the copy while the field stays empty.
        Ui().lineEdit_uid->clear();
        Set(0, Editor::ColStation, "a b&c");
        QVERIFY(editor->IsModified());
        // Publishing writes a copy into the tmp folder, not into the opened file, clears the
        // modified flag, and posts the copy with its name, section, version and UID.
        Ui().action_exporttoserver->trigger();
        QTRY_COMPARE(answerer.Answered().size(), 1);
        QCOMPARE(answerer.Answered().first(), box);
        QVERIFY(!editor->IsModified());
        QCOMPARE(TestFiles::Contents(path), threeEntries);
        TrainTimeTable copy;
        const QString copyPath = work + "/tmp/re1_koeln-bonn.tfp";
        QVERIFY(ReadTimeTable(copyPath, copy, false));
        QCOMPARE(copy.Version, QString("5"));
        QVERIFY(!QUuid(copy.UID).isNull());
        QVERIFY(Ui().lineEdit_uid->text().isEmpty());
        QCOMPARE(server.Requests().size(), 1);
        const RecordedRequest request = server.Requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/newfile.php"));
        // Type 2 marks a timetable; the section and the file text are percent-encoded, and the
        // version is 5, from the field's 4.
        QVERIFY(request.body.startsWith("?empty=1&id=&type=2&filename=re1_koeln-bonn.tfp&track_name=K%C3%B6ln-Bonn"
                                        "&version=5&content=Name%3DK%C3%B6ln-Bonn%0D%0A"));
        QVERIFY(request.body.contains("a%20b%26c"));
        QVERIFY(request.body.contains(QUrl::toPercentEncoding(copy.UID)));
        QVERIFY(!request.body.contains("h4sh"));
        // Publishing again sends the same version.
        answerer.Clear();
        // The field still holds 4, so the second publish sends version 5 again.
        editor->OnExportToServer();
        QTRY_COMPARE(answerer.Answered().size(), 1);
        QCOMPARE(server.Requests().size(), 2);
        QVERIFY(server.Requests().at(1).body.contains("&version=5&"));
    }

    // A server that never answers must not block the window, and deleting the window before any
    // answer shows no box.
    void publishWhileTheServerHangs()
    {
        WebTestServer server;
        QVERIFY(server.Start());
        server.SetSilent(true);
        MakeSettings({{"url/host", server.BaseUrl()}, {"user/name", "anna"},
                      {"user/allowed", PublishDigest("anna", "h4sh")}});
        settings->SetUserHash("h4sh");
        QVERIFY(QDir().mkpath(work + "/tmp"));
        Open(&train);
        Loaded();
        ModalBoxAnswerer answerer;
        editor->OnExportToServer();
        QTRY_COMPARE(server.Requests().size(), 1);
        // No answer yet: the editor goes on working, and it may close and go meanwhile.
        editor->OnNewEntryTable();
        QCOMPARE(Table()->rowCount(), 4);
        QTest::qWait(100);
        QVERIFY(answerer.Answered().isEmpty());
        delete editor;
        QTest::qWait(50);
        QVERIFY(answerer.Answered().isEmpty());
    }

    // Without the tmp folder the copy cannot be written. A save error comes first, then a box
    // saying nothing was sent, and no request reaches the server.
    void publishWithoutTmpFolder()
    {
        WebTestServer server;
        QVERIFY(server.Start());
        MakeSettings({{"url/host", server.BaseUrl()}, {"user/name", "anna"},
                      {"user/allowed", PublishDigest("anna", "h4sh")}});
        settings->SetUserHash("h4sh");
        QDir(work + "/tmp").removeRecursively();
        Open(&train);
        Loaded();
        ModalBoxAnswerer answerer;
        editor->OnExportToServer();
        QCOMPARE(answerer.Answered().size(), 2);
        QVERIFY(answerer.Answered().first().startsWith("Lokarion Error|Can not save file\n"));
        QCOMPARE(answerer.Answered().last(), QString("Lokarion|Datei wurde nicht zum Server gesendet!"));
        QTest::qWait(50);
        QVERIFY(server.Requests().isEmpty());
    }
};

LOKARION_TEST_MAIN(TestWindowTrainScheduleEditor)
#include "tst_WindowTrainScheduleEditor.moc"
