#include "CabFaces.h"
#include "CoreResources.h"
#include "LokarionStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lokarion");
    InitCoreResources();
    CabFaces::Register();
    LokarionStart start;
    if (!start.Run())
        return 0;
    return app.exec();
}
