/*
 * Builds the Ui::Widget_OEBB8090 form on a plain QWidget and checks the tree it produces: how many
 * objects of each exact class it holds, page order in the three stacks, grid cells and nested
 * layouts of the operating page, texts, palettes, style sheets, fonts and size policies. Each slot
 * makes a fresh Form, whose constructor runs setupUi on its host, then reads widgets through the
 * ui pointers or by object name through Get. init pins the screen override to 96/96 before every
 * slot and cleanup clears it, so only fonts(), which sets its own override, sees scaled key fonts.
 * MarkingTranslator is installed only while a Form is built, to show which texts setupUi passes
 * through translation.
 */
#include "CabFaces.h"
#include "ClickedLabelRailjet.h"
#include "LZBDisplayRailjet.h"
#include "LabelRailjet.h"
#include "ScreenInfo.h"
#include "Speedometer.h"
#include "TestMain.h"
#include "Ui_Widget_OEBB8090.h"
#include "ZugkraftDisplay.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTranslator>
#include <QVBoxLayout>

namespace {
// Marks every text it is asked for in the form's context, so that a test sees which texts
// went through the translation and under which context.
class MarkingTranslator : public QTranslator
{
public:
    // Returning a null string for any other context leaves Qt's translation lookup to fall back to
    // the source text, so only texts asked for under the form's context get marked.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QByteArray(context) != "Widget_OEBB8090")
            return QString();
        // The tilde makes a translated text visible in comparisons, e.g. "Haupt" comes back as
        // "~Haupt".
        return "~" + QString::fromUtf8(sourceText);
    }
    // With no file loaded, a QTranslator reports itself empty; this override makes it count as
    // holding translations.
    bool isEmpty() const override { return false; }
};

// The form on a plain widget, as the display builds it on itself.
struct Form
{
    // The host owns every widget and layout setupUi creates; ui only holds pointers into that
    // tree, so host must outlive any use of ui.
    QWidget host;
    Ui::Widget_OEBB8090 ui;
    // setupUi runs at construction, so every Form already carries the whole tree and its texts.
    Form() { ui.setupUi(&host); }
    template <typename T = QLabel>
    T* Get(const QString& name) const
    {
        // findChild searches recursively, so names on nested pages inside the stacks are found
        // too.
        T* widget = host.findChild<T*>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
};

// Compares the exact meta-object class name, so subclasses are not counted under their base: a
// LabelRailjet does not add to the four plain QLabel objects.
int CountExactly(const QWidget& host, const char* className)
{
    int count = 0;
    // Layouts are QObject children of the host tree too, which is why grids and box layouts can be
    // counted the same way.
    for (QObject* object : host.findChildren<QObject*>())
        count += QByteArray(object->metaObject()->className()) == className ? 1 : 0;
    return count;
}
}

class TestOEBB8090Form : public QObject
{
    Q_OBJECT

private slots:
    // A fixed 96/96 override gives a scale ratio of 1, so font and minimum-size checks do not
    // depend on the machine's screen.
    void init() { ScreenInfo::SetOverride({96.0, 96.0}); }
    void cleanup() { ScreenInfo::ClearOverride(); }

    void counts_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("count");
        QTest::newRow("labels") << "LabelRailjet" << 83;
        QTest::newRow("keys") << "ClickedLabelRailjet" << 81;
        QTest::newRow("plain labels") << "QLabel" << 4;
        QTest::newRow("line edits") << "QLineEdit" << 2;
        QTest::newRow("lists") << "QListWidget" << 1;
        QTest::newRow("stacks") << "QStackedWidget" << 3;
        QTest::newRow("LZB bar") << "LZBDisplayRailjet" << 1;
        QTest::newRow("speedometer") << "Speedometer" << 1;
        QTest::newRow("effort dial") << "ZugkraftDisplay" << 1;
        QTest::newRow("grids") << "QGridLayout" << 16;
        QTest::newRow("rows") << "QHBoxLayout" << 7;
        QTest::newRow("columns") << "QVBoxLayout" << 1;
    }
    void counts()
    {
        QFETCH(QString, className);
        Form f;
        // QTEST compares the counted number with this row's "count" column.
        QTEST(CountExactly(f.host, className.toLatin1().constData()), "count");
    }

    void pagesAreNamedPlainWidgets()
    {
        Form f;
        int pages = 0;
        for (QStackedWidget* stack : f.host.findChildren<QStackedWidget*>())
            for (int i = 0; i < stack->count(); ++i) {
                QCOMPARE(QByteArray(stack->widget(i)->metaObject()->className()), QByteArray("QWidget"));
                QVERIFY(stack->widget(i)->objectName().startsWith("page_"));
                ++pages;
            }
        // Three stacks of 3, 2 and 10 pages give 15, the same lists pageOrder_data names one by
        // one.
        QCOMPARE(pages, 15);
        // The black page is an empty widget without layout.
        QVERIFY(!f.ui.page_black->layout());
        QVERIFY(f.ui.page_black->children().isEmpty());
    }

    void cells_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QList<int>>("cell");
        // Spans default to 1, so most rows give only row and column; the list holds row, column,
        // row span, column span in the order getItemPosition fills them.
        auto row = [](const char* name, const char* cls, int r, int c, int rs = 1, int cs = 1) {
            QTest::newRow(name) << QString(name) << QString(cls) << QList<int>{r, c, rs, cs};
        };
        row("label_2", "LabelRailjet", 0, 1);
        // Spanning columns 2 to 8, the left stack ends just before the right stack starts at
        // column 9.
        row("stackedWidget_left", "QStackedWidget", 0, 2, 6, 7);
        row("stackedWidget_right", "QStackedWidget", 0, 9, 6, 7);
        row("label_lzb_display", "LZBDisplayRailjet", 1, 1, 4, 1);
        row("label_63", "LabelRailjet", 5, 1);
        row("label_8", "LabelRailjet", 6, 1);
        row("label_lm1", "LabelRailjet", 6, 2);
        row("label_lm7", "LabelRailjet", 6, 8);
        row("label_lm13", "LabelRailjet", 6, 14);
        row("label_sifa", "LabelRailjet", 6, 15);
        row("label_30", "LabelRailjet", 7, 1);
        // Seven columns from column 2 put each left status line under the left stack, while the
        // right ones span 9 to 14, one column short of the right stack.
        row("label_status_left_1", "LabelRailjet", 7, 2, 1, 7);
        row("label_status_right_1", "LabelRailjet", 7, 9, 1, 6);
        row("label_7", "LabelRailjet", 8, 1);
        row("label_status_left_2", "LabelRailjet", 8, 2, 1, 7);
        row("label_status_right_2", "LabelRailjet", 8, 9, 1, 6);
        row("label_4", "LabelRailjet", 9, 1);
        row("label_status_left_3", "LabelRailjet", 9, 2, 1, 7);
        row("label_status_right_3", "LabelRailjet", 9, 9, 1, 6);
    }
    void cells()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QList<int>, cell);
        Form f;
        QWidget* widget = f.Get<QWidget>(name);
        QCOMPARE(QString(widget->metaObject()->className()), className);
        // Every checked cell belongs to the operating page; a widget placed in another page would
        // fail here before the grid lookup.
        QCOMPARE(widget->parentWidget(), f.ui.page_main);
        const int index = f.ui.gridLayout_16->indexOf(widget);
        // indexOf gives -1 for a widget the grid does not manage, and getItemPosition must not be
        // called with that.
        QVERIFY(index >= 0);
        int row, column, rowSpan, columnSpan;
        f.ui.gridLayout_16->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE((QList<int>{row, column, rowSpan, columnSpan}), cell);
    }

    void layoutsOfTheOperatingPage()
    {
        Form f;
        int row, column, rowSpan, columnSpan;
        // Scans the grid for the item holding the nested layout and writes its position into the
        // captured variables; an empty list comes back when the layout is not a direct item, which
        // fails the comparison.
        auto where = [&](QGridLayout* grid, QLayout* layout) {
            for (int i = 0; i < grid->count(); ++i)
                if (grid->itemAt(i)->layout() == layout) {
                    grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                    return QList<int>{row, column, rowSpan, columnSpan};
                }
            return QList<int>();
        };
        // Column 15, rows 7 to 9 puts this column beside the right status lines, which end at
        // column 14 (9 + 6 - 1).
        QCOMPARE(where(f.ui.gridLayout_16, f.ui.verticalLayout), (QList<int>{7, 15, 3, 1}));
        QCOMPARE(f.ui.verticalLayout->itemAt(0)->widget(), f.ui.label_1);
        QCOMPARE(f.ui.verticalLayout->itemAt(1)->widget(), f.ui.label_system);
        // Row 10 from column 1 across 15 columns gives the soft keys the full width under the
        // lamps and status lines.
        QCOMPARE(where(f.ui.gridLayout_16, f.ui.horizontalLayout_7), (QList<int>{10, 1, 1, 15}));
        const char* keys[] = {"label_menu1", "label_menu2", "label_menu3", "label_menu4", "label_menu5",
                              "label_menu6", "label_menu7", "label_menu8", "label_menu9", "label_menu0"};
        // Ten keys in screen order, so label_menu0 comes last, after label_menu9.
        QCOMPARE(f.ui.horizontalLayout_7->count(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(f.ui.horizontalLayout_7->itemAt(i)->widget()->objectName(), QString(keys[i]));
        // The outer stack sits in row 1; the clock in the speedometer's top right corner.
        f.ui.gridLayout->getItemPosition(f.ui.gridLayout->indexOf(f.ui.stackedWidget), &row, &column, &rowSpan,
                                         &columnSpan);
        // Only row and column are compared; the spans written by getItemPosition are not checked
        // here.
        QCOMPARE((QList<int>{row, column}), (QList<int>{1, 0}));
        f.ui.gridLayout_3->getItemPosition(f.ui.gridLayout_3->indexOf(f.ui.label_clock), &row, &column, &rowSpan,
                                           &columnSpan);
        QCOMPARE((QList<int>{row, column}), (QList<int>{0, 1}));
        QCOMPARE(f.ui.label_clock->parentWidget(), static_cast<QWidget*>(f.ui.widget_speedometer));
        // No spacing in the operating grid and no margins in the outer grid: the cells touch each
        // other and the form's edges.
        QCOMPARE(f.ui.gridLayout_16->spacing(), 0);
        QCOMPARE(f.ui.gridLayout->contentsMargins(), QMargins());
    }

    void pageOrder_data()
    {
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("screen") << "stackedWidget" << QStringList{"page_main", "page_black", "page_loadscreen"};
        QTest::newRow("left") << "stackedWidget_left" << QStringList{"page_speedometer", "page_zugdateneingeben"};
        QTest::newRow("right") << "stackedWidget_right"
                               << QStringList{"page_zugkraft", "page_zugdaten", "page_hauptmenu", "page_bremsart",
                                              "page_zugnummer", "page_eingabe_BRH", "page_pzblzb_uebersicht",
                                              "page_zugdatenpzblzb", "page_spezial", "page_BRH"};
    }
    void pageOrder()
    {
        QFETCH(QString, stack);
        QFETCH(QStringList, pages);
        Form f;
        auto* widget = f.Get<QStackedWidget>(stack);
        QStringList names;
        for (int i = 0; i < widget->count(); ++i)
            names << widget->widget(i)->objectName();
        QCOMPARE(names, pages);
        // Each stack starts on its first page, which for the outer stack is page_main.
        QCOMPARE(widget->currentIndex(), 0);
    }

    void top()
    {
        Form f;
        QCOMPARE(f.host.objectName(), QString("Widget_OEBB8090"));
        // The designed size, before any layout or minimum size has acted on it.
        QCOMPARE(f.host.size(), QSize(731, 541));
        QCOMPARE(f.host.windowTitle(), QString("Form"));
        QCOMPARE(f.host.font().pointSize(), 11);
        QCOMPARE(f.host.palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(f.host.palette().color(QPalette::Inactive, QPalette::Base), QColor(Qt::black));
        QCOMPARE(f.host.palette().color(QPalette::Disabled, QPalette::Text), QColor(120, 120, 120));
        QCOMPARE(f.host.palette().color(QPalette::Disabled, QPalette::Window), QColor(Qt::black));
        // A host with a name keeps it and still gets the whole tree.
        QWidget named;
        // uic-generated setupUi names the host only when it has no name yet, so this name
        // survives.
        named.setObjectName("mine");
        Ui::Widget_OEBB8090 ui;
        ui.setupUi(&named);
        QCOMPARE(named.objectName(), QString("mine"));
        // The same 81 keys as the counts test, so a named host gets the whole tree.
        QCOMPARE(named.findChildren<ClickedLabelRailjet*>().size(), 81);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("clock placeholder") << "label_clock" << "23:00:16";
        QTest::newRow("Haupt") << "label_menu2" << "Haupt";
        QTest::newRow("Override") << "label_menu3" << "Over-\nride";
        QTest::newRow("Daten") << "label_menu4" << "Daten";
        QTest::newRow("Spezial") << "label_menu5" << "Spezial";
        QTest::newRow("first soft key") << "label_menu1" << "";
        QTest::newRow("last soft key") << "label_menu0" << "";
        QTest::newRow("indicator") << "label_lm1" << "";
        QTest::newRow("status line") << "label_status_left_1" << "";
        QTest::newRow("LZB bar") << "label_lzb_display" << "";
        QTest::newRow("summary title") << "label_17" << "Zugdateneingabe";
        // Placeholder texts like this stay in the form and are checked exactly as they stand.
        QTest::newRow("placeholder") << "label_vmax_3" << "TextLabel";
        QTest::newRow("zero placeholder") << "label_werte_zugmasse" << "0";
        QTest::newRow("function test key") << "label_6" << "Funktionstest";
        QTest::newRow("all apply") << "label_45" << "Alles\nübernehmen";
        // The leading tab is part of the text and must be kept as it is.
        QTest::newRow("tab before the arrow") << "label_BRH_top" << "\t▲";
        QTest::newRow("down arrow") << "label_BRH_bottom" << "▼";
        QTest::newRow("BRH message") << "label_BRH_message" << "Bitte einen anderen Wert\nbei railjet-Zügen wählen";
        QTest::newRow("loading picture") << "label_pix" << "";
    }
    void texts()
    {
        QFETCH(QString, name);
        Form f;
        // Get uses its default QLabel type, so each name here must be found as a QLabel.
        QTEST(f.Get(name)->text(), "text");
    }

    // Every text goes through the translation in the form's context; empty ones do not.
    void textsAreTranslatedInTheFormsContext()
    {
        MarkingTranslator translator;
        // Installed only around the Form's construction; it lives on the stack, so it is removed
        // before it goes out of scope and cannot mark texts of later slots.
        QCoreApplication::installTranslator(&translator);
        Form f;
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(f.host.windowTitle(), QString("~Form"));
        QCOMPARE(f.ui.label_menu2->text(), QString("~Haupt"));
        QCOMPARE(f.ui.menuPages.label_17->text(), QString("~Zugdateneingabe"));
        // Item 13 is the last of the fourteen list rows; list items go through the form's context
        // too.
        QCOMPARE(f.ui.menuPages.listWidget_BRH->item(13)->text(), QString("~alleinfahr. TfZ-> R:150"));
        QCOMPARE(f.ui.label_clock->text(), QString("~23:00:16"));
        // An empty text never reaches the translator: had it done so it would read "~" here.
        QVERIFY(f.ui.label_menu1->text().isEmpty());
        QVERIFY(f.ui.label_lm5->text().isEmpty());
    }

    void brhList()
    {
        Form f;
        QListWidget* list = f.ui.menuPages.listWidget_BRH;
        // Fourteen rows, none selected at start.
        QCOMPARE(list->count(), 14);
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(list->item(0)->text(), QString("000 - 065 -> 050"));
        // The trailing space is part of the item text.
        QCOMPARE(list->item(6)->text(), QString("120 - 134 -> 120 "));
        QCOMPARE(list->item(10)->text(), QString("184 - 205 -> 180(railjet:200)"));
        QVERIFY(!list->isSortingEnabled());
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->sizeAdjustPolicy(), QAbstractScrollArea::AdjustToContents);
        QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(list->font().pointSize(), 12);
        QCOMPARE(list->styleSheet(),
                 QString("QListWidget::item:selected {\n\tbackground-color: rgb(255, 255, 255);\n\tcolor: rgb(0, 0, 0);\n}"));
        // The text step fills the rows unsorted and leaves the sorting as it found it.
        list->setSortingEnabled(true);
        // Runs the text step again with no translator installed, so item texts come back unmarked.
        f.ui.retranslateUi(&f.host);
        // uic-generated code turns sorting off while it fills the rows and restores the previous
        // setting afterwards.
        QVERIFY(list->isSortingEnabled());
        QCOMPARE(list->item(13)->text(), QString("alleinfahr. TfZ-> R:150"));
    }

    void keys()
    {
        Form f;
        QStringList disabled;
        QStringList hands;
        for (ClickedLabelRailjet* key : f.host.findChildren<ClickedLabelRailjet*>()) {
            if (!key->isEnabled())
                disabled << key->objectName();
            // Only a cursor set explicitly counts: without WA_SetCursor a key only inherits its
            // parent's cursor.
            if (key->testAttribute(Qt::WA_SetCursor) && key->cursor().shape() == Qt::OpenHandCursor)
                hands << key->objectName();
        }
        // Sorting both lists makes the comparison independent of the order findChildren returns.
        disabled.sort();
        hands.sort();
        QCOMPARE(disabled, (QStringList{"label_zugdaten_back", "label_zugdaten_weiter"}));
        QStringList expectedHands{"label_menu1", "label_menu3", "label_menu4", "label_Dateineingeben",
                                  "label_zugnummer_eingeben", "label_spezial_cancel", "label_BRH_top",
                                  "label_BRH_bottom", "label_BRH_allapply", "label_BRH_back", "label_BRH_apply",
                                  "label_BRH_cancel"};
        expectedHands.sort();
        QCOMPARE(hands, expectedHands);
        // 60 by 40 at a scale ratio of 1, under init's 96/96 override; other keys such as
        // label_menu5 have no minimum.
        QCOMPARE(f.ui.label_menu1->minimumSize(), QSize(60, 40));
        QCOMPARE(f.ui.label_menu5->minimumSize(), QSize(0, 0));
        // Both line edits are read-only, so their text comes only from the code that fills them.
        QVERIFY(f.ui.menuPages.lineEdit_zugnummer->isReadOnly());
        QVERIFY(f.ui.menuPages.lineEdit_eingabe->isReadOnly());
    }

    void palettes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("color");
        auto row = [](const char* tag, const char* name, QPalette::ColorGroup group, QPalette::ColorRole role,
                      const QColor& color) {
            // Group and role go into the table as ints and are cast back to their enums in
            // palettes().
            QTest::newRow(tag) << QString(name) << int(group) << int(role) << color;
        };
        row("soft key", "label_menu3", QPalette::Active, QPalette::Window, QColor(167, 167, 167));
        row("soft key base", "label_menu3", QPalette::Inactive, QPalette::Base, QColor(Qt::black));
        row("soft key disabled base", "label_menu3", QPalette::Disabled, QPalette::Base, QColor(167, 167, 167));
        row("LZB bar", "label_lzb_display", QPalette::Active, QPalette::Base, QColor(Qt::white));
        row("LZB bar window", "label_lzb_display", QPalette::Active, QPalette::Window, QColor(Qt::black));
        row("LZB bar disabled", "label_lzb_display", QPalette::Disabled, QPalette::Base, QColor(Qt::black));
        row("key", "label_nr5", QPalette::Active, QPalette::Window, QColor(0, 85, 255));
        row("key disabled", "label_nr5", QPalette::Disabled, QPalette::Base, QColor(0, 85, 255));
        row("panel", "label_zugdaten_weiter", QPalette::Disabled, QPalette::Window, QColor(0, 85, 255));
        row("value", "label_werte_vmax", QPalette::Active, QPalette::WindowText, QColor(143, 153, 48));
        row("value disabled", "label_werte_vmax", QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
        row("white title", "label_BRH_Title", QPalette::Active, QPalette::WindowText, QColor(4, 4, 4));
        row("grey caption", "label_20", QPalette::Active, QPalette::Window, QColor(172, 172, 176));
        row("cyan title", "label_tilte", QPalette::Active, QPalette::Window, QColor(0, 200, 255));
        row("selected type", "label_bremsart_select", QPalette::Active, QPalette::Window, QColor(Qt::white));
        row("brake type", "label_reisezug", QPalette::Active, QPalette::Base, QColor(0, 0, 255));
        row("brake type disabled", "label_reisezug", QPalette::Disabled, QPalette::Base, QColor(Qt::black));
        row("list", "listWidget_BRH", QPalette::Active, QPalette::Base, QColor(0, 85, 255));
        // No palette of its own: the lamp shows the screen's black window colour.
        row("indicator inherits the screen", "label_lm4", QPalette::Active, QPalette::Window, QColor(Qt::black));
    }
    void palettes()
    {
        QFETCH(QString, name);
        QFETCH(int, group);
        QFETCH(int, role);
        Form f;
        QWidget* widget = f.Get<QWidget>(name);
        QTEST(widget->palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role)), "color");
    }

    void styleSheets()
    {
        Form f;
        // An empty style sheet, so this lamp's look comes from its palette alone.
        QVERIFY(f.ui.label_lm2->styleSheet().isEmpty());
        const QString white("color: rgb(4, 4, 4);\nbackground-color: rgb(255, 255, 255);");
        QCOMPARE(f.ui.menuPages.label_zugdaten->styleSheet(), white);
        QCOMPARE(f.ui.menuPages.label_BRH_Title->styleSheet(), white);
    }

    // Keys scale their points by the screen's DPI ratio; labels and instruments do not.
    void fonts()
    {
        // 144 against 96 is a ratio of 1.5; e.g. a 9-point application font makes a scaled key 13
        // points (int of 13.5), while labels such as label_lm7 stay at their set 10.
        ScreenInfo::SetOverride({144.0, 96.0});
        Form f;
        QCOMPARE(f.ui.label_lm7->font().pointSize(), 10);
        QCOMPARE(f.ui.label_lm1->font().pointSize(), 11);
        QCOMPARE(f.ui.menuPages.label_17->font().pointSize(), 18);
        QCOMPARE(f.ui.menuPages.label_25->font().pointSize(), 21);
        QVERIFY(f.ui.label_menu1->font().bold());
        // A bold font without a size: the key fixes the application's size, scaled.
        QCOMPARE(f.ui.label_menu1->font().pointSize(), int(QFont().pointSizeF() * 1.5));
        // Instruments and the LZB bar keep their set sizes under the 1.5 scale.
        QCOMPARE(f.ui.label_lzb_display->font().pointSize(), 10);
        QCOMPARE(f.ui.widget_zugkraft->font().pointSize(), 13);
        QVERIFY(f.ui.widget_speedometer->font().bold());
        QCOMPARE(f.ui.menuPages.label_BRH_Title->font().family(), CabFaces::Family("Arial"));
    }

    void stretchAndSizes()
    {
        Form f;
        // Each of the thirteen lamps has stretch 2 and the Sifa lamp 3, so extra width goes to the
        // Sifa lamp at one and a half times a lamp's share.
        for (int i = 1; i <= 13; ++i)
            QCOMPARE(f.Get(QString("label_lm%1").arg(i))->sizePolicy().horizontalStretch(), 2);
        QCOMPARE(f.ui.label_sifa->sizePolicy().horizontalStretch(), 3);
        QCOMPARE(f.ui.label_2->sizePolicy().verticalStretch(), 1);
        QCOMPARE(f.ui.label_lzb_display->sizePolicy().verticalStretch(), 2);
        QCOMPARE(f.ui.label_lzb_display->minimumWidth(), 60);
        QCOMPARE(f.ui.label_lzb_display->frameShape(), QFrame::Panel);
        QCOMPARE(f.ui.widget_speedometer->sizePolicy().verticalStretch(), 0);
        QVERIFY(f.ui.label_lm11->hasScaledContents());
        QCOMPARE(f.ui.label_status_left_1->alignment(), Qt::AlignCenter);
        // label_30 keeps QLabel's default alignment, unlike the centred status lines.
        QCOMPARE(f.ui.label_30->alignment(), QLabel().alignment());
        // Row 0 of the form and column 0 of the operating page take no space.
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        // A top and left of 0 show that the form's row 0 and the operating page's column 0 take no
        // space.
        QCOMPARE(f.ui.stackedWidget->geometry().top(), 0);
        QCOMPARE(f.ui.label_2->geometry().left(), 0);
        QCOMPARE(f.ui.label_2->geometry().top(), 0);
    }
};

LOKARION_TEST_MAIN(TestOEBB8090Form)
#include "tst_OEBB8090Form.moc"
