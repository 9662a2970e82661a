#include "KeyWalk.h"

#include "WidgetImage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QQueue>
#include <QStackedWidget>
#include <QTest>

KeyWalk::KeyWalk(Opener open, int depth)
    : open(std::move(open))
    , depth(depth)
{
}

void KeyWalk::SaveScreensTo(const QString& folder, const QString& display)
{
    screensFolder = folder;
    displayName = display;
}

QStringList KeyWalk::Keys(QWidget& window) const
{
    QStringList keys;
    for (QWidget* key : window.findChildren<QWidget*>()) {
        if (!key->isVisibleTo(&window) || !key->isEnabled() || key->objectName().isEmpty()
            || skipped.contains(key->objectName()))
            continue;
        for (const QString& keyClass : keyClasses)
            if (key->inherits(qPrintable(keyClass))) {
                keys << key->objectName();
                break;
            }
    }
    return keys;
}

QString KeyWalk::Caption(QWidget& key)
{
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(&key))
        text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(&key))
        text = label->text();
    text = text.simplified();
    return text.isEmpty() || text.size() > 20 ? key.objectName() : text;
}

QString KeyWalk::StateOf(QWidget& window)
{
    QStringList parts;
    for (QStackedWidget* stack : window.findChildren<QStackedWidget*>())
        parts << stack->objectName() + "=" + QString::number(stack->currentIndex());
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window))
            continue;
        const QPalette& palette = label->palette();
        parts << QString("%1:%2:%3:%4:%5:%6")
                     .arg(label->objectName(), label->text().isEmpty() ? "-" : "t")
                     .arg(palette.color(label->backgroundRole()).rgba())
                     .arg(palette.color(label->foregroundRole()).rgba())
                     .arg(label->autoFillBackground())
                     .arg(label->styleSheet());
    }
    return parts.join('|');
}

void KeyWalk::Press(QWidget& window, const QString& key)
{
    QWidget* widget = window.findChild<QWidget*>(key);
    if (!widget)
        return;
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
    QCoreApplication::processEvents();
}

std::unique_ptr<QWidget> KeyWalk::Reach(const QStringList& keys) const
{
    std::unique_ptr<QWidget> window = open();
    for (const QString& key : keys)
        Press(*window, key);
    return window;
}

bool KeyWalk::Return(QWidget& window, int at, int to) const
{
    // The shortest way by the keys seen so far, breadth first from `at`.
    QHash<int, QPair<int, QString>> cameFrom;
    QQueue<int> queue;
    queue.enqueue(at);
    cameFrom.insert(at, {-1, QString()});
    while (!queue.isEmpty() && !cameFrom.contains(to)) {
        const int node = queue.dequeue();
        for (auto edge = edges[node].cbegin(); edge != edges[node].cend(); ++edge)
            if (!cameFrom.contains(edge.value())) {
                cameFrom.insert(edge.value(), {node, edge.key()});
                queue.enqueue(edge.value());
            }
    }
    if (!cameFrom.contains(to))
        return false;
    QVector<QPair<QString, int>> way;
    for (int node = to; node != at; node = cameFrom.value(node).first)
        way.prepend({cameFrom.value(node).second, node});
    for (const auto& step : way) {
        Press(window, step.first);
        if (StateOf(window) != nodes[step.second].state)
            return false;
    }
    return true;
}

void KeyWalk::Look(QWidget& window, int node, double minimum, QStringList& faint) const
{
    const QString way = "[" + nodes[node].captions.join(' ') + "]";
    if (!screensFolder.isEmpty())
        window.grab().save(QString("%1/%2 %3.png").arg(screensFolder, displayName, way));
    QStringList found = WidgetImage::FaintTexts(window, minimum);
    if (found.isEmpty())
        return;
    // Once more by the shortest way, so that the message tells how to get there.
    const std::unique_ptr<QWidget> again = Reach(nodes[node].keys);
    QString prefix = "after " + way + ": ";
    if (StateOf(*again) == nodes[node].state)
        found = WidgetImage::FaintTexts(*again, minimum);
    else
        prefix = "after a longer way than " + way + ": ";
    for (const QString& text : found)
        faint << prefix + text;
}

QStringList KeyWalk::FaintTexts(double minimum)
{
    nodes.clear();
    byState.clear();
    edges.clear();
    QStringList faint;
    std::unique_ptr<QWidget> window = open();
    nodes.append(Node{StateOf(*window), {}, {}, Keys(*window)});
    edges.append(QHash<QString, int>());
    byState.insert(nodes[0].state, 0);
    Look(*window, 0, minimum, faint);
    int at = 0;
    for (int node = 0; node < nodes.size(); ++node) {
        if (nodes[node].keys.size() >= depth)
            continue;
        // A copy: new states are added to `nodes` meanwhile.
        const QStringList available = nodes[node].available;
        for (const QString& key : available) {
            if (at != node && !(at >= 0 && Return(*window, at, node))) {
                window = Reach(nodes[node].keys);
                at = StateOf(*window) == nodes[node].state ? node : -1;
                // The same presses led elsewhere this time (a timer of the display's own):
                // the state cannot be had again, and its remaining keys are not tried.
                if (at < 0)
                    break;
            }
            QWidget* widget = window->findChild<QWidget*>(key);
            const QString caption = widget ? Caption(*widget) : key;
            Press(*window, key);
            const QString state = StateOf(*window);
            at = byState.value(state, -1);
            if (at < 0) {
                at = nodes.size();
                const Node& from = nodes[node];
                nodes.append(Node{state, from.keys + QStringList{key}, from.captions + QStringList{caption}, Keys(*window)});
                edges.append(QHash<QString, int>());
                byState.insert(state, at);
                Look(*window, at, minimum, faint);
            }
            edges[node].insert(key, at);
        }
    }
    return faint;
}
