#include "IniValueScanner.h"
#include "TestMain.h"

#include <QSettings>
#include <QTemporaryDir>

class TestIniValueScanner : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void serialisedValues_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("serialised");
        // What the settings class writes for texts: nothing to find.
        QTest::newRow("plain") << QByteArray("[BR 101]\nfilename=br101.cfg\nlocos\\1\\loco=A\nlocos\\size=1\n") << false;
        QTest::newRow("text starting with @") << QByteArray("[a]\nloco=@@Variant(\\0\\0\\0\\v)\n") << false;
        QTest::newRow("@ inside a text") << QByteArray("[a]\nloco=x@Variant(1)\n") << false;
        QTest::newRow("umlaut escape") << QByteArray("[a]\nloco=M\\xfcller\n") << false;
        QTest::newRow("escaped backslash before x40") << QByteArray("[a]\nloco=\\\\x40Variant(1)\n") << false;
        QTest::newRow("other marker") << QByteArray("[a]\nloco=@ByteArray(abc)\n") << false;
        // A marker inside a value is no value: only the start of a value or list element counts.
        QTest::newRow("quoted leading blank") << QByteArray("[main]\nnickname=\" @Variant(\"\n") << false;
        QTest::newRow("quoted comma") << QByteArray("[main]\nnickname=\"Anna, @DateTime(x)\"\n") << false;
        QTest::newRow("after a blank inside") << QByteArray("[a]\nloco=Addon:Lok @Variant(2):Lok\n") << false;
        QTest::newRow("after an escaped line break") << QByteArray("[a]\nloco=x\\n@Variant(1)\n") << false;
        QTest::newRow("in a comment") << QByteArray("[a]\n; k=@Variant(1)\nk=1\n") << false;
        QTest::newRow("in a section name") << QByteArray("[@Variant(1)]\nk=1\n") << false;
        QTest::newRow("in a key") << QByteArray("[a]\nx@Variant(=1\n") << false;
        // A blank before the closing quote keeps the next text inside the element.
        QTest::newRow("quoted blank then text") << QByteArray("[a]\nk=\" \"@Variant(1)\n") << false;
        // Every spelling the reader turns into a serialised value.
        QTest::newRow("literal") << QByteArray("[a]\nfilename=@Variant(\\0\\0\\0\\v\\xff\\xff\\xff\\xff)\n") << true;
        QTest::newRow("date and time") << QByteArray("[a]\nfilename=@DateTime(\\0)\n") << true;
        QTest::newRow("hex escape") << QByteArray("[a]\nfilename=\\x40Variant(1)\n") << true;
        QTest::newRow("long hex escape cut to 16 bits") << QByteArray("[a]\nfilename=\\x10040Variant(1)\n") << true;
        QTest::newRow("octal escape") << QByteArray("[a]\nfilename=\\100Variant(1)\n") << true;
        QTest::newRow("inside quotes") << QByteArray("[a]\nfilename=\"@Var\"iant(1)\n") << true;
        QTest::newRow("line continuation") << QByteArray("[a]\nfilename=@Var\\\niant(1)\n") << true;
        QTest::newRow("continuation with CR LF") << QByteArray("[a]\r\nfilename=@Var\\\r\niant(1)\r\n") << true;
        QTest::newRow("second list element") << QByteArray("[a]\nfilename=x, @Variant(1)\n") << true;
        QTest::newRow("blank after the equals sign") << QByteArray("[a]\nfilename = @Variant(1)\n") << true;
        QTest::newRow("escape at the very end") << QByteArray("[a]\nfilename=x\\") << false;
        // Escapes that the reader drops, so that what stands around them closes up.
        QTest::newRow("hex escape without digits") << QByteArray("[a]\nfilename=@Variant\\x(1)\n") << true;
        QTest::newRow("unknown letter escape") << QByteArray("[a]\nfilename=@\\VVariant(1)\n") << true;
        QTest::newRow("dropped escape before the value") << QByteArray("[a]\nfilename=\\q@Variant(1)\n") << true;
        QTest::newRow("continuation with LF CR") << QByteArray("[a]\n\rfilename=@Var\\\n\riant(1)\n\r") << true;
        QTest::newRow("escaped at sign is dropped") << QByteArray("[a]\nloco=\\@Variant(1)\n") << false;

        QTest::newRow("second line of a quoted value") << QByteArray("[a]\nk=\"x\nk2=\", @Variant(1)\n") << true;
        QTest::newRow("after a comment line") << QByteArray("[a]\n;c\nk=@Variant(1)\n") << true;
        QTest::newRow("after closing quote and blanks") << QByteArray("[a]\nk=\"\"  @Variant(1)\n") << true;
        QTest::newRow("quoted element") << QByteArray("[a]\nk=x, \"@Variant(1)\"\n") << true;
        QTest::newRow("tab before the value") << QByteArray("[a]\nk=\t@Variant(1)\n") << true;
        // A file with a byte-order mark is read through the UTF-8 decoder, which drops a mark
        // at the start of each stretch it decodes.
        QTest::newRow("byte-order mark before the value")
            << QByteArray("\xEF\xBB\xBF[a]\nk=\xEF\xBB\xBF@Variant(1)\n") << true;
        QTest::newRow("fuzz finding") << QByteArray("[!]\nloco=x, \\x10040Variant\\x(\\0\\0\\0\\t\\x7f\\\xacxff\\xff)\n")
                                      << true;
    }

    void serialisedValues()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, serialised);
        QCOMPARE(IniValueScanner::HoldsSerialisedValue(text), serialised);
    }

    // The scanner's view must match the reader's: every spelling it finds really is read as
    // a serialised value (here a harmless one, the number 5).
    void readerAgrees_data()
    {
        QTest::addColumn<QByteArray>("value");
        const QByteArray five = "Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)";
        QTest::newRow("literal") << "@" + five;
        QTest::newRow("hex escape") << "\\x40" + five;
        QTest::newRow("long hex escape") << "\\x10040" + five;
        QTest::newRow("octal escape") << "\\0100" + five;
        QTest::newRow("quotes") << "\"\"@" + five;
        QTest::newRow("line continuation") << "@\\\n" + five;
        QTest::newRow("hex escape without digits") << "@Variant\\x(" + five.mid(8);
        QTest::newRow("unknown letter escape") << "@\\V" + five;
        QTest::newRow("dropped escape before the value") << "\\q@" + five;
        QTest::newRow("continuation with LF CR") << "@\\\n\r" + five;
        QTest::newRow("after closing quote") << "\"\" @" + five;
    }

    void readerAgrees()
    {
        QFETCH(QByteArray, value);
        const QByteArray text = "[a]\nk=" + value + "\n";
        QVERIFY(IniValueScanner::HoldsSerialisedValue(text));
        const QString path = dir.filePath(QString("%1.ini").arg(QTest::currentDataTag()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("a/k"), QVariant(5));
    }

    // A file that starts with a byte-order mark is decoded as UTF-8, stretch by stretch, and
    // the decoder drops a mark at a stretch's start: the value then starts with the marker.
    void readerDropsAByteOrderMarkBeforeAValue()
    {
        const QByteArray text = "\xEF\xBB\xBF[a]\nk=\xEF\xBB\xBF@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)\n";
        QVERIFY(IniValueScanner::HoldsSerialisedValue(text));
        const QString path = dir.filePath("bom.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Deserialised: a number, no text.
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("a/k").type(), QVariant::Int);
    }

    // What the scanner lets pass, the reader reads as text: a marker that does not start a
    // value or element is not deserialised.
    void readerReadsText_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("quoted leading blank") << QByteArray("\" @Variant(x)\"") << " @Variant(x)";
        QTest::newRow("quoted comma") << QByteArray("\"Anna, @DateTime(x)\"") << "Anna, @DateTime(x)";
        QTest::newRow("blank inside") << QByteArray("Lok @Variant(x)") << "Lok @Variant(x)";
        QTest::newRow("escaped line break") << QByteArray("x\\n@Variant(x)") << "x\n@Variant(x)";
    }

    void readerReadsText()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        const QByteArray ini = "[a]\nk=" + value + "\n";
        QVERIFY(!IniValueScanner::HoldsSerialisedValue(ini));
        const QString path = dir.filePath(QString("text-%1.ini").arg(QTest::currentDataTag()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
        file.close();
        const QVariant read = QSettings(path, QSettings::IniFormat).value("a/k");
        QCOMPARE(read.type(), QVariant::String);
        QCOMPARE(read.toString(), text);
    }

    // Nothing the settings class writes for texts is taken for a serialised value.
    void writtenTextsPass()
    {
        const QString path = dir.filePath("written.ini");
        {
            QSettings settings(path, QSettings::IniFormat);
            const QStringList texts = {"@Variant(\\0\\0\\0\\v)", "@DateTime(x)", "x@Variant(1)", "Lok mit Ümlaut",
                                       "\\x40Variant(1)", "\"@Variant(1)\"", "a;b,c=d", " @Variant(",
                                       "Anna, @DateTime(x)", "Addon:Lok @Variant(2):Lok", "x\n@Variant(1)",
                                       "\t@Variant(1) ", "a, \"@Variant(1)\""};
            for (int i = 0; i < texts.size(); ++i)
                settings.setValue(QString("g/k%1").arg(i), texts[i]);
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!IniValueScanner::HoldsSerialisedValue(file.readAll()));
    }
};

LOKARION_TEST_MAIN(TestIniValueScanner)
#include "tst_IniValueScanner.moc"
