#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QWidget;

// The states a cab display's keys lead to, walked breadth first from a new window: every key
// of every state reached is pressed, up to `depth` presses deep, and each new state is looked at
// once. Looking at a state means measuring every text the window shows against the cell it
// stands on (WidgetImage::FaintTexts), so a text that a key, a choice or "kont" leaves unreadable
// is found whatever the sequence that leads to it.
//
// A state is what the window shows: the page each stack has in front, and each visible label
// with its colours, its style sheet and whether it has a text (not the text itself: a digit
// typed into a cell is no new state). Between two keys the walk goes back to the state it
// explores by keys it has already seen lead there, checking each state on the way; only where
// that fails does it open a new window and press the way from the start. A text found faint is
// measured once more in a new window brought there by the shortest way, which the message names.
class KeyWalk
{
public:
    // A new window of the display, shown, with nothing running on a timer.
    using Opener = std::function<std::unique_ptr<QWidget>()>;

    KeyWalk(Opener open, int depth);

    // Keys (by object name) never pressed: those that close the window.
    void Skip(const QStringList& objectNames) { skipped = objectNames; }
    // Widgets of this class (or one derived from it) are keys too, besides the buttons: the
    // touch labels of the MFA and US screens, which act on a mouse press.
    void PressAlso(const char* className) { keyClasses << QString::fromLatin1(className); }
    // Each state looked at is saved in `folder` as a PNG named after the display and the way there.
    void SaveScreensTo(const QString& folder, const QString& display);

    // Walks the states; every text under `minimum` in any of them, as "after [keys]: label
    // "text": ink on background, ratio:1".
    QStringList FaintTexts(double minimum);
    // How many distinct states the last walk looked at.
    int States() const { return nodes.size(); }

private:
    struct Node
    {
        QString state;
        // The shortest way from a new window, by object name, and the keys' captions.
        QStringList keys;
        QStringList captions;
        // The keys the state offers, each pressed in turn from it.
        QStringList available;
    };

    QStringList Keys(QWidget& window) const;
    static QString Caption(QWidget& key);
    static QString StateOf(QWidget& window);
    static void Press(QWidget& window, const QString& key);
    std::unique_ptr<QWidget> Reach(const QStringList& keys) const;
    // Brings the window from the state `at` to the state `to` by keys seen to lead there;
    // false where there is no such way or the window went elsewhere.
    bool Return(QWidget& window, int at, int to) const;
    void Look(QWidget& window, int node, double minimum, QStringList& faint) const;

    Opener open;
    int depth;
    QStringList skipped;
    QStringList keyClasses{QStringLiteral("QAbstractButton")};
    QString screensFolder;
    QString displayName;
    QVector<Node> nodes;
    QHash<QString, int> byState;
    // Where a key led: edges[node][key] = node.
    QVector<QHash<QString, int>> edges;
};
