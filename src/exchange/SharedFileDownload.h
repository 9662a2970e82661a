#pragma once

#include <QString>
#include <QUrl>

// Where a listed file is fetched from and where it is stored. Pure functions.
namespace SharedFileDownload {
// The base address followed by the listed server path without its first character
// ("./files/a.sfp" -> base + "/files/a.sfp"), joined as they stand.
QUrl Address(const QString& baseAddress, const QString& serverPath);
// Whether `address` goes to the server of `baseAddress`: same scheme, host and port. A listed
// path such as ".@other.host/x" would otherwise send the request to another machine.
bool OnFileServer(const QUrl& address, const QString& baseAddress);
// The last component of the address's decoded path: the local file name (empty when the
// path ends in "/"). Check it with IsPlainSharedFileName before use.
QString LocalFileName(const QUrl& address);
// The category folder under the work folder ("/roadsections/", "/traintimetables/",
// "/lococonfig/"); empty for any other type.
QString TargetFolder(const QString& workFolder, int type);
}
