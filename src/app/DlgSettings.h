#pragma once

#include <QDialog>
#include <memory>

class AppSettings;
class WebServiceChecks;
namespace Ui {
class Dialog_settings;
}

// Every setting the user edits, one control per key. The values are read when the dialog is
// built and written back when it is destroyed, whichever button closed it. The login test
// stores the publish permission ("user/allowed") at once.
class DlgSettings : public QDialog
{
    Q_OBJECT

public:
    // `settings` (not owned) is the main window's store; `parent` the main window.
    DlgSettings(AppSettings* settings, QWidget* parent = nullptr);
    ~DlgSettings() override;

public slots:
    // The folder choices behind the two "..." buttons, told apart by the sender.
    void OnOpenFileDialog();
    // Tests the user name and hash as typed against the web service's login check.
    void OnChechUser();
    // The address fields make sense only for the bridge.
    void OnChangeInterface(int index);

private:
    void Load();
    void Store();

    std::unique_ptr<Ui::Dialog_settings> ui;
    AppSettings* settings;
    WebServiceChecks* webChecks = nullptr;
};
