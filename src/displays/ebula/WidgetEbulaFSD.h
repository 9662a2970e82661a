#pragma once

#include "TrainTimeTable.h"

#include <QWidget>
#include <memory>

namespace Ui {
class WidgetFSD;
}

// The EbuLa page "FSD": the header of the loaded timetable (dates, name and scenario, train
// number, description, maximum speed, length and mass). Shows the copy taken when it was made.
class WidgetEbulaFSD : public QWidget
{
public:
    explicit WidgetEbulaFSD(const TrainTimeTable& table, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WidgetEbulaFSD() override;

    void ShowTimeTable();

private:
    TrainTimeTable table;
    std::unique_ptr<Ui::WidgetFSD> ui;
};
