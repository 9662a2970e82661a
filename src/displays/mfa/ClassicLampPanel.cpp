/*
 * Builds the lamp panel shared by the classic MFA forms from two fixed tables. kRows is indexed by
 * Lamp value and holds each lamp's object name, caption and on, off and text colours, so its
 * entries must follow the enum's order. kPanel fixes which lamp sits in which cell of the two
 * rows. Build makes every label and lamp through CabForm, places them in the caller's grid and
 * returns them. Retranslate later sets their texts, so it needs Build's result.
 */
#include "ClassicLampPanel.h"

#include "CabForm.h"
#include "ControlLight.h"

#include <QByteArray>
#include <QGridLayout>
#include <QLabel>

namespace ClassicLampPanel {

namespace {
// One lamp's fixed data; the colours stay QRgb here and become QColor in Colors.
struct Row
{
    const char* name;
    const char* caption;
    QRgb on;
    QRgb off;
    QRgb text;
};

// QRgb values are 0xAARRGGBB, all fully opaque.
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kDarkOn = 0xff282828;      // 40,40,40
constexpr QRgb kCream = 0xffe7d3a5;       // 231,211,165
constexpr QRgb kSlate = 0xff708094;       // 112,128,148
constexpr QRgb kOrange = 0xffdd7e30;      // 221,126,48
constexpr QRgb kBrown = 0xff55461e;       // 85,70,30
constexpr QRgb kBlue = 0xff2c4b8f;        // 44,75,143
constexpr QRgb kDarkBlue = 0xff203587;    // 32,53,135
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kDarkRed = 0xff430d11;     // 67,13,17
constexpr QRgb kYellow = 0xffffff00;

const std::array<Row, LampCount> kRows = {{
    {"label_hohe_abbremsung", "Hohe Ab-\nbremsung", kDarkOn, kBlack, kWhite},
    {"label_elektronischeBremse", "Elektr.\nBremse", kCream, kSlate, kBlack},
    {"label_zugsammelschiene", "ZS\naus", kCream, kSlate, kBlack},
    {"label_hauptschalter", "HS\naus", kDarkOn, kBlack, kWhite},
    {"label_tueren", "T", kOrange, kBrown, kBlack},
    {"label_sifa", "Sifa", kCream, kSlate, kBlack},
    {"label_prueftaste_lampen", "Pr\303\274ftaste\nLampen", kCream, kSlate, kBlack},
    {"label_pzb_85", "85", kBlue, kDarkBlue, kWhite},
    {"label_pzb_70", "70", kBlue, kDarkBlue, kWhite},
    {"label_pzb_55", "55", kBlue, kDarkBlue, kWhite},
    {"label_pzb_befehl40", "Befehl\n40", kCream, kSlate, kBlack},
    {"label_pzb_500hz", "500\nHz", kRed, kDarkRed, kBlack},
    {"label_pzb_1000hz", "1000\nHz", kYellow, kBrown, kBlack},
    {"label_light_h", "H", kRed, kDarkRed, kWhite},
    {"label_light_e40", "E\n40", kCream, kSlate, kBlack},
    {"label_light_ende", "Ende", kOrange, kBrown, kBlack},
    {"label_light_b", "B", kBlue, kDarkBlue, kWhite},
    {"label_light_ue", "\303\234", kBlue, kDarkBlue, kWhite},
    {"label_light_g", "G", kRed, kDarkRed, kWhite},
    {"label_light_el", "EL", kCream, kSlate, kBlack},
    {"label_light_v40", "V\n40", kCream, kSlate, kBlack},
    {"label_light_s", "S", kRed, kDarkRed, kWhite},
    {"label_light_pruef_stoerung", "Pr\303\274ft\nSt\303\266r", kCream, kSlate, kBlack},
    {"label_notbremse", "Not-\nbremse", kRed, kDarkRed, kWhite},
}};

// The lamps of each row, left of the gap and right of it.
constexpr int kLeftLamps = 4;
constexpr int kRightLamps = 8;
// Each of the 24 lamps appears exactly once across both rows, so Build sets every entry of
// Widgets::lamps.
constexpr Lamp kPanel[2][kLeftLamps + kRightLamps] = {
    {HoheAbbremsung, Zugsammelschiene, Tueren, Sifa, Pzb55, Pzb70, Pzb85, LightH, LightE40, LightEnde, LightB,
     LightUe},
    {ElektronischeBremse, Hauptschalter, PrueftasteLampen, Notbremse, PzbBefehl40, Pzb500Hz, Pzb1000Hz, LightG,
     LightEl, LightV40, LightS, LightPruefStoerung},
};
// Index 0 is the left end of the row, index 1 the right end.
const char* const kPlusNames[2] = {"label", "label_20"};
const char* const kMinusNames[2] = {"label_3", "label_34"};
const char* const kCaptionNames[6] = {"label_2", "label_35", "label_36", "label_37", "label_38", "label_4"};
}

const char* ObjectName(Lamp lamp) { return kRows[lamp].name; }

LampColors Colors(Lamp lamp)
{
    const Row& row = kRows[lamp];
    return {QColor::fromRgb(row.on), QColor::fromRgb(row.off), QColor::fromRgb(row.text)};
}

Widgets Build(QWidget* window, QGridLayout* grid, const Placement& placement, std::initializer_list<LampFont> fonts,
              const GapFiller& gap)
{
    Widgets panel;
    // Lamps left out of fonts pass 0 points; a lamp listed twice takes its last size.
    std::array<int, LampCount> points{};
    for (const LampFont& font : fonts)
        points[font.lamp] = font.points;

    // A row's cells: sign, lamps, gap, lamps, sign.
    const int cells = 1 + kLeftLamps + placement.gapColumns + kRightLamps + 1;
    const auto make = [&](int panelRow, int cell) {
        const int row = placement.row + panelRow;
        const int column = placement.column + cell;
        // Gives the cell's position relative to the gap. With gapColumns 2 a row has 16 cells:
        // cells 1 to 4 give -4 to -1 and take kPanel 0 to 3, cells 5 and 6 give 0 and 1 and form
        // the gap, cells 7 to 14 take kPanel 4 to 11, and cell 15 is the right sign.
        const int gapColumn = cell - 1 - kLeftLamps;
        QLabel* widget = nullptr;
        if (cell == 0 || cell == cells - 1) {
            const int end = cell == 0 ? 0 : 1;
            widget = CabForm::MakeLabel(window, panelRow == 0 ? kPlusNames[end] : kMinusNames[end]);
            (panelRow == 0 ? panel.plus : panel.minus)[end] = widget;
        } else if (gapColumn >= 0 && gapColumn < placement.gapColumns) {
            // A filler places its own widgets in that cell; nothing is made or added to the grid
            // here, and blanks gets no entry for it.
            if (gap) {
                gap(panelRow, gapColumn, row, column);
                return;
            }
            // Numbering starts at 2, so gap column 0 of the top row becomes label_oben_2.
            const QByteArray name =
                QByteArray(panelRow == 0 ? "label_oben_" : "label_unten_") + QByteArray::number(gapColumn + 2);
            ControlLight* blank = CabForm::MakeLamp(window, name.constData());
            panel.blanks.append(blank);
            widget = blank;
        } else {
            const Lamp lamp = kPanel[panelRow][gapColumn < 0 ? cell - 1 : cell - 1 - placement.gapColumns];
            panel.lamps[lamp] = CabForm::MakeLamp(window, ObjectName(lamp), points[lamp]);
            widget = panel.lamps[lamp];
        }
        grid->addWidget(widget, row, column, 1, 1);
    };
    // Both orders put each widget in the same grid cell; only the order of creation differs.
    if (placement.byColumn) {
        for (int cell = 0; cell < cells; ++cell)
            for (int panelRow = 0; panelRow < 2; ++panelRow)
                make(panelRow, cell);
    } else {
        for (int panelRow = 0; panelRow < 2; ++panelRow)
            for (int cell = 0; cell < cells; ++cell)
                make(panelRow, cell);
    }

    const int last = placement.column + cells - 1;
    // The first caption sits under the left sign, the second at label35Column, and the last four
    // under the rightmost cells. With column 0 and 16 cells those four land in columns 12 to 15.
    const int captionColumns[6] = {placement.column, placement.label35Column, last - 3, last - 2, last - 1, last};
    for (int i = 0; i < 6; ++i) {
        panel.captions[i] = CabForm::MakeLabel(window, kCaptionNames[i]);
        grid->addWidget(panel.captions[i], placement.row + 2, captionColumns[i], 1, 1);
    }
    return panel;
}

// Lamp captions come from kRows by enum index, and every lamp pointer is dereferenced, so all of
// them must exist. Of the six caption labels, only the outer two get text here.
void Retranslate(const Widgets& panel, const char* context)
{
    const auto tr = [context](const char* text) { return CabForm::Tr(context, text); };
    for (int i = 0; i < LampCount; ++i)
        panel.lamps[i]->setText(tr(kRows[i].caption));
    for (QLabel* plus : panel.plus)
        plus->setText(tr("+"));
    for (QLabel* minus : panel.minus)
        minus->setText(tr("-"));
    panel.captions.front()->setText(tr("Instrumenten\nBeleuchtung"));
    panel.captions.back()->setText(tr("LED-Anzeige\nLeuchtmelder"));
}

}
