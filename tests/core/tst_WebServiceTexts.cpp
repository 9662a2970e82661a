/*
 * Checks the parsers and builders for the service's texts: VersionNumber::Parse and Compare,
 * LoginReply::Parse with its fail texts, and FormBody's percent-encoded body in the locale's
 * encoding.
 */
#include "FormBody.h"
#include "LoginReply.h"
#include "TestMain.h"
#include "VersionNumber.h"

#include <QTextCodec>

// The texts exchanged with the web service: version file, login reply, form bodies.
class TestWebServiceTexts : public QObject
{
    Q_OBJECT

private slots:
    void versionComparison_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("builtInAgainstServer");
        // Compare gives -1 when the built-in version is older than the server's.
        QTest::newRow("newer build, line feed") << "1.1.1.282\n" << -1;
        QTest::newRow("equal") << "1.1.1.279" << 0;
        QTest::newRow("older") << "1.1.1.99" << 1;
        // Joining the digits would make this 1120 < 111279, "up to date".
        QTest::newRow("newer minor, shorter") << "1.1.2.0" << -1;
        // A trailing part of 0 compares as equal to no part at all.
        QTest::newRow("missing parts count as 0") << "1.1.1.279.0" << 0;
        QTest::newRow("fewer parts, newer") << "2" << -1;
        QTest::newRow("fewer parts, older") << "1.1" << 1;
        // Blanks, tabs and CR LF around the version are ignored, but a blank inside it is not (see
        // "inner blank").
        QTest::newRow("blanks around") << " \t1.2.0.0\r\n" << -1;
        // Parts are compared as numbers, so 0279 equals 279.
        QTest::newRow("leading zeros") << "1.1.1.0279" << 0;
    }
    void versionComparison()
    {
        QFETCH(QString, server);
        QFETCH(int, builtInAgainstServer);
        const auto builtIn = VersionNumber::Parse("1.1.1.279");
        const auto published = VersionNumber::Parse(server);
        QVERIFY(builtIn && published);
        QCOMPARE(builtIn->Compare(*published), builtInAgainstServer);
        // Swapping the two sides must negate the result.
        QCOMPARE(published->Compare(*builtIn), -builtInAgainstServer);
    }

    void versionTextThatIsNoVersion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << " \n";
        QTest::newRow("html page") << "<html><body>Not here</body></html>";
        QTest::newRow("prefix v") << "v1.1.1.282";
        QTest::newRow("empty part") << "1..1";
        QTest::newRow("trailing dot") << "1.1.";
        QTest::newRow("sign") << "1.+1.1";
        QTest::newRow("negative") << "1.-1";
        QTest::newRow("inner blank") << "1. 1";
        QTest::newRow("second line") << "1.1\n2";
        // Only ASCII digits count; U+0663 is a digit to Unicode but is rejected here.
        QTest::newRow("arabic-indic digit") << QString("1.") + QChar(0x0663);
        // A part too large for its number type makes the whole text invalid rather than wrapping
        // around.
        QTest::newRow("too large") << "1.99999999999999999999999";
    }
    void versionTextThatIsNoVersion()
    {
        QFETCH(QString, text);
        // Parse gives a value that tests false when the text is no version.
        QVERIFY(!VersionNumber::Parse(text));
    }

    void loginReply_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("failText");
        QTest::addColumn<int>("userId");
        QTest::newRow("success with user id") << "Login=success\nUserID=42" << true << "" << 42;
        QTest::newRow("user id first, trailing line feed") << "UserID=7\nLogin=success\n" << true << "" << 7;
        // A later UserID line replaces an earlier one.
        QTest::newRow("last user id counts") << "UserID=1\nLogin=success\nUserID=2" << true << "" << 2;
        // An id that is not a number reads as 0, and the login still succeeds.
        QTest::newRow("user id not a number") << "Login=success\nUserID=abc" << true << "" << 0;
        QTest::newRow("other lines ignored") << "<p>\n\nName=x\nLogin=success" << true << "" << 0;
        QTest::newRow("failed") << "Login=failed" << false << "Login failed..." << 0;
        QTest::newRow("failed after user id") << "UserID=42\nLogin=failed" << false << "Login failed..." << 0;
        // A line with two equals signs gives "Wrong Format", even when a success line follows it.
        QTest::newRow("two equals signs") << "a=b=c\nLogin=success" << false << "Wrong Format" << 0;
        // Here the fail text is "Login failed...", not "Wrong Format": the Login line with a value
        // other than success comes before the malformed line.
        QTest::newRow("wrong format before failed login") << "Login=nope\na=b=c" << false << "Login failed..." << 0;
        QTest::newRow("empty") << "" << false << "Login failed..." << 0;
        QTest::newRow("no login line") << "UserID=42" << false << "Login failed..." << 0;
        // A Login key without "=" does not count as a login line.
        QTest::newRow("bare login key") << "Login\nUserID=3" << false << "Login failed..." << 0;
        QTest::newRow("bare user id key") << "UserID\nLogin=success" << true << "" << 0;
        // Only the exact value "success" counts.
        QTest::newRow("value case matters") << "Login=Success" << false << "Login failed..." << 0;
    }
    void loginReply()
    {
        QFETCH(QString, text);
        QFETCH(bool, success);
        QFETCH(QString, failText);
        QFETCH(int, userId);
        const LoginReply reply = LoginReply::Parse(text);
        QCOMPARE(reply.success, success);
        QCOMPARE(reply.failText, failText);
        QCOMPARE(reply.userId, userId);
    }

    void formBodyEncodesReservedCharacters()
    {
        const QByteArray body = FormBody().Add("userid", "a&b=c+d%e f").Add("userhash", "x~y.z-_").Bytes();
        // &, =, +, % and space are percent-encoded, with a space as %20 rather than "+"; ~ . - _
        // pass unchanged. Every pair, the last one included, ends with "&".
        QCOMPARE(body, QByteArray("userid=a%26b%3Dc%2Bd%25e%20f&userhash=x~y.z-_&"));
    }

    void formBodyUsesTheLocalEncoding_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("utf-8") << QByteArray("UTF-8") << QByteArray("name=M%C3%BCller%20%C3%84%C3%9F&");
        // Latin-1 gives one byte per letter (ü FC, Ä C4, ß DF), where UTF-8 gives two.
        QTest::newRow("latin-1") << QByteArray("ISO-8859-1") << QByteArray("name=M%FCller%20%C4%DF&");
    }
    void formBodyUsesTheLocalEncoding()
    {
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, expected);
        QTextCodec* previous = QTextCodec::codecForLocale();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(codec));
        const QByteArray body = FormBody().Add("name", QString::fromUtf8("Müller Äß")).Bytes();
        // The previous codec is restored before the comparison, so a failing QCOMPARE cannot leave
        // the changed locale codec in place for later tests.
        QTextCodec::setCodecForLocale(previous);
        QCOMPARE(body, expected);
    }

    void emptyFormBody()
    {
        QCOMPARE(FormBody().Bytes(), QByteArray());
        // An empty body has no "&"; a pair with an empty value still gets its "=" and "&".
        QCOMPARE(FormBody().Add("a", "").Bytes(), QByteArray("a=&"));
    }
};

LOKARION_TEST_MAIN(TestWebServiceTexts)
#include "tst_WebServiceTexts.moc"
