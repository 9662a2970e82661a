// The shared-file dialog's table refill (OnCheckBoxFilter) over 2,000 timetable entries, all
// "neu" with enabled check boxes, beside a floor measured in the same run: a fresh QTableWidget
// of eight columns with the same texts and one QCheckBox cell widget per row, sorting off,
// columns fitted once, and destroyed again (the refill removes its old rows too). The fresh table
// is never shown, which makes it the cheaper side.
// Run: build/bench/bench_exchange [iterations]

#include "AppSettings.h"
#include "DlgCheckNewFiles.h"
#include "ModalBoxAnswerer.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int Entries = 2000;

// Makes three untimed warm-up calls, then takes one sample per iteration in milliseconds and
// returns the sorted sample at size/2, e.g. the 16th smallest of 30.
double MedianMs(int iterations, const std::function<void()>& once)
{
    for (int i = 0; i < 3; ++i)
        once();   // warm-up
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int i = 0; i < iterations; ++i) {
        timer.start();
        once();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

QString Text(const char* what, int i)
{
    return QString("%1 %2").arg(what).arg(i);
}
}

int main(int argc, char** argv)
{
    PrepareTestProcess();
    QApplication app(argc, argv);
    PrepareTestApplication();
    QLoggingCategory::setFilterRules("*.debug=false");
    const int iterations = argc > 1 ? QString(argv[1]).toInt() : 30;

    // Builds one category of Entries files with author, version 3, name, file and base name,
    // scenario and description, each numbered by i so that no two texts repeat.
    QByteArray xml = "<Files>\n<Category Name=\"Fahrplan\">\n";
    for (int i = 0; i < Entries; ++i)
        xml += QString("<File Author=\"%1\" Version=\"3\"><Name>%2</Name><Filename>./files/t%3.tfp</Filename>"
                       "<Basename>t%3.tfp</Basename><Scenario>%4</Scenario><Description>%5</Description></File>\n")
                   .arg(Text("autor", i), Text("Fahrplan", i), QString::number(i), Text("Szenario am Morgen", i),
                        Text("Beschreibung einer Fahrt", i))
                   .toUtf8();
    xml += "</Category>\n</Files>\n";
    QTemporaryDir folder;
    QFile list(folder.filePath("filelist.xml"));
    // A failed or short write ends the bench with 1 before any dialog is made.
    if (!list.open(QIODevice::WriteOnly) || list.write(xml) != xml.size())
        return 1;
    list.close();

    TestSettingsFile::Write({{"url/host", "http://127.0.0.1:9"}});
    AppSettings settings;
    ModalBoxAnswerer answerer;
    answerer.SetPreferredButton(QMessageBox::No);
    QNetworkAccessManager manager;
    // The list is read from the local file through the network manager, and events are processed
    // until the reply finishes, so the dialog receives an already finished reply.
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl::fromLocalFile(list.fileName())));
    while (!reply->isFinished())
        QCoreApplication::processEvents();
    DlgCheckNewFiles dialog(&settings);
    dialog.show();
    // The reply goes straight to the dialog's slot; the check that follows ends the bench with 2
    // unless both the file list and the table hold all 2,000 entries.
    dialog.OnFileXMLPostReplyFinished(reply);
    auto* table = dialog.findChild<QTableWidget*>("tableWidget");
    if (dialog.FileList().size() != Entries || table->rowCount() != Entries)
        return 2;

    // Every sample refills the table of the same shown dialog from the file list loaded above.
    const double refill = MedianMs(iterations, [&] { dialog.OnCheckBoxFilter(); });

    const double floor = MedianMs(iterations, [&] {
        // Parented to the dialog but never shown; deleting it at the end of each run stops the
        // children from piling up and puts the teardown inside the timed span.
        auto* fresh = new QTableWidget(&dialog);
        fresh->setColumnCount(8);
        fresh->setRowCount(Entries);
        for (int row = 0; row < Entries; ++row) {
            const FileListEntry& e = dialog.FileList().at(row);
            // The table takes ownership of each check box it is given, so deleting the table frees
            // all 2,000 of them.
            fresh->setCellWidget(row, 0, new QCheckBox);
            fresh->setItem(row, 1, new QTableWidgetItem("neu"));
            fresh->setItem(row, 2, new QTableWidgetItem(e.Name));
            fresh->setItem(row, 3, new QTableWidgetItem(e.Author));
            fresh->setItem(row, 4, new QTableWidgetItem(e.Version));
            fresh->setItem(row, 5, new QTableWidgetItem(e.localVersion));
            // Scenario and description are cut to their first 20 characters: "Szenario am Morgen
            // 1234" becomes "Szenario am Morgen 1".
            fresh->setItem(row, 6, new QTableWidgetItem(e.Scenario.left(20)));
            fresh->setItem(row, 7, new QTableWidgetItem(e.Description.left(20)));
        }
        fresh->resizeColumnsToContents();
        delete fresh;
    });

    std::printf("refill of %d entries (OnCheckBoxFilter): median %.2f ms over %d runs\n", Entries, refill, iterations);
    std::printf("floor (fresh table, same texts, check boxes, fitted once, destroyed): median %.2f ms\n", floor);
    // A value above 1 means the refill costs more than building, fitting and destroying a fresh
    // table with the same content.
    std::printf("ratio: %.2fx (goal at most 1.5x)\n", refill / floor);
    return 0;
}
