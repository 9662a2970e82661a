#pragma once

#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class QObject;
class QWidget;

// What both plan editors ask of their header before a save, and their question before a new UID.
class PlanFormCheck
{
public:
    // A plan needs a route name and a nickname of at least two characters each. Else the first
    // field that lacks one turns red, a warning "Lokarion" says what is missing, `reset` runs
    // 2000 ms later (on `window`'s behalf), and the result is false.
    static bool Check(QWidget* window, QLineEdit* route, QLineEdit* nickname, const std::function<void()>& reset);
    // The number fields hold numbers as typed: a field left with an unfinished entry ("12,5" in
    // a weight, which takes whole numbers) would be saved as another number. The first such
    // field gets the focus, a warning names its text, and the result is false.
    static bool CheckNumbers(QWidget* window, const QList<QLineEdit*>& fields);
    // The version to save (see PlanVersion); when the field holds one that cannot count on,
    // a warning says so and the result is empty.
    static QString NextVersion(QWidget* window, QLineEdit* versionField);
    // Turns both fields white again.
    static void Reset(QLineEdit* route, QLineEdit* nickname);

    // Gives `field` a new UID; a field that holds one asks first (box title `title`), since a
    // new UID makes the plan another plan for the web service.
    static void NewUid(QWidget* window, const QString& title, QLineEdit* field);
};
