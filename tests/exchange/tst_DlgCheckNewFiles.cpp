// The shared-file dialog offscreen against a real local web server: list, comparison with a
// temporary work folder, table, search, installing, failures and re-entrancy.
#include "AppSettings.h"
#include "DebugOutputCapture.h"
#include "DlgCheckNewFiles.h"
#include "FormFitCheck.h"
#include "ModalBoxAnswerer.h"
#include "TestFiles.h"
#include "ScaledApplicationFont.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WebTestServer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

namespace {
// Upper bound in milliseconds for each wait on the server and the comparison: 15000 ms, used by
// WaitForList and by the QTRY waits in listRequestFails.
constexpr int Patience = 15000;

// Three categories with eight File records, one for each comparison case. The records cover a
// missing local copy, older and newer local versions, an equal version, a base name that climbs
// out of its category folder, a record without a Name, and a loco configuration.
// listComparedAndShown pairs state 1 with "neu", 2 with "update", 3 with "bereits vorhanden" and 4
// with "neuer als auf dem Server".
const QByteArray mainList = QByteArray(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Files>\n"
    "<Category Name=\"Streckenplan\">\n"
    "<File Author=\"anna\" Version=\"5\"><Name>Strecke Nord</Name><Filename>./files/nord.sfp</Filename>"
    "<Basename>nord.sfp</Basename></File>\n</Category>\n"
    "<Category Name=\"Fahrplan\">\n"
    "<File Author=\"bert\" Version=\"3\"><Name>RE 1 Morgen</Name><Filename>./files/re1.tfp</Filename>"
    "<Basename>re1.tfp</Basename><Scenario>Ein sehr langes Szenario am Morgen</Scenario>"
    "<Description>Kiel nach Hamburg</Description></File>\n"
    "<File Author=\"cara\" Version=\"1\"><Name>RB 2</Name><Filename>./files/rb2.tfp</Filename>"
    "<Basename>rb2.tfp</Basename><Scenario>Abend</Scenario></File>\n"
    "<File Author=\"dora\" Version=\"3\"><Name>IC 3</Name><Filename>./files/ic3.tfp</Filename>"
    "<Basename>ic3.tfp</Basename></File>\n"
    "<File Author=\"emil\" Version=\"4\"><Name>S 4</Name><Filename>./files/s4.tfp</Filename>"
    "<Basename>s4.tfp</Basename></File>\n"
    "<File Author=\"mal\" Version=\"1\"><Name>Boese</Name><Filename>./files/evil.tfp</Filename>"
    "<Basename>../secret.tfp</Basename></File>\n"
    "<File Author=\"x\" Version=\"1\"><Filename>./files/noname.tfp</Filename><Basename>noname.tfp</Basename></File>\n"
    "</Category>\n<Category Name=\"LocoConfig\">\n"
    "<File Author=\"fritz\" Version=\"2\"><Name>BR 101</Name><Filename>./files/br101.cfg</Filename>"
    "<Basename>br101.cfg</Basename></File>\n</Category>\n</Files>\n");

// Builds a list with a single Fahrplan category from pairs of name and Filename. The base name is
// always the name plus ".tfp", so {"a", "./a.tfp"} gives Name a, Filename ./a.tfp and Basename
// a.tfp. Values are pasted in as they are, so callers pass text without XML markup characters.
QByteArray TimeTableList(const QList<QPair<QByteArray, QByteArray>>& files)
{
    QByteArray xml = "<Files>\n<Category Name=\"Fahrplan\">\n";
    for (const auto& file : files)
        xml += "<File Author=\"a\" Version=\"1\"><Name>" + file.first + "</Name><Filename>" + file.second
            + "</Filename><Basename>" + file.first + ".tfp</Basename></File>\n";
    return xml + "</Category>\n</Files>\n";
}

// The dialog with its settings store, a local server for "url/host", the question answered
// Yes, and the log lines it sends.
struct Session
{
    // The mode picks the server's protocol. The server is not started here; Open starts it unless
    // a case has already started it to learn its port.
    explicit Session(WebTestServer::Mode mode = WebTestServer::Mode::Http)
        : web(mode)
    {
    }

    // The order matters. The server listens before its address goes into the settings file, and
    // the file is written before AppSettings reads it. The category folders exist before the
    // dialog compares, and the answerer is set before the dialog asks whether to fetch the list.
    // An empty base means the server's own address. Open returns false only when the server cannot
    // start.
    bool Open(const QString& base = QString())
    {
        // A server started earlier, as in installEdgeCases, is reused rather than restarted.
        if (!web.isListening() && !web.Start())
            return false;
        TestSettingsFile::Write({{"url/host", base.isEmpty() ? web.BaseUrl() : base}});
        work = TestSettingsFile::WorkFolder();
        // The three category folders the comparison and the installer look in; init removed them
        // with the whole work folder.
        for (const char* folder : {"roadsections", "traintimetables", "lococonfig"})
            QDir().mkpath(work + "/" + folder);
        settings = std::make_unique<AppSettings>();
        answerer.SetPreferredButton(QMessageBox::Yes);
        dialog = std::make_unique<DlgCheckNewFiles>(settings.get());
        // Connected before show so no line sent after the dialog appears is missed. Each line is
        // stored as "<level> <text>", so level 0 with "(DlgCheckFiles) - request filelist from …"
        // becomes "0 (DlgCheckFiles) - request filelist from …".
        QObject::connect(dialog.get(), &DlgCheckNewFiles::sigDebugString,
                         [this](const QString& text, int level) { log << QString("%1 %2").arg(level).arg(text); });
        dialog->show();
        return true;
    }

    // Waits until a list of `count` entries has been read, compared and shown.
    bool WaitForList(int count)
    {
        // The answer is judged below, without the progress dialog, which may still be closing.
        static_cast<void>(QTest::qWaitFor([&] { return dialog->FileList().size() == count
                                                       && Button("pushButton_checkstart")->isEnabled()
                                                       && !dialog->findChild<QProgressDialog*>(); },
                                          Patience));
        // Returns false if the count never matched within Patience. For example, WaitForList(8)
        // fails while the list still holds 0 entries, or while the start button is still disabled.
        return dialog->FileList().size() == count && Button("pushButton_checkstart")->isEnabled();
    }

    // The lookups find widgets by object name and return null when no such child exists.
    QTableWidget* Table() const { return dialog->findChild<QTableWidget*>("tableWidget"); }
    QPushButton* Button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    QRadioButton* Radio(const char* name) const { return dialog->findChild<QRadioButton*>(name); }
    QLineEdit* Search() const { return dialog->findChild<QLineEdit*>("lineEdit_search"); }

    // Searches column 2 (Name) row by row, because sorting and filtering change the row order. It
    // returns the first matching row, or -1 when no row has that name.
    int Row(const QString& name) const
    {
        for (int row = 0; row < Table()->rowCount(); ++row)
            if (Table()->item(row, 2) && Table()->item(row, 2)->text() == name)
                return row;
        return -1;
    }
    // The check box is a cell widget in column 0, not a table item, so it is read with cellWidget
    // and cast.
    QCheckBox* Box(const QString& name) const { return qobject_cast<QCheckBox*>(Table()->cellWidget(Row(name), 0)); }
    QString Status(const QString& name) const
    {
        const QTableWidgetItem* item = Table()->item(Row(name), 1);
        return item ? item->text() : QString("<none>");
    }
    // Names in the table's current row order, which follows the user's sort and the search filter.
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < Table()->rowCount(); ++row)
            names << Table()->item(row, 2)->text();
        return names;
    }

    WebTestServer web;
    QString work;
    // Declared before the dialog, so the settings are destroyed after the dialog that was given a
    // pointer to them; members are destroyed in reverse order.
    std::unique_ptr<AppSettings> settings;
    // Answers each message box; Answered() holds "title|text" strings in the order the boxes
    // appeared, as the comparisons below read them.
    ModalBoxAnswerer answerer;
    // Declared after web, so the dialog and any reply it still holds are gone before the server
    // stops.
    std::unique_ptr<DlgCheckNewFiles> dialog;
    QStringList log;
};

// Local versions chosen against mainList. nord has 5 against 5, so equal. re1 has 2 against 3, so
// update. ic3 has 10 against 3, so newer. s4 has "4 " with a trailing space against 4, and is
// still equal. br101 uses another line format with LF endings and is equal at 2. rb2 is left out,
// so it counts as new.
void WriteLocalCopies(const QString& work)
{
    TestFiles::Write(work + "/roadsections/nord.sfp", "FileType=1\r\nName=Nord\r\nVersion=5\r\n");
    TestFiles::Write(work + "/traintimetables/re1.tfp", "FileType=2\r\nVersion=2\r\n");
    TestFiles::Write(work + "/traintimetables/ic3.tfp", "FileType=2\r\nVersion=10\r\n");
    TestFiles::Write(work + "/traintimetables/s4.tfp", "FileType=2\r\nVersion=4 \r\n");
    TestFiles::Write(work + "/lococonfig/br101.cfg", "Version=2\nLoconame=BR 101\n");
    // What the hostile base name points at: it must not be opened (it would compare equal).
    TestFiles::Write(work + "/secret.tfp", "FileType=2\r\nVersion=1\r\n");
}
}

class TestDlgCheckNewFiles : public QObject
{
    Q_OBJECT

private slots:
    // Trusted once for the whole run, so Https sessions succeed while the HttpsUntrusted row in
    // listRequestFails still fails.
    void initTestCase()
    {
        WebTestServer::TrustTestCertificate();
    }

    // Each case starts with an empty work folder.
    void init()
    {
        // Also removes the trash folder and the category folders; Open makes the category folders
        // again, and form checks that the dialog makes trash.
        QDir(TestSettingsFile::WorkFolder()).removeRecursively();
    }

    // The form as the layout gives it.
    void form()
    {
        // The dialog is built without a session. The host points at an unreachable address, so no
        // reply can arrive.
        TestSettingsFile::Write({{"url/host", WebTestServer::UnreachableBaseUrl()}});
        AppSettings settings;
        DlgCheckNewFiles dialog(&settings);
        QCOMPARE(dialog.objectName(), QString("Dialog_checkfiles"));
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Strecken/Fahrpläne verwalten"));
        QCOMPARE(dialog.size(), QSize(717, 337));
        auto* grid = dialog.findChild<QGridLayout*>("gridLayout");
        QVERIFY(grid);
        // Expected grid cell and spans for each widget; text is compared only where it is not
        // null, for example not for the table and the search field.
        const struct
        {
            const char* name;
            int row, column, rowSpan, columnSpan;
            const char* text;
        } places[] = {
            {"tableWidget", 0, 0, 1, 8, nullptr},
            {"pushButton_select_all", 1, 0, 1, 1, "alle auswählen"},
            {"pushButton_select_no", 1, 1, 1, 1, "Auswahl aufheben"},
            {"lineEdit_search", 1, 2, 1, 5, nullptr},
            {"toolButton_clearsearch", 1, 7, 1, 1, "X"},
            {"radioButton_roadmaps", 2, 0, 1, 1, "Streckenpläne"},
            {"radioButton_timetable", 2, 1, 1, 1, " Fahrpläne"},
            {"radioButton_lococonfig", 2, 2, 1, 1, "Lok-Konfigurationen"},
            {"pushButton_checkstart", 2, 3, 1, 1, "Dateien mit Server abgleichen"},
            {"pushButton_downloadfiles", 2, 4, 1, 1, "Installieren"},
            {"buttonBox", 2, 5, 1, 3, nullptr},
        };
        for (const auto& place : places) {
            auto* widget = dialog.findChild<QWidget*>(place.name);
            QVERIFY2(widget, place.name);
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}),
                     QList<int>({place.row, place.column, place.rowSpan, place.columnSpan}));
            if (place.text)
                QCOMPARE(widget->property("text").toString(), QString::fromUtf8(place.text));
        }
        auto* table = dialog.findChild<QTableWidget*>("tableWidget");
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(table->isSortingEnabled());
        QVERIFY(table->horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 120);
        QVERIFY(table->horizontalHeader()->stretchLastSection());
        QVERIFY(!table->verticalHeader()->isVisible());
        QCOMPARE(dialog.findChild<QLineEdit*>("lineEdit_search")->placeholderText(), QString("suche"));
        QVERIFY(dialog.findChild<QRadioButton*>("radioButton_timetable")->isChecked());
        QVERIFY(dialog.findChild<QPushButton*>("pushButton_checkstart")->isDefault());
        auto* group = dialog.findChild<QButtonGroup*>("buttonGroup");
        QVERIFY(group && group->exclusive());
        QCOMPARE(group->buttons().size(), 3);
        QCOMPARE(dialog.findChild<QDialogButtonBox*>("buttonBox")->standardButtons(), QDialogButtonBox::Close);
        // init removed the work folder, so the trash folder here can only come from constructing
        // the dialog.
        QVERIFY(QFileInfo(settings.GetWorkFolder() + "/trash").isDir());
    }

    // With a list shown, in each category: the dialog opens at its designed size or, where
    // that cuts a field, at the smallest size that shows every field whole. With the font as
    // set that lies within a 1280 x 800 screen; a font one half larger still shows every field
    // whole, but its row of buttons then needs more than 1280 pixels.
    void fitsAtOpeningSize_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("font as set") << 1.0 << true;
        QTest::newRow("font one half larger") << 1.5 << false;
    }

    void fitsAtOpeningSize()
    {
        QFETCH(double, fontScale);
        QFETCH(bool, onScreen);
        // Kept alive for the whole case, so every size below is measured with the scaled font.
        const ScaledApplicationFont scaledFont(fontScale);

        Session s;
        s.web.AddPathAnswer("/filelistxml.php", mainList);
        WriteLocalCopies(TestSettingsFile::WorkFolder());
        QVERIFY(s.Open());
        QVERIFY(QTest::qWaitForWindowExposed(s.dialog.get()));
        QVERIFY(s.WaitForList(8));
        const QSize opening = s.dialog->size();
        if (onScreen)
            QVERIFY2(FormFitCheck::FitsScreen(s.dialog->frameGeometry().size()),
                     qPrintable(QString("%1x%2").arg(opening.width()).arg(opening.height())));
        // The opening size is the designed 717 x 337 grown to the minimum size hint wherever the
        // hint is larger. A hint of 800 x 300 would give 800 x 337.
        QCOMPARE(opening, QSize(717, 337).expandedTo(s.dialog->minimumSizeHint()));
        for (const char* category : {"radioButton_timetable", "radioButton_roadmaps", "radioButton_lococonfig"}) {
            s.Radio(category)->click();
            // Screenshots are saved only when the environment variable names a folder; file names
            // carry the font scale and the category button.
            if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
                s.dialog->grab().save(QString("%1/checknewfiles_%2_%3.png")
                                          .arg(qEnvironmentVariable("LOKARION_SAVE_SCREENS"))
                                          .arg(fontScale)
                                          .arg(category));
            VERIFY_FORM_FITS(s.dialog.get());
        }
        // At its smallest size too.
        s.dialog->resize(s.dialog->minimumSize());
        // Lets the resize and the layout take effect before the fit is checked.
        QCoreApplication::processEvents();
        if (onScreen)
            QVERIFY(FormFitCheck::FitsScreen(s.dialog->size()));
        VERIFY_FORM_FITS(s.dialog.get());
    }

    // The list compared with one local copy per case, shown per category with its looks and
    // check boxes; a hostile base name is not opened.
    void listComparedAndShown()
    {
        Session s;
        s.web.AddPathAnswer("/filelistxml.php", mainList);
        WriteLocalCopies(TestSettingsFile::WorkFolder());
        // Made before Open so it sees all debug output from the list request.
        DebugOutputCapture capture;
        QVERIFY(s.Open());
        QVERIFY(s.WaitForList(8));
        // A list that arrived is no error.
        QVERIFY2(!capture.Text().contains("file list: error"), qPrintable(capture.Text()));
        QVERIFY(s.answerer.Answered().contains("Lokarion CheckFiles|Metadaten abfragen?"));
        // Exactly one GET: the comparison reads only local files and fetches nothing else.
        QCOMPARE(s.web.Requests().size(), 1);
        QCOMPARE(s.web.Requests().first().method, QByteArray("GET"));
        QCOMPARE(s.web.Requests().first().path, QByteArray("/filelistxml.php"));
        QVERIFY(s.log.contains("0 (DlgCheckFiles) - request filelist from " + s.web.BaseUrl() + "/filelistxml.php"));

        QStringList states;
        // Each entry is printed as basename:state:localVersion. The local version is empty where
        // no local copy was read. "../secret.tfp:1:" shows that the file its base name points at
        // was not opened; opening it would have given version 1 and state 3.
        for (const FileListEntry& e : s.dialog->FileList())
            states << QString("%1:%2:%3").arg(e.Basename).arg(e.state).arg(e.localVersion);
        QCOMPARE(states, QStringList({"nord.sfp:3:5", "re1.tfp:2:2", "rb2.tfp:1:", "ic3.tfp:4:10", "s4.tfp:3:4",
                                      "../secret.tfp:1:", "noname.tfp:1:", "br101.cfg:3:2"}));

        QTableWidget* table = s.Table();
        QCOMPARE(table->columnCount(), 8);
        QStringList headers;
        for (int c = 0; c < 8; ++c)
            headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, QStringList({"", "Status", "Name", "Autor", "n. V.", "a. Version", "Scenario", "Beschreibung"}));
        // The timetable category is shown by default. The record without a Name is counted in
        // FileList (eight entries) but gets no row, so five rows remain.
        QCOMPARE(s.Names(), QStringList({"RE 1 Morgen", "RB 2", "IC 3", "S 4", "Boese"}));

        // Only new and updatable rows get a bold coloured status and an enabled, checkable box.
        // Rows whose local copy is equal or newer cannot be chosen.
        const struct
        {
            const char* name;
            const char* status;
            const char* colour;
            bool enabled;
        } rows[] = {{"RE 1 Morgen", "update", "#008000", true},
                    {"RB 2", "neu", "#ff0000", true},
                    {"IC 3", "neuer als auf dem Server", nullptr, false},
                    {"S 4", "bereits vorhanden", nullptr, false},
                    {"Boese", "neu", "#ff0000", true}};
        for (const auto& row : rows) {
            const int r = s.Row(row.name);
            QVERIFY2(r >= 0, row.name);
            QCOMPARE(s.Status(row.name), QString(row.status));
            QTableWidgetItem* status = table->item(r, 1);
            QCOMPARE(status->font().bold(), row.colour != nullptr);
            if (row.colour)
                QCOMPARE(status->foreground().color().name(), QString(row.colour));
            QCheckBox* box = s.Box(row.name);
            QVERIFY(box);
            QVERIFY(!box->isChecked());
            QCOMPARE(box->isEnabled(), row.enabled);
            QCOMPARE(box->isCheckable(), row.enabled);
        }
        const int re1 = s.Row("RE 1 Morgen");
        QCOMPARE(table->item(re1, 2)->toolTip(), QString("re1.tfp"));
        QCOMPARE(table->item(re1, 3)->text(), QString("bert"));
        QCOMPARE(table->item(re1, 4)->text(), QString("3"));
        QCOMPARE(table->item(re1, 5)->text(), QString("2"));
        // The scenario is cut to its first 20 characters ("Ein sehr langes Szen") and the whole
        // text goes into the tool tip.
        QCOMPARE(table->item(re1, 6)->text(), QString("Ein sehr langes Szen"));
        QCOMPARE(table->item(re1, 6)->toolTip(), QString("Ein sehr langes Szenario am Morgen"));
        QCOMPARE(table->item(re1, 7)->text(), QString("Kiel nach Hamburg"));
        QVERIFY(!(table->item(re1, 2)->flags() & Qt::ItemIsEditable) || table->editTriggers() == QAbstractItemView::NoEditTriggers);
        QCheckBox* box = s.Box("RE 1 Morgen");
        // The box carries the address, the base name and a type number used when installing. The
        // type is 2 for timetables, 1 for road maps and 3 for loco configurations, as the lines
        // below show.
        QCOMPARE(box->property("filename").toString(), QString("./files/re1.tfp"));
        QCOMPARE(box->property("basename").toString(), QString("re1.tfp"));
        QCOMPARE(box->property("type").toInt(), 2);

        // Select all checks what can be checked; none unchecks all.
        s.Button("pushButton_select_all")->click();
        // Select all skips disabled boxes, so only the new and update rows end up checked.
        for (const auto& row : rows)
            QCOMPARE(s.Box(row.name)->isChecked(), row.enabled);
        s.Button("pushButton_select_no")->click();
        for (const auto& row : rows)
            QVERIFY(!s.Box(row.name)->isChecked());

        // Six columns for road maps and loco configurations.
        s.Radio("radioButton_roadmaps")->click();
        QCOMPARE(table->columnCount(), 6);
        QCOMPARE(s.Names(), QStringList({"Strecke Nord"}));
        QCOMPARE(s.Status("Strecke Nord"), QString("bereits vorhanden"));
        QCOMPARE(s.Box("Strecke Nord")->property("type").toInt(), 1);
        s.Radio("radioButton_lococonfig")->click();
        QCOMPARE(table->columnCount(), 6);
        QCOMPARE(table->horizontalHeaderItem(5)->text(), QString("a. Version"));
        QCOMPARE(s.Names(), QStringList({"BR 101"}));
        QCOMPARE(s.Box("BR 101")->property("type").toInt(), 3);
    }

    // Two letters change nothing, the third filters, back to two keeps it until a category
    // button; "X" shows the whole category.
    void searchSequence()
    {
        Session s;
        s.web.AddPathAnswer("/filelistxml.php", mainList);
        WriteLocalCopies(TestSettingsFile::WorkFolder());
        QVERIFY(s.Open());
        QVERIFY(s.WaitForList(8));
        const QStringList all{"RE 1 Morgen", "RB 2", "IC 3", "S 4", "Boese"};
        QCOMPARE(s.Names(), all);
        // Two characters leave the whole category shown.
        QTest::keyClicks(s.Search(), "ab");
        QCOMPARE(s.Names(), all);
        QTest::keyClick(s.Search(), 'e');   // "abe": the scenario of RB 2
        QCOMPARE(s.Names(), QStringList({"RB 2"}));
        // Deleting back to two characters does not undo the filter; only a category button or the
        // clear button does.
        QTest::keyClick(s.Search(), Qt::Key_Backspace);
        QCOMPARE(s.Names(), QStringList({"RB 2"}));
        s.Radio("radioButton_timetable")->click();   // now "ab" filters
        QCOMPARE(s.Names(), QStringList({"RB 2"}));
        s.Search()->setText("HAMBURG");   // description, any case
        QCOMPARE(s.Names(), QStringList({"RE 1 Morgen"}));
        s.Search()->setText("secret");   // base name
        QCOMPARE(s.Names(), QStringList({"Boese"}));
        s.Search()->setText("DORA");   // author
        QCOMPARE(s.Names(), QStringList({"IC 3"}));
        s.dialog->findChild<QToolButton*>("toolButton_clearsearch")->click();
        QVERIFY(s.Search()->text().isEmpty());
        QCOMPARE(s.Names(), all);
    }

    // After the user sorted by a column, a refill still gives whole rows.
    void refillAfterSortingKeepsRowsWhole()
    {
        Session s;
        s.web.AddPathAnswer("/filelistxml.php", mainList);
        WriteLocalCopies(TestSettingsFile::WorkFolder());
        QVERIFY(s.Open());
        QVERIFY(s.WaitForList(8));
        // Descending by author; the second pass refills through the category button and checks the
        // rows again under the kept sort order.
        s.Table()->sortByColumn(3, Qt::DescendingOrder);   // by author
        for (int pass = 0; pass < 2; ++pass) {
            QStringList authors;
            for (int row = 0; row < s.Table()->rowCount(); ++row) {
                const QString name = s.Table()->item(row, 2)->text();
                auto* box = qobject_cast<QCheckBox*>(s.Table()->cellWidget(row, 0));
                QVERIFY(box);
                // The entry is found by the row's name, so each cell is compared with the record
                // of that name; a row mixing cells of different records fails here.
                const FileListEntry* entry = nullptr;
                for (const FileListEntry& e : s.dialog->FileList())
                    if (e.Name == name)
                        entry = &e;
                QVERIFY(entry);
                QCOMPARE(s.Table()->item(row, 3)->text(), entry->Author);
                QCOMPARE(s.Table()->item(row, 4)->text(), entry->Version);
                QCOMPARE(box->property("basename").toString(), entry->Basename);
                authors << entry->Author;
            }
            // Authors in descending order. The record without a name has no row, so its author is
            // missing.
            QCOMPARE(authors, QStringList({"mal", "emil", "dora", "cara", "bert"}));
            s.Radio("radioButton_timetable")->click();
        }
    }

    // Only checked rows are fetched, each with the "charset" header, written byte for byte;
    // a failed one leaves the old file and shows both boxes; the statuses are refreshed.
    void installsCheckedRows()
    {
        Session s;
        s.web.AddPathAnswer("/filelistxml.php", mainList);
        // Contains non-ASCII bytes, so the comparison below proves the body is written without any
        // text conversion.
        const QByteArray rb2 = "FileType=2\r\nName=RB 2 \xc3\xa4\r\nVersion=1\r\n";
        s.web.AddPathAnswer("/files/rb2.tfp", rb2);
        s.web.AddPathAnswer("/files/evil.tfp", "FileType=2\r\nVersion=1\r\n");
        // re1.tfp is not bound: 404.
        WriteLocalCopies(TestSettingsFile::WorkFolder());
        QVERIFY(s.Open());
        QVERIFY(s.WaitForList(8));
        const QByteArray oldRe1 = TestFiles::Contents(s.work + "/traintimetables/re1.tfp");
        s.Box("RB 2")->setChecked(true);
        s.Box("RE 1 Morgen")->setChecked(true);
        s.Box("Boese")->setChecked(true);
        // Cleared so only the install's requests, boxes and log lines are counted.
        s.web.ClearRequests();
        s.answerer.Clear();
        s.log.clear();
        DebugOutputCapture capture;
        // The assertions right after show that the click returns only when every checked download
        // has ended.
        s.Button("pushButton_downloadfiles")->click();
        // Only the one failed download (re1.tfp, 404) reports an error.
        QCOMPARE(capture.Lines().filter("download: error").size(), 1);
        QVERIFY2(capture.Text().contains("re1.tfp"), qPrintable(capture.Text()));

        QStringList paths;
        for (const RecordedRequest& request : s.web.Requests()) {
            paths << request.path;
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.headers.value("charset"), QByteArray("utf-8"));
        }
        // Requests follow the row order of the checked rows: RE 1, RB 2, then Boese.
        QCOMPARE(paths, QStringList({"/files/re1.tfp", "/files/rb2.tfp", "/files/evil.tfp"}));
        QCOMPARE(TestFiles::Contents(s.work + "/traintimetables/rb2.tfp"), rb2);
        QCOMPARE(TestFiles::Contents(s.work + "/traintimetables/re1.tfp"), oldRe1);
        // Written under the last part of the address, never beside the work folder.
        QCOMPARE(TestFiles::Contents(s.work + "/traintimetables/evil.tfp"), QByteArray("FileType=2\r\nVersion=1\r\n"));
        QCOMPARE(TestFiles::Contents(s.work + "/secret.tfp"), QByteArray("FileType=2\r\nVersion=1\r\n"));
        // Both boxes belong to the failed re1 download: the network error first, then the create
        // failure.
        QCOMPARE(s.answerer.Answered().size(), 2);
        QVERIFY(s.answerer.Answered().at(0).startsWith("Lokarion|Network error: 203\n"));
        QCOMPARE(s.answerer.Answered().at(1), QString("Lokarion|can not create file re1.tfp"));
        QVERIFY(s.log.contains("1 (DlgCheckFiles) - Request file : rb2.tfp"));
        QVERIFY(s.log.contains("1 (DlgCheckFiles) - File written : rb2.tfp"));
        QVERIFY(s.log.contains("3 (DlgCheckFiles) - Can not create file : re1.tfp"));
        QVERIFY(s.log.filter(QRegularExpression("^3 \\(DlgCheckFiles\\) - Network error : 203\n")).size() == 1);

        // Statuses are compared again after installing. RB 2 now has a local copy, and RE 1 kept
        // its old one. Boese stays new because its file went to evil.tfp, while the comparison
        // looks at its base name and does not open that path.
        QCOMPARE(s.Status("RB 2"), QString("bereits vorhanden"));
        QCOMPARE(s.Status("RE 1 Morgen"), QString("update"));
        QCOMPARE(s.Status("Boese"), QString("neu"));
        // The refill rebuilds the boxes unchecked.
        QVERIFY(!s.Box("RE 1 Morgen")->isChecked());
        QVERIFY(!s.dialog->findChild<QProgressDialog*>() || !s.dialog->findChild<QProgressDialog*>()->isVisible());

        // Nothing checked: no request, still compared and refilled.
        s.web.ClearRequests();
        // Even with no box checked the comparison and refill still run, as the status below shows.
        s.Button("pushButton_downloadfiles")->click();
        QCOMPARE(s.web.Requests().size(), 0);
        QCOMPARE(s.Status("RB 2"), QString("bereits vorhanden"));
    }

    // Replies that must not become files, and names that must not become paths.
    void installEdgeCases()
    {
        // A second server that must receive nothing; its port goes into an address that would lead
        // away from the file server.
        WebTestServer other;
        QVERIFY(other.Start());
        Session s;
        QVERIFY(s.web.Start());
        // Each entry checks one case. An empty body must still create an empty file. An address
        // ending in "/" or ".." has no usable file name. An address that reaches the other host is
        // refused. A 302 must leave the local file alone. Two entries share one base name, and the
        // second write wins.
        const QByteArray list = TimeTableList({{"leer", "./files/leer.tfp"},
                                               {"ordner", "./files/"},
                                               {"fremd", ".@127.0.0.1:" + QByteArray::number(other.serverPort()) + "/x.tfp"},
                                               {"umleitung", "./files/umleitung.tfp"},
                                               {"punkte", "./files/.."},
                                               {"erster", "./a/same.tfp"},
                                               {"zweiter", "./b/same.tfp"}});
        s.web.AddPathAnswer("/filelistxml.php", list);
        s.web.AddPathAnswer("/files/leer.tfp", "");
        s.web.AddPathAnswer("/files/", "index");
        s.web.AddPathAnswer("/", "root");   // "/files/.." as sent
        s.web.AddPathAnswer("/files/umleitung.tfp", "<html>moved</html>", 302, "/elsewhere");
        s.web.AddPathAnswer("/a/same.tfp", "first");
        s.web.AddPathAnswer("/b/same.tfp", "second");
        // A local copy that the redirected reply must not overwrite.
        TestFiles::Write(TestSettingsFile::WorkFolder() + "/traintimetables/umleitung.tfp", "mine\r\n");
        QVERIFY(s.Open(s.web.BaseUrl()));
        QVERIFY(s.WaitForList(7));
        s.Button("pushButton_select_all")->click();
        s.answerer.Clear();
        s.web.ClearRequests();
        s.Button("pushButton_downloadfiles")->click();

        QCOMPARE(other.Requests().size(), 0);
        QStringList paths;
        for (const RecordedRequest& request : s.web.Requests())
            paths << request.path;
        // The other-host entry is missing: it is refused before any request, and the log line
        // below reports it.
        QCOMPARE(paths, QStringList({"/files/leer.tfp", "/files/", "/files/umleitung.tfp", "/", "/a/same.tfp",
                                     "/b/same.tfp"}));
        QVERIFY(QFileInfo(s.work + "/traintimetables/leer.tfp").isFile());
        QCOMPARE(TestFiles::Contents(s.work + "/traintimetables/leer.tfp"), QByteArray());
        QCOMPARE(TestFiles::Contents(s.work + "/traintimetables/umleitung.tfp"), QByteArray("mine\r\n"));
        QCOMPARE(TestFiles::Contents(s.work + "/traintimetables/same.tfp"), QByteArray("second"));
        // One box for each entry that wrote nothing. The "/files/" entry has no last part, so its
        // box ends in an empty name. The empty body writes a file and shows no box.
        QCOMPARE(s.answerer.Answered(), QStringList({"Lokarion|can not create file ", "Lokarion|can not create file x.tfp",
                                                     "Lokarion|can not create file umleitung.tfp",
                                                     "Lokarion|can not create file .."}));
        QVERIFY(s.log.filter("Address not on the file server: http://127.0.0.1:").size() == 1);
        // Nothing was written outside the category folder.
        QCOMPARE(QDir(s.work + "/traintimetables").entryList(QDir::Files),
                 QStringList({"leer.tfp", "same.tfp", "umleitung.tfp"}));

        // A missing category folder: reported, nothing made.
        QVERIFY(QDir(s.work + "/traintimetables").removeRecursively());
        s.answerer.Clear();
        s.Box("leer")->setChecked(true);
        s.Button("pushButton_downloadfiles")->click();
        QCOMPARE(s.answerer.Answered(), QStringList({"Lokarion|can not create file leer.tfp"}));
        QVERIFY(!QFileInfo::exists(s.work + "/traintimetables"));
    }

    // Failed list requests: the box and line, then an empty list from the body.
    void listRequestFails_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("box");
        QTest::newRow("refused") << int(WebTestServer::Mode::Http) << true << "Lokarion|Network error: 1\n";
        QTest::newRow("500") << int(WebTestServer::Mode::Http) << false << "Lokarion|Network error: 401\n";
        QTest::newRow("untrusted certificate") << int(WebTestServer::Mode::HttpsUntrusted) << false
                                               << "Lokarion|Network error: 6\n";
    }

    void listRequestFails()
    {
        QFETCH(int, mode);
        QFETCH(bool, refused);
        QFETCH(QString, box);
        Session s{WebTestServer::Mode(mode)};
        // A failing status with a body that is not XML.
        s.web.AddPathAnswer("/filelistxml.php", "Fehler 500", 500);
        // The refused row points the settings at an unreachable address instead of the running
        // server.
        QVERIFY(s.Open(refused ? WebTestServer::UnreachableBaseUrl() : QString()));
        // The XML-Error line shows the body is still parsed after the failure; it yields an empty
        // list.
        QTRY_VERIFY_WITH_TIMEOUT(s.log.filter("XML-Error").size() == 1, Patience);
        QVERIFY2(!s.answerer.Answered().filter(box).isEmpty(), qPrintable(s.answerer.Answered().join(";")));
        QVERIFY(s.log.filter(QRegularExpression("^3 \\(DlgCheckFiles\\) - Network error : \\d+\n")).size() == 1);
        // An empty list still ends the comparison and enables the start button again.
        QVERIFY(s.WaitForList(0));
        QCOMPARE(s.Table()->rowCount(), 0);
    }

    // Over HTTPS with a trusted certificate.
    void listOverHttps()
    {
        Session s(WebTestServer::Mode::Https);
        s.web.AddPathAnswer("/filelistxml.php", mainList);
        s.web.AddPathAnswer("/files/rb2.tfp", "Version=1\r\n");
        QVERIFY(s.Open());
        // Confirms the session really runs over HTTPS.
        QVERIFY(s.web.BaseUrl().startsWith("https://"));
        QVERIFY(s.WaitForList(8));
        QCOMPARE(s.Status("RB 2"), QString("neu"));
        s.Box("RB 2")->setChecked(true);
        s.Button("pushButton_downloadfiles")->click();
        QCOMPARE(TestFiles::Contents(s.work + "/traintimetables/rb2.tfp"), QByteArray("Version=1\r\n"));
        // The status is refreshed after installing over HTTPS too.
        QCOMPARE(s.Status("RB 2"), QString("bereits vorhanden"));
    }

    // "No" leaves the table as it was and sends nothing.
    void questionAnsweredNo()
    {
        Session s;
        s.web.AddPathAnswer("/filelistxml.php", mainList);
        s.answerer.SetPreferredButton(QMessageBox::No);
        QVERIFY(s.Open());
        // Open sets Yes itself, so No is set again after it; this still comes before the question,
        // which the wait below looks for.
        s.answerer.SetPreferredButton(QMessageBox::No);
        QTRY_VERIFY(s.answerer.Answered().contains("Lokarion CheckFiles|Metadaten abfragen?"));
        // Gives a request time to arrive if one had been sent.
        QTest::qWait(100);
        QCOMPARE(s.web.Requests().size(), 0);
        QCOMPARE(s.Table()->rowCount(), 0);
    }

    // A second list reply during a comparison is read after it: the first step ends on its
    // own records, then the second list is compared and shown whole.
    void listReplyDuringComparison()
    {
        // 300 records without Filename make the comparison run long enough for its progress label
        // to reach entry 10.
        QByteArray big = "<Files>\n<Category Name=\"Fahrplan\">\n";
        for (int i = 0; i < 300; ++i)
            big += "<File Author=\"a\" Version=\"1\"><Name>n" + QByteArray::number(i) + "</Name><Basename>n"
                + QByteArray::number(i) + ".tfp</Basename></File>\n";
        big += "</Category>\n</Files>\n";
        Session s;
        s.web.AddPathAnswer("/filelistxml.php", big);
        s.web.AddPathAnswer("/second.php", TimeTableList({{"zwei", "./z.tfp"}}));
        QVERIFY(s.web.Start());

        // The second list is fetched by a separate manager and has finished before Open, so it can
        // be handed to the dialog while the comparison runs.
        QNetworkAccessManager manager;
        QNetworkReply* second = manager.get(QNetworkRequest(QUrl(s.web.BaseUrl() + "/second.php")));
        QTRY_VERIFY(second->isFinished());

        QVERIFY(s.Open(s.web.BaseUrl()));
        bool handedOver = false;
        bool controlsWereOff = false;
        QTimer probe;
        // A zero-interval timer runs on every event loop turn and acts once. The trailing space in
        // "check Files 10 " keeps labels for entries 100 to 109 from matching.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            auto* progress = s.dialog->findChild<QProgressDialog*>();
            if (handedOver || !progress || !progress->labelText().startsWith("check Files 10 "))
                return;
            handedOver = true;
            controlsWereOff = !s.Button("pushButton_checkstart")->isEnabled() && !s.Search()->isEnabled()
                && !s.Radio("radioButton_roadmaps")->isEnabled();
            // The finished reply is passed straight to the dialog's list slot in the middle of the
            // comparison.
            s.dialog->OnFileXMLPostReplyFinished(second);
            // Not read yet: the running comparison keeps its records.
            QCOMPARE(s.dialog->FileList().size(), 300);
        });
        probe.start(0);
        // The second list, with one entry, replaces the 300 once the running comparison ends.
        QVERIFY(s.WaitForList(1));
        QVERIFY(handedOver);
        QVERIFY(controlsWereOff);
        QCOMPARE(s.Names(), QStringList({"zwei"}));
        QCOMPARE(s.Status("zwei"), QString("neu"));
        QVERIFY(s.Button("pushButton_downloadfiles")->isEnabled());
    }

    // "Installieren" during a download: nothing more is started; one request per checked row.
    void installDuringInstall()
    {
        Session s;
        s.web.AddPathAnswer("/filelistxml.php", TimeTableList({{"a", "./a.tfp"}, {"b", "./b.tfp"}, {"c", "./c.tfp"}}));
        for (const char* path : {"/a.tfp", "/b.tfp", "/c.tfp"})
            s.web.AddPathAnswer(path, "Version=1\r\n");
        QVERIFY(s.Open());
        QVERIFY(s.WaitForList(3));
        s.Button("pushButton_select_all")->click();
        s.web.ClearRequests();
        // The timer fires while the install's click is still waiting on downloads. Each tick
        // records whether the buttons were off, then clicks again and calls the install and filter
        // slots directly.
        int pokes = 0;
        bool alwaysOff = true;
        QTimer poke;
        QObject::connect(&poke, &QTimer::timeout, [&] {
            ++pokes;
            alwaysOff = alwaysOff && !s.Button("pushButton_downloadfiles")->isEnabled()
                && !s.Button("pushButton_select_no")->isEnabled();
            s.Button("pushButton_downloadfiles")->click();
            s.dialog->OnDownloadFiles();
            s.dialog->OnCheckBoxFilter();
        });
        poke.start(0);
        s.Button("pushButton_downloadfiles")->click();
        poke.stop();
        QVERIFY(pokes > 0);
        QVERIFY(alwaysOff);
        // Three requests, one per checked row, however often the install was triggered again.
        QCOMPARE(s.web.Requests().size(), 3);
        QCOMPARE(s.Names(), QStringList({"a", "b", "c"}));
        for (const char* name : {"a", "b", "c"})
            QCOMPARE(s.Status(name), QString("bereits vorhanden"));
    }

    // A server that never answers: the dialog stays responsive and closes, and the waiting
    // download ends with it, without boxes.
    void silentServerLetsTheDialogClose()
    {
        Session s;
        s.web.AddPathAnswer("/filelistxml.php", TimeTableList({{"a", "./a.tfp"}, {"b", "./b.tfp"}}));
        QVERIFY(s.Open());
        QVERIFY(s.WaitForList(2));
        s.Button("pushButton_select_all")->click();
        // The server takes requests but never answers, so the first download waits.
        s.web.SetSilent(true);
        s.web.ClearRequests();
        s.answerer.Clear();
        // After 300 ms the Close button is clicked from inside the wait the install click runs.
        QTimer::singleShot(300, s.dialog.get(), [&] {
            s.dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
        });
        QElapsedTimer clock;
        clock.start();
        s.Button("pushButton_downloadfiles")->click();
        // The click has to return well before the 10-second bound.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(!s.dialog->isVisible());
        // Only the first download was requested; closing ended the wait before the others began.
        QCOMPARE(s.web.Requests().size(), 1);
        QCOMPARE(s.answerer.Answered(), QStringList());
    }
};

LOKARION_TEST_MAIN(TestDlgCheckNewFiles)
#include "tst_DlgCheckNewFiles.moc"
