/*
 * Exercises the LokarionMain window with Qt Test: each slot builds a fresh window through Make,
 * acts on it through its members, its child widgets and actions found by object name, and the test
 * hooks of the in-memory credential store, Clock, ScreenInfo and ScreenFit. It then checks the
 * form, the status bar, the log pane, the log file, the settings file and the stored credentials.
 * init and cleanup run around every slot and put these hooks and the settings file back into a
 * known state, so the slots do not depend on their order. Slots ending in _data supply rows for
 * the slot of the same name. The close tests answer the modal boxes that close runs from timers or
 * a ModalBoxAnswerer, since close returns only when those boxes are done.
 */
#include "AppSettings.h"
#include "Clock.h"
#include "CredentialCall.h"
#include "DlgSettings.h"
#include "DebugOutputCapture.h"
#include "InMemoryCredentialStore.h"
#include "ConfiguredValuesAnswer.h"
#include "DisplayOpener.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "ScaledApplicationFont.h"
#include "ScreenFit.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSslSocket>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <memory>

namespace {
// Pane lines begin with two digits each for hours, minutes and seconds, three for milliseconds,
// then a space; kept as regular-expression text so it can be joined with an escaped line.
const QString paneStamp = QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d ");
// File lines begin with day, month, four-digit year and the time with milliseconds, then "-"
// directly before the text; hence the file checks look for "-" + text + "\n".
const QString fileStamp = QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d-");
// The refusal box text for an open display; rows of closeIsRefused join it to the title with "|",
// the shape the answerer's record is compared in.
const QString refusalMtd = QStringLiteral("Bitte alle Anzeigen schliessen,\nbevor Lokarion beendet werden kann.");

// Gives an empty string when the file cannot be opened, so a missing file makes a contains check
// false instead of stopping the slot.
QString ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Decoded with the local 8-bit codec.
    return QString::fromLocal8Bit(file.readAll());
}

// The one log path every slot checks; logFileKeepsItsNameWhenTheWorkFolderChanges relies on the
// file staying here after the work-folder setting changes.
QString LogPath() { return TestSettingsFile::WorkFolder() + "/lokarion.log"; }

// The names of a menu's or tool bar's entries in order, "|" for a separator.
QString Entries(const QWidget* container)
{
    // One name per action, so an action without an object name shows as an empty entry between two
    // commas.
    QStringList names;
    for (const QAction* action : container->actions())
        names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return names.join(',');
}
}

// One slot per behaviour of the main window; a data-driven slot runs once per row of its _data
// slot, with init and cleanup around each row.
class TestLokarionMain : public QObject
{
    Q_OBJECT

private:
    // Owns the window under test; cleanup resets it after each slot so no window outlives the slot
    // that made it.
    std::unique_ptr<LokarionMain> window;

    LokarionMain* Make()
    {
        // The new window is built before the previous one is released, so for a moment both exist;
        // slots that need the old window's destructor to finish its writes call window.reset()
        // before Make.
        window = std::make_unique<LokarionMain>();
        return window.get();
    }
    // Widgets and actions are found by their object names, which the form fixes.
    template <typename T>
    T* Child(const char* name)
    {
        // findChild searches all descendants, so widgets inside group boxes, layouts and the tool
        // bar are found; the first match by name is returned.
        T* child = window->findChild<T*>(name);
        // qFatal ends the whole test run, not only this slot, so a renamed widget or action stops
        // every later check at once.
        if (!child)
            qFatal("no %s in the main window", name);
        return child;
    }
    QAction* Action(const char* name) { return Child<QAction>(name); }
    // Needs Make to have run; this is the settings object the window reads at start and the slots
    // change directly.
    AppSettings& Settings() { return *window->settings; }
    // One entry per line of the pane; a logged text with its own line break spans two entries, as
    // multiLineTextIsKept expects.
    QStringList PaneLines() { return Child<QPlainTextEdit>("plainTextEdit_debug")->toPlainText().split('\n'); }

    // The window shown, and a new user hash entered in the settings: its write waits for the
    // keyring.
    void ShowAndEnterHash()
    {
        Make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The dialog lives on the stack and is gone when this returns; the credential write its
        // accept starts stays in the store, which the callers check through WaitingWrite.
        DlgSettings dialog(&Settings(), window.get());
        dialog.findChild<QLineEdit*>("lineEdit_userhash")->setText("new-hash");
        // Whether the write finishes, fails or waits is set beforehand on the credential store by
        // the caller, here through SetWritesWait.
        dialog.accept();
    }

private slots:
    void init()
    {
        // Every slot starts with an empty credential store, equal physical and logical dpi, a
        // freshly written settings file and no log file from an earlier slot.
        InMemoryCredentialStore::Instance()->Clear();
        // 96 over 96 gives a tool-bar icon scale of exactly 1.
        ScreenInfo::SetOverride({96.0, 96.0});
        TestSettingsFile::Write();
        QFile::remove(LogPath());
    }

    void cleanup()
    {
        // The window goes first, while the clock and screen hooks still hold, so its destructor
        // runs under the same conditions as the slot.
        window.reset();
        Clock::ClearFixedTime();
        ScreenInfo::ClearOverride();
        // Put back to 1920 x 1080 rather than cleared: frameInsideTheScreen clears it on a real X
        // screen and the address slots narrow it, and the next slot must again see the same room.
        ScreenFit::SetAvailableOverride(QRect(0, 0, 1920, 1080));
    }

    void firstStartShowsTheForm()
    {
        TestSettingsFile::Remove();
        Make();
        QCOMPARE(window->windowTitle(), QString("Lokarion x64"));
        // 497 x 303 is the size the window takes when no saved geometry exists.
        QCOMPARE(window->size(), QSize(497, 303));
        QCOMPARE(window->objectName(), QString("LokarionMainClass"));
        QVERIFY(!window->windowIcon().isNull());

        QCOMPARE(window->connectionLabel->text(), QString("Raildriver not connected"));
        QCOMPARE(window->versionLabel->text(), QString("v"));
        QVERIFY(window->queueLabel->text().isEmpty());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Left to right: connection, version, queue.
        const QList<QLabel*> labels = {window->connectionLabel, window->versionLabel, window->queueLabel};
        for (int i = 0; i < labels.size(); ++i) {
            QCOMPARE(labels[i]->parentWidget(), Child<QStatusBar>("statusBar"));
            // A third of the window, or the widest text the label shows when that is wider.
            QVERIFY(labels[i]->minimumWidth() >= 497 / 3);
            // Each label must end before the next one begins, which checks both their order and
            // that no two overlap.
            if (i > 0)
                QVERIFY(labels[i - 1]->geometry().right() < labels[i]->geometry().left());
        }

        // The network box is disabled for the default interface type, as the "library" row of
        // interfaceTypeAtStart also expects.
        QVERIFY(!Child<QGroupBox>("groupBox")->isEnabled());
        QCOMPARE(Child<QGroupBox>("groupBox")->title(), QString("Network"));
        QCOMPARE(Child<QGroupBox>("groupBox_2")->title(), QString("Verbindung zum TS/Kestrelink"));
        QCOMPARE(Child<QLineEdit>("lineEdit_ip")->text(), QString("127.0.0.1"));
        QCOMPARE(Child<QLineEdit>("lineEdit_port")->text(), QString("47812"));
        QCOMPARE(Child<QLineEdit>("lineEdit_loconame")->placeholderText(), QString("Loco name"));
        QVERIFY(Child<QLineEdit>("lineEdit_loconame")->isReadOnly());
        QVERIFY(Child<QPlainTextEdit>("plainTextEdit_debug")->isReadOnly());
        QCOMPARE(Child<QPushButton>("pushButton_clientStartStop")->text(), QString("Start"));

        QVERIFY(!Action("actionControllerliste_speichern")->isEnabled());
        QVERIFY(!Action("action_overview_controllerlist")->isEnabled());
        QVERIFY(!Action("action_openMFA")->isEnabled());
        QVERIFY(!Action("action_openwidgetMTD")->isEnabled());
        QVERIFY(Action("actionToolEbuLa")->isEnabled());
        // The poll timer is idle at start; closeWritesTheSettings starts it by hand to check that
        // close stops it.
        QVERIFY(!window->pollTimer->isActive());
        QVERIFY(!window->styleSheet().isEmpty());

        // The work folder's seven folders, then both TLS lines, all at level 1, the default
        // lowest level shown.
        const QStringList pane = PaneLines();
        // Seven folder lines, then two OpenSSL lines: the version the program was built against
        // and the version loaded at run time.
        QCOMPARE(pane.size(), 9);
        QCOMPARE(pane.filter(QRegularExpression(" \\(Main\\) - Folder (created|founded): ")).size(), 7);
        QVERIFY(pane[7].endsWith(" OpenSSL Lib:" + QSslSocket::sslLibraryBuildVersionString()));
        QVERIFY(pane[8].endsWith(" " + QSslSocket::sslLibraryVersionString()));
        // Nothing asked for a log file, so none is made.
        QVERIFY(!QFile::exists(QFileInfo(Settings().FileName()).absolutePath() + "/lokarion.log"));
    }

    // The status bar's texts whole at 96 dpi and with the fonts of a 144 dpi screen: each
    // label as wide as the widest text it shows, none over the next, the version whole; the
    // address typed named whole while connecting, up to a 40-character host name, and the
    // version and queue where they stand whatever the connection says.
    void statusBarTextsWhole_data()
    {
        // 1.5 gives the fonts of a 144 dpi screen while the dpi override stays at 96.
        QTest::addColumn<double>("fontScale");
        QTest::addColumn<QString>("host");
        const QString longHost = "zugsim-rechner-im-obergeschoss.fritz.box";
        QCOMPARE(longHost.size(), 40);
        QTest::newRow("96 dpi") << 1.0 << "127.0.0.1";
        QTest::newRow("144 dpi") << 1.5 << "127.0.0.1";
        QTest::newRow("96 dpi, home network") << 1.0 << "192.168.178.100";
        QTest::newRow("96 dpi, 40-character host") << 1.0 << longHost;
        QTest::newRow("144 dpi, 40-character host") << 1.5 << longHost;
    }
    void statusBarTextsWhole()
    {
        QFETCH(double, fontScale);
        QFETCH(QString, host);
        // Held for the whole slot, so the window is built and laid out with the scaled font.
        const ScaledApplicationFont scaled(fontScale);
        Make();
        window->versionLabel->setText("v1.1.1.279");
        // The version text is set before ReserveStatusTexts so the reserved widths include it; the
        // host is typed only afterwards and must still fit.
        window->ReserveStatusTexts();
        Child<QLineEdit>("lineEdit_ip")->setText(host);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Every text the connection label can show here, the first naming the typed host with the
        // default port 47812.
        const QStringList connection = {"Connecting to " + host + ":47812", "Kestrelink not connected",
                                        "Raildriver not connected", "Zusi-Server not connected",
                                        "Kestrelink connected", "Zusi-Server not answering",
                                        "Please wait...Check User Login"};
        // Positions after the first layout; no connection text may move the version or queue
        // label.
        const QRect version = window->versionLabel->geometry();
        const QRect queue = window->queueLabel->geometry();
        const QList<QPair<QLabel*, QStringList>> looks = {{window->connectionLabel, connection},
                                                          {window->versionLabel, {"v1.1.1.279"}},
                                                          {window->queueLabel, {"Job-Warteschleife:999", "Thread not started:"}}};
        for (const auto& label : looks)
            for (const QString& text : label.second) {
                label.first->setText(text);
                // Lets the status bar lay out the new text before its width is measured.
                QCoreApplication::processEvents();
                // The label's content area must be at least the text's pixel width in the label's
                // own font, so no text is cut.
                QVERIFY2(label.first->contentsRect().width() >= label.first->fontMetrics().horizontalAdvance(text),
                         qPrintable(text));
                // The label must end inside the status bar, so nothing runs past the window's
                // right border.
                QVERIFY(label.first->geometry().right() < window->statusBar()->width());
                if (label.first == window->connectionLabel) {
                    QCOMPARE(window->versionLabel->geometry(), version);
                    QCOMPARE(window->queueLabel->geometry(), queue);
                }
            }
        QVERIFY(window->connectionLabel->geometry().right() < window->versionLabel->geometry().left());
        QVERIFY(window->versionLabel->geometry().right() < window->queueLabel->geometry().left());
    }

    // The window stays inside its screen at 144 dpi whatever address is typed: a 64-character
    // host name made it 1223 pixels wide on a 1024 x 768 screen, its title-bar buttons and the
    // queue field off the screen. Where the screen has room the address is named whole; where
    // not, it is shortened in the bar and named whole in its tool tip. The version and the
    // queue stay where they are while the state changes.
    void longAddressKeepsTheWindowOnTheScreen_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("whole");
        // The whole column says whether the full address fits: 40 characters fit on 1280 x 800, 64
        // do not even there.
        const QString host40 = "zugsim-rechner-im-obergeschoss.fritz.box";
        const QString host64 = "zugsimulator-rechner-im-obergeschoss-rechts.heimnetz.example.org";
        QCOMPARE(host40.size(), 40);
        QCOMPARE(host64.size(), 64);
        QTest::newRow("40-character host, 1280 x 800") << host40 << QSize(1280, 800) << true;
        QTest::newRow("64-character host, 1024 x 768") << host64 << QSize(1024, 768) << false;
        QTest::newRow("64-character host, 1280 x 800") << host64 << QSize(1280, 800) << false;
    }
    void longAddressKeepsTheWindowOnTheScreen()
    {
        QFETCH(QString, host);
        QFETCH(QSize, screen);
        QFETCH(bool, whole);
        // The window may use only the row's screen size, from origin 0,0.
        ScreenFit::SetAvailableOverride(QRect(QPoint(0, 0), screen));
        const ScaledApplicationFont scaled(1.5);
        // Interface type 1 is the type whose status names Kestrelink; the host is taken from the
        // settings file at start, so the window is sized with it from the beginning.
        TestSettingsFile::Write({{"interface/type", 1}, {"ethernet/ip", host}});
        Make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect version = window->versionLabel->geometry();
        const QRect queue = window->queueLabel->geometry();
        // Connecting names the address, as Start hands it over.
        window->follow->SetConnection("Kestrelink", window->TypedPeer());
        window->follow->Connecting();
        QCoreApplication::processEvents();

        // The port is the default 47812, since the settings file gives none.
        const QString text = "Connecting to " + host + ":47812";
        QLabel* connection = window->connectionLabel;
        const QString shown = connection->text();
        if (whole) {
            QCOMPARE(shown, text);
            QVERIFY(connection->toolTip().isEmpty());
        } else {
            // A shortened text keeps the start and end of the address and puts a horizontal
            // ellipsis (U+2026) in place of the middle.
            QVERIFY2(shown.startsWith("Connecting to zugsim") && shown.endsWith("example.org:47812")
                         && shown.contains(QChar(0x2026)),
                     qPrintable(shown));
            QCOMPARE(connection->toolTip(), text);
        }
        QVERIFY2(connection->contentsRect().width() >= connection->fontMetrics().horizontalAdvance(shown),
                 qPrintable(shown));
        // The frame margins are added because the screen must hold the framed window, not only its
        // client area.
        const QMargins frame = ScreenFit::FrameMargins(window.get());
        const int outer = window->width() + frame.left() + frame.right();
        QVERIFY2(outer <= screen.width(), qPrintable(QString("%1 px wide with its frame").arg(outer)));
        QVERIFY(window->queueLabel->geometry().right() < window->statusBar()->width());
        QCOMPARE(window->versionLabel->geometry(), version);
        QCOMPARE(window->queueLabel->geometry(), queue);
        // After Stopped the label returns to the interface's plain status and loses its tool tip,
        // while the other labels still stay in place.
        window->follow->Stopped();
        QCoreApplication::processEvents();
        QCOMPARE(connection->text(), QString("Kestrelink not connected"));
        QVERIFY(connection->toolTip().isEmpty());
        QCOMPARE(window->versionLabel->geometry(), version);
        QCOMPARE(window->queueLabel->geometry(), queue);
    }

    // The window and its frame inside the screen whatever address the bar names, also one typed
    // once the window is up: the bar's room was measured for an estimate of the window manager's
    // frame, and a wider one (xfwm4's, at 120 dpi) put the window's right border off a 1024 px
    // screen. Run offscreen, and on real X servers at 120 dpi under window managers
    // (tests/app/CMakeLists.txt), whose frames are their own.
    void frameInsideTheScreen_data()
    {
        QTest::addColumn<int>("hostLength");
        QTest::addColumn<bool>("typed");
        QTest::newRow("64-character host") << 64 << false;
        QTest::newRow("200-character host") << 200 << false;
        QTest::newRow("200-character host, typed") << 200 << true;
    }
    void frameInsideTheScreen()
    {
        QFETCH(int, hostLength);
        QFETCH(bool, typed);
        // Under xcb a real X server and window manager supply the screen and the frame; on any
        // other platform a 1024 x 768 area is imposed.
        const bool realScreen = QGuiApplication::platformName() == QLatin1String("xcb");
        if (realScreen)
            ScreenFit::ClearAvailableOverride();
        else
            ScreenFit::SetAvailableOverride(QRect(0, 0, 1024, 768));
        // The 44-character piece repeated five times gives 220 characters; its first hostLength -
        // 12 plus the 12 characters of ".example.org" make exactly hostLength, e.g. 188 + 12 =
        // 200.
        const QString host = QString("zugsimulator-rechner-im-obergeschoss-rechts.").repeated(5).left(hostLength - 12)
                             + ".example.org";
        QCOMPARE(host.size(), hostLength);
        // The "typed" row starts with a short address so the window is laid out for it; the long
        // host reaches the bar only after the window is up.
        TestSettingsFile::Write({{"interface/type", 1}, {"ethernet/ip", typed ? QString("127.0.0.1") : host}});
        Make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // A window manager's frame is there once it has framed the window.
        if (realScreen)
            QTRY_VERIFY_WITH_TIMEOUT(window->frameGeometry() != window->geometry(), 10000);
        if (typed)
            Child<QLineEdit>("lineEdit_ip")->setText(host);
        window->follow->SetConnection("Kestrelink", window->TypedPeer());
        window->follow->Connecting();

        const QRect available = ScreenFit::AvailableGeometry(window.get());
        // The window's rectangle grown by its frame margins, i.e. the outer edge of the framed
        // window.
        const auto outer = [this] { return window->geometry() + ScreenFit::FrameMargins(window.get()); };
        const auto describe = [&] {
            const QRect frame = outer();
            return QString("frame at %1,%2 %3 x %4 on %5 x %6")
                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                .arg(available.width()).arg(available.height()).toUtf8();
        };
        // Retried for up to 10 s, so the window may still move or resize after the new text; a
        // failure reports the frame and the available size.
        QTRY_VERIFY2_WITH_TIMEOUT(available.contains(outer()), describe(), 10000);
        // Named whole in the bar, or shortened there and whole in its tool tip.
        QLabel* connection = window->connectionLabel;
        // A non-empty tool tip is what marks the bar's text as shortened.
        const bool shortened = !connection->toolTip().isEmpty();
        QCOMPARE(shortened ? connection->toolTip() : connection->text(), "Connecting to " + host + ":47812");
        // The ellipsis appears exactly when the text is shortened, so a whole address never
        // carries one.
        QCOMPARE(connection->text().contains(QChar(0x2026)), shortened);
        QVERIFY2(connection->contentsRect().width() >= connection->fontMetrics().horizontalAdvance(connection->text()),
                 qPrintable(connection->text()));
        QVERIFY(window->queueLabel->geometry().right() < window->statusBar()->width());
    }

    // The native tool-bar panel painted the style sheet's gradient black.
    void toolBarShowsItsGradient()
    {
        Make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* toolBar = Child<QToolBar>("mainToolBar");
        // grab paints the tool bar with its style sheet into an image the pixels can be read from.
        const QImage image = toolBar->grab().toImage();
        // Sampled 3 px in from the right end, 2 px below the top; each channel must lie within 4
        // of 170, 190 and 201.
        const QColor top = image.pixelColor(image.width() - 3, 2);
        const QColor bottom = image.pixelColor(image.width() - 3, image.height() - 2);
        QVERIFY2(qAbs(top.red() - 170) <= 4 && qAbs(top.green() - 190) <= 4 && qAbs(top.blue() - 201) <= 4,
                 qPrintable(top.name()));
        // The bottom must be near white, every channel above 240, so the colour is seen to change
        // from top to bottom.
        QVERIFY2(bottom.red() > 240 && bottom.green() > 240 && bottom.blue() > 240, qPrintable(bottom.name()));
    }

    void formLayout_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<int>>("place"); // row, column, row span, column span
        // The connection box spans two rows and two columns, the network box stands to its right
        // in column 2, and the log pane below spans all three columns.
        QTest::newRow("connection box") << "groupBox_2" << "gridLayout" << QList<int>{0, 0, 2, 2};
        QTest::newRow("network box") << "groupBox" << "gridLayout" << QList<int>{0, 2, 2, 1};
        QTest::newRow("log pane") << "plainTextEdit_debug" << "gridLayout" << QList<int>{2, 0, 1, 3};
        QTest::newRow("start button") << "pushButton_clientStartStop" << "gridLayout_2" << QList<int>{0, 0, 1, 1};
        QTest::newRow("loco name") << "lineEdit_loconame" << "gridLayout_2" << QList<int>{1, 0, 1, 2};
        QTest::newRow("ip") << "lineEdit_ip" << "gridLayout_3" << QList<int>{0, 1, 1, 1};
        QTest::newRow("port") << "lineEdit_port" << "gridLayout_3" << QList<int>{1, 1, 1, 1};
    }

    void formLayout()
    {
        QFETCH(QString, widget);
        QFETCH(QString, layout);
        QFETCH(QList<int>, place);
        Make();
        auto* grid = window->findChild<QGridLayout*>(layout);
        QVERIFY(grid);
        auto* child = window->findChild<QWidget*>(widget);
        QVERIFY(child);
        // indexOf gives -1 when the widget is not in this grid, which the next check catches.
        const int index = grid->indexOf(child);
        QVERIFY(index >= 0);
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE((QList<int>{row, column, rowSpan, columnSpan}), place);
        // Spacing and margins are checked for each row's grid, so every grid named in the rows
        // must use 6 and 11.
        QCOMPARE(grid->spacing(), 6);
        QCOMPARE(grid->contentsMargins(), QMargins(11, 11, 11, 11));
    }

    void interfaceTypeAtStart_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("networkEnabled");
        // Types 0, 1 and 2 have named statuses; any other number, here 7, gives "unknown", and
        // only type 0 disables the network box.
        QTest::newRow("library") << 0 << "Raildriver not connected" << false;
        QTest::newRow("bridge") << 1 << "Kestrelink not connected" << true;
        QTest::newRow("zusi") << 2 << "Zusi-Server not connected" << true;
        QTest::newRow("other") << 7 << "unknown not connected" << true;
    }

    void interfaceTypeAtStart()
    {
        QFETCH(int, type);
        QFETCH(QString, status);
        QFETCH(bool, networkEnabled);
        // The file's port 70000 shows as 4464, 70000 - 65536, so the stored port is read as a
        // 16-bit value; typed into the form the same number is refused, as closeWritesTheSettings
        // shows.
        TestSettingsFile::Write({{"interface/type", type}, {"ethernet/ip", "10.1.2.3"}, {"ethernet/port", 70000}});
        Make();
        QCOMPARE(window->connectionLabel->text(), status);
        QCOMPARE(Child<QGroupBox>("groupBox")->isEnabled(), networkEnabled);
        QCOMPARE(Child<QLineEdit>("lineEdit_ip")->text(), QString("10.1.2.3"));
        QCOMPARE(Child<QLineEdit>("lineEdit_port")->text(), QString("4464"));
    }

    void displaysStartupIsResetAtEveryStart()
    {
        // The flag is cleared when the window is built, and the cleared value is on disk once the
        // window is destroyed.
        TestSettingsFile::Write({{"displays/startup", true}});
        Make();
        QVERIFY(!Settings().GetDisplaysStartup());
        // Destroyed first, since the window writes its settings on the way out and the file is
        // read only afterwards.
        window.reset();
        QSettings ini(TestSettingsFile::IniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("displays/startup").toBool(), false);
    }

    void menusAndToolBar_data()
    {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("entries");
        // For the menu bar the object names of the menus its actions open are compared, not the
        // actions' own names.
        QTest::newRow("menu bar") << "menuBar" << ""
                                  << "menuTrainData,menuTools,menuInfo";
        QTest::newRow("Lokarion") << "menuTrainData" << "Lokarion"
                                  << "actionRoadMapEditor,actionTrainScheduleEditor,|,actionSettings,|,actionExit";
        QTest::newRow("Tools") << "menuTools" << "Tools"
                               << "action_configurator_train_assign,action_locoAssign,|,"
                                  "action_overview_controllerlist,actionControllerliste_speichern,|,"
                                  "action_checknewfiles,action_copy_files,|,"
                                  "action_open_workfolder,actionTest_Dev,actionCabEditor";
        QTest::newRow("Info") << "menuInfo" << "Info"
                              << "actionAbout,actionCheck_Update";
        QTest::newRow("tool bar") << "mainToolBar" << ""
                                  << "actionSettings,|,actionToolEbuLa,|,action_openwidgetMTD,|,"
                                     "action_openMFA,|,actionActionOpenDisplayPressure,|,actionStart_Record";
    }

    void menusAndToolBar()
    {
        QFETCH(QString, container);
        QFETCH(QString, title);
        QFETCH(QString, entries);
        Make();
        auto* widget = window->findChild<QWidget*>(container);
        QVERIFY(widget);
        // Menus are checked by title and entries, the menu bar by the menus it opens, and any
        // other container, here the tool bar, by its entries.
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            QCOMPARE(menu->title(), title);
            QCOMPARE(Entries(menu), entries);
            return;
        }
        if (container == "menuBar") {
            QStringList menus;
            for (QAction* action : widget->actions())
                menus << action->menu()->objectName();
            QCOMPARE(menus.join(','), entries);
            return;
        }
        QCOMPARE(Entries(widget), entries);
    }

    void actions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<bool>("checkable");
        // Defaults: no icon, no status tip, not checkable; only EbuLa has a status tip and only
        // Start Record is checkable.
        auto row = [](const char* name, const QString& text, const char* icon = "", const char* tip = "",
                      bool checkable = false) {
            QTest::newRow(name) << QString(name) << text << QString(icon) << QString(tip) << checkable;
        };
        row("actionRoadMapEditor", "Streckenplan bearbeiten");
        row("actionTrainScheduleEditor", "Fahrplan bearbeiten");
        row("actionSettings", "Einstellungen", ":/icons/Resources/icon_settings.png");
        row("actionExit", "Exit");
        row("action_configurator_train_assign", "Lok Konfigurator");
        row("action_locoAssign", "Loks zuweisen");
        // Read from UTF-8 because the text holds an umlaut.
        row("action_overview_controllerlist", QString::fromUtf8("Übersicht Controllerliste"));
        row("actionControllerliste_speichern", "Controllerliste speichern");
        row("action_checknewfiles", QString::fromUtf8("Prüfen auf neue Strecken/Fahrpläne/Lok-Konfig"));
        row("action_copy_files", "Lokarion Dateien importieren (Lokal)");
        row("action_open_workfolder", QString::fromUtf8("Konfigurations/Arbeitsverzeichnis öffnen"));
        row("actionTest_Dev", "Test Dev");
        row("actionCabEditor", "CabEditor");
        row("actionAbout", "About");
        row("actionCheck_Update", "Check Update");
        row("actionToolEbuLa", "EbuLa", ":/icons/icon_ebula", "EbuLa");
        row("action_openwidgetMTD", "MTD", ":/icons/icon_mtd");
        row("action_openMFA", "MFA", ":/icons/icon_mta");
        row("actionActionOpenDisplayPressure", "Pressure", ":/icons/Resources/icon_indicator.png");
        row("actionStart_Record", "Start Record", "", "", true);
    }

    void actions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(QString, statusTip);
        QFETCH(bool, checkable);
        Make();
        auto* action = window->findChild<QAction*>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->statusTip(), statusTip);
        QCOMPARE(action->isCheckable(), checkable);
        if (icon.isEmpty()) {
            QVERIFY(action->icon().isNull());
        } else {
            // Icons are compared as 30 x 30 images against the resource path, so a different
            // picture fails even when an icon is present.
            const QImage shown = action->icon().pixmap(30, 30).toImage();
            QVERIFY(!shown.isNull());
            QCOMPARE(shown, QIcon(icon).pixmap(30, 30).toImage());
        }
    }

    void exactlyTwentyActions()
    {
        Make();
        int named = 0;
        // Counts every QAction whose object name starts with "action"; twenty is the number of
        // rows in actions_data, so a new action needs a row there as well.
        for (const QAction* action : window->findChildren<QAction*>())
            named += action->objectName().startsWith("action") ? 1 : 0;
        QCOMPARE(named, 20);
    }

    void exitClosesTheWindow()
    {
        Make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Action("actionExit")->trigger();
        QVERIFY(!window->isVisible());
    }

    void toolBarIconsFollowScreenDpi_data()
    {
        QTest::addColumn<double>("physical");
        QTest::addColumn<double>("logical");
        QTest::addColumn<int>("size");
        // Icons are 30 px scaled by physical over logical dpi and truncated: 30 * 144/96 = 45, 30
        // * 120/96 = 37.5 gives 37, 30 * 72/96 = 22.5 gives 22.
        QTest::newRow("144/96") << 144.0 << 96.0 << 45;
        QTest::newRow("96/96") << 96.0 << 96.0 << 30;
        QTest::newRow("120/96 truncated") << 120.0 << 96.0 << 37;
        QTest::newRow("72/96") << 72.0 << 96.0 << 22;
    }

    void toolBarIconsFollowScreenDpi()
    {
        QFETCH(double, physical);
        QFETCH(double, logical);
        QFETCH(int, size);
        ScreenInfo::SetOverride({physical, logical});
        // Captures the debug output of construction, where the window writes both dpi values and
        // the icon size it chose.
        DebugOutputCapture capture;
        Make();
        QCOMPARE(Child<QToolBar>("mainToolBar")->iconSize(), QSize(size, size));
        // The window's own icon size stays 15 x 15 whatever the dpi.
        QCOMPARE(window->iconSize(), QSize(15, 15));
        const QString debug = capture.Text();
        // QString::number prints 144.0 as "144", so the log is expected to show the dpi without
        // decimals.
        QVERIFY(debug.contains("Desktop ScreenDPI: " + QString::number(physical)));
        QVERIFY(debug.contains("Desktop RenderDPI: " + QString::number(logical)));
        QVERIFY(debug.contains(QString("Toolbar icon size: QSize(%1, %1)").arg(size)));
    }

    void closeIsRefused_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("ebula");
        QTest::addColumn<bool>("mtd");
        QTest::addColumn<bool>("mfa");
        QTest::addColumn<QString>("box");
        // A live connection is named first even with a display open: the "connected, MTD open" row
        // still gets only the Stop Server box.
        QTest::newRow("connected") << true << false << false << false << "Lokarion|Stop Server";
        QTest::newRow("connected, MTD open") << true << false << true << false << "Lokarion|Stop Server";
        QTest::newRow("EbuLa open") << false << true << false << false << "Lokarion|" + refusalMtd;
        QTest::newRow("MTD open") << false << false << true << false << "Lokarion|" + refusalMtd;
        QTest::newRow("MFA open") << false << false << false << true << "Lokarion|" + refusalMtd;
    }

    void closeIsRefused()
    {
        QFETCH(bool, connected);
        QFETCH(bool, ebula);
        QFETCH(bool, mtd);
        QFETCH(bool, mfa);
        QFETCH(QString, box);
        Make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (connected) {
            // Connecting then Connected brings the follower to the connected state; Stopped leaves
            // it disconnected.
            window->follow->Connecting();
            window->follow->Connected();
        } else {
            window->follow->Stopped();
        }
        // ebulaOpen is set directly rather than by opening an EbuLa window.
        window->ebulaOpen = ebula;
        // Display 1 has both an MFA and an MTD window.
        window->locoData.Display = 1;
        // A QPointer turns null once its display is deleted, which the check after the displays
        // close relies on.
        QPointer<QWidget> mtdWindow = mtd ? window->displayOpener->OpenMtd() : nullptr;
        QPointer<QWidget> mfaWindow = mfa ? window->displayOpener->OpenMfa("DB BR 145") : nullptr;
        QCOMPARE(bool(mtdWindow), mtd);
        QCOMPARE(bool(mfaWindow), mfa);
        // An address typed before the refused close, so the settings file shows whether the
        // refused close wrote anything.
        Child<QLineEdit>("lineEdit_ip")->setText("10.9.9.9");
        // The answerer records each modal box as title, "|" and text and dismisses it, so close
        // can return.
        ModalBoxAnswerer answerer;

        QVERIFY(!window->close());
        QCOMPARE(answerer.Answered(), QStringList{box});
        QVERIFY(window->isVisible());
        const QString ini = ReadFile(TestSettingsFile::IniPath());
        // A refused close writes neither the typed address nor the window geometry.
        QVERIFY(!ini.contains("10.9.9.9"));
        QVERIFY(!ini.contains("windowgeometry"));

        // Once the connection is down and the displays are closed, the window may go.
        window->follow->Stopped();
        window->ebulaOpen = false;
        for (QWidget* display : {mtdWindow.data(), mfaWindow.data()})
            if (display)
                display->close();
        // The closed displays are deleted only when deferred deletes run; only then do both
        // QPointers read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!mtdWindow && !mfaWindow);
        QVERIFY(window->close());
        // The second close shows no box, so the answerer still holds only the first.
        QCOMPARE(answerer.Answered().size(), 1);
        QVERIFY(!window->isVisible());
    }

    void closeWritesTheSettings_data()
    {
        QTest::addColumn<QString>("portText");
        QTest::addColumn<int>("port");
        QTest::newRow("plain") << "4711" << 4711;
        // Refused, not cut to 16 bits (4464): the port stays what it was, here the default.
        QTest::newRow("above 16 bits") << "70000" << 47812;
    }

    void closeWritesTheSettings()
    {
        QFETCH(QString, portText);
        QFETCH(int, port);
        TestSettingsFile::Remove();
        Make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->resize(640, 360);
        Child<QLineEdit>("lineEdit_ip")->setText("192.168.1.20");
        Child<QLineEdit>("lineEdit_port")->setText(portText);
        // Started by hand so the check after close sees close stop it.
        window->pollTimer->start(50);

        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
        QVERIFY(!window->pollTimer->isActive());
        // On disk before the window is gone.
        QVERIFY(QFile::exists(TestSettingsFile::IniPath()));
        {
            QSettings ini(TestSettingsFile::IniPath(), QSettings::IniFormat);
            QCOMPARE(ini.value("ethernet/ip").toString(), QString("192.168.1.20"));
            QCOMPARE(ini.value("ethernet/port", 47812).toInt(), port);
            // State and geometry must equal what the window reports at that moment, so they were
            // saved after the resize.
            QCOMPARE(ini.value("main/windowstate").toByteArray(), window->saveState());
            QCOMPARE(ini.value("main/windowgeometry").toByteArray(), window->saveGeometry());
        }

        // The old window is destroyed before the new one reads the file; the new one takes back
        // the size, the address and the port.
        window.reset();
        Make();
        QCOMPARE(window->size(), QSize(640, 360));
        QCOMPARE(Child<QLineEdit>("lineEdit_ip")->text(), QString("192.168.1.20"));
        QCOMPARE(Child<QLineEdit>("lineEdit_port")->text(), QString::number(port));
    }

    // The window closed while the keyring has still to answer a new user hash: the program would
    // take a prompt with it, and the hash would be lost unsaid. The close waits, in a box that
    // says what is known of the keyring and offers not to wait, for the answer or the write's
    // limit. Whatever the keyring does meanwhile, the program ends when the box said: a hash not
    // kept is said in that box, never in one that holds the program up.
    void closeWhileTheKeyringAsks_data()
    {
        using Outcome = CredentialCall::Outcome;
        // At the waiting box: "answer" (the keyring answers with `outcome`), "prompt" (its prompt
        // is seen open), "not wait", or "let run out" (the program's clock passes the end).
        QTest::addColumn<QString>("action");
        // How the keyring answers the waiting write in the "answer" rows; NoAnswer where it never
        // answers.
        QTest::addColumn<Outcome>("outcome");
        // The texts the waiting box shows after its first, each once, then every other box.
        QTest::addColumn<QStringList>("said");
        // Endings shared by the two failure texts: enter the hash again at the next start, and the
        // program ends within ten minutes at most.
        const QString again = QString::fromUtf8("\n\nBitte beim nächsten Start in den Einstellungen erneut eingeben.");
        const QString ends = QString::fromUtf8("\n\nLokarion wird beendet (höchstens noch 10 Minuten).");
        // Done: the hash is kept and no text follows the waiting box's first.
        QTest::newRow("kept") << "answer" << Outcome::Done << QStringList();
        QTest::newRow("prompt turned down")
            << "answer" << Outcome::Refused
            << QStringList{QString::fromUtf8("Lokarion|Der User-Hash wurde nicht im Schlüsselbund des Systems "
                                             "gespeichert: die Abfrage des Schlüsselbunds wurde abgelehnt.")
                           + again + ends};
        // As the keyring's error after it hung for a while, when the close's box was open.
        QTest::newRow("the keyring's error")
            << "answer" << Outcome::Failed
            << QStringList{QString::fromUtf8("Lokarion|Der User-Hash konnte nicht im Schlüsselbund des Systems "
                                             "gespeichert werden (der Schlüsselbund meldet einen Fehler).")
                           + again + ends};
        // Pressing the waiting box's button ends the wait at once, with nothing more said.
        QTest::newRow("not waited for") << "not wait" << Outcome::NoAnswer << QStringList();
        // Only a prompt seen open is said to be one.
        QTest::newRow("prompt seen open")
            << "prompt" << Outcome::NoAnswer
            << QStringList{QString::fromUtf8("Lokarion|Der Schlüsselbund des Systems fragt noch nach seinem "
                                             "Passwort, um den User-Hash zu speichern. Lokarion wartet auf seine "
                                             "Antwort (höchstens noch 10 Minuten) und wird danach beendet.\n\nOhne "
                                             "diese Antwort wird der User-Hash nicht gespeichert.")};
        // The clock passes the limit with no answer; the program ends as the first text said, with
        // no second box.
        QTest::newRow("no answer within the limit") << "let run out" << Outcome::NoAnswer << QStringList();
    }
    void closeWhileTheKeyringAsks()
    {
        QFETCH(QString, action);
        QFETCH(CredentialCall::Outcome, outcome);
        QFETCH(QStringList, said);
        InMemoryCredentialStore* store = InMemoryCredentialStore::Instance();
        // Writes are held 10 * 60 * 1000, matching the ten minutes the boxes name.
        store->SetWritesWait(10 * 60 * 1000);
        const QDateTime start = QDateTime::currentDateTime();
        // The program's clock is fixed at start, so only this slot decides when the limit passes.
        Clock::SetFixedTime(start);
        ShowAndEnterHash();
        QVERIFY(store->WaitingWrite());

        QStringList boxes;
        // Polls every 10 ms for the active modal box, because close runs its boxes modally and
        // returns only once they are done.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            const QString text = box->windowTitle() + "|" + box->text();
            // A text already recorded is skipped, so each text counts once however often the timer
            // fires.
            if (boxes.contains(text))
                return;
            boxes << text;
            // Every box other than the waiting box, and the waiting box itself in the "not wait"
            // row, is pressed at once.
            if (box->objectName() != "keyringWaitBox" || action == "not wait") {
                // Recorded, and pressed so that the close can end.
                box->buttons().first()->click();
                return;
            }
            // Only the waiting box's first text triggers the row's action; later texts are
            // recorded and left alone.
            if (boxes.size() > 1)
                return;
            if (action == "answer")
                store->AnswerWaitingWrite(outcome);
            else if (action == "prompt")
                store->WaitingWrite()->NotePromptOpen(true);
            // What the keyring did is said at once, in this box; the program ends when the box said.
            const QString now = box->windowTitle() + "|" + box->text();
            if (box->isVisible() && !boxes.contains(now))
                boxes << now;
            // 10 minutes and 1 second past start, beyond the write's limit, so the close ends
            // whatever the keyring did.
            Clock::SetFixedTime(start.addSecs(10 * 60 + 1));
        });
        answer.start(10);
        // close returns true once the program may end; by then the timer has dealt with every box.
        QVERIFY(window->close());
        answer.stop();
        // Nothing says why the keyring has not answered: it is not said to ask for its password.
        QVERIFY2(!boxes.isEmpty() && boxes.first().startsWith(QString::fromUtf8(
                     "Lokarion|Der Schlüsselbund des Systems antwortet noch nicht auf die Bitte, den User-Hash zu "
                     "speichern. Lokarion wartet auf seine Antwort (höchstens noch 10 Minuten) und wird danach "
                     "beendet.")),
                 qPrintable(boxes.join('\n')));
        QCOMPARE(boxes.mid(1), said);
        QVERIFY(!window->isVisible());
        // The hash reaches the store only when the keyring answered Done; otherwise user/hash is
        // absent and value gives an empty string.
        QCOMPARE(store->Values().value("user/hash"), outcome == CredentialCall::Outcome::Done ? "new-hash" : QString());
        // Nothing more is said after the close, least of all a second time.
        QCoreApplication::processEvents();
        QCOMPARE(boxes.size(), said.size() + 1);
        // A hash the keyring did not keep never falls back into the settings file.
        QVERIFY(!ReadFile(TestSettingsFile::IniPath()).contains("new-hash"));
    }

    // The close's box counts the keyring's 5 minutes down, on the program's clock, which the
    // test moves on each time the box has said what it says then; when they are up, the program
    // ends as the box said, with no further box.
    void closeBoxCountsDown_data()
    {
        QTest::addColumn<bool>("prompt");
        QTest::newRow("keyring asks for its password") << true;
        QTest::newRow("keyring does not answer") << false;
    }
    void closeBoxCountsDown()
    {
        QFETCH(bool, prompt);
        InMemoryCredentialStore* store = InMemoryCredentialStore::Instance();
        // Five minutes this time, so the box starts from "5 Minuten".
        store->SetWritesWait(5 * 60 * 1000);
        const QDateTime start = QDateTime::currentDateTime();
        Clock::SetFixedTime(start);
        ShowAndEnterHash();
        QVERIFY(store->WaitingWrite());
        store->WaitingWrite()->NotePromptOpen(prompt);

        // The clock's next move once the box names the time left at the present one.
        const QHash<QString, int> nextSecond = {{"5 Minuten", 150}, {"3 Minuten", 270}, {"30 Sekunden", 300}};
        // Captures the time left inside the brackets, e.g. "5 Minuten" from "(höchstens noch 5
        // Minuten)".
        const QRegularExpression left(QString::fromUtf8("\\(höchstens noch ([^)]*)\\)"));
        QStringList named;
        QStringList otherBoxes;
        QElapsedTimer sinceLastMove;
        sinceLastMove.start();
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->objectName() != "keyringWaitBox") {
                otherBoxes << box->text();
                box->buttons().first()->click();
                return;
            }
            const QString time = left.match(box->text()).captured(1);
            // Each new time is recorded once; the clock moves only for times in the table, so any
            // other text stays in named and fails the comparison below.
            if (named.isEmpty() || named.last() != time) {
                named << time;
                if (nextSecond.contains(time)) {
                    Clock::SetFixedTime(start.addSecs(nextSecond.value(time)));
                    sinceLastMove.restart();
                }
            } else if (sinceLastMove.elapsed() > 20000) {
                // A box that goes on naming the same time is failed below rather than waited out.
                box->buttons().first()->click();
            }
        });
        watch.start(10);
        QVERIFY(window->close());
        watch.stop();
        // Cleared here as well, so the checks below run on real time.
        Clock::ClearFixedTime();
        QCOMPARE(named, QStringList({"5 Minuten", "3 Minuten", "30 Sekunden"}));
        // No other box, in particular none after the count reached its end.
        QCOMPARE(otherBoxes, QStringList());
        QVERIFY(!window->isVisible());
        // The keyring never answered, so nothing is stored, with or without a prompt.
        QCOMPARE(store->Values().value("user/hash"), QString());
    }

    // A port out of range typed into the main window is refused with a line in the log; no
    // connection is tried and nothing is stored.
    void startRefusesAPortOutOfRange()
    {
        // The bridge type with a stored port of 4711, so a changed port would show in the
        // settings.
        TestSettingsFile::Write({{"interface/type", 1}, {"ethernet/port", 4711}});
        Make();
        Child<QLineEdit>("lineEdit_port")->setText("70000");
        Child<QPushButton>("pushButton_clientStartStop")->click();
        // No worker is created, so no connection is tried.
        QVERIFY(window->worker.isNull());
        QCOMPARE(Child<QPushButton>("pushButton_clientStartStop")->text(), QString("Start"));
        QVERIFY(Child<QPlainTextEdit>("plainTextEdit_debug")->toPlainText().contains("Port \"70000\" is not a port"));
        // The stored port keeps 4711; the refused text is not written.
        QCOMPARE(window->settings->GetEthernetPort(), quint16(4711));
    }

    // Run alone under valgrind as well: the whole life of the window, with a log file open.
    void closeAndDestroy()
    {
        TestSettingsFile::Write({{"logging/asfile", true}});
        Make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Level 3 is above the default lowest level, and the file is open since file logging is
        // on.
        window->Log("line before closing", 3);
        QVERIFY(window->close());
        window.reset();
        // Read only after destruction, so the line has reached the file by the time the window is
        // gone.
        QVERIFY(ReadFile(LogPath()).contains("-line before closing\n"));
        QSettings ini(TestSettingsFile::IniPath(), QSettings::IniFormat);
        QVERIFY(!ini.value("main/windowgeometry").toByteArray().isEmpty());
    }

    void logLevels_data()
    {
        QTest::addColumn<int>("lowestShown");
        QTest::addColumn<bool>("asFile");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("inPane");
        QTest::addColumn<bool>("inFile");
        // A line shows in the pane when its level is at least the lowest shown; the file, when on,
        // takes every level, as the "level 0 at 1, file" row shows.
        QTest::newRow("level 1 under 2, no file") << 2 << false << 1 << false << false;
        QTest::newRow("level 1 under 2, file") << 2 << true << 1 << false << true;
        QTest::newRow("level 2 at 2") << 2 << false << 2 << true << false;
        QTest::newRow("level 3 at 2, file") << 2 << true << 3 << true << true;
        QTest::newRow("level 0 at 0") << 0 << false << 0 << true << false;
        QTest::newRow("level 0 at 1, file") << 1 << true << 0 << false << true;
    }

    void logLevels()
    {
        QFETCH(int, lowestShown);
        QFETCH(bool, asFile);
        QFETCH(int, level);
        QFETCH(bool, inPane);
        QFETCH(bool, inFile);
        TestSettingsFile::Write({{"logging/level", lowestShown}, {"logging/asfile", asFile}});
        Make();
        window->Log("(Main) - a line", level);

        // The pane line must be exactly the stamp and the text, on any line of the pane.
        const QRegularExpression paneLine("^" + paneStamp + "\\(Main\\) - a line$", QRegularExpression::MultilineOption);
        QCOMPARE(paneLine.match(Child<QPlainTextEdit>("plainTextEdit_debug")->toPlainText()).hasMatch(), inPane);
        // The file exists exactly when file logging is on, also in rows whose line the pane hides.
        QCOMPARE(QFile::exists(LogPath()), asFile);
        const QRegularExpression fileLine("^" + fileStamp + "\\(Main\\) - a line\n", QRegularExpression::MultilineOption);
        QCOMPARE(fileLine.match(ReadFile(LogPath())).hasMatch(), inFile);
    }

    void defaultLevelArgumentIsDebug()
    {
        TestSettingsFile::Write({{"logging/level", 0}});
        Make();
        // Called without a level: shown while the lowest level is 0 and hidden once it is 1, so
        // the default level is 0 and SetLogLevel takes effect for the next line.
        window->OnDebugString("shown at 0");
        window->settings->SetLogLevel(1);
        window->OnDebugString("hidden at 1");
        const QString pane = Child<QPlainTextEdit>("plainTextEdit_debug")->toPlainText();
        QVERIFY(pane.contains(" shown at 0"));
        QVERIFY(!pane.contains("hidden at 1"));
    }

    void logFileHoldsOnlyTheCurrentRun()
    {
        TestSettingsFile::Write({{"logging/asfile", true}});
        Make()->Log("first run", 1);
        // Destroying the first window closes its file before the second window opens it.
        window.reset();
        QVERIFY(ReadFile(LogPath()).contains("-first run\n"));

        // The second run empties the file on opening, so only its own lines remain.
        Make()->Log("second run", 1);
        const QString content = ReadFile(LogPath());
        QVERIFY(content.contains("-second run\n"));
        QVERIFY(!content.contains("first run"));
    }

    void logFileKeepsItsNameWhenTheWorkFolderChanges()
    {
        TestSettingsFile::Write({{"logging/asfile", true}});
        Make();
        const QString elsewhere = TestSettingsFile::WorkFolder() + "/elsewhere";
        QVERIFY(QDir().mkpath(elsewhere));
        // After the change the log stays at the path opened at start.
        Settings().SetWorkFolder(elsewhere);
        window->Log("after the change", 1);
        // Off drops the next line; on again appends to the same file without emptying it, since
        // "after the change" is still there.
        Settings().SetLogAsFile(false);
        window->Log("while off", 1);
        Settings().SetLogAsFile(true);
        window->Log("on again", 1);

        const QString content = ReadFile(LogPath());
        QVERIFY(content.contains("-after the change\n"));
        QVERIFY(content.contains("-on again\n"));
        QVERIFY(!content.contains("while off"));
        QVERIFY(!QFile::exists(elsewhere + "/lokarion.log"));
    }

    void unopenableLogFileIsReportedPerLine_data()
    {
        QTest::addColumn<int>("lowestShown");
        QTest::newRow("shown at level 0") << 0;
        QTest::newRow("hidden at level 1") << 1;
    }

    void unopenableLogFileIsReportedPerLine()
    {
        QFETCH(int, lowestShown);
        // The window makes a missing work folder, but not one below a file.
        const QString blocker = TestSettingsFile::WorkFolder() + "/missing";
        const QString missing = blocker + "/work";
        // Removes a folder of that name left by an earlier run, since the blocking file cannot be
        // made over a folder.
        QDir(blocker).removeRecursively();
        TestSettingsFile::Write({{"logging/asfile", true}, {"logging/level", lowestShown}, {"paths/workfolder", missing}});
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        ModalBoxAnswerer answerer;
        Make();
        // The failed folder is reported once, in a box shown while the window is built.
        QCOMPARE(answerer.Answered(), QStringList{"Lokarion|Cannot create folder\n" + missing});
        // Cleared so the pane holds only the lines logged below.
        Child<QPlainTextEdit>("plainTextEdit_debug")->clear();
        for (const char* text : {"one", "two", "three"})
            window->Log(text, 3);

        // Every line that cannot be written tries the file again and logs this report after itself
        // at a level below 1, so it shows only in the level 0 row, once per line.
        const QString report = "(Main) - Can not open Logfile " + missing + "/lokarion.log";
        QStringList expected;
        for (const char* text : {"one", "two", "three"}) {
            expected << text;
            if (lowestShown == 0)
                expected << report;
        }
        const QStringList pane = PaneLines();
        QCOMPARE(pane.size(), expected.size());
        for (int i = 0; i < pane.size(); ++i)
            QVERIFY2(QRegularExpression("^" + paneStamp + QRegularExpression::escape(expected[i]) + "$").match(pane[i]).hasMatch(),
                     qPrintable(pane[i]));
        // Nothing is created along the failing path.
        QVERIFY(!QFile::exists(missing));

        // The next line tries again and starts the file with itself.
        QVERIFY(QFile::remove(blocker));
        QVERIFY(QDir().mkpath(missing));
        // The next line opens the file anew and starts it, without the earlier lines or the
        // reports.
        window->Log("four", 3);
        const QString content = ReadFile(missing + "/lokarion.log");
        QVERIFY(content.contains("-four\n"));
        QVERIFY(!content.contains("three"));
        QVERIFY(!content.contains("Can not open"));
    }

    // Job 7's answer: "id:value" groups joined by "::". Each group of a listed controller's id
    // becomes that id with the value; the ids read as QString::toInt reads them, and an id it
    // cannot read names no controller.
    void configuredValuesAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("taken");   // "id=value" per controller taken, in order

        // Groups are split on "::" and each on ":" into id and value: "3:0.5::12:15.5" gives 3
        // with 0.5 and 12 with 15.5.
        QTest::newRow("plain") << "3:0.5::12:15.5" << "3=0.5 12=15.5";
        QTest::newRow("empty groups") << "::3:1::::12:2::" << "3=1 12=2";
        // Splitting on "::" gives "3:9:9", "12", "5:2", "3", ":7:1", "3:1", "" and ":5:2"; only
        // the groups with exactly one colon and a readable id are taken, leaving 5 with 2 and 3
        // with 1.
        QTest::newRow("other shapes dropped") << "3:9:9::12::5:2::3:::7:1::3:1:::::5:2" << "5=2 3=1";
        // Repeated ids are all taken, in order of the answer; 9 is not among the listed ids.
        QTest::newRow("third colon starts the next group") << "3:1:::5:2::7:::3:4::9:1::::3:2" << "3=1 3=2";
        QTest::newRow("trailing single colon") << "5:2:" << "";
        QTest::newRow("unknown id") << "99:2::3:1" << "3=1";
        QTest::newRow("negative id") << "-1:4" << "-1=4";
        // QString::toInt accepts a leading "+", surrounding spaces and leading zeros.
        QTest::newRow("signed and padded ids") << "+3:1:: 5:2::7 :3::0012:4" << "3=1 5=2 7=3 12=4";
        QTest::newRow("long zero-padded id") << "0000000003:1" << "3=1";
        // A loco name read as this answer: no value of controller 0.
        QTest::newRow("unreadable ids name no controller") << ":1::99999999999:2::1x:3::\u0663:4::Loco:BR 101" << "";
        // A value that cannot be read is kept as 0; "1e3" reads as 1000.
        QTest::newRow("unreadable value is 0") << "3:abc::5:1e3::7:-0.25" << "3=0 5=1000 7=-0.25";
        QTest::newRow("empty answer") << "" << "";
    }

    void configuredValuesAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, taken);
        Make();
        // Four fields per controller, the first of each being the ids -1, 0, 3, 5, 7 and 12; 99 is
        // not among them.
        window->controllerList.ParseList("-1::minus::0::1::0::zero::0::1::3::three::0::1::5::five::0::1::"
                                         "7::seven::0::1::12::twelve::0::1::",
                                         true);
        QStringList read;
        for (const auto& idValue : ConfiguredValuesAnswer::Parse(answer, window->controllerList))
            read << QString("%1=%2").arg(idValue.first).arg(double(idValue.second));
        QCOMPARE(read.join(' '), taken);
    }

    void multiLineTextIsKept()
    {
        TestSettingsFile::Write({{"logging/asfile", true}});
        Make();
        window->Log("upper\nlower", 3);
        const QStringList pane = PaneLines();
        QVERIFY(pane.size() >= 2);
        // Only the first line carries the pane stamp and the second shows as it is; in the file
        // one stamp precedes both lines and a newline ends the entry.
        QVERIFY(QRegularExpression("^" + paneStamp + "upper$").match(pane[pane.size() - 2]).hasMatch());
        QCOMPARE(pane.last(), QString("lower"));
        QVERIFY(QRegularExpression(fileStamp + "upper\nlower\n$").match(ReadFile(LogPath())).hasMatch());
    }

    void userHashNeverShows_data()
    {
        QTest::addColumn<bool>("storeWorks");
        QTest::newRow("stored") << true;
        QTest::newRow("store refuses") << false;
    }

    void userHashNeverShows()
    {
        QFETCH(bool, storeWorks);
        // A 32-character value used as the hash and searched for in every place output goes.
        const QString hash = "d41d8cd98f00b204e9800998ecf8427e";
        TestSettingsFile::Write({{"logging/asfile", true}, {"logging/level", 0}});
        // In the refusing row the store's writes fail, yet GetUserHash still returns the hash for
        // this run.
        InMemoryCredentialStore::Instance()->SetFailWrites(!storeWorks);
        // Captures debug output for the whole run, construction and destruction included.
        DebugOutputCapture capture;
        Make();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Settings().SetUserHash(hash);
        QCOMPARE(Settings().GetUserHash(), hash);
        window->Log("after the login", 1);
        const QString pane = Child<QPlainTextEdit>("plainTextEdit_debug")->toPlainText();
        QVERIFY(pane.contains("after the login"));
        QVERIFY(!pane.contains(hash));
        QVERIFY(window->close());
        window.reset();

        // The capture is not empty, so the absence check that follows has text to search.
        QVERIFY(!capture.Text().isEmpty());
        QVERIFY(!capture.Text().contains(hash));
        const QString ini = ReadFile(TestSettingsFile::IniPath());
        QVERIFY(ini.contains("windowgeometry"));
        QVERIFY(!ini.contains(hash));
        const QString log = ReadFile(LogPath());
        QVERIFY(log.contains("after the login"));
        QVERIFY(!log.contains(hash));
        // The debug output names the failed store write only in the refusing row, and even then
        // without the hash.
        QCOMPARE(capture.Text().contains("credential store did not take"), !storeWorks);
    }
};

LOKARION_TEST_MAIN(TestLokarionMain)
#include "tst_LokarionMain.moc"
