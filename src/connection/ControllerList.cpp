#include "ControllerList.h"

#include "AtomicFileWrite.h"

#include <QDebug>
#include <QTextCodec>
#include <QTextStream>
#include <algorithm>

namespace {
// The fields of a "::"-separated text. Every field is followed by "::", so the empty part
// after the final separator is no field.
QStringList Fields(const QString& text)
{
    QStringList parts = text.split("::", Qt::KeepEmptyParts);
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}
}

void ControllerList::ParseList(const QString& text, bool clear)
{
    if (clear)
        controllers.clear();
    const QStringList parts = Fields(text);
    for (int i = 0; i + 3 < parts.size(); i += 4)
        controllers.append(VControllerBase(parts[i + 1], parts[i].toInt(), parts[i + 2].toInt(), parts[i + 3].toInt()));
}

void ControllerList::Clear() { controllers.clear(); }

int ControllerList::Count() const { return controllers.size(); }

bool ControllerList::FindById(int id, VControllerBase& controller) const
{
    for (const VControllerBase& candidate : controllers) {
        if (candidate.CtrlID == id) {
            controller = candidate;
            return true;
        }
    }
    return false;
}

bool ControllerList::HasId(int id) const
{
    // Ids are nearly always the positions; the search is for lists where they are not.
    if (id >= 0 && id < controllers.size() && controllers[id].CtrlID == id)
        return true;
    return std::any_of(controllers.cbegin(), controllers.cend(),
                       [id](const VControllerBase& controller) { return controller.CtrlID == id; });
}

QVector<VControllerBase> ControllerList::GetControllers() const { return controllers; }

QStringList ControllerList::GetNames() const
{
    QStringList names;
    names.reserve(controllers.size());
    for (const VControllerBase& controller : controllers)
        names << controller.CtrlName;
    return names;
}

QStringList ControllerList::GetLines() const
{
    QStringList lines;
    lines.reserve(controllers.size());
    for (const VControllerBase& controller : controllers)
        // One arg() call fills all three at once, so a "%2" in a name is not taken for a field.
        lines << QStringLiteral("%1 min:%2 max:%3")
                     .arg(controller.CtrlName, QString::number(controller.CtrlMin), QString::number(controller.CtrlMax));
    return lines;
}

bool ControllerList::SaveToFile(const QString& path, QString* errorText) const
{
    // Replaced whole, so a failed write leaves the previous export as it was.
    const bool written = WriteFileAtomically(
        path,
        [this](QTextStream& out) {
            out.setCodec(QTextCodec::codecForLocale());
            for (const QString& line : GetLines())
                out << line << '\n';
        },
        errorText);
    if (!written)
        qDebug() << "can not open FILE: " << path;
    return written;
}

void ControllerList::UpdateValues(const QString& text)
{
    const QStringList parts = Fields(text);
    for (int i = 0; i + 4 < parts.size(); i += 5) {
        const int position = parts[i].toInt();
        if (position < 0 || position >= controllers.size())
            continue;
        VControllerBase controller = controllers[position];
        controller.CtrlValue = parts[i + 4].toFloat();
        Replace(position, controller);
    }
}

void ControllerList::Replace(int position, const VControllerBase& controller)
{
    if (position < 0 || position >= controllers.size())
        return;
    controllers[position] = controller;
}
