#include "KeyringPrompts.h"

#include <QHash>
#include <QList>
#include <QMutex>

#ifdef LOKARION_HAVE_GIO
// GLib's headers use "signals" as a name; Qt's keyword is not needed below.
#undef signals
#include <gio/gio.h>
#endif

namespace {
const char* const promptInterface = "org.freedesktop.Secret.Prompt";
const char* const serviceName = "org.freedesktop.secrets";

// What the bus connection's thread has seen and the GUI thread has still to take in.
QMutex seenMutex;
QList<KeyringPrompts::Seen> seenQueue;
}

// The filter on the session bus connection that the keyring library shares with the rest of
// GLib in this process. It runs in that connection's own thread and only reads.
class KeyringPromptFilter
{
public:
#ifdef LOKARION_HAVE_GIO
    static GDBusMessage* Look(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer)
    {
        switch (g_dbus_message_get_message_type(message)) {
        case G_DBUS_MESSAGE_TYPE_METHOD_CALL:
            if (!incoming && Is(g_dbus_message_get_interface(message), promptInterface)
                && Is(g_dbus_message_get_member(message), "Prompt")) {
                QMutexLocker lock(&mutex);
                asked.insert(g_dbus_message_get_serial(message), QString::fromUtf8(g_dbus_message_get_path(message)));
            }
            break;
        case G_DBUS_MESSAGE_TYPE_METHOD_RETURN:
        case G_DBUS_MESSAGE_TYPE_ERROR:
            if (incoming) {
                QString path;
                {
                    QMutexLocker lock(&mutex);
                    path = asked.take(g_dbus_message_get_reply_serial(message));
                }
                // Only a prompt that the service took is shown.
                if (!path.isEmpty() && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_RETURN)
                    Post(path, true, false);
            }
            break;
        case G_DBUS_MESSAGE_TYPE_SIGNAL:
            if (!incoming)
                break;
            if (Is(g_dbus_message_get_interface(message), promptInterface)
                && Is(g_dbus_message_get_member(message), "Completed"))
                Post(QString::fromUtf8(g_dbus_message_get_path(message)), false, false);
            else if (Is(g_dbus_message_get_member(message), "NameOwnerChanged") && ServiceLeft(message))
                Post(QString(), false, true);
            break;
        default:
            break;
        }
        return message;
    }

private:
    static bool Is(const char* text, const char* expected) { return text && qstrcmp(text, expected) == 0; }

    static bool ServiceLeft(GDBusMessage* message)
    {
        GVariant* body = g_dbus_message_get_body(message);
        if (!body || !g_variant_is_of_type(body, G_VARIANT_TYPE("(sss)")))
            return false;
        const gchar* name = nullptr;
        const gchar* newOwner = nullptr;
        g_variant_get(body, "(&s&s&s)", &name, nullptr, &newOwner);
        return Is(name, serviceName) && newOwner && !*newOwner;
    }

    static void Post(const QString& path, bool shown, bool all)
    {
        {
            QMutexLocker lock(&seenMutex);
            seenQueue.append({path, shown, all});
        }
        KeyringPrompts* watch = KeyringPrompts::Instance();
        QMetaObject::invokeMethod(watch, &KeyringPrompts::Update, Qt::QueuedConnection);
    }

    static QMutex mutex;
    // The calls to show a prompt that the service has still to answer, by serial.
    static QHash<guint32, QString> asked;
#endif
};

#ifdef LOKARION_HAVE_GIO
QMutex KeyringPromptFilter::mutex;
QHash<guint32, QString> KeyringPromptFilter::asked;
#endif

KeyringPrompts::KeyringPrompts()
{
#ifdef LOKARION_HAVE_GIO
    // The shared connection, which the keyring library gets as well: kept for the whole run, so
    // that it stays the one the library uses. No bus: no keyring prompts either.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus)
        g_dbus_connection_add_filter(bus, &KeyringPromptFilter::Look, nullptr, nullptr);
#endif
}

KeyringPrompts* KeyringPrompts::Instance()
{
    static KeyringPrompts* watch = new KeyringPrompts;
    return watch;
}

void KeyringPrompts::Update()
{
    QList<Seen> seen;
    {
        QMutexLocker lock(&seenMutex);
        seen.swap(seenQueue);
    }
    for (const Seen& one : seen)
        Note(one);
}

void KeyringPrompts::Note(const Seen& seen)
{
    const bool before = Open();
    if (seen.all)
        open.clear();
    else if (seen.shown)
        open.insert(seen.path);
    else
        open.remove(seen.path);
    if (Open() != before)
        emit openChanged(Open());
}
