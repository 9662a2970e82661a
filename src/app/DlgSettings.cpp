#include "DlgSettings.h"

#include "AppSettings.h"
#include "FileDialogs.h"
#include "PortValidator.h"
#include "PublishDigest.h"
#include "UserHashReport.h"
#include "WebServiceChecks.h"
#include "ui_DlgSettings.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {
// A long path is cut at its end, not at its start: the start says where the folder is.
void ShowPath(QLineEdit* field, const QString& path)
{
    field->setText(path);
    field->setCursorPosition(0);
}
}

DlgSettings::DlgSettings(AppSettings* settings, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::Dialog_settings>())
    , settings(settings)
{
    ui->setupUi(this);
    // The dialog logs nothing; a failed login test shows in its own label.
    webChecks = new WebServiceChecks(settings, this, [](const QString&, int) {}, this);

    connect(ui->toolButton_pathWork, SIGNAL(clicked()), this, SLOT(OnOpenFileDialog()));
    connect(ui->toolButton_pathTS2017, SIGNAL(clicked()), this, SLOT(OnOpenFileDialog()));
    connect(ui->toolButton_checkuser, SIGNAL(clicked()), this, SLOT(OnChechUser()));
    connect(ui->comboBox_interface, SIGNAL(currentIndexChanged(int)), this, SLOT(OnChangeInterface(int)));
    connect(ui->buttonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(ui->buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
    ui->lineEdit_port->setValidator(new PortValidator(ui->lineEdit_port));
    Load();
}

DlgSettings::~DlgSettings() = default;

void DlgSettings::accept()
{
    // A disabled port field is not the user's to mend; its stored value stays as it is.
    if (ui->lineEdit_port->isEnabled() && !ui->lineEdit_port->hasAcceptableInput()) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromUtf8("Der Port muss eine ganze Zahl von 1 bis 65535 sein."));
        ui->lineEdit_port->setFocus();
        ui->lineEdit_port->selectAll();
        return;
    }
    // The keyring's answer, when it comes after the dialog has gone, is said over the main window.
    if (CredentialCall* write = Store())
        UserHashReport::Say(write, this, parentWidget());
    QDialog::accept();
}

void DlgSettings::reject()
{
    // A test of other credentials than the stored ones says nothing about the stored ones.
    const QString keep = allowedForStored.value_or(allowedBefore);
    if (settings->GetUserAllowed() != keep)
        settings->SetUserAllowed(keep);
    QDialog::reject();
}

void DlgSettings::Load()
{
    ui->comboBox_interface->addItem("Direct (Windows only)");
    ui->comboBox_interface->addItem("Kestrelink");
    ui->lineEdit_ip->setText(settings->GetEthernetIp());
    ui->lineEdit_port->setText(QString::number(settings->GetEthernetPort()));
    // A type without an item leaves no item selected.
    const int type = settings->GetInterfaceType();
    ui->comboBox_interface->setCurrentIndex(type >= 0 && type < ui->comboBox_interface->count() ? type : -1);
    ui->lineEdit_ip->setEnabled(type != 0);
    ui->lineEdit_port->setEnabled(type != 0);

    ui->spinBox_update_interval->setValue(settings->GetUpdateInterval());
    ui->spinBox_toleranz->setValue(settings->GetEbulaTolerance());
    ui->checkBox_log_file->setChecked(settings->GetLogAsFile());
    ui->checkBox_checknewversion->setChecked(settings->GetCheckVersion());
    ui->checkBox_traindata_to_server->setChecked(settings->GetUserSendData());
    ui->checkBox_timetable_timecorrection->setChecked(settings->GetTimetableCorrectionTime());
    ui->checkBox_display_startup->setChecked(settings->GetDisplaysStartup());
    ui->checkBox_diplays_topmost->setChecked(settings->GetDisplaysTopmost());
    const int level = settings->GetLogLevel();
    ui->comboBox_loglevel->setCurrentIndex(level >= 0 && level < ui->comboBox_loglevel->count() ? level : -1);
    ShowPath(ui->lineEdit_path_work, settings->GetWorkFolder());
    ShowPath(ui->lineEdit_path_train2017, settings->GetPathTS2017());
    ui->lineEdit_userid->setText(settings->GetUserName());
    LoadHash();
    allowedBefore = settings->GetUserAllowed();
}

void DlgSettings::LoadHash()
{
    CredentialCall* read = settings->ReadUserHash();
    loadedHash = settings->KnownUserHash();
    ui->lineEdit_userhash->setText(loadedHash);
    if (!read || !read->IsOpen()) {
        ShowHashNote(read ? HashNote(read->Result()) : QString());
        return;
    }
    hashRead = read;
    connect(read, &CredentialCall::finished, this, &DlgSettings::OnHashRead);
    // A keyring that answers at all answers at once; one that asks its user first is said.
    QTimer::singleShot(hashWaitMs, this, [this] {
        if (hashRead && hashRead->IsOpen())
            ShowHashNote(HashNote(CredentialCall::Outcome::NoAnswer, true));
    });
}

void DlgSettings::OnHashRead(CredentialCall::Outcome outcome)
{
    // A hash the user typed meanwhile stays theirs; an untouched field shows what the keyring holds.
    const bool untouched = ui->lineEdit_userhash->text() == loadedHash;
    loadedHash = settings->KnownUserHash();
    if (untouched)
        ui->lineEdit_userhash->setText(loadedHash);
    ShowHashNote(HashNote(outcome));
}

void DlgSettings::ShowHashNote(const QString& text)
{
    QLabel* note = ui->label_userhash_note;
    note->setText(text);
    // The layout gives a wrapped label the height of its text laid out wide; the column is
    // narrow, and every note fits in three of its lines.
    note->setMinimumHeight(text.isEmpty() ? 0 : 3 * note->fontMetrics().lineSpacing());
}

QString DlgSettings::HashNote(CredentialCall::Outcome outcome, bool stillOpen)
{
    // Short: the note has a narrow column. An untouched field never changes the stored hash,
    // and the next opening asks the keyring again.
    using Outcome = CredentialCall::Outcome;
    switch (outcome) {
    case Outcome::Done:
    case Outcome::NotFound:
        return QString();
    case Outcome::NothingAfterPrompt:
        return QString::fromUtf8("Der Schlüsselbund gab keinen User-Hash: keiner gespeichert, oder die Abfrage "
                                 "wurde abgelehnt.");
    case Outcome::Refused:
        return QString::fromUtf8("Die Abfrage des Schlüsselbunds wurde abgelehnt; ein gespeicherter User-Hash "
                                 "bleibt.");
    case Outcome::Unreachable:
        return QString::fromUtf8("Kein Schlüsselbund erreichbar: ein User-Hash gilt nur bis zum Beenden.");
    case Outcome::Failed:
        return QString::fromUtf8("Der Schlüsselbund meldet einen Fehler; ein gespeicherter User-Hash bleibt.");
    case Outcome::NoAnswer:
        break;
    }
    if (stillOpen)
        return QString::fromUtf8("Der Schlüsselbund antwortet nicht (gesperrt?); der User-Hash erscheint, sobald "
                                 "er antwortet.");
    return QString::fromUtf8("Der Schlüsselbund hat nicht geantwortet; ein gespeicherter User-Hash bleibt.");
}

CredentialCall* DlgSettings::Store()
{
    settings->SetEthernetIp(ui->lineEdit_ip->text());
    if (ui->lineEdit_port->hasAcceptableInput())
        settings->SetEthernetPort(quint16(ui->lineEdit_port->text().toUInt()));
    settings->SetInterfaceType(ui->comboBox_interface->currentIndex());
    settings->SetLogLevel(ui->comboBox_loglevel->currentIndex());
    settings->SetUpdateInterval(ui->spinBox_update_interval->value());
    settings->SetEbulaTolerance(ui->spinBox_toleranz->value());
    settings->SetLogAsFile(ui->checkBox_log_file->isChecked());
    settings->SetTimetableCorrectionTime(ui->checkBox_timetable_timecorrection->isChecked());
    settings->SetDisplaysStartup(ui->checkBox_display_startup->isChecked());
    settings->SetDisplaysTopmost(ui->checkBox_diplays_topmost->isChecked());
    settings->SetPathTS2017(ui->lineEdit_path_train2017->text());
    settings->SetWorkFolder(ui->lineEdit_path_work->text());
    settings->SetUserName(ui->lineEdit_userid->text());
    CredentialCall* write = StoreHash();
    settings->SetUserSendData(ui->checkBox_traindata_to_server->isChecked());
    settings->SetCheckVersion(ui->checkBox_checknewversion->isChecked());
    return write;
}

CredentialCall* DlgSettings::StoreHash()
{
    // Only a hash the user changed is written: an untouched field, also while the keyring has
    // not said what it holds, leaves the stored one as it is, and an emptied one removes it. A
    // hash that an older file still holds in plain text moves to the credential store at the
    // first OK once the keyring has answered, changed or not.
    const QString hash = ui->lineEdit_userhash->text();
    const bool changed = hash != loadedHash;
    if (!changed && (hash.isEmpty() || !settings->UserHashKnown() || !settings->UserHashInFile()))
        return nullptr;
    CredentialCall* write = settings->SetUserHash(hash);
    // A hash the file still holds is not lost when the store refuses it, and a removed one is
    // no secret to lose; a new one is.
    return changed && !hash.isEmpty() ? write : nullptr;
}

void DlgSettings::OnOpenFileDialog()
{
    const QString button = sender() ? sender()->objectName() : QString();
    if (button == QLatin1String("toolButton_pathTS2017")) {
        const QString file = FileDialogs::Active()->OpenFileName(this, "Path to Train Simulator",
                                                                 ui->lineEdit_path_train2017->text(),
                                                                 "Railworks (RailWorks.exe)");
        if (!file.isEmpty())
            ShowPath(ui->lineEdit_path_train2017, QFileInfo(file).absolutePath());
    } else if (button == QLatin1String("toolButton_pathWork")) {
        const QString folder = FileDialogs::Active()->ExistingFolder(this, "Path to work directory",
                                                                     ui->lineEdit_path_work->text());
        if (!folder.isEmpty())
            ShowPath(ui->lineEdit_path_work, folder);
    }
}

void DlgSettings::OnChechUser()
{
    ui->label_user_result->setText("Please wait....");
    const QString name = ui->lineEdit_userid->text();
    const QString hash = ui->lineEdit_userhash->text();
    QString errorText;
    const QPointer<DlgSettings> self(this);
    const std::optional<LoginReply> reply = webChecks->CheckUserLogin(name, hash, &errorText);
    if (!self)
        return;
    // A request that failed says nothing about the login: the permission stays as it was.
    if (!reply) {
        ui->label_user_result->setText(errorText);
        return;
    }
    if (!reply->success) {
        ui->label_user_result->setText(reply->failText);
        settings->SetUserAllowed("0");
    } else {
        ui->label_user_result->setText(QString("success UserID:%1").arg(reply->userId));
        settings->SetUserAllowed(PublishDigest(name, hash));
    }
    if (name == settings->GetUserName() && hash == loadedHash)
        allowedForStored = settings->GetUserAllowed();
}

void DlgSettings::OnChangeInterface(int index)
{
    ui->lineEdit_ip->setEnabled(index != 0);
    ui->lineEdit_port->setEnabled(index != 0);
}
