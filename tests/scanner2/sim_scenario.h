// Names a scenario file of the simulated scanner for the devices a test opens.
#ifndef NY_TESTS_SIM_SCENARIO_H
#define NY_TESTS_SIM_SCENARIO_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Writes json as "scenario.json" into folder and points the simulated
// backend at it; false when the file cannot be written.
inline bool useSimScenario(const QString& folder, const QByteArray& json)
{
    const QString path = QDir(folder).filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(json) != json.size()) {
        return false;
    }
    file.close();
    return qputenv("TAVSANESIM_SCENARIO", QFile::encodeName(path));
}

#endif
