// The shared-file list reader, the version rule, and where downloads go, by table.
#include "SharedFileDownload.h"
#include "SharedFileList.h"
#include "TestMain.h"

namespace {
// One entry as "type|Name|Author|Version|Filename|Basename".
QString Describe(const FileListEntry& e)
{
    return QString("%1|%2|%3|%4|%5|%6").arg(e.type).arg(e.Name, e.Author, e.Version, e.Filename, e.Basename);
}

QStringList DescribeAll(const SharedFileList& list)
{
    QStringList out;
    for (const FileListEntry& entry : list.entries)
        out << Describe(entry);
    return out;
}
}

class TestSharedFileList : public QObject
{
    Q_OBJECT

private slots:
    void readsList_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("error");

        QTest::newRow("every file typed") << QByteArray(
            "<Files>\n<Category Name=\"Fahrplan\">\n"
            "<File Type=\"2\" Author=\"anna\" Version=\"3\"><Name>RE 1</Name><Filename>./f/re1.tfp</Filename>"
            "<Basename>re1.tfp</Basename></File>\n"
            "<File Type=\"3\" Author=\"bob\" Version=\"1\"><Name>BR 101</Name></File>\n</Category>\n</Files>")
            << QStringList{"2|RE 1|anna|3|./f/re1.tfp|re1.tfp", "3|BR 101|bob|1||"} << false;
        // A typed file moves the category of the type-less ones after it; the next known
        // category name resets it, an unknown one keeps it.
        QTest::newRow("type carries over") << QByteArray(
            "<Files>\n<Category Name=\"Fahrplan\">\n"
            "<File Type=\"1\" Author=\"a\"><Name>A</Name></File>\n"
            "<File Author=\"b\"><Name>B</Name></File>\n"
            "<File Version=\"2\"><Name>C</Name></File>\n"
            "<File><Name>D</Name></File>\n</Category>\n"
            "<Category Name=\"LocoConfig\">\n<File Author=\"e\"><Name>E</Name></File>\n</Category>\n"
            "<Category Name=\"Sonstiges\">\n<File Author=\"f\"><Name>F</Name></File>\n</Category>\n"
            "<Category Name=\"lococonfig\">\n<File Author=\"g\"><Name>G</Name></File>\n</Category>\n</Files>")
            << QStringList{"1|A|a|||", "1|B|b|||", "1|C||2||", "0|D||||", "3|E|e|||", "3|F|f|||",
                           "3|G|g|||"}
            << false;
        QTest::newRow("before any category") << QByteArray(
            "<Files><File Author=\"a\"><Name>A</Name></File>\n<Category Name=\"Streckenplan\">\n"
            "<File Author=\"b\"><Name>B</Name></File></Category></Files>")
            << QStringList{"0|A|a|||", "1|B|b|||"} << false;
        QTest::newRow("file straight after category is lost") << QByteArray(
            "<Files><Category Name=\"Fahrplan\"><File Author=\"a\"><Name>A</Name></File>"
            "<File Author=\"b\"><Name>B</Name></File></Category></Files>")
            << QStringList{"2|B|b|||"} << false;
        QTest::newRow("type 257 is 1, -1 is 255, text is 0") << QByteArray(
            "<Files><File Type=\"257\"><Name>A</Name></File><File Type=\"-1\"><Name>B</Name></File>"
            "<File Type=\"zwei\"><Name>C</Name></File><File Author=\"x\"><Name>D</Name></File></Files>")
            << QStringList{"1|A||||", "255|B||||", "0|C||||", "0|D|x|||"} << false;
        QTest::newRow("names are case-sensitive") << QByteArray(
            "<Files><Category Name=\"Fahrplan\">\n<file Author=\"a\"><Name>A</Name></file>"
            "<File author=\"b\" version=\"1\"><name>B</name><Name>b</Name></File></Category></Files>")
            << QStringList{"0|b||||"} << false;
        // A child inside an unknown element is still read; a child inside a read one is not.
        QTest::newRow("empty, nested and unknown children") << QByteArray(
            "<Files><Category Name=\"Fahrplan\">\n<File Author=\"a\"><Name/><Filename></Filename>"
            "<Other><Basename>b.tfp</Basename></Other><Description><Name>inner</Name></Description>"
            "<Version>9</Version></File></Category></Files>")
            << QStringList{"2||a|||b.tfp"} << false;
        QTest::newRow("entities in text") << QByteArray(
            "<Files><Category Name=\"Fahrplan\">\n<File Author=\"a&amp;b\"><Name>x &lt; y</Name></File>"
            "</Category></Files>")
            << QStringList{QString("2|x < y|a&b|||")} << false;
        QTest::newRow("error inside a file keeps it") << QByteArray(
            "<Files><Category Name=\"Fahrplan\">\n<File Author=\"a\"><Name>A</Name></File>\n"
            "<File Author=\"b\"><Name>B</Name><Filename>./x</Wrong></File><File Author=\"c\"><Name>C</Name></File>")
            << QStringList{"2|A|a|||", "2|B|b||./x|"} << true;
        // The text of an element cut short is never reported; the entry stays.
        QTest::newRow("cut short") << QByteArray("<Files><Category Name=\"Fahrplan\">\n<File Author=\"a\"><Name>A")
                                   << QStringList{"2||a|||"} << true;
        QTest::newRow("empty body") << QByteArray() << QStringList() << true;
        QTest::newRow("not xml") << QByteArray("Service unavailable") << QStringList() << true;
        QTest::newRow("html error page") << QByteArray(
            "<!DOCTYPE html><html><head><title>500</title></head><body><p>Fehler<br></p></body></html>")
            << QStringList() << true;
        QTest::newRow("no files") << QByteArray("<Files></Files>") << QStringList() << false;
        // Invalid UTF-8 becomes replacement characters, which XML allows.
        QTest::newRow("invalid utf-8") << QByteArray(
            "<Files><Category Name=\"Fahrplan\">\n<File Author=\"a\"><Name>A\xff\xfe</Name></File></Category></Files>")
            << QStringList{QString::fromUtf8("2|A\xef\xbf\xbd\xef\xbf\xbd|a|||")} << false;
        QTest::newRow("internal entity") << QByteArray(
            "<!DOCTYPE Files [<!ENTITY e \"EE\">]><Files><Category Name=\"Fahrplan\">\n"
            "<File Author=\"&e;\"><Name>N</Name></File></Category></Files>")
            << QStringList{"2|N|EE|||"} << false;
    }

    void readsList()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, entries);
        QFETCH(bool, error);
        const SharedFileList list = ReadSharedFileList(xml);
        QCOMPARE(DescribeAll(list), entries);
        QCOMPARE(list.hasError, error);
        QCOMPARE(list.errorText.isEmpty(), !error);
        for (const FileListEntry& entry : list.entries) {
            QCOMPARE(int(entry.state), 0);
            QVERIFY(entry.localVersion.isEmpty());
        }
    }

    // Every field of the list reaches its member.
    void readsEveryField()
    {
        const SharedFileList list = ReadSharedFileList(
            "<Files>\n<Category Name=\"Fahrplan\">\n<File Type=\"2\" Author=\"Anna\" Version=\"12\">\n"
            "<Name>RE 7</Name><LastUpdate>2026-01-02</LastUpdate><Filename>./files/re7.tfp</Filename>"
            "<Basename>re7.tfp</Basename><UID>77</UID><Description>Kiel - Hamburg</Description>"
            "<Scenario>Morgens</Scenario></File>\n</Category>\n</Files>\n");
        QCOMPARE(list.entries.size(), 1);
        const FileListEntry& e = list.entries.first();
        QCOMPARE(e.Name, QString("RE 7"));
        QCOMPARE(e.Author, QString("Anna"));
        QCOMPARE(e.Version, QString("12"));
        QCOMPARE(int(e.type), 2);
        QCOMPARE(e.LastUpdate, QString("2026-01-02"));
        QCOMPARE(e.Filename, QString("./files/re7.tfp"));
        QCOMPARE(e.Basename, QString("re7.tfp"));
        QCOMPARE(e.UID, QString("77"));
        QCOMPARE(e.Description, QString("Kiel - Hamburg"));
        QCOMPARE(e.Scenario, QString("Morgens"));
        QVERIFY(!list.hasError);
    }

    // Entity definitions cannot blow the text up, and thousands of entries are read whole.
    void hostileAndLargeLists()
    {
        QByteArray laughs = "<!DOCTYPE Files [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
        for (char c = 'b'; c <= 'k'; ++c)
            laughs += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&").append(char(c - 1)).append(';').repeated(10)
                + "\">";
        laughs += "]><Files><Category Name=\"Fahrplan\">\n<File Author=\"&k;\"><Name>N</Name></File></Category></Files>";
        const SharedFileList bomb = ReadSharedFileList(laughs);
        QVERIFY(bomb.hasError);
        for (const FileListEntry& entry : bomb.entries)
            QVERIFY(entry.Author.size() < 1000000);

        QByteArray many = "<Files><Category Name=\"Fahrplan\">\n";
        for (int i = 0; i < 5000; ++i)
            many += "<File Author=\"a\" Version=\"" + QByteArray::number(i) + "\"><Name>n" + QByteArray::number(i)
                + "</Name></File>\n";
        many += "</Category></Files>";
        const SharedFileList list = ReadSharedFileList(many);
        QVERIFY(!list.hasError);
        QCOMPARE(list.entries.size(), 5000);
        QCOMPARE(list.entries.last().Version, QString("4999"));
    }

    void versionRule_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("local");
        QTest::addColumn<int>("state");
        QTest::newRow("same") << "12" << "12" << 3;
        QTest::newRow("blank after local") << "12" << "12 " << 3;
        QTest::newRow("blanks around both") << " 7\t" << "\n7" << 3;
        QTest::newRow("server newer") << "4" << "3" << 2;
        QTest::newRow("local newer, compared as numbers") << "3" << "10" << 4;
        QTest::newRow("fractions count as 0") << "1.2" << "1.1" << 3;
        QTest::newRow("fraction against 1") << "1" << "1.5" << 2;
        QTest::newRow("text is 0") << "abc" << "0" << 3;
        QTest::newRow("too large is 0") << "99999999999" << "" << 3;
        QTest::newRow("empty local against 1") << "1" << "" << 2;
        QTest::newRow("negative") << "-1" << "0" << 4;
        QTest::newRow("plus sign") << "+5" << "5" << 3;
    }

    void versionRule()
    {
        QFETCH(QString, server);
        QFETCH(QString, local);
        QFETCH(int, state);
        QCOMPARE(int(CompareSharedFileVersions(server, local)), state);
    }

    void plainNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("file") << "re7.tfp" << true;
        QTest::newRow("dots inside") << "a..b.sfp" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "../x.tfp" << false;
        QTest::newRow("backslash") << "..\\x.tfp" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("nul") << QString("a") + QChar(0) + "b" << false;
    }

    void plainNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(IsPlainSharedFileName(name), plain);
    }

    void downloadAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("serverPath");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("localName");
        QTest::newRow("dot path") << "http://files.example:8080" << "./files/abc.sfp"
                                  << "http://files.example:8080/files/abc.sfp" << true << "abc.sfp";
        QTest::newRow("base with folder") << "https://h.example/share" << "./a/b.tfp"
                                          << "https://h.example/share/a/b.tfp" << true << "b.tfp";
        QTest::newRow("default port spelled") << "http://h.example" << "x:80/a.tfp" << "http://h.example:80/a.tfp"
                                              << true << "a.tfp";
        QTest::newRow("other host by user info") << "http://127.0.0.1:1234" << ".@other.example/x.tfp"
                                                 << "http://127.0.0.1:1234@other.example/x.tfp" << false << "x.tfp";
        QTest::newRow("other port") << "http://127.0.0.1:1234" << "x5/x.tfp" << "http://127.0.0.1:12345/x.tfp"
                                    << false << "x.tfp";
        QTest::newRow("other host by name") << "http://h.example" << "x.evil.example/a" << "http://h.example.evil.example/a"
                                            << false << "a";
        QTest::newRow("ends in slash") << "http://h.example" << "./files/" << "http://h.example/files/" << true << "";
        QTest::newRow("ends in dot dot") << "http://h.example" << "./files/.." << "http://h.example/files/.." << true
                                         << "..";
        QTest::newRow("encoded slash") << "http://h.example" << "./a%2F..%2Fb.tfp" << "http://h.example/a%2F..%2Fb.tfp"
                                       << true << "b.tfp";
        QTest::newRow("encoded backslash") << "http://h.example" << "./..%5Cb.tfp" << "http://h.example/..%5Cb.tfp"
                                           << true << "..\\b.tfp";
        QTest::newRow("no base") << "" << "./a.tfp" << "/a.tfp" << false << "a.tfp";
    }

    void downloadAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, serverPath);
        QFETCH(QString, address);
        QFETCH(bool, onServer);
        QFETCH(QString, localName);
        const QUrl url = SharedFileDownload::Address(base, serverPath);
        QCOMPARE(url.toString(), address);
        QCOMPARE(SharedFileDownload::OnFileServer(url, base), onServer);
        QCOMPARE(SharedFileDownload::LocalFileName(url), localName);
    }

    void targetFolders()
    {
        QCOMPARE(SharedFileDownload::TargetFolder("/w", 1), QString("/w/roadsections/"));
        QCOMPARE(SharedFileDownload::TargetFolder("/w", 2), QString("/w/traintimetables/"));
        QCOMPARE(SharedFileDownload::TargetFolder("/w", 3), QString("/w/lococonfig/"));
        QCOMPARE(SharedFileDownload::TargetFolder("/w", 0), QString());
        QCOMPARE(SharedFileDownload::TargetFolder("/w", 4), QString());
    }
};

LOKARION_TEST_MAIN(TestSharedFileList)
#include "tst_SharedFileList.moc"
