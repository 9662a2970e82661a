#include "CoreResources.h"
#include "LokarionMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lokarion");
    InitCoreResources();
    LokarionMain window;
    window.show();
    return app.exec();
}
