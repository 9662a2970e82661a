/*
 * Keeps the state of a scripted loco behind one mutex and turns it into answer strings. Load reads
 * a script into statements for now and "at"-timed ones, tries all of them on a throwaway instance,
 * then applies the immediate ones and keeps both lists. Apply and Restart both end in ApplyLocked,
 * which picks the action by the first word: name, train data, controller, or value. The query
 * methods and SetValue format or parse the bridge's strings under the same lock. ApplyLocked,
 * AddController and SetValueLocked expect the caller to hold the lock.
 */
#include "ScriptedLoco.h"

#include <QFile>
#include <QMutexLocker>
#include <QTextStream>

namespace {
// "keyword rest of the line"
void SplitStatement(const QString& statement, QString* keyword, QString* rest)
{
    // Splits at the first blank: "at 5 value 3 1" gives keyword "at" and rest "5 value 3 1".
    // Splitting that rest again gives "5" and "value 3 1". With no blank, rest is empty.
    const QString trimmed = statement.trimmed();
    const int blank = trimmed.indexOf(' ');
    *keyword = blank < 0 ? trimmed : trimmed.left(blank);
    *rest = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
}
}

bool ScriptedLoco::Load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QString("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QStringList now;
    QVector<Timed> later;
    // The count includes blank and comment lines, so error messages give the line as it stands in
    // the file.
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QString keyword, rest;
        SplitStatement(line, &keyword, &rest);
        if (keyword == "at") {
            QString seconds, statement;
            SplitStatement(rest, &seconds, &statement);
            bool ok = false;
            later.append({seconds.toDouble(&ok), statement});
            if (!ok || statement.isEmpty()) {
                *error = QString("line %1: expected \"at <seconds> <statement>\"").arg(number);
                return false;
            }
            continue;
        }
        now.append(line);
    }
    // Checked on a scratch copy first, so a bad line leaves nothing half applied.
    QStringList all = now;
    for (const Timed& t : later)
        all << t.statement;
    // A nested "at" fails here, because ApplyLocked knows no "at" keyword.
    ScriptedLoco check;
    for (const QString& statement : all) {
        if (!check.Apply(statement)) {
            *error = QString("not understood: \"%1\"").arg(statement);
            return false;
        }
    }
    // Apply takes the lock per statement. The stored lists are swapped in after that, under the
    // lock.
    for (const QString& statement : now)
        Apply(statement);
    QMutexLocker locker(&lock);
    timed = later;
    initial = now;
    return true;
}

void ScriptedLoco::Restart()
{
    QMutexLocker locker(&lock);
    // A default-built instance supplies the defaults declared in the header. The timed and initial
    // lists stay as Load left them.
    const ScriptedLoco fresh;
    locoName = fresh.locoName;
    trainData = fresh.trainData;
    controllers.clear();
    values.clear();
    for (const QString& statement : initial) {
        QString keyword, rest;
        SplitStatement(statement, &keyword, &rest);
        // Calls ApplyLocked directly because the lock is already held. Apply would lock the
        // non-recursive QMutex a second time and deadlock.
        ApplyLocked(keyword, rest);
    }
}

bool ScriptedLoco::Apply(const QString& statement)
{
    QString keyword, rest;
    SplitStatement(statement, &keyword, &rest);
    QMutexLocker locker(&lock);
    return ApplyLocked(keyword, rest);
}

bool ScriptedLoco::ApplyLocked(const QString& keyword, const QString& rest)
{
    if (keyword == "loco" && !rest.isEmpty()) {
        locoName = rest;
        return true;
    }
    // Requires 17 colon-separated fields, that is 16 colons. Empty fields count, as in the default
    // train data.
    if (keyword == "train" && rest.split(':').size() == 17) {
        trainData = rest;
        return true;
    }
    if (keyword == "controller")
        return AddController(rest);
    if (keyword == "value")
        return SetValueLocked(rest);
    return false;
}

bool ScriptedLoco::AddController(const QString& rest)
{
    // "controller 7 0 100 Fahr Schalter" gives id 7, min 0, max 100 and name "Fahr Schalter". Runs
    // of blanks inside a name become one blank, and a repeated id adds a second entry.
    const QStringList fields = rest.split(' ', Qt::SkipEmptyParts);
    if (fields.size() < 4)
        return false;
    bool idOk = false, minOk = false, maxOk = false;
    Controller controller;
    controller.id = fields[0].toInt(&idOk);
    controller.min = fields[1].toInt(&minOk);
    controller.max = fields[2].toInt(&maxOk);
    controller.name = fields.mid(3).join(' ');
    if (!idOk || !minOk || !maxOk)
        return false;
    controllers.append(controller);
    return true;
}

bool ScriptedLoco::SetValueLocked(const QString& rest)
{
    const QStringList fields = rest.split(' ', Qt::SkipEmptyParts);
    bool idOk = false, valueOk = false;
    if (fields.size() != 2)
        return false;
    const int id = fields[0].toInt(&idOk);
    const float value = fields[1].toFloat(&valueOk);
    if (!idOk || !valueOk)
        return false;
    // A later value for the same id replaces the earlier one.
    values[id] = value;
    return true;
}

QString ScriptedLoco::LocoName() const
{
    QMutexLocker locker(&lock);
    return locoName;
}

QString ScriptedLoco::TrainData() const
{
    QMutexLocker locker(&lock);
    return trainData;
}

QString ScriptedLoco::ControllerList() const
{
    QMutexLocker locker(&lock);
    QString text;
    for (const Controller& c : controllers)
        text += QString("%1::%2::%3::%4::").arg(c.id).arg(c.name).arg(c.min).arg(c.max);
    return text;
}

QString ScriptedLoco::Values(const QString& ids) const
{
    QMutexLocker locker(&lock);
    QString text;
    for (const QString& id : ids.split(':', Qt::SkipEmptyParts))
        text += QString("%1:%2::").arg(id.toInt()).arg(double(values.value(id.toInt(), 0.0f)));
    return text;
}

QString ScriptedLoco::SetValue(const QString& request)
{
    // "3:0.5" becomes "3 0.5" for SetValueLocked. The lock is taken first because SetValueLocked
    // does not lock.
    const QStringList fields = request.split(':');
    QMutexLocker locker(&lock);
    if (fields.size() != 2 || !SetValueLocked(fields.join(' ')))
        return QStringLiteral("not set: ") + request;
    return QStringLiteral("set: ") + request;
}
