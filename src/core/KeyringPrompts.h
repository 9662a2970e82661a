#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// Whether the keyring asks its user for a password for this program now. The Secret Service
// (gnome-keyring and others) says so on the bus: when it must ask first (to unlock a keyring,
// or to make a new one) it hands the program a prompt object, which the keyring library of
// this process then calls to show, and which signals when its user has answered. Those calls
// are seen on the library's own connection to the session bus: a prompt counts as open from
// the service's answer to that call until the prompt's signal, or until the service leaves
// the bus. KDE's wallet shows its dialogs without a word on the bus, and a keyring that has
// not answered has shown nothing: neither counts as asking.
class KeyringPrompts : public QObject
{
    Q_OBJECT

public:
    // The one watch of the process, made on first use in the GUI thread, before the keyring
    // library first goes to the bus.
    static KeyringPrompts* Instance();
    bool Open() const { return !open.isEmpty(); }
    // Takes in at once what the bus connection has seen so far, which otherwise comes a moment
    // later: the keyring library hears the end of a prompt only after the watch has seen it.
    void Update();

    // What the bus connection's thread saw: `path` shown (or completed); `all`: the service left.
    struct Seen {
        QString path;
        bool shown;
        bool all;
    };

signals:
    void openChanged(bool open);

private:
    KeyringPrompts();
    void Note(const Seen& seen);

    // The prompt objects shown and not completed, by path.
    QSet<QString> open;
};
