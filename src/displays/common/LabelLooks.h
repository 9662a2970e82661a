#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>

class QLabel;

// Every look one label of a cab display takes while driving, and the room it keeps for them.
//
// A lamp, status line or message area changes its text, font size and picture while the loco
// is driven. Were its room measured only for the look it opens with, a look that comes later
// would be cut or would make its cell grow, and the instruments beside it would move. So a
// display lists each label's looks once (the same constants its update code writes from),
// and this class holds the label as large as the largest of them before the window opens.
//
// There is one measure: the size hint a plain QLabel with the label's own font (its whole
// font, so the display's bundled face and not the desktop's), frame, margins, indent,
// alignment, word wrap and text format has when it shows the look. Air between a text and a
// painted frame is the label's own margin.
class LabelLooks
{
public:
    // How a look sizes its text.
    enum class Unit {
        LabelFont,  // the label's own font, as it is
        Points,     // a point size, grown by the screen's DPI ratio as the displays grow it
        Pixels,     // a pixel size, grown the same way
        FixedPixels,  // a pixel size that the screen's DPI ratio leaves as it is
    };

    // One look: a text in a font size of its own, or a picture. Values, made once per display
    // as constants that the update code writes from.
    struct Look
    {
        QString text;
        int size = 0;
        Unit unit = Unit::LabelFont;
        // Qt::RichText for a text with markup; any other look is measured in the label's own
        // text format, as the label shows it.
        Qt::TextFormat format = Qt::AutoText;
        // The resource path of a picture; a look has a text or a picture.
        QString picture;

        // The font this look is drawn with on a label whose font is `base`: the base font at
        // the look's size grown by `dpiRatio` (whole points or pixels, cut, 1 to 1000), at its
        // fixed pixel size, or the base font itself for a look in the label's font.
        QFont Font(const QFont& base, double dpiRatio) const;
        // The same at the primary screen's DPI ratio.
        QFont Font(const QFont& base) const;
    };

    // A text in the label's own font ("\n" breaks the line).
    static Look Text(const QString& text);
    // A text of `points` points, or of `pixels` pixels, before the screen's DPI ratio.
    static Look Points(const char* utf8, int points);
    static Look Points(const QString& text, int points);
    static Look Pixels(const char* utf8, int pixels);
    static Look FixedPixels(const char* utf8, int pixels);
    // A text with markup in the label's font.
    static Look Rich(const QString& html);
    // A picture from the resources, at its own size.
    static Look Picture(const char* resource);

    LabelLooks() = default;
    LabelLooks(std::initializer_list<Look> looks);
    LabelLooks(const QVector<Look>& looks);
    LabelLooks& operator<<(const Look& look);
    LabelLooks& operator<<(const LabelLooks& more);
    const QVector<Look>& All() const { return looks; }

    // These looks are captions of a lamp or key cell: each is measured with air around it,
    // in proportion to its own font (InstrumentFont::CaptionAir), so that a caption that grows
    // with the screen keeps its margin instead of filling the cell from edge to edge.
    LabelLooks& AsCaptions();

    // The measure: the least size at which `label` shows `look` whole.
    static QSize Needed(const QLabel* label, const Look& look);
    // The size of the largest of these looks on `label`, each side on its own.
    QSize Largest(const QLabel* label) const;

    // Holds `label` at least as large as the largest of these looks (its present minimum
    // stays where it is larger), in the directions given. Held so, the label's size hint no
    // longer changes with its look, and neither does the layout around it.
    void Reserve(QLabel* label, Qt::Orientations directions = Qt::Horizontal | Qt::Vertical) const;
    // A label that shows each of `texts` in its own font in turn (a status line), held at least
    // `floor` wide and as wide as the widest of them: a longer text is neither cut nor moves
    // what stands beside it. Unlike Reserve, a second call may give it a smaller minimum.
    static void ReserveWidth(QLabel* label, const QStringList& texts, int floor);
    // The same for several labels that take the same looks.
    void Reserve(std::initializer_list<QLabel*> labels,
                 Qt::Orientations directions = Qt::Horizontal | Qt::Vertical) const;

private:
    QVector<Look> looks;
    bool captions = false;
};
