// The cab displays draw with the faces the program brings, whatever fonts a machine has:
// every widget of every display family resolves to a bundled face even when the desktop's
// font is another, and a display renders the same pixels under two different font sets.

#include "CabDisplayFamilies.h"
#include "CabFaces.h"
#include "TestMain.h"

#include <QFontInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

const QString DejaVu = "/usr/share/fonts/truetype/dejavu";
const QStringList Urw = {"/usr/share/fonts/opentype/urw-base35", "/usr/share/fonts/type1/urw-base35",
                         "/usr/share/fonts/type1/gsfonts"};
const QString Liberation = "/usr/share/fonts/truetype/liberation2";

// A fontconfig file with only these font folders, the system's rules and a cache of its own;
// `preferredSans` comes first for "sans-serif", as on a desktop that chose it.
QString WriteFontConfig(const QString& folder, const QStringList& fontDirs, const QString& preferredSans)
{
    QString text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    for (const QString& dir : fontDirs)
        text += "  <dir>" + dir + "</dir>\n";
    text += "  <cachedir>" + folder + "/cache</cachedir>\n";
    text += "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n";
    if (!preferredSans.isEmpty())
        text += "  <match target=\"pattern\"><test name=\"family\"><string>sans-serif</string></test>"
                "<edit name=\"family\" mode=\"prepend_first\" binding=\"strong\"><string>"
                + preferredSans + "</string></edit></match>\n";
    text += "</fontconfig>\n";
    QDir().mkpath(folder);
    QFile file(folder + "/fonts.conf");
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size())
        return QString();
    return file.fileName();
}

// Runs the renderer under `fontConfig` into `folder`; an empty text when it worked.
QString Render(const QString& fontConfig, const QString& folder)
{
    QDir().mkpath(folder);
    QProcess renderer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FONTCONFIG_FILE", fontConfig);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    renderer.setProcessEnvironment(environment);
    renderer.setProcessChannelMode(QProcess::MergedChannels);
    renderer.start(CAB_DISPLAY_RENDER, {folder});
    if (!renderer.waitForFinished(120000) || renderer.exitStatus() != QProcess::NormalExit || renderer.exitCode() != 0)
        return "renderer failed: " + QString::fromLocal8Bit(renderer.readAll());
    return QString();
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}

// The faces a cab display may draw with: the bundled ones and the LED font.
bool Bundled(const QFont& font)
{
    const QString family = QFontInfo(font).family();
    return family == CabFaces::Sans() || family == CabFaces::Mono() || family.startsWith("DSEG7");
}

// Names of the widgets and scene texts of `window` that draw with another face.
QStringList ForeignFaces(QWidget* window)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    QStringList foreign;
    for (const QGraphicsView* view : window->findChildren<QGraphicsView*>()) {
        if (!view->scene())
            continue;
        for (QGraphicsItem* item : view->scene()->items()) {
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item); proxy && proxy->widget()) {
                widgets << proxy->widget() << proxy->widget()->findChildren<QWidget*>();
            } else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item); simple && !Bundled(simple->font())) {
                foreign << "scene text \"" + simple->text() + "\": " + QFontInfo(simple->font()).family();
            } else if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item); rich && !Bundled(rich->font())) {
                foreign << "scene text \"" + rich->toPlainText() + "\": " + QFontInfo(rich->font()).family();
            }
        }
    }
    for (QWidget* widget : widgets)
        if (!Bundled(widget->font()))
            foreign << widget->metaObject()->className() + QString(" ") + widget->objectName() + ": "
                           + QFontInfo(widget->font()).family();
    return foreign;
}

}

class TestCabDisplayFaces : public QObject
{
    Q_OBJECT

    QTemporaryDir pictures;

private slots:
    void initTestCase()
    {
        QVERIFY(pictures.isValid());
        for (const QString& dir : QStringList{DejaVu, Liberation} + Urw.mid(0, 1))
            QVERIFY2(QDir(dir).exists(), qPrintable(dir + " is missing: run scripts/install-deps.sh"));
        // A machine with DejaVu alone, and a desktop with the printing fonts and Liberation
        // installed whose sans is Nimbus Sans.
        const QString plain = WriteFontConfig(pictures.path() + "/plain", {DejaVu}, QString());
        const QString full = WriteFontConfig(pictures.path() + "/full", QStringList{DejaVu, Liberation} + Urw,
                                             "Nimbus Sans");
        QVERIFY(!plain.isEmpty() && !full.isEmpty());
        QString error = Render(plain, pictures.path() + "/plain");
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = Render(full, pictures.path() + "/full");
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void desktopFontsDiffer()
    {
        // Otherwise the comparison below could not see a display that takes the desktop's font.
        const QString plain = ReadText(pictures.path() + "/plain/desktop.txt");
        const QString full = ReadText(pictures.path() + "/full/desktop.txt");
        QVERIFY(!plain.isEmpty());
        QVERIFY2(plain != full, qPrintable(plain + " and " + full));
    }

    // At the size a display opens with and at its minimum: the same size and the same picture.
    void samePixelsWithAnyFonts_data()
    {
        QTest::addColumn<QString>("family");
        for (const CabDisplayFamilies::Family& family : CabDisplayFamilies::All()) {
            QTest::newRow(family.name) << QString(family.name);
            QTest::addRow("%s at its minimum", family.name) << QString(family.name) + " minimum";
        }
    }
    void samePixelsWithAnyFonts()
    {
        QFETCH(QString, family);
        const QImage plain(pictures.path() + "/plain/" + family + ".png");
        const QImage full(pictures.path() + "/full/" + family + ".png");
        QVERIFY(!plain.isNull() && !full.isNull());
        QCOMPARE(full.size(), plain.size());
        const int differing = DifferingPixels(plain.convertToFormat(QImage::Format_RGB32),
                                              full.convertToFormat(QImage::Format_RGB32));
        if (differing > 0) {
            plain.save(QDir::tempPath() + "/cabfaces-plain-" + family + ".png");
            full.save(QDir::tempPath() + "/cabfaces-full-" + family + ".png");
        }
        QCOMPARE(differing, 0);
    }

    void everyWidgetHasABundledFace_data()
    {
        QTest::addColumn<QString>("family");
        for (const CabDisplayFamilies::Family& family : CabDisplayFamilies::All())
            QTest::newRow(family.name) << QString(family.name);
    }
    void everyWidgetHasABundledFace()
    {
        QFETCH(QString, family);
        // A desktop font no display may take, so that a widget inheriting it is seen.
        const QFont original = QApplication::font();
        QApplication::setFont(QFont("DejaVu Serif", 13));
        for (const CabDisplayFamilies::Family& entry : CabDisplayFamilies::All()) {
            if (family != entry.name)
                continue;
            CabDisplayFamilies data;
            std::unique_ptr<QWidget> window(data.Open(entry));
            const QStringList foreign = ForeignFaces(window.get());
            QApplication::setFont(original);
            QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join("\n")));
        }
        QApplication::setFont(original);
    }
};

LOKARION_TEST_MAIN(TestCabDisplayFaces)
#include "tst_CabDisplayFaces.moc"
