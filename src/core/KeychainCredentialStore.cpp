#include "KeychainCredentialStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt5keychain/keychain.h>

namespace {
const char* const serviceName = "Lokarion";

// Runs a keychain job to its end or to the time-out. Returns true when it finished without
// error; the job is released either way (a job that timed out deletes itself when it ends).
template <typename JobType, typename OnSuccess>
bool RunJob(JobType* job, int timeoutMs, OnSuccess onSuccess, QKeychain::Error alsoFine = QKeychain::NoError)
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
    if (!finished) {
        job->setAutoDelete(true);
        return false;
    }
    const bool ok = job->error() == QKeychain::NoError || job->error() == alsoFine;
    if (ok)
        onSuccess(job);
    job->deleteLater();
    return ok;
}
}

KeychainCredentialStore::KeychainCredentialStore(int timeoutMs)
    : timeoutMs(timeoutMs)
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
    return RunJob(job, timeoutMs, [](QKeychain::WritePasswordJob*) {});
}

bool KeychainCredentialStore::Remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(serviceName);
    job->setKey(key);
    // Nothing stored is what removing asks for.
    return RunJob(job, timeoutMs, [](QKeychain::DeletePasswordJob*) {}, QKeychain::EntryNotFound);
}
