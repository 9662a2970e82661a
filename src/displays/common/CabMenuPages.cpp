/*
 * Builds the cab menu's pages by hand, the way uic would: one left-stack page (a train-data
 * summary) and nine right-stack pages (train data, main menu, brake type, train-number keypad,
 * numeric entry, PZB/LZB overview and messages, special menu, BRH values). retranslateUi then sets
 * their texts. setupUi stores the chosen Look and every widget and layout it creates in
 * CabMenuPages members. retranslateUi writes through those pointers, so it must run after setupUi.
 * The Look decides when pages join their stack, fonts, hand cursors and a few widgets; palettes
 * come from the file-local builders over CabPalette::Make.
 */
#include "CabMenuPages.h"

#include "CabForm.h"
#include "CabPalette.h"
#include "ClickedLabelRailjet.h"
#include "LabelRailjet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

namespace {

using CabForm::Make;
using CabForm::Policy;

// The grey that disabled texts take in several palettes below.
const QColor Disabled(120, 120, 120);
// The blue of keys and panels. BrakeTypePalette's and ListPalette's Base use other colours.
const QColor KeyBlue(0, 85, 255);

// Value fields use one ink in all groups, with the shared grey set for the disabled group.
QPalette ValuePalette()
{
    return CabPalette::Make({{QPalette::All, QPalette::WindowText, QColor(143, 153, 48)},
                             {QPalette::Disabled, QPalette::WindowText, Disabled}});
}

// Near-black ink on white in every role that a label, line edit or button draws with, for titles
// that stand on white.
QPalette WhiteTitlePalette()
{
    const QColor ink(4, 4, 4);
    const QColor white(255, 255, 255);
    return CabPalette::Make({{QPalette::All, QPalette::WindowText, ink},
                             {QPalette::All, QPalette::Text, ink},
                             {QPalette::All, QPalette::ButtonText, ink},
                             {QPalette::All, QPalette::Button, white},
                             {QPalette::All, QPalette::Base, white},
                             {QPalette::All, QPalette::Window, white}});
}

// Keys have a blue window. Base is white in every group, except the disabled group, which is set
// to the key blue.
QPalette KeyPalette()
{
    return CabPalette::Make({{QPalette::All, QPalette::Window, KeyBlue},
                             {QPalette::All, QPalette::Base, QColor(255, 255, 255)},
                             {QPalette::Disabled, QPalette::Base, KeyBlue}});
}

// Sets only the window colour; the text roles stay as the style gives them.
QPalette PanelPalette() { return CabPalette::Make({{QPalette::All, QPalette::Window, KeyBlue}}); }

// Palette for the one brake-type choice that takes it: white button text, a blue base, and a black
// base with grey button text when disabled.
QPalette BrakeTypePalette()
{
    return CabPalette::Make({{QPalette::All, QPalette::ButtonText, QColor(255, 255, 255)},
                             {QPalette::All, QPalette::Base, QColor(0, 0, 255)},
                             {QPalette::All, QPalette::Window, KeyBlue},
                             {QPalette::Disabled, QPalette::ButtonText, Disabled},
                             {QPalette::Disabled, QPalette::Base, QColor(0, 0, 0)}});
}

// The titles on light grey took the screen's white (2.3:1 on the grey): they take the colour
// that reads on their grey.
QPalette GreyCaptionPalette()
{
    const QColor grey(172, 172, 176);
    // The grey is passed first and white second to CabPalette::ReadableText. Whatever it returns
    // becomes WindowText in every group.
    const QColor caption = CabPalette::ReadableText(grey, QColor(Qt::white));
    return CabPalette::Make({{QPalette::All, QPalette::Window, grey},
                             {QPalette::All, QPalette::WindowText, caption},
                             {QPalette::All, QPalette::Base, QColor(255, 255, 255)},
                             {QPalette::Disabled, QPalette::Base, grey}});
}

// Palette for the brake-type selection key: black on white, with grey text when disabled.
QPalette SelectedTypePalette()
{
    const QColor white(255, 255, 255);
    return CabPalette::Make({{QPalette::All, QPalette::WindowText, QColor(0, 0, 0)},
                             {QPalette::All, QPalette::Base, white},
                             {QPalette::All, QPalette::Window, white},
                             {QPalette::Disabled, QPalette::WindowText, Disabled}});
}

// Cyan titles keep a cyan base even when disabled, while their text turns grey.
QPalette CyanTitlePalette()
{
    const QColor cyan(0, 200, 255);
    return CabPalette::Make({{QPalette::All, QPalette::WindowText, QColor(0, 0, 0)},
                             {QPalette::All, QPalette::Base, QColor(255, 255, 255)},
                             {QPalette::All, QPalette::Window, cyan},
                             {QPalette::Disabled, QPalette::WindowText, Disabled},
                             {QPalette::Disabled, QPalette::Base, cyan}});
}

// Palette for the BRH list: white text on the key blue, with grey text on a black base when
// disabled.
QPalette ListPalette()
{
    return CabPalette::Make({{QPalette::All, QPalette::Text, QColor(255, 255, 255)},
                             {QPalette::All, QPalette::Base, KeyBlue},
                             {QPalette::Disabled, QPalette::Text, Disabled},
                             {QPalette::Disabled, QPalette::Base, QColor(0, 0, 0)}});
}

// The same as CabForm::MakeLayout. A layout made without a parent has no owner until a grid takes
// it through addLayout.
template <typename T>
T* MakeLayout(QWidget* parent, const char* objectName)
{
    T* layout = parent ? new T(parent) : new T();
    layout->setObjectName(QString::fromLatin1(objectName));
    return layout;
}

// A default font with only its point size set, the way uic writes font blocks. Every caller passes
// a size above 0.
QFont PointSize(int size)
{
    QFont font;
    font.setPointSize(size);
    return font;
}

// A touch key: filled, centred, with the given frame flag and, when given, a palette.
ClickedLabelRailjet* Key(QWidget* parent, const char* name, int frame, const QPalette* palette = nullptr,
                         bool autoFill = true, Qt::Alignment alignment = Qt::AlignCenter)
{
    // `frame` goes to the key's setFrameShape as given: the pages below pass 1 for framed menu
    // keys and 0 for keypad and entry keys.
    auto* key = Make<ClickedLabelRailjet>(parent, name);
    if (palette)
        key->setPalette(*palette);
    // Menu keys pass false so that the key shows its page's background instead of filling its own.
    key->setAutoFillBackground(autoFill);
    key->setFrameShape(frame);
    key->setAlignment(alignment);
    return key;
}

LabelRailjet* Label(QWidget* parent, const char* name) { return Make<LabelRailjet>(parent, name); }

// Size of the BRH list. setupUi creates this many empty items outside the MFA, and retranslateUi
// writes at most this many rows.
const int BrhRows = 14;

// Laid over the white-title palette of the two standard-look titles that use it.
const char* const ZugdatenStyle = "color: rgb(4, 4, 4);\nbackground-color: rgb(255, 255, 255);";

}

void CabMenuPages::setupUi(QStackedWidget* left, QStackedWidget* right, Look pageLook)
{
    // Kept for retranslateUi, which picks label_29's text by it.
    look = pageLook;
    const bool mfa = look == Look::RailjetMfa;
    // The MFA makes each page a child of its stack before it lays the page out.
    auto newPage = [mfa](QStackedWidget* stack, const char* name) {
        QWidget* page = Make<QWidget>(nullptr, name);
        if (mfa)
            stack->addWidget(page);
        return page;
    };
    auto addPage = [mfa](QStackedWidget* stack, QWidget* page) {
        if (!mfa)
            stack->addWidget(page);
    };
    // Titles are bold at the default size in the MFA, and use the given point size otherwise.
    auto title = [mfa](LabelRailjet* label, int pointSize) {
        label->setFont(mfa ? CabForm::Font(0, QString(), true) : PointSize(pointSize));
    };
    // Only the standard look gives these widgets their own point size; in the MFA they keep the
    // inherited font.
    auto ownSize = [mfa](QWidget* widget, int pointSize) {
        if (!mfa)
            widget->setFont(PointSize(pointSize));
    };
    // Value fields turn bold only in the MFA.
    auto boldValue = [mfa](LabelRailjet* label) {
        if (mfa)
            label->setFont(CabForm::Font(0, QString(), true));
    };
    // In the MFA the open-hand cursor marks touchable keys. Keys that take it in both looks call
    // setCursor directly instead.
    auto hand = [mfa](QWidget* key) {
        if (mfa)
            key->setCursor(Qt::OpenHandCursor);
    };
    const QPalette value = ValuePalette();
    const QPalette whiteTitle = WhiteTitlePalette();
    const QPalette key = KeyPalette();
    const QPalette panel = PanelPalette();
    const QPalette greyCaption = GreyCaptionPalette();
    const QPalette cyanTitle = CyanTitlePalette();
    const Qt::Alignment rightCentred = Qt::AlignRight | Qt::AlignVCenter;

    // Left page 1: train-data summary.
    page_zugdateneingeben = newPage(left, "page_zugdateneingeben");
    // Row 0 holds the title across both columns, rows 1 to 5 hold caption and value pairs, and row
    // 6 holds label_50.
    gridLayout_8 = MakeLayout<QGridLayout>(page_zugdateneingeben, "gridLayout_8");
    label_17 = Label(page_zugdateneingeben, "label_17");
    title(label_17, 18);
    label_17->setAlignment(Qt::AlignCenter);
    gridLayout_8->addWidget(label_17, 0, 0, 1, 2);
    // Member addresses with a parallel table of object names, so that one loop creates, stores and
    // names each label. Both tables must keep the same order, or a member would get another's
    // name.
    LabelRailjet** summary[5][2] = {{&label_31, &label_bremsart_2},
                                    {&label_32, &label_bremsprozent_2},
                                    {&label_zugl, &label_zuglaenge_2},
                                    {&label_34, &label_vmax_2},
                                    {&label_43, &label_zugmasse}};
    const char* summaryNames[5][2] = {{"label_31", "label_bremsart_2"},
                                      {"label_32", "label_bremsprozent_2"},
                                      {"label_zugl", "label_zuglaenge_2"},
                                      {"label_34", "label_vmax_2"},
                                      {"label_43", "label_zugmasse"}};
    for (int row = 0; row < 5; ++row) {
        // The chained assignment stores the new label in its member and keeps a local pointer for
        // the styling and the grid.
        LabelRailjet* caption = *summary[row][0] = Label(page_zugdateneingeben, summaryNames[row][0]);
        caption->setAlignment(rightCentred);
        caption->setMargin(5);
        gridLayout_8->addWidget(caption, row + 1, 0);
        LabelRailjet* field = *summary[row][1] = Label(page_zugdateneingeben, summaryNames[row][1]);
        field->setMargin(5);
        gridLayout_8->addWidget(field, row + 1, 1);
    }
    // label_50 gets no text here or in retranslateUi.
    label_50 = Label(page_zugdateneingeben, "label_50");
    gridLayout_8->addWidget(label_50, 6, 0);
    // In the standard look the page joins the left stack only now, already laid out.
    addPage(left, page_zugdateneingeben);

    // Right page 1: PZB/LZB train data.
    page_zugdaten = newPage(right, "page_zugdaten");
    // Captions meet their values with no horizontal gap, rows are 10 pixels apart, and the grid
    // has no outer margins.
    gridLayout_5 = MakeLayout<QGridLayout>(page_zugdaten, "gridLayout_5");
    gridLayout_5->setHorizontalSpacing(0);
    gridLayout_5->setVerticalSpacing(10);
    gridLayout_5->setContentsMargins(0, 0, 0, 0);
    label_zugdaten = Label(page_zugdaten, "label_zugdaten");
    // In the MFA the title only fills its background with its inherited palette. The standard look
    // sets the white-title palette, a family through CabFaces and the white style sheet.
    if (mfa) {
        label_zugdaten->setAutoFillBackground(true);
    } else {
        label_zugdaten->setPalette(whiteTitle);
        label_zugdaten->setFont(CabForm::Font(0, "MS Shell Dlg 2"));
        label_zugdaten->setStyleSheet(ZugdatenStyle);
    }
    gridLayout_5->addWidget(label_zugdaten, 0, 0, 1, 2);
    // Four caption and value rows, again as member addresses with a parallel name table in the
    // same order.
    LabelRailjet** dataRows[4][2] = {{&label_bremsart, &label_bremsart_3},
                                     {&label_bremsprozent, &label_bremsprozent_3},
                                     {&label_zuglaenge, &label_zuglaenge_3},
                                     {&label_3, &label_vmax_3}};
    const char* dataNames[4][2] = {{"label_bremsart", "label_bremsart_3"},
                                   {"label_bremsprozent", "label_bremsprozent_3"},
                                   {"label_zuglaenge", "label_zuglaenge_3"},
                                   {"label_3", "label_vmax_3"}};
    for (int row = 0; row < 4; ++row) {
        LabelRailjet* caption = *dataRows[row][0] = Label(page_zugdaten, dataNames[row][0]);
        caption->setMargin(5);
        // Row 2's caption is aligned by its grid cell rather than by its own text alignment. The
        // cell keeps the label at its size hint and pushes it to the right.
        if (row == 2) {
            gridLayout_5->addWidget(caption, row + 1, 0, 1, 1, Qt::AlignRight);
        } else {
            caption->setAlignment(rightCentred);
            gridLayout_5->addWidget(caption, row + 1, 0);
        }
        LabelRailjet* field = *dataRows[row][1] = Label(page_zugdaten, dataNames[row][1]);
        // Values get the value palette, and are also made bold in the MFA.
        field->setPalette(value);
        boldValue(field);
        field->setMargin(5);
        gridLayout_5->addWidget(field, row + 1, 1);
    }
    // Created without a parent. gridLayout_5 takes it over through addLayout at the end of the
    // page.
    horizontalLayout = MakeLayout<QHBoxLayout>(nullptr, "horizontalLayout");
    horizontalLayout->setSpacing(0);
    // Back and next start disabled. With stretches 1, 2 and 1 (a sum of 4), the middle key takes
    // half the row's width.
    label_zugdaten_back = Key(page_zugdaten, "label_zugdaten_back", 1, &key);
    label_zugdaten_back->setEnabled(false);
    label_zugdaten_back->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 1, 0));
    horizontalLayout->addWidget(label_zugdaten_back);
    label_zugdaten_weiter = Key(page_zugdaten, "label_zugdaten_weiter", 1, &panel);
    label_zugdaten_weiter->setEnabled(false);
    label_zugdaten_weiter->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 2, 0));
    horizontalLayout->addWidget(label_zugdaten_weiter);
    label_zugdaten_cancel = Key(page_zugdaten, "label_zugdaten_cancel", 1, &key);
    label_zugdaten_cancel->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 1, 0));
    label_zugdaten_cancel->setMargin(0);
    // setFrameShadow is reached through the key's QFrame base. Only the MFA raises the cancel key.
    if (mfa)
        static_cast<QFrame*>(label_zugdaten_cancel)->setFrameShadow(QFrame::Raised);
    hand(label_zugdaten_cancel);
    horizontalLayout->addWidget(label_zugdaten_cancel);
    // The key row takes grid row 5, across both columns, below the four data rows.
    gridLayout_5->addLayout(horizontalLayout, 5, 0, 1, 2);
    addPage(right, page_zugdaten);

    // Right page 2: main menu. Its keys show the page's background.
    page_hauptmenu = newPage(right, "page_hauptmenu");
    gridLayout_6 = MakeLayout<QGridLayout>(page_hauptmenu, "gridLayout_6");
    gridLayout_6->setSpacing(0);
    // No spacing between the keys, and only a 5-pixel bottom margin.
    gridLayout_6->setContentsMargins(0, 0, 0, 5);
    label_11 = Label(page_hauptmenu, "label_11");
    title(label_11, 18);
    gridLayout_6->addWidget(label_11, 0, 0, 1, 4, Qt::AlignHCenter);
    // Unfilled, framed keys spanning two grid columns; a point size of 0 keeps the page font. The
    // keys sit in rows 1 to 4 at columns 0 and 2, so the grid has four columns.
    auto menuKey = [&](const char* name, int pointSize, int row, int column) {
        ClickedLabelRailjet* k = Key(page_hauptmenu, name, 1, nullptr, false);
        if (pointSize > 0)
            k->setFont(PointSize(pointSize));
        gridLayout_6->addWidget(k, row, column, 1, 2);
        return k;
    };
    label_25 = menuKey("label_25", 14, 1, 0);
    label_26 = menuKey("label_26", 0, 1, 2);
    label_Dateineingeben = menuKey("label_Dateineingeben", 0, 2, 0);
    // label_Dateineingeben and label_zugnummer_eingeben take the hand cursor in both looks.
    label_Dateineingeben->setCursor(Qt::OpenHandCursor);
    label_21 = menuKey("label_21", 14, 2, 2);
    label_18 = menuKey("label_18", 14, 3, 0);
    label_zugnummer_eingeben = menuKey("label_zugnummer_eingeben", 0, 3, 2);
    label_zugnummer_eingeben->setCursor(Qt::OpenHandCursor);
    label_27 = menuKey("label_27", 14, 4, 0);
    label_28 = menuKey("label_28", 14, 4, 2);
    // Three labels with no text fill columns 0 to 2 of row 5, so the cancel key stands alone in
    // column 3.
    label_14 = Label(page_hauptmenu, "label_14");
    gridLayout_6->addWidget(label_14, 5, 0);
    label_15 = Label(page_hauptmenu, "label_15");
    gridLayout_6->addWidget(label_15, 5, 1);
    label_16 = Label(page_hauptmenu, "label_16");
    gridLayout_6->addWidget(label_16, 5, 2);
    label_hauptmenu_cancel = Key(page_hauptmenu, "label_hauptmenu_cancel", 1, nullptr, false);
    gridLayout_6->addWidget(label_hauptmenu_cancel, 5, 3);
    addPage(right, page_hauptmenu);

    // Right page 3: brake type.
    page_bremsart = newPage(right, "page_bremsart");
    gridLayout_9 = MakeLayout<QGridLayout>(page_bremsart, "gridLayout_9");
    gridLayout_9->setSpacing(0);
    gridLayout_9->setContentsMargins(0, 0, 0, 0);
    // The standard look keeps an empty row above the title; the MFA's page starts with it.
    const int top = mfa ? 0 : 1;
    // With top at 0 or 1 every later row shifts together. In the MFA the title is row 0 and the
    // bottom keys row 7; otherwise the title is row 1 and the bottom keys row 8.
    if (!mfa) {
        label_10 = Label(page_bremsart, "label_10");
        gridLayout_9->addWidget(label_10, 0, 0, 1, 4);
    }
    label_33 = Label(page_bremsart, "label_33");
    label_33->setPalette(greyCaption);
    title(label_33, 13);
    label_33->setAlignment(Qt::AlignCenter);
    label_33->setAutoFillBackground(true);
    gridLayout_9->addWidget(label_33, top, 0, 1, 4);
    const Qt::Alignment plain = Qt::AlignLeft | Qt::AlignVCenter;
    const QPalette selected = SelectedTypePalette();
    const QPalette brakeType = BrakeTypePalette();
    // The selection key stands above the four choice rows, and like them its text is aligned left.
    label_bremsart_select = Key(page_bremsart, "label_bremsart_select", 1, &selected, true, plain);
    gridLayout_9->addWidget(label_bremsart_select, top + 1, 0, 1, 4);
    label_guterzug_g = Key(page_bremsart, "label_guterzug_g", 1, &panel, true, plain);
    hand(label_guterzug_g);
    gridLayout_9->addWidget(label_guterzug_g, top + 2, 0, 1, 4);
    label_guterzug_p = Key(page_bremsart, "label_guterzug_p", 1, &panel, true, plain);
    hand(label_guterzug_p);
    gridLayout_9->addWidget(label_guterzug_p, top + 3, 0, 1, 4);
    // Only this choice takes the brake-type palette. retranslateUi gives it the same text as the
    // selection key.
    label_reisezug = Key(page_bremsart, "label_reisezug", 1, &brakeType, true, plain);
    hand(label_reisezug);
    gridLayout_9->addWidget(label_reisezug, top + 4, 0, 1, 4);
    // label_46 is framed and filled like the choices above, but gets no hand cursor and no text.
    label_46 = Key(page_bremsart, "label_46", 1, &panel, true, plain);
    gridLayout_9->addWidget(label_46, top + 5, 0, 1, 4);
    // A framed panel with no text, spanning three columns beside the take-all key in column 3.
    label_ = Label(page_bremsart, "label_");
    label_->setPalette(panel);
    label_->setAutoFillBackground(true);
    label_->setFrameShape(1);
    gridLayout_9->addWidget(label_, top + 6, 0, 1, 3);
    label_45 = Key(page_bremsart, "label_45", 1, &panel);
    hand(label_45);
    gridLayout_9->addWidget(label_45, top + 6, 3);
    label_bremsart_back = Key(page_bremsart, "label_bremsart_back", 1, &panel);
    hand(label_bremsart_back);
    // The bottom row holds back in column 0, apply across columns 1 and 2, and cancel in column 3.
    gridLayout_9->addWidget(label_bremsart_back, top + 7, 0);
    label_bremsart_apply = Key(page_bremsart, "label_bremsart_apply", 1, &panel);
    hand(label_bremsart_apply);
    gridLayout_9->addWidget(label_bremsart_apply, top + 7, 1, 1, 2);
    label_bremsart_cancel = Key(page_bremsart, "label_bremsart_cancel", 1, &panel);
    hand(label_bremsart_cancel);
    gridLayout_9->addWidget(label_bremsart_cancel, top + 7, 3);
    addPage(right, page_bremsart);

    // Right page 4: train-number keypad.
    page_zugnummer = newPage(right, "page_zugnummer");
    gridLayout_10 = MakeLayout<QGridLayout>(page_zugnummer, "gridLayout_10");
    gridLayout_10->setSpacing(1);
    {
        // Keeps the style's bottom margin and sets the other three sides to 0.
        const QMargins margins = gridLayout_10->contentsMargins();
        gridLayout_10->setContentsMargins(0, 0, 0, margins.bottom());
    }
    horizontalLayout_2 = MakeLayout<QHBoxLayout>(nullptr, "horizontalLayout_2");
    horizontalLayout_2->setSpacing(1);
    // The caption and the field share one row across all three grid columns. The field's Expanding
    // policy takes whatever width the caption leaves.
    label_20 = Label(page_zugnummer, "label_20");
    label_20->setPalette(greyCaption);
    title(label_20, 14);
    label_20->setMargin(5);
    label_20->setAutoFillBackground(true);
    horizontalLayout_2->addWidget(label_20);
    lineEdit_zugnummer = Make<QLineEdit>(page_zugnummer, "lineEdit_zugnummer");
    // Read-only, so the field cannot be typed into directly.
    lineEdit_zugnummer->setReadOnly(true);
    ownSize(lineEdit_zugnummer, 14);
    lineEdit_zugnummer->setSizePolicy(Policy(QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(lineEdit_zugnummer);
    gridLayout_10->addLayout(horizontalLayout_2, 0, 0, 1, 3);
    // Keypad rows 1 to 4. The digit keys 1 to 9 fill three rows in order, and the last row holds
    // clear, 0 and the blank label_60.
    ClickedLabelRailjet** pad[4][3] = {{&label_nr1, &label_nr2, &label_nr3},
                                       {&label_nr4, &label_nr5, &label_nr6},
                                       {&label_nr7, &label_nr8, &label_nr9},
                                       {&label_clear, &label_nr0, &label_60}};
    const char* padNames[4][3] = {{"label_nr1", "label_nr2", "label_nr3"},
                                  {"label_nr4", "label_nr5", "label_nr6"},
                                  {"label_nr7", "label_nr8", "label_nr9"},
                                  {"label_clear", "label_nr0", "label_60"}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            *pad[row][column] = Key(page_zugnummer, padNames[row][column], 0, &key);
            // The condition is false only at row 3, column 2, which is label_60.
            if (row < 3 || column < 2) // label_60 is a blank key
                hand(*pad[row][column]);
            gridLayout_10->addWidget(*pad[row][column], row + 1, column);
        }
    horizontalLayout_3 = MakeLayout<QHBoxLayout>(nullptr, "horizontalLayout_3");
    horizontalLayout_3->setSpacing(1);
    // label_61 and the apply key get no hand cursor, while cancel does. The stretches are 1, 2 and
    // 1, as on the first right page.
    label_61 = Key(page_zugnummer, "label_61", 0, &key);
    label_61->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 1, 0));
    horizontalLayout_3->addWidget(label_61);
    label_zugnummer_apply = Key(page_zugnummer, "label_zugnummer_apply", 0, &key);
    label_zugnummer_apply->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 2, 0));
    horizontalLayout_3->addWidget(label_zugnummer_apply);
    label_zugnummer_cancel = Key(page_zugnummer, "label_zugnummer_cancel", 0, &key);
    hand(label_zugnummer_cancel);
    label_zugnummer_cancel->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 1, 0));
    horizontalLayout_3->addWidget(label_zugnummer_cancel);
    // Grid row 5, below the title row and the four keypad rows.
    gridLayout_10->addLayout(horizontalLayout_3, 5, 0, 1, 3);
    addPage(right, page_zugnummer);

    // Right page 5: numeric entry.
    page_eingabe_BRH = newPage(right, "page_eingabe_BRH");
    gridLayout_11 = MakeLayout<QGridLayout>(page_eingabe_BRH, "gridLayout_11");
    gridLayout_11->setSpacing(1);
    gridLayout_11->setContentsMargins(0, 0, 0, 0);
    // The title takes row 0, the field row 1, the keypad rows 2 to 5 and the bottom keys row 6.
    label_eingabe_title = Label(page_eingabe_BRH, "label_eingabe_title");
    title(label_eingabe_title, 15);
    label_eingabe_title->setAlignment(Qt::AlignCenter);
    gridLayout_11->addWidget(label_eingabe_title, 0, 0, 1, 3);
    lineEdit_eingabe = Make<QLineEdit>(page_eingabe_BRH, "lineEdit_eingabe");
    lineEdit_eingabe->setReadOnly(true);
    ownSize(lineEdit_eingabe, 13);
    lineEdit_eingabe->setAlignment(Qt::AlignCenter);
    lineEdit_eingabe->setSizePolicy(Policy(QSizePolicy::Expanding, QSizePolicy::Preferred));
    gridLayout_11->addWidget(lineEdit_eingabe, 1, 0, 1, 3);
    // The same shape as the train-number keypad, but the last row ends in the take-all key, and
    // every key here takes the hand cursor in the MFA.
    ClickedLabelRailjet** entry[4][3] = {{&label_eingabe_1, &label_eingabe_2, &label_eingabe_3},
                                         {&label_eingabe_4, &label_eingabe_5, &label_eingabe_6},
                                         {&label_eingabe_7, &label_eingabe_8, &label_eingabe_9},
                                         {&label_eingabe_clear, &label_eingabe_0, &label_eingabe_all_apply}};
    const char* entryNames[4][3] = {{"label_eingabe_1", "label_eingabe_2", "label_eingabe_3"},
                                    {"label_eingabe_4", "label_eingabe_5", "label_eingabe_6"},
                                    {"label_eingabe_7", "label_eingabe_8", "label_eingabe_9"},
                                    {"label_eingabe_clear", "label_eingabe_0", "label_eingabe_all_apply"}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            *entry[row][column] = Key(page_eingabe_BRH, entryNames[row][column], 0, &key);
            hand(*entry[row][column]);
            gridLayout_11->addWidget(*entry[row][column], row + 2, column);
        }
    horizontalLayout_4 = MakeLayout<QHBoxLayout>(nullptr, "horizontalLayout_4");
    horizontalLayout_4->setSpacing(1);
    // A table of member, object name and stretch, read in order, so the entries run left to right
    // in the row; the stretches again give the middle key half the width.
    const struct { ClickedLabelRailjet** key; const char* name; int stretch; } entryKeys[] = {
        {&label_eingabe_back, "label_eingabe_back", 1},
        {&label_eingabe_apply, "label_eingabe_apply", 2},
        {&label_eingabe_cancel, "label_eingabe_cancel", 1}};
    for (const auto& k : entryKeys) {
        *k.key = Key(page_eingabe_BRH, k.name, 0, &key);
        hand(*k.key);
        (*k.key)->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, k.stretch, 0));
        (*k.key)->setMargin(5);
        horizontalLayout_4->addWidget(*k.key);
    }
    gridLayout_11->addLayout(horizontalLayout_4, 6, 0, 1, 3);
    addPage(right, page_eingabe_BRH);

    // Right page 6: PZB/LZB entry and values.
    page_pzblzb_uebersicht = newPage(right, "page_pzblzb_uebersicht");
    // Row 0 holds three title cells. Rows 1 to 5 put each entered value in column 1 and each
    // current value in column 2. Column 0 holds only label_19.
    gridLayout_12 = MakeLayout<QGridLayout>(page_pzblzb_uebersicht, "gridLayout_12");
    gridLayout_12->setHorizontalSpacing(0);
    gridLayout_12->setVerticalSpacing(1);
    gridLayout_12->setContentsMargins(0, 0, 0, 0);
    label_19 = Label(page_pzblzb_uebersicht, "label_19");
    ownSize(label_19, 15);
    label_19->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 1, 0));
    gridLayout_12->addWidget(label_19, 0, 0);
    label_29 = Label(page_pzblzb_uebersicht, "label_29");
    label_29->setPalette(cyanTitle);
    label_29->setAutoFillBackground(true);
    // Only the MFA centres label_29 by alignment. The standard look's rich text centres its own
    // paragraphs.
    if (mfa)
        label_29->setAlignment(Qt::AlignCenter);
    label_29->setMargin(2);
    label_29->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 1, 0));
    gridLayout_12->addWidget(label_29, 0, 1);
    label_35 = Label(page_pzblzb_uebersicht, "label_35");
    label_35->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 2, 0));
    gridLayout_12->addWidget(label_35, 0, 2);
    LabelRailjet** overview[5][2] = {{&label_eingabe_bremsart, &label_werte_bremsart},
                                     {&label_eingabe_bremsprozent, &label_werte_bremsprozent},
                                     {&label_eingabe_zuglaenge, &label_werte_zuglaenge},
                                     {&label_eingabe_vmax, &label_werte_vmax},
                                     {&label_eingabe_zugmasse, &label_werte_zugmasse}};
    const char* overviewNames[5][2] = {{"label_eingabe_bremsart", "label_werte_bremsart"},
                                       {"label_eingabe_bremsprozent", "label_werte_bremsprozent"},
                                       {"label_eingabe_zuglaenge", "label_werte_zuglaenge"},
                                       {"label_eingabe_vmax", "label_werte_vmax"},
                                       {"label_eingabe_zugmasse", "label_werte_zugmasse"}};
    for (int row = 0; row < 5; ++row) {
        LabelRailjet* entered = *overview[row][0] = Label(page_pzblzb_uebersicht, overviewNames[row][0]);
        entered->setAlignment(rightCentred);
        entered->setMargin(5);
        gridLayout_12->addWidget(entered, row + 1, 1);
        LabelRailjet* current = *overview[row][1] = Label(page_pzblzb_uebersicht, overviewNames[row][1]);
        current->setPalette(value);
        boldValue(current);
        current->setMargin(5);
        gridLayout_12->addWidget(current, row + 1, 2);
    }
    horizontalLayout_5 = MakeLayout<QHBoxLayout>(nullptr, "horizontalLayout_5");
    horizontalLayout_5->setSpacing(1);
    // `blank` marks label_eingabe_, the one key in this row that never gets the hand cursor.
    const struct { ClickedLabelRailjet** key; const char* name; int stretch; bool blank; } overviewKeys[] = {
        {&label_eingabe_change, "label_eingabe_change", 1, false},
        {&label_eingabe_apply_2, "label_eingabe_apply_2", 2, false},
        {&label_eingabe_, "label_eingabe_", 1, true}};
    for (const auto& k : overviewKeys) {
        *k.key = Key(page_pzblzb_uebersicht, k.name, 0, &key);
        if (!k.blank)
            hand(*k.key);
        (*k.key)->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, k.stretch, 0));
        horizontalLayout_5->addWidget(*k.key);
    }
    gridLayout_12->addLayout(horizontalLayout_5, 6, 0, 1, 3);
    addPage(right, page_pzblzb_uebersicht);

    // Right page 7: PZB/LZB train-data messages.
    page_zugdatenpzblzb = newPage(right, "page_zugdatenpzblzb");
    gridLayout_13 = MakeLayout<QGridLayout>(page_zugdatenpzblzb, "gridLayout_13");
    gridLayout_13->setSpacing(0);
    gridLayout_13->setContentsMargins(0, 0, 0, 0);
    label_tilte = Label(page_zugdatenpzblzb, "label_tilte");
    label_tilte->setPalette(cyanTitle);
    title(label_tilte, 15);
    label_tilte->setAlignment(Qt::AlignCenter);
    label_tilte->setAutoFillBackground(true);
    gridLayout_13->addWidget(label_tilte, 0, 0);
    // Five message rows under the cyan title, in rows 1 to 5 of the single column.
    LabelRailjet** messages[5] = {&label_msg1, &label_msg2, &label_msg3, &label_msg4, &label_msg5};
    const char* messageNames[5] = {"label_msg1", "label_msg2", "label_msg3", "label_msg4", "label_msg5"};
    for (int row = 0; row < 5; ++row) {
        *messages[row] = Label(page_zugdatenpzblzb, messageNames[row]);
        (*messages[row])->setAlignment(Qt::AlignCenter);
        gridLayout_13->addWidget(*messages[row], row + 1, 0);
    }
    horizontalLayout_6 = MakeLayout<QHBoxLayout>(nullptr, "horizontalLayout_6");
    horizontalLayout_6->setSpacing(1);
    label_zugdaten_aendern = Key(page_zugdatenpzblzb, "label_zugdaten_aendern", 0, &key);
    hand(label_zugdaten_aendern);
    label_zugdaten_aendern->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 1, 0));
    horizontalLayout_6->addWidget(label_zugdaten_aendern);
    label_zugdaten_wiederholen = Key(page_zugdatenpzblzb, "label_zugdaten_wiederholen", 0, &key);
    hand(label_zugdaten_wiederholen);
    label_zugdaten_wiederholen->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 2, 0));
    horizontalLayout_6->addWidget(label_zugdaten_wiederholen);
    // label_52 is a plain QLabel in key colours. It fills the third place of the key row but is
    // not a ClickedLabelRailjet.
    label_52 = Make<QLabel>(page_zugdatenpzblzb, "label_52");
    label_52->setPalette(key);
    label_52->setAutoFillBackground(true);
    label_52->setAlignment(Qt::AlignCenter);
    label_52->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 1, 0));
    horizontalLayout_6->addWidget(label_52);
    gridLayout_13->addLayout(horizontalLayout_6, 6, 0);
    addPage(right, page_zugdatenpzblzb);

    // Right page 8: special menu. Its keys show the page's background.
    page_spezial = newPage(right, "page_spezial");
    gridLayout_14 = MakeLayout<QGridLayout>(page_spezial, "gridLayout_14");
    gridLayout_14->setSpacing(0);
    {
        const QMargins margins = gridLayout_14->contentsMargins();
        // Keeps the style's right margin, with 0 on the left and top and 5 at the bottom.
        gridLayout_14->setContentsMargins(0, 0, margins.right(), 5);
    }
    label_12 = Label(page_spezial, "label_12");
    title(label_12, 18);
    if (mfa)
        label_12->setAlignment(Qt::AlignCenter);
    // The title spans columns 1 and 2, unlike the main menu's title, which spans all four columns.
    gridLayout_14->addWidget(label_12, 0, 1, 1, 2);
    auto specialKey = [&](const char* name, int pointSize, int row, int column) {
        ClickedLabelRailjet* k = Key(page_spezial, name, 1, nullptr, false);
        if (pointSize > 0)
            k->setFont(PointSize(pointSize));
        gridLayout_14->addWidget(k, row, column, 1, 2);
        return k;
    };
    label_38 = specialKey("label_38", 14, 1, 0);
    label_48 = specialKey("label_48", 0, 1, 2);
    label_5 = specialKey("label_5", 0, 2, 0);
    label_42 = specialKey("label_42", 14, 2, 2);
    label_36 = specialKey("label_36", 14, 3, 0);
    // In the MFA this key's object name is label_funktionstest. The member is label_6 in both
    // looks, so retranslateUi reaches it either way.
    label_6 = specialKey(mfa ? "label_funktionstest" : "label_6", 0, 3, 2);
    hand(label_6);
    label_41 = specialKey("label_41", 14, 4, 0);
    label_40 = specialKey("label_40", 14, 4, 2);
    label_49 = Label(page_spezial, "label_49");
    gridLayout_14->addWidget(label_49, 5, 0);
    label_37 = Label(page_spezial, "label_37");
    gridLayout_14->addWidget(label_37, 5, 1);
    label_44 = Label(page_spezial, "label_44");
    gridLayout_14->addWidget(label_44, 5, 2);
    label_spezial_cancel = Key(page_spezial, "label_spezial_cancel", 1, nullptr, false);
    label_spezial_cancel->setCursor(Qt::OpenHandCursor);
    gridLayout_14->addWidget(label_spezial_cancel, 5, 3);
    addPage(right, page_spezial);

    // Right page 9: BRH setting values.
    page_BRH = newPage(right, "page_BRH");
    gridLayout_15 = MakeLayout<QGridLayout>(page_BRH, "gridLayout_15");
    gridLayout_15->setSpacing(1);
    gridLayout_15->setContentsMargins(0, 0, 0, 0);
    label_BRH_Title = Label(page_BRH, "label_BRH_Title");
    // The title takes the white-title palette in both looks. Only the standard look adds a font
    // and the style sheet; the MFA fills the background instead.
    label_BRH_Title->setPalette(whiteTitle);
    if (mfa) {
        label_BRH_Title->setAutoFillBackground(true);
    } else {
        label_BRH_Title->setFont(CabForm::Font(15, "Arial"));
        label_BRH_Title->setStyleSheet(ZugdatenStyle);
    }
    label_BRH_Title->setAlignment(Qt::AlignCenter);
    gridLayout_15->addWidget(label_BRH_Title, 0, 0, 1, 3);
    listWidget_BRH = Make<QListWidget>(page_BRH, "listWidget_BRH");
    // The MFA's display fills its list itself.
    for (int i = 0; !mfa && i < BrhRows; ++i)
        new QListWidgetItem(listWidget_BRH);
    listWidget_BRH->setPalette(ListPalette());
    ownSize(listWidget_BRH, 12);
    listWidget_BRH->setAutoFillBackground(true);
    // Selected rows show black on white, the reverse of the list's white on blue.
    listWidget_BRH->setStyleSheet(
        "QListWidget::item:selected {\n\tbackground-color: rgb(255, 255, 255);\n\tcolor: rgb(0, 0, 0);\n}");
    // With both scroll bars off and AdjustToContents, the list asks for the room its rows need
    // instead of scrolling them.
    listWidget_BRH->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget_BRH->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget_BRH->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    listWidget_BRH->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The list spans rows 1 to 3 over columns 0 and 1. Beside it, column 2 holds the up key, an
    // empty label and the down key.
    gridLayout_15->addWidget(listWidget_BRH, 1, 0, 3, 2);
    label_BRH_top = Key(page_BRH, "label_BRH_top", 0, &key);
    label_BRH_top->setCursor(Qt::OpenHandCursor);
    gridLayout_15->addWidget(label_BRH_top, 1, 2);
    label_BRH_empty = Make<QLabel>(page_BRH, "label_BRH_empty");
    gridLayout_15->addWidget(label_BRH_empty, 2, 2);
    label_BRH_bottom = Key(page_BRH, "label_BRH_bottom", 0, &key);
    label_BRH_bottom->setCursor(Qt::OpenHandCursor);
    gridLayout_15->addWidget(label_BRH_bottom, 3, 2);
    label_BRH_message = Label(page_BRH, "label_BRH_message");
    gridLayout_15->addWidget(label_BRH_message, 4, 0, 1, 2);
    label_BRH_allapply = Key(page_BRH, "label_BRH_allapply", 0, &key);
    label_BRH_allapply->setCursor(Qt::OpenHandCursor);
    gridLayout_15->addWidget(label_BRH_allapply, 4, 2);
    const struct { ClickedLabelRailjet** key; const char* name; int stretch; } brhKeys[] = {
        {&label_BRH_back, "label_BRH_back", 1},
        {&label_BRH_apply, "label_BRH_apply", 2},
        {&label_BRH_cancel, "label_BRH_cancel", 1}};
    // One bottom key per column in row 5, each with the hand cursor in both looks and the
    // stretches 1, 2 and 1.
    for (int column = 0; column < 3; ++column) {
        const auto& k = brhKeys[column];
        *k.key = Key(page_BRH, k.name, 0, &key);
        (*k.key)->setCursor(Qt::OpenHandCursor);
        (*k.key)->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, k.stretch, 0));
        gridLayout_15->addWidget(*k.key, 5, column);
    }
    addPage(right, page_BRH);
}

void CabMenuPages::retranslateUi(const char* context)
{
    // Every text goes through CabForm::Tr under the caller's context. Widgets not named below keep
    // whatever text they had.
    auto tr = [context](const char* text) { return CabForm::Tr(context, text); };
    label_17->setText(tr("Zugdateneingabe"));
    label_31->setText(tr("Bremsart"));
    // Value fields get a placeholder text here.
    label_bremsart_2->setText(tr("TextLabel"));
    label_32->setText(tr("Brems-%"));
    label_bremsprozent_2->setText(tr("TextLabel"));
    label_zugl->setText(tr("Zuglänge (m)"));
    label_zuglaenge_2->setText(tr("TextLabel"));
    label_34->setText(tr("V-max (km/h)"));
    label_vmax_2->setText(tr("TextLabel"));
    label_43->setText(tr("Zugmasse"));
    label_zugmasse->setText(tr("TextLabel"));

    // Rich text with its own point sizes, which take precedence over the label's font inside the
    // paragraphs.
    label_zugdaten->setText(tr("<html><head/><body><p align=\"center\"><span style=\" font-size:18pt;\">"
                               "Zugdaten PZB/LZB</span></p><p align=\"center\"><span style=\" font-size:12pt;\">"
                               "gültige Zugdaten aus den Grunddaten</span></p></body></html>"));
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
    // Only four main-menu keys get a text here. label_25, label_21, label_18, label_27 and
    // label_28 stay empty.
    label_26->setText(tr("Tfzf Nummer"));
    label_Dateineingeben->setText(tr("Daten eingeben"));
    label_zugnummer_eingeben->setText(tr("Zugnummer"));
    label_hauptmenu_cancel->setText(tr("X"));

    label_33->setText(tr("Bremsart"));
    // The selection key shows the same text as label_reisezug.
    label_bremsart_select->setText(tr("9 - Reisezug"));
    label_guterzug_g->setText(tr("2 - Güterzug in G"));
    label_guterzug_p->setText(tr("4 - Güterzug in P"));
    label_reisezug->setText(tr("9 - Reisezug"));
    label_45->setText(tr("Alles\nübernehmen"));
    label_bremsart_back->setText(tr("zurück"));
    label_bremsart_apply->setText(tr("Übernehmen"));
    label_bremsart_cancel->setText(tr("X"));

    label_20->setText(tr("Zugnummer"));
    // digits[i] goes to the i-th key of both tables below, so "0" comes last, matching the 0 key's
    // place in the bottom row of both keypads.
    const char* digits[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    ClickedLabelRailjet* numberKeys[10] = {label_nr1, label_nr2, label_nr3, label_nr4, label_nr5,
                                           label_nr6, label_nr7, label_nr8, label_nr9, label_nr0};
    ClickedLabelRailjet* entryKeys[10] = {label_eingabe_1, label_eingabe_2, label_eingabe_3, label_eingabe_4,
                                          label_eingabe_5, label_eingabe_6, label_eingabe_7, label_eingabe_8,
                                          label_eingabe_9, label_eingabe_0};
    for (int i = 0; i < 10; ++i) {
        numberKeys[i]->setText(tr(digits[i]));
        entryKeys[i]->setText(tr(digits[i]));
    }
    label_clear->setText(tr("Löschen"));
    label_zugnummer_apply->setText(tr("Übernehmen"));
    label_zugnummer_cancel->setText(tr("X"));

    label_eingabe_title->setText(tr("Brems-%"));
    label_eingabe_clear->setText(tr("Löschen"));
    label_eingabe_all_apply->setText(tr("Alles\nübernehmen"));
    label_eingabe_back->setText(tr("Zurück"));
    label_eingabe_apply->setText(tr("Übernehmen"));
    label_eingabe_cancel->setText(tr("X"));

    label_19->setText(tr("ETCS"));
    // The MFA takes a plain two-line text, because it centres the label by alignment. The standard
    // look uses centred rich text in two sizes.
    if (look == Look::RailjetMfa)
        label_29->setText(tr("PZB/LZB\nEingabe | Werte"));
    else
        label_29->setText(tr("<html><head/><body><p align=\"center\"><span style=\" font-size:12pt;\">PZB/LZB</span></p>"
                             "<p align=\"center\"><span style=\" font-size:10pt;\">Eingabe | Werte</span></p></body></html>"));
    // All ten overview labels, entered and current alike, start at "0".
    for (LabelRailjet* zero : {label_eingabe_bremsart, label_werte_bremsart, label_eingabe_bremsprozent,
                               label_werte_bremsprozent, label_eingabe_zuglaenge, label_werte_zuglaenge,
                               label_eingabe_vmax, label_werte_vmax, label_eingabe_zugmasse, label_werte_zugmasse})
        zero->setText(tr("0"));
    label_eingabe_change->setText(tr("Ändern"));
    label_eingabe_apply_2->setText(tr("Übernehmen"));

    label_tilte->setText(tr("Zugdaten PZB/LZB"));
    label_zugdaten_aendern->setText(tr("Ändern"));
    label_zugdaten_wiederholen->setText(tr("Wiederholen"));

    label_12->setText(tr("Menü Spezielles"));
    label_6->setText(tr("Funktionstest"));
    label_41->setText(tr("Sprache"));
    label_spezial_cancel->setText(tr("X"));

    label_BRH_Title->setText(tr("Einstellwert BRH"));
    // Sorting is switched off while rows are rewritten by index, so that a sorting list cannot
    // reorder items between two writes. The previous setting is restored afterwards.
    const bool sorting = listWidget_BRH->isSortingEnabled();
    listWidget_BRH->setSortingEnabled(false);
    const char* rows[BrhRows] = {"000 - 065 -> 050", "066 - 075 -> 060", "076 - 095 -> 070", "096 - 100 -> 080",
                            "101 - 110 -> 100", "111 - 119 -> 120", "120 - 134 -> 120 ", "135 - 144 -> 130",
                            "145 - 162 -> 140", "163 - 183 -> 150", "184 - 205 -> 180(railjet:200)",
                            "206 - 227 -> 200", "228 - 250 -> 220", "alleinfahr. TfZ-> R:150"};
    // Bounded by both the item count and BrhRows, so the loop never indexes a list that holds
    // fewer items than the table, such as the MFA's empty one.
    for (int i = 0; i < listWidget_BRH->count() && i < BrhRows; ++i)
        listWidget_BRH->item(i)->setText(tr(rows[i]));
    listWidget_BRH->setSortingEnabled(sorting);
    label_BRH_top->setText(tr("\t▲"));
    label_BRH_bottom->setText(tr("▼"));
    label_BRH_message->setText(tr("Bitte einen anderen Wert\nbei railjet-Zügen wählen"));
    label_BRH_allapply->setText(tr("Alles\nübern."));
    label_BRH_back->setText(tr("zurück"));
    label_BRH_apply->setText(tr("übernehmen"));
    label_BRH_cancel->setText(tr("X"));
}
