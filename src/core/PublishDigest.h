#pragma once

#include <QString>

// The value that opens publishing: the lower-case hex MD5 (32 digits) of the UTF-8 bytes of
// the user name followed directly by the user hash. The settings dialog's login test stores
// it in "user/allowed"; the publishing windows compare it with the stored name and hash.
QString PublishDigest(const QString& userName, const QString& userHash);
