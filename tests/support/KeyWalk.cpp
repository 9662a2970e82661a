#include "KeyWalk.h"

#include "WidgetImage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QQueue>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

KeyWalk::KeyWalk(Opener open, int depth)
    : open(std::move(open))
    , depth(depth)
{
}

QByteArray KeyWalk::Summary(const QStringList& faults)
{
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    return QString("%1 faults, the first: %2").arg(faults.size()).arg(faults.value(0)).toUtf8();
}

void KeyWalk::SaveScreensWhereAsked(const QString& display)
{
    screensFolder = qEnvironmentVariable("LOKARION_SAVE_SCREENS");
    displayName = display;
}

namespace {
// The widgets that the window's graphics views show in their scenes (a page over the drawing).
QList<QWidget*> Embedded(QWidget& window)
{
    QList<QWidget*> embedded;
    for (QGraphicsView* view : window.findChildren<QGraphicsView*>()) {
        if (!view->isVisibleTo(&window) || !view->scene())
            continue;
        for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder)) {
            auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item);
            if (proxy && proxy->isVisible() && proxy->widget())
                embedded << proxy->widget();
        }
    }
    return embedded;
}

// A key of the window by its object name, the controls of its embedded pages included.
QWidget* FindKey(QWidget& window, const QString& name)
{
    if (QWidget* key = window.findChild<QWidget*>(name))
        return key;
    for (QWidget* page : Embedded(window)) {
        if (page->objectName() == name)
            return page;
        if (QWidget* key = page->findChild<QWidget*>(name))
            return key;
    }
    return nullptr;
}

// Where a press takes: a check box's box (a press beside its caption may miss it), else the middle.
QPoint PressPoint(QWidget& key)
{
    if (auto* box = qobject_cast<QCheckBox*>(&key)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    return key.rect().center();
}
}

QStringList KeyWalk::Keys(QWidget& window) const
{
    // The window's own keys, and the controls of the pages its drawing embeds.
    QVector<QPair<QWidget*, QWidget*>> candidates;
    for (QWidget* key : window.findChildren<QWidget*>())
        candidates.append(qMakePair(&window, key));
    for (QWidget* page : Embedded(window)) {
        candidates.append(qMakePair(page, page));
        for (QWidget* key : page->findChildren<QWidget*>())
            candidates.append(qMakePair(page, key));
    }
    QStringList keys;
    for (const auto& candidate : candidates) {
        QWidget* key = candidate.second;
        if (!key->isVisibleTo(candidate.first) || !key->isEnabled() || key->objectName().isEmpty()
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

namespace {
// Values the keys write (digits typed, a time) are one state: each digit counts as 0.
QString Digitless(QString text)
{
    for (QChar& c : text)
        if (c.isDigit())
            c = QLatin1Char('0');
    return text;
}

// The visible labels below `root` with their colours, style sheets, brightness and texts.
QStringList LabelsOf(QWidget& root)
{
    QStringList parts;
    for (QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root))
            continue;
        const QPalette& palette = label->palette();
        // A label dimmed with its screen says how far (a brightness key changes nothing else).
        parts << QString("%1:%2:%3:%4:%5:%6:%7")
                     .arg(label->objectName(), Digitless(label->text()))
                     .arg(palette.color(label->backgroundRole()).rgba())
                     .arg(palette.color(label->foregroundRole()).rgba())
                     .arg(label->autoFillBackground())
                     .arg(label->styleSheet())
                     .arg(label->property("brightness").toString());
    }
    return parts;
}

// What a graphics scene shows: its background, its texts with their colours, and the widgets
// it embeds (a page over the drawing) with their colours, labels and rows chosen.
QStringList SceneStateOf(QGraphicsScene& scene)
{
    QStringList parts{QString::number(scene.backgroundBrush().color().rgba())};
    for (QGraphicsItem* item : scene.items(Qt::AscendingOrder)) {
        if (!item->isVisible())
            continue;
        if (auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item)) {
            parts << Digitless(text->text()) + ":" + QString::number(text->brush().color().rgba());
        } else if (auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item)) {
            QWidget* widget = proxy->widget();
            if (!widget)
                continue;
            parts << QString("%1 %2:%3").arg(widget->metaObject()->className(), widget->objectName())
                         .arg(widget->palette().color(widget->backgroundRole()).rgba());
            parts << LabelsOf(*widget);
            // A check box checked, and the rows it brings into a table.
            for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
                if (button->isCheckable())
                    parts << button->objectName() + (button->isChecked() ? " checked" : " unchecked");
            // A row chosen is drawn in the colours of a choice.
            for (QAbstractItemView* list : widget->findChildren<QAbstractItemView*>())
                parts << QString("%1 row %2 of %3")
                             .arg(list->objectName())
                             .arg(list->currentIndex().row())
                             .arg(list->model() ? list->model()->rowCount() : 0);
        }
    }
    return parts;
}
}

QString KeyWalk::StateOf(QWidget& window)
{
    QStringList parts;
    for (QStackedWidget* stack : window.findChildren<QStackedWidget*>())
        parts << stack->objectName() + "=" + QString::number(stack->currentIndex());
    parts << LabelsOf(window);
    for (QGraphicsView* view : window.findChildren<QGraphicsView*>())
        if (view->isVisibleTo(&window) && view->scene())
            parts << SceneStateOf(*view->scene());
    return parts.join('|');
}

void KeyWalk::Press(QWidget& window, const QString& key)
{
    QWidget* widget = FindKey(window, key);
    if (!widget)
        return;
    const QPoint at = PressPoint(*widget);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

std::unique_ptr<QWidget> KeyWalk::Reach(const QStringList& keys) const
{
    std::unique_ptr<QWidget> window = open();
    for (const QString& key : keys)
        Press(*window, key);
    return window;
}

KeyWalk::Way KeyWalk::Return(int to)
{
    // The shortest way by the keys seen so far, breadth first from where the window is.
    QHash<int, QPair<int, QString>> cameFrom;
    QQueue<int> queue;
    queue.enqueue(at);
    cameFrom.insert(at, {-1, QString()});
    while (!queue.isEmpty() && !cameFrom.contains(to)) {
        const int node = queue.dequeue();
        for (auto edge = edges[node].cbegin(); edge != edges[node].cend(); ++edge)
            if (!cameFrom.contains(edge->to)) {
                cameFrom.insert(edge->to, {node, edge.key()});
                queue.enqueue(edge->to);
            }
    }
    if (!cameFrom.contains(to))
        return Way::Unknown;
    QVector<QPair<QString, int>> way;
    for (int node = to; node != at; node = cameFrom.value(node).first)
        way.prepend({cameFrom.value(node).second, node});
    for (const auto& step : way) {
        Press(*window, step.first);
        const QString state = StateOf(*window);
        if (state != nodes[step.second].state) {
            at = byState.value(state, -1);
            return Way::Elsewhere;
        }
    }
    at = to;
    return Way::Arrived;
}

bool KeyWalk::GoTo(int node)
{
    // A key may lead elsewhere than it did before (a choice the display keeps), and a state the
    // depth left unexpanded has no known way out: from where the window is, known ways and keys
    // not yet tried there, a few presses, before a new window.
    for (int tries = 0; tries < 12 && at >= 0 && at != node; ++tries)
        if (Return(node) == Way::Unknown && !Learn(at))
            break;
    if (at == node)
        return true;
    window = Reach(nodes[node].keys);
    // The same presses may lead elsewhere this time (a timer of the display's own): then the
    // state cannot be had again.
    at = StateOf(*window) == nodes[node].state ? node : -1;
    return at == node;
}

QStringList KeyWalk::FaultsOf(QWidget& window) const
{
    // The keys' captions inside their rim and padding: 8 pixels in the cab display frame's sheets.
    QStringList found = WidgetImage::FaintTexts(window, minimum) + WidgetImage::FaintKeyCaptions(window, minimum, 8)
                        + WidgetImage::DimmedTextsMoved(window);
    if (!controlsWhen || controlsWhen(window))
        found << WidgetImage::UnseenControls(window, minimum);
    return found;
}

void KeyWalk::Look(int node)
{
    const QString way = "[" + nodes[node].captions.join(' ') + "]";
    if (!screensFolder.isEmpty())
        window->grab().save(QString("%1/%2 %3.png").arg(screensFolder, displayName, way));
    QStringList found = FaultsOf(*window);
    if (found.isEmpty())
        return;
    // Once more by the shortest way, so that the message tells how to get there.
    const std::unique_ptr<QWidget> again = Reach(nodes[node].keys);
    QString prefix = "after " + way + ": ";
    if (StateOf(*again) == nodes[node].state)
        found = FaultsOf(*again);
    else
        prefix = "after a longer way than " + way + ": ";
    for (const QString& fault : found)
        faults << prefix + fault;
}

int KeyWalk::Add(const QString& state, int from, const QString& key, const QString& caption)
{
    const int node = nodes.size();
    Node added;
    added.state = state;
    if (from >= 0) {
        added.keys = nodes[from].keys + QStringList{key};
        added.captions = nodes[from].captions + QStringList{caption};
    }
    added.available = Keys(*window);
    nodes.append(added);
    edges.append(QHash<QString, Edge>());
    byState.insert(state, node);
    at = node;
    Look(node);
    return node;
}

void KeyWalk::Shorten(int node, int from, const QString& key, const QString& caption)
{
    if (nodes[from].keys.size() + 1 >= nodes[node].keys.size())
        return;
    nodes[node].keys = nodes[from].keys + QStringList{key};
    nodes[node].captions = nodes[from].captions + QStringList{caption};
    if (!nodes[node].expanded && nodes[node].keys.size() < depth)
        pending.append(node);
    const QHash<QString, Edge> next = edges[node];
    for (auto edge = next.cbegin(); edge != next.cend(); ++edge)
        Shorten(edge->to, node, edge.key(), edge->caption);
}

int KeyWalk::Step(int from, const QString& key, bool* added)
{
    QWidget* widget = FindKey(*window, key);
    const QString caption = widget ? Caption(*widget) : key;
    Press(*window, key);
    const QString state = StateOf(*window);
    const int known = byState.value(state, -1);
    const int reached = known >= 0 ? known : Add(state, from, key, caption);
    edges[from].insert(key, {reached, caption});
    at = reached;
    if (known >= 0)
        Shorten(known, from, key, caption);
    else if (nodes[reached].keys.size() < depth)
        pending.append(reached);
    if (added)
        *added = known < 0;
    return reached;
}

bool KeyWalk::Learn(int node)
{
    // A copy: a new state may be added to `nodes`.
    const QStringList available = nodes[node].available;
    for (const QString& key : available)
        if (!edges[node].contains(key)) {
            Step(node, key, nullptr);
            return true;
        }
    return false;
}

void KeyWalk::Expand(int node)
{
    nodes[node].expanded = true;
    // A copy: new states are added to `nodes` meanwhile.
    const QStringList available = nodes[node].available;
    for (const QString& key : available) {
        if (edges[node].contains(key))
            continue;
        if (!GoTo(node))
            return;
        // GoTo may have tried this key on the way.
        if (edges[node].contains(key))
            continue;
        bool added = false;
        const int reached = Step(node, key, &added);
        if (added && nodes[reached].keys.size() < depth)
            Expand(reached);
    }
}

QStringList KeyWalk::Faults(double least)
{
    minimum = least;
    nodes.clear();
    byState.clear();
    edges.clear();
    faults.clear();
    window = open();
    Add(StateOf(*window), -1, QString(), QString());
    pending = {0};
    while (!pending.isEmpty()) {
        const int node = pending.takeFirst();
        if (!nodes[node].expanded && nodes[node].keys.size() < depth)
            Expand(node);
    }
    window.reset();
    return faults;
}
