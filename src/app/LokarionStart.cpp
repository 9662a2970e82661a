#include "LokarionStart.h"

#include "LokarionMain.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>

LokarionStart::LokarionStart() = default;

LokarionStart::~LokarionStart()
{
    window.reset();
    lock.reset();
}

QString LokarionStart::LockPath()
{
    // The name AppSettings gives the program, so that both find the same data folder.
    QCoreApplication::setApplicationName(QStringLiteral("Lokarion"));
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/lokarion.lock";
}

bool LokarionStart::Run()
{
    const QString path = LockPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process is gone is stale, however long the running instance has held it.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError) {
            lock.reset();
            QMessageBox::information(nullptr, QStringLiteral("Lokarion"), QStringLiteral("Lokarion läuft bereits"));
            return false;
        }
        // A data folder without write access cannot hold the lock; the program still runs
        // (the settings store reports what it cannot write).
        qWarning().noquote() << "The instance lock could not be taken:" << path;
    }
    window = std::make_unique<LokarionMain>();
    window->show();
    return true;
}
