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
#include <algorithm>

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
    for (const Tracked& tracked : windows) {
        const QPointer<QWidget>& window = tracked.window;
        if (!window)
            continue;
        QObject::disconnect(window, nullptr, mainWindow, nullptr);
        QObject::disconnect(window, nullptr, this, nullptr);
        delete window.data();
    }
}

template <typename Kind>
void DisplayOpener::ButtonWindow<Kind>::Take(QWidget* opened, Kind chosen)
{
    window = opened;
    handle = opened;
    kind = opened ? chosen : Kind::None;
    // Whatever waited for its replacement has it now (or none).
    replacing = false;
}

template <typename Kind>
bool DisplayOpener::ButtonWindow<Kind>::Forget(QObject* gone)
{
    if (!window || gone != window)
        return false;
    window = nullptr;
    kind = Kind::None;
    return true;
}

// One window behind a button: asked again, the one that is open comes to the front. One that
// is closing for a loco change is not open any more; its replacement may open now.
template <typename Kind>
QWidget* DisplayOpener::Raised(const ButtonWindow<Kind>& button)
{
    if (!button.window || button.replacing || !button.handle)
        return nullptr;
    button.handle->raise();
    button.handle->activateWindow();
    return button.handle;
}

QWidget* DisplayOpener::PutBehindMfa(QWidget* window, MfaWindow kind)
{
    mfa.Take(window, kind);
    if (window)
        connect(window, &QObject::destroyed, this, &DisplayOpener::OnWindowGone);
    return window;
}

QWidget* DisplayOpener::PutBehindMtd(QWidget* window, MtdWindow kind)
{
    mtd.Take(window, kind);
    if (window)
        connect(window, &QObject::destroyed, this, &DisplayOpener::OnWindowGone);
    return window;
}

void DisplayOpener::OnWindowGone(QObject* gone)
{
    if (mfa.Forget(gone)) {
        if (mfa.replacing)
            ReplaceSoon();
        else
            emit sigMfaClosed();
    } else if (mtd.Forget(gone)) {
        if (mtd.replacing)
            ReplaceSoon();
        else
            emit sigMtdClosed();
    }
}

// Not at once: the window going may still be inside its close or its destructor.
void DisplayOpener::ReplaceSoon()
{
    QMetaObject::invokeMethod(this, &DisplayOpener::ReplaceClosedWindows, Qt::QueuedConnection);
}

void DisplayOpener::FollowConfiguration(const QString& loadedLocoName)
{
    locoName = loadedLocoName;
    if (mfa.window && !mfa.replacing && ChosenMfa() != mfa.kind) {
        SayNotChosen("MFA");
        mfa.replacing = true;
        if (mfa.handle)
            mfa.handle->close();
    }
    if (mtd.window && !mtd.replacing && ChosenMtd() != mtd.kind) {
        SayNotChosen("MTD");
        mtd.replacing = true;
        if (mtd.handle)
            mtd.handle->close();
    }
}

// The configuration may have changed again since the window was closed: it is asked anew.
void DisplayOpener::ReplaceClosedWindows()
{
    bool replaced = false;
    if (mfa.replacing && !mfa.window) {
        const MfaWindow kind = ChosenMfa();
        PutBehindMfa(MakeMfa(kind), kind);
        replaced = true;
    }
    if (mtd.replacing && !mtd.window) {
        const MtdWindow kind = ChosenMtd();
        PutBehindMtd(MakeMtd(kind), kind);
        replaced = true;
    }
    if (replaced)
        emit sigDisplaysReplaced();
}

MfaWindow DisplayOpener::ChosenMfa() const
{
    if (!locoData->configLoaded || !locoData->IsDDI)
        return MfaWindow::None;
    return ForMfa(locoData->Display, locoName);
}

MtdWindow DisplayOpener::ChosenMtd() const
{
    if (!locoData->configLoaded || !locoData->IsDMI)
        return MtdWindow::None;
    return ForMtd(locoData->Display);
}

void DisplayOpener::SayNotChosen(const char* button)
{
    log(QString("(Main) - The open %1 window is not the one of the loaded configuration (display %2): it is "
                "closed, and the configuration's own opens in its place when it has one")
            .arg(button)
            .arg(locoData->Display),
        1);
}

QWidget* DisplayOpener::Track(QWidget* window, Reads reads, std::function<void()> readNow)
{
    windows.erase(std::remove_if(windows.begin(), windows.end(), [](const Tracked& t) { return !t.window; }),
                  windows.end());
    windows.append({window, reads, std::move(readNow), false});
    // A window just made has read nothing yet: it shows its first values, not its defaults.
    if (reads == Reads::Configuration && windows.last().readNow)
        NotFollowingVeil::Set(window, true, NotFollowingVeil::Reason::Values);
    ShowVeil(windows.last());
    return window;
}

bool DisplayOpener::VeilWanted(const Tracked& tracked, NotFollowingVeil::Reason* reason) const
{
    // A lost or silent connection says so before a missing configuration: it is the one to mend first.
    if (!following) {
        *reason = waitingForData ? NotFollowingVeil::Reason::Values : NotFollowingVeil::Reason::Connection;
        return true;
    }
    if (tracked.reads == Reads::Configuration && !configurationFollowed) {
        *reason = configurationMissing ? NotFollowingVeil::Reason::Configuration : NotFollowingVeil::Reason::Values;
        return true;
    }
    return false;
}

void DisplayOpener::ShowVeil(Tracked& tracked)
{
    NotFollowingVeil::Reason reason = NotFollowingVeil::Reason::Connection;
    if (VeilWanted(tracked, &reason)) {
        tracked.revealing = false;
        NotFollowingVeil::Set(tracked.window, true, reason);
        return;
    }
    // What a veiled window of the configuration would show now is what it read before: it
    // reads first (RevealAfterReading).
    if (tracked.reads == Reads::Configuration && tracked.readNow && NotFollowingVeil::IsSet(tracked.window)) {
        tracked.revealing = true;
        if (!revealQueued) {
            revealQueued = true;
            QMetaObject::invokeMethod(this, &DisplayOpener::RevealAfterReading, Qt::QueuedConnection);
        }
        return;
    }
    NotFollowingVeil::Set(tracked.window, false);
}

void DisplayOpener::SetFollowing(bool follow, bool configuration, bool missing, bool waiting)
{
    if (follow == following && configuration == configurationFollowed && missing == configurationMissing
        && waiting == waitingForData)
        return;
    following = follow;
    configurationFollowed = configuration;
    configurationMissing = missing;
    waitingForData = waiting;
    for (Tracked& tracked : windows)
        if (tracked.window)
            ShowVeil(tracked);
}

// A window's read may process events (needles step), in which the state may change again or
// windows open and close: each window is looked at anew after every read.
void DisplayOpener::RevealAfterReading()
{
    revealQueued = false;
    if (revealRunning)
        return;
    revealRunning = true;
    for (;;) {
        QPointer<QWidget> next;
        std::function<void()> read;
        for (Tracked& tracked : windows) {
            if (tracked.revealing && tracked.window) {
                tracked.revealing = false;
                next = tracked.window;
                read = tracked.readNow;
                break;
            }
        }
        if (!next)
            break;
        read();
        for (Tracked& tracked : windows) {
            NotFollowingVeil::Reason reason;
            if (next && tracked.window == next && !tracked.revealing && !VeilWanted(tracked, &reason))
                NotFollowingVeil::Set(next, false);
        }
    }
    revealRunning = false;
}

QWidget* DisplayOpener::ShowMfa(WidgetMFA* window)
{
    QObject::connect(window, SIGNAL(sigWriteControllerValue(int, float)), mainWindow,
                     SLOT(OnWriteControllerValue(int, float)));
    QObject::connect(window, SIGNAL(sigWriteTrainDataIntern(TrainDataIntern&)), mainWindow,
                     SLOT(OnWriteTraindataIntern(TrainDataIntern&)));
    TrackReader<WidgetMFA>(window, &WidgetMFA::OnUpdateSecondTimer);
    window->show();
    // Before control returns to the event loop: the first tick finds the configuration.
    window->SetLocoData(locoData);
    return window;
}

QWidget* DisplayOpener::OpenMfa(const QString& currentLocoName)
{
    locoName = currentLocoName;
    if (QWidget* open = Raised(mfa))
        return open;
    const MfaWindow kind = ForMfa(locoData->Display, locoName);
    return PutBehindMfa(MakeMfa(kind), kind);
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
        QObject::connect(window, SIGNAL(sigWriteControllerValue(int, float)), mainWindow,
                         SLOT(OnWriteControllerValue(int, float)));
        TrackReader<WidgetMainUsDisplay>(window, &WidgetMainUsDisplay::OnUpdateTimer);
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

// An MTD-type window opened from the MFA button: no icon, MFA close slot.
QWidget* DisplayOpener::ShowBr442(WidgetMTD* window)
{
    window->SetTrainData(trainData);
    QObject::connect(window, SIGNAL(sigWriteControllerValue(int, float)), mainWindow,
                     SLOT(OnWriteControllerValue(int, float)));
    QObject::connect(window, SIGNAL(sigWriteTrainDataIntern(TrainDataIntern&)), mainWindow,
                     SLOT(OnWriteTraindataIntern(TrainDataIntern&)));
    TrackReader<WidgetMTD>(window, &WidgetMTD::OnUpdateSecondTimer);
    ShowAtLeast(window, QSize(800, 500));
    window->SetLocoData(locoData);
    return window;
}

QWidget* DisplayOpener::OpenMtd()
{
    if (QWidget* open = Raised(mtd))
        return open;
    const MtdWindow kind = ForMtd(locoData->Display);
    return PutBehindMtd(MakeMtd(kind), kind);
}

QWidget* DisplayOpener::MakeMtd(MtdWindow kind)
{
    switch (kind) {
    case MtdWindow::None:
        return nullptr;
    case MtdWindow::BR145:
        return ShowMtd(new WidgetMTD_BR145(settings, 0, nullptr, FrameFlags(settings->GetDisplaysTopmost())));
    case MtdWindow::Railjet:
        return ShowMtd(new WidgetMTD_Railjet(settings, 0, nullptr, FrameFlags(settings->GetDisplaysTopmost())));
    }
    return nullptr;
}

QWidget* DisplayOpener::ShowMtd(WidgetMTD* window)
{
    window->setWindowIcon(QIcon(":/icons/icon_mtd"));
    QObject::connect(window, SIGNAL(sigWriteControllerValue(int, float)), mainWindow,
                     SLOT(OnWriteControllerValue(int, float)));
    TrackReader<WidgetMTD>(window, &WidgetMTD::OnUpdateSecondTimer);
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
    Track(window, Reads::TrainData, {});
    // Shown first: the scene takes its size from the view once.
    ShowAtLeast(window, QSize(400, 300));
    window->SetPage(WidgetMFD::PageGraphicsView);
    // A child of the window, so that closing the window in any way ends it and its timers.
    auto* scene = new EbulaGraphicsScene(settings, window, trainData);
    window->SetScene(scene);
    QObject::connect(window, SIGNAL(sigButtonMenuClicked(QString)), scene, SLOT(OnButtonMenuClicked(QString)));
    QObject::connect(scene, SIGNAL(sigDebugString(QString, int)), mainWindow, SLOT(OnDebugString(QString, int)));
    QObject::connect(window, SIGNAL(destroyed()), mainWindow, SLOT(OnCloseEbula()));
    return window;
}

QWidget* DisplayOpener::OpenPressure()
{
    // Closing only hides it; it stays until the program ends (or the opener goes).
    auto* window = new WidgetDisplayIndicator(settings, locoData, nullptr, {});
    TrackReader<WidgetDisplayIndicator>(window, &WidgetDisplayIndicator::OnTimerUpdate);
    window->show();
    return window;
}

QWidget* DisplayOpener::OpenTestDev()
{
    // Any number of them, nothing connected: they neither block the main window's close
    // nor turn its buttons off.
    auto* window = new WidgetMainUsDisplay(settings, trainData, locoData, nullptr, {});
    TrackReader<WidgetMainUsDisplay>(window, &WidgetMainUsDisplay::OnUpdateTimer);
    ShowAtLeast(window);
    return window;
}
