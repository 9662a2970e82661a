#pragma once

#include "DisplayChoice.h"
#include "LogFunction.h"
#include "NotFollowingVeil.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class AppSettings;
class LocoData;
struct TrainData;
class WidgetMFA;
class WidgetMTD;

// Makes the display windows behind the main window's display buttons: chooses the class by
// the configuration's display number, hands each window the settings, train data and loco
// configuration, and connects its write-back signals to the main window's slots (by
// signature, so that no display depends on the main window's class).
//
// It is the one place that knows which window is behind the MFA button and which behind the
// MTD button. A window counts as gone at the first announcement of its going (destroyed();
// the US display announces it already while it closes, and Qt once more when it is deleted,
// which may be after its replacement opened): every later announcement of the same window
// changes nothing, so a window going late is never taken for the one now behind its button.
//
// Display windows delete themselves when closed. Whatever is still open when the opener
// goes (the main window being destroyed) is deleted with it, without telling the main
// window, so that no window outlives the records it points at.
class DisplayOpener : public QObject
{
    Q_OBJECT

public:
    DisplayOpener(QObject* mainWindow, AppSettings* settings, TrainData* trainData, LocoData* locoData,
                  LogFunction log);
    ~DisplayOpener() override;

    DisplayOpener(const DisplayOpener&) = delete;
    DisplayOpener& operator=(const DisplayOpener&) = delete;

    // Each opens and shows a window and returns it, or returns null when nothing opens
    // (no window for the display number).
    QWidget* OpenMfa(const QString& locoName);
    QWidget* OpenMtd();
    QWidget* OpenEbula();
    QWidget* OpenPressure();
    QWidget* OpenTestDev();

    // Whether the displays follow the train: false from a lost or stopped connection until
    // data comes again. Every window kept here, open now or opened later, shows it
    // (NotFollowingVeil) while it is false.
    void SetFollowing(bool following) { SetFollowing(following, following); }
    // The same, and whether the loaded configuration is the current loco's and its values have
    // been read since (`configurationFollowed`): the windows that read it (all but the EbuLa,
    // which shows train data only) are veiled while it is not, saying that the loco has no
    // configuration (`configurationMissing`) or that its values are still to come. A veiled
    // window that may follow again reads the values first and is unveiled after that read, from
    // the event loop: never with the values of before.
    // A window that does not follow because the connection stands but the train's data are
    // still to come (`waitingForData`) says that it waits for them, not that there is none.
    void SetFollowing(bool following, bool configurationFollowed, bool configurationMissing,
                      bool waitingForData = false);
    void SetFollowing(bool following, bool configurationFollowed)
    {
        SetFollowing(following, configurationFollowed, !configurationFollowed);
    }
    bool Following() const { return following; }
    bool ConfigurationFollowed() const { return configurationFollowed; }

    // Whether the loaded configuration chooses a window for the MFA (MTD) button.
    bool ChoosesMfa() const { return ChosenMfa() != DisplayChoice::MfaWindow::None; }
    bool ChoosesMtd() const { return ChosenMtd() != DisplayChoice::MtdWindow::None; }
    // Whether a window is behind the MFA (MTD) button: from its opening until it is gone.
    bool MfaOpen() const { return mfa.window != nullptr; }
    bool MtdOpen() const { return mtd.window != nullptr; }

    // A loco change reloads the one configuration record that every open display reads. A
    // display class is made for the configurations that choose it (by display number and loco
    // name); one that goes on reading another's draws that one's values on its own face (the
    // BR 101's effort dial took the Railjet's -300..300 range under its own 50/20 number
    // steps). So after every load that found a configuration, the window behind each button
    // that the configuration does not choose is closed, and once it is gone the one the
    // configuration then chooses opens in its place (none when it chooses none: a
    // configuration that turns the button off chooses none).
    void FollowConfiguration(const QString& locoName);

signals:
    // The window behind the MFA (MTD) button is gone, not for a loco change: once per window.
    void sigMfaClosed();
    void sigMtdClosed();
    // Windows closed for a loco change are gone, and those the configuration chooses opened
    // in their place (or none): the buttons may follow the configuration again.
    void sigDisplaysReplaced();

private slots:
    void OnWindowGone(QObject* gone);
    // From the event loop, once the windows closed for the configuration are gone.
    void ReplaceClosedWindows();
    // From the event loop: the veiled windows that may follow again read their values, then
    // lose the veil.
    void RevealAfterReading();

private:
    // Steps of the opener for WidgetMFA windows: connect, show, then the loco data.
    QWidget* ShowMfa(WidgetMFA* window);
    QWidget* MakeMfa(DisplayChoice::MfaWindow kind);
    // The same for the MTD windows, which take the train data after showing too.
    QWidget* ShowMtd(WidgetMTD* window);
    QWidget* MakeMtd(DisplayChoice::MtdWindow kind);
    // The BR 442 display: an MTD window behind the MFA button, train data before the show.
    QWidget* ShowBr442(WidgetMTD* window);
    // What a window shows: train data only, or values of the loco configuration too.
    enum class Reads { TrainData, Configuration };
    // `readNow` makes the window read the records at once, as its own timer does.
    QWidget* Track(QWidget* window, Reads reads, std::function<void()> readNow);
    template <typename Window>
    QWidget* TrackReader(Window* window, void (Window::*tick)())
    {
        return Track(window, Reads::Configuration, [handle = QPointer<Window>(window), tick] {
            if (handle)
                (handle.data()->*tick)();
        });
    }
    struct Tracked
    {
        QPointer<QWidget> window;
        Reads reads = Reads::Configuration;
        std::function<void()> readNow;
        // Veiled, and to be unveiled once it has read the values.
        bool revealing = false;
    };
    void ShowVeil(Tracked& tracked);
    // Whether the window is to be veiled now, and why.
    bool VeilWanted(const Tracked& tracked, NotFollowingVeil::Reason* reason) const;
    // The window just opened is the one behind the MFA (MTD) button from now on.
    QWidget* PutBehindMfa(QWidget* window, DisplayChoice::MfaWindow kind);
    QWidget* PutBehindMtd(QWidget* window, DisplayChoice::MtdWindow kind);
    // The window the loaded configuration chooses for the button: none without a
    // configuration, and none for a button it turns off.
    DisplayChoice::MfaWindow ChosenMfa() const;
    DisplayChoice::MtdWindow ChosenMtd() const;
    void SayNotChosen(const char* button);
    void ReplaceSoon();

    QObject* mainWindow;
    AppSettings* settings;
    TrainData* trainData;
    LocoData* locoData;
    LogFunction log;
    QList<Tracked> windows;
    bool following = true;
    bool configurationFollowed = true;
    bool configurationMissing = false;
    bool waitingForData = false;
    // A reveal is queued, or running (a window's read processes events).
    bool revealQueued = false;
    bool revealRunning = false;
    // The loco name of the last load: the MFA's choice depends on it.
    QString locoName;

    // The window behind a display button and the choice it was made for.
    template <typename Kind>
    struct ButtonWindow
    {
        // Who it is, to tell its announcement from others': null once it is gone, and never
        // used to reach the window, which may be half destroyed when it announces its going.
        QObject* window = nullptr;
        // To close it, while it exists.
        QPointer<QWidget> handle;
        Kind kind = Kind::None;
        // Closed because the loaded configuration chooses another (or none): once it is gone,
        // the configuration's own opens in its place.
        bool replacing = false;

        void Take(QWidget* opened, Kind chosen);
        // True when `gone` is the window behind the button, which is then forgotten.
        bool Forget(QObject* gone);
    };
    template <typename Kind>
    static QWidget* Raised(const ButtonWindow<Kind>& button);
    ButtonWindow<DisplayChoice::MfaWindow> mfa;
    ButtonWindow<DisplayChoice::MtdWindow> mtd;
};
