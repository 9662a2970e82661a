/*
 * Checks that three Qt cab display forms (BR 145, BR 101, BR 155) build the expected widget trees.
 * Each form's expected cells are encoded as pipe-separated strings in the tables below. Rows turns
 * a table into a QStringList, cells_data emits one test row per cell, and cells builds the form
 * through Make and compares the named child's class, layout position, caption, alignment, frame
 * and point size. windows checks properties shared by every form, while br155Digits and br101Rows
 * check layout details that the cell format cannot express. Each slot owns its window through a
 * unique_ptr and discards it when the slot ends.
 */
#include "CabFaces.h"
#include "ControlLight.h"
#include "LZBDisplayBR145.h"
#include "TestMain.h"
#include "WidgetMFA_BR101.h"
#include "WidgetMFA_BR145.h"
#include "WidgetMFA_BR155.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <memory>

namespace {
// One cell of a form: "name|class|row|column|rows|columns|caption|points" (points 0: the
// window's font; row -1: in the instruments' row layout, column = its stretch).
const char* const kBr145[] = {
    "label_46|QLabel|0|0|1|1||0", "label_39|QLabel|7|0|1|1||0",
    "widget_traktion|ZugkraftDisplayAnalog|1|1|7|6||14", "widget_LZB|LZBDisplayBR145|1|7|7|3||20",
    "widget_speed|Speedometer|1|10|7|6||14",
    "label|QLabel|8|0|1|1|+|0", "label_hohe_abbremsung|ControlLight|8|1|1|1|Hohe Ab-\nbremsung|7",
    "label_zugsammelschiene|ControlLight|8|2|1|1|ZS\naus|0", "label_tueren|ControlLight|8|3|1|1|T|13",
    "label_sifa|ControlLight|8|4|1|1|Sifa|13", "label_oben_2|ControlLight|8|5|1|1||0",
    "label_oben_3|ControlLight|8|6|1|1||0", "label_oben_4|ControlLight|8|7|1|1||0",
    "label_pzb_55|ControlLight|8|8|1|1|55|13", "label_pzb_70|ControlLight|8|9|1|1|70|13",
    "label_pzb_85|ControlLight|8|10|1|1|85|13", "label_light_h|ControlLight|8|11|1|1|H|13",
    "label_light_e40|ControlLight|8|12|1|1|E\n40|0", "label_light_ende|ControlLight|8|13|1|1|Ende|13",
    "label_light_b|ControlLight|8|14|1|1|B|13", "label_light_ue|ControlLight|8|15|1|1|Ü|13",
    "label_20|QLabel|8|16|1|1|+|0",
    "label_3|QLabel|9|0|1|1|-|0", "label_elektronischeBremse|ControlLight|9|1|1|1|Elektr.\nBremse|0",
    "label_hauptschalter|ControlLight|9|2|1|1|HS\naus|0",
    "label_prueftaste_lampen|ControlLight|9|3|1|1|Prüftaste\nLampen|0",
    "label_notbremse|ControlLight|9|4|1|1|Not-\nbremse|0", "label_unten_2|ControlLight|9|5|1|1||0",
    "label_unten_3|ControlLight|9|6|1|1||0", "label_unten_4|ControlLight|9|7|1|1||0",
    "label_pzb_befehl40|ControlLight|9|8|1|1|Befehl\n40|0", "label_pzb_500hz|ControlLight|9|9|1|1|500\nHz|0",
    "label_pzb_1000hz|ControlLight|9|10|1|1|1000\nHz|0", "label_light_g|ControlLight|9|11|1|1|G|13",
    "label_light_el|ControlLight|9|12|1|1|EL|13", "label_light_v40|ControlLight|9|13|1|1|V\n40|0",
    "label_light_s|ControlLight|9|14|1|1|S|13", "label_light_pruef_stoerung|ControlLight|9|15|1|1|Prüft\nStör|0",
    "label_34|QLabel|9|16|1|1|-|0",
    "label_2|QLabel|10|0|1|1|Instrumenten\nBeleuchtung|0", "label_35|QLabel|10|11|1|1||0",
    "label_36|QLabel|10|13|1|1||0", "label_37|QLabel|10|14|1|1||0", "label_38|QLabel|10|15|1|1||0",
    "label_4|QLabel|10|16|1|1|LED-Anzeige\nLeuchtmelder|0",
};

// Unlike BR 145, all three instruments sit in the row layout, so their fourth field is a stretch:
// 2 for the LZB display and 5 for each of the other two. The grid cells start at row 3 and use
// columns 0 to 15.
const char* const kBr101[] = {
    "widget_traktion|ZugkraftDisplayAnalog|-1|5|0|0||14", "widget_LZB|LZBDisplayBR145|-1|2|0|0||20",
    "widget_speed|Speedometer|-1|5|0|0||14",
    "label|QLabel|3|0|1|1|+|0", "label_hohe_abbremsung|ControlLight|3|1|1|1|Hohe\n Abbrems.|9",
    "label_zugsammelschiene|ControlLight|3|2|1|1|ZS\naus|12", "label_tueren|ControlLight|3|3|1|1|T|16",
    "label_sifa|ControlLight|3|4|1|1|Sifa|16", "label_oben_2|ControlLight|3|5|1|1||0",
    "label_oben_3|ControlLight|3|6|1|1||0", "label_pzb_55|ControlLight|3|7|1|1|55|16",
    "label_pzb_70|ControlLight|3|8|1|1|70|16", "label_pzb_85|ControlLight|3|9|1|1|85|16",
    "label_light_h|ControlLight|3|10|1|1|H|16", "label_light_e40|ControlLight|3|11|1|1|E\n40|11",
    "label_light_ende|ControlLight|3|12|1|1|Ende|12", "label_light_b|ControlLight|3|13|1|1|B|16",
    "label_light_ue|ControlLight|3|14|1|1|Ü|16", "label_20|QLabel|3|15|1|1|+|0",
    "label_3|QLabel|4|0|1|1|-|0", "label_elektronischeBremse|ControlLight|4|1|1|1|elektr.\nBremse|9",
    "label_hauptschalter|ControlLight|4|2|1|1|HS\naus|12",
    "label_prueftaste_lampen|ControlLight|4|3|1|1|Prüftaste\nLampen|9",
    "label_notbremse|ControlLight|4|4|1|1|Not-\nbremse|9", "label_unten_2|ControlLight|4|5|1|1||0",
    "label_unten_3|ControlLight|4|6|1|1||0", "label_pzb_befehl40|ControlLight|4|7|1|1|Befehl\n40|9",
    "label_pzb_500hz|ControlLight|4|8|1|1|500\nHz|9", "label_pzb_1000hz|ControlLight|4|9|1|1|1000\nHz|9",
    "label_light_g|ControlLight|4|10|1|1|G|16", "label_light_el|ControlLight|4|11|1|1|EL|13",
    "label_light_v40|ControlLight|4|12|1|1|V\n40|11", "label_light_s|ControlLight|4|13|1|1|S|16",
    "label_light_pruef_stoerung|ControlLight|4|14|1|1|Prüft\nStör|9", "label_34|QLabel|4|15|1|1|-|0",
    "label_2|QLabel|5|0|1|1|Instrumenten\nBeleuchtung|0", "label_35|QLabel|5|10|1|1||0",
    "label_36|QLabel|5|12|1|1||0", "label_37|QLabel|5|13|1|1||0", "label_38|QLabel|5|14|1|1||0",
    "label_4|QLabel|5|15|1|1|LED-Anzeige\nLeuchtmelder|0",
};

// The BR 155 lamps are stacked in pairs, one column per pair across rows 4 and 5, and every
// ControlLight keeps the window's font. The LZB display is named frame_LZB here rather than
// widget_LZB, and label_traktion0/1 each span two rows at 41 points.
const char* const kBr155[] = {
    "widget_traktion|ZugkraftDisplayAnalog|-1|3|0|0||14", "frame_LZB|LZBDisplayBR145|-1|1|0|0||20",
    "widget_speed|Speedometer|-1|3|0|0||0", "label_41|QLabel|2|1|1|1||0",
    "label|QLabel|4|1|1|1|+|0", "label_3|QLabel|5|1|1|1|-|0",
    "label_hohe_abbremsung|ControlLight|4|2|1|1|Hohe Ab-\nbremsung|0",
    "label_elektronischeBremse|ControlLight|5|2|1|1|Elektr.\nBremse|0",
    "label_zugsammelschiene|ControlLight|4|3|1|1|ZS\naus|0", "label_hauptschalter|ControlLight|5|3|1|1|HS\naus|0",
    "label_tueren|ControlLight|4|4|1|1|T|0", "label_prueftaste_lampen|ControlLight|5|4|1|1|Prüftaste\nLampen|0",
    "label_sifa|ControlLight|4|5|1|1|Sifa|0", "label_notbremse|ControlLight|5|5|1|1|Not-\nbremse|0",
    "label_traktion0|QLabel|4|6|2|1|0|41", "label_traktion1|QLabel|4|7|2|1|0|41",
    "label_pzb_55|ControlLight|4|8|1|1|55|0", "label_pzb_befehl40|ControlLight|5|8|1|1|Befehl\n40|0",
    "label_pzb_70|ControlLight|4|9|1|1|70|0", "label_pzb_500hz|ControlLight|5|9|1|1|500\nHz|0",
    "label_pzb_85|ControlLight|4|10|1|1|85|0", "label_pzb_1000hz|ControlLight|5|10|1|1|1000\nHz|0",
    "label_light_h|ControlLight|4|11|1|1|H|0", "label_light_g|ControlLight|5|11|1|1|G|0",
    "label_light_e40|ControlLight|4|12|1|1|E\n40|0", "label_light_el|ControlLight|5|12|1|1|EL|0",
    "label_light_ende|ControlLight|4|13|1|1|Ende|0", "label_light_v40|ControlLight|5|13|1|1|V\n40|0",
    "label_light_b|ControlLight|4|14|1|1|B|0", "label_light_s|ControlLight|5|14|1|1|S|0",
    "label_light_ue|ControlLight|4|15|1|1|Ü|0", "label_light_pruef_stoerung|ControlLight|5|15|1|1|Prüft\nStör|0",
    "label_20|QLabel|4|16|1|1|+|0", "label_34|QLabel|5|16|1|1|-|0",
    "label_2|QLabel|6|1|1|1|Instrumenten\nBeleuchtung|0", "label_4|QLabel|6|16|1|1|LED-Anzeige\nLeuchtmelder|0",
    "label_35|QLabel|6|12|1|1||0", "label_36|QLabel|6|13|1|1||0", "label_37|QLabel|6|14|1|1||0",
    "label_38|QLabel|6|15|1|1||0",
};

// Converts with fromUtf8 because captions such as "Ü" and "Prüftaste" hold non-ASCII characters. N
// is deduced from the array, so the tables need no separate count.
template <size_t N>
QStringList Rows(const char* const (&rows)[N])
{
    QStringList list;
    for (const char* row : rows)
        list << QString::fromUtf8(row);
    return list;
}
}

// Every slot builds a fresh window through Make, so no widget state carries over between rows or
// slots.
class TestClassicMfaForms : public QObject
{
    Q_OBJECT
private slots:
    // Tags each row as the form plus the object name, for example "WidgetMFA_BR101 widget_LZB", so
    // a failure names the cell. The whole encoded string goes into the cell column unparsed.
    void cells_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("cell");
        for (const auto& [form, rows] : {std::pair<QString, QStringList>{"WidgetMFA_BR145", Rows(kBr145)},
                                         {"WidgetMFA_BR101", Rows(kBr101)},
                                         {"WidgetMFA_BR155", Rows(kBr155)}})
            for (const QString& row : rows)
                QTest::newRow(qPrintable(form + " " + row.section('|', 0, 0))) << form << row;
    }
    void cells()
    {
        QFETCH(QString, form);
        QFETCH(QString, cell);
        // A caption must not contain '|', or the later fields shift. An empty caption still yields
        // an empty field 6 because split keeps empty parts. For
        // "label_tueren|ControlLight|8|3|1|1|T|13", field 0 is the name and field 7 is 13.
        const QStringList field = cell.split('|');
        // The unique_ptr deletes the window, and with it every child widget, when the slot returns
        // or a check fails early.
        std::unique_ptr<QWidget> window(Make(form));
        auto* widget = window->findChild<QWidget*>(field[0]);
        QVERIFY2(widget, qPrintable(field[0]));
        // className comes from the widget's own meta-object, so the check demands the exact class
        // named in field 1, not merely a compatible one.
        QCOMPARE(QString(widget->metaObject()->className()), field[1]);
        const int row = field[2].toInt();
        // Row -1 selects the row-layout branch; any row of 0 or higher is looked up in the grid.
        if (row >= 0) {
            auto* grid = window->findChild<QGridLayout*>("gridLayout");
            int r = -1, c = -1, rs = -1, cs = -1;
            // A widget outside the grid fails here, before getItemPosition is asked about it.
            const int index = grid->indexOf(widget);
            QVERIFY(index >= 0);
            grid->getItemPosition(index, &r, &c, &rs, &cs);
            // Compares all four numbers at once so a failure shows the whole position. For
            // example, label_traktion0 in BR 155 must report 4, 6, 2, 1.
            QCOMPARE(QList<int>({r, c, rs, cs}),
                     QList<int>({row, field[3].toInt(), field[4].toInt(), field[5].toInt()}));
        } else {
            auto* box = window->findChild<QHBoxLayout*>("horizontalLayout");
            QVERIFY(box->indexOf(widget) >= 0);
            // For BR 101 this means widget_LZB must sit in horizontalLayout with stretch 2, and
            // the traction and speed instruments with stretch 5 each.
            QCOMPARE(box->stretch(box->indexOf(widget)), field[3].toInt());
        }
        // Caption, centring and frame are checked only for widgets that cast to QLabel; other
        // classes go straight to the font check. The caption must match exactly, including its
        // "\n" line breaks.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), field[6]);
            QCOMPARE(label->alignment(), Qt::AlignCenter);
            QCOMPARE(label->frameShape(), QFrame::NoFrame);
        }
        const int points = field[7].toInt();
        // Zero points means the cell keeps the window's font size, so the expected value is read
        // from the window rather than fixed.
        QCOMPARE(widget->font().pointSize(), points > 0 ? points : window->font().pointSize());
    }

    // The lamp counts equal the ControlLight entries in the tables: 15 per lamp row in kBr145, 14
    // in kBr101 and 12 in kBr155.
    void windows_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("lamps");
        QTest::newRow("BR 145") << "WidgetMFA_BR145" << 30;
        QTest::newRow("BR 101") << "WidgetMFA_BR101" << 28;
        QTest::newRow("BR 155") << "WidgetMFA_BR155" << 24;
    }
    void windows()
    {
        QFETCH(QString, form);
        QFETCH(int, lamps);
        std::unique_ptr<QWidget> window(Make(form));
        QCOMPARE(window->objectName(), form);
        QCOMPARE(window->windowTitle(), QString("MFA"));
        QCOMPARE(window->size(), QSize(940, 570));
        QCOMPARE(window->minimumSize(), QSize(940, 570));
        QVERIFY(!window->windowIcon().isNull());
        QCOMPARE(window->palette().color(QPalette::Active, QPalette::Window), QColor(11, 11, 11));
        QCOMPARE(window->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::white));
        // findChildren searches all descendants, so any ControlLight beyond the listed ones would
        // raise the count.
        QCOMPARE(window->findChildren<ControlLight*>().size(), lamps);
        // Exactly one LZB display is allowed, whatever its object name.
        QCOMPARE(window->findChildren<LZBDisplayBR145*>().size(), 1);
    }

    void br155Digits()
    {
        std::unique_ptr<QWidget> window(Make("WidgetMFA_BR155"));
        auto* digit = window->findChild<QLabel*>("label_traktion0");
        // Requested by name ("Quartz"); no machine has it, and the bundled sans stands in.
        QCOMPARE(digit->font().family(), CabFaces::Sans());
        QCOMPARE(digit->palette().color(QPalette::WindowText), QColor(255, 255, 127));
        auto* lzb = window->findChild<LZBDisplayBR145*>("frame_LZB");
        // These frame settings belong only to the BR 155 LZB display and cannot be expressed in
        // the cell format.
        QCOMPARE(lzb->frameShape(), QFrame::Box);
        QCOMPARE(lzb->lineWidth(), 3);
        QCOMPARE(lzb->midLineWidth(), 5);
        QVERIFY(window->findChild<QWidget*>("widget_traktion")->autoFillBackground());
        auto* grid = window->findChild<QGridLayout*>("gridLayout");
        QCOMPARE(grid->spacing(), 5);
        // Stretch factors are relative, so row 1 is weighted 7 against row 4's 1.
        QCOMPARE(grid->rowStretch(1), 7);
        QCOMPARE(grid->rowStretch(4), 1);
    }

    void br101Rows()
    {
        std::unique_ptr<QWidget> window(Make("WidgetMFA_BR101"));
        auto* grid = window->findChild<QGridLayout*>("gridLayout");
        // 16 columns matches the table, whose highest column is 15 (label_20 and label_34). A
        // widget placed further right would raise the count.
        QCOMPARE(grid->columnCount(), 16);
        QCOMPARE(grid->rowStretch(2), 8);
        auto* box = window->findChild<QHBoxLayout*>("horizontalLayout");
        QCOMPARE(box->spacing(), 2);
        QCOMPARE(box->contentsMargins().bottom(), 10);
    }

private:
    // Any name other than the BR 145 and BR 101 forms falls through to WidgetMFA_BR155. A misspelt
    // form therefore still builds a window, and the name or child lookups report the mismatch.
    static QWidget* Make(const QString& form)
    {
        QWidget* window = nullptr;
        if (form == "WidgetMFA_BR145")
            window = new WidgetMFA_BR145(nullptr, nullptr);
        else if (form == "WidgetMFA_BR101")
            window = new WidgetMFA_BR101(nullptr, nullptr);
        else
            window = new WidgetMFA_BR155(nullptr, nullptr);
        // Callers hold the result in a unique_ptr. Turning off delete-on-close keeps that pointer
        // the only owner, so closing the window cannot delete it out from under the test.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
};

// The .moc include that follows is needed because TestClassicMfaForms declares Q_OBJECT in this
// .cpp file rather than in a header.
LOKARION_TEST_MAIN(TestClassicMfaForms)
#include "tst_ClassicMfaForms.moc"
