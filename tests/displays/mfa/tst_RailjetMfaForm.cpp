/*
 * Checks that Ui::WidgetMFA, set up on a bare QWidget, builds the object tree the Railjet display
 * code relies on. Each test makes a fresh host and form through SetUp, so the only state shared
 * between tests is the application font and ScreenInfo override that init sets and cleanup clears.
 * The objects test walks kObjects row by row and checks that each name exists exactly once with
 * its exact class. pagesInOrder fixes the page order and the starting page of the three stacks.
 * startState and the font tests pin geometry, texts, palettes, flags and font sizes as they stand
 * right after setupUi.
 */
#include "CabFaces.h"
#include "ClickedLabelRailjet.h"
#include "LZBDisplayRailjet.h"
#include "LabelRailjet.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "Ui_WidgetMFA.h"

#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

namespace {
// Every named object of the form with its class, as the display code reaches them.
const char* const kObjects[][2] = {
    {"gridLayout", "QGridLayout"},
    {"stackedWidget_main", "QStackedWidget"},
    {"page_main", "QWidget"},
    {"gridLayout_16", "QGridLayout"},
    {"label_2", "LabelRailjet"},
    {"label_lzb_display", "LZBDisplayRailjet"},
    {"label_8", "LabelRailjet"},
    {"label_7", "LabelRailjet"},
    {"label_4", "LabelRailjet"},
    {"stackedWidget_left", "QStackedWidget"},
    {"page_speedometer", "QWidget"},
    {"gridLayout_7", "QGridLayout"},
    {"widget_speedometer", "Speedometer"},
    {"gridLayout_3", "QGridLayout"},
    {"label_etcs", "LabelRailjet"},
    {"page_zugdateneingeben", "QWidget"},
    {"gridLayout_8", "QGridLayout"},
    {"label_17", "LabelRailjet"},
    {"label_31", "LabelRailjet"},
    {"label_bremsart_2", "LabelRailjet"},
    {"label_32", "LabelRailjet"},
    {"label_bremsprozent_2", "LabelRailjet"},
    {"label_zugl", "LabelRailjet"},
    {"label_zuglaenge_2", "LabelRailjet"},
    {"label_34", "LabelRailjet"},
    {"label_vmax_2", "LabelRailjet"},
    {"label_43", "LabelRailjet"},
    {"label_zugmasse", "LabelRailjet"},
    {"label_50", "LabelRailjet"},
    {"stackedWidget_right", "QStackedWidget"},
    {"page_zugkraft", "QWidget"},
    {"gridLayout_4", "QGridLayout"},
    {"widget_zugkraft", "ZugkraftDisplay"},
    {"page_zugdaten", "QWidget"},
    {"gridLayout_5", "QGridLayout"},
    {"label_zugdaten", "LabelRailjet"},
    {"label_bremsart", "LabelRailjet"},
    {"label_bremsart_3", "LabelRailjet"},
    {"label_bremsprozent", "LabelRailjet"},
    {"label_bremsprozent_3", "LabelRailjet"},
    {"label_zuglaenge", "LabelRailjet"},
    {"label_zuglaenge_3", "LabelRailjet"},
    {"label_3", "LabelRailjet"},
    {"label_vmax_3", "LabelRailjet"},
    {"horizontalLayout", "QHBoxLayout"},
    {"label_zugdaten_back", "ClickedLabelRailjet"},
    {"label_zugdaten_weiter", "ClickedLabelRailjet"},
    {"label_zugdaten_cancel", "ClickedLabelRailjet"},
    {"page_hauptmenu", "QWidget"},
    {"gridLayout_6", "QGridLayout"},
    {"label_11", "LabelRailjet"},
    {"label_25", "ClickedLabelRailjet"},
    {"label_26", "ClickedLabelRailjet"},
    {"label_Dateineingeben", "ClickedLabelRailjet"},
    {"label_21", "ClickedLabelRailjet"},
    {"label_18", "ClickedLabelRailjet"},
    {"label_zugnummer_eingeben", "ClickedLabelRailjet"},
    {"label_27", "ClickedLabelRailjet"},
    {"label_28", "ClickedLabelRailjet"},
    {"label_14", "LabelRailjet"},
    {"label_15", "LabelRailjet"},
    {"label_16", "LabelRailjet"},
    {"label_hauptmenu_cancel", "ClickedLabelRailjet"},
    {"page_bremsart", "QWidget"},
    {"gridLayout_9", "QGridLayout"},
    {"label_33", "LabelRailjet"},
    {"label_bremsart_select", "ClickedLabelRailjet"},
    {"label_guterzug_g", "ClickedLabelRailjet"},
    {"label_guterzug_p", "ClickedLabelRailjet"},
    {"label_reisezug", "ClickedLabelRailjet"},
    {"label_46", "ClickedLabelRailjet"},
    {"label_", "LabelRailjet"},
    {"label_45", "ClickedLabelRailjet"},
    {"label_bremsart_back", "ClickedLabelRailjet"},
    {"label_bremsart_apply", "ClickedLabelRailjet"},
    {"label_bremsart_cancel", "ClickedLabelRailjet"},
    {"page_zugnummer", "QWidget"},
    {"gridLayout_10", "QGridLayout"},
    {"horizontalLayout_2", "QHBoxLayout"},
    {"label_20", "LabelRailjet"},
    {"lineEdit_zugnummer", "QLineEdit"},
    {"label_nr1", "ClickedLabelRailjet"},
    {"label_nr2", "ClickedLabelRailjet"},
    {"label_nr3", "ClickedLabelRailjet"},
    {"label_nr4", "ClickedLabelRailjet"},
    {"label_nr5", "ClickedLabelRailjet"},
    {"label_nr6", "ClickedLabelRailjet"},
    {"label_nr7", "ClickedLabelRailjet"},
    {"label_nr8", "ClickedLabelRailjet"},
    {"label_nr9", "ClickedLabelRailjet"},
    {"label_clear", "ClickedLabelRailjet"},
    {"label_nr0", "ClickedLabelRailjet"},
    {"label_60", "ClickedLabelRailjet"},
    {"horizontalLayout_3", "QHBoxLayout"},
    {"label_61", "ClickedLabelRailjet"},
    {"label_zugnummer_apply", "ClickedLabelRailjet"},
    {"label_zugnummer_cancel", "ClickedLabelRailjet"},
    {"page_eingabe_BRH", "QWidget"},
    {"gridLayout_11", "QGridLayout"},
    {"label_eingabe_title", "LabelRailjet"},
    {"lineEdit_eingabe", "QLineEdit"},
    {"label_eingabe_1", "ClickedLabelRailjet"},
    {"label_eingabe_2", "ClickedLabelRailjet"},
    {"label_eingabe_3", "ClickedLabelRailjet"},
    {"label_eingabe_4", "ClickedLabelRailjet"},
    {"label_eingabe_5", "ClickedLabelRailjet"},
    {"label_eingabe_6", "ClickedLabelRailjet"},
    {"label_eingabe_7", "ClickedLabelRailjet"},
    {"label_eingabe_8", "ClickedLabelRailjet"},
    {"label_eingabe_9", "ClickedLabelRailjet"},
    {"label_eingabe_clear", "ClickedLabelRailjet"},
    {"label_eingabe_0", "ClickedLabelRailjet"},
    {"label_eingabe_all_apply", "ClickedLabelRailjet"},
    {"horizontalLayout_4", "QHBoxLayout"},
    {"label_eingabe_back", "ClickedLabelRailjet"},
    {"label_eingabe_apply", "ClickedLabelRailjet"},
    {"label_eingabe_cancel", "ClickedLabelRailjet"},
    {"page_pzblzb_uebersicht", "QWidget"},
    {"gridLayout_12", "QGridLayout"},
    {"label_19", "LabelRailjet"},
    {"label_29", "LabelRailjet"},
    {"label_35", "LabelRailjet"},
    {"label_eingabe_bremsart", "LabelRailjet"},
    {"label_werte_bremsart", "LabelRailjet"},
    {"label_eingabe_bremsprozent", "LabelRailjet"},
    {"label_werte_bremsprozent", "LabelRailjet"},
    {"label_eingabe_zuglaenge", "LabelRailjet"},
    {"label_werte_zuglaenge", "LabelRailjet"},
    {"label_eingabe_vmax", "LabelRailjet"},
    {"label_werte_vmax", "LabelRailjet"},
    {"label_eingabe_zugmasse", "LabelRailjet"},
    {"label_werte_zugmasse", "LabelRailjet"},
    {"horizontalLayout_5", "QHBoxLayout"},
    {"label_eingabe_change", "ClickedLabelRailjet"},
    {"label_eingabe_apply_2", "ClickedLabelRailjet"},
    {"label_eingabe_", "ClickedLabelRailjet"},
    {"page_zugdatenpzblzb", "QWidget"},
    {"gridLayout_13", "QGridLayout"},
    {"label_tilte", "LabelRailjet"},
    {"label_msg1", "LabelRailjet"},
    {"label_msg2", "LabelRailjet"},
    {"label_msg3", "LabelRailjet"},
    {"label_msg4", "LabelRailjet"},
    {"label_msg5", "LabelRailjet"},
    {"horizontalLayout_6", "QHBoxLayout"},
    {"label_zugdaten_aendern", "ClickedLabelRailjet"},
    {"label_zugdaten_wiederholen", "ClickedLabelRailjet"},
    {"label_52", "QLabel"},
    {"page_spezial", "QWidget"},
    {"gridLayout_14", "QGridLayout"},
    {"label_12", "LabelRailjet"},
    {"label_38", "ClickedLabelRailjet"},
    {"label_48", "ClickedLabelRailjet"},
    {"label_5", "ClickedLabelRailjet"},
    {"label_42", "ClickedLabelRailjet"},
    {"label_36", "ClickedLabelRailjet"},
    {"label_funktionstest", "ClickedLabelRailjet"},
    {"label_41", "ClickedLabelRailjet"},
    {"label_40", "ClickedLabelRailjet"},
    {"label_49", "LabelRailjet"},
    {"label_37", "LabelRailjet"},
    {"label_44", "LabelRailjet"},
    {"label_spezial_cancel", "ClickedLabelRailjet"},
    {"page_BRH", "QWidget"},
    {"gridLayout_15", "QGridLayout"},
    {"label_BRH_Title", "LabelRailjet"},
    {"listWidget_BRH", "QListWidget"},
    {"label_BRH_top", "ClickedLabelRailjet"},
    {"label_BRH_empty", "QLabel"},
    {"label_BRH_bottom", "ClickedLabelRailjet"},
    {"label_BRH_message", "LabelRailjet"},
    {"label_BRH_allapply", "ClickedLabelRailjet"},
    {"label_BRH_back", "ClickedLabelRailjet"},
    {"label_BRH_apply", "ClickedLabelRailjet"},
    {"label_BRH_cancel", "ClickedLabelRailjet"},
    {"label_lm1", "LabelRailjet"},
    {"label_lm2", "LabelRailjet"},
    {"label_lm3", "LabelRailjet"},
    {"label_lm4", "LabelRailjet"},
    {"label_lm5", "LabelRailjet"},
    {"label_lm6", "LabelRailjet"},
    {"label_lm7", "LabelRailjet"},
    {"gridLayout_2", "QGridLayout"},
    {"label_zugkraft", "LabelRailjet"},
    {"label_lm8", "LabelRailjet"},
    {"label_sifa", "LabelRailjet"},
    {"label_bremse", "LabelRailjet"},
    {"label_22", "LabelRailjet"},
    {"label_23", "LabelRailjet"},
    {"label_lm13", "LabelRailjet"},
    {"label_lm_tuer", "LabelRailjet"},
    {"label_39", "LabelRailjet"},
    {"listWidget_message", "QListWidget"},
    {"label_scrollTop", "ClickedLabelRailjet"},
    {"label_scrollBottom", "ClickedLabelRailjet"},
    {"label_zugnummer", "LabelRailjet"},
    {"label_30", "LabelRailjet"},
    {"label_clock", "LabelRailjet"},
    {"label_menu1", "ClickedLabelRailjet"},
    {"label_menu2", "ClickedLabelRailjet"},
    {"label_menu3", "ClickedLabelRailjet"},
    {"label_menu4", "ClickedLabelRailjet"},
    {"label_nacht", "ClickedLabelRailjet"},
    {"label_hell", "ClickedLabelRailjet"},
    {"label_dunkel", "ClickedLabelRailjet"},
    {"label_lauter", "ClickedLabelRailjet"},
    {"label_leiser", "ClickedLabelRailjet"},
    {"page_black", "QWidget"},
    {"gridLayout_18", "QGridLayout"},
    {"label_9", "QLabel"},
    {"page_loadscreen", "QWidget"},
    {"gridLayout_17", "QGridLayout"},
    {"label_pix", "QLabel"},
};
}

// The Railjet screen form on a plain widget: names, classes, pages and start state.
class TestRailjetMfaForm : public QObject
{
    Q_OBJECT

private:
    // setupUi creates every child with the host as its parent, so the widgets live as long as the
    // local host in each test and are destroyed with it.
    void SetUp(QWidget& host, Ui::WidgetMFA& ui) { ui.setupUi(&host); }

private slots:
    // Runs before every test function, so each form is built under the same application font and
    // screen values whatever machine runs the suite.
    void init()
    {
        QApplication::setFont(QFont(CabFaces::Sans(), 9));
        // Fixes the screen values the form reads while it builds; the key font sizes checked in
        // fontsFollowTheScreenOnlyOnKeys depend on this pair.
        ScreenInfo::SetOverride({144, 96});
    }
    // Clears the override after each test so that no later test, or code outside this suite,
    // inherits the fixed screen values.
    void cleanup() { ScreenInfo::ClearOverride(); }

    // Gives one data row per kObjects entry and uses the object name as the row tag, so a failure
    // names the widget and two entries with the same name would give two rows with the same tag.
    void objects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        for (const auto& object : kObjects)
            QTest::newRow(object[0]) << QString(object[0]) << QString(object[1]);
    }
    void objects()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QWidget host;
        Ui::WidgetMFA ui;
        SetUp(host, ui);
        // findChild searches the whole tree recursively and asks for QObject rather than QWidget,
        // so layouts such as gridLayout_16 are found along with widgets.
        QObject* object = host.findChild<QObject*>(name);
        // Fails with the missing name instead of crashing on the null pointer in the next line.
        QVERIFY2(object, qPrintable(name));
        // className() reports the most derived class, so a plain QLabel where LabelRailjet is
        // listed fails here even though a cast would succeed.
        QCOMPARE(QString(object->metaObject()->className()), className);
        // findChild returns only the first match, so uniqueness needs this separate count; a
        // duplicated name would make lookups by name ambiguous.
        QCOMPARE(host.findChildren<QObject*>(name).size(), 1);
    }

    // QStackedWidget picks pages by index, so the names must appear in exactly this order;
    // swapping two pages in the form would change which page a given index shows.
    void pagesInOrder()
    {
        QWidget host;
        Ui::WidgetMFA ui;
        SetUp(host, ui);
        const QStringList mainPages{"page_main", "page_black", "page_loadscreen"};
        const QStringList leftPages{"page_speedometer", "page_zugdateneingeben"};
        const QStringList rightPages{"page_zugkraft",  "page_zugdaten",          "page_hauptmenu",
                                     "page_bremsart",  "page_zugnummer",         "page_eingabe_BRH",
                                     "page_pzblzb_uebersicht", "page_zugdatenpzblzb", "page_spezial",
                                     "page_BRH"};
        // Collects the object names of the stack's pages in index order, from 0 up to count() - 1.
        auto names = [](QStackedWidget* stack) {
            QStringList list;
            for (int i = 0; i < stack->count(); ++i)
                list << stack->widget(i)->objectName();
            return list;
        };
        QCOMPARE(names(ui.stackedWidget_main), mainPages);
        QCOMPARE(names(ui.stackedWidget_left), leftPages);
        QCOMPARE(names(ui.stackedWidget_right), rightPages);
        // Every stack must start on its first page, which is page_main, page_speedometer and
        // page_zugkraft.
        QCOMPARE(ui.stackedWidget_main->currentIndex(), 0);
        QCOMPARE(ui.stackedWidget_left->currentIndex(), 0);
        QCOMPARE(ui.stackedWidget_right->currentIndex(), 0);
    }

    void startState()
    {
        QWidget host;
        Ui::WidgetMFA ui;
        SetUp(host, ui);
        // setupUi gives the host the form's name only when the host has none yet;
        // keepsAnExistingObjectName covers the other case.
        QCOMPARE(host.objectName(), QString("WidgetMFA"));
        QCOMPARE(host.windowTitle(), QString("MTD"));
        QCOMPARE(host.size(), QSize(801, 495));
        // Compares against what CabFaces::Family returns for the form's family rather than the
        // literal name, so the check holds wherever that lookup resolves the family differently.
        QCOMPARE(host.font().family(), CabFaces::Family("Arial"));
        QCOMPARE(host.font().pointSize(), 12);
        QCOMPARE(host.palette().color(QPalette::Active, QPalette::Window), QColor(Qt::black));
        // The disabled text colour is checked separately from the active window colour because
        // widgets such as the disabled zugdaten keys below draw with it.
        QCOMPARE(host.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(120, 120, 120));
        QCOMPARE(ui.listWidget_BRH->count(), 0);
        QCOMPARE(ui.listWidget_BRH->currentRow(), -1);
        // The leading tab is part of the expected text, so trimming it in the form fails this
        // comparison.
        QCOMPARE(ui.label_BRH_top->text(), QString("\t\u25B2"));
        QCOMPARE(ui.label_BRH_bottom->text(), QString("\u25BC"));
        QCOMPARE(ui.label_zugkraft->text(), QString("0 kN"));
        QCOMPARE(ui.label_bremsart_2->text(), QString("TextLabel"));
        QCOMPARE(ui.label_menu2->text(), QString("Over\nride"));
        // The embedded newline splits the message over two lines; umlauts in the expected string
        // must match the form's text exactly.
        QCOMPARE(ui.label_BRH_message->text(), QString("Bitte einen anderen Wert\nbei railjet-Zügen wählen"));
        QVERIFY(ui.label_clock->text().isEmpty());
        // Both navigation keys of the zugdaten page start disabled.
        QVERIFY(!ui.label_zugdaten_back->isEnabled());
        QVERIFY(!ui.label_zugdaten_weiter->isEnabled());
        // Both line edits are read-only, so the keyboard cannot type into them.
        QVERIFY(ui.lineEdit_zugnummer->isReadOnly());
        QVERIFY(ui.lineEdit_eingabe->isReadOnly());
        // label_menu1 carries the open-hand cursor while label_lauter keeps the default arrow, so
        // the cursor is set key by key and not for the whole form.
        QCOMPARE(ui.label_menu1->cursor().shape(), Qt::OpenHandCursor);
        QCOMPARE(ui.label_lauter->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(ui.label_menu1->minimumSize(), QSize(60, 40));
        // ReturnByValue gives a copy of each label's pixmap; a null pixmap here means its image
        // was not loaded.
        QVERIFY(!ui.label_nacht->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!ui.label_pix->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!ui.label_30->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(ui.label_guterzug_g->palette().color(QPalette::Window), QColor(0, 85, 255));
        QCOMPARE(ui.label_werte_vmax->palette().color(QPalette::Active, QPalette::WindowText), QColor(143, 153, 48));
        QVERIFY(ui.label_werte_vmax->font().bold());
        // The message list has no horizontal scroll bar and no selection, while the BRH list
        // selects whole rows.
        QCOMPARE(ui.listWidget_message->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(ui.listWidget_message->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(ui.listWidget_BRH->selectionBehavior(), QAbstractItemView::SelectRows);
        // A stretch of 6 against 3 gives the right stack twice the left stack's share of any spare
        // width.
        QCOMPARE(ui.stackedWidget_right->sizePolicy().horizontalStretch(), 6);
        QCOMPARE(ui.stackedWidget_left->sizePolicy().horizontalStretch(), 3);
        // Cells of the main grid the display's looks rely on.
        int row, column, rows, columns;
        // indexOf finds the widget's slot in the grid, and getItemPosition fills in its row,
        // column and spans; the LZB display must start at row 1, column 0 and span 5 rows and 1
        // column.
        ui.gridLayout_16->getItemPosition(ui.gridLayout_16->indexOf(ui.label_lzb_display), &row, &column, &rows, &columns);
        QCOMPARE(QList<int>({row, column, rows, columns}), QList<int>({1, 0, 5, 1}));
        // label_leiser must sit alone in the cell at row 8, column 12.
        ui.gridLayout_16->getItemPosition(ui.gridLayout_16->indexOf(ui.label_leiser), &row, &column, &rows, &columns);
        QCOMPARE(QList<int>({row, column, rows, columns}), QList<int>({8, 12, 1, 1}));
        // gridLayout_2 must hold exactly 9 items, counting widgets, nested layouts and spacers
        // alike.
        QCOMPARE(ui.gridLayout_2->count(), 9);
    }

    // A name set before setupUi survives, while the window title is still applied.
    void keepsAnExistingObjectName()
    {
        QWidget host;
        host.setObjectName("mine");
        Ui::WidgetMFA ui;
        SetUp(host, ui);
        QCOMPARE(host.objectName(), QString("mine"));
        QCOMPARE(host.windowTitle(), QString("MTD"));
    }

    // Keys scale their design points by the screen's DPI ratio, labels keep them.
    void fontsFollowTheScreenOnlyOnKeys()
    {
        QWidget host;
        Ui::WidgetMFA ui;
        SetUp(host, ui);
        // label_25 and label_nacht are ClickedLabelRailjet keys, so their sizes carry the screen
        // values set in init.
        QCOMPARE(ui.label_25->font().pointSize(), 21);
        QCOMPARE(ui.label_nacht->font().pointSize(), 15);
        // label_lm7 and label_lm_tuer are LabelRailjet lamps and keep their design sizes.
        QCOMPARE(ui.label_lm7->font().pointSize(), 10);
        QCOMPARE(ui.label_lm_tuer->font().pointSize(), 12);
        QCOMPARE(ui.label_lm_tuer->font().family(), CabFaces::Family("Arial"));
        // label_17 is bold at the same 12 points as the host font.
        QVERIFY(ui.label_17->font().bold());
        QCOMPARE(ui.label_17->font().pointSize(), 12);
    }
};

LOKARION_TEST_MAIN(TestRailjetMfaForm)
#include "tst_RailjetMfaForm.moc"
