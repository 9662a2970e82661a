/*
 * Sets the about box's name and version labels once, in the constructor, after setupUi has built
 * them.
 */
#include "DlgAbout.h"

#include "FileVersionInfo.h"
#include "ui_DlgAbout.h"

DlgAbout::DlgAbout(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::Dialog_about>())
{
    ui->setupUi(this);
    ui->label_filename->setText("Lokarion");
    ui->label_version->setText(FileVersionInfo::ProgramVersionText());
}

DlgAbout::~DlgAbout() = default;
