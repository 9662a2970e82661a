#include "DisplayOpener.h"

#include "AppSettings.h"
#include "DisplayChoice.h"
#include "EbulaGraphicsScene.h"
#include "LocoData.h"
#include "NotFollowingVeil.h"
#include "ScreenFit.h"
#include "TrainData.h"
#include "WidgetDisplayIndicator.h"
#include "WidgetMFA.h"
#include "WidgetMFA_BR101.h"
#include "WidgetMFA_BR145.h"
#include "WidgetMFA_BR155.h"
#include "WidgetMFA_Railjet.h"
#include "WidgetMFA_OEBB8090.h"
#include "WidgetMFA_BR442.h"
#include "WidgetMFD.h"
#include "WidgetMTD_BR145.h"
#include "WidgetMTD_Railjet.h"
#include "WidgetMainUsDisplay.h"

#include <QIcon>

using namespace DisplayChoice;

namespace {
// Shows a display window no smaller than `floor` nor than its form needs: below that its
// pages overlap and cut their texts. The form's need is read once the window is shown, when
// its layouts and the instruments in them have taken their first sizes; never beyond the
// screen's available area, though (ScreenFit).
void ShowAtLeast(QWidget* window, const QSize& floor = QSize(0, 0))
{
    window->setMinimumSize(floor);
    window->show();
    window->setMinimumSize(window->minimumSizeHint().expandedTo(floor));
    ScreenFit::Limit(window);
}
}

DisplayOpener::DisplayOpener(QObject* mainWindow, AppSettings* settings, TrainData* trainData, LocoData* locoData,
                             LogFunction log)
    : mainWindow(mainWindow)
    , settings(settings)
    , trainData(trainData)
    , locoData(locoData)
    , log(std::move(log))
{
}

DisplayOpener::~DisplayOpener()
{
    for (const QPointer<QWidget>& window : windows) {
        if (!window)
            continue;
        QObject::disconnect(window, nullptr, mainWindow, nullptr);
        delete window.data();
    }
}

QWidget* DisplayOpener::Track(QWidget* window, Reads reads)
{
    windows.removeAll(QPointer<QWidget>());
    windows.append(window);
    trainDataWindows.removeAll(QPointer<QWidget>());
    if (reads == Reads::TrainData)
        trainDataWindows.append(window);
    ShowVeil(window);
    return window;
}

void DisplayOpener::ShowVeil(QWidget* window) const
{
    const bool train = trainDataWindows.contains(window);
    NotFollowingVeil::Set(window, !following || (!train && !configurationFollowed));
}

void DisplayOpener::SetFollowing(bool follow, bool configuration)
{
    if (follow == following && configuration == configurationFollowed)
        return;
    following = follow;
    configurationFollowed = configuration;
    windows.removeAll(QPointer<QWidget>());
    for (const QPointer<QWidget>& window : windows)
        ShowVeil(window);
}

QWidget* DisplayOpener::ShowMfa(WidgetMFA* window)
{
    QObject::connect(window, SIGNAL(sigWriteControllerValue(int, float)), mainWindow,
                     SLOT(OnWriteControllerValue(int, float)));
    QObject::connect(window, SIGNAL(sigWriteTrainDataIntern(TrainDataIntern&)), mainWindow,
                     SLOT(OnWriteTraindataIntern(TrainDataIntern&)));
    QObject::connect(window, SIGNAL(destroyed()), mainWindow, SLOT(OnCloseMFA()));
    Track(window);
    window->show();
    // Before control returns to the event loop: the first tick finds the configuration.
    window->SetLocoData(locoData);
    return window;
}

QWidget* DisplayOpener::OpenMfa(const QString& locoName)
{
    const MfaWindow kind = ForMfa(locoData->Display, locoName);
    QWidget* window = MakeMfa(kind);
    mfaWindow = window;
    mfaKind = window ? kind : MfaWindow::None;
    return window;
}

QWidget* DisplayOpener::MakeMfa(MfaWindow kind)
{
    switch (kind) {
    case MfaWindow::None:
        return nullptr;
    case MfaWindow::BR101:
        return ShowMfa(new WidgetMFA_BR101(settings, trainData, nullptr, {}));
    case MfaWindow::BR145:
        return ShowMfa(new WidgetMFA_BR145(settings, trainData, nullptr, {}));
    case MfaWindow::BR155:
        return ShowMfa(new WidgetMFA_BR155(settings, trainData, nullptr, {}));
    case MfaWindow::UsDisplay: {
        auto* window = new WidgetMainUsDisplay(settings, trainData, locoData, nullptr, {});
        QObject::connect(window, SIGNAL(destroyed()), mainWindow, SLOT(OnCloseMFA()));
        QObject::connect(window, SIGNAL(sigWriteControllerValue(int, float)), mainWindow,
                         SLOT(OnWriteControllerValue(int, float)));
        Track(window);
        ShowAtLeast(window);
        return window;
    }
    case MfaWindow::BR442:
        return ShowBr442(new WidgetMFA_BR442(settings, 0, nullptr, FrameFlags(settings->GetDisplaysTopmost())));
    case MfaWindow::Railjet:
        return ShowMfa(new WidgetMFA_Railjet(settings, trainData, nullptr, {}));
    case MfaWindow::OEBB8090:
        return ShowMfa(new WidgetMFA_OEBB8090(settings, trainData, nullptr, {}));
    }
    return nullptr;
}

bool DisplayOpener::MfaStillChosen(const QString& locoName) const
{
    if (!mfaWindow)
        return true;
    return locoData->IsDDI && ForMfa(locoData->Display, locoName) == mfaKind;
}

bool DisplayOpener::MtdStillChosen() const
{
    if (!mtdWindow)
        return true;
    return locoData->IsDMI && ForMtd(locoData->Display) == mtdKind;
}

void DisplayOpener::CloseMfa()
{
    if (mfaWindow)
        mfaWindow->close();
}

void DisplayOpener::CloseMtd()
{
    if (mtdWindow)
        mtdWindow->close();
}

// An MTD-type window opened from the MFA button: no icon, MFA close slot.
QWidget* DisplayOpener::ShowBr442(WidgetMTD* window)
{
    window->SetTrainData(trainData);
    QObject::connect(window, SIGNAL(sigWriteControllerValue(int, float)), mainWindow,
                     SLOT(OnWriteControllerValue(int, float)));
    QObject::connect(window, SIGNAL(sigWriteTrainDataIntern(TrainDataIntern&)), mainWindow,
                     SLOT(OnWriteTraindataIntern(TrainDataIntern&)));
    QObject::connect(window, SIGNAL(destroyed()), mainWindow, SLOT(OnCloseMFA()));
    Track(window);
    ShowAtLeast(window, QSize(800, 500));
    window->SetLocoData(locoData);
    return window;
}

QWidget* DisplayOpener::OpenMtd()
{
    const MtdWindow kind = ForMtd(locoData->Display);
    QWidget* window = nullptr;
    switch (kind) {
    case MtdWindow::None:
        break;
    case MtdWindow::BR145:
        window = ShowMtd(new WidgetMTD_BR145(settings, 0, nullptr, FrameFlags(settings->GetDisplaysTopmost())));
        break;
    case MtdWindow::Railjet:
        window = ShowMtd(new WidgetMTD_Railjet(settings, 0, nullptr, FrameFlags(settings->GetDisplaysTopmost())));
        break;
    }
    mtdWindow = window;
    mtdKind = window ? kind : MtdWindow::None;
    return window;
}

QWidget* DisplayOpener::ShowMtd(WidgetMTD* window)
{
    window->setWindowIcon(QIcon(":/icons/icon_mtd"));
    QObject::connect(window, SIGNAL(sigWriteControllerValue(int, float)), mainWindow,
                     SLOT(OnWriteControllerValue(int, float)));
    QObject::connect(window, SIGNAL(destroyed()), mainWindow, SLOT(OnCloseMTD()));
    Track(window);
    ShowAtLeast(window, QSize(800, 500));
    // Before control returns to the event loop: the first tick finds both records.
    window->SetTrainData(trainData);
    window->SetLocoData(locoData);
    return window;
}

QWidget* DisplayOpener::OpenEbula()
{
    auto* window = new WidgetMFD(settings, 1, nullptr, FrameFlags(settings->GetDisplaysTopmost()));
    window->setWindowIcon(QIcon(":/icons/icon_ebula"));
    // Its timetable and position come from the train data alone, which a loco without a
    // configuration still sends.
    Track(window, Reads::TrainData);
    // Shown first: the scene takes its size from the view once.
    ShowAtLeast(window, QSize(400, 300));
    window->SetPage(WidgetMFD::PageGraphicsView);
    // A child of the window, so that closing the window in any way ends it and its timers.
    auto* scene = new EbulaGraphicsScene(settings, window, trainData);
    window->SetScene(scene);
    QObject::connect(window, SIGNAL(sigButtonMenuClicked(QString)), scene, SLOT(OnButtonMenuClicked(QString)));
    QObject::connect(window, SIGNAL(destroyed()), mainWindow, SLOT(OnCloseEbula()));
    return window;
}

QWidget* DisplayOpener::OpenPressure()
{
    // Closing only hides it; it stays until the program ends (or the opener goes).
    auto* window = new WidgetDisplayIndicator(settings, locoData, nullptr, {});
    Track(window);
    window->show();
    return window;
}

QWidget* DisplayOpener::OpenTestDev()
{
    // Any number of them, nothing connected: they neither block the main window's close
    // nor turn its buttons off.
    auto* window = new WidgetMainUsDisplay(settings, trainData, locoData, nullptr, {});
    Track(window);
    ShowAtLeast(window);
    return window;
}
