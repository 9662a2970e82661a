/*
 * Measures the room each look of a label needs and holds the label at that size. The factory
 * functions build Look values that differ only in text, size, unit, format or picture. Look::Font
 * turns a look's size into a font for a given base font. Needed copies a label's frame and text
 * settings onto a throwaway QLabel and reads its size hints. Largest takes the maximum of each
 * side over all looks, adding caption air after AsCaptions, and Reserve raises the label's minimum
 * size to that. ReserveWidth is the only path that resets the minimum before raising it.
 */
#include "LabelLooks.h"

#include "CabFaces.h"
#include "InstrumentFont.h"
#include "ScreenInfo.h"

#include <QLabel>
#include <QPixmap>
#include <cmath>

QFont LabelLooks::Look::Font(const QFont& base, double dpiRatio) const
{
    QFont font = base;
    // LabelFont matches no branch and returns the base font unchanged. FixedPixels passes a ratio
    // of 1.0, so its pixel size is the same on every screen.
    if (unit == Unit::Points)
        font.setPointSize(ScreenInfo::ScaledFontSize(size, dpiRatio));
    else if (unit == Unit::Pixels)
        font.setPixelSize(ScreenInfo::ScaledFontSize(size, dpiRatio));
    else if (unit == Unit::FixedPixels)
        font.setPixelSize(ScreenInfo::ScaledFontSize(size, 1.0));
    return font;
}

QFont LabelLooks::Look::Font(const QFont& base) const { return Font(base, ScreenInfo::DpiRatio()); }

LabelLooks::Look LabelLooks::Text(const QString& text)
{
    Look look;
    look.text = text;
    return look;
}

LabelLooks::Look LabelLooks::Points(const QString& text, int points)
{
    Look look;
    look.text = text;
    look.size = points;
    look.unit = Unit::Points;
    return look;
}

LabelLooks::Look LabelLooks::Points(const char* utf8, int points) { return Points(QString::fromUtf8(utf8), points); }

LabelLooks::Look LabelLooks::Pixels(const char* utf8, int pixels)
{
    Look look;
    look.text = QString::fromUtf8(utf8);
    look.size = pixels;
    look.unit = Unit::Pixels;
    return look;
}

LabelLooks::Look LabelLooks::FixedPixels(const char* utf8, int pixels)
{
    // Built from Pixels, so the two differ only in their unit.
    Look look = Pixels(utf8, pixels);
    look.unit = Unit::FixedPixels;
    return look;
}

LabelLooks::Look LabelLooks::Rich(const QString& html)
{
    Look look;
    look.text = html;
    look.format = Qt::RichText;
    return look;
}

LabelLooks::Look LabelLooks::Picture(const char* resource)
{
    Look look;
    look.picture = QString::fromUtf8(resource);
    return look;
}

LabelLooks::LabelLooks(std::initializer_list<Look> looks) : looks(looks) {}

LabelLooks::LabelLooks(const QVector<Look>& looks) : looks(looks) {}

LabelLooks& LabelLooks::operator<<(const Look& look)
{
    looks.append(look);
    return *this;
}

// Only the looks are appended; the captions flag of `more` is not taken over.
LabelLooks& LabelLooks::operator<<(const LabelLooks& more)
{
    looks += more.looks;
    return *this;
}

QSize LabelLooks::Needed(const QLabel* label, const Look& look)
{
    // A label of its own, never shown: the label itself keeps its look. Its font is the
    // label's whole font, since a probe without a parent would take what the label only
    // inherits from the desktop's font.
    QLabel probe;
    probe.setFont(look.Font(CabFaces::Whole(label->font())));
    probe.setFrameStyle(label->frameStyle());
    probe.setLineWidth(label->lineWidth());
    probe.setMidLineWidth(label->midLineWidth());
    probe.setContentsMargins(label->contentsMargins());
    probe.setMargin(label->margin());
    probe.setIndent(label->indent());
    probe.setAlignment(label->alignment());
    probe.setWordWrap(label->wordWrap());
    // Rich looks force rich text; every other look keeps the label's format, so it is measured as
    // the label would show it.
    probe.setTextFormat(look.format == Qt::RichText ? Qt::RichText : label->textFormat());
    // A picture takes precedence over the text when a look has both.
    if (!look.picture.isEmpty())
        probe.setPixmap(QPixmap(look.picture));
    else
        probe.setText(look.text);
    // The larger of the two hints on each side, so neither a wrapped text's minimum nor its
    // preferred size is undercut.
    return probe.minimumSizeHint().expandedTo(probe.sizeHint());
}

LabelLooks& LabelLooks::AsCaptions()
{
    captions = true;
    return *this;
}

QSize LabelLooks::Largest(const QLabel* label) const
{
    // An empty list yields 0×0, which leaves Reserve's minimum as it is.
    QSize largest(0, 0);
    for (const Look& look : looks) {
        QSize needed = Needed(label, look);
        // Pictures get no caption air; they are measured at their own size.
        if (captions && look.picture.isEmpty())
            needed += InstrumentFont::CaptionAir(look.Font(CabFaces::Whole(label->font())));
        largest = largest.expandedTo(needed);
    }
    return largest;
}

void LabelLooks::Reserve(QLabel* label, Qt::Orientations directions) const
{
    const QSize largest = Largest(label);
    QSize minimum = label->minimumSize();
    // A minimum is only ever raised here, and only in the directions asked for.
    if (directions & Qt::Horizontal)
        minimum.setWidth(qMax(minimum.width(), largest.width()));
    if (directions & Qt::Vertical)
        minimum.setHeight(qMax(minimum.height(), largest.height()));
    label->setMinimumSize(minimum);
}

void LabelLooks::ReserveWidth(QLabel* label, const QStringList& texts, int floor)
{
    // Polished first: a style sheet may still change its font or margins.
    label->ensurePolished();
    LabelLooks looks;
    for (const QString& text : texts)
        looks << Text(text);
    // Resetting to `floor` first is what lets a later call shrink the minimum: with a floor of 80
    // and a widest text of 120 the label is held at 120; a later call whose widest text is 60
    // gives 80.
    label->setMinimumWidth(floor);
    looks.Reserve(label, Qt::Horizontal);
}

void LabelLooks::Reserve(std::initializer_list<QLabel*> labels, Qt::Orientations directions) const
{
    // Each label is measured with its own font and margins, so labels with the same looks may end
    // up with different minimums.
    for (QLabel* label : labels)
        Reserve(label, directions);
}
