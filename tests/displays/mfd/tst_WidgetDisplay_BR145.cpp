/*
 * Checks the generated form of the BR 145 display against what the display code reaches. It tests
 * that each named widget exists, has the exact expected class and sits on the right stacked page.
 * It also tests that the root, the captions, the texts, the instruments and the brake table carry
 * their set-up values. Each test builds a fresh root and runs setupUi on it, so no state passes
 * between tests, and no window is ever shown. The object check is data-driven with one row per
 * name, while the others compare fixed values directly.
 */
#include "AnalogClock.h"
#include "CabFaces.h"
#include "TestMain.h"
#include "Ui_WidgetDisplay_BR145.h"
#include "ValueBar.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>

class TestWidgetDisplay_BR145 : public QObject
{
    Q_OBJECT

private slots:
    // Names and classes that the display code reaches, by page.
    void objects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("page");
        const QString label = "QLabel";
        // Tags each row with the widget name, so a failing row names the widget it concerns.
        auto row = [](const QString& name, const QString& cls, const QString& page) {
            QTest::newRow(qPrintable(name)) << name << cls << page;
        };
        // An empty page skips the ancestry check, for widgets outside the stack such as the
        // caption labels.
        row("stackedWidget", "QStackedWidget", "");
        for (const char* name : {"label_button1", "label_button5", "label_button9", "label_button0"})
            row(name, label, "");
        row("valueBarOberleitungspannung", "ValueBar", "pageGrund");
        row("valueBarOberleitungStrom", "ValueBar", "pageGrund");
        row("label_clock", "AnalogClock", "pageGrund");
        for (const char* name : {"label_DateTime", "label_Zugnummer", "label_powerVerbrauch", "label_powerBack",
                                 "label_statusmelder2", "label_stoerungsmelder"})
            row(name, label, "pageGrund");
        for (const char* name : {"valueBarFM1", "valueBarFM2", "valueBarFM3", "valueBarFM4"})
            row(name, "ValueBar", "page_zugkraftanzeige");
        row("label_clock_2", "AnalogClock", "page_zugkraftanzeige");
        for (const char* name : {"label_DateTime_2", "label_Zugnummer_2", "label_zugkraftsumme",
                                 "label_powerVerbrauch_2", "label_powerBack_2", "label_statusmelder2_2"})
            row(name, label, "page_zugkraftanzeige");
        for (const char* name : {"label_date", "label_time", "label_Geschwindigkeit", "label_laufleistung",
                                 "label_hauptschalter_2", "label_stromabnehmerstatus", "label_Zugsammelschiene",
                                 "label_Batteriespannung", "label_fuehrerstand1", "label_fuehrerstand2",
                                 "label_ASG1_Steuerung", "label_ASG2_Steuerung"})
            row(name, label, "page_werkstattdaten");
        row("label_clock_3", "AnalogClock", "page_zugbesy");
        row("label_DateTime_3", label, "page_zugbesy");
        for (const char* name : {"lineEdit_BRA", "lineEdit_BRH", "lineEdit_ZL", "lineEdit_VMZ"})
            row(name, "QLineEdit", "page_zugbesy");
        for (const char* name : {"label_date_2", "label_time_2", "label_statusZDE", "label_menu_E", "label_out_bra",
                                 "label_out_vmz", "label_in_bra_0", "label_in_brh_1", "label_in_vmz_1"})
            row(name, label, "page_ZDE");
        row("label_71", label, "page_zde_info_bra");
        row("tableWidget_brh", "QTableWidget", "page_zde_info_brh");
    }
    void objects()
    {
        QFETCH(QString, className);
        QFETCH(QString, name);
        QFETCH(QString, page);
        QWidget root;
        Ui::WidgetDisplay_BR145 ui;
        ui.setupUi(&root);
        // findChild searches all descendants, so a match can sit at any depth; the parent walk
        // below decides the page.
        auto* object = root.findChild<QWidget*>(name);
        QVERIFY(object);
        // The class name is compared exactly, so a subclass of the expected class fails the row.
        QCOMPARE(QString(object->metaObject()->className()), className);
        if (!page.isEmpty()) {
            QWidget* owner = object;
            // Climbs parents until one bears the page's name. Running off the top leaves owner
            // null and fails the row with the name and page in the message.
            while (owner && owner->objectName() != page)
                owner = owner->parentWidget();
            QVERIFY2(owner, qPrintable(name + " is not on " + page));
        }
    }

    void pagesAndRoot()
    {
        QWidget root;
        Ui::WidgetDisplay_BR145 ui;
        ui.setupUi(&root);
        // setupUi names an unnamed root WidgetDisplay_BR145, while a root that already has a name
        // keeps it, as checked at the end.
        QCOMPARE(root.objectName(), QString("WidgetDisplay_BR145"));
        QCOMPARE(root.windowTitle(), QString("Form"));
        QCOMPARE(root.font().family(), CabFaces::Family("Arial"));
        QCOMPARE(root.font().pointSize(), 12);
        QVERIFY(root.autoFillBackground());
        // The same grey is expected both as the Active window colour and the Disabled base colour.
        QCOMPARE(root.palette().color(QPalette::Active, QPalette::Window), QColor(191, 191, 191));
        QCOMPARE(root.palette().color(QPalette::Disabled, QPalette::Base), QColor(191, 191, 191));
        // The list order fixes the index each page has in the stack, checked one by one below.
        const QStringList order = {"pageGrund",    "page_zugkraftanzeige", "page_werkstattdaten", "page_zugbesy",
                                   "page_ZDE",     "page_zde_info_bra",    "page_zde_info_brh"};
        QCOMPARE(ui.stackedWidget->count(), order.size());
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(ui.stackedWidget->widget(i)->objectName(), order[i]);
        // Index 1, page_zugkraftanzeige, is the page current after setup, not the first page.
        QCOMPARE(ui.stackedWidget->currentIndex(), 1);

        // Captions row below the stack, in key order 1 to 9, then 0.
        QLabel* captions[10] = {ui.label_button1, ui.label_button2, ui.label_button3, ui.label_button4,
                                ui.label_button5, ui.label_button6, ui.label_button7, ui.label_button8,
                                ui.label_button9, ui.label_button0};
        // Empty strings are keys with no caption. Entries follow the captions array, so index 9 is
        // key 0.
        const QStringList texts = {"An-\ntriebe", "W", "", "Zug-\nBesy", "", "", "Z/BR", "", "EV0", ""};
        for (int column = 0; column < 10; ++column) {
            // Positions start at -1 so that an unset position cannot pass for row 2.
            int row = -1, col = -1, rs = 0, cs = 0;
            ui.gridLayout->getItemPosition(ui.gridLayout->indexOf(captions[column]), &row, &col, &rs, &cs);
            // Every caption sits in grid row 2, with key 0 in column 9.
            QCOMPARE(QVector<int>({row, col}), QVector<int>({2, column}));
            QCOMPARE(captions[column]->text(), texts[column]);
            QVERIFY(captions[column]->wordWrap() && captions[column]->font().bold());
            QCOMPARE(captions[column]->minimumWidth(), 70);
        }

        // A root that has a name keeps it.
        QWidget page;
        page.setObjectName("page_main");
        Ui::WidgetDisplay_BR145 second;
        second.setupUi(&page);
        QCOMPARE(page.objectName(), QString("page_main"));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // label_67 and label_69 differ only in the space after the last comma, and both texts are
        // compared exactly.
        QTest::newRow("label_67") << "label_67" << "R + MG, R, P";
        QTest::newRow("label_69") << "label_69" << "R + MG, R,P";
        QTest::newRow("label_menu_E") << "label_menu_E" << "Daten\n\u00fcber-\ntragen";
        QTest::newRow("label_52") << "label_52" << "F\u00fchrerstand 1 besetzt";
        QTest::newRow("label_Batteriespannung") << "label_Batteriespannung" << "110.0 V =";
        QTest::newRow("label_25") << "label_25" << "Zugbeein-\nflussungs-\nsysteme";
        QTest::newRow("label_Zugnummer_3") << "label_Zugnummer_3" << "Zug 83538";
        QTest::newRow("label_powerVerbrauch_2") << "label_powerVerbrauch_2" << "4 kWh";
        QTest::newRow("label_out_brh") << "label_out_brh" << "04";
        QTest::newRow("label_time_4") << "label_time_4" << "13:32:03";
        QTest::newRow("label_38") << "label_38" << "Wert f\u00fcr\nBRA";
    }
    void texts()
    {
        // Fetching text before the setup and name after it makes no difference, because both
        // columns come from the current row.
        QFETCH(QString, text);
        QWidget root;
        Ui::WidgetDisplay_BR145 ui;
        ui.setupUi(&root);
        QFETCH(QString, name);
        // Looked up as QLabel, so a widget of that name but of another class gives null and fails.
        auto* label = root.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
    }

    void instruments()
    {
        QWidget root;
        Ui::WidgetDisplay_BR145 ui;
        ui.setupUi(&root);
        QCOMPARE(ui.valueBarOberleitungspannung->captionLabel()->text(), QString("HS-Aus"));
        QVERIFY(!ui.valueBarOberleitungspannung->captionLabel()->isHidden());
        // The current bar's caption is hidden and its text empty, unlike the voltage bar with its
        // visible HS-Aus caption.
        QVERIFY(ui.valueBarOberleitungStrom->captionLabel()->isHidden());
        QVERIFY(ui.valueBarOberleitungStrom->text().isEmpty());
        QCOMPARE(ui.valueBarFM3->captionLabel()->text(), QString("FM3"));
        QCOMPARE(ui.valueBarFM1->frameShape(), QFrame::WinPanel);
        QCOMPARE(ui.valueBarFM1->alignment(), Qt::AlignBottom | Qt::AlignHCenter);
        QCOMPARE(ui.label_clock->frameShape(), QFrame::Box);
        QCOMPARE(ui.label_clock->margin(), 5);
        QVERIFY(ui.label_clock->text().isEmpty());
        // Energy colours come from style sheets, which a later page palette does not touch.
        QCOMPARE(ui.label_powerVerbrauch->styleSheet(), QString("color: rgb(0, 170, 255);"));
        QCOMPARE(ui.label_powerBack_2->styleSheet(), QString("color: rgb(208, 208, 0);"));
        // Asked for as "Quartz", which the bundled sans stands in for.
        QCOMPARE(ui.label_out_bra->font().family(), CabFaces::Sans());
        // Each colour is read from the Active group of that widget's own palette.
        QCOMPARE(ui.label_out_bra->palette().color(QPalette::Active, QPalette::WindowText), QColor(209, 209, 0));
        QCOMPARE(ui.frame_7->palette().color(QPalette::Active, QPalette::Window), QColor(105, 105, 105));
        QCOMPARE(ui.label_in_brh_0->palette().color(QPalette::Active, QPalette::Window), QColor(Qt::white));
        QCOMPARE(ui.label_67->palette().color(QPalette::Active, QPalette::Window), QColor(255, 255, 127));
        QVERIFY(ui.lineEdit_BRH->isReadOnly());
        QCOMPARE(ui.lineEdit_BRH->text(), QString("040"));
        // The workshop page carries its own 14 pt, non-bold font over the root's 12 pt.
        QCOMPARE(ui.page_werkstattdaten->font().pointSize(), 14);
        QVERIFY(!ui.page_werkstattdaten->font().bold());
    }

    void brakeTable()
    {
        QWidget root;
        Ui::WidgetDisplay_BR145 ui;
        ui.setupUi(&root);
        QTableWidget* table = ui.tableWidget_brh;
        QCOMPARE(table->columnCount(), 2);
        // 14 rows give indices 0 to 13, so row 13 is the last one, the lone locomotive.
        QCOMPARE(table->rowCount(), 14);
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
        // isVisible is false anyway because the root is never shown; isHidden shows the header was
        // hidden explicitly.
        QVERIFY(!table->verticalHeader()->isVisible() && table->verticalHeader()->isHidden());
        QVERIFY(table->horizontalHeader()->stretchLastSection());
        QVERIFY(!table->wordWrap() && !table->isCornerButtonEnabled());
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("BRH im Zug"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Einstellwert BRH"));
        QCOMPARE(table->horizontalHeaderItem(0)->background().color(), QColor(255, 255, 127));
        // The trailing space in "184 - 205 " is part of the expected text.
        QCOMPARE(table->item(10, 0)->text(), QString("184 - 205 "));
        QCOMPARE(table->item(13, 0)->text(), QString("allein fahrende Lok"));
        QCOMPARE(table->item(13, 1)->text(), QString("R: 150"));
        // The hidden vertical header still holds items, and their texts match the row indices.
        QCOMPARE(table->verticalHeaderItem(13)->text(), QString("13"));
        QVERIFY(!table->isSortingEnabled());
    }
};

LOKARION_TEST_MAIN(TestWidgetDisplay_BR145)
#include "tst_WidgetDisplay_BR145.moc"
