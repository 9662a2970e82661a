// Renders one window of every cab display family to "<folder>/<family>.png", as the program
// would draw it with the fonts this process finds (no desktop font chosen for it, unlike
// the tests), and once more at its minimum to "<folder>/<family> minimum.png". With "veiled"
// (or "unconfigured", "waiting") after the folder, every window shows the not-following veil of a lost
// connection (of a loco without a configuration, of values still to come), to be looked at. Writes the desktop font's family to "<folder>/desktop.txt", so a caller can see
// that two runs really had different fonts.
// With "ebula" and plan files after the folder, it renders the EbuLa's pages instead, the
// first plan loaded: "ebula main", "ebula FSD", "ebula Halte" and "ebula choice", and the same
// by night ("ebula night main", ...), each at the opening size and at the minimum.

#include "CabDisplayFamilies.h"
#include "CabFaces.h"
#include "Clock.h"
#include "CoreResources.h"
#include "EbulaGraphicsScene.h"
#include "PlanFiles.h"
#include "NotFollowingVeil.h"
#include "TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QWidget>
#include <cstdio>

namespace {
bool Save(QWidget* window, const QString& path)
{
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return window->grab().toImage().save(path);
}

// Every page of the EbuLa with the first of `plans` loaded, at the opening size and the minimum.
int RenderEbula(const QString& folder, const QStringList& plans)
{
    CabDisplayFamilies data;
    const QString planFolder = data.settings->GetWorkFolder() + "/traintimetables";
    QDir().mkpath(planFolder);
    for (const QString& plan : plans)
        QFile::copy(plan, planFolder + "/" + QFileInfo(plan).fileName());
    TrainTimeTable table;
    if (!ReadTimeTable(plans.first(), table, false))
        return 1;
    for (const CabDisplayFamilies::Family& family : CabDisplayFamilies::All()) {
        if (QLatin1String(family.name) != QLatin1String("EbuLa"))
            continue;
        for (const bool minimum : {false, true}) {
            std::unique_ptr<QWidget> window(data.Open(family));
            if (minimum) {
                window->resize(window->minimumSize().expandedTo(window->minimumSizeHint()));
                for (int level = 0; level < 16; ++level)
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            }
            auto* scene = window->findChild<EbulaGraphicsScene*>();
            scene->SetTimeTable(table);
            scene->RenderTimeTable(0);
            const QString suffix = minimum ? " minimum.png" : ".png";
            for (const QString& time : {QStringLiteral(""), QStringLiteral("night ")}) {
                // Night: the pages opened after "kont".
                if (!time.isEmpty())
                    scene->OnButtonMenuClicked("kont");
                const QString name = folder + "/ebula " + time;
                if (!Save(window.get(), name + "main" + suffix))
                    return 1;
                scene->OnButtonMenuClicked("2");
                if (!Save(window.get(), name + "FSD" + suffix))
                    return 1;
                scene->OnButtonMenuClicked("2");
                if (!Save(window.get(), name + "Halte" + suffix))
                    return 1;
                scene->OnButtonMenuClicked("1");
                if (!Save(window.get(), name + "choice" + suffix))
                    return 1;
                scene->OnButtonMenuClicked("C");
            }
            std::printf("EbuLa %s: %d x %d\n", minimum ? "minimum" : "opening", window->width(), window->height());
        }
    }
    return 0;
}
}

int main(int argc, char** argv)
{
    const QByteArray mode = argc >= 3 ? QByteArray(argv[2]) : QByteArray();
    const bool ebula = mode == "ebula" && argc > 3;
    const QByteArray veil = ebula ? QByteArray() : mode;
    if ((argc > 3 && !ebula)
        || !(veil.isEmpty() || veil == "veiled" || veil == "unconfigured" || veil == "waiting")) {
        std::fprintf(stderr, "usage: cab-display-render <folder> [veiled|unconfigured|waiting|ebula <plan files>]\n");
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
    if (ebula) {
        QStringList plans;
        for (int i = 3; i < argc; ++i)
            plans << QString::fromLocal8Bit(argv[i]);
        return RenderEbula(folder, plans);
    }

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
