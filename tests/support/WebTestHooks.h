#pragma once

#include <QString>

// Points the settings store's fixed HTTPS addresses (login check, driver status, trips) at
// `base`, e.g. a WebTestServer's "https://127.0.0.1:<port>". Defined in AppSettings.cpp and
// declared only here, so that nothing but a test can redirect requests that carry the
// user hash.
void SetFixedWebBaseForTests(const QString& base);
