#include "Ui_WidgetMFA.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "ClickedLabelRailjet.h"
#include "LZBDisplayRailjet.h"
#include "LabelRailjet.h"
#include "Speedometer.h"
#include "ZugkraftDisplay.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QIcon>
#include <QMetaObject>
#include <QPixmap>

using CabForm::Font;
using CabForm::Make;
using CabForm::Policy;
using CabPalette::Entry;

namespace {
const QPalette::ColorGroup Active = QPalette::Active;
const QPalette::ColorGroup Inactive = QPalette::Inactive;
const QPalette::ColorGroup Disabled = QPalette::Disabled;
const QPalette::ColorGroup All = QPalette::All;
const QColor kKeyBlue(0, 85, 255);
const QColor kDisabledText(120, 120, 120);

QPalette WindowPalette()
{
    return CabPalette::Make({{Active, QPalette::WindowText, Qt::white}, {Active, QPalette::Base, Qt::white},
                             {Active, QPalette::Window, Qt::black}, {Inactive, QPalette::WindowText, Qt::white},
                             {Inactive, QPalette::Base, Qt::white}, {Inactive, QPalette::Window, Qt::black},
                             {Disabled, QPalette::WindowText, kDisabledText}, {Disabled, QPalette::Base, Qt::black},
                             {Disabled, QPalette::Window, Qt::black}});
}

QPalette KeyPalette()
{
    return CabPalette::Make({{Active, QPalette::Base, Qt::white}, {Active, QPalette::Window, kKeyBlue},
                             {Inactive, QPalette::Base, Qt::white}, {Inactive, QPalette::Window, kKeyBlue},
                             {Disabled, QPalette::Base, kKeyBlue}, {Disabled, QPalette::Window, kKeyBlue}});
}

QPalette PanelPalette() { return CabPalette::Make({{All, QPalette::Window, kKeyBlue}}); }

QPalette ValuePalette()
{
    const QColor value(143, 153, 48);
    return CabPalette::Make({{Active, QPalette::WindowText, value}, {Inactive, QPalette::WindowText, value},
                             {Disabled, QPalette::WindowText, kDisabledText}});
}

QPalette ListPalette(const QColor& base)
{
    return CabPalette::Make({{Active, QPalette::Text, Qt::white}, {Active, QPalette::Base, base},
                             {Inactive, QPalette::Text, Qt::white}, {Inactive, QPalette::Base, base},
                             {Disabled, QPalette::Text, kDisabledText}, {Disabled, QPalette::Base, Qt::black}});
}

QPalette CyanTitlePalette()
{
    const QColor cyan(0, 200, 255);
    return CabPalette::Make({{All, QPalette::WindowText, Qt::black}, {Disabled, QPalette::WindowText, kDisabledText},
                             {All, QPalette::Base, Qt::white}, {Disabled, QPalette::Base, cyan},
                             {All, QPalette::Window, cyan}});
}

QPalette GreyCaptionPalette()
{
    const QColor grey(172, 172, 176);
    return CabPalette::Make({{All, QPalette::Window, grey}, {All, QPalette::Base, Qt::white},
                             {Disabled, QPalette::Base, grey}});
}

QPalette SelectedTypePalette()
{
    return CabPalette::Make({{All, QPalette::WindowText, Qt::black}, {Disabled, QPalette::WindowText, kDisabledText},
                             {All, QPalette::Base, Qt::white}, {All, QPalette::Window, Qt::white}});
}

QPalette BrakeTypePalette()
{
    return CabPalette::Make({{All, QPalette::ButtonText, Qt::white}, {Disabled, QPalette::ButtonText, kDisabledText},
                             {All, QPalette::Base, QColor(0, 0, 255)}, {Disabled, QPalette::Base, Qt::black},
                             {All, QPalette::Window, kKeyBlue}});
}

QPalette WhiteTitlePalette()
{
    const QColor ink(4, 4, 4);
    return CabPalette::Make({{All, QPalette::WindowText, ink}, {All, QPalette::Text, ink},
                             {All, QPalette::ButtonText, ink}, {All, QPalette::Button, Qt::white},
                             {All, QPalette::Base, Qt::white}, {All, QPalette::Window, Qt::white}});
}

LabelRailjet* Label(QWidget* parent, const char* name) { return Make<LabelRailjet>(parent, name); }
ClickedLabelRailjet* Key(QWidget* parent, const char* name) { return Make<ClickedLabelRailjet>(parent, name); }

// The recurring looks. Frame shapes and fonts go through the label classes' own setters.
void StatusField(LabelRailjet* label)
{
    label->setFrameShape(1);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignCenter);
}

void LampField(LabelRailjet* label)
{
    StatusField(label);
    label->setAutoFillBackground(true);
    label->setMargin(2);
}

void FramedKey(ClickedLabelRailjet* key)
{
    key->setFrameShape(1);
    key->setAlignment(Qt::AlignCenter);
}

void BlueKey(QLabel* key)
{
    key->setPalette(KeyPalette());
    key->setAutoFillBackground(true);
    key->setAlignment(Qt::AlignCenter);
}

template <typename L>
void BlueField(L* label)
{
    label->setPalette(PanelPalette());
    label->setAutoFillBackground(true);
    label->setFrameShape(1);
}

void Caption(LabelRailjet* label)
{
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMargin(5);
}

void ValueField(LabelRailjet* label)
{
    label->setPalette(ValuePalette());
    label->setFont(Font(0, QString(), true));
    label->setMargin(5);
}

void Title(LabelRailjet* label)
{
    label->setFont(Font(0, QString(), true));
    label->setAlignment(Qt::AlignCenter);
}

void Hand(QWidget* widget) { widget->setCursor(QCursor(Qt::OpenHandCursor)); }

void Stretch(QWidget* widget, int horizontal)
{
    widget->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, horizontal, 0, widget));
}

void Picture(QLabel* label, const char* path)
{
    label->setPixmap(QPixmap(QString::fromUtf8(path)));
    label->setScaledContents(true);
}

QWidget* Page(QStackedWidget* stack, const char* name)
{
    QWidget* page = Make<QWidget>(nullptr, name);
    stack->addWidget(page);
    return page;
}

QGridLayout* Grid(QWidget* parent, const char* name, int spacing = -1, bool noMargins = true)
{
    auto* grid = new QGridLayout(parent);
    grid->setObjectName(QString::fromLatin1(name));
    if (spacing >= 0)
        grid->setSpacing(spacing);
    if (noMargins)
        grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

QHBoxLayout* Row(const char* name, int spacing)
{
    auto* row = new QHBoxLayout();
    row->setObjectName(QString::fromLatin1(name));
    row->setSpacing(spacing);
    return row;
}
}

void Ui_WidgetMFA::setupUi(QWidget* WidgetMFA)
{
    if (WidgetMFA->objectName().isEmpty())
        WidgetMFA->setObjectName(QString::fromUtf8("WidgetMFA"));
    WidgetMFA->resize(801, 495);
    WidgetMFA->setPalette(WindowPalette());
    WidgetMFA->setFont(Font(12, QStringLiteral("Arial")));
    QIcon icon;
    icon.addFile(QString::fromUtf8(":/icons/icon_mta"), QSize(), QIcon::Normal, QIcon::Off);
    WidgetMFA->setWindowIcon(icon);
    WidgetMFA->setStyleSheet(QString());

    gridLayout = Grid(WidgetMFA, "gridLayout", 0);
    stackedWidget_main = Make<QStackedWidget>(WidgetMFA, "stackedWidget_main");

    // Main page.
    page_main = Page(stackedWidget_main, "page_main");
    gridLayout_16 = Grid(page_main, "gridLayout_16", 0);

    label_2 = Label(page_main, "label_2");
    StatusField(label_2);
    gridLayout_16->addWidget(label_2, 0, 0, 1, 1);

    label_lzb_display = Make<LZBDisplayRailjet>(page_main, "label_lzb_display");
    label_lzb_display->setMinimumSize(QSize(60, 0));
    label_lzb_display->setFont(Font(10));
    label_lzb_display->setFrameShape(QFrame::Panel);
    label_lzb_display->setTextFormat(Qt::PlainText);
    label_lzb_display->setAlignment(Qt::AlignCenter);
    label_lzb_display->setTextInteractionFlags(Qt::NoTextInteraction);
    gridLayout_16->addWidget(label_lzb_display, 1, 0, 5, 1);

    label_8 = Label(page_main, "label_8");
    StatusField(label_8);
    gridLayout_16->addWidget(label_8, 6, 0, 1, 1);
    label_7 = Label(page_main, "label_7");
    StatusField(label_7);
    gridLayout_16->addWidget(label_7, 7, 0, 1, 1);
    label_4 = Label(page_main, "label_4");
    StatusField(label_4);
    gridLayout_16->addWidget(label_4, 8, 0, 1, 1);

    // Left area: speedometer or the train-data summary.
    stackedWidget_left = Make<QStackedWidget>(page_main, "stackedWidget_left");
    Stretch(stackedWidget_left, 3);
    page_speedometer = Page(stackedWidget_left, "page_speedometer");
    gridLayout_7 = Grid(page_speedometer, "gridLayout_7", 0);
    widget_speedometer = Make<Speedometer>(page_speedometer, "widget_speedometer");
    widget_speedometer->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 0, widget_speedometer));
    widget_speedometer->setFont(Font(13, QString(), true));
    gridLayout_3 = new QGridLayout(widget_speedometer);
    gridLayout_3->setObjectName(QString::fromUtf8("gridLayout_3"));
    verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout_3->addItem(verticalSpacer, 0, 1, 1, 1);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    gridLayout_3->addItem(horizontalSpacer, 1, 0, 1, 1);
    label_etcs = Label(widget_speedometer, "label_etcs");
    label_etcs->setMaximumSize(QSize(55, 30));
    Picture(label_etcs, ":/icons/Resources/ETCS_no.png");
    label_etcs->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    gridLayout_3->addWidget(label_etcs, 1, 1, 1, 1);
    gridLayout_7->addWidget(widget_speedometer, 0, 0, 1, 1);

    page_zugdateneingeben = Page(stackedWidget_left, "page_zugdateneingeben");
    gridLayout_8 = Grid(page_zugdateneingeben, "gridLayout_8", -1, false);
    label_17 = Label(page_zugdateneingeben, "label_17");
    Title(label_17);
    gridLayout_8->addWidget(label_17, 0, 0, 1, 2);
    struct SummaryRow
    {
        LabelRailjet** caption;
        const char* captionName;
        LabelRailjet** value;
        const char* valueName;
    };
    const SummaryRow summary[] = {{&label_31, "label_31", &label_bremsart_2, "label_bremsart_2"},
                                  {&label_32, "label_32", &label_bremsprozent_2, "label_bremsprozent_2"},
                                  {&label_zugl, "label_zugl", &label_zuglaenge_2, "label_zuglaenge_2"},
                                  {&label_34, "label_34", &label_vmax_2, "label_vmax_2"},
                                  {&label_43, "label_43", &label_zugmasse, "label_zugmasse"}};
    for (int i = 0; i < 5; ++i) {
        *summary[i].caption = Label(page_zugdateneingeben, summary[i].captionName);
        Caption(*summary[i].caption);
        gridLayout_8->addWidget(*summary[i].caption, i + 1, 0, 1, 1);
        *summary[i].value = Label(page_zugdateneingeben, summary[i].valueName);
        (*summary[i].value)->setMargin(5);
        gridLayout_8->addWidget(*summary[i].value, i + 1, 1, 1, 1);
    }
    label_50 = Label(page_zugdateneingeben, "label_50");
    gridLayout_8->addWidget(label_50, 6, 0, 1, 1);
    gridLayout_16->addWidget(stackedWidget_left, 0, 1, 6, 7);

    // Right area: effort dial and the menu and entry pages.
    stackedWidget_right = Make<QStackedWidget>(page_main, "stackedWidget_right");
    Stretch(stackedWidget_right, 6);
    page_zugkraft = Page(stackedWidget_right, "page_zugkraft");
    gridLayout_4 = Grid(page_zugkraft, "gridLayout_4", 0);
    widget_zugkraft = Make<ZugkraftDisplay>(page_zugkraft, "widget_zugkraft");
    widget_zugkraft->setFont(Font(13));
    gridLayout_4->addWidget(widget_zugkraft, 0, 0, 1, 1);

    // Page 1: valid train data.
    page_zugdaten = Page(stackedWidget_right, "page_zugdaten");
    gridLayout_5 = Grid(page_zugdaten, "gridLayout_5");
    gridLayout_5->setHorizontalSpacing(0);
    gridLayout_5->setVerticalSpacing(10);
    label_zugdaten = Label(page_zugdaten, "label_zugdaten");
    label_zugdaten->setAutoFillBackground(true);
    gridLayout_5->addWidget(label_zugdaten, 0, 0, 1, 2);
    label_bremsart = Label(page_zugdaten, "label_bremsart");
    Caption(label_bremsart);
    gridLayout_5->addWidget(label_bremsart, 1, 0, 1, 1);
    label_bremsart_3 = Label(page_zugdaten, "label_bremsart_3");
    ValueField(label_bremsart_3);
    gridLayout_5->addWidget(label_bremsart_3, 1, 1, 1, 1);
    label_bremsprozent = Label(page_zugdaten, "label_bremsprozent");
    Caption(label_bremsprozent);
    gridLayout_5->addWidget(label_bremsprozent, 2, 0, 1, 1);
    label_bremsprozent_3 = Label(page_zugdaten, "label_bremsprozent_3");
    ValueField(label_bremsprozent_3);
    gridLayout_5->addWidget(label_bremsprozent_3, 2, 1, 1, 1);
    label_zuglaenge = Label(page_zugdaten, "label_zuglaenge");
    label_zuglaenge->setMargin(5);
    gridLayout_5->addWidget(label_zuglaenge, 3, 0, 1, 1, Qt::AlignRight);
    label_zuglaenge_3 = Label(page_zugdaten, "label_zuglaenge_3");
    ValueField(label_zuglaenge_3);
    gridLayout_5->addWidget(label_zuglaenge_3, 3, 1, 1, 1);
    label_3 = Label(page_zugdaten, "label_3");
    Caption(label_3);
    gridLayout_5->addWidget(label_3, 4, 0, 1, 1);
    label_vmax_3 = Label(page_zugdaten, "label_vmax_3");
    ValueField(label_vmax_3);
    gridLayout_5->addWidget(label_vmax_3, 4, 1, 1, 1);
    horizontalLayout = Row("horizontalLayout", 0);
    label_zugdaten_back = Key(page_zugdaten, "label_zugdaten_back");
    BlueKey(label_zugdaten_back);
    label_zugdaten_back->setFrameShape(1);
    Stretch(label_zugdaten_back, 1);
    label_zugdaten_back->setEnabled(false);
    horizontalLayout->addWidget(label_zugdaten_back);
    label_zugdaten_weiter = Key(page_zugdaten, "label_zugdaten_weiter");
    BlueField(label_zugdaten_weiter);
    label_zugdaten_weiter->setAlignment(Qt::AlignCenter);
    Stretch(label_zugdaten_weiter, 2);
    label_zugdaten_weiter->setEnabled(false);
    horizontalLayout->addWidget(label_zugdaten_weiter);
    label_zugdaten_cancel = Key(page_zugdaten, "label_zugdaten_cancel");
    BlueKey(label_zugdaten_cancel);
    label_zugdaten_cancel->setFrameShape(1);
    static_cast<QFrame*>(label_zugdaten_cancel)->setFrameShadow(QFrame::Raised);
    label_zugdaten_cancel->setMargin(0);
    Stretch(label_zugdaten_cancel, 1);
    Hand(label_zugdaten_cancel);
    horizontalLayout->addWidget(label_zugdaten_cancel);
    gridLayout_5->addLayout(horizontalLayout, 5, 0, 1, 2);

    // Page 2: main menu.
    page_hauptmenu = Page(stackedWidget_right, "page_hauptmenu");
    gridLayout_6 = Grid(page_hauptmenu, "gridLayout_6", 0, false);
    gridLayout_6->setContentsMargins(0, 0, 0, 5);
    label_11 = Label(page_hauptmenu, "label_11");
    label_11->setFont(Font(0, QString(), true));
    gridLayout_6->addWidget(label_11, 0, 0, 1, 4, Qt::AlignHCenter);
    struct MenuKey
    {
        ClickedLabelRailjet** key;
        const char* name;
        int row;
        int column;
        int pointSize;
        bool hand;
    };
    const MenuKey mainMenu[] = {{&label_25, "label_25", 1, 0, 14, false},
                                {&label_26, "label_26", 1, 2, 0, false},
                                {&label_Dateineingeben, "label_Dateineingeben", 2, 0, 0, true},
                                {&label_21, "label_21", 2, 2, 14, false},
                                {&label_18, "label_18", 3, 0, 14, false},
                                {&label_zugnummer_eingeben, "label_zugnummer_eingeben", 3, 2, 0, true},
                                {&label_27, "label_27", 4, 0, 14, false},
                                {&label_28, "label_28", 4, 2, 14, false}};
    for (const MenuKey& entry : mainMenu) {
        *entry.key = Key(page_hauptmenu, entry.name);
        FramedKey(*entry.key);
        if (entry.pointSize > 0)
            (*entry.key)->setFont(Font(entry.pointSize));
        if (entry.hand)
            Hand(*entry.key);
        gridLayout_6->addWidget(*entry.key, entry.row, entry.column, 1, 2);
    }
    label_14 = Label(page_hauptmenu, "label_14");
    gridLayout_6->addWidget(label_14, 5, 0, 1, 1);
    label_15 = Label(page_hauptmenu, "label_15");
    gridLayout_6->addWidget(label_15, 5, 1, 1, 1);
    label_16 = Label(page_hauptmenu, "label_16");
    gridLayout_6->addWidget(label_16, 5, 2, 1, 1);
    label_hauptmenu_cancel = Key(page_hauptmenu, "label_hauptmenu_cancel");
    FramedKey(label_hauptmenu_cancel);
    gridLayout_6->addWidget(label_hauptmenu_cancel, 5, 3, 1, 1);

    // Page 3: brake type.
    page_bremsart = Page(stackedWidget_right, "page_bremsart");
    gridLayout_9 = Grid(page_bremsart, "gridLayout_9", 0);
    label_33 = Label(page_bremsart, "label_33");
    label_33->setPalette(GreyCaptionPalette());
    label_33->setAutoFillBackground(true);
    Title(label_33);
    gridLayout_9->addWidget(label_33, 0, 0, 1, 4);
    label_bremsart_select = Key(page_bremsart, "label_bremsart_select");
    label_bremsart_select->setPalette(SelectedTypePalette());
    label_bremsart_select->setAutoFillBackground(true);
    label_bremsart_select->setFrameShape(1);
    gridLayout_9->addWidget(label_bremsart_select, 1, 0, 1, 4);
    label_guterzug_g = Key(page_bremsart, "label_guterzug_g");
    BlueField(label_guterzug_g);
    Hand(label_guterzug_g);
    gridLayout_9->addWidget(label_guterzug_g, 2, 0, 1, 4);
    label_guterzug_p = Key(page_bremsart, "label_guterzug_p");
    BlueField(label_guterzug_p);
    Hand(label_guterzug_p);
    gridLayout_9->addWidget(label_guterzug_p, 3, 0, 1, 4);
    label_reisezug = Key(page_bremsart, "label_reisezug");
    label_reisezug->setPalette(BrakeTypePalette());
    label_reisezug->setAutoFillBackground(true);
    label_reisezug->setFrameShape(1);
    static_cast<QFrame*>(label_reisezug)->setFrameShadow(QFrame::Plain);
    Hand(label_reisezug);
    gridLayout_9->addWidget(label_reisezug, 4, 0, 1, 4);
    label_46 = Key(page_bremsart, "label_46");
    BlueField(label_46);
    gridLayout_9->addWidget(label_46, 5, 0, 1, 4);
    label_ = Label(page_bremsart, "label_");
    BlueField(label_);
    gridLayout_9->addWidget(label_, 6, 0, 1, 3);
    const MenuKey brakeKeys[] = {{&label_45, "label_45", 6, 3, 1, true},
                                 {&label_bremsart_back, "label_bremsart_back", 7, 0, 1, true},
                                 {&label_bremsart_apply, "label_bremsart_apply", 7, 1, 2, true},
                                 {&label_bremsart_cancel, "label_bremsart_cancel", 7, 3, 1, true}};
    for (const MenuKey& entry : brakeKeys) {
        *entry.key = Key(page_bremsart, entry.name);
        BlueField(*entry.key);
        (*entry.key)->setAlignment(Qt::AlignCenter);
        Hand(*entry.key);
        gridLayout_9->addWidget(*entry.key, entry.row, entry.column, 1, entry.pointSize);
    }

    // Page 4: train number. A keypad key is a blue key without frame and with the hand.
    page_zugnummer = Page(stackedWidget_right, "page_zugnummer");
    gridLayout_10 = Grid(page_zugnummer, "gridLayout_10", 1, false);
    gridLayout_10->setContentsMargins(0, 0, 0, -1);
    horizontalLayout_2 = Row("horizontalLayout_2", 1);
    label_20 = Label(page_zugnummer, "label_20");
    label_20->setPalette(GreyCaptionPalette());
    label_20->setAutoFillBackground(true);
    label_20->setFont(Font(0, QString(), true));
    label_20->setMargin(5);
    horizontalLayout_2->addWidget(label_20);
    lineEdit_zugnummer = Make<QLineEdit>(page_zugnummer, "lineEdit_zugnummer");
    lineEdit_zugnummer->setSizePolicy(Policy(QSizePolicy::Expanding, QSizePolicy::Minimum, 0, 0, lineEdit_zugnummer));
    lineEdit_zugnummer->setReadOnly(true);
    horizontalLayout_2->addWidget(lineEdit_zugnummer);
    gridLayout_10->addLayout(horizontalLayout_2, 0, 0, 1, 3);
    auto keypadKey = [](QWidget* page, const char* name, bool hand) {
        ClickedLabelRailjet* key = Key(page, name);
        BlueKey(key);
        key->setFrameShape(0);
        if (hand)
            Hand(key);
        return key;
    };
    ClickedLabelRailjet** digits[] = {&label_nr1, &label_nr2, &label_nr3, &label_nr4, &label_nr5,
                                      &label_nr6, &label_nr7, &label_nr8, &label_nr9};
    for (int i = 0; i < 9; ++i) {
        const QByteArray name = "label_nr" + QByteArray::number(i + 1);
        *digits[i] = keypadKey(page_zugnummer, name.constData(), true);
        gridLayout_10->addWidget(*digits[i], 1 + i / 3, i % 3, 1, 1);
    }
    label_clear = keypadKey(page_zugnummer, "label_clear", true);
    gridLayout_10->addWidget(label_clear, 4, 0, 1, 1);
    label_nr0 = keypadKey(page_zugnummer, "label_nr0", true);
    gridLayout_10->addWidget(label_nr0, 4, 1, 1, 1);
    label_60 = keypadKey(page_zugnummer, "label_60", false);
    gridLayout_10->addWidget(label_60, 4, 2, 1, 1);
    horizontalLayout_3 = Row("horizontalLayout_3", 1);
    label_61 = keypadKey(page_zugnummer, "label_61", false);
    Stretch(label_61, 1);
    horizontalLayout_3->addWidget(label_61);
    label_zugnummer_apply = keypadKey(page_zugnummer, "label_zugnummer_apply", false);
    Stretch(label_zugnummer_apply, 2);
    horizontalLayout_3->addWidget(label_zugnummer_apply);
    label_zugnummer_cancel = keypadKey(page_zugnummer, "label_zugnummer_cancel", true);
    Stretch(label_zugnummer_cancel, 1);
    horizontalLayout_3->addWidget(label_zugnummer_cancel);
    gridLayout_10->addLayout(horizontalLayout_3, 5, 0, 1, 3);

    // Page 5: entry of one train-data value.
    page_eingabe_BRH = Page(stackedWidget_right, "page_eingabe_BRH");
    gridLayout_11 = Grid(page_eingabe_BRH, "gridLayout_11", 1);
    label_eingabe_title = Label(page_eingabe_BRH, "label_eingabe_title");
    Title(label_eingabe_title);
    gridLayout_11->addWidget(label_eingabe_title, 0, 0, 1, 3);
    lineEdit_eingabe = Make<QLineEdit>(page_eingabe_BRH, "lineEdit_eingabe");
    lineEdit_eingabe->setSizePolicy(Policy(QSizePolicy::Expanding, QSizePolicy::Preferred, 0, 0, lineEdit_eingabe));
    lineEdit_eingabe->setAlignment(Qt::AlignCenter);
    lineEdit_eingabe->setReadOnly(true);
    gridLayout_11->addWidget(lineEdit_eingabe, 1, 0, 1, 3);
    auto entryKey = [](QWidget* page, const char* name) {
        ClickedLabelRailjet* key = Key(page, name);
        BlueKey(key);
        Hand(key);
        return key;
    };
    ClickedLabelRailjet** entryDigits[] = {&label_eingabe_1, &label_eingabe_2, &label_eingabe_3,
                                           &label_eingabe_4, &label_eingabe_5, &label_eingabe_6,
                                           &label_eingabe_7, &label_eingabe_8, &label_eingabe_9};
    for (int i = 0; i < 9; ++i) {
        const QByteArray name = "label_eingabe_" + QByteArray::number(i + 1);
        *entryDigits[i] = entryKey(page_eingabe_BRH, name.constData());
        gridLayout_11->addWidget(*entryDigits[i], 2 + i / 3, i % 3, 1, 1);
    }
    label_eingabe_clear = entryKey(page_eingabe_BRH, "label_eingabe_clear");
    gridLayout_11->addWidget(label_eingabe_clear, 5, 0, 1, 1);
    label_eingabe_0 = entryKey(page_eingabe_BRH, "label_eingabe_0");
    gridLayout_11->addWidget(label_eingabe_0, 5, 1, 1, 1);
    label_eingabe_all_apply = entryKey(page_eingabe_BRH, "label_eingabe_all_apply");
    gridLayout_11->addWidget(label_eingabe_all_apply, 5, 2, 1, 1);
    horizontalLayout_4 = Row("horizontalLayout_4", 1);
    label_eingabe_back = entryKey(page_eingabe_BRH, "label_eingabe_back");
    label_eingabe_back->setMargin(5);
    Stretch(label_eingabe_back, 1);
    horizontalLayout_4->addWidget(label_eingabe_back);
    label_eingabe_apply = entryKey(page_eingabe_BRH, "label_eingabe_apply");
    label_eingabe_apply->setMargin(5);
    Stretch(label_eingabe_apply, 2);
    horizontalLayout_4->addWidget(label_eingabe_apply);
    label_eingabe_cancel = entryKey(page_eingabe_BRH, "label_eingabe_cancel");
    label_eingabe_cancel->setMargin(5);
    Stretch(label_eingabe_cancel, 1);
    horizontalLayout_4->addWidget(label_eingabe_cancel);
    gridLayout_11->addLayout(horizontalLayout_4, 6, 0, 1, 3);

    // Page 6: entered values beside valid values.
    page_pzblzb_uebersicht = Page(stackedWidget_right, "page_pzblzb_uebersicht");
    gridLayout_12 = Grid(page_pzblzb_uebersicht, "gridLayout_12");
    gridLayout_12->setHorizontalSpacing(0);
    gridLayout_12->setVerticalSpacing(1);
    label_19 = Label(page_pzblzb_uebersicht, "label_19");
    Stretch(label_19, 1);
    gridLayout_12->addWidget(label_19, 0, 0, 1, 1);
    label_29 = Label(page_pzblzb_uebersicht, "label_29");
    label_29->setPalette(CyanTitlePalette());
    label_29->setAutoFillBackground(true);
    label_29->setAlignment(Qt::AlignCenter);
    label_29->setMargin(2);
    Stretch(label_29, 1);
    gridLayout_12->addWidget(label_29, 0, 1, 1, 1);
    label_35 = Label(page_pzblzb_uebersicht, "label_35");
    Stretch(label_35, 2);
    gridLayout_12->addWidget(label_35, 0, 2, 1, 1);
    struct Overview
    {
        LabelRailjet** entered;
        const char* enteredName;
        LabelRailjet** valid;
        const char* validName;
    };
    const Overview overview[] = {
        {&label_eingabe_bremsart, "label_eingabe_bremsart", &label_werte_bremsart, "label_werte_bremsart"},
        {&label_eingabe_bremsprozent, "label_eingabe_bremsprozent", &label_werte_bremsprozent,
         "label_werte_bremsprozent"},
        {&label_eingabe_zuglaenge, "label_eingabe_zuglaenge", &label_werte_zuglaenge, "label_werte_zuglaenge"},
        {&label_eingabe_vmax, "label_eingabe_vmax", &label_werte_vmax, "label_werte_vmax"},
        {&label_eingabe_zugmasse, "label_eingabe_zugmasse", &label_werte_zugmasse, "label_werte_zugmasse"}};
    for (int i = 0; i < 5; ++i) {
        *overview[i].entered = Label(page_pzblzb_uebersicht, overview[i].enteredName);
        Caption(*overview[i].entered);
        (*overview[i].entered)->setIndent(-1);
        gridLayout_12->addWidget(*overview[i].entered, i + 1, 1, 1, 1);
        *overview[i].valid = Label(page_pzblzb_uebersicht, overview[i].validName);
        ValueField(*overview[i].valid);
        (*overview[i].valid)->setIndent(-1);
        gridLayout_12->addWidget(*overview[i].valid, i + 1, 2, 1, 1);
    }
    horizontalLayout_5 = Row("horizontalLayout_5", 1);
    label_eingabe_change = Key(page_pzblzb_uebersicht, "label_eingabe_change");
    BlueKey(label_eingabe_change);
    Hand(label_eingabe_change);
    Stretch(label_eingabe_change, 1);
    horizontalLayout_5->addWidget(label_eingabe_change);
    label_eingabe_apply_2 = Key(page_pzblzb_uebersicht, "label_eingabe_apply_2");
    BlueKey(label_eingabe_apply_2);
    Hand(label_eingabe_apply_2);
    Stretch(label_eingabe_apply_2, 2);
    horizontalLayout_5->addWidget(label_eingabe_apply_2);
    label_eingabe_ = Key(page_pzblzb_uebersicht, "label_eingabe_");
    BlueKey(label_eingabe_);
    Stretch(label_eingabe_, 1);
    horizontalLayout_5->addWidget(label_eingabe_);
    gridLayout_12->addLayout(horizontalLayout_5, 6, 0, 1, 3);

    // Page 7: train-data messages.
    page_zugdatenpzblzb = Page(stackedWidget_right, "page_zugdatenpzblzb");
    gridLayout_13 = Grid(page_zugdatenpzblzb, "gridLayout_13", 0);
    label_tilte = Label(page_zugdatenpzblzb, "label_tilte");
    label_tilte->setPalette(CyanTitlePalette());
    label_tilte->setAutoFillBackground(true);
    Title(label_tilte);
    gridLayout_13->addWidget(label_tilte, 0, 0, 1, 1);
    LabelRailjet** messageLines[] = {&label_msg1, &label_msg2, &label_msg3, &label_msg4, &label_msg5};
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "label_msg" + QByteArray::number(i + 1);
        *messageLines[i] = Label(page_zugdatenpzblzb, name.constData());
        (*messageLines[i])->setAlignment(Qt::AlignCenter);
        gridLayout_13->addWidget(*messageLines[i], i + 1, 0, 1, 1);
    }
    horizontalLayout_6 = Row("horizontalLayout_6", 1);
    label_zugdaten_aendern = Key(page_zugdatenpzblzb, "label_zugdaten_aendern");
    BlueKey(label_zugdaten_aendern);
    Hand(label_zugdaten_aendern);
    Stretch(label_zugdaten_aendern, 1);
    horizontalLayout_6->addWidget(label_zugdaten_aendern);
    label_zugdaten_wiederholen = Key(page_zugdatenpzblzb, "label_zugdaten_wiederholen");
    BlueKey(label_zugdaten_wiederholen);
    Hand(label_zugdaten_wiederholen);
    Stretch(label_zugdaten_wiederholen, 2);
    horizontalLayout_6->addWidget(label_zugdaten_wiederholen);
    label_52 = Make<QLabel>(page_zugdatenpzblzb, "label_52");
    BlueKey(label_52);
    Stretch(label_52, 1);
    horizontalLayout_6->addWidget(label_52);
    gridLayout_13->addLayout(horizontalLayout_6, 6, 0, 1, 1);

    // Page 8: special menu.
    page_spezial = Page(stackedWidget_right, "page_spezial");
    gridLayout_14 = Grid(page_spezial, "gridLayout_14", 0, false);
    gridLayout_14->setContentsMargins(0, 0, -1, 5);
    label_12 = Label(page_spezial, "label_12");
    Title(label_12);
    gridLayout_14->addWidget(label_12, 0, 1, 1, 2);
    const MenuKey specialMenu[] = {{&label_38, "label_38", 1, 0, 14, false},
                                   {&label_48, "label_48", 1, 2, 0, false},
                                   {&label_5, "label_5", 2, 0, 0, false},
                                   {&label_42, "label_42", 2, 2, 14, false},
                                   {&label_36, "label_36", 3, 0, 14, false},
                                   {&label_funktionstest, "label_funktionstest", 3, 2, 0, true},
                                   {&label_41, "label_41", 4, 0, 14, false},
                                   {&label_40, "label_40", 4, 2, 14, false}};
    for (const MenuKey& entry : specialMenu) {
        *entry.key = Key(page_spezial, entry.name);
        FramedKey(*entry.key);
        if (entry.pointSize > 0)
            (*entry.key)->setFont(Font(entry.pointSize));
        if (entry.hand)
            Hand(*entry.key);
        gridLayout_14->addWidget(*entry.key, entry.row, entry.column, 1, 2);
    }
    label_49 = Label(page_spezial, "label_49");
    gridLayout_14->addWidget(label_49, 5, 0, 1, 1);
    label_37 = Label(page_spezial, "label_37");
    gridLayout_14->addWidget(label_37, 5, 1, 1, 1);
    label_44 = Label(page_spezial, "label_44");
    gridLayout_14->addWidget(label_44, 5, 2, 1, 1);
    label_spezial_cancel = Key(page_spezial, "label_spezial_cancel");
    FramedKey(label_spezial_cancel);
    Hand(label_spezial_cancel);
    gridLayout_14->addWidget(label_spezial_cancel, 5, 3, 1, 1);

    // Page 9: brake-table values.
    page_BRH = Page(stackedWidget_right, "page_BRH");
    gridLayout_15 = Grid(page_BRH, "gridLayout_15", 1);
    label_BRH_Title = Label(page_BRH, "label_BRH_Title");
    label_BRH_Title->setPalette(WhiteTitlePalette());
    label_BRH_Title->setAutoFillBackground(true);
    label_BRH_Title->setAlignment(Qt::AlignCenter);
    gridLayout_15->addWidget(label_BRH_Title, 0, 0, 1, 3);
    listWidget_BRH = Make<QListWidget>(page_BRH, "listWidget_BRH");
    listWidget_BRH->setPalette(ListPalette(kKeyBlue));
    listWidget_BRH->setAutoFillBackground(true);
    listWidget_BRH->setStyleSheet(QString::fromUtf8(
        "QListWidget::item:selected {\n\tbackground-color: rgb(255, 255, 255);\n\tcolor: rgb(0, 0, 0);\n}"));
    listWidget_BRH->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget_BRH->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget_BRH->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    listWidget_BRH->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLayout_15->addWidget(listWidget_BRH, 1, 0, 3, 2);
    label_BRH_top = Key(page_BRH, "label_BRH_top");
    BlueKey(label_BRH_top);
    Hand(label_BRH_top);
    gridLayout_15->addWidget(label_BRH_top, 1, 2, 1, 1);
    label_BRH_empty = Make<QLabel>(page_BRH, "label_BRH_empty");
    gridLayout_15->addWidget(label_BRH_empty, 2, 2, 1, 1);
    label_BRH_bottom = Key(page_BRH, "label_BRH_bottom");
    BlueKey(label_BRH_bottom);
    Hand(label_BRH_bottom);
    gridLayout_15->addWidget(label_BRH_bottom, 3, 2, 1, 1);
    label_BRH_message = Label(page_BRH, "label_BRH_message");
    gridLayout_15->addWidget(label_BRH_message, 4, 0, 1, 2);
    label_BRH_allapply = Key(page_BRH, "label_BRH_allapply");
    BlueKey(label_BRH_allapply);
    Hand(label_BRH_allapply);
    gridLayout_15->addWidget(label_BRH_allapply, 4, 2, 1, 1);
    const MenuKey brhKeys[] = {{&label_BRH_back, "label_BRH_back", 5, 0, 1, true},
                               {&label_BRH_apply, "label_BRH_apply", 5, 1, 2, true},
                               {&label_BRH_cancel, "label_BRH_cancel", 5, 2, 1, true}};
    for (const MenuKey& entry : brhKeys) {
        *entry.key = Key(page_BRH, entry.name);
        BlueKey(*entry.key);
        Hand(*entry.key);
        Stretch(*entry.key, entry.pointSize);
        gridLayout_15->addWidget(*entry.key, entry.row, entry.column, 1, 1);
    }
    gridLayout_16->addWidget(stackedWidget_right, 0, 8, 6, 3);

    // Lamp row.
    LabelRailjet** lamps[] = {&label_lm1, &label_lm2, &label_lm3, &label_lm4, &label_lm5, &label_lm6};
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "label_lm" + QByteArray::number(i + 1);
        *lamps[i] = Label(page_main, name.constData());
        LampField(*lamps[i]);
        gridLayout_16->addWidget(*lamps[i], 6, 1 + i, 1, 1);
    }
    label_lm7 = Label(page_main, "label_lm7");
    LampField(label_lm7);
    label_lm7->setFont(Font(10));
    gridLayout_16->addWidget(label_lm7, 6, 7, 1, 1);

    // Effort, Sifa, brake, door and further status fields.
    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QString::fromUtf8("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    label_zugkraft = Label(page_main, "label_zugkraft");
    StatusField(label_zugkraft);
    Stretch(label_zugkraft, 1);
    label_zugkraft->setMinimumSize(QSize(0, 0));
    gridLayout_2->addWidget(label_zugkraft, 0, 0, 1, 2);
    label_lm8 = Label(page_main, "label_lm8");
    LampField(label_lm8);
    label_lm8->setFont(Font(10));
    Stretch(label_lm8, 1);
    gridLayout_2->addWidget(label_lm8, 0, 2, 1, 1);
    label_sifa = Label(page_main, "label_sifa");
    LampField(label_sifa);
    Stretch(label_sifa, 1);
    gridLayout_2->addWidget(label_sifa, 0, 3, 1, 1);
    label_bremse = Label(page_main, "label_bremse");
    LampField(label_bremse);
    Stretch(label_bremse, 1);
    label_bremse->setScaledContents(true);
    gridLayout_2->addWidget(label_bremse, 0, 4, 1, 1);
    struct Field
    {
        LabelRailjet** label;
        const char* name;
        int column;
        int pointSize;
    };
    const Field lowerFields[] = {{&label_22, "label_22", 0, 10},
                                 {&label_23, "label_23", 1, 10},
                                 {&label_lm13, "label_lm13", 2, 0},
                                 {&label_lm_tuer, "label_lm_tuer", 3, 12},
                                 {&label_39, "label_39", 4, 10}};
    for (const Field& field : lowerFields) {
        *field.label = Label(page_main, field.name);
        LampField(*field.label);
        if (field.pointSize > 0)
            (*field.label)->setFont(Font(field.pointSize));
        gridLayout_2->addWidget(*field.label, 1, field.column, 1, 1);
    }
    gridLayout_16->addLayout(gridLayout_2, 6, 8, 2, 3);

    listWidget_message = Make<QListWidget>(page_main, "listWidget_message");
    listWidget_message->setPalette(ListPalette(Qt::black));
    listWidget_message->setFont(Font(9));
    listWidget_message->setFrameShape(QFrame::NoFrame);
    listWidget_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget_message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget_message->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
    listWidget_message->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listWidget_message->setSelectionMode(QAbstractItemView::NoSelection);
    gridLayout_16->addWidget(listWidget_message, 7, 1, 2, 6);

    label_scrollTop = Key(page_main, "label_scrollTop");
    FramedKey(label_scrollTop);
    label_scrollTop->setFont(Font(10));
    Picture(label_scrollTop, ":/icons/arrow_top");
    gridLayout_16->addWidget(label_scrollTop, 7, 7, 1, 1);
    label_scrollBottom = Key(page_main, "label_scrollBottom");
    FramedKey(label_scrollBottom);
    label_scrollBottom->setFont(Font(10));
    Picture(label_scrollBottom, ":/icons/arrow_bottom");
    gridLayout_16->addWidget(label_scrollBottom, 8, 7, 1, 1);

    label_zugnummer = Label(page_main, "label_zugnummer");
    StatusField(label_zugnummer);
    gridLayout_16->addWidget(label_zugnummer, 8, 8, 1, 1);
    label_30 = Label(page_main, "label_30");
    label_30->setFrameShape(1);
    label_30->setFont(Font(10));
    Picture(label_30, ":/icons/Resources/alstom.png");
    label_30->setAlignment(Qt::AlignCenter);
    gridLayout_16->addWidget(label_30, 8, 9, 1, 1);
    label_clock = Label(page_main, "label_clock");
    StatusField(label_clock);
    gridLayout_16->addWidget(label_clock, 8, 10, 1, 1);

    // Key column.
    struct ColumnKey
    {
        ClickedLabelRailjet** key;
        const char* name;
        bool hand;
        const char* picture;
    };
    const ColumnKey column[] = {{&label_menu1, "label_menu1", true, nullptr},
                                {&label_menu2, "label_menu2", false, nullptr},
                                {&label_menu3, "label_menu3", true, nullptr},
                                {&label_menu4, "label_menu4", true, nullptr},
                                {&label_nacht, "label_nacht", true, ":/icons/button_nacht"},
                                {&label_hell, "label_hell", true, ":/icons/button_hell"},
                                {&label_dunkel, "label_dunkel", true, ":/icons/button_dunkel"},
                                {&label_lauter, "label_lauter", false, ":/icons/Resources/lauter.png"},
                                {&label_leiser, "label_leiser", false, ":/icons/Resources/leiser.png"}};
    for (int row = 0; row < 9; ++row) {
        const ColumnKey& entry = column[row];
        *entry.key = Key(page_main, entry.name);
        FramedKey(*entry.key);
        (*entry.key)->setMinimumSize(QSize(60, 40));
        if (entry.picture)
            (*entry.key)->setFont(Font(10));
        if (entry.hand)
            Hand(*entry.key);
        if (entry.picture)
            Picture(*entry.key, entry.picture);
        gridLayout_16->addWidget(*entry.key, row, 12, 1, 1);
    }

    // Black page and load screen.
    page_black = Page(stackedWidget_main, "page_black");
    gridLayout_18 = Grid(page_black, "gridLayout_18", -1, false);
    label_9 = Make<QLabel>(page_black, "label_9");
    gridLayout_18->addWidget(label_9, 0, 0, 1, 1);
    page_loadscreen = Page(stackedWidget_main, "page_loadscreen");
    gridLayout_17 = Grid(page_loadscreen, "gridLayout_17", 0);
    label_pix = Make<QLabel>(page_loadscreen, "label_pix");
    Picture(label_pix, ":/icons/load_messma");
    gridLayout_17->addWidget(label_pix, 0, 0, 1, 1);

    gridLayout->addWidget(stackedWidget_main, 0, 0, 1, 1);

    retranslateUi(WidgetMFA);

    stackedWidget_main->setCurrentIndex(0);
    stackedWidget_left->setCurrentIndex(0);
    stackedWidget_right->setCurrentIndex(0);
    listWidget_BRH->setCurrentRow(-1);

    QMetaObject::connectSlotsByName(WidgetMFA);
}

void Ui_WidgetMFA::retranslateUi(QWidget* WidgetMFA)
{
    auto tr = [](const char* text) { return CabForm::Tr("WidgetMFA", text); };
    WidgetMFA->setWindowTitle(tr("MTD"));
    label_17->setText(tr("Zugdateneingabe"));
    label_31->setText(tr("Bremsart"));
    label_bremsart_2->setText(tr("TextLabel"));
    label_32->setText(tr("Brems-%"));
    label_bremsprozent_2->setText(tr("TextLabel"));
    label_zugl->setText(tr("Zuglänge (m)"));
    label_zuglaenge_2->setText(tr("TextLabel"));
    label_34->setText(tr("V-max (km/h)"));
    label_vmax_2->setText(tr("TextLabel"));
    label_43->setText(tr("Zugmasse"));
    label_zugmasse->setText(tr("TextLabel"));
    label_zugdaten->setText(tr("<html><head/><body><p align=\"center\"><span style=\" font-size:18pt;\">Zugdaten "
                               "PZB/LZB</span></p><p align=\"center\"><span style=\" font-size:12pt;\">gültige "
                               "Zugdaten aus den Grunddaten</span></p></body></html>"));
    label_bremsart->setText(tr("Bremsart"));
    label_bremsart_3->setText(tr("TextLabel"));
    label_bremsprozent->setText(tr("Brems-%"));
    label_bremsprozent_3->setText(tr("TextLabel"));
    label_zuglaenge->setText(tr("Zuglänge (m)"));
    label_zuglaenge_3->setText(tr("TextLabel"));
    label_3->setText(tr("V-max (km/h)"));
    label_vmax_3->setText(tr("TextLabel"));
    label_zugdaten_back->setText(tr("zurück"));
    label_zugdaten_weiter->setText(tr("Weiter"));
    label_zugdaten_cancel->setText(tr("X"));
    label_11->setText(tr("Hauptmenü"));
    label_26->setText(tr("Tfzf Nummer"));
    label_Dateineingeben->setText(tr("Daten eingeben"));
    label_zugnummer_eingeben->setText(tr("Zugnummer"));
    label_hauptmenu_cancel->setText(tr("X"));
    label_33->setText(tr("Bremsart"));
    label_bremsart_select->setText(tr("9 - Reisezug"));
    label_guterzug_g->setText(tr("2 - Güterzug in G"));
    label_guterzug_p->setText(tr("4 - Güterzug in P"));
    label_reisezug->setText(tr("9 - Reisezug"));
    label_45->setText(tr("Alles\nübernehmen"));
    label_bremsart_back->setText(tr("zurück"));
    label_bremsart_apply->setText(tr("Übernehmen"));
    label_bremsart_cancel->setText(tr("X"));
    label_20->setText(tr("Zugnummer"));
    label_nr1->setText(tr("1"));
    label_nr2->setText(tr("2"));
    label_nr3->setText(tr("3"));
    label_nr4->setText(tr("4"));
    label_nr5->setText(tr("5"));
    label_nr6->setText(tr("6"));
    label_nr7->setText(tr("7"));
    label_nr8->setText(tr("8"));
    label_nr9->setText(tr("9"));
    label_clear->setText(tr("Löschen"));
    label_nr0->setText(tr("0"));
    label_zugnummer_apply->setText(tr("Übernehmen"));
    label_zugnummer_cancel->setText(tr("X"));
    label_eingabe_title->setText(tr("Brems-%"));
    label_eingabe_1->setText(tr("1"));
    label_eingabe_2->setText(tr("2"));
    label_eingabe_3->setText(tr("3"));
    label_eingabe_4->setText(tr("4"));
    label_eingabe_5->setText(tr("5"));
    label_eingabe_6->setText(tr("6"));
    label_eingabe_7->setText(tr("7"));
    label_eingabe_8->setText(tr("8"));
    label_eingabe_9->setText(tr("9"));
    label_eingabe_clear->setText(tr("Löschen"));
    label_eingabe_0->setText(tr("0"));
    label_eingabe_all_apply->setText(tr("Alles\nübernehmen"));
    label_eingabe_back->setText(tr("Zurück"));
    label_eingabe_apply->setText(tr("Übernehmen"));
    label_eingabe_cancel->setText(tr("X"));
    label_19->setText(tr("ETCS"));
    label_29->setText(tr("PZB/LZB\nEingabe | Werte"));
    for (LabelRailjet* placeholder :
         {label_eingabe_bremsart, label_werte_bremsart, label_eingabe_bremsprozent, label_werte_bremsprozent,
          label_eingabe_zuglaenge, label_werte_zuglaenge, label_eingabe_vmax, label_werte_vmax,
          label_eingabe_zugmasse, label_werte_zugmasse})
        placeholder->setText(tr("0"));
    label_eingabe_change->setText(tr("Ändern"));
    label_eingabe_apply_2->setText(tr("Übernehmen"));
    label_tilte->setText(tr("Zugdaten PZB/LZB"));
    label_zugdaten_aendern->setText(tr("Ändern"));
    label_zugdaten_wiederholen->setText(tr("Wiederholen"));
    label_12->setText(tr("Menü Spezielles"));
    label_funktionstest->setText(tr("Funktionstest"));
    label_41->setText(tr("Sprache"));
    label_spezial_cancel->setText(tr("X"));
    label_BRH_Title->setText(tr("Einstellwert BRH"));
    label_BRH_top->setText(tr("\t\u25B2"));
    label_BRH_bottom->setText(tr("\u25BC"));
    label_BRH_message->setText(tr("Bitte einen anderen Wert\nbei railjet-Zügen wählen"));
    label_BRH_allapply->setText(tr("Alles\nübern."));
    label_BRH_back->setText(tr("zurück"));
    label_BRH_apply->setText(tr("übernehmen"));
    label_BRH_cancel->setText(tr("X"));
    label_zugkraft->setText(tr("0 kN"));
    label_menu1->setText(tr("Haupt"));
    label_menu2->setText(tr("Over\nride"));
    label_menu3->setText(tr("Daten\nansehen"));
    label_menu4->setText(tr("Spezial"));
}
