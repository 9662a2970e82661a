#pragma once

#include "CredentialCall.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <optional>

class AppSettings;
class WebServiceChecks;
namespace Ui {
class Dialog_settings;
}

// Every setting the user edits, one control per key. The values are read when the dialog is
// built and written back by OK only: Cancel (Escape, the window's close button) leaves every
// setting as it was, so a slip in the dialog never overwrites what the user meant to keep.
// The user hash comes from the keyring, which may first ask its user for a password: the dialog
// does not wait for it. A keyring that has not answered within a moment is said beside the
// field, and its answer fills the field when it comes; until then an untouched field stores
// nothing, so that it never empties or overwrites the stored hash.
// The login test stores the publish permission ("user/allowed") at once; Cancel keeps the
// result of the last test of the stored name and hash, and otherwise puts back the permission
// the dialog found (a test of typed credentials that Cancel throws away says nothing of them).
class DlgSettings : public QDialog
{
    Q_OBJECT

public:
    // `settings` (not owned) is the main window's store; `parent` the main window.
    DlgSettings(AppSettings* settings, QWidget* parent = nullptr);
    ~DlgSettings() override;

    // Stores every control and closes; a port that is no whole number from 1 to 65535 is
    // refused with a box and the dialog stays open. A user hash the keyring did not take is
    // said in a box: it is kept for this run only. Nothing waits for the keyring: an answer it
    // has not given yet is said when it comes, over the main window (UserHashReport).
    void accept() override;
    // Closes without storing.
    void reject() override;

public slots:
    // The folder choices behind the two "..." buttons, told apart by the sender.
    void OnOpenFileDialog();
    // Tests the user name and hash as typed against the web service's login check.
    void OnChechUser();
    // The address fields make sense only for the bridge.
    void OnChangeInterface(int index);

private:
    // How long the keyring may take for the stored hash before the dialog says that it waits.
    static const int hashWaitMs = 1000;
    // The note beside the hash field for a read of it that ended with `outcome`, or that is
    // still open (NoAnswer, `stillOpen`); empty when there is nothing to say.
    static QString HashNote(CredentialCall::Outcome outcome, bool stillOpen = false);

    void Load();
    void LoadHash();
    // The keyring's answer to the read of the stored hash.
    void OnHashRead(CredentialCall::Outcome outcome);
    void ShowHashNote(const QString& text);
    // The write of a hash the user typed, to be said; null when none was typed.
    CredentialCall* Store();
    CredentialCall* StoreHash();

    std::unique_ptr<Ui::Dialog_settings> ui;
    AppSettings* settings;
    WebServiceChecks* webChecks = nullptr;
    // The hash as the dialog found it: the credential store is written only when it changed,
    // so that an untouched (or empty) hash never makes the keyring ask for a password.
    QString loadedHash;
    // The read of the stored hash while the keyring has still to answer it.
    QPointer<CredentialCall> hashRead;
    // "user/allowed" as the dialog found it, for Cancel after a login test.
    QString allowedBefore;
    // What the last login test of the stored name and hash left in "user/allowed", if any.
    std::optional<QString> allowedForStored;
};
