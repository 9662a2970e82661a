#pragma once

#include <QColor>
#include <QVector>
#include <array>
#include <functional>
#include <initializer_list>

class ControlLight;
class QGridLayout;
class QLabel;
class QWidget;

// The lamp panel every classic MFA form (BR 101, BR 145, BR 155) has: two rows of lamps
// between "+" and "-" labels, a row of captions below them. The lamps have the same object
// names, captions and colours in each form; the forms differ in where the panel sits, in
// the width of the gap between the fourth lamp column and the PZB lamps, and in the fonts.
namespace ClassicLampPanel {

enum Lamp {
    HoheAbbremsung,
    ElektronischeBremse,
    Zugsammelschiene,
    Hauptschalter,
    Tueren,
    Sifa,
    PrueftasteLampen,
    Pzb85,
    Pzb70,
    Pzb55,
    PzbBefehl40,
    Pzb500Hz,
    Pzb1000Hz,
    LightH,
    LightE40,
    LightEnde,
    LightB,
    LightUe,
    LightG,
    LightEl,
    LightV40,
    LightS,
    LightPruefStoerung,
    Notbremse,
    LampCount
};

struct LampColors
{
    QColor on;
    QColor off;
    QColor text;
};

const char* ObjectName(Lamp lamp);
LampColors Colors(Lamp lamp);

// The panel's widgets as Build() made them.
struct Widgets
{
    std::array<ControlLight*, LampCount> lamps{};
    QVector<ControlLight*> blanks;   // the unlabelled lamps of the gap, top row first
    std::array<QLabel*, 2> plus{};   // both ends of the top row
    std::array<QLabel*, 2> minus{};  // both ends of the bottom row
    std::array<QLabel*, 6> captions{};  // the caption row, left to right
};

// Where a form puts the panel in its grid.
struct Placement
{
    int row;            // the top lamp row; the bottom row and the captions follow below it
    int column;         // the "+" and "-" labels; the lamps start one column to the right
    int gapColumns;     // between the fourth lamp column and the PZB lamps
    int label35Column;  // the first of the four empty captions; the others stand left of the last
    bool byColumn;      // made column by column, top before bottom (else row by row)
};

struct LampFont
{
    Lamp lamp;
    int points;
};

// Fills the gap cell `gapColumn` (0 first) of panel row `panelRow` (0 top) at grid (row,
// column) in place of the blank lamps "label_oben_N" / "label_unten_N" (N from 2).
using GapFiller = std::function<void(int panelRow, int gapColumn, int row, int column)>;

// Makes the panel's widgets on `window` and puts them in `grid`, in the form's order. Lamps
// not in `fonts` keep the window's font.
Widgets Build(QWidget* window, QGridLayout* grid, const Placement& placement, std::initializer_list<LampFont> fonts,
              const GapFiller& gap = nullptr);
// The panel's texts, translated in the form's `context`.
void Retranslate(const Widgets& panel, const char* context);

}
