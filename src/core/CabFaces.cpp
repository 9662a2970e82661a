#include "CabFaces.h"

#include "CoreResources.h"

#include <QFontDatabase>
#include <QLabel>
#include <QWidget>

namespace CabFaces {

namespace {
const char* const kFiles[] = {":/fonts/cab-sans", ":/fonts/cab-sans-bold", ":/fonts/cab-mono", ":/fonts/cab-mono-bold"};
const QString kSans = QStringLiteral("Liberation Sans");
const QString kMono = QStringLiteral("Liberation Mono");

// Only the family changes; what the widget's font sets itself (size, weight) stays set.
void SetFamily(QWidget* widget, const QString& family)
{
    QFont font = widget->font();
    font.setFamily(family);
    widget->setFont(font);
}

// The face a display widget draws with: the LED font and the bundled faces stay, a Windows
// family becomes its stand-in, and anything else (the desktop's font, which a widget carries
// when it names no family) becomes the bundled sans.
QString BundledFor(const QString& family)
{
    if (family == kMono || family == kSans || family.startsWith(QLatin1String("DSEG")))
        return family;
    const QString mapped = Family(family);
    return mapped == family ? kSans : mapped;
}

bool RegisterFiles()
{
    // The faces sit in resources that only count once referenced: whoever asks first for a
    // face (main(), a tool, a test) finds them.
    InitCoreResources();
    bool all = true;
    for (const char* file : kFiles)
        all = QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0 && all;
    return all;
}
}

bool Register()
{
    // Registering a file twice would add its faces twice to the font database.
    static const bool registered = RegisterFiles();
    return registered;
}

QString Sans()
{
    Register();
    return kSans;
}

QString Mono()
{
    Register();
    return kMono;
}

QString Family(const QString& named)
{
    const QString key = named.trimmed();
    // "Quartz", the face of a few displays' digits, is a Windows display face that no free
    // package brings and no free face matches in width: the bundled sans stands in for it,
    // not as a metric match but so that those digits draw alike on every machine instead of
    // in whatever the machine substitutes. The digits' labels are sized for it.
    if (key.isEmpty() || key.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("Quartz"), Qt::CaseInsensitive) == 0)
        return Sans();
    if (key.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return Mono();
    return named;
}

QFont Whole(const QFont& font)
{
    QFont whole = font;
    whole.resolve(QFont::AllPropertiesResolved);
    return whole;
}

void Adopt(QWidget* window)
{
    // A window built before main() got to register the faces (a tool, a test) must not draw
    // with the machine's own face of the same name.
    Register();
    // Parents come before their children here: a child that only inherited a family has the
    // bundled one by the time it is looked at, and keeps it inherited.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        const QString family = widget->font().family();
        const QString face = BundledFor(family);
        // A widget with a style sheet takes its font anew from the sheet and the desktop's
        // font when the sheet changes: it needs the face as its own, not inherited.
        if (face != family || widget->testAttribute(Qt::WA_StyleSheet))
            SetFamily(widget, face);
    }
    // A label that was never given a text ignores a change of font and keeps the size it
    // measured with the font it had before; a change of indent makes it measure again.
    for (QLabel* label : window->findChildren<QLabel*>())
        label->setIndent(label->indent());
}

}
