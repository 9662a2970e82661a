#pragma once

#include <QByteArray>
#include <QString>

// Looks at an ini file as the Qt settings class will read it, before it does.
class IniValueScanner
{
public:
    // Whether a value in `iniText` would be read as a serialised QVariant ("@Variant(...)" or
    // "@DateTime(...)"). The settings class deserialises those while it parses the file, and
    // a damaged or forged one (a list that claims two billion entries) makes it ask for more
    // memory than there is, which ends the program. Files that hold only texts never contain
    // one: the settings class writes a text that starts with "@" as "@@".
    //
    // The text is seen after the reader's escapes (named ones, hex and octal of any length cut
    // to 16 bits, and the ones it drops, such as an unknown letter or "\x" without a digit),
    // line continuations and quotes, so that no spelling slips past. It errs on the side of
    // caution: a text that merely contains "@Variant(" after a "=", "," or blank counts as well.
    static bool HoldsSerialisedValue(const QByteArray& iniText);

private:
    // The characters as the reader sees them once escapes, continuations and quotes are gone.
    static QString Unescaped(const QByteArray& iniText);
};
