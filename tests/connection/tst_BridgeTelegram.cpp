/*
 * Checks BridgeTelegram's frame layout "@length;command;sequence;payload;" in both directions. The
 * three-field constructor builds a frame, and the frame constructor or Parse splits a frame back
 * into length, command, sequence and payload. Data rows show that lengths count UTF-8 bytes, that
 * short or badly started frames are rejected, that non-numeric fields read as 0, and how the
 * payload is cut and decoded. Round-trip tests check that any text read from a frame can be framed
 * and read again unchanged.
 */
#include "BridgeTelegram.h"
#include "TestMain.h"

class TestBridgeTelegram : public QObject
{
    Q_OBJECT

private slots:
    void build_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("length");
        // The length field counts everything after "@000031;": "007;" (4) + "000012;" (7) + 19
        // payload bytes + the closing ";" (1) = 31.
        QTest::newRow("controller list") << 7 << 12 << "Get Controller list"
                                         << QByteArray("@000031;007;000012;Get Controller list;") << 31;
        QTest::newRow("empty payload") << 1 << 0 << "" << QByteArray("@000012;001;000000;;") << 12;
        // Six characters, seven bytes: the length counts bytes.
        QTest::newRow("umlaut") << 5 << 3 << QString::fromUtf8("Müller")
                                << QByteArray("@000019;005;000003;M\xc3\xbcller;") << 19;
        // A ";" inside the payload is not escaped; it survives because the reader takes everything
        // up to the final character as payload.
        QTest::newRow("separator in payload") << 8 << 999999 << "a;b" << QByteArray("@000015;008;999999;a;b;") << 15;
    }

    void build()
    {
        QFETCH(int, command);
        QFETCH(int, sequence);
        QFETCH(QString, payload);
        QFETCH(QByteArray, frame);
        QFETCH(int, length);
        const BridgeTelegram telegram(command, sequence, payload);
        QCOMPARE(telegram.GetFrame(), frame);
        QCOMPARE(telegram.GetLength(), length);
        // The 8 bytes left out of the length are the "@", the six length digits and their ";".
        QCOMPARE(telegram.GetFrame().size(), length + 8);
        QCOMPARE(telegram.GetCommand(), command);
        QCOMPARE(telegram.GetSequence(), sequence);

        // What one side builds, the other side reads back.
        const BridgeTelegram received(telegram.GetFrame());
        QCOMPARE(received.GetLength(), length);
        QCOMPARE(received.GetCommand(), command);
        QCOMPARE(received.GetSequence(), sequence);
        QCOMPARE(received.GetPayload(), payload);
    }

    void numbersOutOfRangeAreWrittenInFull()
    {
        // Values too wide for their field are written whole, and a negative sequence is padded
        // with zeros before its sign. The length is still 12 plus the payload bytes, so it is 13
        // here although 14 bytes follow the header.
        QCOMPARE(BridgeTelegram(1000, -5, "x").GetFrame(), QByteArray("@000013;1000;0000-5;x;"));
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("sequence");
        QTest::addColumn<QString>("payload");
        QTest::newRow("frame") << QByteArray("@000031;007;000012;Get Controller list;") << true << 31 << 7 << 12
                               << "Get Controller list";
        // Only the final character is dropped, whatever it is, so the inner ";" stays in "a;b".
        // The length 16 is read as written and is not checked against the 3 payload bytes.
        QTest::newRow("only the last character goes") << QByteArray("@000016;006;000004;a;b;") << true << 16 << 6
                                                       << 4 << "a;b";
        // At 19 bytes, the header alone is the shortest frame that parses; it yields an empty
        // payload even with no closing ";".
        QTest::newRow("header only") << QByteArray("@000012;001;000000;") << true << 12 << 1 << 0 << "";
        // One byte short of the header, with a five-digit sequence: parsing fails and every field
        // stays zero.
        QTest::newRow("18 bytes") << QByteArray("@000012;001;00000;") << false << 0 << 0 << 0 << "";
        // The frame must start with "@"; a leading blank is not skipped.
        QTest::newRow("leading blank") << QByteArray(" @000012;001;000000;;") << false << 0 << 0 << 0 << "";
        QTest::newRow("empty") << QByteArray() << false << 0 << 0 << 0 << "";
        // A field that is no number reads as 0, yet the frame still counts as parsed.
        QTest::newRow("numbers that are none") << QByteArray("@00x031;0a7;00001b;hi;") << true << 0 << 0 << 0 << "hi";
        // Numbers take a leading sign or blank: "+00031" gives 31, " 07" gives 7 and "-00001"
        // gives -1.
        QTest::newRow("signs and blanks") << QByteArray("@+00031; 07;-00001;hi;") << true << 31 << 7 << -1
                                          << "hi";
        QTest::newRow("NUL is part of the text") << QByteArray("@000017;005;000003;ab\0c;", 24) << true << 17 << 5
                                                 << 3 << QString::fromLatin1("ab\0c", 4);
        // A frame cut inside a character, and one that ends in a character outside the BMP
        // (a surrogate pair in the text) without its ";": the text stays valid either way.
        QTest::newRow("cut sequence") << QByteArray("@000016;005;000003;ab\xf0\xac;") << true << 16 << 5 << 3
                                      << QString("ab") + QChar(0xFFFD) + QChar(0xFFFD);
        // The last character is a four-byte one, a surrogate pair in the QString; both halves are
        // dropped together, leaving "ab".
        QTest::newRow("last character outside the BMP") << QByteArray("@000017;005;000003;ab\xf0\xac\xac\xac")
                                                        << true << 17 << 5 << 3 << "ab";
        // The length field plays no part in splitting: the payload runs to the end.
        QTest::newRow("length disagrees") << QByteArray("@000013;005;000003;abcdef;") << true << 13 << 5 << 3
                                          << "abcdef";
        // Each of the three invalid bytes becomes one U+FFFD, and the final ";" is still the
        // character removed.
        QTest::newRow("not UTF-8") << QByteArray("@000015;005;000003;\xff\xfe\xc3;") << true << 15 << 5 << 3
                                   << QString(3, QChar(0xFFFD));
    }

    void parse()
    {
        QFETCH(QByteArray, frame);
        QFETCH(bool, parsed);
        QFETCH(int, length);
        QFETCH(int, command);
        QFETCH(int, sequence);
        QFETCH(QString, payload);
        BridgeTelegram telegram;
        QCOMPARE(telegram.Parse(frame), parsed);
        QCOMPARE(telegram.GetLength(), length);
        QCOMPARE(telegram.GetCommand(), command);
        QCOMPARE(telegram.GetSequence(), sequence);
        QCOMPARE(telegram.GetPayload(), payload);
        // The frame is kept as given, even when parsing failed.
        QCOMPARE(telegram.GetFrame(), frame);
    }

    void failedParseClearsEarlierFields()
    {
        // The QString constructor parses its argument, so the fields are set before the failing
        // Parse.
        BridgeTelegram telegram(QString("@000031;007;000012;Get Controller list;"));
        QCOMPARE(telegram.GetCommand(), 7);
        // This 16-byte frame is under the 19-byte minimum, and the failure resets the fields the
        // constructor had set.
        QVERIFY(!telegram.Parse("@000012;001;0000"));
        QCOMPARE(telegram.GetLength(), 0);
        QCOMPARE(telegram.GetCommand(), 0);
        QCOMPARE(telegram.GetSequence(), 0);
        QVERIFY(telegram.GetPayload().isEmpty());
    }

    void textIsEncodedAsUtf8()
    {
        const BridgeTelegram telegram(QString::fromUtf8("@000019;005;000003;Müller;"));
        // 26 characters become 27 bytes, because "ü" takes two bytes in UTF-8.
        QCOMPARE(telegram.GetFrame().size(), 27);
        QCOMPARE(telegram.GetPayload(), QString::fromUtf8("Müller"));
    }

    // What was read from a frame, framed again and read again, is the same text: the answers
    // the program passes on stay whole.
    void parseFrameParseAgrees_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("plain") << QByteArray("@000016;005;000003;Lok;");
        QTest::newRow("character outside the BMP before a NUL")
            << QByteArray("@000020;005;000003;\xf0\xac\xac\xac\0x;", 27);
        QTest::newRow("bytes that are no UTF-8") << QByteArray("@000018;005;000003;\xac\xf0\xff\xc3;");
        QTest::newRow("sequence cut by the final semicolon") << QByteArray("@000015;005;000003;a\xe2\x82;");
    }

    void parseFrameParseAgrees()
    {
        QFETCH(QByteArray, frame);
        const BridgeTelegram received(frame);
        const QString payload = received.GetPayload();
        // Valid text: a lone surrogate would not survive the way through UTF-8.
        const QByteArray utf8 = payload.toUtf8();
        QCOMPARE(QString::fromUtf8(utf8.constData(), utf8.size()), payload);
        // Builds a new frame from the fields just read, then parses that frame again.
        const BridgeTelegram again(BridgeTelegram(received.GetCommand(), received.GetSequence(), payload).GetFrame());
        QCOMPARE(again.GetPayload(), payload);
        QCOMPARE(again.GetCommand(), received.GetCommand());
        QCOMPARE(again.GetSequence(), received.GetSequence());
    }
};

LOKARION_TEST_MAIN(TestBridgeTelegram)
#include "tst_BridgeTelegram.moc"
