#include "CabFaces.h"
#include "CoreResources.h"
#include "LokarionStart.h"
#include "ScreenFit.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lokarion");
    InitCoreResources();
    CabFaces::Register();
    // No window opens larger than its screen or beyond its edges.
    ScreenFit::LimitEveryWindow();
    LokarionStart start;
    if (!start.Run())
        return 0;
    return app.exec();
}
