/*
 * Builds the Railjet MFA form in code, with the object names and nesting a uic form would have.
 * The helpers in the anonymous namespace hold the palettes and the recurring widget looks. setupUi
 * fills the outer stack, lays the main page out on gridLayout_16 (rows 0 to 8, columns 0 to 12),
 * and lets CabMenuPages add the shared pages to the left and right stacks. It then calls
 * retranslateUi for the texts, selects page 0 of each stack, and connects slots by object name.
 * Because of that last step, the names given here must match the slot names the display uses.
 */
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

namespace {
const QPalette::ColorGroup Active = QPalette::Active;
const QPalette::ColorGroup Inactive = QPalette::Inactive;
const QPalette::ColorGroup Disabled = QPalette::Disabled;
// A grey used for text in the disabled group of both palettes.
const QColor kDisabledText(120, 120, 120);

QPalette WindowPalette()
{
    // Active and inactive text is white on black. Disabled text is grey, and the disabled base is
    // black rather than white.
    return CabPalette::Make({{Active, QPalette::WindowText, Qt::white}, {Active, QPalette::Base, Qt::white},
                             {Active, QPalette::Window, Qt::black}, {Inactive, QPalette::WindowText, Qt::white},
                             {Inactive, QPalette::Base, Qt::white}, {Inactive, QPalette::Window, Qt::black},
                             {Disabled, QPalette::WindowText, kDisabledText}, {Disabled, QPalette::Base, Qt::black},
                             {Disabled, QPalette::Window, Qt::black}});
}

QPalette ListPalette(const QColor& base)
{
    // Only the base colour varies between lists. The disabled group always falls back to a black
    // base.
    return CabPalette::Make({{Active, QPalette::Text, Qt::white}, {Active, QPalette::Base, base},
                             {Inactive, QPalette::Text, Qt::white}, {Inactive, QPalette::Base, base},
                             {Disabled, QPalette::Text, kDisabledText}, {Disabled, QPalette::Base, Qt::black}});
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
    // The background is filled, so a palette change on the label colours the whole lamp field.
    label->setAutoFillBackground(true);
    label->setMargin(2);
}

void FramedKey(ClickedLabelRailjet* key)
{
    key->setFrameShape(1);
    key->setAlignment(Qt::AlignCenter);
}

void Hand(QWidget* widget) { widget->setCursor(QCursor(Qt::OpenHandCursor)); }

void Stretch(QWidget* widget, int horizontal)
{
    // Sets the horizontal stretch to the value given and the vertical stretch to 0, with the
    // Preferred policy both ways.
    widget->setSizePolicy(Policy(QSizePolicy::Preferred, QSizePolicy::Preferred, horizontal, 0, widget));
}

void Picture(QLabel* label, const char* path)
{
    // Scaled contents stretch the pixmap to the label's size.
    label->setPixmap(QPixmap(QString::fromUtf8(path)));
    label->setScaledContents(true);
}

QWidget* Page(QStackedWidget* stack, const char* name)
{
    // The page is created without a parent; adding it to the stack reparents it, and it takes the
    // next index.
    QWidget* page = Make<QWidget>(nullptr, name);
    stack->addWidget(page);
    return page;
}

// A spacing of -1 keeps the style's default. Margins are zeroed unless noMargins is false.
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

}

void Ui_WidgetMFA::setupUi(QWidget* WidgetMFA)
{
    // A name the caller already set is kept.
    if (WidgetMFA->objectName().isEmpty())
        WidgetMFA->setObjectName(QString::fromUtf8("WidgetMFA"));
    WidgetMFA->resize(801, 495);
    WidgetMFA->setPalette(WindowPalette());
    WidgetMFA->setFont(Font(12, QStringLiteral("Arial")));
    QIcon icon;
    icon.addFile(QString::fromUtf8(":/icons/icon_mta"), QSize(), QIcon::Normal, QIcon::Off);
    WidgetMFA->setWindowIcon(icon);
    // Clears any style sheet, so only the palette and fonts set here apply.
    WidgetMFA->setStyleSheet(QString());

    gridLayout = Grid(WidgetMFA, "gridLayout", 0);
    stackedWidget_main = Make<QStackedWidget>(WidgetMFA, "stackedWidget_main");

    // Main page.
    page_main = Page(stackedWidget_main, "page_main");
    gridLayout_16 = Grid(page_main, "gridLayout_16", 0);

    label_2 = Label(page_main, "label_2");
    StatusField(label_2);
    gridLayout_16->addWidget(label_2, 0, 0, 1, 1);

    // The LZB display spans rows 1 to 5 of column 0, between label_2 and the three status fields
    // below it.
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
    // The spacers fill row 0 and column 0 of this inner grid, pushing the ETCS picture into the
    // speedometer's lower right corner.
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

    // The left stack spans rows 0 to 5 and columns 1 to 7.
    gridLayout_16->addWidget(stackedWidget_left, 0, 1, 6, 7);

    // Right area: effort dial and the menu and entry pages.
    stackedWidget_right = Make<QStackedWidget>(page_main, "stackedWidget_right");
    Stretch(stackedWidget_right, 6);
    page_zugkraft = Page(stackedWidget_right, "page_zugkraft");
    gridLayout_4 = Grid(page_zugkraft, "gridLayout_4", 0);
    widget_zugkraft = Make<ZugkraftDisplay>(page_zugkraft, "widget_zugkraft");
    widget_zugkraft->setFont(Font(13));
    gridLayout_4->addWidget(widget_zugkraft, 0, 0, 1, 1);

    // The summary page behind the speedometer and the menu and entry pages behind the dial.
    CabMenuPages::setupUi(stackedWidget_left, stackedWidget_right, Look::RailjetMfa);
    // label_6 is created by the shared setup, so this alias must come after that call.
    label_funktionstest = label_6;
    gridLayout_16->addWidget(stackedWidget_right, 0, 8, 6, 3);

    // Lamp row.
    LabelRailjet** lamps[] = {&label_lm1, &label_lm2, &label_lm3, &label_lm4, &label_lm5, &label_lm6};
    // Six lamps fill row 6, columns 1 to 6, named label_lm1 to label_lm6.
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "label_lm" + QByteArray::number(i + 1);
        *lamps[i] = Label(page_main, name.constData());
        LampField(*lamps[i]);
        gridLayout_16->addWidget(*lamps[i], 6, 1 + i, 1, 1);
    }
    // The seventh lamp closes the row in column 7 and uses a smaller font.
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
    // A zero minimum lets the effort text shrink with its grid cell.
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
    // A point size of 0 keeps the inherited window font, as for label_lm13.
    const Field lowerFields[] = {{&label_22, "label_22", 0, 10},
                                 {&label_23, "label_23", 1, 10},
                                 {&label_lm13, "label_lm13", 2, 0},
                                 {&label_lm_tuer, "label_lm_tuer", 3, 12},
                                 {&label_39, "label_39", 4, 10}};
    // These fields fill row 1 of gridLayout_2, under the effort, lamp, Sifa and brake fields.
    for (const Field& field : lowerFields) {
        *field.label = Label(page_main, field.name);
        LampField(*field.label);
        if (field.pointSize > 0)
            (*field.label)->setFont(Font(field.pointSize));
        gridLayout_2->addWidget(*field.label, 1, field.column, 1, 1);
    }
    gridLayout_16->addLayout(gridLayout_2, 6, 8, 2, 3);

    // The message list spans rows 7 and 8 of columns 1 to 6, beside the two scroll keys in column
    // 7.
    listWidget_message = Make<QListWidget>(page_main, "listWidget_message");
    listWidget_message->setPalette(ListPalette(Qt::black));
    listWidget_message->setFont(Font(9));
    listWidget_message->setFrameShape(QFrame::NoFrame);
    // No scroll bars are shown in either direction.
    listWidget_message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget_message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget_message->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
    // Entries cannot be edited or selected.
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
    // A framed picture field between the train number and the clock.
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
    // There are nine keys in column 12, one per row 0 to 8. Only the entries with a picture get
    // the smaller font and a pixmap.
    const ColumnKey column[] = {{&label_menu1, "label_menu1", true, nullptr},
                                {&label_menu2, "label_menu2", false, nullptr},
                                {&label_menu3, "label_menu3", true, nullptr},
                                {&label_menu4, "label_menu4", true, nullptr},
                                {&label_nacht, "label_nacht", true, ":/icons/button_nacht"},
                                {&label_hell, "label_hell", true, ":/icons/button_hell"},
                                {&label_dunkel, "label_dunkel", true, ":/icons/button_dunkel"},
                                {&label_lauter, "label_lauter", false, ":/icons/Resources/lauter.png"},
                                {&label_leiser, "label_leiser", false, ":/icons/Resources/leiser.png"}};
    // The bound 9 must match the number of entries in column.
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
    // Unlike the other grids, the black page keeps the default spacing and margins.
    gridLayout_18 = Grid(page_black, "gridLayout_18", -1, false);
    label_9 = Make<QLabel>(page_black, "label_9");
    gridLayout_18->addWidget(label_9, 0, 0, 1, 1);
    page_loadscreen = Page(stackedWidget_main, "page_loadscreen");
    gridLayout_17 = Grid(page_loadscreen, "gridLayout_17", 0);
    label_pix = Make<QLabel>(page_loadscreen, "label_pix");
    Picture(label_pix, ":/icons/load_messma");
    gridLayout_17->addWidget(label_pix, 0, 0, 1, 1);

    gridLayout->addWidget(stackedWidget_main, 0, 0, 1, 1);

    // This must run after every widget it names exists, including the shared pages.
    retranslateUi(WidgetMFA);

    // Index 0 selects the main page, the speedometer and the effort dial.
    stackedWidget_main->setCurrentIndex(0);
    stackedWidget_left->setCurrentIndex(0);
    stackedWidget_right->setCurrentIndex(0);
    // Row -1 leaves the shared list with no current row.
    listWidget_BRH->setCurrentRow(-1);

    // This connects slots named after the object names to their widgets' signals.
    QMetaObject::connectSlotsByName(WidgetMFA);
}

void Ui_WidgetMFA::retranslateUi(QWidget* WidgetMFA)
{
    // Every text is translated in the WidgetMFA context, the same context the shared pages are
    // given.
    auto tr = [](const char* text) { return CabForm::Tr("WidgetMFA", text); };
    WidgetMFA->setWindowTitle(tr("MTD"));
    CabMenuPages::retranslateUi("WidgetMFA");
    label_zugkraft->setText(tr("0 kN"));
    label_menu1->setText(tr("Haupt"));
    label_menu2->setText(tr("Over\nride"));
    label_menu3->setText(tr("Daten\nansehen"));
    label_menu4->setText(tr("Spezial"));
}
