#pragma once

#include "VControllerBase.h"

#include <QStringList>
#include <QVector>

// The simulator's controllers in the simulator's order. With the library interface a
// controller's position equals its id, which the value update relies on.
class ControllerList
{
public:
    // Appends one controller per complete "id::name::min::max::" group; empties the list
    // first when `clear` is set.
    void ParseList(const QString& text, bool clear);
    void Clear();
    int Count() const;
    // Copies the first controller with that id into `controller`; false (and `controller`
    // untouched) when there is none.
    bool FindById(int id, VControllerBase& controller) const;
    // Whether a controller has that id, without copying it.
    bool HasId(int id) const;
    QVector<VControllerBase> GetControllers() const;
    QStringList GetNames() const;
    // "name min:min max:max" per controller.
    QStringList GetLines() const;
    // False when the file could not be written whole; `errorText` (when given) then holds the
    // system's reason (full disk, file name too long, no permission).
    bool SaveToFile(const QString& path, QString* errorText = nullptr) const;
    // Sets the live values from "id::name::min::max::value::" groups; the id is the position.
    void UpdateValues(const QString& text);
    void Replace(int position, const VControllerBase& controller);

private:
    QVector<VControllerBase> controllers;
};
