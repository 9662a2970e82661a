#include "CoreResources.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lokarion");
    InitCoreResources();
    return 0;
}
