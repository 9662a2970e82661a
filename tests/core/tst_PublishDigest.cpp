#include "PublishDigest.h"
#include "TestMain.h"

// The value that opens publishing, as the web service's users know it: lower-case hex MD5
// of the UTF-8 bytes of name and hash written one after the other.
class TestPublishDigest : public QObject
{
    Q_OBJECT

private slots:
    void digest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << "" << "" << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("plain") << "Anna" << "abc123" << "ac3f86908efec86d03cae40044d89810";
        QTest::newRow("umlauts as UTF-8") << QString::fromUtf8("Jürgen") << QString::fromUtf8("ß-hash")
                                          << "f8bca38c46e498ca9f2cc49cd1d11e9e";
        QTest::newRow("form characters") << "Anna & Bernd=Zug" << "s=cret+hash%&" << "c4895b033cf0f9d6eb06053ed337eac1";
    }
    void digest()
    {
        QFETCH(QString, name);
        QFETCH(QString, hash);
        QFETCH(QString, digest);
        QCOMPARE(PublishDigest(name, hash), digest);
    }

    // Only the joined text counts: moving a character from the name to the hash keeps it.
    void joinedWithoutSeparator()
    {
        QCOMPARE(PublishDigest("Ann", "aabc123"), PublishDigest("Anna", "abc123"));
        QVERIFY(PublishDigest("Anna", "abc123") != PublishDigest("anna", "abc123"));
    }
};

LOKARION_TEST_MAIN(TestPublishDigest)
#include "tst_PublishDigest.moc"
