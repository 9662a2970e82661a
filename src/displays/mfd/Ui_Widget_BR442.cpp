/*
 * Builds the BR442 cab screen inside a host widget and sets its texts. An outer stack holds three
 * pages: the main page at index 0, a black page at 1 and a load screen at 2. The main page is one
 * grid holding a left column of labels, two inner stacks for the speed and effort dials, a lamp
 * row, status lines, a door/system column and a bottom bar of ten touch keys. menuPages adds its
 * own pages to the two dial stacks and translates them with the same context. setupUi sets texts
 * and start pages before calling connectSlotsByName, so auto-connection runs last and sees every
 * named child.
 */
#include "Ui_Widget_BR442.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "ClickedLabelRailjet.h"
#include "LZBDisplayRailjet.h"
#include "LabelRailjet.h"
#include "ScreenInfo.h"
#include "Speedometer.h"
#include "ZugkraftDisplay.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMetaObject>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Serves as the host's default object name and as the translation context for every text,
// including those set by menuPages.
const char* const Context = "Widget_BR442";
// Pixels between a key's caption and its frame rectangle.
constexpr int KeyMargin = 3;

using CabForm::Make;
using CabForm::MakeLayout;
using CabForm::Policy;

// Gives white text on black in every colour group, except grey text when disabled. SoftKeyPalette
// also reads its text colour.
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

// The keys are light grey on either screen. Their captions took the screen's text colour, which
// is white on the dark screen the display opens with (2.4:1 on the grey): they keep the colour
// that reads on their grey whatever the screen's mode.
QPalette SoftKeyPalette()
{
    const QColor grey(167, 167, 167);
    // CabPalette::ReadableText is given the key grey and the screen's white text; its result
    // becomes the caption colour in every group.
    const QColor caption = CabPalette::ReadableText(grey, ScreenPalette().color(QPalette::WindowText));
    return CabPalette::Make({{QPalette::All, QPalette::Window, grey},
                             {QPalette::All, QPalette::WindowText, caption},
                             {QPalette::All, QPalette::Base, QColor(0, 0, 0)},
                             {QPalette::Disabled, QPalette::Base, grey}});
}

// Only the point size is set, so a widget given this font keeps its parent's other font attributes
// under Qt's font resolution.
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
    font.setWeight(75);
    return font;
}

// The frame value is passed unchanged to setFrameShape. This file uses only 1 and 2.
LabelRailjet* ScreenLabel(QWidget* parent, const char* name, int frame, bool centred)
{
    auto* label = Make<LabelRailjet>(parent, name);
    label->setAutoFillBackground(true);
    label->setFrameShape(frame);
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

}

void Ui_Widget_BR442::setupUi(QWidget* host)
{
    // Names the host only when the caller has not already named it.
    if (host->objectName().isEmpty())
        host->setObjectName(QString::fromLatin1(Context));
    host->resize(731, 589);
    host->setPalette(ScreenPalette());
    host->setFont(PointSize(11));
    gridLayout = MakeLayout<QGridLayout>(host, "gridLayout");
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = Make<QStackedWidget>(host, "stackedWidget");
    stackedWidget->setAutoFillBackground(true);

    // Created without a parent; addWidget later reparents it to the stack.
    page_main = Make<QWidget>(nullptr, "page_main");
    gridLayout_16 = MakeLayout<QGridLayout>(page_main, "gridLayout_16");
    gridLayout_16->setSpacing(0);
    gridLayout_16->setContentsMargins(0, 0, 0, 0);

    // This policy is shared by the left-column labels above and below the LZB display.
    const QSizePolicy leftColumn = Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 1);
    label_2 = ScreenLabel(page_main, "label_2", 1, true);
    label_2->setSizePolicy(leftColumn);
    gridLayout_16->addWidget(label_2, 0, 1);
    label_lzb_display = Make<LZBDisplayRailjet>(page_main, "label_lzb_display");
    label_lzb_display->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 2));
    label_lzb_display->setMinimumSize(60, 0);
    label_lzb_display->setFont(PointSize(10));
    label_lzb_display->setAutoFillBackground(true);
    label_lzb_display->setFrameShape(QFrame::Panel);
    label_lzb_display->setAlignment(Qt::AlignCenter);
    // Spans rows 1 to 4 of column 1, between label_2 and label_63.
    gridLayout_16->addWidget(label_lzb_display, 1, 1, 4, 1);
    label_63 = ScreenLabel(page_main, "label_63", 2, false);
    label_63->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 0));
    gridLayout_16->addWidget(label_63, 5, 1);
    label_8 = ScreenLabel(page_main, "label_8", 1, true);
    label_8->setSizePolicy(leftColumn);
    gridLayout_16->addWidget(label_8, 6, 1);
    label_30 = ScreenLabel(page_main, "label_30", 1, false);
    label_30->setSizePolicy(leftColumn);
    gridLayout_16->addWidget(label_30, 7, 1);
    label_7 = ScreenLabel(page_main, "label_7", 1, true);
    label_7->setSizePolicy(leftColumn);
    gridLayout_16->addWidget(label_7, 8, 1);
    label_4 = ScreenLabel(page_main, "label_4", 1, true);
    label_4->setSizePolicy(leftColumn);
    gridLayout_16->addWidget(label_4, 9, 1);

    // The speed dial with the clock in its top right corner.
    stackedWidget_left = Make<QStackedWidget>(page_main, "stackedWidget_left");
    page_speedometer = Make<QWidget>(nullptr, "page_speedometer");
    gridLayout_7 = MakeLayout<QGridLayout>(page_speedometer, "gridLayout_7");
    gridLayout_7->setSpacing(0);
    gridLayout_7->setContentsMargins(0, 0, 0, 0);
    widget_speedometer = Make<Speedometer>(page_speedometer, "widget_speedometer");
    widget_speedometer->setSizePolicy(
        Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 2, widget_speedometer));
    widget_speedometer->setFont(Bold());
    widget_speedometer->setAutoFillBackground(true);
    gridLayout_3 = MakeLayout<QGridLayout>(widget_speedometer, "gridLayout_3");
    // The expanding spacer to the left and the one below push the clock into the dial's top right
    // corner.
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
    widget_zugkraft->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 2, widget_zugkraft));
    widget_zugkraft->setFont(PointSize(13));
    widget_zugkraft->setAutoFillBackground(true);
    gridLayout_4->addWidget(widget_zugkraft, 0, 0);
    stackedWidget_right->addWidget(page_zugkraft);

    // The pages behind the dials, then the stacks into the screen.
    menuPages.setupUi(stackedWidget_left, stackedWidget_right);
    // Both stacks cover rows 0 to 5; the left stack takes columns 2 to 8 and the right stack
    // columns 9 to 15.
    gridLayout_16->addWidget(stackedWidget_left, 0, 2, 6, 7);
    gridLayout_16->addWidget(stackedWidget_right, 0, 9, 6, 7);

    // The lamp row.
    LabelRailjet** lamps[13] = {&label_lm1, &label_lm2, &label_lm3, &label_lm4,  &label_lm5,
                                &label_lm6, &label_lm7, &label_lm8, &label_lm9,  &label_lm10,
                                &label_lm11, &label_lm12, &label_lm13};
    for (int i = 0; i < 13; ++i) {
        const QByteArray name = "label_lm" + QByteArray::number(i + 1);
        // The value is written through the member's address, so label_lm1 to label_lm13 are set
        // and can be used below. Lamp i sits in column 2+i, which gives columns 2 to 14; column 15
        // is left for label_sifa.
        LabelRailjet* lamp = *lamps[i] = ScreenLabel(page_main, name.constData(), 1, true);
        lamp->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 2, 0, lamp));
        gridLayout_16->addWidget(lamp, 6, 2 + i);
    }
    // Must follow the loop, because these members are set only inside it.
    for (LabelRailjet* small : {label_lm7, label_lm10, label_lm12, label_lm13})
        small->setFont(PointSize(10));
    label_lm11->setScaledContents(true);
    label_sifa = ScreenLabel(page_main, "label_sifa", 1, true);
    label_sifa->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 3, 0, label_sifa));
    gridLayout_16->addWidget(label_sifa, 6, 15);

    // The status lines.
    LabelRailjet** leftLines[3] = {&label_status_left_1, &label_status_left_2, &label_status_left_3};
    LabelRailjet** rightLines[3] = {&label_status_right_1, &label_status_right_2, &label_status_right_3};
    // Rows 7 to 9: left lines span columns 2 to 8 and right lines columns 9 to 14, leaving column
    // 15 for the door/system stack.
    for (int i = 0; i < 3; ++i) {
        const QByteArray number = QByteArray::number(i + 1);
        *leftLines[i] = ScreenLabel(page_main, ("label_status_left_" + number).constData(), 1, true);
        gridLayout_16->addWidget(*leftLines[i], 7 + i, 2, 1, 7);
        *rightLines[i] = ScreenLabel(page_main, ("label_status_right_" + number).constData(), 1, true);
        gridLayout_16->addWidget(*rightLines[i], 7 + i, 9, 1, 6);
    }
    // Made without a parent; addLayout on the grid takes it over, and the labels inside are
    // parented to page_main directly.
    verticalLayout = MakeLayout<QVBoxLayout>(nullptr, "verticalLayout");
    verticalLayout->setSpacing(0);
    label_tuer = ScreenLabel(page_main, "label_tuer", 1, true);
    verticalLayout->addWidget(label_tuer);
    label_system = ScreenLabel(page_main, "label_system", 1, false);
    verticalLayout->addWidget(label_system);
    gridLayout_16->addLayout(verticalLayout, 7, 15, 3, 1);

    // The touch-key bar.
    horizontalLayout_7 = MakeLayout<QHBoxLayout>(nullptr, "horizontalLayout_7");
    horizontalLayout_7->setSpacing(0);
    const QPalette softKeys = SoftKeyPalette();
    // Key captions run 1 to 9 and then 0, and keyNames must match this array index for index.
    ClickedLabelRailjet** keys[10] = {&label_menu1, &label_menu2, &label_menu3, &label_menu4, &label_menu5,
                                      &label_menu6, &label_menu7, &label_menu8, &label_menu9, &label_menu0};
    const char* keyNames[10] = {"label_menu1", "label_menu2", "label_menu3", "label_menu4", "label_menu5",
                                "label_menu6", "label_menu7", "label_menu8", "label_menu9", "label_menu0"};
    // The keys' fonts grow with the screen's DPI ratio, and so do the keys; a margin keeps the
    // captions clear of the key's frame rectangle.
    const double ratio = ScreenInfo::DpiRatio();
    // std::trunc drops the fraction: a ratio of 1.5 gives 90x60 and a ratio of 1.25 gives 75x50,
    // while 1.1 gives 66x44.
    const QSize keySize(int(std::trunc(60 * ratio)), int(std::trunc(40 * ratio)));
    for (int i = 0; i < 10; ++i) {
        ClickedLabelRailjet* key = *keys[i] = Make<ClickedLabelRailjet>(page_main, keyNames[i]);
        // Only label_menu1 to label_menu4 get the minimum size and frame 1; the other six get
        // frame 2.
        if (i < 4)
            key->setMinimumSize(keySize);
        key->setMargin(KeyMargin);
        key->setPalette(softKeys);
        key->setFont(Bold());
        key->setAutoFillBackground(true);
        key->setAlignment(Qt::AlignCenter);
        key->setFrameShape(i < 4 ? 1 : 2);
        // Indices 0, 2 and 3 are label_menu1, label_menu3 and label_menu4.
        if (i == 0 || i == 2 || i == 3)
            key->setCursor(Qt::OpenHandCursor);
        horizontalLayout_7->addWidget(key);
    }
    // The key bar fills row 10 across columns 1 to 15.
    gridLayout_16->addLayout(horizontalLayout_7, 10, 1, 1, 15);
    stackedWidget->addWidget(page_main);

    page_black = Make<QWidget>(nullptr, "page_black");
    gridLayout_17 = MakeLayout<QGridLayout>(page_black, "gridLayout_17");
    label = Make<QLabel>(page_black, "label");
    gridLayout_17->addWidget(label, 0, 0);
    stackedWidget->addWidget(page_black);

    page_loadscreen = Make<QWidget>(nullptr, "page_loadscreen");
    gridLayout_2 = MakeLayout<QGridLayout>(page_loadscreen, "gridLayout_2");
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    label_pix = Make<QLabel>(page_loadscreen, "label_pix");
    gridLayout_2->addWidget(label_pix, 0, 0);
    stackedWidget->addWidget(page_loadscreen);

    // Row 1, column 0 of the outer grid.
    gridLayout->addWidget(stackedWidget, 1, 0);

    // Texts and start pages are set before auto-connection, and connectSlotsByName comes last so
    // it can find every child by its object name.
    retranslateUi(host);
    stackedWidget->setCurrentIndex(0);
    stackedWidget_left->setCurrentIndex(0);
    stackedWidget_right->setCurrentIndex(0);
    // Row -1 leaves the BRH list with no current row.
    menuPages.listWidget_BRH->setCurrentRow(-1);
    QMetaObject::connectSlotsByName(host);
}

// The host parameter is unused. Only the clock and three key captions are set here, and the "\n"
// in label_menu6 breaks its caption over two lines; menuPages sets its own texts under the same
// context.
void Ui_Widget_BR442::retranslateUi(QWidget*)
{
    label_clock->setText(CabForm::Tr(Context, "23:00:16"));
    label_menu5->setText(CabForm::Tr(Context, "Parken"));
    label_menu6->setText(CabForm::Tr(Context, "Ein\nDisplay"));
    label_menu0->setText(CabForm::Tr(Context, "Netz"));
    menuPages.retranslateUi(Context);
}
