#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QWidget;

// The states a cab display's keys lead to, walked from a new window: every key of every state
// that lies at most `depth` presses from the start is pressed, and each new state is looked at
// once. Looking at a state means measuring every text and key caption the window shows against
// what it stands on (WidgetImage::FaintTexts, FaintKeyCaptions), comparing every text dimmed
// with its screen with the same text at full brightness (WidgetImage::DimmedTextsMoved), and
// measuring the controls of the pages its drawing embeds against the page
// (WidgetImage::UnseenControls), so that a text that a key, a choice or "kont" leaves
// unreadable, cut or moved, or a control it leaves unseen, is found whatever the sequence that
// leads to it. The buttons of those pages are keys too.
//
// A state is what the window shows: the page each stack has in front, each visible label with
// its colours, its style sheet, its brightness where it dims with its screen, and its text,
// and in a graphics view the scene's background, texts with their colours and embedded pages
// (their labels, check boxes, rows and the row chosen); every digit is taken for 0 (a digit
// typed into a cell is no new state, a system chosen is).
// A new state's keys are tried at once, while the window is there (depth first); a state later
// found by a shorter way counts at that depth. Between two keys the walk goes back to the state
// it explores by keys it has seen lead there, checking each state on the way, and from a state
// with no known way out by trying its keys; only where that fails does it open a new window and
// press the way from the start. A state found at fault is looked at once more in a new window
// brought there by the shortest way known, which the message names.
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
    // The controls of the pages the drawing embeds are measured only in the states where
    // `when` holds for the window (by default in every state).
    void MeasureControlsWhen(std::function<bool(QWidget& window)> when) { controlsWhen = std::move(when); }
    // Where LOKARION_SAVE_SCREENS names a folder, each state looked at is saved there as a PNG
    // named after the display and the way there.
    void SaveScreensWhereAsked(const QString& display);

    // Walks the states; every fault found in any of them, as "after [keys]: " and what was
    // found: a text under `minimum` ("label "text": ink on background, ratio:1"), a dimmed text
    // laid out otherwise than at full brightness, a control seen at less than `minimum`.
    QStringList Faults(double minimum);
    // How many distinct states the last walk looked at.
    int States() const { return nodes.size(); }
    // Writes each fault to the test log and sums them up for a failure message.
    static QByteArray Summary(const QStringList& faults);

private:
    struct Node
    {
        QString state;
        // The shortest way from a new window, by object name, and the keys' captions.
        QStringList keys;
        QStringList captions;
        // The keys the state offers, each pressed in turn from it.
        QStringList available;
        // Its keys have been, or are being, pressed from it.
        bool expanded = false;
    };
    // Where a key led from a state.
    struct Edge
    {
        int to;
        QString caption;
    };

    QStringList Keys(QWidget& window) const;
    static QString Caption(QWidget& key);
    static QString StateOf(QWidget& window);
    static void Press(QWidget& window, const QString& key);
    std::unique_ptr<QWidget> Reach(const QStringList& keys) const;
    // Brings the window from the state `at` to the state `to` by keys seen to lead there. It
    // arrives, or goes to another state (`at` the state it went to, -1 for a new one), or
    // knows no way and presses nothing.
    enum class Way { Arrived, Elsewhere, Unknown };
    Way Return(int to);
    // Brings the window to the state `node`, by Return or else in a new window; false where
    // the same presses lead elsewhere this time.
    bool GoTo(int node);
    // Presses every key of `node`, and those of each new state it leads to within the depth.
    void Expand(int node);
    // Presses `key` in the state `from`, where the window is, and notes where it led: the state
    // reached, `added` when it is new.
    int Step(int from, const QString& key, bool* added);
    // Presses the first key of `node`, where the window is, not yet tried there; false when
    // every key has been.
    bool Learn(int node);
    // A new state, reached from `from` by `key`, looked at.
    int Add(const QString& state, int from, const QString& key, const QString& caption);
    // `node` reached by a way through `from` that is shorter than its own: it and the states
    // it leads to take the shorter way, and a state not yet expanded for want of depth is.
    void Shorten(int node, int from, const QString& key, const QString& caption);
    void Look(int node);
    // What Look finds in the window as it is.
    QStringList FaultsOf(QWidget& window) const;

    Opener open;
    int depth;
    QStringList skipped;
    QStringList keyClasses{QStringLiteral("QAbstractButton")};
    std::function<bool(QWidget&)> controlsWhen;
    QString screensFolder;
    QString displayName;
    // The walk under way: its window, the state the window is in (-1: not known), the states
    // found, where each key led (edges[node][key]), states still to expand, and the faults found.
    std::unique_ptr<QWidget> window;
    int at = -1;
    double minimum = 0;
    QVector<Node> nodes;
    QHash<QString, int> byState;
    QVector<QHash<QString, Edge>> edges;
    QVector<int> pending;
    QStringList faults;
};
