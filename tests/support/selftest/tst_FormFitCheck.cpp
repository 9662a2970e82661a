// The text-fit and overlap walk finds cut texts and overlapping siblings, and stays quiet
// on a form that reads right.
#include "FormFitCheck.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// QtTest runs each private slot as one test, and cutTextIsReported runs once per row that
// cutTextIsReported_data adds. Every test builds its own window on the stack and shows it before
// checking, so geometry and fonts are settled when FormFitCheck walks the widgets.
class tst_FormFitCheck : public QObject
{
    Q_OBJECT

private slots:
    void cutTextIsReported_data();
    void cutTextIsReported();
    void laidOutFormHasNoProblem();
    void overlapAndOutsideAreReported();
    void skippedAndHiddenWidgetsAreLeftAlone();
    void cutCellsAndHeadersAreReported();
};

namespace {
// A window with one widget of the kind the row names, at a fixed size.
QWidget* MakeWidget(const QString& kind, const QString& text, QWidget* window)
{
    // Each kind used in cutTextIsReported_data has a branch here, so a row with a new kind needs a
    // new branch too.
    QWidget* widget = nullptr;
    if (kind == "label") {
        widget = new QLabel(text, window);
    } else if (kind == "wrapped label") {
        auto* label = new QLabel(text, window);
        label->setWordWrap(true);
        widget = label;
    } else if (kind == "button") {
        widget = new QPushButton(text, window);
    } else if (kind == "tool button" || kind == "arrow key") {
        auto* key = new QToolButton(window);
        key->setText(text);
        if (kind == "arrow key")
            key->setArrowType(Qt::UpArrow);
        widget = key;
    } else if (kind == "line edit") {
        widget = new QLineEdit(text, window);
    } else if (kind == "placeholder") {
        auto* edit = new QLineEdit(window);
        edit->setPlaceholderText(text);
        widget = edit;
    } else if (kind == "combo") {
        auto* combo = new QComboBox(window);
        // "Halt" comes first and stays the current entry, so the "combo longest entry cut" row is
        // reported for the longer entry, not for the one on show.
        combo->addItems({"Halt", text});
        widget = combo;
    }
    // cutTextIsReported looks for this object name in the single problem it expects.
    widget->setObjectName("probe");
    return widget;
}
}

void tst_FormFitCheck::cutTextIsReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("cut");

    // Width 30 is narrower than the word, while row "label whole" gives 200 for the same text.
    QTest::newRow("label cut") << "label" << "Hauptmenü" << QSize(30, 24) << true;
    // Two lines cannot fit in 12 pixels of height, however wide the label is.
    QTest::newRow("label too low") << "label" << "Ein\nDisplay" << QSize(200, 12) << true;
    QTest::newRow("label whole") << "label" << "Hauptmenü" << QSize(200, 24) << false;
    QTest::newRow("wrapped label too low") << "wrapped label" << "Zug fährt ab in Talheim" << QSize(120, 16) << true;
    // Width 20 is below the longest word, so wrapping cannot help even with 250 pixels of height.
    QTest::newRow("wrapped label, longest word cut") << "wrapped label" << "Zug fährt ab in Talheim" << QSize(20, 250) << true;
    QTest::newRow("wrapped label whole") << "wrapped label" << "Zug fährt ab in Talheim" << QSize(120, 200) << false;
    QTest::newRow("button cut") << "button" << "Ein\nDisplay" << QSize(30, 60) << true;
    QTest::newRow("button whole") << "button" << "Parken" << QSize(120, 40) << false;
    QTest::newRow("tool button cut") << "tool button" << "bottom" << QSize(20, 40) << true;
    // It shows the arrow only; the text names the key for its signals.
    QTest::newRow("arrow key, text not shown") << "arrow key" << "bottom" << QSize(20, 40) << false;
    QTest::newRow("line edit cut") << "line edit" << "Talbahn Nord" << QSize(40, 28) << true;
    QTest::newRow("line edit whole") << "line edit" << "Talbahn Nord" << QSize(300, 28) << false;
    QTest::newRow("placeholder cut") << "placeholder" << "Streckenabschnitt" << QSize(40, 28) << true;
    // Width 70 shows "Halt" but cuts "Haltestelle", so the check must measure every entry.
    QTest::newRow("combo longest entry cut") << "combo" << "Haltestelle" << QSize(70, 28) << true;
    QTest::newRow("combo whole") << "combo" << "Haltestelle" << QSize(300, 28) << false;
}

void tst_FormFitCheck::cutTextIsReported()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(bool, cut);

    // At 400x300, every probe fits inside: at most 300 wide from x 5 and 250 high from y 5. This
    // keeps LayoutProblems empty at the end, so only text fit is under test.
    QWidget window;
    window.resize(400, 300);
    QWidget* widget = MakeWidget(kind, text, &window);
    widget->setGeometry(QRect(QPoint(5, 5), size));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QStringList problems = FormFitCheck::TextProblems(&window);
    // A cut text gives exactly one problem and a whole one gives none. The whole list is printed
    // when the check fails.
    QVERIFY2(problems.size() == (cut ? 1 : 0), qPrintable(problems.join(QLatin1Char('\n'))));
    if (cut)
        QVERIFY2(problems.first().contains("probe"), qPrintable(problems.first()));
    QVERIFY(FormFitCheck::LayoutProblems(&window).isEmpty());
}

void tst_FormFitCheck::laidOutFormHasNoProblem()
{
    QWidget window;
    // The layout sizes each widget from its size hint, so texts that are cut in the fixed-size
    // rows above must all pass here.
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Streckenabschnitt"));
    layout->addWidget(new QLineEdit("Talbahn Nord"));
    layout->addWidget(new QPushButton("Ein\nDisplay"));
    auto* combo = new QComboBox;
    combo->addItems({"Haltestelle", "Durchfahrt"});
    layout->addWidget(combo);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    VERIFY_FORM_FITS(&window);
}

void tst_FormFitCheck::overlapAndOutsideAreReported()
{
    // Worked numbers: clock spans x 10 to 90 and y 10 to 40, and heading spans x 60 to 140 and y
    // 20 to 50, so they share a 30x20 area. Outside spans x 150 to 230, past the 200-wide window
    // by 30. That makes one overlap naming both labels and one "reaches outside", two in all.
    QWidget window;
    window.resize(200, 100);
    auto* clock = new QLabel("12:00", &window);
    clock->setObjectName("clock");
    clock->setGeometry(10, 10, 80, 30);
    auto* heading = new QLabel("Zug", &window);
    heading->setObjectName("heading");
    heading->setGeometry(60, 20, 80, 30);
    auto* outside = new QLabel("Bremse", &window);
    outside->setObjectName("outside");
    outside->setGeometry(150, 70, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QStringList problems = FormFitCheck::LayoutProblems(&window);
    QCOMPARE(problems.size(), 2);
    QVERIFY2(problems.filter("overlap").size() == 1 && problems.filter("overlap").first().contains("clock")
                 && problems.filter("overlap").first().contains("heading"),
             qPrintable(problems.join('\n')));
    QVERIFY2(problems.filter("outside").size() == 1 && problems.filter("reaches outside").size() == 1,
             qPrintable(problems.join('\n')));

    // Naming heading in mayOverlap drops the overlap report and leaves only the outside one.
    FormFitCheck::Options options;
    options.mayOverlap = {"heading"};
    QCOMPARE(FormFitCheck::LayoutProblems(&window, options).size(), 1);
}

void tst_FormFitCheck::skippedAndHiddenWidgetsAreLeftAlone()
{
    QWidget window;
    window.resize(200, 100);
    // Inside instrument, the two labels overlap each other (x 0 to 20 against 10 to 30), and
    // "Zugkraft in kN" gets only 20 pixels. The hidden label overlaps instrument and has a 10x10
    // box, but being hidden it must not be reported.
    auto* instrument = new QWidget(&window);
    instrument->setObjectName("instrument");
    instrument->setGeometry(0, 0, 100, 100);
    (new QLabel("Zugkraft in kN", instrument))->setGeometry(0, 0, 20, 20);
    (new QLabel("Bremse", instrument))->setGeometry(10, 10, 20, 20);
    auto* hidden = new QLabel("Verborgen", &window);
    hidden->setGeometry(0, 0, 10, 10);
    hidden->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Without options the walk must find problems. This proves the empty result below comes from
    // skipping instrument and its children, not from a form that fits.
    QVERIFY(!FormFitCheck::Problems(&window).isEmpty());
    FormFitCheck::Options options;
    options.skipped = {"instrument"};
    const QStringList problems = FormFitCheck::Problems(&window, options);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void tst_FormFitCheck::cutCellsAndHeadersAreReported()
{
    QWidget window;
    window.resize(500, 300);
    auto* view = new QTableView(&window);
    view->setObjectName("table");
    view->setGeometry(0, 0, 500, 300);
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({"Ankunft", "Bemerkung"});
    model.setItem(0, 0, new QStandardItem("01:18:00"));
    model.setItem(1, 1, new QStandardItem("kurz"));
    view->setModel(&model);
    // Both columns at 200 pixels hold their header and cell texts, so the first check finds
    // nothing.
    view->setColumnWidth(0, 200);
    view->setColumnWidth(1, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(FormFitCheck::TextProblems(&window).isEmpty(), qPrintable(FormFitCheck::TextProblems(&window).join('\n')));

    // Narrowing column 0 to 20 cuts its header "Ankunft" and its cell "01:18:00": two problems.
    // Column 1 still fits, and the cells without an item give no report.
    view->setColumnWidth(0, 20);
    const QStringList problems = FormFitCheck::TextProblems(&window);
    QCOMPARE(problems.size(), 2);
    QVERIFY2(problems.filter("\"Ankunft\"").size() == 1, qPrintable(problems.join('\n')));
    QVERIFY2(problems.filter("cell 0,0 text \"01:18:00\"").size() == 1, qPrintable(problems.join('\n')));
}

LOKARION_TEST_MAIN(tst_FormFitCheck)
#include "tst_FormFitCheck.moc"
