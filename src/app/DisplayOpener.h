#pragma once

#include "DisplayChoice.h"
#include "LogFunction.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class AppSettings;
class LocoData;
class QObject;
struct TrainData;
class WidgetMFA;
class WidgetMTD;

// Makes the display windows behind the main window's display buttons: chooses the class by
// the configuration's display number, hands each window the settings, train data and loco
// configuration, and connects its write-back signals and destroyed() to the main window's
// slots (by signature, so that no display depends on the main window's class).
//
// Display windows delete themselves when closed. Whatever is still open when the opener
// goes (the main window being destroyed) is deleted with it, without telling the main
// window, so that no window outlives the records it points at.
class DisplayOpener
{
public:
    DisplayOpener(QObject* mainWindow, AppSettings* settings, TrainData* trainData, LocoData* locoData,
                  LogFunction log);
    ~DisplayOpener();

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
    // The same, and whether the loaded configuration is the current loco's: the windows that
    // read it (all but the EbuLa, which shows train data only) are veiled while it is not.
    void SetFollowing(bool following, bool configurationFollowed);
    bool Following() const { return following; }
    bool ConfigurationFollowed() const { return configurationFollowed; }

    // A loco change reloads the one configuration record that every open display reads. A
    // display class is made for the configurations that choose it (by display number and loco
    // name); one that goes on reading another's draws that one's values on its own face (the
    // BR 101's effort dial took the Railjet's -300..300 range under its own 50/20 number
    // steps). So after a load the main window asks whether the window its MFA (MTD) button
    // opened is still the one the loaded configuration chooses (true when none is open), and
    // closes it when not. A configuration that turns the button off chooses none.
    bool MfaStillChosen(const QString& locoName) const;
    bool MtdStillChosen() const;
    void CloseMfa();
    void CloseMtd();

private:
    // Steps of the opener for WidgetMFA windows: connect, show, then the loco data.
    QWidget* ShowMfa(WidgetMFA* window);
    QWidget* MakeMfa(DisplayChoice::MfaWindow kind);
    // The same for the MTD windows, which take the train data after showing too.
    QWidget* ShowMtd(WidgetMTD* window);
    // The BR 442 display: an MTD window behind the MFA button, train data before the show.
    QWidget* ShowBr442(WidgetMTD* window);
    // What a window shows: train data only, or values of the loco configuration too.
    enum class Reads { TrainData, Configuration };
    QWidget* Track(QWidget* window, Reads reads = Reads::Configuration);
    void ShowVeil(QWidget* window) const;

    QObject* mainWindow;
    AppSettings* settings;
    TrainData* trainData;
    LocoData* locoData;
    LogFunction log;
    QList<QPointer<QWidget>> windows;
    QList<QPointer<QWidget>> trainDataWindows;
    bool following = true;
    bool configurationFollowed = true;
    // The windows behind the MFA and MTD buttons and the choice they were made for.
    QPointer<QWidget> mfaWindow;
    DisplayChoice::MfaWindow mfaKind = DisplayChoice::MfaWindow::None;
    QPointer<QWidget> mtdWindow;
    DisplayChoice::MtdWindow mtdKind = DisplayChoice::MtdWindow::None;
};
