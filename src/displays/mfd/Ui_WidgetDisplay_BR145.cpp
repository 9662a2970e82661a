/*
 * Builds the BR145 display's widget tree in code: a root grid with ten soft-key captions along row
 * 2 and, above them, a stacked widget of seven pages made by setupPage0 to setupPage6. setupUi
 * creates the root layout and the stack, then calls the page builders in order, so each page's
 * stack index equals its number. retranslateUi then writes every text and so needs every member
 * already built, and the form opens on page 1. The helpers in the unnamed namespace share
 * palettes, fonts and label looks, so a change there alters every page that uses them.
 */
#include "Ui_WidgetDisplay_BR145.h"

#include "AnalogClock.h"
#include "CabForm.h"
#include "CabPalette.h"
#include "ValueBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>


namespace {

// Translation context under which Tr looks up every text of this form, the brake table rows
// included.
const char* const Context = "WidgetDisplay_BR145";

QString Tr(const char* text) { return CabForm::Tr(Context, text); }

using CabForm::Make;
using CabForm::MakeLayout;
using CabForm::Policy;

void Margins(QLayout* layout, int left, int top, int right, int bottom)
{
    // -1 keeps the style's margin, as the generated code does.
    layout->setContentsMargins(left, top, right, bottom);
}

// Inherit makes Font touch neither bold nor weight; Bold and Normal set both.
enum Weight { Inherit, Bold, Normal };

// Only what is given is set; the rest comes from the parent.
QFont Font(int pointSize, Weight weight = Inherit, const char* family = nullptr)
{
    QFont font = CabForm::Font(pointSize, family ? QString::fromLatin1(family) : QString());
    // 75 and 50 are QFont's Bold and Normal on its integer weight scale, the same values setBold
    // picks, so the two settings agree.
    if (weight == Bold) {
        font.setBold(true);
        font.setWeight(75);
    } else if (weight == Normal) {
        font.setBold(false);
        font.setWeight(50);
    }
    return font;
}



// Shared colours: Grey is the root window, the line edits' base and the disabled help table;
// LightYellow fills the help cells, the entry area, the table cells and one table header.
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Grey(191, 191, 191);
const QColor DarkBox(105, 105, 105);
const QColor LightYellow(255, 255, 127);

// Window in every group, Base white except in the disabled group, which repeats the window.
QPalette WindowPalette(const QColor& window)
{
    return CabPalette::Make({{QPalette::All, QPalette::Window, window},
                {QPalette::Active, QPalette::Base, White},
                {QPalette::Inactive, QPalette::Base, White},
                {QPalette::Disabled, QPalette::Base, window}});
}

// A light area that keeps its colour by night keeps black text too: the page's night palette,
// which its texts would otherwise take, writes white.
QPalette LightAreaPalette(const QColor& window)
{
    QPalette palette = WindowPalette(window);
    palette.setBrush(QPalette::All, QPalette::WindowText, Black);
    return palette;
}

QPalette LineEditPalette()
{
    // Black on every shading and text role in all groups, so the read-only edits draw their bevel
    // and digits in black; the grey Base matches the root window.
    QPalette palette;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Light, QPalette::Midlight, QPalette::Dark,
                                     QPalette::Text, QPalette::ButtonText, QPalette::Shadow})
        palette.setBrush(QPalette::All, role, QBrush(Black, Qt::SolidPattern));
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(Grey, Qt::SolidPattern));
    return palette;
}

QPalette LedPalette()
{
    // Yellow text on a black window while active or inactive, grey on black when disabled;
    // MakeOutput auto-fills with it, so the black Window role is what shows behind the digits.
    return CabPalette::Make({{QPalette::Active, QPalette::WindowText, QColor(209, 209, 0)},
                {QPalette::Active, QPalette::Text, QColor(186, 186, 0)},
                {QPalette::Active, QPalette::Base, White},
                {QPalette::Active, QPalette::Window, Black},
                {QPalette::Inactive, QPalette::WindowText, QColor(209, 209, 0)},
                {QPalette::Inactive, QPalette::Text, QColor(186, 186, 0)},
                {QPalette::Inactive, QPalette::Base, White},
                {QPalette::Inactive, QPalette::Window, Black},
                {QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120)},
                {QPalette::Disabled, QPalette::Text, QColor(120, 120, 120)},
                {QPalette::Disabled, QPalette::Base, Black},
                {QPalette::Disabled, QPalette::Window, Black}});
}

QPalette DigitPalette()
{
    // Black on white in all groups, so a digit cell looks the same whether the form is active,
    // inactive or disabled.
    return CabPalette::Make({{QPalette::All, QPalette::Window, White},
                {QPalette::All, QPalette::Base, White},
                {QPalette::All, QPalette::WindowText, Black}});
}

QPalette HelpTablePalette()
{
    // Only Base is set: the table cells turn light yellow, or grey when disabled, while all other
    // roles are inherited.
    return CabPalette::Make({{QPalette::Active, QPalette::Base, LightYellow},
                {QPalette::Inactive, QPalette::Base, LightYellow},
                {QPalette::Disabled, QPalette::Base, Grey}});
}

void Frame(QFrame* frame, QFrame::Shape shape, QFrame::Shadow shadow)
{
    frame->setFrameShape(shape);
    frame->setFrameShadow(shadow);
}

// A label as most cells of this screen have it: font, frame, alignment and margin; a
// negative margin or a null font leaves the label's own.
struct LabelLook
{
    // The looks below are brace-initialised by position in this field order, so reordering the
    // fields changes every look. A point size of 0 with weight Inherit skips setFont altogether.
    int pointSize = 0;
    Weight weight = Inherit;
    // With NoFrame, MakeLabel sets no frame at all, so any shadow given alongside it has no
    // effect.
    QFrame::Shape shape = QFrame::NoFrame;
    QFrame::Shadow shadow = QFrame::Plain;
    Qt::Alignment alignment = {};
    int margin = -1;
};

// Applies each part of the look only when it differs from the default, so {0, Bold} sets a bold
// font and leaves frame, alignment and margin as the label was created.
template <typename T = QLabel>
T* MakeLabel(QWidget* parent, const char* objectName, const LabelLook& look)
{
    T* label = Make<T>(parent, objectName);
    // A weight alone is enough to call Font, which then gets point size 0, as for
    // label_stoerungsmelder and the column headers of page 3.
    if (look.pointSize > 0 || look.weight != Inherit)
        label->setFont(Font(look.pointSize, look.weight));
    if (look.shape != QFrame::NoFrame)
        Frame(label, look.shape, look.shadow);
    if (look.alignment)
        label->setAlignment(look.alignment);
    if (look.margin >= 0)
        label->setMargin(look.margin);
    return label;
}

// Right adds AlignTrailing, which Qt defines equal to AlignRight, and centres the text vertically.
const Qt::Alignment Centred = Qt::AlignCenter;
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter;
const Qt::Alignment BottomCentred = Qt::AlignBottom | Qt::AlignHCenter;

// Value bars share a sunken panel frame with their caption bottom-centred 5 px inside it;
// retranslateUi writes captions such as FM1.
ValueBar* MakeBar(QWidget* parent, const char* objectName)
{
    auto* bar = Make<ValueBar>(parent, objectName);
    Frame(bar, QFrame::WinPanel, QFrame::Sunken);
    bar->setAlignment(BottomCentred);
    bar->setMargin(5);
    return bar;
}

// Every call in this file passes false, so the clocks paint no background of their own.
AnalogClock* MakeClock(QWidget* parent, const char* objectName, bool autoFill)
{
    auto* clock = Make<AnalogClock>(parent, objectName);
    clock->setAutoFillBackground(autoFill);
    Frame(clock, QFrame::Box, QFrame::Sunken);
    clock->setMargin(5);
    return clock;
}

// The energy counters' fixed colours: the page's day and night palettes leave them alone.
const char* const ConsumedSheet = "color: rgb(0, 170, 255);";
const char* const RegeneratedSheet = "color: rgb(208, 208, 0);";

QFrame* MakeFrame(QWidget* parent, const char* objectName, QFrame::Shape shape, QFrame::Shadow shadow)
{
    auto* frame = Make<QFrame>(parent, objectName);
    Frame(frame, shape, shadow);
    return frame;
}

// An auto-filled LED-style cell in the Quartz family at 23 pt, neither wrapped nor selectable; on
// the train-data page it holds the leading digits of a value.
QLabel* MakeOutput(QWidget* parent, const char* objectName)
{
    auto* label = Make<QLabel>(parent, objectName);
    label->setFont(Font(23, Normal, "Quartz"));
    label->setAutoFillBackground(true);
    label->setPalette(LedPalette());
    label->setAlignment(Centred);
    label->setMargin(5);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// The fixed trailing digit beside an output cell, also 23 pt but bold; it is not auto-filled, so
// the dark box of its frame shows around it.
QLabel* MakeFixedZero(QWidget* parent, const char* objectName)
{
    auto* label = MakeLabel(parent, objectName, {23, Bold, QFrame::NoFrame, QFrame::Plain, {}, 5});
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// One white, centred cell per entered digit, with a 5 px margin.
QLabel* MakeDigitCell(QWidget* parent, const char* objectName)
{
    auto* label = Make<QLabel>(parent, objectName);
    label->setAutoFillBackground(true);
    label->setPalette(DigitPalette());
    label->setAlignment(Centred);
    label->setMargin(5);
    return label;
}

// A boxed help cell in yellow with black text, through LightAreaPalette.
QLabel* MakeHelpCell(QWidget* parent, const char* objectName)
{
    auto* label = Make<QLabel>(parent, objectName);
    label->setAutoFillBackground(true);
    label->setPalette(LightAreaPalette(LightYellow));
    label->setFrameShape(QFrame::Box);
    return label;
}

// Heading is used by the date and time corners of pages 2, 4, 5 and 6; Title is the bold 17 pt
// caption between them on pages 4 and 5.
const LabelLook Heading{14, Inherit, QFrame::Box, QFrame::Raised, Centred, -1};
const LabelLook Title{17, Bold, QFrame::Box, QFrame::Raised, Centred, 0};

}

void Ui_WidgetDisplay_BR145::setupUi(QWidget* WidgetDisplay_BR145)
{
    QWidget* root = WidgetDisplay_BR145;
    // An object name the caller has already set is kept; only an unnamed root gets the form's
    // name.
    if (root->objectName().isEmpty())
        root->setObjectName(QString::fromUtf8("WidgetDisplay_BR145"));
    root->resize(741, 512);
    // Grey window for the root; pages that auto-fill their background inherit this palette and so
    // paint grey too.
    root->setPalette(WindowPalette(Grey));
    root->setFont(Font(12, Inherit, "Arial"));
    QIcon icon;
    icon.addFile(QString::fromUtf8(":/icons/icon_mtd"), QSize(), QIcon::Normal, QIcon::Off);
    root->setWindowIcon(icon);
    // Without auto-fill the root would not paint its grey window at all.
    root->setAutoFillBackground(true);

    gridLayout = MakeLayout<QGridLayout>(root, "gridLayout");
    // Zero spacing and margins let the stack and the caption row reach the form's edges.
    gridLayout->setSpacing(0);
    Margins(gridLayout, 0, 0, 0, 0);

    // Parallel arrays of member addresses and object names let one loop build the ten captions;
    // label_button0 comes last, so the 0 key sits in column 9.
    QLabel** captions[10] = {&label_button1, &label_button2, &label_button3, &label_button4, &label_button5,
                             &label_button6, &label_button7, &label_button8, &label_button9, &label_button0};
    const char* const captionNames[10] = {"label_button1", "label_button2", "label_button3", "label_button4",
                                          "label_button5", "label_button6", "label_button7", "label_button8",
                                          "label_button9", "label_button0"};
    for (int column = 0; column < 10; ++column) {
        QLabel* caption = Make<QLabel>(root, captionNames[column]);
        // Ten columns of at least 70 px need 700 px, which fits within the initial width of 741.
        caption->setMinimumSize(QSize(70, 0));
        caption->setFont(Font(0, Bold));
        caption->setAutoFillBackground(true);
        Frame(caption, QFrame::Panel, QFrame::Raised);
        caption->setAlignment(Centred);
        caption->setWordWrap(true);
        // Two-line captions keep air above and below inside the raised frame.
        caption->setMargin(2);
        gridLayout->addWidget(caption, 2, column, 1, 1);
        *captions[column] = caption;
    }

    // Pages are appended in setupPage0 to setupPage6 order, so a page's index is its number; every
    // page builder relies on stackedWidget already existing.
    stackedWidget = Make<QStackedWidget>(root, "stackedWidget");
    stackedWidget->setAutoFillBackground(true);
    setupPage0();
    setupPage1();
    setupPage2();
    setupPage3();
    setupPage4();
    setupPage5();
    setupPage6();
    gridLayout->addWidget(stackedWidget, 1, 0, 1, 10);

    // retranslateUi dereferences every member, so it has to follow all of the page builders.
    retranslateUi(root);

    // Index 1 is the page with the four FM bars, which the form shows first.
    stackedWidget->setCurrentIndex(1);

    // Runs last, so every child already carries its object name when slots are matched.
    QMetaObject::connectSlotsByName(root);
}

void Ui_WidgetDisplay_BR145::setupPage0()
{
    // Created without a parent; stackedWidget->addWidget at the end of the builder reparents it,
    // and its layouts and labels are its children in the meantime.
    pageGrund = new QWidget();
    pageGrund->setObjectName(QString::fromUtf8("pageGrund"));
    pageGrund->setAutoFillBackground(true);
    gridLayout_2 = MakeLayout<QGridLayout>(pageGrund, "gridLayout_2");
    gridLayout_2->setSpacing(0);
    Margins(gridLayout_2, 0, 0, 0, 0);

    // A layout created without a parent becomes owned by gridLayout_2 once addLayout inserts it
    // below.
    gridLayout_3 = MakeLayout<QGridLayout>(nullptr, "gridLayout_3");
    // 100 px between the two bars, and no vertical gap.
    gridLayout_3->setHorizontalSpacing(100);
    gridLayout_3->setVerticalSpacing(0);
    Margins(gridLayout_3, 30, 10, -1, 20);
    valueBarOberleitungspannung = MakeBar(pageGrund, "valueBarOberleitungspannung");
    valueBarOberleitungspannung->setSizePolicy(
        Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 1, valueBarOberleitungspannung));
    gridLayout_3->addWidget(valueBarOberleitungspannung, 0, 0, 1, 1);
    valueBarOberleitungStrom = MakeBar(pageGrund, "valueBarOberleitungStrom");
    gridLayout_3->addWidget(valueBarOberleitungStrom, 0, 1, 1, 1);
    // The bars take rows 0 to 3 and columns 1 to 3; the clock column sits in columns 8 and 9, and
    // row 4 holds the status lines.
    gridLayout_2->addLayout(gridLayout_3, 0, 1, 4, 3);

    verticalLayout_4 = MakeLayout<QVBoxLayout>(nullptr, "verticalLayout_4");
    Margins(verticalLayout_4, 10, 10, 10, -1);
    // Look of label_DateTime and label_Zugnummer here: 14 pt bold in a sunken box with a 5 px
    // margin; page 1 uses its own 12 pt centred variant.
    const LabelLook boxed{14, Bold, QFrame::Box, QFrame::Sunken, {}, 5};
    label_DateTime = MakeLabel(pageGrund, "label_DateTime", boxed);
    verticalLayout_4->addWidget(label_DateTime);
    label_clock = MakeClock(pageGrund, "label_clock", false);
    verticalLayout_4->addWidget(label_clock);
    label_Zugnummer = MakeLabel(pageGrund, "label_Zugnummer", boxed);
    verticalLayout_4->addWidget(label_Zugnummer);
    label_23 = MakeLabel(pageGrund, "label_23", {14, Bold, QFrame::NoFrame, QFrame::Plain, Centred, -1});
    label_23->setWordWrap(true);
    verticalLayout_4->addWidget(label_23);
    label_24 = MakeLabel(pageGrund, "label_24", {12, Inherit, QFrame::WinPanel, QFrame::Raised, {}, 5});
    verticalLayout_4->addWidget(label_24);
    label_powerVerbrauch = MakeLabel(pageGrund, "label_powerVerbrauch", {10, Bold, QFrame::NoFrame, QFrame::Plain, Right, -1});
    label_powerVerbrauch->setStyleSheet(QString::fromUtf8(ConsumedSheet));
    verticalLayout_4->addWidget(label_powerVerbrauch);
    label_powerBack = MakeLabel(pageGrund, "label_powerBack", {10, Bold, QFrame::NoFrame, QFrame::Plain, Right, -1});
    label_powerBack->setStyleSheet(QString::fromUtf8(RegeneratedSheet));
    verticalLayout_4->addWidget(label_powerBack);
    gridLayout_2->addLayout(verticalLayout_4, 0, 8, 4, 2);

    label = Make<QLabel>(pageGrund, "label");
    label->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 1, label));
    gridLayout_2->addWidget(label, 2, 6, 1, 1);
    // The status row: three sunken boxes with a 10 px margin, in column 2, columns 3 to 6 and
    // columns 8 to 9.
    label_statusmelder1 = MakeLabel(pageGrund, "label_statusmelder1", {14, Bold, QFrame::Box, QFrame::Sunken, {}, 10});
    gridLayout_2->addWidget(label_statusmelder1, 4, 2, 1, 1);
    label_statusmelder2 =
        MakeLabel(pageGrund, "label_statusmelder2", {14, Bold, QFrame::Box, QFrame::Sunken, Centred, 10});
    gridLayout_2->addWidget(label_statusmelder2, 4, 3, 1, 4);
    label_stoerungsmelder =
        MakeLabel(pageGrund, "label_stoerungsmelder", {0, Bold, QFrame::Box, QFrame::Sunken, {}, 10});
    gridLayout_2->addWidget(label_stoerungsmelder, 4, 8, 1, 2);

    stackedWidget->addWidget(pageGrund);
}

void Ui_WidgetDisplay_BR145::setupPage1()
{
    page_zugkraftanzeige = new QWidget();
    page_zugkraftanzeige->setObjectName(QString::fromUtf8("page_zugkraftanzeige"));
    page_zugkraftanzeige->setAutoFillBackground(true);
    QWidget* page = page_zugkraftanzeige;
    gridLayout_4 = MakeLayout<QGridLayout>(page, "gridLayout_4");
    gridLayout_4->setSpacing(0);
    Margins(gridLayout_4, 0, 0, 0, 0);

    gridLayout_5 = MakeLayout<QGridLayout>(nullptr, "gridLayout_5");
    Margins(gridLayout_5, 40, -1, -1, -1);
    // Four bars built the same way fill columns 0 to 3 of gridLayout_5; unlike the two bars of
    // page 0 they auto-fill their background.
    ValueBar** bars[4] = {&valueBarFM1, &valueBarFM2, &valueBarFM3, &valueBarFM4};
    const char* const barNames[4] = {"valueBarFM1", "valueBarFM2", "valueBarFM3", "valueBarFM4"};
    for (int column = 0; column < 4; ++column) {
        ValueBar* bar = MakeBar(page, barNames[column]);
        bar->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 1, bar));
        bar->setAutoFillBackground(true);
        gridLayout_5->addWidget(bar, 0, column, 1, 1);
        *bars[column] = bar;
    }
    // The bars occupy rows 0 to 2 and columns 1 to 5; the clock column sits in column 7, and row 3
    // takes the status lines.
    gridLayout_4->addLayout(gridLayout_5, 0, 1, 3, 5);

    verticalLayout = MakeLayout<QVBoxLayout>(nullptr, "verticalLayout");
    // Same role as page 0's look, but 12 pt and centred.
    const LabelLook boxed{12, Bold, QFrame::Box, QFrame::Sunken, Centred, 5};
    label_DateTime_2 = MakeLabel(page, "label_DateTime_2", boxed);
    verticalLayout->addWidget(label_DateTime_2);
    label_clock_2 = MakeClock(page, "label_clock_2", false);
    verticalLayout->addWidget(label_clock_2);
    label_Zugnummer_2 = MakeLabel(page, "label_Zugnummer_2", boxed);
    verticalLayout->addWidget(label_Zugnummer_2);
    label_28 = MakeLabel(page, "label_28", {14, Bold, QFrame::NoFrame, QFrame::Plain, {}, -1});
    verticalLayout->addWidget(label_28);
    label_29 = MakeLabel(page, "label_29", {0, Inherit, QFrame::WinPanel, QFrame::Sunken, {}, 1});
    verticalLayout->addWidget(label_29);
    label_zugkraftsumme = MakeLabel(page, "label_zugkraftsumme", {0, Bold, QFrame::NoFrame, QFrame::Plain, Right, -1});
    verticalLayout->addWidget(label_zugkraftsumme);
    label_30 = MakeLabel(page, "label_30", {0, Inherit, QFrame::WinPanel, QFrame::Sunken, {}, -1});
    verticalLayout->addWidget(label_30);
    // Built directly because LabelLook has no font family; these counters use System, unlike page
    // 0's, which keep the root's Arial.
    label_powerVerbrauch_2 = Make<QLabel>(page, "label_powerVerbrauch_2");
    label_powerVerbrauch_2->setFont(Font(10, Bold, "System"));
    label_powerVerbrauch_2->setStyleSheet(QString::fromUtf8(ConsumedSheet));
    label_powerVerbrauch_2->setAlignment(Right);
    verticalLayout->addWidget(label_powerVerbrauch_2);
    label_powerBack_2 = Make<QLabel>(page, "label_powerBack_2");
    label_powerBack_2->setFont(Font(10, Bold, "System"));
    label_powerBack_2->setStyleSheet(QString::fromUtf8(RegeneratedSheet));
    label_powerBack_2->setAlignment(Right);
    verticalLayout->addWidget(label_powerBack_2);
    gridLayout_4->addLayout(verticalLayout, 0, 7, 3, 1);

    label_statusmelder1_2 = MakeLabel(page, "label_statusmelder1_2", {0, Inherit, QFrame::Box, QFrame::Sunken, {}, 10});
    // A Maximum vertical policy keeps this line no taller than its size hint, however much height
    // the grid has spare.
    label_statusmelder1_2->setSizePolicy(
        Policy(QSizePolicy::Preferred, QSizePolicy::Maximum, 0, 0, label_statusmelder1_2));
    gridLayout_4->addWidget(label_statusmelder1_2, 3, 2, 1, 1);
    label_statusmelder2_2 = MakeLabel(page, "label_statusmelder2_2", {0, Inherit, QFrame::Box, QFrame::Sunken, {}, -1});
    gridLayout_4->addWidget(label_statusmelder2_2, 3, 3, 1, 3);
    label_stoerungsmelder_2 =
        MakeLabel(page, "label_stoerungsmelder_2", {0, Inherit, QFrame::Box, QFrame::Sunken, {}, -1});
    gridLayout_4->addWidget(label_stoerungsmelder_2, 3, 6, 1, 2);

    stackedWidget->addWidget(page_zugkraftanzeige);
}

void Ui_WidgetDisplay_BR145::setupPage2()
{
    page_werkstattdaten = new QWidget();
    page_werkstattdaten->setObjectName(QString::fromUtf8("page_werkstattdaten"));
    // 14 pt normal font for the whole page; labels whose look has point size 0 and weight Inherit
    // never call setFont, so they take this font from the page.
    page_werkstattdaten->setFont(Font(14, Normal));
    page_werkstattdaten->setAutoFillBackground(true);
    QWidget* page = page_werkstattdaten;
    gridLayout_7 = MakeLayout<QGridLayout>(page, "gridLayout_7");
    gridLayout_7->setSpacing(0);
    Margins(gridLayout_7, 0, 0, 0, 0);

    label_date = MakeLabel(page, "label_date", Heading);
    gridLayout_7->addWidget(label_date, 0, 0, 1, 3);
    label_title = MakeLabel(page, "label_title", {17, Bold, QFrame::Box, QFrame::Raised, Centred, -1});
    gridLayout_7->addWidget(label_title, 0, 4, 1, 4);
    label_time = MakeLabel(page, "label_time", Heading);
    gridLayout_7->addWidget(label_time, 0, 8, 1, 3);

    // Three looks for the table: left names right-aligned without a frame, values in raised
    // centred boxes, and right names with the default look, for which MakeLabel changes nothing.
    const LabelLook leftName{0, Inherit, QFrame::NoFrame, QFrame::Plain, Right, -1};
    const LabelLook valueBox{0, Inherit, QFrame::Box, QFrame::Raised, Centred, -1};
    const LabelLook rightName{};
    // The helpers place a left name in columns 1 and 2, a value box in two columns from `column`
    // (4 or 6), and a right name from column 8 over `span` columns; each also stores the label in
    // the member passed by reference.
    auto left = [&](QLabel*& member, const char* name, int row) {
        member = MakeLabel(page, name, leftName);
        gridLayout_7->addWidget(member, row, 1, 1, 2);
    };
    auto box = [&](QLabel*& member, const char* name, int row, int column) {
        member = MakeLabel(page, name, valueBox);
        gridLayout_7->addWidget(member, row, column, 1, 2);
    };
    auto right = [&](QLabel*& member, const char* name, int row, int span) {
        member = MakeLabel(page, name, rightName);
        gridLayout_7->addWidget(member, row, 8, 1, span);
    };
    // Row by row: row 3, for instance, puts label_49 in columns 1 and 2, label_hauptschalter_2 in
    // 4 and 5, label_fuehrerstand1 in 6 and 7, and label_52 in 8 to 10. Rows 6 and 7 have no left
    // name, and rows 7 and 8 no right one.
    left(label_43, "label_43", 1);
    box(label_Geschwindigkeit, "label_Geschwindigkeit", 1, 4);
    box(label_Batteriespannung, "label_Batteriespannung", 1, 6);
    right(label_46, "label_46", 1, 2);
    left(label_44, "label_44", 2);
    box(label_laufleistung, "label_laufleistung", 2, 4);
    box(label_63, "label_63", 2, 6);
    left(label_49, "label_49", 3);
    box(label_hauptschalter_2, "label_hauptschalter_2", 3, 4);
    box(label_fuehrerstand1, "label_fuehrerstand1", 3, 6);
    right(label_52, "label_52", 3, 3);
    left(label_50, "label_50", 4);
    box(label_stromabnehmerstatus, "label_stromabnehmerstatus", 4, 4);
    box(label_fuehrerstand2, "label_fuehrerstand2", 4, 6);
    right(label_64, "label_64", 4, 2);
    left(label_47, "label_47", 5);
    box(label_Zugsammelschiene, "label_Zugsammelschiene", 5, 4);
    box(label_ASG1_Steuerung, "label_ASG1_Steuerung", 5, 6);
    right(label_54, "label_54", 5, 2);
    box(label_62, "label_62", 6, 4);
    box(label_ASG2_Steuerung, "label_ASG2_Steuerung", 6, 6);
    right(label_55, "label_55", 6, 2);
    box(label_61, "label_61", 7, 4);
    box(label_57, "label_57", 7, 6);
    left(label_60, "label_60", 8);
    box(label_softwarestand, "label_softwarestand", 8, 4);
    box(label_58, "label_58", 8, 6);

    stackedWidget->addWidget(page_werkstattdaten);
}

void Ui_WidgetDisplay_BR145::setupPage3()
{
    // Unlike the first three pages this one does not auto-fill, and gridLayout_6 keeps the style's
    // spacing and margins.
    page_zugbesy = new QWidget();
    page_zugbesy->setObjectName(QString::fromUtf8("page_zugbesy"));
    QWidget* page = page_zugbesy;
    gridLayout_6 = MakeLayout<QGridLayout>(page, "gridLayout_6");

    frame = MakeFrame(page, "frame", QFrame::Box, QFrame::Plain);
    gridLayout_10 = MakeLayout<QGridLayout>(frame, "gridLayout_10");
    // 30 px between the four value columns, and 30 px side margins inside the frame.
    gridLayout_10->setHorizontalSpacing(30);
    Margins(gridLayout_10, 30, -1, 30, -1);
    label_8 = MakeLabel(frame, "label_8", {0, Bold});
    gridLayout_10->addWidget(label_8, 0, 0, 1, 4);
    // Parallel arrays: columns 0 to 3 get label_13, label_10, label_11 and label_9 above
    // lineEdit_BRA, _BRH, _ZL and _VMZ, matching the captions set in retranslateUi.
    QLabel** headers[4] = {&label_13, &label_10, &label_11, &label_9};
    const char* const headerNames[4] = {"label_13", "label_10", "label_11", "label_9"};
    QLineEdit** edits[4] = {&lineEdit_BRA, &lineEdit_BRH, &lineEdit_ZL, &lineEdit_VMZ};
    const char* const editNames[4] = {"lineEdit_BRA", "lineEdit_BRH", "lineEdit_ZL", "lineEdit_VMZ"};
    for (int column = 0; column < 4; ++column) {
        *headers[column] = MakeLabel(frame, headerNames[column], {0, Bold});
        gridLayout_10->addWidget(*headers[column], 1, column, 1, 1);
    }
    for (int column = 0; column < 4; ++column) {
        QLineEdit* edit = Make<QLineEdit>(frame, editNames[column]);
        edit->setPalette(LineEditPalette());
        edit->setFont(Font(0, Bold));
        edit->setFrame(true);
        edit->setAlignment(Centred);
        // Read-only and without a clear button: the edits only display values, bold and centred in
        // the black-on-grey edit palette.
        edit->setReadOnly(true);
        edit->setClearButtonEnabled(false);
        gridLayout_10->addWidget(edit, 2, column, 1, 1);
        *edits[column] = edit;
    }
    label_12 = Make<QLabel>(frame, "label_12");
    gridLayout_10->addWidget(label_12, 3, 0, 1, 4);
    gridLayout_6->addWidget(frame, 0, 0, 1, 1);

    // An empty boxed frame in row 1, then an expanding spacer in row 2, keep the status line row
    // at the bottom.
    frame_2 = MakeFrame(page, "frame_2", QFrame::Box, QFrame::Plain);
    gridLayout_6->addWidget(frame_2, 1, 0, 1, 1);
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_6->addItem(verticalSpacer, 2, 0, 1, 1);

    gridLayout_9 = MakeLayout<QGridLayout>(nullptr, "gridLayout_9");
    QLabel** lines[4] = {&label_5, &label_statusmelder1_3, &label_statusmelder2_3, &label_stoerungsmelder_3};
    const char* const lineNames[4] = {"label_5", "label_statusmelder1_3", "label_statusmelder2_3",
                                      "label_stoerungsmelder_3"};
    // Stretch factors of the four status lines, in the same order as `lines`, handed to Policy.
    const int stretch[4] = {1, 1, 4, 3};
    for (int column = 0; column < 4; ++column) {
        QLabel* line = Make<QLabel>(page, lineNames[column]);
        line->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, stretch[column], 0, line));
        gridLayout_9->addWidget(line, 0, column, 1, 1);
        *lines[column] = line;
    }
    // The status row spans both columns, under the frames and the clock column.
    gridLayout_6->addLayout(gridLayout_9, 3, 0, 1, 2);

    verticalLayout_5 = MakeLayout<QVBoxLayout>(nullptr, "verticalLayout_5");
    Margins(verticalLayout_5, 10, 10, 10, -1);
    const LabelLook boxed{14, Bold, QFrame::Box, QFrame::Sunken, {}, 5};
    label_DateTime_3 = MakeLabel(page, "label_DateTime_3", boxed);
    verticalLayout_5->addWidget(label_DateTime_3);
    label_clock_3 = MakeClock(page, "label_clock_3", false);
    verticalLayout_5->addWidget(label_clock_3);
    label_Zugnummer_3 = MakeLabel(page, "label_Zugnummer_3", boxed);
    verticalLayout_5->addWidget(label_Zugnummer_3);
    label_25 = MakeLabel(page, "label_25", {14, Bold, QFrame::NoFrame, QFrame::Plain, Centred, -1});
    label_25->setWordWrap(true);
    verticalLayout_5->addWidget(label_25);
    // The clock column spans rows 0 to 2, beside the frames.
    gridLayout_6->addLayout(verticalLayout_5, 0, 1, 3, 1);

    // Spare height is shared 3:1:1:1, so row 0, with the train data frame, gets half of it.
    gridLayout_6->setRowStretch(0, 3);
    gridLayout_6->setRowStretch(1, 1);
    gridLayout_6->setRowStretch(2, 1);
    gridLayout_6->setRowStretch(3, 1);

    stackedWidget->addWidget(page_zugbesy);
}

void Ui_WidgetDisplay_BR145::setupPage4()
{
    page_ZDE = new QWidget();
    page_ZDE->setObjectName(QString::fromUtf8("page_ZDE"));
    QWidget* page = page_ZDE;
    gridLayout_8 = MakeLayout<QGridLayout>(page, "gridLayout_8");

    label_date_2 = MakeLabel(page, "label_date_2", Heading);
    gridLayout_8->addWidget(label_date_2, 0, 0, 1, 1);
    label_title_2 = MakeLabel(page, "label_title_2", Title);
    gridLayout_8->addWidget(label_title_2, 0, 1, 1, 1);
    label_time_2 = MakeLabel(page, "label_time_2", Heading);
    gridLayout_8->addWidget(label_time_2, 0, 2, 1, 1);

    // The page's status line: the stretch on index 1 gives label_statusZDE all the width left
    // beside its caption.
    frame_4 = MakeFrame(page, "frame_4", QFrame::Box, QFrame::Raised);
    horizontalLayout = MakeLayout<QHBoxLayout>(frame_4, "horizontalLayout");
    label_2 = MakeLabel(frame_4, "label_2", {0, Bold});
    horizontalLayout->addWidget(label_2);
    label_statusZDE = Make<QLabel>(frame_4, "label_statusZDE");
    horizontalLayout->addWidget(label_statusZDE);
    horizontalLayout->setStretch(1, 1);
    gridLayout_8->addWidget(frame_4, 1, 0, 1, 2);

    // Menu column at the right, spanning rows 1 and 2; stretches of 1, 1, 1 and 2 make
    // label_menu_E, with its three-line caption, twice as tall as each other menu cell. It is also
    // the only menu cell that auto-fills.
    frame_3 = MakeFrame(page, "frame_3", QFrame::NoFrame, QFrame::Sunken);
    verticalLayout_2 = MakeLayout<QVBoxLayout>(frame_3, "verticalLayout_2");
    Margins(verticalLayout_2, -1, 0, 1, 20);
    const LabelLook menu{0, Inherit, QFrame::Box, QFrame::Raised, Centred, -1};
    label_3 = MakeLabel(frame_3, "label_3", menu);
    verticalLayout_2->addWidget(label_3);
    label_4 = MakeLabel(frame_3, "label_4", menu);
    verticalLayout_2->addWidget(label_4);
    label_6 = MakeLabel(frame_3, "label_6", menu);
    verticalLayout_2->addWidget(label_6);
    label_menu_E = MakeLabel(frame_3, "label_menu_E", menu);
    label_menu_E->setAutoFillBackground(true);
    verticalLayout_2->addWidget(label_menu_E);
    verticalLayout_2->setStretch(0, 1);
    verticalLayout_2->setStretch(1, 1);
    verticalLayout_2->setStretch(2, 1);
    verticalLayout_2->setStretch(3, 2);
    gridLayout_8->addWidget(frame_3, 1, 2, 2, 1);

    // Frame holding the taken-over values in row 2 above the yellow entry area in row 3, with
    // their captions in rows 0 and 1.
    frame_5 = MakeFrame(page, "frame_5", QFrame::Box, QFrame::Plain);
    gridLayout_11 = MakeLayout<QGridLayout>(frame_5, "gridLayout_11");
    gridLayout_11->setHorizontalSpacing(50);
    gridLayout_11->setVerticalSpacing(10);
    Margins(gridLayout_11, 30, -1, 30, 20);
    label_15 = MakeLabel(frame_5, "label_15", {0, Bold, QFrame::NoFrame, QFrame::Plain, Centred, -1});
    gridLayout_11->addWidget(label_15, 0, 0, 1, 4);
    label_16 = Make<QLabel>(frame_5, "label_16");
    gridLayout_11->addWidget(label_16, 1, 0, 1, 1);
    label_17 = Make<QLabel>(frame_5, "label_17");
    gridLayout_11->addWidget(label_17, 1, 1, 1, 1);
    label_18 = Make<QLabel>(frame_5, "label_18");
    gridLayout_11->addWidget(label_18, 1, 2, 1, 1);
    label_19 = Make<QLabel>(frame_5, "label_19");
    gridLayout_11->addWidget(label_19, 1, 3, 1, 1);

    // Builds one dark grey box with 4 px margins and its horizontal layout, and hands the layout
    // back through the reference so the caller's member is set.
    auto outputFrame = [&](const char* name, const char* layoutName, QHBoxLayout*& layout) {
        QFrame* box = MakeFrame(frame_5, name, QFrame::NoFrame, QFrame::Raised);
        box->setAutoFillBackground(true);
        box->setPalette(WindowPalette(DarkBox));
        layout = MakeLayout<QHBoxLayout>(box, layoutName);
        Margins(layout, 4, 4, 4, 4);
        return box;
    };
    frame_6 = outputFrame("frame_6", "horizontalLayout_2", horizontalLayout_2);
    // BRA shows one output cell; the other three add a fixed 0 after theirs, so retranslateUi's
    // "04", "40" and "12" read as 040, 400 and 120, the same values as the page 3 edits.
    label_out_bra = MakeOutput(frame_6, "label_out_bra");
    horizontalLayout_2->addWidget(label_out_bra);
    gridLayout_11->addWidget(frame_6, 2, 0, 1, 1);
    frame_7 = outputFrame("frame_7", "horizontalLayout_3", horizontalLayout_3);
    label_out_brh = MakeOutput(frame_7, "label_out_brh");
    horizontalLayout_3->addWidget(label_out_brh);
    label_20 = MakeFixedZero(frame_7, "label_20");
    horizontalLayout_3->addWidget(label_20);
    gridLayout_11->addWidget(frame_7, 2, 1, 1, 1);
    frame_8 = outputFrame("frame_8", "horizontalLayout_4", horizontalLayout_4);
    label_out_zl = MakeOutput(frame_8, "label_out_zl");
    horizontalLayout_4->addWidget(label_out_zl);
    label_21 = MakeFixedZero(frame_8, "label_21");
    horizontalLayout_4->addWidget(label_21);
    gridLayout_11->addWidget(frame_8, 2, 2, 1, 1);
    frame_9 = outputFrame("frame_9", "horizontalLayout_5", horizontalLayout_5);
    label_out_vmz = MakeOutput(frame_9, "label_out_vmz");
    horizontalLayout_5->addWidget(label_out_vmz);
    label_22 = MakeFixedZero(frame_9, "label_22");
    horizontalLayout_5->addWidget(label_22);
    gridLayout_11->addWidget(frame_9, 2, 3, 1, 1);

    // The entry area uses LightAreaPalette, so its labels write black on yellow.
    frame_10 = MakeFrame(frame_5, "frame_10", QFrame::StyledPanel, QFrame::Raised);
    frame_10->setAutoFillBackground(true);
    frame_10->setPalette(LightAreaPalette(LightYellow));
    gridLayout_12 = MakeLayout<QGridLayout>(frame_10, "gridLayout_12");
    gridLayout_12->setHorizontalSpacing(50);
    gridLayout_12->setVerticalSpacing(20);
    label_26 = MakeLabel(frame_10, "label_26", {0, Bold, QFrame::NoFrame, QFrame::Plain, Centred, -1});
    gridLayout_12->addWidget(label_26, 0, 0, 1, 4);

    // Like outputFrame, but a styled panel that keeps the style's margins.
    auto entryFrame = [&](const char* name, const char* layoutName, QHBoxLayout*& layout) {
        QFrame* box = MakeFrame(frame_10, name, QFrame::StyledPanel, QFrame::Raised);
        box->setAutoFillBackground(true);
        box->setPalette(WindowPalette(DarkBox));
        layout = MakeLayout<QHBoxLayout>(box, layoutName);
        return box;
    };
    // BRA gets one digit cell; BRH, ZL and VMZ get two plus a plain label holding the fixed 0, for
    // example 0, 4 and 0 for BRH.
    frame_BRA = entryFrame("frame_BRA", "horizontalLayout_6", horizontalLayout_6);
    label_in_bra_0 = MakeDigitCell(frame_BRA, "label_in_bra_0");
    horizontalLayout_6->addWidget(label_in_bra_0);
    gridLayout_12->addWidget(frame_BRA, 1, 0, 1, 1);
    frame_brh = entryFrame("frame_brh", "horizontalLayout_7", horizontalLayout_7);
    label_in_brh_0 = MakeDigitCell(frame_brh, "label_in_brh_0");
    horizontalLayout_7->addWidget(label_in_brh_0);
    label_in_brh_1 = MakeDigitCell(frame_brh, "label_in_brh_1");
    horizontalLayout_7->addWidget(label_in_brh_1);
    label_35 = Make<QLabel>(frame_brh, "label_35");
    horizontalLayout_7->addWidget(label_35);
    gridLayout_12->addWidget(frame_brh, 1, 1, 1, 1);
    frame_zl = entryFrame("frame_zl", "horizontalLayout_8", horizontalLayout_8);
    label_in_zl_0 = MakeDigitCell(frame_zl, "label_in_zl_0");
    horizontalLayout_8->addWidget(label_in_zl_0);
    label_in_zl_1 = MakeDigitCell(frame_zl, "label_in_zl_1");
    horizontalLayout_8->addWidget(label_in_zl_1);
    label_36 = Make<QLabel>(frame_zl, "label_36");
    horizontalLayout_8->addWidget(label_36);
    gridLayout_12->addWidget(frame_zl, 1, 2, 1, 1);
    frame_vmz = entryFrame("frame_vmz", "horizontalLayout_9", horizontalLayout_9);
    label_in_vmz_0 = MakeDigitCell(frame_vmz, "label_in_vmz_0");
    horizontalLayout_9->addWidget(label_in_vmz_0);
    label_in_vmz_1 = MakeDigitCell(frame_vmz, "label_in_vmz_1");
    horizontalLayout_9->addWidget(label_in_vmz_1);
    label_39 = Make<QLabel>(frame_vmz, "label_39");
    horizontalLayout_9->addWidget(label_39);
    gridLayout_12->addWidget(frame_vmz, 1, 3, 1, 1);
    // Column 0, with the single BRA digit, gets no stretch; the other three share the spare width
    // equally.
    gridLayout_12->setRowStretch(1, 1);
    gridLayout_12->setColumnStretch(0, 0);
    gridLayout_12->setColumnStretch(1, 1);
    gridLayout_12->setColumnStretch(2, 1);
    gridLayout_12->setColumnStretch(3, 1);
    gridLayout_11->addWidget(frame_10, 3, 0, 1, 4);

    // Rows share spare height 2:1:2:3, so the entry area takes three of eight parts; the columns
    // repeat the entry area's rule.
    gridLayout_11->setRowStretch(0, 2);
    gridLayout_11->setRowStretch(1, 1);
    gridLayout_11->setRowStretch(2, 2);
    gridLayout_11->setRowStretch(3, 3);
    gridLayout_11->setColumnStretch(0, 0);
    gridLayout_11->setColumnStretch(1, 1);
    gridLayout_11->setColumnStretch(2, 1);
    gridLayout_11->setColumnStretch(3, 1);
    gridLayout_8->addWidget(frame_5, 2, 0, 2, 2);

    // Empty labels fill the cells below the menu column and below the train data frame.
    label_42 = Make<QLabel>(page, "label_42");
    gridLayout_8->addWidget(label_42, 3, 2, 1, 1);
    label_40 = Make<QLabel>(page, "label_40");
    gridLayout_8->addWidget(label_40, 4, 0, 1, 1);
    label_41 = Make<QLabel>(page, "label_41");
    gridLayout_8->addWidget(label_41, 4, 2, 1, 1);

    // Only row 2 stretches in height; the columns split spare width 2:6:2, so the middle one takes
    // 60 %.
    gridLayout_8->setRowStretch(2, 1);
    gridLayout_8->setColumnStretch(0, 2);
    gridLayout_8->setColumnStretch(1, 6);
    gridLayout_8->setColumnStretch(2, 2);

    stackedWidget->addWidget(page_ZDE);
}

void Ui_WidgetDisplay_BR145::setupPage5()
{
    page_zde_info_bra = new QWidget();
    page_zde_info_bra->setObjectName(QString::fromUtf8("page_zde_info_bra"));
    QWidget* page = page_zde_info_bra;
    gridLayout_13 = MakeLayout<QGridLayout>(page, "gridLayout_13");
    label_date_3 = MakeLabel(page, "label_date_3", Heading);
    gridLayout_13->addWidget(label_date_3, 0, 0, 1, 1);
    label_title_3 = MakeLabel(page, "label_title_3", Title);
    gridLayout_13->addWidget(label_title_3, 0, 1, 1, 1);
    label_time_3 = MakeLabel(page, "label_time_3", Heading);
    gridLayout_13->addWidget(label_time_3, 0, 2, 1, 1);

    frame_11 = MakeFrame(page, "frame_11", QFrame::StyledPanel, QFrame::Raised);
    gridLayout_14 = MakeLayout<QGridLayout>(frame_11, "gridLayout_14");
    gridLayout_14->setSpacing(0);
    Margins(gridLayout_14, 80, 20, 80, 20);
    // Table of the sixteen help cells with their grid positions; column 0 stays empty, and zero
    // spacing lets the boxes' frames meet like the lines of a table.
    struct Cell { QLabel** member; const char* name; int row, column, rowSpan, columnSpan; };
    // label_45 spans columns 1 and 2 of row 0, and label_38 spans rows 0 and 1 of column 3; every
    // other cell is one by one.
    const Cell cells[] = {{&label_45, "label_45", 0, 1, 1, 2}, {&label_38, "label_38", 0, 3, 2, 1},
                          {&label_34, "label_34", 1, 1, 1, 1}, {&label_37, "label_37", 1, 2, 1, 1},
                          {&label_48, "label_48", 2, 1, 1, 1}, {&label_51, "label_51", 2, 2, 1, 1},
                          {&label_53, "label_53", 2, 3, 1, 1}, {&label_56, "label_56", 3, 1, 1, 1},
                          {&label_59, "label_59", 3, 2, 1, 1}, {&label_65, "label_65", 3, 3, 1, 1},
                          {&label_66, "label_66", 4, 1, 1, 1}, {&label_67, "label_67", 4, 2, 1, 1},
                          {&label_68, "label_68", 4, 3, 1, 1}, {&label_69, "label_69", 5, 1, 1, 1},
                          {&label_70, "label_70", 5, 2, 1, 1}, {&label_71, "label_71", 5, 3, 1, 1}};
    for (const Cell& cell : cells) {
        *cell.member = MakeHelpCell(frame_11, cell.name);
        gridLayout_14->addWidget(*cell.member, cell.row, cell.column, cell.rowSpan, cell.columnSpan);
    }
    gridLayout_13->addWidget(frame_11, 1, 0, 1, 3);
    gridLayout_13->setRowStretch(1, 1);

    stackedWidget->addWidget(page_zde_info_bra);
}

void Ui_WidgetDisplay_BR145::setupPage6()
{
    page_zde_info_brh = new QWidget();
    page_zde_info_brh->setObjectName(QString::fromUtf8("page_zde_info_brh"));
    QWidget* page = page_zde_info_brh;
    gridLayout_15 = MakeLayout<QGridLayout>(page, "gridLayout_15");
    label_date_4 = MakeLabel(page, "label_date_4", Heading);
    gridLayout_15->addWidget(label_date_4, 0, 0, 1, 1);
    // Same as Title, but with a 5 px margin.
    label_title_4 = MakeLabel(page, "label_title_4", {17, Bold, QFrame::Box, QFrame::Raised, Centred, 5});
    gridLayout_15->addWidget(label_title_4, 0, 1, 1, 1);
    label_time_4 = MakeLabel(page, "label_time_4", Heading);
    gridLayout_15->addWidget(label_time_4, 0, 2, 1, 1);

    frame_12 = MakeFrame(page, "frame_12", QFrame::StyledPanel, QFrame::Raised);
    gridLayout_16 = MakeLayout<QGridLayout>(frame_12, "gridLayout_16");
    Margins(gridLayout_16, 80, -1, 80, -1);
    tableWidget_brh = Make<QTableWidget>(frame_12, "tableWidget_brh");
    tableWidget_brh->setColumnCount(2);
    const QFont tableFont = Font(12, Inherit, "Arial");
    // Only the first header item gets the yellow background; both use the 12 pt Arial table font.
    auto* firstHeader = new QTableWidgetItem();
    firstHeader->setFont(tableFont);
    firstHeader->setBackground(QBrush(LightYellow, Qt::SolidPattern));
    tableWidget_brh->setHorizontalHeaderItem(0, firstHeader);
    auto* secondHeader = new QTableWidgetItem();
    secondHeader->setFont(tableFont);
    tableWidget_brh->setHorizontalHeaderItem(1, secondHeader);
    // retranslateUi fills the header and row texts by index from two 14-entry arrays, so Rows has
    // to match them.
    constexpr int Rows = 14;
    tableWidget_brh->setRowCount(Rows);
    // Every header and cell gets an item now, since retranslateUi sets texts through
    // verticalHeaderItem and item without creating any.
    for (int row = 0; row < Rows; ++row)
        tableWidget_brh->setVerticalHeaderItem(row, new QTableWidgetItem());
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < 2; ++column)
            tableWidget_brh->setItem(row, column, new QTableWidgetItem());
    tableWidget_brh->setPalette(HelpTablePalette());
    tableWidget_brh->setFont(tableFont);
    // No editing and no selection: the table only displays.
    tableWidget_brh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_brh->setSelectionMode(QAbstractItemView::NoSelection);
    // Long texts are cut with an ellipsis at the right, since rows do not wrap.
    tableWidget_brh->setTextElideMode(Qt::ElideRight);
    tableWidget_brh->setShowGrid(true);
    tableWidget_brh->setGridStyle(Qt::SolidLine);
    tableWidget_brh->setWordWrap(false);
    tableWidget_brh->setCornerButtonEnabled(false);
    // Columns start at 200 px, and the last one stretches to the table's width; the vertical
    // header is hidden, so the row numbers that retranslateUi writes do not show.
    tableWidget_brh->horizontalHeader()->setDefaultSectionSize(200);
    tableWidget_brh->horizontalHeader()->setMinimumSectionSize(47);
    tableWidget_brh->horizontalHeader()->setStretchLastSection(true);
    tableWidget_brh->verticalHeader()->setVisible(false);
    // Rows are 25 px, so the 14 rows need 350 px plus the header.
    tableWidget_brh->verticalHeader()->setDefaultSectionSize(25);
    tableWidget_brh->verticalHeader()->setMinimumSectionSize(24);
    gridLayout_16->addWidget(tableWidget_brh, 0, 0, 1, 1);
    gridLayout_15->addWidget(frame_12, 1, 0, 1, 3);

    stackedWidget->addWidget(page_zde_info_brh);
}

void Ui_WidgetDisplay_BR145::retranslateUi(QWidget* WidgetDisplay_BR145)
{
    // Every visible text goes through Tr with this form's context; empty texts are set as
    // QString() and do not pass through it.
    WidgetDisplay_BR145->setWindowTitle(Tr("Form"));
    // A newline in a caption splits it over two lines inside the raised frame; five of the ten
    // captions are empty.
    label_button1->setText(Tr("An-\ntriebe"));
    label_button2->setText(Tr("W"));
    label_button3->setText(QString());
    label_button4->setText(Tr("Zug-\nBesy"));
    label_button5->setText(QString());
    label_button6->setText(QString());
    label_button7->setText(Tr("Z/BR"));
    label_button8->setText(QString());
    label_button9->setText(Tr("EV0"));
    label_button0->setText(QString());

    valueBarOberleitungspannung->setText(Tr("HS-Aus"));
    valueBarOberleitungStrom->setText(QString());
    label_DateTime->setText(Tr("Mo, 02.05.11"));
    label_clock->setText(QString());
    label_Zugnummer->setText(Tr("Zug 83538"));
    label_23->setText(Tr("Spannung\nOberstrom"));
    label_24->setText(Tr("Energieverbrauch:"));
    label_powerVerbrauch->setText(Tr("0 kWh"));
    label_powerBack->setText(Tr("0 kWh"));
    label->setText(QString());
    label_statusmelder1->setText(QString());
    label_statusmelder2->setText(QString());
    label_stoerungsmelder->setText(QString());

    valueBarFM1->setText(Tr("FM1"));
    valueBarFM2->setText(Tr("FM2"));
    valueBarFM3->setText(Tr("FM3"));
    valueBarFM4->setText(Tr("FM4"));
    label_DateTime_2->setText(Tr("Mo, 02.05.11"));
    label_clock_2->setText(QString());
    label_Zugnummer_2->setText(Tr("Zug 83538"));
    label_28->setText(Tr("Zug/Brems-\nkraft"));
    label_29->setText(Tr("Zugkraft-Summe:"));
    label_zugkraftsumme->setText(Tr("0 kN"));
    label_30->setText(Tr("Energieverbrauch:"));
    label_powerVerbrauch_2->setText(Tr("4 kWh"));
    label_powerBack_2->setText(Tr("0 kWh"));
    label_statusmelder1_2->setText(QString());
    label_statusmelder2_2->setText(QString());
    label_stoerungsmelder_2->setText(QString());

    label_date->setText(Tr("02.05.2011"));
    label_title->setText(Tr("Hauptdaten"));
    label_time->setText(Tr("13:32:03"));
    label_43->setText(Tr("Geschwindigkeit"));
    label_Geschwindigkeit->setText(Tr("75 km/h"));
    label_Batteriespannung->setText(Tr("110.0 V ="));
    label_46->setText(Tr("Batteriespannung"));
    label_44->setText(Tr("Laufleistung"));
    label_laufleistung->setText(Tr("410000 km"));
    label_63->setText(QString());
    label_49->setText(Tr("Hauptschalter"));
    label_hauptschalter_2->setText(Tr("Ein"));
    label_fuehrerstand1->setText(Tr("ja"));
    label_52->setText(Tr("F\303\274hrerstand 1 besetzt"));
    label_50->setText(Tr("Stromabnehmer"));
    label_stromabnehmerstatus->setText(Tr("oben"));
    label_fuehrerstand2->setText(Tr("nein"));
    label_64->setText(Tr("F\303\274hrerstand 2 besetzt"));
    label_47->setText(Tr("Zugsammelschiene"));
    label_Zugsammelschiene->setText(Tr("Ein"));
    label_ASG1_Steuerung->setText(Tr("Bereit"));
    label_54->setText(Tr("ASG1 Steuerung"));
    label_62->setText(QString());
    label_ASG2_Steuerung->setText(Tr("Bereit"));
    label_55->setText(Tr("ASG2 Steuerung"));
    label_61->setText(QString());
    label_57->setText(QString());
    label_60->setText(QString());
    label_softwarestand->setText(QString());
    label_58->setText(QString());

    label_8->setText(Tr("Wirksame Zugdaten"));
    label_13->setText(Tr("BRA"));
    label_10->setText(Tr("BRH"));
    label_11->setText(Tr("ZL"));
    label_9->setText(Tr("VMZ"));
    // Values as the page 3 edits show them; the page 4 output cells repeat them without their last
    // digit.
    lineEdit_BRA->setText(Tr("6"));
    lineEdit_BRH->setText(Tr("040"));
    lineEdit_ZL->setText(Tr("400"));
    lineEdit_VMZ->setText(Tr("120"));
    label_12->setText(Tr("G\303\274ltige Zugdaten aus Eingabedaten"));
    label_5->setText(QString());
    label_statusmelder1_3->setText(QString());
    label_statusmelder2_3->setText(QString());
    label_stoerungsmelder_3->setText(QString());
    label_DateTime_3->setText(Tr("Mo, 02.05.11"));
    label_clock_3->setText(QString());
    label_Zugnummer_3->setText(Tr("Zug 83538"));
    label_25->setText(Tr("Zugbeein-\nflussungs-\nsysteme"));

    label_date_2->setText(Tr("02.05.2011"));
    label_title_2->setText(Tr("Zugdateneinstellung"));
    label_time_2->setText(Tr("13:32:03"));
    label_2->setText(Tr("Status:"));
    label_statusZDE->setText(QString());
    label_3->setText(Tr("Grundbild"));
    label_4->setText(Tr("zur\303\274ck"));
    label_6->setText(Tr("weiter"));
    label_menu_E->setText(Tr("Daten\n\303\274ber-\ntragen"));
    label_15->setText(Tr("\303\234bernommene Zugdaten"));
    label_16->setText(Tr("BRA"));
    label_17->setText(Tr("BRH"));
    label_18->setText(Tr("ZL"));
    label_19->setText(Tr("VMZ"));
    // BRA is a single digit, with no fixed 0 after it.
    label_out_bra->setText(Tr("6"));
    label_out_brh->setText(Tr("04"));
    label_20->setText(Tr("0"));
    label_out_zl->setText(Tr("40"));
    label_21->setText(Tr("0"));
    label_out_vmz->setText(Tr("12"));
    label_22->setText(Tr("0"));
    label_26->setText(Tr("Eingestellte Zugdaten"));
    // One digit per entry cell; the fixed 0 labels after BRH, ZL and VMZ complete 040, 400 and
    // 120.
    label_in_bra_0->setText(Tr("6"));
    label_in_brh_0->setText(Tr("0"));
    label_in_brh_1->setText(Tr("4"));
    label_35->setText(Tr("0"));
    label_in_zl_0->setText(Tr("4"));
    label_in_zl_1->setText(Tr("0"));
    label_36->setText(Tr("0"));
    label_in_vmz_0->setText(Tr("1"));
    label_in_vmz_1->setText(Tr("2"));
    label_39->setText(Tr("0"));
    label_42->setText(QString());
    label_40->setText(QString());
    label_41->setText(QString());

    label_date_3->setText(Tr("02.05.2011"));
    label_title_3->setText(Tr("Hilfe zum Einstellwert BRA"));
    label_time_3->setText(Tr("13:32:03"));
    label_45->setText(Tr("Bremsstellung des Zuges mit \303\274berwiegend"));
    label_38->setText(Tr("Wert f\303\274r\nBRA"));
    label_34->setText(Tr("Scheibenbremsen"));
    label_37->setText(Tr("Klotzbremsen"));
    label_48->setText(QString());
    label_51->setText(Tr("G"));
    label_53->setText(Tr("2"));
    label_56->setText(Tr("G"));
    label_59->setText(QString());
    label_65->setText(Tr("3"));
    label_66->setText(QString());
    label_67->setText(Tr("R + MG, R, P"));
    label_68->setText(Tr("6"));
    label_69->setText(Tr("R + MG, R,P"));
    label_70->setText(QString());
    label_71->setText(Tr("9"));

    label_date_4->setText(Tr("02.05.2011"));
    label_title_4->setText(Tr("Hilfe zum Einstellwert BRH"));
    label_time_4->setText(Tr("13:32:03"));
    tableWidget_brh->horizontalHeaderItem(0)->setText(Tr("BRH im Zug"));
    tableWidget_brh->horizontalHeaderItem(1)->setText(Tr("Einstellwert BRH"));
    // Row numbers for the vertical header, which setupPage6 hides.
    static const char* const rowNumbers[14] = {"0", "1", "2", "3", "4", "5", "6",
                                               "7", "8", "9", "10", "11", "12", "13"};
    for (int row = 0; row < 14; ++row)
        tableWidget_brh->verticalHeaderItem(row)->setText(Tr(rowNumbers[row]));
    // Sorting is switched off while the cells are filled, so that no row moves before all its
    // texts are set; the previous state is restored afterwards.
    const bool wasSorting = tableWidget_brh->isSortingEnabled();
    tableWidget_brh->setSortingEnabled(false);
    // Fourteen rows of two columns, written into the items that setupPage6 created.
    static const char* const rows[14][2] = {
        {"bis 55", "50"},       {"56 - 65", "60"},     {"66 - 75", "70"},    {"76 - 95", "80"},
        {"96 - 110", "100"},    {"111 - 119", "110"},  {"120 - 134", "130"}, {"135 - 144", "140"},
        {"145 - 162", "150"},   {"163 - 183", "180"},  {"184 - 205 ", "200"}, {"206 - 227", "220"},
        {"228 - 250", "240"},   {"allein fahrende Lok", "R: 150"}};
    for (int row = 0; row < 14; ++row)
        for (int column = 0; column < 2; ++column)
            tableWidget_brh->item(row, column)->setText(Tr(rows[row][column]));
    tableWidget_brh->setSortingEnabled(wasSorting);
}
