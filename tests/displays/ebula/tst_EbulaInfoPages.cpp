/*
 * Tests the two EbuLa information pages that are built from a TrainTimeTable. WidgetEbulaFSD shows
 * the plan's dates, name, train number, limits and description; WidgetEbulaHalte lists the plan's
 * stops in a four-column table. Each test builds a page from a timetable, calls ShowTimeTable to
 * fill it, and then finds child widgets by object name, so every name checked here is something
 * the pages must keep. The helpers Row, Text and Cell keep these lookups short and turn a missing
 * label or cell into a value a comparison can report.
 */
#include "CabFaces.h"
#include "TestMain.h"
#include "WidgetEbulaFSD.h"
#include "WidgetEbulaHalte.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {
// Sets only the fields the stop list reads (type, station, arrival, departure) and leaves the rest
// of the entry default-constructed.
TimeTableEntry Row(int type, const QString& station, const QString& arrival = {}, const QString& departure = {})
{
    TimeTableEntry row;
    row.Type = type;
    row.Station = station;
    row.Arrival = arrival;
    row.Departure = departure;
    return row;
}

// A missing label yields a text naming it, so the failing comparison shows which name was not
// found instead of dereferencing null.
QString Text(const QWidget& page, const char* name)
{
    const auto* label = page.findChild<QLabel*>(name);
    return label ? label->text() : QString("<no label %1>").arg(name);
}

QString Cell(const QTableWidget* table, int row, int column)
{
    // An empty cell has no item, so a null item reads as an empty string and a row with no times
    // compares as "a||".
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}
}

class TestEbulaInfoPages : public QObject
{
    Q_OBJECT

private slots:
    // Checks only the form: the object name, the designed 638x407 size and the fixed captions,
    // before any timetable is shown.
    void fsdForm()
    {
        WidgetEbulaFSD page{TrainTimeTable()};
        QCOMPARE(page.objectName(), QString("WidgetFSD"));
        QCOMPARE(page.size(), QSize(638, 407));
        const QStringList labels{"label", "label_timetabledates", "label_2", "label_buchfahrplanDate",
                                 "label_timetable_name", "label_number", "label_vmax", "label_maxSpeed",
                                 "label_3", "label_trainlength", "label_4", "label_trainweight"};
        for (const QString& name : labels)
            QVERIFY2(page.findChild<QLabel*>(name), qPrintable(name));
        QCOMPARE(Text(page, "label"), QString("Fahrplan vom"));
        QCOMPARE(Text(page, "label_2"), QString("Buchfahrplan gültig vom"));
        QCOMPARE(Text(page, "label_3"), QString("Zuglänge:"));
        QCOMPARE(Text(page, "label_4"), QString("Zuggewicht:"));
        QVERIFY(page.findChild<QTextEdit*>("textEdit_content")->isReadOnly());
    }

    // Only positive values get a number and unit; 0 and negatives both read "nicht angegeben", and
    // the "large" row shows that big values are printed in full without grouping.
    void fsdLabels_data()
    {
        QTest::addColumn<int>("vmax");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("speedText");
        QTest::addColumn<QString>("lengthText");
        QTest::addColumn<QString>("weightText");
        QTest::newRow("given") << 120 << 400 << 1250 << "120 Km/h" << "400 m" << "1250 t";
        QTest::newRow("zero") << 0 << 0 << 0 << "nicht angegeben" << "nicht angegeben" << "nicht angegeben";
        QTest::newRow("negative") << -5 << -1 << -300 << "nicht angegeben" << "nicht angegeben" << "nicht angegeben";
        QTest::newRow("one") << 1 << 1 << 1 << "1 Km/h" << "1 m" << "1 t";
        QTest::newRow("large") << 10000 << 1000000 << 100000 << "10000 Km/h" << "1000000 m" << "100000 t";
    }

    // The dates and the page fields are fixed so that only the three data columns vary; both date
    // labels show the same "CreateDate-ExpiryDate" pair.
    void fsdLabels()
    {
        QFETCH(int, vmax);
        QFETCH(int, length);
        QFETCH(int, weight);
        TrainTimeTable table;
        table.Vmax = vmax;
        table.TrainLength = length;
        table.TrainWeight = weight;
        table.CreateDate = "01.02.2024";
        table.ExpiryDate = "31.12.2025";
        table.Name = "Köln - Aachen";
        table.Scenario = "Morgens";
        table.TrainNumber = "RE 10123";
        WidgetEbulaFSD page(table);
        page.ShowTimeTable();
        QTEST(Text(page, "label_maxSpeed"), "speedText");
        QTEST(Text(page, "label_trainlength"), "lengthText");
        QTEST(Text(page, "label_trainweight"), "weightText");
        QCOMPARE(Text(page, "label_timetabledates"), QString("01.02.2024-31.12.2025"));
        QCOMPARE(Text(page, "label_buchfahrplanDate"), QString("01.02.2024-31.12.2025"));
        // The name and the scenario are joined with " - ", giving "Köln - Aachen - Morgens".
        QCOMPARE(Text(page, "label_timetable_name"), QString("Köln - Aachen - Morgens"));
        QCOMPARE(Text(page, "label_number"), QString("RE 10123"));
    }

    // The plan's texts in the page's labels are plain text: markup in a scenario is not rendered.
    void fsdLabelsShowPlainText()
    {
        TrainTimeTable table;
        table.Name = "<i>Köln</i>";
        table.Scenario = "<b>Morgens</b>";
        table.TrainNumber = "<u>RE 1</u>";
        table.CreateDate = "<s>01.02.2024</s>";
        WidgetEbulaFSD page(table);
        page.ShowTimeTable();
        // Every label filled from plan data must be set to plain text, not left to Qt's automatic
        // rich-text detection.
        for (const char* name : {"label_timetabledates", "label_buchfahrplanDate", "label_timetable_name", "label_number"})
            QCOMPARE(page.findChild<QLabel*>(name)->textFormat(), Qt::PlainText);
        QCOMPARE(Text(page, "label_timetable_name"), QString("<i>Köln</i> - <b>Morgens</b>"));
        // Bold text is wider than the same text set plain: the label's width tells which it drew.
        QLabel plain("<i>Köln</i> - <b>Morgens</b>");
        // Same font and text as the page's label, forced to plain text: equal size hints mean the
        // page's label did not render the bold or italic tags.
        plain.setFont(page.findChild<QLabel*>("label_timetable_name")->font());
        plain.setTextFormat(Qt::PlainText);
        QCOMPARE(page.findChild<QLabel*>("label_timetable_name")->sizeHint().width(), plain.sizeHint().width());
    }

    void fsdEmptyTexts()
    {
        // A default timetable has empty strings everywhere, so only the separators remain: "-"
        // between the two dates and " - " between name and scenario.
        WidgetEbulaFSD page{TrainTimeTable()};
        page.ShowTimeTable();
        QCOMPARE(Text(page, "label_timetabledates"), QString("-"));
        QCOMPARE(Text(page, "label_buchfahrplanDate"), QString("-"));
        QCOMPARE(Text(page, "label_timetable_name"), QString(" - "));
        QCOMPARE(Text(page, "label_number"), QString());
        QCOMPARE(page.findChild<QTextEdit*>("textEdit_content")->toPlainText(), QString());
    }

    // The page shows the copy it took: later changes to the caller's timetable do not reach it.
    void fsdShowsItsOwnCopy()
    {
        // Changing the caller's table after construction but before ShowTimeTable must not change
        // what is shown, so the page holds its own copy.
        TrainTimeTable table;
        table.TrainNumber = "1";
        WidgetEbulaFSD page(table);
        table.TrainNumber = "2";
        page.ShowTimeTable();
        QCOMPARE(Text(page, "label_number"), QString("1"));
    }

    void fsdDescription_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shown");
        // A plan comes from other users: its text is shown as it stands, markup included.
        QTest::newRow("plain lines") << "Erste Zeile\nzweite <Zeile>" << "Erste Zeile\nzweite <Zeile>";
        // toPlainText returning the tags unchanged means the text edit received them as plain
        // text; rendered markup would lose them.
        QTest::newRow("markup") << "<b>fett</b> und <i>schräg</i>" << "<b>fett</b> und <i>schräg</i>";
        QTest::newRow("html document") << "<html><body><p>Absatz</p></body></html>"
                                       << "<html><body><p>Absatz</p></body></html>";
    }

    void fsdDescription()
    {
        QFETCH(QString, description);
        QFETCH(QString, shown);
        TrainTimeTable table;
        table.Description = description;
        WidgetEbulaFSD page(table);
        page.ShowTimeTable();
        QCOMPARE(page.findChild<QTextEdit*>("textEdit_content")->toPlainText(), shown);
    }

    // Images and style sheets named by a description are never read, not even local files.
    void fsdDescriptionLoadsNothing()
    {
        // The temporary directory holds a solid red image and a style sheet that paints paragraphs
        // red, so any of them loaded would put red pixels on the page.
        QTemporaryDir dir;
        const QString picture = dir.filePath("bild.png");
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        const QString css = dir.filePath("style.css");
        QFile cssFile(css);
        QVERIFY(cssFile.open(QIODevice::WriteOnly));
        cssFile.write("p { background-color: #ff0000; color: #ff0000; }");
        cssFile.close();

        TrainTimeTable table;
        // The image is named both as a file URL and as a bare path, so neither form of reference
        // may load it.
        table.Description = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"" + css
                            + "\"></head><body><p>Text <img src=\"" + QUrl::fromLocalFile(picture).toString()
                            + "\"> <img src=\"" + picture + "\"> <a href=\"http://127.0.0.1:9/\">Link</a></p>"
                            + "</body></html>";
        WidgetEbulaFSD page(table);
        page.ShowTimeTable();
        page.resize(638, 407);
        // The grab is taken after resizing to the designed size, so the whole text edit is in the
        // picture.
        const QImage shot = page.grab().toImage();
        QVERIFY(page.findChild<QTextEdit*>("textEdit_content")->toPlainText().startsWith("<html><head><link"));
        int red = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Red here means a high red channel with low green and blue; the page's own
                // colours must not fall in this range for the count to stay at zero.
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    ++red;
            }
        QCOMPARE(red, 0);
    }

    void halteForm()
    {
        // The list must be a read-only table with both headers hidden and four columns, in the
        // CabFaces font for "Arial" at 11 points bold.
        WidgetEbulaHalte page{TrainTimeTable()};
        QCOMPARE(page.objectName(), QString("WidgetHalte"));
        QCOMPARE(page.size(), QSize(638, 407));
        auto* table = page.findChild<QTableWidget*>("tableWidget");
        QVERIFY(table);
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(table->font().family(), CabFaces::Family("Arial"));
        QCOMPARE(table->font().pointSize(), 11);
        QVERIFY(table->font().bold());
        QVERIFY(table->horizontalHeader()->isHidden());
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void halteStops()
    {
        TrainTimeTable table;
        // Only Haltestelle, Start and Ende rows are listed; Leer, ZugAnhalten, Durchfahrt and the
        // unknown type 17 must be dropped even when they carry times.
        table.Entries = {Row(Leer, "Blockstelle"),
                         Row(Haltestelle, "Horrem", "08:20:00", "08:21:00"),
                         Row(Start, "Köln Hbf", "", "08:00:00"),
                         Row(ZugAnhalten, "Signal 12", "08:30:00", "08:31:00"),
                         Row(Durchfahrt, "Buir"),
                         Row(Haltestelle, "Düren"),
                         Row(17, "Unbekannt", "1", "2"),
                         Row(Ende, "Aachen Hbf", "08:45:30", "")};
        WidgetEbulaHalte page(table);
        // At its designed size, where the designed column widths have room.
        page.resize(638, 407);
        // The page is shown before ShowTimeTable so the column widths checked below are those of a
        // laid-out table at its real size.
        page.show();
        page.ShowTimeTable();
        auto* list = page.findChild<QTableWidget*>("tableWidget");
        QCOMPARE(list->rowCount(), 4);
        // Rows keep the plan's order, not time order: Horrem at 08:20 stays before the start at
        // 08:00, and missing times give empty cells.
        const QStringList expected{"Horrem|08:20:00|08:21:00", "Köln Hbf||08:00:00", "Düren||",
                                   "Aachen Hbf|08:45:30|"};
        for (int row = 0; row < 4; ++row)
            QCOMPARE(QStringList({Cell(list, row, 1), Cell(list, row, 2), Cell(list, row, 3)}).join('|'),
                     expected[row]);
        // Column 0 holds one caption cell that spans all listed rows, so the stop data starts in
        // column 1.
        QCOMPARE(Cell(list, 0, 0), QString("Liste der\nplanmäßigen Haltestellen"));
        QCOMPARE(list->rowSpan(0, 0), 4);
        QCOMPARE(list->columnSpan(0, 0), 1);
        QCOMPARE(list->columnWidth(0), 200);
        QCOMPARE(list->columnWidth(1), 200);
    }

    void halteOneStop()
    {
        TrainTimeTable table;
        // The Leer row is dropped, so a single stop still gets the caption in row 0 beside it.
        table.Entries = {Row(Leer, "a"), Row(Start, "Köln Hbf", "", "08:00:00")};
        WidgetEbulaHalte page(table);
        page.ShowTimeTable();
        auto* list = page.findChild<QTableWidget*>("tableWidget");
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(Cell(list, 0, 0), QString("Liste der\nplanmäßigen Haltestellen"));
        QCOMPARE(Cell(list, 0, 1), QString("Köln Hbf"));
    }

    // A timetable made from a road map has no stops.
    void halteWithoutStops()
    {
        RoadMap map;
        // Five default road map entries become a timetable with no stops, so the table has no rows
        // and no caption item is created.
        map.Entries.resize(5);
        WidgetEbulaHalte page(RoadMapToTimeTable(map));
        page.ShowTimeTable();
        auto* list = page.findChild<QTableWidget*>("tableWidget");
        QCOMPARE(list->rowCount(), 0);
        QVERIFY(!list->item(0, 0));
    }
};

LOKARION_TEST_MAIN(TestEbulaInfoPages)
#include "tst_EbulaInfoPages.moc"
