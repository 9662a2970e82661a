#pragma once

#include <QString>

class CredentialCall;

// How `call` ended ("Done", "Refused", ...), a blank, and the value a read found; "open" when it
// has not ended within `waitMs`. Events go on meanwhile.
QString CredentialAnswer(CredentialCall* call, int waitMs = 20000);
