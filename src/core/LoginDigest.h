#pragma once

#include <QString>

// The value that confirms a login to the web service: the lower-case hexadecimal MD5 (32
// digits) of the UTF-8 bytes of the user name followed directly by the user hash. The login
// test stores it in "user/allowed"; publishing windows compare it to open their gate. Only
// the digest is ever stored or compared, never the hash itself.
QString LoginDigest(const QString& userName, const QString& userHash);
