#include "TestMain.h"

#include "CabFaces.h"
#include "ScreenFit.h"
#include "CoreResources.h"
#include "InMemoryCredentialStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

QString PrepareTestProcess()
{
    // Below the folder CMake gives each test, or the system's temporary folder.
    const QString parent = qEnvironmentVariableIsSet("LOKARION_TEST_ROOT")
                               ? qEnvironmentVariable("LOKARION_TEST_ROOT")
                               : QDir::tempPath();
    QDir().mkpath(parent);
    static QTemporaryDir root(parent + "/run-XXXXXX");
    const QString base = root.path();
    const char* names[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
    const char* folders[] = {"/data", "/config", "/cache", "/run"};
    for (int i = 0; i < 4; ++i) {
        QDir().mkpath(base + folders[i]);
        qputenv(names[i], (base + folders[i]).toLocal8Bit());
    }
    QFile::setPermissions(base + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", base.toLocal8Bit());

    static InMemoryCredentialStore store;
    CredentialStore::SetActive(&store);
    return base;
}

void PrepareTestApplication()
{
    QCoreApplication::setApplicationName("Lokarion");
    InitCoreResources();
    // What a test measures of text must not depend on the fonts this machine happens to have:
    // the desktop font of every test is the bundled sans at the platform's size.
    QFont desktop = QApplication::font();
    desktop.setFamily(CabFaces::Sans());
    QApplication::setFont(desktop);
    // The offscreen platform's one screen is 800 x 600: windows are limited to a screen of
    // 1920 x 1080 instead, as large as the fit checks' largest screen (a test may set another).
    ScreenFit::SetAvailableOverride(QRect(0, 0, 1920, 1080));
}
