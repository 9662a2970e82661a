/*
 * Turns a listed server path into a request address and a local target. DownloadRow calls Address,
 * then OnFileServer to confirm the result still names the base server, then LocalFileName and
 * TargetFolder.
 */
#include "SharedFileDownload.h"

namespace SharedFileDownload {
QUrl Address(const QString& baseAddress, const QString& serverPath)
{
    return QUrl(baseAddress + serverPath.mid(1));
}

bool OnFileServer(const QUrl& address, const QString& baseAddress)
{
    const QUrl base(baseAddress);
    if (!address.isValid() || !base.isValid() || base.host().isEmpty())
        return false;
    const auto defaultPort = [](const QUrl& url) {
        const QString scheme = url.scheme();
        return scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    };
    return address.scheme() == base.scheme() && address.host() == base.host()
        && address.port(defaultPort(address)) == base.port(defaultPort(base));
}

QString LocalFileName(const QUrl& address)
{
    const QString path = address.path(QUrl::FullyDecoded);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString TargetFolder(const QString& workFolder, int type)
{
    switch (type) {
    case 1: return workFolder + QLatin1String("/roadsections/");
    case 2: return workFolder + QLatin1String("/traintimetables/");
    case 3: return workFolder + QLatin1String("/lococonfig/");
    default: return QString();
    }
}
}
