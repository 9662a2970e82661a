#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QTableWidgetItem;

// One property row of a cab item: a named value that the canvas shows in its property table
// with the editor its kind asks for. The item that owns the row applies an edited value.
class ModelCabWindowItem : public QObject
{
public:
    // How the canvas edits the value.
    enum EditorKind {
        EditText = 2,      // the value cell; the typed text becomes the value
        EditImageFile = 3, // the value cell; a click on the row opens a file dialog
        EditFont = 4,      // the value cell with the font's text form; a click opens a font dialog
        EditColor = 5,     // a line edit with the colour's name and a button for a colour dialog
        EditCheckBox = 6,  // a check box
    };

    ModelCabWindowItem(QObject* parent, int editorKind, QString name, QVariant value, int index, bool readOnly,
                       bool heading);

    // A new table cell showing the value; the row remembers it until the next one. The
    // caller hands it to a table, which owns it.
    QTableWidgetItem* CreateValueCell();
    // Stores the value and shows its text in the value cell, if the row has one.
    void SetValue(QVariant newValue);
    // The table that held the value cell has deleted it: later values are only stored.
    void ForgetValueCell() { valueCell = nullptr; }

    QVariant Value() const { return value; }
    // The value as the table shows it: numbers in their shortest form, a colour as #rrggbb,
    // a font as its description, a bool as "true" or "false".
    QString ValueText() const { return value.toString(); }
    QTableWidgetItem* ValueCell() const { return valueCell; }
    int GetEditorKind() const { return editorKind; }
    int Index() const { return index; }
    bool IsHeading() const { return heading; }
    bool IsReadOnly() const { return readOnly; }
    QString Name() const { return name; }

private:
    QVariant value;
    QTableWidgetItem* valueCell = nullptr;
    int editorKind;
    int index;
    bool heading;
    bool readOnly;
    QString name;
};
