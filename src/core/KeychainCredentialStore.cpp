#include "KeychainCredentialStore.h"

#include "PendingCredentialWrite.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <qt5keychain/keychain.h>

namespace {
const char* const serviceName = "Lokarion";

// Runs a keychain job until it finishes or `timeoutMs` pass; true when it finished. The job
// is not deleted: it may still be running.
bool WaitFor(QKeychain::Job* job, int timeoutMs)
{
    job->setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

// Runs a keychain job to its end or to the time-out. Returns true when it finished without
// error; the job is released either way (a job that timed out deletes itself when it ends).
template <typename JobType, typename OnSuccess>
bool RunJob(JobType* job, int timeoutMs, OnSuccess onSuccess, QKeychain::Error alsoFine = QKeychain::NoError)
{
    if (!WaitFor(job, timeoutMs)) {
        job->setAutoDelete(true);
        return false;
    }
    const bool ok = job->error() == QKeychain::NoError || job->error() == alsoFine;
    if (ok)
        onSuccess(job);
    job->deleteLater();
    return ok;
}

PendingCredentialWrite::Outcome OutcomeOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError: return PendingCredentialWrite::Outcome::Stored;
    case QKeychain::AccessDeniedByUser: return PendingCredentialWrite::Outcome::Refused;
    default: return PendingCredentialWrite::Outcome::Failed;
    }
}
}

KeychainCredentialStore::KeychainCredentialStore(int timeoutMs, int answerLimitMs)
    : timeoutMs(timeoutMs)
    , answerLimitMs(answerLimitMs)
{
}

bool KeychainCredentialStore::Read(const QString& key, QString* value)
{
    auto* job = new QKeychain::ReadPasswordJob(serviceName);
    job->setKey(key);
    return RunJob(job, timeoutMs, [value](QKeychain::ReadPasswordJob* done) { *value = done->textData(); });
}

bool KeychainCredentialStore::Write(const QString& key, const QString& value)
{
    auto* job = new QKeychain::WritePasswordJob(serviceName);
    job->setKey(key);
    job->setTextData(value);
    // An older write still waiting goes on and reports for itself; it is no longer the last.
    waiting = nullptr;
    // Listening before the job starts, so that no answer comes unheard. The application owns
    // the report, so that none outlives it.
    auto* pending = new PendingCredentialWrite(answerLimitMs, QCoreApplication::instance());
    QObject::connect(job, &QKeychain::Job::finished, pending,
                     [pending](QKeychain::Job* done) { pending->Finish(OutcomeOf(done->error())); });
    QObject::connect(pending, &PendingCredentialWrite::finished, pending, &QObject::deleteLater);
    if (WaitFor(job, timeoutMs)) {
        const bool stored = job->error() == QKeychain::NoError;
        job->deleteLater();
        return stored;
    }
    // The keyring is still at it, most likely asking its user for a password: its answer
    // comes later.
    job->setAutoDelete(true);
    waiting = pending;
    return false;
}

bool KeychainCredentialStore::Remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(serviceName);
    job->setKey(key);
    // Nothing stored is what removing asks for.
    return RunJob(job, timeoutMs, [](QKeychain::DeletePasswordJob*) {}, QKeychain::EntryNotFound);
}

PendingCredentialWrite* KeychainCredentialStore::WaitingWrite()
{
    return waiting && waiting->IsOpen() ? waiting.data() : nullptr;
}
