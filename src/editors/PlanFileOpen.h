#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// How both plan editors read a file the user opens. A file that holds no plan (a plan saved as
// UTF-16, a file of another kind) is refused: read as a plan it would show an empty header and
// rows of garbage, and Save would then replace the file the user opened.
class PlanFileOpen
{
public:
    // The bytes of `path` when it can be read and holds a plan: an empty file (an empty plan) or
    // one with at least one header line of either format, which every plan written has. On
    // failure `noPlan` (when given) tells a file without a plan from one that cannot be read.
    static bool Read(const QString& path, QByteArray& bytes, bool* noPlan = nullptr);

    // The box for an open that failed: "Can not open file" for a file that cannot be read, a
    // warning naming the file for one that holds no plan.
    static void SayNotOpened(QWidget* window, const QString& path, bool noPlan);
};
