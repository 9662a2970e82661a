/*
 * Builds the ÖBB 8090 display in its form widget: a stacked widget whose first page is the
 * operating screen, then an empty black page and a load-screen page with one picture label. The
 * operating screen is one grid: two stacks for the speed and effort dials, with CabMenuPages
 * adding its pages behind them, the LZB bar and a narrow field column at the left, thirteen
 * indicators plus the Sifa field, three status rows and ten soft keys. Helpers in the anonymous
 * namespace supply palettes, fonts and the recurring label setups; retranslateUi sets or clears
 * every text, and slots are connected last by object name.
 */
#include "Ui_Widget_OEBB8090.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "ClickedLabelRailjet.h"
#include "LZBDisplayRailjet.h"
#include "LabelRailjet.h"
#include "Speedometer.h"
#include "ZugkraftDisplay.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMetaObject>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Serves both as the form's default object name and as the translation context for this form and
// its menu pages.
const char* const Context = "Widget_OEBB8090";

using CabForm::Make;
using CabForm::Policy;

// With a parent the layout is installed on that widget; without one it stays free until addLayout
// places it inside another layout.
template <typename T>
T* MakeLayout(QWidget* parent, const char* objectName)
{
    T* layout = parent ? new T(parent) : new T();
    layout->setObjectName(QString::fromLatin1(objectName));
    return layout;
}

// White text on black for the screen; disabled text turns grey.
QPalette ScreenPalette()
{
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor grey(120, 120, 120);
    return CabPalette::Make({{QPalette::All, QPalette::WindowText, white},
                             {QPalette::All, QPalette::Text, white},
                             {QPalette::All, QPalette::Base, black},
                             {QPalette::All, QPalette::Window, black},
                             {QPalette::Disabled, QPalette::WindowText, grey},
                             {QPalette::Disabled, QPalette::Text, grey}});
}

// The keys are light grey. Their captions took the screen's white (2.4:1 on the grey): they
// take the colour that reads on their grey.
QPalette SoftKeyPalette()
{
    const QColor grey(167, 167, 167);
    // ScreenPalette is built here only to read its text colour, so the candidate caption follows
    // the screen's white.
    const QColor caption = CabPalette::ReadableText(grey, ScreenPalette().color(QPalette::WindowText));
    return CabPalette::Make({{QPalette::All, QPalette::Window, grey},
                             {QPalette::All, QPalette::WindowText, caption},
                             {QPalette::All, QPalette::Base, QColor(0, 0, 0)},
                             {QPalette::Disabled, QPalette::Base, grey}});
}

QPalette LzbBarPalette()
{
    const QColor black(0, 0, 0);
    // A black bar with a white base; when disabled, the base turns black too.
    return CabPalette::Make({{QPalette::All, QPalette::Window, black},
                             {QPalette::All, QPalette::Base, QColor(255, 255, 255)},
                             {QPalette::Disabled, QPalette::Base, black}});
}

QFont PointSize(int size)
{
    QFont font;
    font.setPointSize(size);
    return font;
}

QFont Bold()
{
    QFont font;
    font.setBold(true);
    // Weight 75 is Qt's bold weight, matching setBold.
    font.setWeight(75);
    return font;
}

// A field of the operating page: filled, with its frame flag and, when asked, centred.
LabelRailjet* ScreenLabel(QWidget* parent, const char* name, int frame, bool centred)
{
    auto* label = Make<LabelRailjet>(parent, name);
    label->setAutoFillBackground(true);
    label->setFrameShape(frame);
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

// The narrow column at the left: no horizontal stretch, one share of the height.
LabelRailjet* LeftColumnLabel(QWidget* parent, const char* name, bool centred)
{
    LabelRailjet* label = ScreenLabel(parent, name, 1, centred);
    label->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 1, label));
    return label;
}

}

void Ui_Widget_OEBB8090::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QString::fromLatin1(Context));
    form->resize(731, 541);
    form->setPalette(ScreenPalette());
    // The window's own face stays: a font without a family would give it the desktop's.
    form->setFont(CabForm::Font(11, form->font().family()));
    gridLayout = MakeLayout<QGridLayout>(form, "gridLayout");
    // No spacing or margins, so the stack fills the window to its edges.
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = Make<QStackedWidget>(form, "stackedWidget");

    // Made without a parent; adding it to the stack near the end of setupUi gives it one, as for
    // the other pages.
    page_main = Make<QWidget>(nullptr, "page_main");
    gridLayout_16 = MakeLayout<QGridLayout>(page_main, "gridLayout_16");
    gridLayout_16->setSpacing(0);
    gridLayout_16->setContentsMargins(0, 0, 0, 0);
    label_2 = LeftColumnLabel(page_main, "label_2", true);
    gridLayout_16->addWidget(label_2, 0, 1);

    // The speed dial with the clock in its top right corner.
    stackedWidget_left = Make<QStackedWidget>(page_main, "stackedWidget_left");
    page_speedometer = Make<QWidget>(nullptr, "page_speedometer");
    gridLayout_7 = MakeLayout<QGridLayout>(page_speedometer, "gridLayout_7");
    gridLayout_7->setSpacing(0);
    gridLayout_7->setContentsMargins(0, 0, 0, 0);
    widget_speedometer = Make<Speedometer>(page_speedometer, "widget_speedometer");
    widget_speedometer->setSizePolicy(
        Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 0, widget_speedometer));
    widget_speedometer->setFont(Bold());
    widget_speedometer->setAutoFillBackground(true);
    // The layout sits on the dial itself, so the clock is drawn over the dial; the expanding
    // spacer to its left and the one below push it into the top right corner.
    gridLayout_3 = MakeLayout<QGridLayout>(widget_speedometer, "gridLayout_3");
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout_3->addItem(horizontalSpacer, 0, 0);
    label_clock = Make<QLabel>(widget_speedometer, "label_clock");
    gridLayout_3->addWidget(label_clock, 0, 1);
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_3->addItem(verticalSpacer, 1, 1);
    gridLayout_7->addWidget(widget_speedometer, 0, 0);
    stackedWidget_left->addWidget(page_speedometer);

    // The effort dial.
    stackedWidget_right = Make<QStackedWidget>(page_main, "stackedWidget_right");
    page_zugkraft = Make<QWidget>(nullptr, "page_zugkraft");
    gridLayout_4 = MakeLayout<QGridLayout>(page_zugkraft, "gridLayout_4");
    gridLayout_4->setSpacing(0);
    gridLayout_4->setContentsMargins(0, 0, 0, 0);
    widget_zugkraft = Make<ZugkraftDisplay>(page_zugkraft, "widget_zugkraft");
    widget_zugkraft->setFont(PointSize(13));
    widget_zugkraft->setAutoFillBackground(true);
    gridLayout_4->addWidget(widget_zugkraft, 0, 0);
    stackedWidget_right->addWidget(page_zugkraft);

    // The pages behind the dials, then the stacks into the screen.
    menuPages.setupUi(stackedWidget_left, stackedWidget_right);
    // Both stacks span rows 0 to 5, the left one over columns 2–8 and the right one over 9–15.
    gridLayout_16->addWidget(stackedWidget_left, 0, 2, 6, 7);
    gridLayout_16->addWidget(stackedWidget_right, 0, 9, 6, 7);

    label_lzb_display = Make<LZBDisplayRailjet>(page_main, "label_lzb_display");
    // Vertical stretch 2 gives the bar the largest share of the left column's spare height; the
    // minimum keeps it at least 60 pixels wide across rows 1 to 4.
    label_lzb_display->setSizePolicy(
        Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 2, label_lzb_display));
    label_lzb_display->setMinimumSize(60, 0);
    label_lzb_display->setPalette(LzbBarPalette());
    label_lzb_display->setFont(PointSize(10));
    label_lzb_display->setAutoFillBackground(true);
    label_lzb_display->setFrameShape(QFrame::Panel);
    label_lzb_display->setAlignment(Qt::AlignCenter);
    gridLayout_16->addWidget(label_lzb_display, 1, 1, 4, 1);
    label_63 = ScreenLabel(page_main, "label_63", 2, false);
    label_63->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 0, label_63));
    gridLayout_16->addWidget(label_63, 5, 1);
    label_8 = LeftColumnLabel(page_main, "label_8", true);
    gridLayout_16->addWidget(label_8, 6, 1);

    // The indicator row.
    LabelRailjet** fields[13] = {&label_lm1, &label_lm2, &label_lm3,  &label_lm4,  &label_lm5,
                                 &label_lm6, &label_lm7, &label_lm8,  &label_lm9,  &label_lm10,
                                 &label_lm11, &label_lm12, &label_lm13};
    // Fields go to columns 2 to 14 of row 6; each name is built from the index, e.g. i = 9 gives
    // "label_lm10", matching fields[9]. The chained assignment stores each label both in its
    // member and in field.
    for (int i = 0; i < 13; ++i) {
        const QByteArray name = "label_lm" + QByteArray::number(i + 1);
        LabelRailjet* field = *fields[i] = ScreenLabel(page_main, name.constData(), 1, true);
        // Horizontal stretch 2 per indicator; the Sifa field below gets 3, so it grows half as
        // much again.
        field->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 2, 0, field));
        gridLayout_16->addWidget(field, 6, 2 + i);
    }
    for (LabelRailjet* small : {label_lm7, label_lm10, label_lm12, label_lm13})
        small->setFont(PointSize(10));
    label_lm8->setMinimumSize(0, 0);
    label_lm11->setScaledContents(true);
    label_lm2->setStyleSheet(QString());
    label_sifa = ScreenLabel(page_main, "label_sifa", 1, true);
    label_sifa->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 3, 0, label_sifa));
    gridLayout_16->addWidget(label_sifa, 6, 15);

    // The status lines, each row with its field in the left column.
    label_30 = LeftColumnLabel(page_main, "label_30", false);
    gridLayout_16->addWidget(label_30, 7, 1);
    // Rows 7 to 9 repeat one shape: a left-column field in column 1, a left status line over
    // columns 2–8 and a right one over 9–14, while column 15 holds label_1 and label_system across
    // all three rows.
    label_status_left_1 = ScreenLabel(page_main, "label_status_left_1", 1, true);
    gridLayout_16->addWidget(label_status_left_1, 7, 2, 1, 7);
    label_status_right_1 = ScreenLabel(page_main, "label_status_right_1", 1, true);
    gridLayout_16->addWidget(label_status_right_1, 7, 9, 1, 6);
    // No parent, since addLayout below takes it into the grid.
    verticalLayout = MakeLayout<QVBoxLayout>(nullptr, "verticalLayout");
    verticalLayout->setSpacing(0);
    label_1 = ScreenLabel(page_main, "label_1", 1, true);
    verticalLayout->addWidget(label_1);
    label_system = ScreenLabel(page_main, "label_system", 1, false);
    verticalLayout->addWidget(label_system);
    gridLayout_16->addLayout(verticalLayout, 7, 15, 3, 1);
    label_7 = LeftColumnLabel(page_main, "label_7", true);
    gridLayout_16->addWidget(label_7, 8, 1);
    label_status_left_2 = ScreenLabel(page_main, "label_status_left_2", 1, true);
    gridLayout_16->addWidget(label_status_left_2, 8, 2, 1, 7);
    label_status_right_2 = ScreenLabel(page_main, "label_status_right_2", 1, true);
    gridLayout_16->addWidget(label_status_right_2, 8, 9, 1, 6);
    label_4 = LeftColumnLabel(page_main, "label_4", true);
    gridLayout_16->addWidget(label_4, 9, 1);
    label_status_left_3 = ScreenLabel(page_main, "label_status_left_3", 1, true);
    gridLayout_16->addWidget(label_status_left_3, 9, 2, 1, 7);
    label_status_right_3 = ScreenLabel(page_main, "label_status_right_3", 1, true);
    gridLayout_16->addWidget(label_status_right_3, 9, 9, 1, 6);

    // The soft keys.
    horizontalLayout_7 = MakeLayout<QHBoxLayout>(nullptr, "horizontalLayout_7");
    horizontalLayout_7->setSpacing(0);
    // Built once and shared by all ten keys.
    const QPalette softKeys = SoftKeyPalette();
    // Runs 1 to 9 and ends with label_menu0, so index 9 is label_menu0; keyNames must follow the
    // same order.
    ClickedLabelRailjet** keys[10] = {&label_menu1, &label_menu2, &label_menu3, &label_menu4, &label_menu5,
                                      &label_menu6, &label_menu7, &label_menu8, &label_menu9, &label_menu0};
    const char* keyNames[10] = {"label_menu1", "label_menu2", "label_menu3", "label_menu4", "label_menu5",
                                "label_menu6", "label_menu7", "label_menu8", "label_menu9", "label_menu0"};
    for (int i = 0; i < 10; ++i) {
        ClickedLabelRailjet* key = *keys[i] = Make<ClickedLabelRailjet>(page_main, keyNames[i]);
        // The first four keys, label_menu1 to label_menu4, get a minimum of 60 × 40 and frame 1;
        // the other six get frame 2.
        if (i < 4)
            key->setMinimumSize(60, 40);
        key->setPalette(softKeys);
        key->setFont(Bold());
        key->setAutoFillBackground(true);
        key->setFrameShape(i < 4 ? 1 : 2);
        key->setAlignment(Qt::AlignCenter);
        // Indices 0, 2 and 3 are label_menu1, label_menu3 and label_menu4; label_menu2 keeps the
        // default cursor.
        if (i == 0 || i == 2 || i == 3)
            key->setCursor(Qt::OpenHandCursor);
        horizontalLayout_7->addWidget(key);
    }
    // The keys fill row 10 across columns 1 to 15.
    gridLayout_16->addLayout(horizontalLayout_7, 10, 1, 1, 15);
    // Stack indices follow the order of addWidget: operating page 0, black page 1, load screen 2,
    // and the operating page, added first, is the one shown.
    stackedWidget->addWidget(page_main);

    page_black = Make<QWidget>(nullptr, "page_black");
    stackedWidget->addWidget(page_black);

    page_loadscreen = Make<QWidget>(nullptr, "page_loadscreen");
    gridLayout_2 = MakeLayout<QGridLayout>(page_loadscreen, "gridLayout_2");
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    label_pix = Make<QLabel>(page_loadscreen, "label_pix");
    gridLayout_2->addWidget(label_pix, 0, 0);
    stackedWidget->addWidget(page_loadscreen);

    // Row 1, column 0 of the outer grid; nothing is placed in row 0.
    gridLayout->addWidget(stackedWidget, 1, 0);

    retranslateUi(form);
    // Leaves the list with no current row once its texts are set.
    menuPages.listWidget_BRH->setCurrentRow(-1);
    // Comes last because it matches the form's slots by the object names of its children, so every
    // child needs its name by now.
    QMetaObject::connectSlotsByName(form);
}

void Ui_Widget_OEBB8090::retranslateUi(QWidget* form)
{
    form->setWindowTitle(CabForm::Tr(Context, "Form"));
    // The operating page's fields start empty; the display fills some of them.
    for (LabelRailjet* empty :
         {label_2,    label_63,   label_8,    label_lm1,  label_lm2,  label_lm3,  label_lm4,
          label_lm5,  label_lm6,  label_lm7,  label_lm8,  label_lm9,  label_lm10, label_lm11,
          label_lm12, label_lm13, label_sifa, label_30,   label_status_left_1, label_status_right_1,
          label_1,    label_system, label_7,  label_status_left_2, label_status_right_2, label_4,
          label_status_left_3, label_status_right_3})
        empty->setText(QString());
    label_lzb_display->setText(QString());
    // A sample time, passed through the translator like the key captions.
    label_clock->setText(CabForm::Tr(Context, "23:00:16"));
    label_menu1->setText(QString());
    label_menu2->setText(CabForm::Tr(Context, "Haupt"));
    // The line break splits the caption over two lines of the key.
    label_menu3->setText(CabForm::Tr(Context, "Over-\nride"));
    label_menu4->setText(CabForm::Tr(Context, "Daten"));
    label_menu5->setText(CabForm::Tr(Context, "Spezial"));
    for (ClickedLabelRailjet* empty : {label_menu6, label_menu7, label_menu8, label_menu9, label_menu0})
        empty->setText(QString());
    label_pix->setText(QString());
    // The menu pages translate under this form's context.
    menuPages.retranslateUi(Context);
}
