/*
 * Pulls in the font and icon resources so the linker keeps them.
 */
#include "CoreResources.h"

#include <QtGlobal>

static void initFonts() { Q_INIT_RESOURCE(lokarion_fonts); }
static void initIcons() { Q_INIT_RESOURCE(lokarion_icons); }

void InitCoreResources()
{
    initFonts();
    initIcons();
}
