// Cost of the loco configurator beside its bare form: building the dialog, a refresh against
// 300 controllers (67 row boxes refilled) and loading a file that names all 68 slots with 20
// brake rows, each as wall time, median of 20 runs, beside setupUi on a plain QDialog measured
// in the same run. Goal: at most 3 times the bare form each.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_configurator

#include "AppSettings.h"
#include "ControllerList.h"
#include "DlgTrainConfigurator.h"
#include "InMemoryCredentialStore.h"
#include "LocoData.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "ui_DlgTrainConfigurator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Kept even because Median averages the two middle samples, indices 9 and 10 of 20.
const int runs = 20;

// prepare and after run outside the timed span, so opening or deleting a dialog per run is not
// counted; only measured is timed, in milliseconds.
double Median(const std::function<void()>& prepare, const std::function<void()>& measured,
              const std::function<void()>& after = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer clock;
        clock.start();
        measured();
        times.push_back(clock.nsecsElapsed() / 1e6);
        if (after)
            after();
    }
    std::sort(times.begin(), times.end());
    return (times[runs / 2 - 1] + times[runs / 2]) / 2;
}

QString WriteFullConfig(const QString& folder)
{
    LocoData data;
    for (int i = 0; i < LocoData::SlotCount; ++i) {
        VControllerBase* slot = data.Slot(i);
        // Ids step by four (0, 4, 8, ...) and each slot gets its own name, range and default, so
        // loading sets a distinct value in every row.
        slot->CtrlID = i * 4;
        slot->CtrlName = QString("Controller %1").arg(i * 4);
        slot->CtrlMin = -i;
        slot->CtrlMax = i * 10;
        slot->CtrlSTD = i + 0.5f;
    }
    for (int i = 0; i < 20; ++i)
        data.AddBrakeTableRow({i * 10, i * 10 + 9, 50 + i, -1, {1, 2, 3, -1, 5, 6, 7, 8, 9}});
    const QString path = folder + "/full.cfg";
    data.WriteFile(path);
    return path;
}
}

int main(int argc, char** argv)
{
    PrepareTestProcess();
    QApplication app(argc, argv);
    PrepareTestApplication();

    TestSettingsFile::Write();
    AppSettings settings;
    ControllerList controllers;
    QString list;
    // For i = 3 this appends "3::Controller 3::-3::30::".
    for (int i = 0; i < 300; ++i)
        list += QString("%1::Controller %1::%2::%3::").arg(i).arg(-i).arg(i * 10);
    controllers.ParseList(list, true);
    QString locoName = "Bench Loco";
    const QString file = WriteFullConfig(settings.GetWorkFolder());

    // The reference builds only the generated form on a plain, unshown dialog with no data, so the
    // ratios show what the configurator adds on top.
    const double bare = Median({}, [] {
        QDialog dialog;
        Ui_Dialog_Trainconfigurator form;
        form.setupUi(&dialog);
    });
    const double build = Median({}, [&] {
        DlgTrainConfigurator dialog(&settings, &controllers, &locoName);
        // The dialog lives on the stack and is destroyed at the end of the lambda, so closing must
        // not delete it as well.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    });

    DlgTrainConfigurator* dialog = nullptr;
    const auto open = [&] {
        dialog = new DlgTrainConfigurator(&settings, &controllers, &locoName);
        dialog->show();
        // Processing events after show lets the first layout and paint happen in prepare, outside
        // the timed span.
        QApplication::processEvents();
    };
    const auto close = [&] {
        delete dialog;
        dialog = nullptr;
    };
    // Each run opens a fresh dialog, times one refresh plus the events it posts, then deletes the
    // dialog, so every refresh starts from the same freshly opened state.
    const double refresh = Median(open, [&] {
        dialog->OnRefreshControllerlist();
        QApplication::processEvents();
    }, close);
    // The load is timed on a dialog that has already been refreshed against the 300 controllers,
    // which keeps the refresh cost out of the load figure.
    const auto openRefreshed = [&] {
        open();
        dialog->OnRefreshControllerlist();
        QApplication::processEvents();
    };
    const double load = Median(openRefreshed, [&] {
        // A failed load is reported, but its time still enters the median.
        if (!dialog->LoadLocoFile(file))
            std::printf("load failed\n");
        QApplication::processEvents();
    }, close);

    std::printf("bare form (setupUi on a QDialog): %8.2f ms\n", bare);
    std::printf("configurator built:               %8.2f ms  (%.2f x bare form)\n", build, build / bare);
    std::printf("refresh, 300 controllers:         %8.2f ms  (%.2f x bare form)\n", refresh, refresh / bare);
    std::printf("load, 68 slots, 20 brake rows:    %8.2f ms  (%.2f x bare form)\n", load, load / bare);
    return 0;
}
