// Reading "locos.cfg" as every loco change does, for a file that claims a huge array (size
// 2147483647 and one element numbered 99999999), beside an ordinary file of as many lines
// measured in the same run. The work must follow the lines, not the claimed numbers: the
// ratio stays near 1.
// Run: build/bench/bench_locoassignments [iterations]

#include "LocoAssignmentFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double MedianUs(int iterations, const QString& path)
{
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int i = 0; i < iterations; ++i) {
        timer.start();
        const QVector<LocoAssignment> list = LocoAssignmentFile::Read(path);
        samples.push_back(timer.nsecsElapsed() / 1000.0);
        if (list.size() != 1 || list.first().locos.size() != 1)
            std::printf("unexpected content of %s\n", qPrintable(path));
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    QTemporaryDir dir;
    const QString claimed = Write(dir, "claimed.cfg",
                                  "[G]\nfilename=g.cfg\nlocos\\size=2147483647\nlocos\\99999999\\loco=x\n");
    const QString ordinary = Write(dir, "ordinary.cfg", "[G]\nfilename=g.cfg\nlocos\\size=1\nlocos\\1\\loco=x\n");
    const double measured = MedianUs(iterations, claimed);
    const double reference = MedianUs(iterations, ordinary);
    std::printf("locos.cfg read, %d iterations\n", iterations);
    std::printf("  claimed size and huge element number   median %9.2f us\n", measured);
    std::printf("  ordinary file of as many lines         median %9.2f us\n", reference);
    std::printf("  ratio (median)                         %9.2f x\n", measured / reference);
    return 0;
}
