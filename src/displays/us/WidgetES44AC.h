#pragma once

#include "TrainTimeTable.h"
#include "Ui_WidgetES44AC.h"
#include "WidgetMainUsBase.h"

#include <QFileInfoList>
#include <QList>
#include <QStringList>

class AppSettings;
struct TrainData;

// The ES44AC cab screen: speed dial, air-brake pressures, reverser, throttle notch, effort
// bar and grade, two rows of soft keys, and a track display that follows a plan of the work
// folder by the train's position.
class WidgetES44AC : public WidgetMainUsBase
{
    Q_OBJECT

public:
    // `trainData` is required.
    WidgetES44AC(QWidget* parent, AppSettings* settings, TrainData* trainData);

    void SetSpeed(double speed) override;
    void SetThrottle(double value, double maximum) override;
    void SetReverser(int position) override;
    void SetEqualizingReservoir(double pressure) override;
    void SetBrakePipe(double pressure) override;
    void SetMainReservoir(double pressure) override;
    void SetBrakeCylinder(double pressure) override;
    void SetEffort(double value) override;
    void SetGrade(double grade) override;

    void SetMenuLabels(const QStringList& top, const QStringList& bottom);
    void ShowTrackMenu();
    void ShowTrackSelection();
    void FollowTimeTable();
    static QFileInfoList ListPlanFiles(const QString& folder);
    void FillTrackTable(const QList<TrainTimeTable>& plans, TrainData* data);

    // Texts of the value labels, for any double.
    static QString NotchText(double value);
    static QString ReverserText(int position);
    static QString PressureText(double pressure);
    static QString GradeText(double grade);

    int PageMode() const { return pageMode; }
    const TrainTimeTable& Plan() const { return plan; }
    int CurrentEntryIndex() const { return currentEntry; }

public slots:
    void OnMenuClicked();
    void Update() override;

private:
    void ShowMainMenu();
    void LoadSelectedPlan();

    Ui::WidgetES44AC ui;
    AppSettings* settings;
    int pageMode = 0;
    TrainData* trainData;
    TrainTimeTable plan;
    int currentEntry = 0;
};
