#pragma once

#include <QString>

class QDateEdit;

// Texts between a plan editor's form or table and the plan record, alike in both plan editors.
class PlanFormText
{
public:
    static constexpr const char* DateFormat = "dd.MM.yyyy";

    // A number as a cell shows it: shortest general form, 6 significant digits.
    static QString Number(double value);
    // A value the simulator gave as a float, in fixed-point notation with 7 decimals of the
    // decimal number it stands for (its shortest text): 50.1f shows "50.1000000", not the
    // float's binary neighbour 50.0999985.
    static QString Fixed7(float value);
    // A cell's number; text that is no finite float reads as 0.
    static float ReadFloat(const QString& text);
    // Sets the field to the date in `text`; a text that does not read leaves the field as it was.
    static void SetDate(QDateEdit* edit, const QString& text);
    // The proposal of "Save as": the user's name for the plan as a file name. The name is the
    // user's text: a folder in it must not lead the dialog anywhere else.
    static QString FileProposal(const QString& name);
};
