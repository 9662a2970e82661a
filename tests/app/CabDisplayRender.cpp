// Renders one window of every cab display family to "<folder>/<family>.png", as the program
// would draw it with the fonts this process finds (no desktop font chosen for it, unlike
// the tests), and once more at its minimum to "<folder>/<family> minimum.png". With "veiled"
// (or "unconfigured", "waiting") after the folder, every window shows the not-following veil of a lost
// connection (of a loco without a configuration, of values still to come), to be looked at. Writes the desktop font's family to "<folder>/desktop.txt", so a caller can see
// that two runs really had different fonts.

#include "CabDisplayFamilies.h"
#include "CabFaces.h"
#include "Clock.h"
#include "CoreResources.h"
#include "NotFollowingVeil.h"
#include "TestMain.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv)
{
    const QByteArray veil = argc == 3 ? QByteArray(argv[2]) : QByteArray();
    if (argc > 3 || !(veil.isEmpty() || veil == "veiled" || veil == "unconfigured" || veil == "waiting")) {
        std::fprintf(stderr, "usage: cab-display-render <folder> [veiled|unconfigured|waiting]\n");
        return 2;
    }
    const bool veiled = !veil.isEmpty();
    const auto reason =
        veil == "unconfigured" ? NotFollowingVeil::Reason::Configuration
        : veil == "waiting"    ? NotFollowingVeil::Reason::Values
                               : NotFollowingVeil::Reason::Connection;
    PrepareTestProcess();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("Lokarion");
    InitCoreResources();
    CabFaces::Register();
    Clock::SetFixedTime(QDateTime(QDate(2026, 1, 5), QTime(12, 34, 56)));

    const QString folder = QString::fromLocal8Bit(argv[1]);
    QFile desktop(folder + "/desktop.txt");
    if (!desktop.open(QIODevice::WriteOnly))
        return 1;
    desktop.write(QFontInfo(QApplication::font()).family().toUtf8());
    desktop.close();

    for (const CabDisplayFamilies::Family& family : CabDisplayFamilies::All()) {
        CabDisplayFamilies data;
        std::unique_ptr<QWidget> window(data.Open(family));
        if (veiled)
            NotFollowingVeil::Set(window.get(), true, reason);
        if (!window->grab().toImage().save(folder + "/" + family.name + ".png"))
            return 1;
        window->resize(window->minimumSize().expandedTo(window->minimumSizeHint()));
        for (int level = 0; level < 16; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!window->grab().toImage().save(folder + "/" + family.name + " minimum.png"))
            return 1;
    }
    return 0;
}
