// The road-map editor: form check, files, closing, rows from the train, menus, the cell guard
// and publishing, all through the real window offscreen.
#include "AppSettings.h"
#include "FileSizeLimit.h"
#include "ModalBoxAnswerer.h"
#include "PlanFileOpen.h"
#include "PlanFiles.h"
#include "FormFitCheck.h"
#include "PublishDigest.h"
#include "ScreenInfo.h"
#include "ScriptedFileDialogs.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WebTestServer.h"
#include "WindowRoadMapEditor.h"

#include <QHeaderView>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QToolTip>
#include <QUuid>
#include <memory>

namespace {
// Header lines, then three entry lines of ten semicolon-separated fields each. Row 1 has an empty
// speed and gradient "<". The ExpiryDate lies before the earliest date the editor accepts, and
// Unit=2 selects km on load; loadAndSave checks both.
const QByteArray threeEntries = "Name=Köln-Bonn\r\n"
                                "Nickname=lok\r\n"
                                "CreateDate=01.02.2024\r\n"
                                "LastUpdateDate=03.04.2024\r\n"
                                "ExpiryDate=05.06.2013\r\n"
                                "Version=3\r\n"
                                "UID={5e0c}\r\n"
                                "FileType=1\r\n"
                                "Unit=2\r\n"
                                "0;50.1235;6.9;0;80;Esig;;10;0;\r\n"
                                "1;50.5;7;12.5;0;;LZB;10.5;-2.5;<\r\n"
                                "2;51;7.5;0;100;x;;11;0;\r\n";
}

// Each slot drives one real WindowRoadMapEditor through its public slots and its `ui` members.
// Modal boxes and file dialogs are answered by scripted helpers, so no test blocks on user input.
class TestWindowRoadMapEditor : public QObject
{
    Q_OBJECT

private:
    // Held in a unique_ptr so MakeSettings can rebuild it from a freshly written settings file.
    // The editor keeps the raw pointer, so the editor must go first.
    std::unique_ptr<AppSettings> settings;
    // The live train state handed to the editor. Tests change its fields and then let the timer or
    // OnNewEntryTable pick them up.
    TrainData train;
    // A QPointer turns null once the window is destroyed, so the repeated `delete editor` calls
    // are harmless after a close or an earlier delete.
    QPointer<WindowRoadMapEditor> editor;
    // The settings' work folder. Every test file path is built under it, mostly in its
    // roadsections subfolder.
    QString work;

    // Rewrites the settings file with `extra` merged in and reloads AppSettings, refreshing
    // `work`.
    void MakeSettings(const QVariantMap& extra = {})
    {
        // The old editor holds a pointer to the old settings, so it is deleted before
        // `settings.reset()` frees them.
        delete editor;
        settings.reset();
        TestSettingsFile::Write(extra);
        settings = std::make_unique<AppSettings>();
        work = settings->GetWorkFolder();
    }

    // Replaces any editor from earlier in the same test. Passing nullptr for `data` opens an
    // editor with no train, as newRowWithoutTrainData checks.
    WindowRoadMapEditor* Open(TrainData* data)
    {
        delete editor;
        editor = new WindowRoadMapEditor(settings.get(), data);
        editor->show();
        return editor;
    }

    Ui::MainWindow_RoadmapEditor& Ui() { return editor->ui; }
    QTableWidget* Table() { return editor->ui.tableWidget_roadmap; }
    // Assumes the cell has an item; rows made by InsertEntryRow or LoadFile have one in every
    // column read here.
    QString Cell(int row, int column) { return Table()->item(row, column)->text(); }
    // Sets the item text directly, bypassing the cell editor and its input check. A decimal comma
    // set this way in Lat is later read as 0, not 12.5.
    void Set(int row, int column, const QString& text) { Table()->item(row, column)->setText(text); }

    // A named road map with `rows` rows of the given distances ("" for an empty cell).
    void Rows(const QStringList& distances)
    {
        // Both names are longer than one character, so WriteFile's form check (see formCheck)
        // passes for tables built here.
        Ui().lineEdit_roadSection->setText("Strecke");
        Ui().lineEdit_nickname->setText("lok");
        for (int i = 0; i < distances.size(); ++i) {
            RoadMapEntry entry;
            entry.Lat = 50;
            // Each row lies 0.01 degrees of longitude east of the one before. newRows places the
            // train one more step east.
            entry.Lon = 7 + 0.01f * i;
            editor->InsertEntryRow(Table()->rowCount(), entry);
            Set(i, WindowRoadMapEditor::ColDistance, distances.at(i));
        }
    }

    // Only when LOKARION_SAVE_SCREENS names a folder, saves a grab of the window there as
    // `<name>_<data tag>.png` for a manual look.
    void SaveScreen(const QString& name)
    {
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            editor->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/" + name + "_"
                                + QTest::currentDataTag() + ".png");
    }

    // The entry lines of a written file.
    static QStringList EntryLines(const QString& path)
    {
        // Entry lines are the non-empty CRLF-separated lines without '='; header lines all have
        // the form Key=value.
        QStringList lines;
        for (const QString& line : QString::fromUtf8(TestFiles::Contents(path)).split("\r\n"))
            if (!line.isEmpty() && !line.contains('='))
                lines << line;
        return lines;
    }

private slots:
    // Each test starts from a fresh default settings file and a zeroed train, so no state leaks
    // between data rows.
    void init()
    {
        MakeSettings();
        train = TrainData();
    }
    void cleanup()
    {
        // Also restores real screen values after fitsTheScreen overrode them.
        delete editor;
        ScreenInfo::ClearOverride();
    }

    // Checks the window as built from the form, plus the defaults it sets up on open: nickname
    // from settings, expiry five years ahead, a roadsections folder, and disabled import actions.
    void builtAsTheFormSays()
    {
        settings->SetNickname("anna");
        Open(&train);
        QCOMPARE(editor->windowTitle(), QString("Streckenplan-Editor"));
        QVERIFY(editor->isWindow());
        QCOMPARE(Table()->columnCount(), 9);
        QCOMPARE(Table()->horizontalHeaderItem(4)->text(), QString("Entf."));
        QCOMPARE(Table()->columnWidth(6), 200);
        QCOMPARE(Ui().lineEdit_nickname->text(), QString("anna"));
        QCOMPARE(Ui().dateEdit_untilDate->date(), QDate::currentDate().addYears(5));
        QVERIFY(!Ui().menuImport_OSM->isEnabled());
        QVERIFY(!Ui().actionImport_TS_ap_File->isEnabled());
        QVERIFY(QFileInfo(work + "/roadsections").isDir());
        // Not logged in: publishing stays off with a hint.
        QVERIFY(!Ui().actionExport->isEnabled());
        QVERIFY(Ui().actionExport->statusTip().startsWith("Du musst dich erst registrieren"));
        train.latitude = 50.9375f;
        train.longitude = 6.9603f;
        train.gradient = 0.0012f;
        // QTRY waits for the editor's own position timer to copy the train's values; each value is
        // shown with seven decimal places.
        QTRY_COMPARE(Ui().lineEdit_latLon->text(), QString("Lat:50.9375000, Lon:6.9603000, Slope:0.0012000"));
        // The simulator's value, not its float's binary neighbour 50.0999985.
        train.latitude = 50.1f;
        train.longitude = 8.2f;
        // Calling the timer slot directly updates the field at once, without waiting.
        editor->OnTimerUpdateTrainData();
        QCOMPARE(Ui().lineEdit_latLon->text(), QString("Lat:50.1000000, Lon:8.2000000, Slope:0.0012000"));
    }

    // At its opening size and at its smallest, with usual header values and rows with slopes
    // (one from the train), every text is whole and the window fits a 1280 x 800 screen.
    void fitsTheScreen_data()
    {
        QTest::addColumn<int>("physicalDpi"); // the table's font grows with it
        QTest::newRow("96 dpi") << 100;
        QTest::newRow("DPI ratio 1.5") << 150;
    }
    // Emulated scaling is skipped on a screen that is already scaled, so the override does not
    // stack on a real scale factor.
    void fitsTheScreen()
    {
        QFETCH(int, physicalDpi);
        SKIP_EMULATED_SCALE_ON_SCALED_SCREEN(physicalDpi != 100);
        ScreenInfo::SetOverride({double(physicalDpi), 100});
        const QString path = work + "/roadsections/fit.sfp";
        QVERIFY(TestFiles::Write(path, "Name=Talbahn Nord - Oberstadt (alt)\r\nNickname=lok\r\nVersion=1234\r\n"
                                       "UID={e3f1c2d4-5a6b-7c8d-9e0f-a1b2c3d4e5f6}\r\nFileType=1\r\n"
                                       "0;50.1235;-6.9;-12.5;80;Esig;LZB;-1234.5;0.5;<\r\n"
                                       "1;-50.5;-123.457;1234.5;120;Bksig;;10.5;-0.0125;<<\r\n"));
        Open(&train);
        QVERIFY(editor->LoadFile(path));
        // The 30-character route name must load whole, not cut, so the width check below sees a
        // long header value.
        QCOMPARE(Ui().lineEdit_roadSection->text().size(), 30);
        train.latitude = 50.1f;
        train.longitude = 8.2f;
        train.gradient = -0.0125f;
        // Adds a row from the train, so its slope cell holds the train's -0.0125 as well as the
        // file's slopes.
        editor->OnNewEntryTable();
        editor->OnTimerUpdateTrainData();
        QVERIFY(QTest::qWaitForWindowExposed(editor));

        const QSize smallest = editor->minimumSizeHint();
        QVERIFY2(FormFitCheck::FitsScreen(smallest), qPrintable(QString("%1x%2").arg(smallest.width()).arg(smallest.height())));
        // The designed height; as wide as the table needs to show every column whole (the
        // designed width was measured with other fonts), on the test's 1920 x 1080 screen.
        const QSize designed = QSize(800, 600).expandedTo(smallest);
        QCOMPARE(editor->height(), designed.height());
        // The opening width may grow past 800 to fit every column, but the frame must still fit
        // the 1920-wide test screen.
        QVERIFY(editor->width() >= designed.width() && editor->frameGeometry().width() <= 1920);
        const QString columnsCut = FormFitCheck::ColumnsCut(Ui().tableWidget_roadmap);
        QVERIFY2(columnsCut.isEmpty(), qPrintable(columnsCut));
        SaveScreen("roadmap_open");
        VERIFY_FORM_FITS(editor.data());
        // QTRY because the resize may apply asynchronously through the window system.
        editor->resize(smallest);
        QTRY_COMPARE(editor->size(), smallest);
        SaveScreen("roadmap_smallest");
        VERIFY_FORM_FITS(editor.data());
    }

    void formCheck_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("box");
        QTest::newRow("no section") << "K" << "lok" << "lineEdit_roadSection" << "Bitte eine eindeutige Strecke angeben";
        QTest::newRow("no nickname") << "Köln" << "l" << "lineEdit_nickname" << "Bitte dein Nickname angeben";
    }
    // A one-character route or nickname makes WriteFile refuse. It shows one box, writes no file,
    // and marks the offending field red until a timer turns it white, checked within 4 s.
    void formCheck()
    {
        QFETCH(QString, section);
        QFETCH(QString, nickname);
        QFETCH(QString, red);
        QFETCH(QString, box);
        Open(&train);
        Ui().lineEdit_roadSection->setText(section);
        Ui().lineEdit_nickname->setText(nickname);
        ModalBoxAnswerer answerer;
        const QString path = work + "/roadsections/x.sfp";
        QVERIFY(!editor->WriteFile(path));
        QCOMPARE(answerer.Answered(), QStringList{"Lokarion|" + box});
        QVERIFY(!QFile::exists(path));
        auto* field = editor->findChild<QLineEdit*>(red);
        QCOMPARE(field->styleSheet(), QString("background-color:red"));
        QTRY_COMPARE_WITH_TIMEOUT(field->styleSheet(), QString("background-color:white"), 4000);
    }

    // Loads into a table that already has ten rows and km switched off, to show that loading
    // replaces both rather than merging.
    void loadAndSave()
    {
        const QString path = work + "/roadsections/in.sfp";
        QVERIFY(TestFiles::Write(path, threeEntries));
        Open(&train);
        Ui().radioButton_sm->setChecked(true);
        Table()->setRowCount(10);
        QVERIFY(editor->LoadFile(path));
        // The ten earlier rows are gone, and loading leaves the editor unmodified.
        QCOMPARE(Table()->rowCount(), 3);
        QVERIFY(!editor->IsModified());
        QCOMPARE(Cell(0, WindowRoadMapEditor::ColLat), QString("50.1235"));
        QCOMPARE(Cell(1, WindowRoadMapEditor::ColSpeed), QString());
        QCOMPARE(Cell(1, WindowRoadMapEditor::ColGradient), QString("<"));
        // Loading Unit=2 selects km even though miles were chosen before loading.
        QVERIFY(Ui().radioButton_km->isChecked()); // Unit 2
        QCOMPARE(Ui().dateEdit_createDate->date(), QDate(2024, 2, 1));
        // The file's 05.06.2013 lies before the date field's range, so it is raised to the field's
        // minimum, 14.09.2016.
        QCOMPARE(Ui().dateEdit_untilDate->date(), QDate(2016, 9, 14)); // before the earliest date
        QCOMPARE(Ui().lineEdit_version->text(), QString("3"));

        // Typed values: a decimal comma counts in "Entf." only.
        Set(2, WindowRoadMapEditor::ColDistance, "12,5");
        Set(2, WindowRoadMapEditor::ColLat, "12,5");
        QVERIFY(editor->IsModified());
        const QString out = work + "/roadsections/out.sfp";
        QVERIFY(editor->WriteFile(out));
        QVERIFY(!editor->IsModified());
        RoadMap written;
        QVERIFY(ReadRoadMap(out, written));
        // Saving raises the version by one, from 3 to 4.
        QCOMPARE(written.Version, QString("4"));
        QCOMPARE(written.UID, QString("{5e0c}"));
        // With km selected, the save writes Unit 0, although the file it came from said 2.
        QCOMPARE(written.Unit, 0);
        // The clamped date shown in the field is what gets saved, not the file's 2013 date.
        QCOMPARE(written.ExpiryDate, QString("14.09.2016"));
        QCOMPARE(written.Entries.size(), 3);
        // Row 1's empty speed is written as row 0's 80, the speed still in force.
        QCOMPARE(written.Entries[1].Speed, 80); // carried
        QCOMPARE(written.Entries[2].Distance, 12.5f);
        // The "12,5" set straight into Lat reads as 0 here, while Entf. takes 12.5.
        QCOMPARE(written.Entries[2].Lat, 0.f);
        // The field keeps its text: the next save writes the same version.
        QVERIFY(editor->WriteFile(out));
        QVERIFY(ReadRoadMap(out, written));
        QCOMPARE(written.Version, QString("4"));
    }

    void oddFiles_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("rows");
        // Only the last line has enough fields to be an entry.
        QTest::newRow("garbage") << QByteArray("Version=abc\nCreateDate=soon\n;;;\nx;y\n1;nan;1e99;;;;\n") << "abc" << 1;
        QTest::newRow("empty") << QByteArray() << "0" << 0;
    }
    // Unparseable headers and entry fields must not stop loading. Only entry lines with enough
    // fields become rows.
    void oddFiles()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, version);
        QFETCH(int, rows);
        const QString path = work + "/roadsections/odd.sfp";
        QVERIFY(TestFiles::Write(path, contents));
        Open(&train);
        QVERIFY(editor->LoadFile(path));
        QCOMPARE(Table()->rowCount(), rows);
        QCOMPARE(Ui().lineEdit_version->text(), version);
        QCOMPARE(Ui().dateEdit_createDate->date(), QDate::currentDate()); // unreadable: unchanged
        Ui().lineEdit_roadSection->setText("Strecke");
        Ui().lineEdit_nickname->setText("lok");
        QVERIFY(editor->WriteFile(path));
        RoadMap written;
        QVERIFY(ReadRoadMap(path, written));
        // The version "abc" counts as 0, so the save writes 0 + 1.
        QCOMPARE(written.Version, QString("1")); // letters count as 0
        // The garbage row's "nan" and "1e99" coordinates must come out as finite numbers.
        for (const RoadMapEntry& entry : written.Entries)
            QVERIFY(std::isfinite(entry.Lat) && std::isfinite(entry.Lon));
    }

    // A save never lowers a plan's version: the field shows the file's version whole, typing
    // takes up to ten digits, and a version past the largest one a save can count on from
    // (the shared-file comparison reads no larger number) is refused, never wrapped.
    void versionNeverLowered_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saved");  // empty: not saved
        QTest::newRow("a date") << "20240101" << "" << "20240101" << "20240102";
        QTest::newRow("largest that counts on") << "2147483646" << "" << "2147483646" << "2147483647";
        QTest::newRow("past the range") << "2147483647" << "" << "2147483647" << "";
        QTest::newRow("past 64 bits") << "99999999999999999999" << "" << "99999999999999999999" << "";
        QTest::newRow("typed ten digits") << "3" << "1999999999" << "1999999999" << "2000000000";
        QTest::newRow("typed past the range") << "3" << "2147483647" << "214748364" << "214748365";
    }
    // Each row loads a stored version and optionally types a new one. It then checks the text
    // shown and either the saved version or the single refusal box. For example, "2147483646"
    // saves as 2147483647, and "2147483647" is refused because adding one would pass that.
    void versionNeverLowered()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, saved);
        const QString path = work + "/roadsections/v.sfp";
        QVERIFY(TestFiles::Write(path, "Name=Strecke\r\nNickname=lok\r\nVersion=" + stored.toUtf8() + "\r\n"));
        Open(&train);
        QVERIFY(editor->LoadFile(path));
        if (!typed.isEmpty()) {
            // Typing replaces the whole field. In "typed past the range", the last '7' is refused
            // because 2147483647 exceeds 2147483646, leaving 214748364, which then saves as
            // 214748365.
            Ui().lineEdit_version->selectAll();
            QTest::keyClicks(Ui().lineEdit_version, typed);
        }
        QCOMPARE(Ui().lineEdit_version->text(), shown);
        const QString out = work + "/roadsections/v-out.sfp";
        // Removed first, so the "not saved" rows can prove that no file appeared.
        QFile::remove(out);
        ModalBoxAnswerer answerer;
        QCOMPARE(editor->WriteFile(out), !saved.isEmpty());
        if (saved.isEmpty()) {
            QVERIFY(!QFile::exists(out));
            QCOMPARE(answerer.Answered().size(), 1);
            QVERIFY(answerer.Answered().first().startsWith(
                QString::fromUtf8("Lokarion|Die Version %1 ist größer als 2147483646").arg(shown)));
            return;
        }
        QVERIFY(answerer.Answered().isEmpty());
        RoadMap written;
        QVERIFY(ReadRoadMap(out, written));
        QCOMPARE(written.Version, saved);
    }

    // A decimal part typed into a whole-number column is not taken, and the cell says why.
    void refusedCellEntryIsShown()
    {
        Open(&train);
        Rows({"7"});
        Set(0, WindowRoadMapEditor::ColSpeed, "80");
        QTableWidget* table = Table();
        table->setCurrentCell(0, WindowRoadMapEditor::ColSpeed);
        table->editItem(table->item(0, WindowRoadMapEditor::ColSpeed));
        auto* edit = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, "12,5");
        QCOMPARE(edit->text(), QString("12,5"));
        table->itemDelegate()->setModelData(edit, table->model(),
                                            table->model()->index(0, WindowRoadMapEditor::ColSpeed));
        QCOMPARE(Cell(0, WindowRoadMapEditor::ColSpeed), QString("80"));
        QCOMPARE(QToolTip::text(), QString::fromUtf8("„12,5“ wird nicht übernommen: hier steht eine ganze Zahl."));
        table->closePersistentEditor(table->item(0, WindowRoadMapEditor::ColSpeed));
    }

    // With the UID field empty, every write makes a new valid UID for the file but does not put it
    // into the field. Two writes therefore differ.
    void freshUidPerWrite()
    {
        Open(&train);
        Rows({"1"});
        const QString path = work + "/roadsections/u.sfp";
        RoadMap first, second;
        QVERIFY(editor->WriteFile(path) && ReadRoadMap(path, first));
        QVERIFY(editor->WriteFile(path) && ReadRoadMap(path, second));
        QVERIFY(!QUuid(first.UID).isNull());
        QVERIFY(first.UID != second.UID);
        QVERIFY(Ui().lineEdit_uid->text().isEmpty());
    }

    // Covers the open dialog (a missing file, then a real one), save-as with a name suggested from
    // the route, and plain save afterwards.
    void openAndSaveAs()
    {
        const QString path = work + "/roadsections/in.sfp";
        QVERIFY(TestFiles::Write(path, threeEntries));
        Open(&train);
        ScriptedFileDialogs dialogs;
        ModalBoxAnswerer answerer;
        dialogs.Answer(work + "/missing.sfp");
        editor->OnOpenFile();
        // A missing file gives an error box and leaves the empty table as it was.
        QCOMPARE(answerer.Answered(), QStringList{"Error|Can not open file " + work + "/missing.sfp"});
        QCOMPARE(Table()->rowCount(), 0);
        dialogs.Answer(path);
        editor->OnOpenFile();
        QCOMPARE(Table()->rowCount(), 3);
        QCOMPARE(editor->windowTitle(), "Streckenplan-Editor File: " + path);

        const QString typed = work + "/roadsections/typed.sfp";
        dialogs.Answer(typed);
        editor->OnSaveAsFile();
        // The suggested name comes from the route "Köln-Bonn" in lower case with ö written as oe.
        QCOMPARE(dialogs.Questions().last(),
                 "save|Save File|" + work + "/roadsections/koeln-bonn.sfp|StreckenFahrplan (*.sfp)");
        // Questions are: [0] the missing open, [1] the real open, [2] save-as. Both open dialogs
        // start in the road-map folder.
        QCOMPARE(dialogs.Questions().at(1), "open|Load File|" + work + "/roadsections/|StreckenFahrplan (*.sfp)");
        QCOMPARE(editor->CurrentFile(), typed);
        QVERIFY(QFile::exists(typed));
        // Save goes to that file without a dialog.
        Set(0, WindowRoadMapEditor::ColStation, "Bf");
        editor->OnSaveFile();
        // Still three questions, so Save used CurrentFile and asked nothing.
        QCOMPARE(dialogs.Questions().size(), 3);
        RoadMap written;
        QVERIFY(ReadRoadMap(typed, written));
        QCOMPARE(written.Entries[0].Station, QString("Bf"));
        // A route name with a folder in it stays in the road-map folder.
        Ui().lineEdit_roadSection->setText("../a/b");
        editor->OnSaveAsFile();
        // Each '/' in the route becomes '_', so the suggestion cannot leave the roadsections
        // folder.
        QCOMPARE(dialogs.Questions().last().section('|', 2, 2), work + "/roadsections/.._a_b.sfp");
    }

    // A file that holds no plan is refused with a box that names it: the plan shown stays, and
    // Save writes it to its own file, never over the refused one.
    void fileWithoutAPlan_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("plan saved as UTF-16") << TestFiles::Utf16(QString::fromUtf8(threeEntries));
        QTest::newRow("plan saved as UTF-16 without a mark") << TestFiles::Utf16(QString::fromUtf8(threeEntries), false);
        QTest::newRow("random bytes") << TestFiles::Noise(4096);
        QTest::newRow("entry lines only") << QByteArray("0;50.1;6.9;0;80;Esig;;10;0;\r\n1;50.5;7;12.5;0;;;;;\r\n");
        QTest::newRow("a key with blanks") << QByteArray("Name =Strecke\r\n");
    }
    // Opens a real plan first, then the refused file, and checks that table, route, current file
    // and title all still belong to the first one.
    void fileWithoutAPlan()
    {
        QFETCH(QByteArray, contents);
        const QString path = work + "/roadsections/in.sfp";
        const QString other = work + "/roadsections/other.sfp";
        QVERIFY(TestFiles::Write(path, threeEntries));
        QVERIFY(TestFiles::Write(other, contents));
        Open(&train);
        ScriptedFileDialogs dialogs;
        dialogs.Answer(path);
        editor->OnOpenFile();
        ModalBoxAnswerer answerer;
        dialogs.Answer(other);
        editor->OnOpenFile();
        QCOMPARE(answerer.Answered(),
                 QStringList{QString::fromUtf8("Lokarion|Die Datei\n%1\nenthält keinen Plan und wird nicht geöffnet.\n\n"
                                               "Pläne sind Textdateien (UTF-8) mit Kopfzeilen wie „Name=…“.")
                                 .arg(QDir::toNativeSeparators(other))});
        QCOMPARE(Table()->rowCount(), 3);
        QCOMPARE(Ui().lineEdit_roadSection->text(), QString::fromUtf8("Köln-Bonn"));
        QCOMPARE(editor->CurrentFile(), path);
        QCOMPARE(editor->windowTitle(), "Streckenplan-Editor File: " + path);
        Set(0, WindowRoadMapEditor::ColStation, "Bf");
        editor->OnSaveFile();
        RoadMap written;
        QVERIFY(ReadRoadMap(path, written));
        QCOMPARE(written.Entries[0].Station, QString("Bf"));
        // The refused file's bytes are untouched after the Save.
        QCOMPARE(TestFiles::Contents(other), contents);
    }

    // Every plan the project has (examples, test and fuzzing files) still opens.
    void everyPlanOfTheProjectOpens_data()
    {
        QTest::addColumn<QString>("path");
        // PLAN_FOLDERS is a '|'-separated list of folders. Each must hold at least one plan, so a
        // wrong path fails instead of giving no rows.
        for (const QString& folder : QString(PLAN_FOLDERS).split('|')) {
            const QFileInfoList plans = QDir(folder).entryInfoList({"*.sfp", "*.tfp"}, QDir::Files);
            QVERIFY(!plans.isEmpty());
            for (const QFileInfo& plan : plans)
                QTest::newRow(qPrintable(plan.fileName())) << plan.absoluteFilePath();
        }
    }
    void everyPlanOfTheProjectOpens()
    {
        QFETCH(QString, path);
        QByteArray bytes;
        // Every plan must read with PlanFileOpen. Only .sfp files are then loaded into this
        // editor; the others are only read.
        QVERIFY(PlanFileOpen::Read(path, bytes));
        QVERIFY(!bytes.isEmpty());
        if (!path.endsWith(".sfp"))
            return;
        Open(&train);
        QVERIFY(editor->LoadFile(path));
    }

    // A save that fails partway must leave the file on disk, the modified flag, the current file
    // and the title as they were.
    void failedWriteKeepsOldFile()
    {
        const QString path = work + "/roadsections/in.sfp";
        QVERIFY(TestFiles::Write(path, threeEntries));
        Open(&train);
        ScriptedFileDialogs dialogs;
        dialogs.Answer(path);
        editor->OnOpenFile();
        // Adds a row so the editor has unsaved changes.
        editor->OnNewEntryTable();
        ModalBoxAnswerer answerer;
        {
            // The limit applies only inside this scope, so just the OnSaveFile write fails.
            FileSizeLimit limit(16);
            editor->OnSaveFile();
        }
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY(answerer.Answered().first().startsWith("Lokarion Error|Can not save file\n"));
        QCOMPARE(TestFiles::Contents(path), threeEntries);
        QVERIFY(editor->IsModified());
        QCOMPARE(editor->CurrentFile(), path);
        QCOMPARE(editor->windowTitle(), "Streckenplan-Editor File: " + path);
    }

    void closing_data()
    {
        QTest::addColumn<QString>("change"); // "", "row", "deleted"
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("save"); // "ok", "refused", "failed", "cancelled"
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("stays");
        QTest::newRow("unchanged") << "" << int(QMessageBox::Yes) << "ok" << false << false;
        QTest::newRow("rows only deleted") << "deleted" << int(QMessageBox::Yes) << "ok" << false << false;
        QTest::newRow("new row, No") << "row" << int(QMessageBox::No) << "ok" << true << false;
        QTest::newRow("new row, Yes, saved") << "row" << int(QMessageBox::Yes) << "ok" << true << false;
        QTest::newRow("Yes, form refused") << "row" << int(QMessageBox::Yes) << "refused" << true << true;
        QTest::newRow("Yes, write failed") << "row" << int(QMessageBox::Yes) << "failed" << true << true;
        QTest::newRow("Yes, save as cancelled") << "row" << int(QMessageBox::Yes) << "cancelled" << true << true;
    }
    // Builds each case's state, then closes with a preset answer to the save question. The three
    // "stays" cases each make the save step fail in a different way, so the window must stay open.
    void closing()
    {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(QString, save);
        QFETCH(bool, asked);
        QFETCH(bool, stays);
        const QString path = work + "/roadsections/in.sfp";
        QVERIFY(TestFiles::Write(path, threeEntries));
        Open(&train);
        ScriptedFileDialogs dialogs;
        // With no file opened and no dialog answer queued, Save becomes a save-as whose dialog is
        // cancelled.
        if (save != "cancelled") {
            dialogs.Answer(path);
            editor->OnOpenFile();
        }
        // OnNewEntryTable marks the editor modified, which is what makes close ask.
        if (change == "row" || save == "cancelled")
            editor->OnNewEntryTable();
        // Removing a row straight through the table does not mark the editor modified, so close
        // does not ask.
        if (change == "deleted")
            Table()->removeRow(1);
        // An empty nickname makes the form check refuse the save.
        if (save == "refused")
            Ui().lineEdit_nickname->clear();
        if (save == "cancelled") {
            Ui().lineEdit_roadSection->setText("Strecke");
            Ui().lineEdit_nickname->setText("lok");
        }
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::StandardButton(answer));
        std::unique_ptr<FileSizeLimit> limit;
        if (save == "failed")
            limit = std::make_unique<FileSizeLimit>(16);
        editor->close();
        limit.reset();
        const QString question = QString::fromUtf8("RoadMapEditor|Die Datei wurde geändert. Datei speichern?");
        QCOMPARE(answerer.Answered().contains(question), asked);
        QCOMPARE(editor->isVisible(), stays);
        // Answering No closes without saving, so the modified flag stays set on the closed window.
        QCOMPARE(editor->IsModified(), stays || (asked && answer == QMessageBox::No));
        if (stays) {
            const int rows = Table()->rowCount();
            QVERIFY(rows >= 1);
            QCOMPARE(TestFiles::Contents(path), threeEntries);
            // The position timer stops only when the window really closes.
            QVERIFY(editor->positionTimer->isActive());
        } else {
            QVERIFY(!editor->positionTimer->isActive());
        }
        if (asked && answer == QMessageBox::Yes && !stays)
            QCOMPARE(EntryLines(path).size(), 4);
    }

    // Typing and pasting into text cells drops any ';' or line break. A pasted text holding one is
    // refused whole: "x;y" adds nothing, while "fine" is appended.
    void cellGuard()
    {
        Open(&train);
        Rows({"1"});
        QTableWidget* table = Table();
        // Opens the cell's editor, types `keys`, pastes `pasted` and commits, just as a user
        // would.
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
        };
        typeInto(WindowRoadMapEditor::ColStation, "Bf;Nord", "x;y");
        QCOMPARE(Cell(0, WindowRoadMapEditor::ColStation), QString("BfNord"));
        typeInto(WindowRoadMapEditor::ColGradient, "<", "a\nb");
        QCOMPARE(Cell(0, WindowRoadMapEditor::ColGradient), QString("<"));
        typeInto(WindowRoadMapEditor::ColSymbol, "ok", "fine");
        QCOMPARE(Cell(0, WindowRoadMapEditor::ColSymbol), QString("okfine"));
        // Header fields refuse line breaks.
        Ui().lineEdit_roadSection->clear();
        QApplication::clipboard()->setText("Köln\nBonn");
        Ui().lineEdit_roadSection->paste();
        QVERIFY(!Ui().lineEdit_roadSection->text().contains('\n'));
        Ui().lineEdit_roadSection->setText("Strecke");
        const QString path = work + "/roadsections/g.sfp";
        QVERIFY(editor->WriteFile(path));
        const QStringList lines = EntryLines(path);
        QCOMPARE(lines.size(), 1);
        // Nine separators means ten fields, so no ';' slipped into a text field.
        QCOMPARE(lines.first().count(';'), 9);
    }

    // What a user types (over the selected old value "7") or pastes into a number cell: what
    // the cell keeps, and the value the file holds. Refused keys change nothing; a half-typed
    // number is not taken when the cell is left. A decimal comma is a decimal point; a decimal
    // part in a whole-number column refuses the whole entry, never taken for another number.
    void numberCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("cell");
        using E = WindowRoadMapEditor;
        QTest::newRow("Lat letters") << int(E::ColLat) << "abc" << "" << "7";
        QTest::newRow("Lat south") << int(E::ColLat) << "-33.87" << "" << "-33.87";
        QTest::newRow("Lat seventh digit") << int(E::ColLat) << "50.12345" << "" << "50.1234";
        QTest::newRow("Lat three places") << int(E::ColLat) << "123" << "" << "12";
        QTest::newRow("Lon exponent") << int(E::ColLon) << "1e308" << "" << "130";
        QTest::newRow("Elev below sea") << int(E::ColElevation) << "-12.5" << "" << "-12.5";
        QTest::newRow("Slope small") << int(E::ColSlope) << "0.0012345" << "" << "0.0012345";
        QTest::newRow("Slope inf") << int(E::ColSlope) << "inf" << "" << "7";
        QTest::newRow("Entf. exponent") << int(E::ColDistance) << "1e308" << "" << "1308";
        QTest::newRow("Entf. nan") << int(E::ColDistance) << "nan" << "" << "7";
        QTest::newRow("Entf. lone minus") << int(E::ColDistance) << "-" << "" << "7";
        QTest::newRow("Entf. comma") << int(E::ColDistance) << ",5" << "" << ".5";
        QTest::newRow("Entf. decimal comma") << int(E::ColDistance) << "12,5" << "" << "12.5";
        QTest::newRow("Lat decimal comma") << int(E::ColLat) << "-33,87" << "" << "-33.87";
        QTest::newRow("Elev pasted decimal comma") << int(E::ColElevation) << "" << "104,25" << "104.25";
        QTest::newRow("Entf. empty-line mark") << int(E::ColDistance) << "-99.9" << "" << "-99.9";
        QTest::newRow("Entf. pasted line break") << int(E::ColDistance) << "" << "12\n13" << "7";
        QTest::newRow("Entf. pasted semicolon") << int(E::ColDistance) << "" << "1;2" << "7";
        QTest::newRow("Speed letters") << int(E::ColSpeed) << "zwoelf" << "" << "7";
        QTest::newRow("Speed minus") << int(E::ColSpeed) << "-80" << "" << "80";
        QTest::newRow("Speed decimals") << int(E::ColSpeed) << "120.5" << "" << "7";
        QTest::newRow("Speed decimal comma") << int(E::ColSpeed) << "12,5" << "" << "7";
    }
    // Starts from "7" selected in the cell, applies the typed or pasted text, then commits and
    // closes the editor. It checks both the cell text and the saved value.
    void numberCells()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, cell);
        Open(&train);
        Rows({"7"});
        // A known old value, so refused input shows as "7" staying.
        Set(0, column, "7");
        QTableWidget* table = Table();
        table->setCurrentCell(0, column);
        table->editItem(table->item(0, column));
        auto* edit = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            edit->paste();
        }
        // Committed as the view commits when the cell is left.
        table->itemDelegate()->setModelData(edit, table->model(), table->model()->index(0, column));
        table->closePersistentEditor(table->item(0, column));
        QCOMPARE(Cell(0, column), cell);

        const QString path = work + "/roadsections/n.sfp";
        QVERIFY(editor->WriteFile(path));
        RoadMap written;
        QVERIFY(ReadRoadMap(path, written));
        const RoadMapEntry& entry = written.Entries.at(0);
        // Ordered so that the column constant indexes its own value, which assumes Lat, Lon, Elev,
        // Slope, Entf. and Speed are columns 0 to 5.
        const float values[] = {entry.Lat, entry.Lon, entry.Elevation, entry.Slope, entry.Distance, float(entry.Speed)};
        // cell.toFloat() reads ".5" as 0.5 and "7" as 7, matching what was saved.
        QCOMPARE(values[column], cell.toFloat());
    }

    void newRows_data()
    {
        QTest::addColumn<QStringList>("distances");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<float>("trainLat");
        QTest::addColumn<QString>("expected");
        // Rows lie at 50 N, 7 E (+0.01 per row); the train 0.01 degrees of longitude east of the last row.
        QTest::newRow("first row") << QStringList() << false << 50.f << "";
        QTest::newRow("second row") << QStringList{"10.0"} << false << 50.f << "";
        QTest::newRow("rising") << QStringList{"10.0", "10.5"} << false << 50.f << "11.2";
        QTest::newRow("falling") << QStringList{"10.5", "10.0"} << false << 50.f << "9.3";
        QTest::newRow("equal") << QStringList{"3.0", "3.0"} << false << 50.f << "";
        QTest::newRow("comma in last") << QStringList{"10.0", "12,5"} << false << 50.f << "";
        QTest::newRow("one empty") << QStringList{"", "10.5"} << false << 50.f << "";
        QTest::newRow("statute miles") << QStringList{"10.0", "10.5"} << true << 50.f << "10.9";
        QTest::newRow("latitude 0") << QStringList{"10.0", "10.5"} << false << 0.f << "";
    }
    // A new row continues the distance only when the last two rows give a direction. Example: rows
    // 10.0 then 10.5 with the train 0.7155 km further gives 11.2155, shown as "11.2". Falling rows
    // give 10.0 - 0.7155 = "9.3". In statute miles, 0.7155 / 1.609344 = 0.4446, and 10.5 + 0.4446
    // gives "10.9".
    void newRows()
    {
        QFETCH(QStringList, distances);
        QFETCH(bool, miles);
        QFETCH(float, trainLat);
        QFETCH(QString, expected);
        Open(&train);
        Rows(distances);
        // Set after the rows are built, since Rows does not touch the unit.
        Ui().radioButton_sm->setChecked(miles);
        train.latitude = trainLat;
        train.longitude = 7 + 0.01f * distances.size();
        train.gradient = 0.5f;
        // 0.01 degrees of longitude at 50 N: 0.7155 km.
        editor->OnNewEntryTable();
        const int row = distances.size();
        QCOMPARE(Table()->rowCount(), row + 1);
        // Latitude shown with up to six significant digits: 50 shows "50", 0 shows "0".
        QCOMPARE(Cell(row, WindowRoadMapEditor::ColLat), QString::number(double(trainLat), 'g', 6));
        // The train's gradient 0.5 is shown with seven decimals.
        QCOMPARE(Cell(row, WindowRoadMapEditor::ColSlope), QString("0.5000000"));
        QCOMPARE(Cell(row, WindowRoadMapEditor::ColDistance), expected);
        // A new row never carries a speed.
        QCOMPARE(Cell(row, WindowRoadMapEditor::ColSpeed), QString());
        QVERIFY(editor->IsModified());
    }

    void newRowWithoutTrainData()
    {
        // Without train data, a new row gets 0 coordinates, no distance and no slope, and the Lat
        // cell offers no menu.
        Open(nullptr);
        Rows({"1.0", "2.0"});
        editor->OnNewEntryTable();
        QCOMPARE(Cell(2, WindowRoadMapEditor::ColLat), QString("0"));
        QCOMPARE(Cell(2, WindowRoadMapEditor::ColLon), QString("0"));
        QCOMPARE(Cell(2, WindowRoadMapEditor::ColDistance), QString());
        QCOMPARE(Cell(2, WindowRoadMapEditor::ColSlope), QString());
        QVERIFY(editor->CellMenuEntries(0, WindowRoadMapEditor::ColLat).isEmpty());
    }

    void cellMenus_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Lat") << int(WindowRoadMapEditor::ColLat) << QStringList{"50.1235"};
        QTest::newRow("Lon") << int(WindowRoadMapEditor::ColLon) << QStringList{"-6.5"};
        QTest::newRow("Elev") << int(WindowRoadMapEditor::ColElevation) << QStringList();
        QTest::newRow("Speed") << int(WindowRoadMapEditor::ColSpeed) << QStringList();
        QTest::newRow("Entf.") << int(WindowRoadMapEditor::ColDistance) << QStringList{"leere Zeile, Wert:-99.9"};
        QTest::newRow("Betriebsstellen") << int(WindowRoadMapEditor::ColStation)
                                         << QStringList{"Asig", "Bksig", "Esig", "Zsig", "Sbk", "Vsig",
                                                        QString::fromUtf8("Bü"), "Ne1"};
        QTest::newRow("Symbole") << int(WindowRoadMapEditor::ColSymbol)
                                 << QStringList{QString(QChar(0xA5)), QString(QChar(0x2B62)), QString(QChar(0x2B60)),
                                                QString(QChar(0x2706)), QString(QChar(0x25BD)),
                                                "(" + QString(QChar(0x25BD)) + ")", QString(QChar(0x22A2)), "LZB",
                                                QString(QChar(0x2016))};
        QTest::newRow("Steigung") << int(WindowRoadMapEditor::ColGradient) << QStringList{"", "<", "<<"};
    }
    // Row 1 of two rows, with the train at 50.12345 N, 6.5 W. Each column offers its own entries,
    // and an invalid cell offers none.
    void cellMenus()
    {
        QFETCH(int, column);
        QFETCH(QStringList, texts);
        train.latitude = 50.12345f;
        train.longitude = -6.5f;
        Open(&train);
        Rows({"1", "2"});
        const auto entries = editor->CellMenuEntries(1, column);
        QStringList shown;
        for (const auto& entry : entries)
            shown << entry.text;
        QCOMPARE(shown, texts);
        QVERIFY(editor->CellMenuEntries(-1, -1).isEmpty());
        if (entries.isEmpty())
            return;
        // Saved first so the modified flag is clear and the check below sees only the menu choice.
        QVERIFY(editor->WriteFile(work + "/roadsections/m.sfp"));
        editor->ApplyCellMenuChoice(1, column, entries.last());
        // A choice writes its text into the cell, except the empty-line entry in Entf., which
        // writes its value -99.9.
        QCOMPARE(Cell(1, column), column == WindowRoadMapEditor::ColDistance ? QString("-99.9") : texts.last());
        QVERIFY(editor->IsModified());
        if (column == WindowRoadMapEditor::ColGradient)
            QCOMPARE(entries.first().toolTip, QString::fromUtf8("0-10‰"));
    }

    // Row deletion from the cell menu must remove every selected row, whatever order they were
    // selected in. With 5 and 2 selected, the rest are 0, 1, 3, 4, 6.
    void rowMenus()
    {
        Open(&train);
        Rows({"0", "1", "2", "3", "4", "5", "6"});
        // Rows 5 and 2, selected in that order.
        Table()->selectRow(5);
        Table()->selectionModel()->select(Table()->model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // With rows selected, the cell menu offers only row deletion, whatever the cell.
        const auto entries = editor->CellMenuEntries(0, WindowRoadMapEditor::ColElevation);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().text, QString("delete Rows"));
        editor->ApplyCellMenuChoice(0, WindowRoadMapEditor::ColElevation, entries.first());
        QStringList left;
        for (int row = 0; row < Table()->rowCount(); ++row)
            left << Cell(row, WindowRoadMapEditor::ColDistance);
        QCOMPARE(left, (QStringList{"0", "1", "3", "4", "6"}));

        Table()->clearSelection();
        // With no selection, the header menu offers insert and delete. Choice 0 inserts a row
        // above the given row; choice 1 deletes it.
        QCOMPARE(editor->VerticalHeaderMenuEntries(), (QStringList{"insert Row", "delete Row"}));
        editor->ApplyVerticalHeaderChoice(0, 0);
        QCOMPARE(Table()->rowCount(), 6);
        // An inserted row holds 0 in its number columns and an empty speed.
        for (int column : {0, 1, 2, 3, 4})
            QCOMPARE(Cell(0, column), QString("0"));
        QCOMPARE(Cell(0, WindowRoadMapEditor::ColSpeed), QString());
        QCOMPARE(Cell(1, WindowRoadMapEditor::ColDistance), QString("0")); // moved down
        QCOMPARE(Cell(1, WindowRoadMapEditor::ColLon), QString("7"));
        editor->ApplyVerticalHeaderChoice(5, 1);
        QCOMPARE(Table()->rowCount(), 5);
        // Rows outside the table, -1 and 9 here, are ignored for both choices.
        editor->ApplyVerticalHeaderChoice(-1, 0); // no row there
        editor->ApplyVerticalHeaderChoice(9, 1);
        QCOMPARE(Table()->rowCount(), 5);
    }

    // Reversing reorders the rows and fills empty speeds with the speed in force in the old order.
    // Old speeds 80, (80), 100, (100) become 100, 100, 80, 80 after the flip.
    void reverse()
    {
        Open(&train);
        Rows({"1", "2", "3", "4"});
        const QStringList speeds{"80", "", "100", ""};
        for (int row = 0; row < 4; ++row)
            Set(row, WindowRoadMapEditor::ColSpeed, speeds.at(row));
        editor->OnAllEntrysReverse();
        QStringList after, distances;
        for (int row = 0; row < Table()->rowCount(); ++row) {
            after << Cell(row, WindowRoadMapEditor::ColSpeed);
            distances << Cell(row, WindowRoadMapEditor::ColDistance);
        }
        QCOMPARE(after, (QStringList{"100", "100", "80", "80"}));
        QCOMPARE(distances, (QStringList{"4", "3", "2", "1"}));
    }

    // A UID is made without asking while the field is empty. Replacing one needs a Yes, and No
    // keeps the old UID.
    void newUid()
    {
        Open(&train);
        ModalBoxAnswerer answerer;
        editor->OnClickedNewUID(); // empty: no question
        QVERIFY(answerer.Answered().isEmpty());
        const QString first = Ui().lineEdit_uid->text();
        QVERIFY(!QUuid(first).isNull());
        answerer.SetPreferredButton(QMessageBox::No);
        editor->OnClickedNewUID();
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY(answerer.Answered().first().startsWith("Lokarion Streckenplan-Editor|Wirklich eine neue UID"));
        QCOMPARE(Ui().lineEdit_uid->text(), first);
        answerer.SetPreferredButton(QMessageBox::Yes);
        editor->OnClickedNewUID();
        QVERIFY(Ui().lineEdit_uid->text() != first);
        QVERIFY(!QUuid(Ui().lineEdit_uid->text()).isNull());
    }

    void publish_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("redirect");
        QTest::addColumn<QString>("box");
        QTest::newRow("taken") << 200 << false
                               << QString::fromUtf8("Lokarion|Strecke wurde zum Server gesendet und wird überprüft!");
        QTest::newRow("refused") << 500 << false
                                 << "Lokarion|Strecke konnte nicht gesendet werden.\n500 Internal Server Error";
        QTest::newRow("redirect") << 302 << true << "Lokarion|Strecke konnte nicht gesendet werden.\n302 Found";
    }
    // Publishing first needs a saved file. It then saves a copy under work/tmp with the raised
    // version, sends it form-encoded to /newfile.php, and shows the server's verdict.
    void publish()
    {
        QFETCH(int, status);
        QFETCH(bool, redirect);
        QFETCH(QString, box);
        WebTestServer server;
        QVERIFY(server.Start());
        // A redirect is not followed; its 302 is reported as a failure.
        if (redirect)
            server.AddRedirect(server.BaseUrl().toUtf8() + "/elsewhere");
        else
            server.AddAnswer("ok", status);
        // The settings carry a host, a user and a digest over name and hash, which enables Export
        // (see builtAsTheFormSays for the disabled state).
        MakeSettings({{"url/host", server.BaseUrl()}, {"user/name", "anna"},
                      {"user/allowed", PublishDigest("anna", "h4sh")}});
        settings->SetUserHash("h4sh");
        QVERIFY(QDir().mkpath(work + "/tmp"));
        const QString path = work + "/elsewhere/in.sfp";
        QVERIFY(TestFiles::Write(path, threeEntries));
        Open(&train);
        QVERIFY(Ui().actionExport->isEnabled());
        ModalBoxAnswerer answerer;
        Ui().actionExport->trigger();
        // Without a current file, Export only asks for a save first and sends nothing.
        QCOMPARE(answerer.Answered(), QStringList{"Lokarion|Bitte erst die Datei speichern"});
        answerer.Clear();

        ScriptedFileDialogs dialogs;
        dialogs.Answer(path);
        editor->OnOpenFile();
        // A blank and an '&' in a station test that the body is URL-encoded.
        Set(0, WindowRoadMapEditor::ColStation, "a b&c");
        Ui().actionExport->trigger();
        QTRY_COMPARE(answerer.Answered().size(), 1);
        QCOMPARE(answerer.Answered().first(), box);
        // The upload clears the modified flag, yet the original file keeps its old contents; only
        // the tmp copy holds the change.
        QVERIFY(!editor->IsModified());
        QCOMPARE(TestFiles::Contents(path), threeEntries);
        RoadMap copy;
        QVERIFY(ReadRoadMap(work + "/tmp/in.sfp", copy));
        QCOMPARE(copy.Version, QString("4"));
        QCOMPARE(server.Requests().size(), 1);
        const RecordedRequest request = server.Requests().first();
        QCOMPARE(request.path, QByteArray("/newfile.php"));
        QVERIFY(request.body.startsWith("?empty=1&id=&type=1&filename=in.sfp&track_name=K%C3%B6ln-Bonn&version=4&content="
                                        "Name%3DK%C3%B6ln-Bonn%0D%0A"));
        QVERIFY(request.body.contains("a%20b%26c"));
        // The user hash must never appear in the request.
        QVERIFY(!request.body.contains("h4sh"));
    }

    // Without the tmp folder the copy cannot be written. That gives an error box plus a "not sent"
    // box, and no request.
    void publishWithoutTmpFolder()
    {
        WebTestServer server;
        QVERIFY(server.Start());
        MakeSettings({{"url/host", server.BaseUrl()}, {"user/name", "anna"},
                      {"user/allowed", PublishDigest("anna", "h4sh")}});
        settings->SetUserHash("h4sh");
        QDir(work + "/tmp").removeRecursively();
        const QString path = work + "/roadsections/in.sfp";
        QVERIFY(TestFiles::Write(path, threeEntries));
        Open(&train);
        ScriptedFileDialogs dialogs;
        dialogs.Answer(path);
        editor->OnOpenFile();
        ModalBoxAnswerer answerer;
        editor->OnExportRoadMap();
        QCOMPARE(answerer.Answered().size(), 2);
        QVERIFY(answerer.Answered().first().startsWith("Lokarion Error|Can not save file\n"));
        QCOMPARE(answerer.Answered().last(), QString("Lokarion|Datei wurde nicht zum Server gesendet!"));
        // Gives any stray request time to reach the server before checking that none came.
        QTest::qWait(50);
        QVERIFY(server.Requests().isEmpty());
    }
};

// The class sits in this .cpp file and uses Q_OBJECT, so its moc output is included below.
LOKARION_TEST_MAIN(TestWindowRoadMapEditor)
#include "tst_WindowRoadMapEditor.moc"
