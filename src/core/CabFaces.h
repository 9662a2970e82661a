#pragma once

#include <QFont>
#include <QString>

class QWidget;

// The typefaces the cab displays draw with. Their forms name Windows families ("Arial",
// "Courier New", "MS Shell Dlg 2", "MS Sans Serif") that Linux never has; left to
// fontconfig, each machine would draw them with whatever stand-in it has installed, in other
// widths and heights. The program brings metric-compatible faces in its resources and every
// display asks for those by their own names, so a cab display looks the same everywhere.
// Dialogs, editors and the main window keep the desktop's font.
namespace CabFaces {

// Registers the bundled faces once; later calls only return whether that worked. Everything
// below registers them itself before it names them, so no caller needs to call it first.
bool Register();

// The bundled family that stands for `named`: Liberation Sans for "Arial", "MS Shell Dlg 2"
// and "MS Sans Serif" (faces of the same widths) and for "Quartz" (a display face without a
// free match: the same face everywhere rather than the machine's substitute), Liberation Mono
// for "Courier New". Any other family comes back as it is, and an empty text as the bundled
// sans. The bundled faces are registered on first use.
QString Family(const QString& named);
QString Sans();
QString Mono();

// `font` with every property set, for a widget that measures a text away from the parent
// the font came from: a property the font only inherited would otherwise be the desktop's.
QFont Whole(const QFont& font);

// Gives every widget of `window` a bundled face, its size and weight unchanged: the Windows
// families its form names become their stand-ins, the LED font stays, and every other family
// (the desktop's font, which a widget that names none inherits) becomes the bundled sans.
// Called once a display's form is built, since a form that sets its window's font replaces
// whatever family the window had.
void Adopt(QWidget* window);

}
