/*
 * Builds the Railjet MTD form in code. setupUi styles the root widget, creates a stacked widget
 * and calls the seven page builders in turn, each of which appends one page. It then adds a row of
 * ten soft-key captions, fills all texts through retranslateUi, shows page 6 and connects slots by
 * name. Label styling goes through a Look value, where sentinel fields mean "leave as inherited".
 * Pages 0, 1 and 6 share one side column and one lamp row, built by helpers that write each new
 * widget into a member through a pointer-to-pointer.
 */
#include "Ui_WidgetMTDRailjet.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "ValueBar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// This translation context is passed with every string that Tr hands to CabForm::Tr.
const char* const Context = "WidgetMTDRailjet";

QString Tr(const char* text) { return CabForm::Tr(Context, text); }

using CabForm::Make;
using CabForm::MakeLayout;

// Plain white and black, plus two greys: Grey paints the root's background and KeyGrey paints the
// soft-key caption labels.
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Grey(191, 191, 191);
const QColor KeyGrey(162, 162, 162);
const Qt::Alignment Centred = Qt::AlignCenter;
// Right and Left combine the horizontal and leading/trailing flags with vertical centring, so a
// label keeps its side under both text directions.
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter;
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignLeading | Qt::AlignVCenter;

// Only what is given is set; the rest comes from the form's Courier New 12 pt.
QFont Font(int pointSize, bool bold, const char* family = nullptr)
{
    // A null family is turned into an empty QString, so CabForm::Font receives a string in both
    // cases.
    QFont font = CabForm::Font(pointSize, family ? QString::fromLatin1(family) : QString());
    if (bold) {
        font.setBold(true);
        // 75 is Qt 5's QFont::Bold weight, so the weight matches the bold flag set just before.
        font.setWeight(75);
    }
    return font;
}

// Optional label settings. Each field's default (setFont false, NoFrame, empty alignment, margin
// -1) tells MakeLabel to leave that property untouched.
struct Look
{
    QFont font;
    bool setFont = false;
    QFrame::Shape shape = QFrame::NoFrame;
    QFrame::Shadow shadow = QFrame::Plain;
    Qt::Alignment alignment = {};
    int margin = -1;
};

// setFont becomes true when a size above zero, bold or a family is given. So L(0, false) keeps the
// inherited font, as the lamps do, while L(0, true) still sets a font because bold is on.
Look L(int pointSize, bool bold, QFrame::Shape shape = QFrame::NoFrame, QFrame::Shadow shadow = QFrame::Plain,
       Qt::Alignment alignment = {}, int margin = -1, const char* family = nullptr)
{
    Look look;
    look.font = Font(pointSize, bold, family);
    look.setFont = pointSize > 0 || bold || family;
    look.shape = shape;
    look.shadow = shadow;
    look.alignment = alignment;
    look.margin = margin;
    return look;
}

// Applies only the Look fields that differ from their sentinels. The shadow is applied only
// together with a frame shape, so a shadow given with NoFrame is dropped.
QLabel* MakeLabel(QWidget* parent, const char* objectName, const Look& look)
{
    auto* label = Make<QLabel>(parent, objectName);
    if (look.setFont)
        label->setFont(look.font);
    if (look.shape != QFrame::NoFrame) {
        label->setFrameShape(look.shape);
        label->setFrameShadow(look.shadow);
    }
    if (look.alignment)
        label->setAlignment(look.alignment);
    if (look.margin >= 0)
        label->setMargin(look.margin);
    return label;
}

// The labels beside the frame's keys on pages 2 and 3, on grey. White on that grey reads at
// 2.6:1 only: those captions are drawn in the colour that reads on it (black).
QLabel* MakeKeyLabel(QWidget* parent, const char* objectName, int pointSize, int margin, const QColor& text = White)
{
    // Key captions are always bold and frameless with no alignment set, so callers that want them
    // centred call setAlignment afterwards.
    QLabel* label = MakeLabel(parent, objectName, L(pointSize, true, QFrame::NoFrame, QFrame::Plain, {}, margin));
    // Without auto-fill the palette's background colour would not be painted behind the text.
    label->setAutoFillBackground(true);
    label->setPalette(CabPalette::ReadableLabel(KeyGrey, text));
    return label;
}

// White text on a black background for the lamp labels. When a lamp is disabled its text turns
// mid-grey and its base turns black, so a disabled lamp reads as dimmed.
QPalette LampPalette()
{
    return CabPalette::Make({{QPalette::All, QPalette::WindowText, White},
                             {QPalette::All, QPalette::Base, White},
                             {QPalette::All, QPalette::Window, Black},
                             {QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120)},
                             {QPalette::Disabled, QPalette::Base, Black}});
}

// White by day and by night, so black text in both: the page's night palette writes white.
QPalette WhiteBoxPalette()
{
    return CabPalette::Make({{QPalette::All, QPalette::Base, White},
                             {QPalette::All, QPalette::Window, White},
                             {QPalette::All, QPalette::WindowText, Black}});
}

// Common styling for the value bars on pages 0 and 6: a 10 pt non-bold font, a sunken WinPanel
// frame, text at the bottom centre and a margin of 5.
ValueBar* MakeBar(QWidget* parent, const char* objectName)
{
    auto* bar = Make<ValueBar>(parent, objectName);
    bar->setFont(Font(10, false));
    bar->setFrameShape(QFrame::WinPanel);
    bar->setFrameShadow(QFrame::Sunken);
    bar->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    bar->setMargin(5);
    return bar;
}

QLabel* MakeHeader(QWidget* parent, const char* objectName, int indent = -1)
{
    // The font is built separately so PreferAntialias can be set on it.
    QFont font = Font(0, true);
    font.setStyleStrategy(QFont::PreferAntialias);
    Look look = L(0, true, QFrame::Panel, QFrame::Sunken, Centred);
    // The font is replaced after L so the antialiasing strategy survives. setFont is already true
    // because bold was passed.
    look.font = font;
    QLabel* label = MakeLabel(parent, objectName, look);
    // An indent of -1 means the caller gave none, and the label keeps its own indent.
    if (indent >= 0)
        label->setIndent(indent);
    return label;
}

}

// The page builders must run in this order, because each one appends to stackedWidget and the
// order fixes the indexes. page_grund becomes 0, page_eingabe 1, page_eingabe_datumzeit 2,
// page_systemumstellung 3, page_funktionen 4, page_werkstatt 5 and page_ui_primaerstrom 6.
void Ui_WidgetMTDRailjet::setupUi(QWidget* WidgetMTDRailjet)
{
    QWidget* root = WidgetMTDRailjet;
    // An object name already given by the caller is kept, and only an empty one is filled in.
    if (root->objectName().isEmpty())
        root->setObjectName(QString::fromUtf8("WidgetMTDRailjet"));
    root->resize(749, 552);
    root->setMinimumSize(QSize(631, 399));
    // Only Base and Window are set per colour group, so text colours still come from the inherited
    // palette.
    root->setPalette(CabPalette::Make({{QPalette::Active, QPalette::Base, White},
                                       {QPalette::Active, QPalette::Window, Grey},
                                       {QPalette::Inactive, QPalette::Base, White},
                                       {QPalette::Inactive, QPalette::Window, Grey},
                                       {QPalette::Disabled, QPalette::Base, Grey},
                                       {QPalette::Disabled, QPalette::Window, Grey}}));
    root->setFont(Font(12, false, "Courier New"));
    root->setAutoFillBackground(true);

    verticalLayout = MakeLayout<QVBoxLayout>(root, "verticalLayout");
    // Zero margins let the stack and the caption row reach the root's edges.
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = Make<QStackedWidget>(root, "stackedWidget");
    stackedWidget->setAutoFillBackground(true);
    stackedWidget->setFrameShadow(QFrame::Plain);
    setupPage0();
    setupPage1();
    setupPage2();
    // Page 3 takes root because its button group is parented to the root widget rather than to the
    // page.
    setupPage3(root);
    setupPage4();
    setupPage5();
    setupPage6();
    verticalLayout->addWidget(stackedWidget);

    // The row is created without a parent. addLayout below reparents it into verticalLayout.
    horizontalLayout = MakeLayout<QHBoxLayout>(nullptr, "horizontalLayout");
    // Pointers to the members, so the loop can store each new caption. The order matches
    // label_button1 to label_button9 and then label_button0.
    QLabel** captions[10] = {&label_button1, &label_button2, &label_button3, &label_button4, &label_button5,
                             &label_button6, &label_button7, &label_button8, &label_button9, &label_button0};
    const char* const captionNames[10] = {"label_button1", "label_button2", "label_button3", "label_button4",
                                          "label_button5", "label_button6", "label_button7", "label_button8",
                                          "label_button9", "label_button0"};
    for (int i = 0; i < 10; ++i) {
        QLabel* caption = MakeLabel(root, captionNames[i], L(10, false, QFrame::Panel, QFrame::Raised, Centred, 2));
        caption->setLineWidth(1);
        caption->setMidLineWidth(0);
        horizontalLayout->addWidget(caption);
        *captions[i] = caption;
    }
    verticalLayout->addLayout(horizontalLayout);
    // The stack gets nine parts of the height and the caption row one part.
    verticalLayout->setStretch(0, 9);
    verticalLayout->setStretch(1, 1);

    // Must come after every page is built, because retranslateUi dereferences every member
    // pointer.
    retranslateUi(root);

    // Index 6 is page_ui_primaerstrom, the last page added, so the form opens on the voltage and
    // current bars.
    stackedWidget->setCurrentIndex(6);

    // Connections are found through object names, which is why setupPage6 renames two labels
    // before this runs.
    QMetaObject::connectSlotsByName(root);
}

// Creates eight widgets in one column, names each base name plus suffix, and stores each through
// the matching SideColumn pointer. With arialOnly the date, clock, betrieb and afb labels get size
// 0, meaning bold Arial with the inherited size; the other three labels keep their 10 and 16 pt
// sizes. For example, page 1 passes "_2" and true, so label_DateTime_2 is created bold Arial with
// no explicit size.
QVBoxLayout* Ui_WidgetMTDRailjet::setupSideColumn(QWidget* page, const SideColumn& c, const char* suffix,
                                                  bool arialOnly)
{
    // The QByteArray temporary lives until the end of the full expression, so each constData()
    // stays valid through the MakeLabel call it is passed to.
    auto name = [&](const char* base) { return QByteArray(base) + suffix; };
    // The input page gives most of its side labels only "Arial, bold".
    const int dateSize = arialOnly ? 0 : 12;
    const int clockSize = arialOnly ? 0 : 13;
    // The column is created without a parent. The caller places it in its grid, which reparents
    // it.
    auto* column = MakeLayout<QVBoxLayout>(nullptr, name("verticalLayout_side").constData());
    *c.dateTime = MakeLabel(page, name("label_DateTime").constData(),
                            L(dateSize, true, QFrame::Panel, QFrame::Sunken, Centred, 5, "Arial"));
    column->addWidget(*c.dateTime);
    *c.clock = MakeLabel(page, name("label_clock").constData(),
                         L(clockSize, true, QFrame::Panel, QFrame::Sunken, Centred, 5, "Arial"));
    column->addWidget(*c.clock);
    *c.zugnummer = MakeLabel(page, name("label_Zugnummer").constData(),
                             L(10, true, QFrame::Panel, QFrame::Sunken, Centred, 5, "Arial"));
    (*c.zugnummer)->setAutoFillBackground(true);
    column->addWidget(*c.zugnummer);
    *c.verbrauch = MakeLabel(page, name("label_powerVerbrauch").constData(),
                             L(16, true, QFrame::Panel, QFrame::Sunken, Right, -1, "Arial"));
    (*c.verbrauch)->setStyleSheet(QString::fromUtf8("color: rgb(0, 170, 255);"));
    column->addWidget(*c.verbrauch);
    *c.back = MakeLabel(page, name("label_powerBack").constData(),
                        L(16, true, QFrame::Panel, QFrame::Sunken, Right, -1, "Arial"));
    (*c.back)->setPalette(CabPalette::Make({{QPalette::All, QPalette::WindowText, QColor(179, 165, 4)}}));
    column->addWidget(*c.back);
    auto* systemRow = MakeLayout<QHBoxLayout>(nullptr, name("horizontalLayout_system").constData());
    *c.betrieb = MakeLabel(page, name("label_system_betrieb").constData(), L(dateSize, true, QFrame::NoFrame,
                                                                               QFrame::Plain, {}, -1, "Arial"));
    systemRow->addWidget(*c.betrieb);
    *c.icon = MakeLabel(page, name("label_system_icon").constData(), L(0, false, QFrame::Panel, QFrame::Sunken));
    (*c.icon)->setScaledContents(false);
    systemRow->addWidget(*c.icon);
    column->addLayout(systemRow);
    *c.afb = MakeLabel(page, name("label_afb_speed").constData(),
                       L(dateSize, true, QFrame::Panel, QFrame::Sunken, {}, -1, "Arial"));
    column->addWidget(*c.afb);
    return column;
}

// Builds seven lamps named label_LM1 to label_LM7 plus the suffix, stored through the given
// pointers. For example, suffix "_7" with i = 2 gives "label_LM3_7".
QHBoxLayout* Ui_WidgetMTDRailjet::setupLampRow(QWidget* page, QLabel** lamps[7], const char* suffix)
{
    auto* row = MakeLayout<QHBoxLayout>(nullptr, (QByteArray("horizontalLayout_lamps") + suffix).constData());
    row->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < 7; ++i) {
        const QByteArray name = QByteArray("label_LM") + QByteArray::number(i + 1) + suffix;
        QLabel* lamp = MakeLabel(page, name.constData(), L(0, false, QFrame::NoFrame, QFrame::Plain, Centred));
        lamp->setAutoFillBackground(true);
        lamp->setPalette(LampPalette());
        lamp->setScaledContents(false);
        row->addWidget(lamp);
        *lamps[i] = lamp;
    }
    return row;
}

void Ui_WidgetMTDRailjet::setupPage0()
{
    // The page has no parent yet; addWidget on the stack at the end reparents it.
    page_grund = Make<QWidget>(nullptr, "page_grund");
    QWidget* page = page_grund;
    auto* grid = MakeLayout<QGridLayout>(page, "gridLayout");
    grid->setContentsMargins(1, 1, 1, 1);
    auto* inner = MakeLayout<QGridLayout>(nullptr, "gridLayout_2");
    inner->setContentsMargins(-1, -1, -1, 0);
    auto* bars = MakeLayout<QGridLayout>(nullptr, "gridLayout_3");
    bars->setHorizontalSpacing(10);
    bars->setVerticalSpacing(0);
    // A margin of -1 keeps the style's default on that side. Only the right and bottom margins are
    // fixed here.
    bars->setContentsMargins(-1, -1, 10, 0);
    ValueBar** members[4] = {&valueBarFM1, &valueBarFM2, &valueBarFM3, &valueBarFM4};
    const char* const names[4] = {"valueBarFM1", "valueBarFM2", "valueBarFM3", "valueBarFM4"};
    for (int i = 0; i < 4; ++i) {
        *members[i] = MakeBar(page, names[i]);
        bars->addWidget(*members[i], 0, i, 1, 1);
    }
    // The expanding spacer in column 4 pushes the four motor bars to the left of their grid.
    bars->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4, 1, 1);
    // The bars span rows 0 to 6 and columns 1 to 3 of the inner grid. The side column goes into
    // column 6, and row 7 holds the two status labels.
    inner->addLayout(bars, 0, 1, 7, 3);
    // An empty suffix makes the created names match these members exactly, for example
    // label_DateTime.
    QVBoxLayout* side = setupSideColumn(page, {&label_DateTime, &label_clock, &label_Zugnummer, &label_powerVerbrauch,
                                               &label_powerBack, &label_system_betrieb, &label_system_icon,
                                               &label_afb_speed},
                                        "", false);
    side->setSpacing(10);
    side->setContentsMargins(10, -1, 10, 25);
    inner->addLayout(side, 0, 6, 7, 1);
    label_status1 = MakeLabel(page, "label_status1", L(14, true, QFrame::NoFrame, QFrame::Plain, Centred, 5));
    inner->addWidget(label_status1, 7, 1, 1, 2);
    label_status2 = MakeLabel(page, "label_status2", L(0, true));
    inner->addWidget(label_status2, 7, 3, 1, 4);
    grid->addLayout(inner, 0, 0, 1, 1);
    QLabel** lamps[7] = {&label_LM1, &label_LM2, &label_LM3, &label_LM4, &label_LM5, &label_LM6, &label_LM7};
    grid->addLayout(setupLampRow(page, lamps, ""), 1, 0, 1, 1);
    // The main area gets three parts of the height and the lamp row one part.
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 1);
    stackedWidget->addWidget(page);
}

// The input page shows little besides the side column and lamps. Two expanding spacers fill row 1,
// columns 0 and 1, so the side column sits at the right in column 2.
void Ui_WidgetMTDRailjet::setupPage1()
{
    page_eingabe = Make<QWidget>(nullptr, "page_eingabe");
    QWidget* page = page_eingabe;
    auto* grid = MakeLayout<QGridLayout>(page, "gridLayout_4");
    grid->setContentsMargins(1, 1, 1, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1, 1, 1);
    QVBoxLayout* side = setupSideColumn(page, {&label_DateTime_2, &label_clock_2, &label_Zugnummer_2,
                                               &label_powerVerbrauch_2, &label_powerBack_2, &label_system_betrieb_2,
                                               &label_system_icon_2, &label_afb_speed_2},
                                        "_2", true);
    // An empty layout is appended at the end of the side column.
    side->addLayout(MakeLayout<QVBoxLayout>(nullptr, "verticalLayout_empty"));
    grid->addLayout(side, 1, 2, 1, 1);
    QLabel** lamps[7] = {&label_LM1_2, &label_LM2_2, &label_LM3_2, &label_LM4_2,
                         &label_LM5_2, &label_LM6_2, &label_LM7_2};
    // The lamp row spans all three columns below the spacers.
    grid->addLayout(setupLampRow(page, lamps, "_2"), 2, 0, 1, 3);
    grid->setRowStretch(1, 4);
    grid->setRowStretch(2, 1);
    // The empty area gets three parts of the width and the side column one part.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);
    stackedWidget->addWidget(page);
}

// The date and time page: a header row, then rows 1 to 4 pair a caption or value in column 1 with
// a key label in column 2. Below them a yellow notice spans columns 0 and 1 between two expanding
// spacers in rows 5 and 7.
void Ui_WidgetMTDRailjet::setupPage2()
{
    page_eingabe_datumzeit = Make<QWidget>(nullptr, "page_eingabe_datumzeit");
    QWidget* page = page_eingabe_datumzeit;
    auto* grid = MakeLayout<QGridLayout>(page, "gridLayout_5");
    grid->setHorizontalSpacing(6);
    // One Look shared by the three header cells, so they match in frame and alignment.
    const Look header = L(0, true, QFrame::Panel, QFrame::Sunken, Centred);
    label_DateTime_3 = MakeLabel(page, "label_DateTime_3", header);
    grid->addWidget(label_DateTime_3, 0, 0, 1, 1);
    label_2 = MakeLabel(page, "label_2", header);
    grid->addWidget(label_2, 0, 1, 1, 1);
    label_clock_3 = MakeLabel(page, "label_clock_3", header);
    grid->addWidget(label_clock_3, 0, 2, 1, 1);
    label_3 = MakeLabel(page, "label_3", L(0, true, QFrame::NoFrame, QFrame::Plain, Centred, 15));
    label_3->setIndent(-2);
    grid->addWidget(label_3, 1, 1, 1, 1);
    label_grundbild = MakeKeyLabel(page, "label_grundbild", 12, 7);
    label_grundbild->setAlignment(Centred);
    grid->addWidget(label_grundbild, 1, 2, 1, 1);
    label_dayofweek = MakeLabel(page, "label_dayofweek", L(0, false, QFrame::Panel, QFrame::Sunken, {}, 15));
    grid->addWidget(label_dayofweek, 2, 0, 1, 1);
    label_time = MakeLabel(page, "label_time", L(0, false, QFrame::Panel, QFrame::Sunken, Centred, 15));
    label_time->setIndent(-2);
    grid->addWidget(label_time, 2, 1, 1, 1);
    label_6 = MakeKeyLabel(page, "label_6", 12, 7);
    grid->addWidget(label_6, 2, 2, 1, 1);
    label_7 = MakeLabel(page, "label_7", L(0, true, QFrame::NoFrame, QFrame::Plain, Centred, 15));
    label_7->setIndent(-2);
    grid->addWidget(label_7, 3, 1, 1, 1);
    label_8 = MakeKeyLabel(page, "label_8", 15, 7);
    grid->addWidget(label_8, 3, 2, 1, 1);
    label_9 = MakeLabel(page, "label_9", L(18, false, QFrame::Panel, QFrame::Sunken, Centred, 15));
    label_9->setIndent(-2);
    grid->addWidget(label_9, 4, 1, 1, 1);
    // The same key styling as the others, but with dark blue text instead of white.
    label_10 = MakeKeyLabel(page, "label_10", 12, 7, QColor(26, 0, 127));
    grid->addWidget(label_10, 4, 2, 1, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0, 1, 1);
    label_4 = MakeLabel(page, "label_4", L(11, false, QFrame::NoFrame, QFrame::Plain, Centred, 1));
    label_4->setAutoFillBackground(true);
    // The notice's yellow background needs auto-fill, set just above, to be painted, and its text
    // is set to black.
    label_4->setPalette(
        CabPalette::Make({{QPalette::All, QPalette::Window, QColor(255, 204, 0)}, {QPalette::All, QPalette::WindowText, Black}}));
    grid->addWidget(label_4, 6, 0, 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0, 1, 1);
    stackedWidget->addWidget(page);
}

// The system switch page. Under the header, the choice grid holds three columns: four country
// keys, the heating voltage, and caption/value pairs for the current state. Column 2 on the right
// holds the key captions in rows 1 to 5, and a status line fills row 6.
void Ui_WidgetMTDRailjet::setupPage3(QWidget* root)
{
    page_systemumstellung = Make<QWidget>(nullptr, "page_systemumstellung");
    QWidget* page = page_systemumstellung;
    auto* grid = MakeLayout<QGridLayout>(page, "gridLayout_6");
    grid->setVerticalSpacing(6);
    label_DateTime_4 = MakeHeader(page, "label_DateTime_4");
    grid->addWidget(label_DateTime_4, 0, 0, 1, 1);
    label_5 = MakeHeader(page, "label_5", 3);
    grid->addWidget(label_5, 0, 1, 1, 1);
    label_clock_4 = MakeHeader(page, "label_clock_4");
    grid->addWidget(label_clock_4, 0, 2, 1, 1);

    auto* choice = MakeLayout<QGridLayout>(nullptr, "gridLayout_7");
    auto* keys = MakeLayout<QVBoxLayout>(nullptr, "verticalLayout_keys");
    // Buttons are borderless and transparent, and turn blue while pressed or when they are the
    // default button.
    static const char* const Sheet =
        "QPushButton {\n   border:0px;\n\tbackground-color: rgba(255, 255, 255, 0);\n    min-width: 80px;\nmargin:0px\n\n}\n\n"
        "QPushButton:pressed {\n    background-color:  rgba(45, 54, 227, 227);\n}\n\nQPushButton:flat {\n"
        "    border: none; /* no border for a flat push button */\n}\n\nQPushButton:default {\n"
        "  background-color:  rgba(45, 54, 227, 227);\n}";
    QPushButton** lands[4] = {&pushButton_sys_obb, &pushButton_sys_db, &pushButton_sys_mav, &pushButton_sys_cysev};
    const char* const landNames[4] = {"pushButton_sys_obb", "pushButton_sys_db", "pushButton_sys_mav",
                                      "pushButton_sys_cysev"};
    // Icon resource names come from this separate array, not from the object names, so index 3
    // uses "sys_gysev" while the button is named pushButton_sys_cysev.
    const char* const iconNames[4] = {"sys_obb", "sys_db", "sys_mav", "sys_gysev"};
    // The group is parented to root, not to the page.
    buttonGroup = new QButtonGroup(root);
    buttonGroup->setObjectName(QString::fromUtf8("buttonGroup"));
    for (int i = 0; i < 4; ++i) {
        QPushButton* key = Make<QPushButton>(page, landNames[i]);
        // Only the second key gets a fixed 80 px minimum width. The other keys rely on the style
        // sheet's min-width.
        if (i == 1)
            key->setMinimumSize(QSize(80, 0));
        key->setStyleSheet(QString::fromUtf8(Sheet));
        QIcon icon;
        // For i = 0 this loads ":/icons/sys_obb" for the normal, off state and
        // ":/icons/sys_obb_sel" for the selected, on state.
        icon.addFile(QString(":/icons/%1").arg(iconNames[i]), QSize(), QIcon::Normal, QIcon::Off);
        icon.addFile(QString(":/icons/%1_sel").arg(iconNames[i]), QSize(), QIcon::Selected, QIcon::On);
        key->setIcon(icon);
        // The third key's icon is taller, 90 by 69, while the others are 90 by 62.
        key->setIconSize(i == 2 ? QSize(90, 69) : QSize(90, 62));
        key->setCheckable(false);
        // With auto-default on, a key can become the default button, and the style sheet's
        // :default rule then paints it blue.
        key->setAutoDefault(true);
        key->setDefault(false);
        if (i == 3)
            key->setFlat(false);
        buttonGroup->addButton(key);
        keys->addWidget(key);
        *lands[i] = key;
    }
    keys->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    choice->addLayout(keys, 0, 0, 1, 1);

    auto* heating = MakeLayout<QVBoxLayout>(nullptr, "verticalLayout_heating");
    label_16 = MakeLabel(page, "label_16", L(0, true, QFrame::NoFrame, QFrame::Plain, Centred));
    heating->addWidget(label_16);
    label_17 = MakeLabel(page, "label_17", L(0, false, QFrame::NoFrame, QFrame::Plain, Centred));
    // The heating column shows a picture from resources under its bold caption, followed by the
    // 1000 V and 1500 V boxes.
    label_17->setPixmap(QPixmap(QString::fromUtf8(":/icons/zuheizung_transparent")));
    heating->addWidget(label_17);
    label_zugheizung_1000 =
        MakeLabel(page, "label_zugheizung_1000", L(24, true, QFrame::Panel, QFrame::Sunken, Centred));
    label_zugheizung_1000->setAutoFillBackground(true);
    heating->addWidget(label_zugheizung_1000);
    label_zugheizung_1500 =
        MakeLabel(page, "label_zugheizung_1500", L(24, true, QFrame::Panel, QFrame::Sunken, Centred));
    label_zugheizung_1500->setAutoFillBackground(true);
    heating->addWidget(label_zugheizung_1500);
    heating->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    choice->addLayout(heating, 0, 1, 1, 1);

    auto* state = MakeLayout<QVBoxLayout>(nullptr, "verticalLayout_state");
    // Adds a bold centred caption and, under it, a value box with a two-pixel plain frame on a
    // white background. Both are added to the state column captured by reference.
    auto pair = [&](QLabel*& caption, const char* captionName, QLabel*& value, const char* valueName) {
        caption = MakeLabel(page, captionName, L(0, true, QFrame::NoFrame, QFrame::Plain, Centred));
        state->addWidget(caption);
        value = MakeLabel(page, valueName, L(0, false, QFrame::Panel, QFrame::Plain, Centred, 5));
        value->setLineWidth(2);
        value->setAutoFillBackground(true);
        value->setPalette(WhiteBoxPalette());
        state->addWidget(value);
    };
    pair(label_20, "label_20", label_sys_land, "label_sys_land");
    pair(label_21, "label_21", label_sys_stromabnehmer, "label_sys_stromabnehmer");
    pair(label_22, "label_22", label_zugsichrung, "label_zugsichrung");
    pair(label_23, "label_23", label_zugheizung, "label_zugheizung");
    choice->addLayout(state, 0, 2, 1, 1);
    // The three choice columns span rows 1 to 5 and columns 0 to 1, beside the key captions in
    // column 2.
    grid->addLayout(choice, 1, 0, 5, 2);

    label_grundbild_2 = MakeKeyLabel(page, "label_grundbild_2", 12, 1);
    label_grundbild_2->setAlignment(Centred);
    grid->addWidget(label_grundbild_2, 1, 2, 1, 1);
    label_auswahl_top = MakeKeyLabel(page, "label_auswahl_top", 12, 1);
    label_auswahl_top->setAlignment(Centred);
    grid->addWidget(label_auswahl_top, 2, 2, 1, 1);
    label_auswahl_bottom = MakeKeyLabel(page, "label_auswahl_bottom", 12, 1);
    label_auswahl_bottom->setAlignment(Centred);
    grid->addWidget(label_auswahl_bottom, 3, 2, 1, 1);
    // An empty 5 pt label occupies row 4 between the "select down" key and the apply key.
    label_34 = MakeLabel(page, "label_34", L(5, true, QFrame::NoFrame, QFrame::Plain, {}, -1, "Courier New"));
    grid->addWidget(label_34, 4, 2, 1, 1);
    label_auswahl_apply = MakeKeyLabel(page, "label_auswahl_apply", 12, 1, QColor(26, 0, 127));
    label_auswahl_apply->setAlignment(Centred);
    grid->addWidget(label_auswahl_apply, 5, 2, 1, 1);
    label_status3 = MakeLabel(page, "label_status3", L(10, false, QFrame::NoFrame, QFrame::Plain, {}, 3));
    grid->addWidget(label_status3, 6, 0, 1, 2);
    // The header row and row 4 get weight 1, and the other rows get weight 2.
    const int stretch[7] = {1, 2, 2, 2, 1, 2, 2};
    for (int row = 0; row < 7; ++row)
        grid->setRowStretch(row, stretch[row]);
    stackedWidget->addWidget(page);
}

// The functions page: below the header, six rows pair a right-aligned caption with a white state
// box. A current-limit value sits beside the last row, and a status line spans all three columns
// between two expanding spacers.
void Ui_WidgetMTDRailjet::setupPage4()
{
    page_funktionen = Make<QWidget>(nullptr, "page_funktionen");
    QWidget* page = page_funktionen;
    auto* grid = MakeLayout<QGridLayout>(page, "gridLayout_8");
    label_DateTime_5 = MakeHeader(page, "label_DateTime_5");
    grid->addWidget(label_DateTime_5, 0, 0, 1, 1);
    label_11 = MakeHeader(page, "label_11", 3);
    grid->addWidget(label_11, 0, 1, 1, 1);
    label_clock_5 = MakeHeader(page, "label_clock_5");
    grid->addWidget(label_clock_5, 0, 2, 1, 1);

    auto* modes = MakeLayout<QGridLayout>(nullptr, "gridLayout_9");
    modes->setContentsMargins(-1, 30, -1, -1);
    // Captions and states are paired by index, so row 0 pairs label with label_ebremse_erhoehung.
    QLabel** captions[6] = {&label, &label_12, &label_13, &label_14, &label_15, &label_18};
    const char* const captionNames[6] = {"label", "label_12", "label_13", "label_14", "label_15", "label_18"};
    QLabel** states[6] = {&label_ebremse_erhoehung, &label_uic_nachschiebebetrieb, &label_railjetbetrieb,
                          &label_waschfahrt, &label_beladefahrt, &label_oberstrimbegrenzung};
    const char* const stateNames[6] = {"label_ebremse_erhoehung", "label_uic_nachschiebebetrieb",
                                       "label_railjetbetrieb", "label_waschfahrt", "label_beladefahrt",
                                       "label_oberstrimbegrenzung"};
    for (int row = 0; row < 6; ++row) {
        *captions[row] = MakeLabel(page, captionNames[row], L(0, false, QFrame::NoFrame, QFrame::Plain, Right));
        modes->addWidget(*captions[row], row, 0, 1, 1);
        QLabel* state = MakeLabel(page, stateNames[row], L(0, false, QFrame::Panel, QFrame::Sunken, Centred));
        state->setAutoFillBackground(true);
        state->setPalette(WhiteBoxPalette());
        modes->addWidget(state, row, 1, 1, 1);
        *states[row] = state;
    }
    label_oberstrom = MakeLabel(page, "label_oberstrom", L(0, false, QFrame::Panel, QFrame::Sunken, Centred));
    label_oberstrom->setAutoFillBackground(true);
    label_oberstrom->setPalette(WhiteBoxPalette());
    // The current-limit value shares row 5 with the Oberstrombegrenzung state, in a third column.
    modes->addWidget(label_oberstrom, 5, 2, 1, 1);
    // The modes grid starts in column 1, so column 0 holds only the header's date cell.
    grid->addLayout(modes, 1, 1, 1, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1, 1, 1);
    label_status_funktion = MakeLabel(page, "label_status_funktion", L(0, false, QFrame::NoFrame, QFrame::Plain,
                                                                       Centred));
    label_status_funktion->setAutoFillBackground(true);
    grid->addWidget(label_status_funktion, 3, 0, 1, 3);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1, 1, 1);
    stackedWidget->addWidget(page);
}

// The workshop page: a header row, then a four-column grid where the value boxes sit in columns 1
// and 2. Their captions are on the left in column 0 or on the right in column 3.
void Ui_WidgetMTDRailjet::setupPage5()
{
    page_werkstatt = Make<QWidget>(nullptr, "page_werkstatt");
    QWidget* page = page_werkstatt;
    auto* grid = MakeLayout<QGridLayout>(page, "gridLayout_10");
    grid->setContentsMargins(1, 1, 1, 5);
    label_DateTime_7 = MakeLabel(page, "label_DateTime_7", L(14, false));
    grid->addWidget(label_DateTime_7, 0, 0, 1, 1);
    label_title = MakeLabel(page, "label_title", L(17, true, QFrame::NoFrame, QFrame::Plain, Centred));
    grid->addWidget(label_title, 0, 1, 1, 2);
    label_clock_7 = MakeLabel(page, "label_clock_7", L(14, false));
    grid->addWidget(label_clock_7, 0, 3, 1, 1);
    const Look value = L(0, false, QFrame::Panel, QFrame::Sunken, Centred);
    auto caption = [&](QLabel*& member, const char* name, int row, int column) {
        // Captions in column 0 are right-aligned and the others left-aligned, so each caption sits
        // against its box. For example, label_46 in column 3 is left-aligned next to the battery
        // voltage box.
        member = MakeLabel(page, name, L(0, false, QFrame::NoFrame, QFrame::Plain, column == 0 ? Right : Left));
        grid->addWidget(member, row, column, 1, 1);
    };
    auto box = [&](QLabel*& member, const char* name, int row, int column) {
        member = MakeLabel(page, name, value);
        grid->addWidget(member, row, column, 1, 1);
    };
    caption(label_43, "label_43", 1, 0);
    box(label_Geschwindigkeit, "label_Geschwindigkeit", 1, 1);
    box(label_Batteriespannung, "label_Batteriespannung", 1, 2);
    caption(label_46, "label_46", 1, 3);
    caption(label_44, "label_44", 2, 0);
    box(label_laufleistung, "label_laufleistung", 2, 1);
    box(label_63, "label_63", 2, 2);
    caption(label_49, "label_49", 3, 0);
    box(label_hauptschalter, "label_hauptschalter", 3, 1);
    box(label_fuehrerstand1, "label_fuehrerstand1", 3, 2);
    caption(label_52, "label_52", 3, 3);
    caption(label_50, "label_50", 4, 0);
    box(label_stromabnehmerstatus, "label_stromabnehmerstatus", 4, 1);
    box(label_fuehrerstand2, "label_fuehrerstand2", 4, 2);
    caption(label_64, "label_64", 4, 3);
    caption(label_47, "label_47", 5, 0);
    box(label_Zugsammelschiene, "label_Zugsammelschiene", 5, 1);
    box(label_ASG1_Steuerung, "label_ASG1_Steuerung", 5, 2);
    caption(label_54, "label_54", 5, 3);
    // Rows 6 to 8 have no caption in column 0. Only row 6 has a caption, in column 3.
    box(label_62, "label_62", 6, 1);
    box(label_ASG2_Steuerung, "label_ASG2_Steuerung", 6, 2);
    caption(label_55, "label_55", 6, 3);
    box(label_19, "label_19", 7, 1);
    box(label_57, "label_57", 7, 2);
    box(label_softwarestand, "label_softwarestand", 8, 1);
    box(label_58, "label_58", 8, 2);
    stackedWidget->addWidget(page);
}

// The primary current page: three value bars, an expanding spacer in column 6, the side column in
// column 7, and status labels in row 7, with the lamp row below.
void Ui_WidgetMTDRailjet::setupPage6()
{
    page_ui_primaerstrom = Make<QWidget>(nullptr, "page_ui_primaerstrom");
    QWidget* page = page_ui_primaerstrom;
    auto* grid = MakeLayout<QGridLayout>(page, "gridLayout_11");
    grid->setContentsMargins(1, 1, 1, -1);
    auto* inner = MakeLayout<QGridLayout>(nullptr, "gridLayout_12");
    auto* bars = MakeLayout<QGridLayout>(nullptr, "gridLayout_13");
    bars->setHorizontalSpacing(30);
    bars->setContentsMargins(30, -1, 50, 0);
    valueBar_spannung = MakeBar(page, "valueBar_spannung");
    bars->addWidget(valueBar_spannung, 0, 0, 1, 1);
    valueBar_primaerstrom = MakeBar(page, "valueBar_primaerstrom");
    bars->addWidget(valueBar_primaerstrom, 0, 1, 1, 1);
    valueBar_zugheizungstrom = MakeBar(page, "valueBar_zugheizungstrom");
    bars->addWidget(valueBar_zugheizungstrom, 0, 2, 1, 1);
    inner->addLayout(bars, 0, 1, 7, 5);
    inner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6, 1, 1);
    // The date and clock follow the names the clock update writes; the rest of the column
    // carries the column suffix "_3".
    QLabel* dateTime = nullptr;
    QLabel* clock = nullptr;
    QVBoxLayout* side = setupSideColumn(page, {&dateTime, &clock, &label_Zugnummer_3, &label_powerVerbrauch_3,
                                               &label_powerBack_3, &label_system_betrieb_3, &label_system_icon_3,
                                               &label_afb_speed_3},
                                        "_3", false);
    side->setContentsMargins(10, -1, 10, 25);
    // With suffix "_3" these two labels would be named label_DateTime_3 and label_clock_3, the
    // names page 2's header already uses. Renaming gives label_DateTime_6 and label_clock_6.
    dateTime->setObjectName(QString::fromUtf8("label_DateTime_6"));
    clock->setObjectName(QString::fromUtf8("label_clock_6"));
    label_DateTime_6 = dateTime;
    label_clock_6 = clock;
    inner->addLayout(side, 0, 7, 7, 1);
    label_status1_2 = MakeLabel(page, "label_status1_2", L(14, true, QFrame::NoFrame, QFrame::Plain, Centred, 5));
    inner->addWidget(label_status1_2, 7, 1, 1, 3);
    label_status2_2 = MakeLabel(page, "label_status2_2", L(0, true));
    inner->addWidget(label_status2_2, 7, 4, 1, 4);
    grid->addLayout(inner, 0, 0, 1, 1);
    // The lamps carry suffix "_7" although this is stack index 6.
    QLabel** lamps[7] = {&label_LM1_7, &label_LM2_7, &label_LM3_7, &label_LM4_7,
                         &label_LM5_7, &label_LM6_7, &label_LM7_7};
    grid->addLayout(setupLampRow(page, lamps, "_7"), 1, 0, 1, 1);
    grid->setRowStretch(0, 4);
    grid->setRowStretch(1, 1);
    stackedWidget->addWidget(page);
}

// Sets texts only, and reads every member pointer, so it must follow setupUi.
void Ui_WidgetMTDRailjet::retranslateUi(QWidget* WidgetMTDRailjet)
{
    WidgetMTDRailjet->setWindowTitle(Tr("Form"));
    // Index i fills label_button(i+1), and the last entry fills label_button0.
    const char* const captions[10] = {"", "W", "U/i-\nPrim", "Status", "", "Brems\nprobe", "SPUS\naus",
                                      "Ein-\ngabe", "", "Funk-\ntionen"};
    QLabel* const captionLabels[10] = {label_button1, label_button2, label_button3, label_button4, label_button5,
                                       label_button6, label_button7, label_button8, label_button9, label_button0};
    for (int i = 0; i < 10; ++i)
        captionLabels[i]->setText(Tr(captions[i]));

    // The seven text-bearing labels of one side column. The icon label is left out and cleared
    // separately below.
    struct Side
    {
        QLabel *dateTime, *clock, *zug, *verbrauch, *back, *betrieb, *afb;
    };
    // One entry per side column: pages 0, 1 and 6, in that order.
    for (const Side& s : {Side{label_DateTime, label_clock, label_Zugnummer, label_powerVerbrauch, label_powerBack,
                               label_system_betrieb, label_afb_speed},
                          Side{label_DateTime_2, label_clock_2, label_Zugnummer_2, label_powerVerbrauch_2,
                               label_powerBack_2, label_system_betrieb_2, label_afb_speed_2},
                          Side{label_DateTime_6, label_clock_6, label_Zugnummer_3, label_powerVerbrauch_3,
                               label_powerBack_3, label_system_betrieb_3, label_afb_speed_3}}) {
        s.dateTime->setText(Tr("Mo, 02.05.11"));
        s.clock->setText(Tr("clock"));
        s.zug->setText(Tr("Zug 83538"));
        s.verbrauch->setText(Tr("0 kWh"));
        s.back->setText(Tr("0 kWh"));
        // The betrieb label on page 1 stays empty, while the other two columns show "System".
        s.betrieb->setText(s.betrieb == label_system_betrieb_2 ? QString() : Tr("System"));
        s.afb->setText(Tr("AFB: 125 km/h"));
    }
    for (QLabel* icon : {label_system_icon, label_system_icon_2, label_system_icon_3})
        icon->setText(QString());
    // All 21 lamp labels, seven for each of pages 0, 1 and 6, start with no text.
    for (QLabel* lamp : {label_LM1, label_LM2, label_LM3, label_LM4, label_LM5, label_LM6, label_LM7,
                         label_LM1_2, label_LM2_2, label_LM3_2, label_LM4_2, label_LM5_2, label_LM6_2, label_LM7_2,
                         label_LM1_7, label_LM2_7, label_LM3_7, label_LM4_7, label_LM5_7, label_LM6_7, label_LM7_7})
        lamp->setText(QString());
    valueBarFM1->setText(Tr("Fahrmotor 1"));
    valueBarFM2->setText(Tr("Fahrmotor 2"));
    valueBarFM3->setText(Tr("Fahrmotor 3"));
    valueBarFM4->setText(Tr("Fahrmotor 4"));
    label_status1->setText(QString());
    label_status2->setText(QString());

    label_DateTime_3->setText(Tr("Di, 06.09.2017"));
    label_2->setText(Tr("Datum / Zeit setzen"));
    label_clock_3->setText(Tr("13:25:42"));
    label_3->setText(Tr("Datum"));
    label_grundbild->setText(Tr("Grundbild"));
    label_dayofweek->setText(QString());
    label_time->setText(Tr("06.08.17"));
    label_6->setText(Tr("Eingabe\nr\303\274ckw\303\244rts"));
    label_7->setText(Tr("Zeit"));
    label_8->setText(Tr("Eingabe\nvorw\303\244rts"));
    label_9->setText(Tr("13:24:48"));
    label_10->setText(Tr("Datum/Zeit\n\303\274ber-\nehmen"));
    label_4->setText(Tr("Datum und Zeit kann nicht ge\303\244ndert werden,\nda diese Daten vom System bereit "
                        "gestellt werden."));

    label_DateTime_4->setText(Tr("Di, 06.09.2017"));
    label_5->setText(Tr("Systemumschaltung"));
    label_clock_4->setText(Tr("13:25:42"));
    // The country keys show only their icons.
    for (QPushButton* key : {pushButton_sys_obb, pushButton_sys_db, pushButton_sys_mav, pushButton_sys_cysev})
        key->setText(QString());
    label_16->setText(Tr("Zugheiz-\nspannung"));
    label_17->setText(QString());
    label_zugheizung_1000->setText(Tr("1000V"));
    label_zugheizung_1500->setText(Tr("1500V"));
    label_20->setText(Tr("System\nLand"));
    label_sys_land->setText(Tr("\303\226BB"));
    label_21->setText(Tr("Stromabnehmer"));
    label_sys_stromabnehmer->setText(Tr("\303\226BB"));
    label_22->setText(Tr("Zugsicherung"));
    label_zugsichrung->setText(Tr("PZB/LZB"));
    label_23->setText(Tr("Zugheizung"));
    label_zugheizung->setText(Tr("1000V"));
    label_grundbild_2->setText(Tr("Grund-\nbild"));
    label_auswahl_top->setText(Tr("Auswahl\nhinauf"));
    label_auswahl_bottom->setText(Tr("Auswahl\nhinunter"));
    label_34->setText(QString());
    label_auswahl_apply->setText(Tr("Auswahl\n\303\274ber-\nnehmen"));
    label_status3->setText(QString());

    label_DateTime_5->setText(Tr("Di, 06.09.2017"));
    label_11->setText(Tr("Systemumschaltung"));
    label_clock_5->setText(Tr("13:25:42"));
    label->setText(Tr("E-Bremse Erh\303\266hung:"));
    label_12->setText(Tr("UIC-Nachschiebebetrieb:"));
    label_13->setText(Tr("Railjet-Betrieb:"));
    label_14->setText(Tr("Waschfahrt:"));
    label_15->setText(Tr("Beladefahrt:"));
    label_18->setText(Tr("Oberstrombegrenzung:"));
    // All six function states start as "aus".
    for (QLabel* state : {label_ebremse_erhoehung, label_uic_nachschiebebetrieb, label_railjetbetrieb,
                          label_waschfahrt, label_beladefahrt, label_oberstrimbegrenzung})
        state->setText(Tr("aus"));
    label_oberstrom->setText(Tr("600A"));
    label_status_funktion->setText(Tr("E-Bremse Erh\303\266hung einschalten, bitte mit Taste \"E\" best\303\244tigen"));

    label_DateTime_7->setText(Tr("02.05.2011"));
    label_title->setText(Tr("Hauptdaten"));
    label_clock_7->setText(Tr("13:32:03"));
    label_43->setText(Tr("Geschwindigkeit"));
    label_Geschwindigkeit->setText(Tr("75 km/h"));
    label_Batteriespannung->setText(Tr("110.0 V ="));
    label_46->setText(Tr("Batteriespannung"));
    label_44->setText(Tr("Laufleistung"));
    label_laufleistung->setText(Tr("410000 km"));
    label_49->setText(Tr("Hauptschalter"));
    label_hauptschalter->setText(Tr("Ein"));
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
    label_ASG2_Steuerung->setText(Tr("Bereit"));
    label_55->setText(Tr("ASG2 Steuerung"));
    // These value boxes on the workshop page start empty.
    for (QLabel* empty : {label_63, label_62, label_19, label_57, label_softwarestand, label_58})
        empty->setText(QString());

    valueBar_spannung->setText(Tr("Spannung"));
    valueBar_primaerstrom->setText(Tr("Prim\303\244rstrom"));
    valueBar_zugheizungstrom->setText(Tr("Zugh.Strom"));
    label_status1_2->setText(QString());
    label_status2_2->setText(QString());
}
