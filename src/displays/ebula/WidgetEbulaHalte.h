#pragma once

#include "TrainTimeTable.h"

#include <QWidget>
#include <memory>

namespace Ui {
class WidgetHalte;
}

// The EbuLa page "Halte": the scheduled stops of the loaded timetable (start, end and stops)
// with their times, in the order of the entries. Shows the copy taken when it was made.
class WidgetEbulaHalte : public QWidget
{
public:
    explicit WidgetEbulaHalte(const TrainTimeTable& table, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WidgetEbulaHalte() override;

    void ShowTimeTable();
    // Sizes the columns and rows to the table's present font, each column at least as wide as
    // designed; whether every column is then in sight side by side.
    bool ColumnsFit();

private:
    TrainTimeTable table;
    std::unique_ptr<Ui::WidgetHalte> ui;
};
