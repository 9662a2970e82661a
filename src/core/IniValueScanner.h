#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

// Looks at an ini file as the Qt settings class will read it, before it does.
class IniValueScanner
{
public:
    // Whether a value in `iniText` would be read as a serialised QVariant ("@Variant(...)" or
    // "@DateTime(...)"). The settings class deserialises those while it parses the file, and
    // a damaged or forged one (a list that claims two billion entries) makes it ask for more
    // memory than there is, which ends the program.
    //
    // The file is split into lines and values the way the reader splits it (quotes that span
    // lines, ";" comments, line continuations), and each value, or each element of a value
    // that the reader takes for a list, is seen after the reader's escapes (named ones, hex
    // and octal of any length cut to 16 bits, and the ones it drops, such as an unknown letter
    // or "\x" without a digit). A value counts when it, or one of its elements, starts with a
    // marker. So every text the settings class writes passes: it writes a text that starts
    // with "@" as "@@", and quotes a text with a "," or a blank at its start, so that a marker
    // inside it ("Anna, @DateTime(x)", "Lok @Variant(2)") never starts a value.
    static bool HoldsSerialisedValue(const QByteArray& iniText);

    // Where the reader takes names from: the name in each section header and the key of each line
    // with a value, as ranges [first, second) of `iniText`, in order. The reader reads names byte
    // by byte as Latin-1, whatever the file's encoding; anything else must stand there in its
    // "%XX" or "%UXXXX" escapes.
    static QVector<QPair<int, int>> NameRanges(const QByteArray& iniText);

private:
    // Whether the value between `from` and `to`, or one of its list elements, starts with a marker.
    static bool ValueHoldsSerialised(const QByteArray& text, int from, int to);
};
