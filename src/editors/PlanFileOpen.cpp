/*
 * Reads a file the user opens, refuses one that holds no plan, and shows the matching box when the
 * open fails. Read's noPlan result is what SayNotOpened takes.
 */
#include "PlanFileOpen.h"

#include "PlanFiles.h"

#include <QDir>
#include <QMessageBox>

bool PlanFileOpen::Read(const QString& path, QByteArray& bytes, bool* noPlan)
{
    // Reset first, so that a caller's earlier value never survives a failed read.
    if (noPlan)
        *noPlan = false;
    QByteArray read;
    if (!ReadPlanFileBytes(path, read))
        return false;
    if (!read.isEmpty() && !HoldsPlanHeader(read)) {
        if (noPlan)
            *noPlan = true;
        return false;
    }
    // `bytes` is written only on success; otherwise it keeps its old content.
    bytes = read;
    return true;
}

void PlanFileOpen::SayNotOpened(QWidget* window, const QString& path, bool noPlan)
{
    if (!noPlan) {
        QMessageBox::critical(window, "Error", "Can not open file " + path);
        return;
    }
    // Plain text: a file name is shown as it is, never read as markup.
    QMessageBox box(QMessageBox::Warning, "Lokarion",
                    QString::fromUtf8("Die Datei\n%1\nenthält keinen Plan und wird nicht geöffnet.\n\n"
                                      "Pläne sind Textdateien (UTF-8) mit Kopfzeilen wie „Name=…“.")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
