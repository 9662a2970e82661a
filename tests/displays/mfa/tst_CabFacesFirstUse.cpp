// A window built in a process whose main() never registered the bundled faces (a tool, a test),
// on a machine without fonts of its own: the first use of the faces registers them, and the
// window draws with them, not with whatever the machine would put in their place. The tool's
// window comes first: in it the faces are first used by CabFaces::Adopt.

#include "CabFaces.h"
#include "TestMain.h"
#include "WidgetMFA_BR101.h"
#include "WidgetMFA_BR155.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

class TestCabFacesFirstUse : public QObject
{
    Q_OBJECT

private slots:
    void windowRegistersTheFaces_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("a window of a tool") << "plain";
        QTest::newRow("BR 101") << "BR101";
        QTest::newRow("BR 155, with its Quartz digits") << "BR155";
    }
    void windowRegistersTheFaces()
    {
        QFETCH(QString, form);
        std::unique_ptr<QWidget> window;
        if (form == "plain") {
            // Nothing but the desktop's font, until the faces are adopted.
            window = std::make_unique<QWidget>();
            new QLabel("Zugkraft", window.get());
            CabFaces::Adopt(window.get());
        } else if (form == "BR101") {
            window = std::make_unique<WidgetMFA_BR101>(nullptr, nullptr);
        } else {
            window = std::make_unique<WidgetMFA_BR155>(nullptr, nullptr);
        }
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // The first application fonts of this process are the bundled ones.
        QCOMPARE(QFontDatabase::applicationFontFamilies(0), QStringList{"Liberation Sans"});
        // Every widget draws with a face the program brings.
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window.get());
        for (QWidget* widget : widgets) {
            const QFontInfo face(widget->font());
            QVERIFY2(face.family() == "Liberation Sans" || face.family() == "Liberation Mono"
                         || face.family().startsWith("DSEG"),
                     qPrintable(widget->objectName() + ": " + face.family()));
        }
    }
};

// Unlike the other tests, the faces are not registered before the window is made, and the
// machine's own fonts are out of reach: a font configuration that lists no font folder.
int main(int argc, char** argv)
{
    PrepareTestProcess();
    QTemporaryDir fonts;
    const QString config = fonts.filePath("fonts.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><dir>"
               + QDir(fonts.filePath("none")).absolutePath().toUtf8() + "</dir><cachedir>"
               + fonts.filePath("cache").toUtf8() + "</cachedir></fontconfig>\n");
    file.close();
    qputenv("FONTCONFIG_FILE", config.toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("Lokarion");
    TestCabFacesFirstUse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CabFacesFirstUse.moc"
