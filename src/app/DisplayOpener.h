#pragma once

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
    void SetFollowing(bool following);
    bool Following() const { return following; }

private:
    // Steps of the opener for WidgetMFA windows: connect, show, then the loco data.
    QWidget* ShowMfa(WidgetMFA* window);
    // The same for the MTD windows, which take the train data after showing too.
    QWidget* ShowMtd(WidgetMTD* window);
    // The BR 442 display: an MTD window behind the MFA button, train data before the show.
    QWidget* ShowBr442(WidgetMTD* window);
    QWidget* Track(QWidget* window);

    QObject* mainWindow;
    AppSettings* settings;
    TrainData* trainData;
    LocoData* locoData;
    LogFunction log;
    QList<QPointer<QWidget>> windows;
    bool following = true;
};
