#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QSize;
class QWidget;

// What an open display window shows while it does not follow the train: a dark veil over the
// whole window, which dims every needle, lamp and readout, with a title that says why ("KEINE
// VERBINDUNG" while the connection is lost, stopped or silent; "KEINE LOKKONFIGURATION" while the
// loco driven has no configuration; "WARTE AUF DATEN" until the configuration's values have
// been read after a silence or a loco change) and "Anzeige folgt dem Zug nicht" in its middle. The keys
// under it still work (it lets every click through), so the display can be closed or paged as
// usual. The display opener (src/app) sets it on each window it keeps; a display only asks
// whether it is set (an energy counter adds nothing meanwhile).
namespace NotFollowingVeil {

// Why a display does not follow the train.
enum class Reason { Connection, Configuration, Values };

// Puts the veil over `window` (a top-level display window), with the title of `reason`, or
// takes it away.
void Set(QWidget* window, bool shown, Reason reason = Reason::Connection);
// Whether the veil is over `window` now (also while the window itself is hidden).
bool IsSet(const QWidget* window);
// The title the veil over `window` shows; empty without a veil.
QString ShownTitle(const QWidget* window);

// The texts in its middle: the title for each reason, and the second line.
extern const char* const Title;
extern const char* const ConfigurationTitle;
extern const char* const ValuesTitle;
extern const char* const Detail;
QString TitleFor(Reason reason);

// Where the box and its two lines lie on a window of `size`, and the fonts they are drawn in
// (both made from `base`). The texts grow with the window's shorter side, and shrink until
// each fits inside the box's frame: a tall narrow window (the brake-pressure gauges) would
// otherwise get a title wider than the box.
struct Layout
{
    QRect box;
    // The space inside the amber frame; the texts' lines are centred in it.
    QRect inside;
    QRect title;
    QRect detail;
    QFont titleFont;
    QFont detailFont;
};
Layout LayoutFor(const QSize& size, const QFont& base, const QString& title = QString::fromUtf8(Title));

// The width of the box's amber frame.
constexpr int FrameWidth = 3;

}
