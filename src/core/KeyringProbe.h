#pragma once

#include <QObject>

#include <functional>

// What the bus and the keyring say when the keyring's library reports an error whose words
// tell neither: the keyring is asked a question of its own that any keyring answers at once.
// The bus says that no keyring runs or can be started for its name; the keyring answers
// (anything, an error too: it is there and its earlier error was its own); or nothing comes
// back before the bus gives up, as from a keyring that hangs.
class KeyringProbe
{
public:
    enum class Word {
        NoKeyring, // the bus has no keyring by that name, and none can be started
        Answers,   // the keyring answered
        Silent,    // the bus gave up waiting for its answer
    };

    // Asks KDE's wallet service (`wallet`) or the Secret Service, without waiting; `said` runs
    // once with the word, unless `context` is gone by then.
    static void Ask(bool wallet, QObject* context, const std::function<void(Word)>& said);
};
