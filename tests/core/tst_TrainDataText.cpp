/*
 * Tests how a TrainDataText reader applies a colon-separated train text to a TrainData record, and
 * how EnteredText builds the matching text from entered values. Each case starts from the record
 * Before fills, so a field the text leaves alone keeps its marked value, and a rejected text
 * leaves the whole record as it was. Describe flattens both records into one string, so a failed
 * comparison shows which field differs. The reader carries the last good position from one Apply
 * to the next, so the distance cases feed several texts through one reader in order.
 */
#include "TestMain.h"
#include "TrainDataText.h"

// These declarations let QTest::addColumn and QFETCH carry whole TrainData and TrainDataIntern
// values as test data.
Q_DECLARE_METATYPE(TrainData)
Q_DECLARE_METATYPE(TrainDataIntern)

namespace {
// Every field of the record in one line, so that a failed comparison shows what differs.
QString Describe(const TrainData& d)
{
    const TrainDataIntern& i = d.intern;
    // The two-string arg fills %1 and %2 in one pass, so a placeholder such as "%1" inside a train
    // number is not filled again by a later arg.
    return QStringLiteral("pos %1/%2 grad %3 time %4:%5:%6 speed %7 v2 %8 v7 %9 doors %10/%11 loco %12 | ")
               .arg(d.latitude).arg(d.longitude).arg(d.gradient).arg(d.hour).arg(d.minute).arg(d.second)
               .arg(d.speed).arg(d.railSimValue2).arg(d.railSimValue7).arg(d.doorLeft).arg(d.doorRight)
               .arg(d.locoName)
           + QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12")
                 .arg(i.trainNumber, i.trainText).arg(i.runningDistance).arg(i.brakeType)
                 .arg(i.brakePercentage).arg(i.trainLength).arg(i.maxSpeed).arg(i.trainMass)
                 .arg(i.systemIndex).arg(i.extraValue1).arg(i.heatingVoltage).arg(i.extraValue2);
}

// A record with a value in every field that a text could overwrite.
TrainData Before()
{
    // Each value differs from the defaults that recordDefaults shows (hour -1, distance 0), so a
    // field a text sets and a field it wrongly resets both show up in Describe.
    TrainData d;
    d.latitude = 1.5f;
    d.longitude = 2.5f;
    d.gradient = 3.5f;
    d.hour = 4;
    d.minute = 5;
    d.second = 6;
    d.speed = 7;
    d.railSimValue2 = 8;
    d.railSimValue7 = 9;
    d.locoName = "Loco";
    d.intern.trainNumber = "old";
    d.intern.runningDistance = 10;
    return d;
}
}

class TestTrainDataText : public QObject
{
    Q_OBJECT

private slots:
    void recordDefaults()
    {
        const TrainData d;
        // After the two empty names, the intern defaults read in Describe's order: distance 0,
        // brake type 9, brake percentage 169, length 300, maximum speed 200, mass 200, system
        // index 0, extra value 0, heating voltage 1000, extra value 2.
        QCOMPARE(Describe(d), QStringLiteral("pos 0/0 grad 0 time -1:0:0 speed 0 v2 0 v7 0 doors 0/0 loco  | "
                                             "||0|9|169|300|200|200|0|0|1000|2"));
    }

    void apply_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<TrainData>("expected");

        TrainData six = Before();
        six.latitude = 50.5f;
        six.longitude = 8.25f;
        six.gradient = -0.5f;
        six.hour = 12;
        six.minute = 34;
        six.second = 56;
        // Six fields set position, gradient and time only; speed and the two rail values keep
        // Before's 7, 8 and 9.
        QTest::newRow("6 fields leave speed") << "50.5:8.25:-0.5:12:34:56" << true << six;

        TrainData nine = six;
        nine.speed = 44.5f;
        nine.railSimValue2 = 0.75f;
        nine.railSimValue7 = 3;
        // Nine fields also take speed, value 2 and value 7.
        QTest::newRow("9 fields") << "50.5:8.25:-0.5:12:34:56:44.5:0.75:3" << true << nine;

        TrainData emptySpeed = nine;
        emptySpeed.speed = 0;
        emptySpeed.railSimValue7 = 0;  // "3.9" is no integer
        // An empty speed field reads as 0; it does not keep the old speed.
        QTest::newRow("9 fields, empty speed") << "50.5:8.25:-0.5:12:34:56::0.75:3.9" << true << emptySpeed;

        TrainData bridge = six;
        bridge.intern.trainNumber = "IC 2023";
        bridge.intern.trainText = "Text a";
        bridge.intern.runningDistance = 1500.5f;
        bridge.intern.brakeType = 7;
        bridge.intern.brakePercentage = 150;
        bridge.intern.trainLength = 400;
        bridge.intern.maxSpeed = 160;
        bridge.intern.trainMass = 650;
        // In a 17-field text, fields 7 to 9 (99, 98, 97) are not taken, and fields 10 to 17 fill
        // the intern values. The reader has no earlier position, so the distance is exactly the
        // text's 1500.5 with no step added.
        QTest::newRow("17 fields leave speed and values")
            << "50.5:8.25:-0.5:12:34:56:99:98:97:IC 2023:Text a:1500.5:7:150:400:160:650" << true << bridge;

        TrainData garbage = Before();
        garbage.latitude = garbage.longitude = garbage.gradient = 0;
        garbage.hour = garbage.minute = garbage.second = 0;
        // Words, a decimal comma, "12h", a lone 0xff byte and an empty field all read as 0, and
        // the text still counts as applied because it has six fields.
        QTest::newRow("not numbers read as 0") << "north:east:1,5:12h:\xff:" << true << garbage;

        // Only 6, 9 or 17 fields are accepted; these lengths around them, and the empty text,
        // leave the record untouched.
        for (const char* text : {"", "50", "50:8:0:1:2", "50:8:0:1:2:3:4", "50:8:0:1:2:3:4:5",
                                 "50:8:0:1:2:3:4:5:6:7", "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16",
                                 "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17:18"}) {
            // An empty text still splits into one field, so its row is named "1 fields ignored".
            const int count = QString(text).split(':').size();
            QTest::newRow(qPrintable(QStringLiteral("%1 fields ignored").arg(count))) << text << false << Before();
        }
    }

    void apply()
    {
        QFETCH(QString, text);
        QFETCH(bool, applied);
        QFETCH(TrainData, expected);
        TrainDataText reader;
        TrainData data = Before();
        QCOMPARE(reader.Apply(text, data), applied);
        QCOMPARE(Describe(data), Describe(expected));
    }

    void runningDistance_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<float>("km");
        const QString bridge = "51:8:0:1:2:3:0:0:0:::1000:9:169:300:200:200";
        QTest::newRow("first text adds nothing") << QStringList{"50:8:0:1:2:3"} << 0.0f;
        QTest::newRow("same position adds 0") << QStringList{"50:8:0:1:2:3", "50:8:0:1:2:4"} << 0.0f;
        QTest::newRow("one degree north") << QStringList{"50:8:0:1:2:3", "51:8:0:1:2:4"} << 111.31949f;
        QTest::newRow("steps add up")
            << QStringList{"50:8:0:1:2:3", "51:8:0:1:2:4:0:0:0", "52:8:0:1:2:5"} << 222.63898f;
        // 1111.31949 is the bridge's field value 1000 plus the 111.31949 step from 50 to 51
        // degrees: the distance is taken from the text and the step is added on top.
        QTest::newRow("17 fields: field 11, then the step") << QStringList{"50:8:0:1:2:3", bridge} << 1111.31949f;
        // A five-field text is rejected, so it neither adds a step nor becomes the reference
        // position.
        QTest::newRow("ignored text adds nothing") << QStringList{"50:8:0:1:2:3", "51:8:0:1:2"} << 0.0f;
        // The step onto the equator counts, the one after it does not.
        QTest::newRow("train on latitude 0")
            << QStringList{"50:8:0:1:2:3", "0:8:0:1:2:4", "1:8:0:1:2:5"} << 5565.9746f;
        // One bad coordinate is passed over; the last good position stays the reference.
        QTest::newRow("nan between") << QStringList{"50:8:0:1:2:3", "nan:8:0:1:2:4", "51:8:0:1:2:5"} << 111.31949f;
        // The half-degree position with a nan longitude is skipped, so the step is counted from 50
        // to 51 degrees, giving 111.31949 and not two half steps.
        QTest::newRow("nan longitude") << QStringList{"50:8:0:1:2:3", "50.5:nan:0:1:2:4", "51:8:0:1:2:5"} << 111.31949f;
        // An infinite first latitude never becomes a reference, so the first good position, 50,
        // starts the count.
        QTest::newRow("inf first") << QStringList{"inf:8:0:1:2:3", "50:8:0:1:2:4", "51:8:0:1:2:5"} << 111.31949f;
    }

    void runningDistance()
    {
        QFETCH(QStringList, texts);
        QFETCH(float, km);
        TrainDataText reader;
        TrainData data;
        for (const QString& text : texts)
            reader.Apply(text, data);
        // QCOMPARE on floats allows a small relative difference, so the expected kilometres need
        // not match to the last bit.
        QCOMPARE(data.intern.runningDistance, km);
    }

    void lastPositionOutlivesTheRecord()
    {
        // The reader, not the record, keeps the last position: a new record (or a reconnect)
        // still gets the step from where the train was last seen.
        TrainDataText reader;
        TrainData first;
        reader.Apply("50:8:0:1:2:3", first);
        TrainData second;
        reader.Apply("51:8:0:1:2:4", second);
        // The second record starts at distance 0, so its distance is the one-degree step alone.
        QCOMPARE(second.intern.runningDistance, 111.31949f);
    }

    void enteredText_data()
    {
        QTest::addColumn<TrainDataIntern>("intern");
        QTest::addColumn<QString>("text");
        // Defaults give two empty names followed by distance, brake type, brake percentage,
        // length, maximum speed and mass; the fields after mass are not part of the text.
        QTest::newRow("defaults") << TrainDataIntern() << "::0:9:169:300:200:200";
        TrainDataIntern entered;
        entered.trainNumber = "RJ %1 66";
        entered.trainText = QString::fromUtf8("Wien Hbf – Zürich");
        entered.runningDistance = 1234.5678f;
        entered.brakeType = 3;
        entered.brakePercentage = 121;
        entered.trainLength = 205;
        entered.maxSpeed = 230;
        entered.trainMass = 590;
        entered.systemIndex = 2;  // not part of the text
        QTest::newRow("entered") << entered
                                 << QString::fromUtf8("RJ %1 66:Wien Hbf – Zürich:1234.57:3:121:205:230:590");
        TrainDataIntern far;
        far.runningDistance = 1e6f;
        // At six significant digits, 1e6 can only be written in exponent form.
        QTest::newRow("six digits at most") << far << "::1e+06:9:169:300:200:200";
    }

    void enteredText()
    {
        QFETCH(TrainDataIntern, intern);
        QFETCH(QString, text);
        QCOMPARE(TrainDataText::EnteredText(intern), text);
    }

    void enteredTextFillsTheBridgeFields()
    {
        // What job 14 sends is what fields 9 to 16 of the bridge's answer bring back.
        TrainDataIntern entered;
        entered.trainNumber = "ICE 75";
        entered.trainText = "Halt in Fulda";
        entered.runningDistance = 42.5f;
        entered.brakeType = 5;
        entered.trainMass = 850;
        TrainDataText reader;
        TrainData data;
        // Nine zero fields in front make the text 17 fields long, so Apply accepts it. Position
        // 0,0 is the reader's first, so no step is added to the entered 42.5.
        QVERIFY(reader.Apply("0:0:0:0:0:0:0:0:0:" + TrainDataText::EnteredText(entered), data));
        QCOMPARE(TrainDataText::EnteredText(data.intern), TrainDataText::EnteredText(entered));
    }
};

LOKARION_TEST_MAIN(TestTrainDataText)
#include "tst_TrainDataText.moc"
