#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Dialog_about;
}

// The about box: the program's icon, name and the file version of its own executable.
class DlgAbout : public QDialog
{
public:
    explicit DlgAbout(QWidget* parent = nullptr);
    ~DlgAbout() override;

private:
    std::unique_ptr<Ui::Dialog_about> ui;
};
