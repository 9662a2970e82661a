/*
 * Drives the loco configurator dialog against a fixed six-controller list, a freshly written
 * settings file and a loco name. It checks the form, the refresh that fills the controller boxes,
 * loading and saving configuration files, the Save, Apply and Cancel buttons, and publishing to a
 * local test web server. File questions and message boxes are answered by ScriptedFileDialogs and
 * ModalBoxAnswerer, which also record what was asked. The dialog deletes itself on close, so it is
 * held in a QPointer. Open shows the dialog and waits until the refresh has filled the first box;
 * most tests rely on that before loading or saving.
 */
#include "AppSettings.h"
#include "ControllerList.h"
#include "DlgTrainConfigurator.h"
#include "FormFitCheck.h"
#include "ScriptedFileDialogs.h"
#include "LocoAssignmentFile.h"
#include "LocoData.h"
#include "PublishDigest.h"
#include "ScreenFit.h"
#include "ModalBoxAnswerer.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WebTestServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// The six controllers of the scripted BR 101.
const char kControllers[] = "0::Regulator::0::1::1::Reverser::-1::1::2::TrainBrake::0::1::"
                            "3::VirtualMainSwitch::0::1::4::Ammeter::0::1000::5::SpeedometerKPH::0::300::";
// Copied into locoName and written into the assignment file. The tests expect the dialog's default
// file name "db br 101_expert.cfg" to be derived from this name.
const char kLoco[] = "DB BR 101:Expert";

// A configuration as users exchange them: a slot whose controller the simulator has at another
// position, one the simulator lacks, a fractional standard value, a slot without a row.
const QByteArray kConfig =
    "#ConfigName=CtrlID:CtrlName:CtrlValue:CtrlMin:CtrlMax:CtrlSTD:CtrlOverMin:CtrolOverMax\n"
    "Loconame=DB BR 101:Expert\n"
    "Version=0\n"
    "Autor=anna\n"
    "Display=2\n"
    "ConfigTyp=3\n"
    "IsEbula=1\n"
    "IsDMI=0\n"
    "IsDDI=1\n"
    "Hauptschalter=17:VirtualMainSwitch:1:5:6:2.5:0:0:0\n"
    "Batterieschalter=9:Battery:1:0:1:1:0:0:0\n"
    "Spannung=18:Missing:0:0:15:0:0:20:1\n"
    "Oberstrom=4:Ammeter:420:7:8:0:-500:500:1\n"
    "Speedometer=5:SpeedometerKPH:87.5:0:0:0.125:0:0:0\n"
    "BRT0=0:10:55:-1:30:-1:0:0:0:0:0:0\n"
    "BRT1=11:20:65:40:-1:-1:0:0:0:0:0:0\n";

QByteArray ConfigWithBrakeRows(int count)
{
    // Row i holds i, i+1, 50 and then 1 to 9. For i = 24 that gives "BRT24=24:25:50:1:...:9", so
    // column 11 reads 9.
    QByteArray text = "Loconame=x\n";
    for (int i = 0; i < count; ++i)
        text += "BRT" + QByteArray::number(i) + "=" + QByteArray::number(i) + ":" + QByteArray::number(i + 1) +
                ":50:1:2:3:4:5:6:7:8:9\n";
    return text;
}

// The line of one file key in a written configuration.
QString Line(const QByteArray& file, const QString& key)
{
    for (const QString& line : QString::fromUtf8(file).split('\n'))
        if (line.startsWith(key + "="))
            return line;
    return "<none>";
}

QStringList Boxes(const ModalBoxAnswerer& answerer)
{
    QStringList boxes;
    // Entries read as "title|text". Boxes titled "Lokarion Load Loco File" are dropped, so the
    // counts only see the boxes a test looks for.
    for (const QString& box : answerer.Answered())
        if (!box.startsWith("Lokarion Load Loco File|"))
            boxes << box;
    return boxes;
}

} // namespace

class TestDlgTrainConfigurator : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppSettings> settings;
    // The dialog receives pointers to this list and to locoName, so changes made here before Open
    // are what the refresh sees.
    ControllerList controllers;
    QString locoName = kLoco;
    // Turns null when the dialog deletes itself after a close, which the QTRY_VERIFY(!dialog)
    // checks rely on.
    QPointer<DlgTrainConfigurator> dialog;
    QString work;

    void MakeSettings(const QVariantMap& extra = {})
    {
        // The old AppSettings is dropped before its file is rewritten. The work folder is cached
        // for building paths.
        settings.reset();
        TestSettingsFile::Write(extra);
        settings = std::make_unique<AppSettings>();
        work = settings->GetWorkFolder();
    }

    // A confirmed login and the web service at `url`.
    void MakePublishingSettings(const QString& url)
    {
        // user/allowed holds the digest of the name and "h4sh", and the same hash is set
        // afterwards. publishGate shows that this pair enables the publish button.
        MakeSettings({{"url/host", url}, {"user/name", "anna"}, {"user/allowed", PublishDigest("anna", "h4sh")}});
        settings->SetUserHash("h4sh");
    }

    // Opens the dialog and waits for its first refresh, as the user sees it.
    DlgTrainConfigurator* Open()
    {
        dialog = new DlgTrainConfigurator(settings.get(), &controllers, &locoName);
        dialog->show();
        auto* box = Find<QComboBox>("comboBox_hauptschalter");
        // Waits up to 3 s for the refresh to fill the main switch box. It only warns, so a missing
        // refresh shows up in the test's own checks.
        if (!QTest::qWaitFor([box] { return box->count() > 0; }, 3000))
            qWarning("the refresh did not come");
        return dialog;
    }

    template <class T>
    T* Find(const QString& name)
    {
        return dialog->findChild<T*>(name);
    }

    QString Text(const QString& name) { return Find<QLineEdit>(name)->text(); }

    void Assign(const QString& storedName)
    {
        // One assignment links the stored configuration name to kLoco. The dialog finds it when it
        // refreshes, as refreshWithAssignment shows.
        QVERIFY(LocoAssignmentFile::Write(work + "/locos.cfg", {{"BR 101", storedName, {kLoco}}}));
    }

    QPushButton* Button(QDialogButtonBox::StandardButton which)
    {
        return Find<QDialogButtonBox>("buttonBox")->button(which);
    }

    // Opens `path` through the import question, answered No (open, not import).
    bool OpenFile(const QString& path)
    {
        ScriptedFileDialogs files;
        files.Answer(path);
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(QMessageBox::No);
        dialog->OnImportFile();
        // True when exactly one counted box, the import question, was shown.
        return Boxes(answerer).size() == 1;
    }

    QByteArray SaveAs(const QString& path, QStringList* boxes = nullptr)
    {
        ScriptedFileDialogs files;
        files.Answer(path);
        ModalBoxAnswerer answerer;
        // Whatever SaveLocoFile writes to the scripted path is returned; the boxes shown along the
        // way are handed back only when asked for.
        dialog->SaveLocoFile();
        if (boxes)
            *boxes = Boxes(answerer);
        return TestFiles::Contents(path);
    }

private slots:
    void init()
    {
        MakeSettings();
        // The list is parsed anew and locoName reset, because some tests clear or extend both.
        controllers.ParseList(kControllers, true);
        locoName = kLoco;
    }

    // Deleting a null QPointer does nothing, which covers dialogs that already deleted themselves.
    void cleanup() { delete dialog; }

    // ---- The form ----

    void rowWidgets_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("std");
        // key is the suffix of the row's widget names. std says whether a standard value edit
        // exists. scaling says whether the over_min and over_max edits and the adjust box exist.
        QTest::addColumn<QString>("range");     // ro, ro* (no tool tips), rw, min_rw, rw* (no tips, placeholders)
        QTest::addColumn<bool>("scaling");
        const struct
        {
            const char* key;
            bool std;
            const char* range;
            bool scaling;
        } rows[] = {
            {"hauptschalter", true, "ro", false}, {"spannung", true, "ro", true},
            {"stromabnehmer_status", true, "ro", true}, {"oberstrom", true, "ro", true},
            {"batteriespannung", true, "ro", true}, {"ebula_daynight", false, "ro", false},
            {"fuehrerstand", true, "ro", false}, {"zugsammelschiene", true, "ro", true},
            {"vbrake_control", false, "ro", true}, {"vthrottle_control", false, "ro", true},
            {"teilnehmer", true, "ro", false}, {"system_land", false, "ro", false},
            {"reverser", false, "ro*", false}, {"zugkraftvorwahl", true, "ro", true},
            {"accelerometer", true, "ro", true}, {"speedometer", true, "ro", true},
            {"speedometerVsoll", true, "ro", true}, {"vsollsteller", true, "ro", true},
            {"afbstatus", false, "ro", false}, {"tuer_lm", false, "ro", false},
            {"tuer_lm_rechts", false, "ro", false}, {"zugart", true, "ro", true},
            {"sifa_active", true, "ro", false}, {"sifa_weg", true, "ro", false},
            {"sifazwang", false, "min_rw", false}, {"pzb_state", false, "ro", false},
            {"pzb_active", true, "ro", false}, {"pzb_85", false, "ro", false},
            {"pzb_85_inv", false, "ro*", false}, {"pzb_70", false, "ro", false},
            {"pzb_70_inv", false, "ro*", false}, {"pzb_55", false, "ro", false},
            {"pzb_55_inv", false, "ro*", false}, {"pzb_1000Hz", false, "ro", false},
            {"pzb_1000Hz_inv", false, "ro*", false}, {"pzb_500Hz", false, "ro", false},
            {"pzb_500Hz_inv", false, "ro*", false}, {"pzb_Befehl40", false, "ro", false},
            {"pzb_restriction", false, "ro", false}, {"pzb_wach", false, "ro", false},
            {"pzbzwang", false, "ro", false}, {"lzbonoff", true, "ro", false},
            {"lzbpanelstatus", false, "ro", false}, {"lzbdistance", false, "ro", false},
            {"lzbdistance_100", false, "ro*", false}, {"lzb_balken", false, "ro*", false},
            {"lzb_ml_b", true, "ro", false}, {"lzb_ml_ende", false, "ro", false},
            {"lzb_ml_s", false, "ro", false}, {"lzb_ml_s_inv", false, "ro*", false},
            {"lzb_ml_g", false, "ro", false}, {"lzb_ml_g_inv", false, "ro*", false},
            {"lzb_ml_h", false, "ro*", false}, {"lzb_ml_h_inv", false, "ro*", false},
            {"lzb_ml_ue", false, "ro", false}, {"lzbspeed", false, "ro", false},
            {"lzbtargetspeed", false, "ro", false}, {"lzbtargetspeedH", false, "rw*", false},
            {"lzbtargetspeedZ", false, "rw*", false}, {"lzbtargetspeedE", false, "rw*", false},
            {"locobrakecylinderbar", true, "rw", true}, {"trainbrakecylinderbar", false, "ro*", false},
            {"hll", false, "ro*", false}, {"hbl", false, "ro*", false},
            {"federspeicherbremse", true, "rw", true}, {"HoheAbbremsung", false, "ro*", false},
            {"bremsart", true, "rw", true},
        };
        // Must match the 67 controller boxes that wholeForm counts in the rows area.
        QCOMPARE(int(std::size(rows)), 67);
        for (const auto& row : rows)
            QTest::newRow(row.key) << row.key << row.std << row.range << row.scaling;
    }
    void rowWidgets()
    {
        QFETCH(QString, key);
        QFETCH(bool, std);
        QFETCH(QString, range);
        QFETCH(bool, scaling);
        // Built but not shown, so no refresh runs: the boxes are empty and every edit is blank.
        dialog = new DlgTrainConfigurator(settings.get(), &controllers, &locoName);
        QWidget* rowsArea = Find<QWidget>("scrollAreaWidgetContents");

        // Exactly one widget of the right kind under each name, none where the row has none.
        const auto check = [&](const QString& name, const char* kind, bool present) -> QWidget* {
            // When a widget should be present, exactly one widget of the given kind must lie
            // inside the rows area; otherwise a warning is logged and null is returned, which
            // fails the caller's check. When it should be absent, the first found widget is
            // returned so that the bool comparison fails.
            const auto found = dialog->findChildren<QWidget*>(name);
            if (!present) {
                if (!found.isEmpty())
                    qWarning("%s should not exist", qPrintable(name));
                return found.isEmpty() ? nullptr : found.first();
            }
            if (found.size() != 1 || !found.first()->inherits(kind) || !rowsArea->isAncestorOf(found.first()))
                qWarning("%s: %d found", qPrintable(name), int(found.size()));
            return found.size() == 1 ? found.first() : nullptr;
        };
        auto* box = qobject_cast<QComboBox*>(check("comboBox_" + key, "QComboBox", true));
        QVERIFY(box);
        QVERIFY(!box->isEditable());
        // Only the main switch and ammeter boxes carry tool tips.
        QCOMPARE(box->toolTip(), key == "hauptschalter" ? QString("Hauptschalter")
                                 : key == "oberstrom"   ? QString("Ammeter")
                                                        : QString());

        QCOMPARE(bool(check("lineEdit_" + key + "_std", "QLineEdit", std)), std);
        if (std) {
            auto* edit = Find<QLineEdit>("lineEdit_" + key + "_std");
            QCOMPARE(edit->placeholderText(), QString("Standardwert"));
            QVERIFY(edit->toolTip().startsWith(QString::fromUtf8("Diesen Wert überschreiben,fall kein")));
            QVERIFY(!edit->isReadOnly());
        }

        // For example, "ro*" gives read-only min and max with placeholders but no tool tips. "rw*"
        // gives writable edits with neither. "min_rw" gives a writable min and a read-only max,
        // both with tips.
        const bool tips = range == "ro" || range == "rw" || range == "min_rw";
        const bool placeholders = range != "rw*";
        for (const QString& end : {QString("_min"), QString("_max")}) {
            auto* edit = qobject_cast<QLineEdit*>(check("lineEdit_" + key + end, "QLineEdit", true));
            QVERIFY(edit);
            // Trace for "min_rw": _min yields false and _max yields true.
            const bool readOnly = range.startsWith("ro") || (range == "min_rw" && end == "_max");
            QCOMPARE(edit->isReadOnly(), readOnly);
            QCOMPARE(edit->toolTip().isEmpty(), !tips);
            QCOMPARE(edit->placeholderText(),
                     placeholders ? QString(end == "_min" ? "min Wert" : "max Wert") : QString());
            QVERIFY(edit->text().isEmpty());
        }

        QCOMPARE(bool(check("lineEdit_" + key + "_over_min", "QLineEdit", scaling)), scaling);
        QCOMPARE(bool(check("lineEdit_" + key + "_over_max", "QLineEdit", scaling)), scaling);
        QCOMPARE(bool(check("checkBox_" + key + "_adjust", "QCheckBox", scaling)), scaling);
        if (scaling) {
            // Only the two virtual control rows start with 0 and 100 in their over fields; every
            // other scaling row starts blank.
            const bool virtualControl = key == "vbrake_control" || key == "vthrottle_control";
            QCOMPARE(Text("lineEdit_" + key + "_over_min"), QString(virtualControl ? "0" : ""));
            QCOMPARE(Text("lineEdit_" + key + "_over_max"), QString(virtualControl ? "100" : ""));
            QCOMPARE(Find<QLineEdit>("lineEdit_" + key + "_over_min")->placeholderText(), QString("neuer min Wert"));
            auto* adjust = Find<QCheckBox>("checkBox_" + key + "_adjust");
            QCOMPARE(adjust->text(), QString("neu berechnen"));
            QVERIFY(!adjust->isChecked());
        }
    }

    void wholeForm()
    {
        dialog = new DlgTrainConfigurator(settings.get(), &controllers, &locoName);
        QCOMPARE(dialog->objectName(), QString("Dialog_Trainconfigurator"));
        QCOMPARE(dialog->windowTitle(), QString("Lok-Konfigurator"));
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!dialog->isModal());
        // No row beyond the table's 67, no stray instrument-light or battery row.
        QWidget* rowsArea = Find<QWidget>("scrollAreaWidgetContents");
        QCOMPARE(rowsArea->findChildren<QComboBox*>().size(), 67);
        // 67 rows times a min and a max edit, plus 22 standard value edits, plus over_min and
        // over_max for the 16 scaling rows: 134 + 22 + 32 = 188.
        QCOMPARE(rowsArea->findChildren<QLineEdit*>().size(), 67 * 2 + 22 + 2 * 16);
        QVERIFY(!Find<QWidget>("comboBox_batterieschalter"));
        QVERIFY(!Find<QWidget>("comboBox_instrument_light"));

        QCOMPARE(Find<QLineEdit>("lineEdit_loconame")->placeholderText(), QString("interne TS Lokbezeichnung"));
        QCOMPARE(Find<QCheckBox>("checkBox_isDMI")->text(), QString("MTD/DMI "));
        QCOMPARE(Find<QPushButton>("pushButton_export")->text(), QString::fromUtf8("Veröffentlichen"));

        auto* grid = Find<QTableWidget>("tableWidget_bremstable");
        QCOMPARE(grid->rowCount(), 20);
        QCOMPARE(grid->columnCount(), 12);
        QCOMPARE(grid->minimumHeight(), 300);
        QStringList headers;
        for (int i = 0; i < 12; ++i)
            headers << grid->horizontalHeaderItem(i)->text();
        QCOMPARE(headers, (QStringList{"Bh im Zug von", "Bh im Zug bis", "BRH", "BRA 1", "BRA 2", "BRA 3", "BRA 4",
                                       "BRA 5", "BRA 6", "BRA 7", "BRA 8", "BRA 9"}));
        QCOMPARE(grid->horizontalHeaderItem(2)->toolTip(), QString("Bremshunderstel"));
        // All 20 rows start without a single item, which the brake row export later tells apart
        // from rows the user has started.
        for (int row = 0; row < 20; ++row)
            for (int column = 0; column < 12; ++column)
                QVERIFY(!grid->item(row, column));

        auto* display = Find<QComboBox>("comboBox_display");
        // Item data differs from the index past the separator: the separator at 14 carries 0, and
        // the entry at 15 carries 100.
        QCOMPARE(display->count(), 17);
        QCOMPARE(display->itemText(14), QString("---------------"));
        QCOMPARE(display->itemData(14).toInt(), 0);
        QCOMPARE(display->itemText(15), QString("GE ES44AC/DC"));
        QCOMPARE(display->itemData(15).toInt(), 100);
        QCOMPARE(display->itemData(13).toInt(), 13);
        auto* type = Find<QComboBox>("comboBox_configuration_typ");
        QCOMPARE(type->count(), 7);
        QCOMPARE(type->itemText(2), QString("vR "));
    }

    // At its opening size the window fits a 1280 x 800 screen and every text is whole, the
    // controller boxes' longest entries ("nicht verwenden", "VirtualMainSwitch") included.
    void fitsAtItsOpeningSize()
    {
        Open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        // The refresh widens the boxes' column; the layout follows on its next run.
        QTRY_VERIFY(FormFitCheck::TextProblems(dialog.data()).isEmpty());
        // Screenshots are only saved when LOKARION_SAVE_SCREENS names a folder.
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            dialog->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/configurator.png");
        QVERIFY2(FormFitCheck::FitsScreen(dialog->frameGeometry().size()),
                 qPrintable(QString("%1x%2").arg(dialog->frameGeometry().width()).arg(dialog->frameGeometry().height())));
        VERIFY_FORM_FITS(dialog.data());
    }

    // On a 1920 x 1080 screen the window opens as wide as its rows need, with a larger desktop
    // font or a long controller name: no column hides behind the rows' scroll bar.
    void opensAsWideAsItsRows_data()
    {
        QTest::addColumn<qreal>("fontScale");
        QTest::addColumn<QString>("longName");
        QTest::newRow("desktop font") << 1.0 << QString();
        QTest::newRow("desktop font, a long controller name") << 1.0 << "VirtualThrottleAndDynamicBrakeLever";
        QTest::newRow("desktop font as at 144 dpi") << 1.5 << QString();
    }
    void opensAsWideAsItsRows()
    {
        QFETCH(qreal, fontScale);
        QFETCH(QString, longName);
        struct Restore
        {
            // The destructor puts the desktop font back even when a failed check returns early.
            QFont desktop = QApplication::font();
            ~Restore() { QApplication::setFont(desktop); }
        } restore;
        QFont grown = restore.desktop;
        grown.setPointSizeF(grown.pointSizeF() * fontScale);
        QApplication::setFont(grown);
        if (!longName.isEmpty())
            controllers.ParseList(QByteArray(kControllers) + "6::" + longName.toLatin1() + "::0::1::", true);
        ScreenFit::LimitEveryWindow();
        Open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        // The refresh widens the boxes' column; the layout follows on its next run.
        QTRY_VERIFY(FormFitCheck::TextProblems(dialog.data()).isEmpty());
        auto* rows = Find<QScrollArea>("scrollArea");
        // A maximum of 0 means the rows never scroll sideways. The loop then checks each direct
        // child's right edge against the viewport.
        QCOMPARE(rows->horizontalScrollBar()->maximum(), 0);
        const QRect shown = rows->viewport()->rect();
        for (QWidget* widget : rows->widget()->findChildren<QWidget*>()) {
            // Only visible direct children of the rows widget are measured; nested widgets lie
            // inside them.
            if (!widget->isVisibleTo(rows->widget()) || widget->parentWidget() != rows->widget())
                continue;
            const QRect place(widget->mapTo(rows->viewport(), QPoint(0, 0)), widget->size());
            QVERIFY2(place.right() <= shown.right(), qPrintable(widget->objectName()));
        }
        QVERIFY(rows->widget()->findChild<QComboBox*>("comboBox_hauptschalter")->minimumWidth() > 0);
        // The frame margins are added, so the title bar and borders must also fit on the 1920 x
        // 1080 screen.
        const QRect outer = dialog->geometry().marginsAdded(ScreenFit::FrameMargins(dialog));
        QVERIFY2(QRect(0, 0, 1920, 1080).contains(outer),
                 qPrintable(QString("%1x%2").arg(outer.width()).arg(outer.height())));
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            dialog->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/configurator_"
                                + QString::number(fontScale) + (longName.isEmpty() ? "" : "_long") + ".png");
        VERIFY_FORM_FITS(dialog.data());
    }

    // On a 1024 x 768 screen the program's window limit keeps the dialog and its frame on the
    // screen: smaller than designed, its rows scroll, and Save, Cancel and Apply stay in view.
    void fitsASmallScreen_data()
    {
        QTest::addColumn<qreal>("fontScale"); // the desktop font at 96 and at 144 dpi
        QTest::newRow("96 dpi") << 1.0;
        QTest::newRow("144 dpi") << 1.5;
    }
    void fitsASmallScreen()
    {
        QFETCH(qreal, fontScale);
        struct Restore
        {
            QFont desktop = QApplication::font();
            ~Restore()
            {
                // Restores the 1920 x 1080 available area that opensAsWideAsItsRows measures
                // against, so later tests are not held to 1024 x 768.
                ScreenFit::SetAvailableOverride(QRect(0, 0, 1920, 1080));
                QApplication::setFont(desktop);
            }
        } restore;
        QFont grown = restore.desktop;
        grown.setPointSizeF(grown.pointSizeF() * fontScale);
        QApplication::setFont(grown);
        const QRect screen(0, 0, 1024, 768);
        ScreenFit::SetAvailableOverride(screen);
        ScreenFit::LimitEveryWindow();
        Open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        const QMargins frame = ScreenFit::FrameMargins(dialog);
        const QRect outer = dialog->geometry().marginsAdded(frame);
        // Measured from the dialog's position with the frame-inclusive size.
        QVERIFY2(screen.contains(QRect(dialog->pos(), outer.size())),
                 qPrintable(QString("%1x%2").arg(outer.width()).arg(outer.height())));
        // Every button of the box must be visible and lie wholly inside the dialog.
        for (QAbstractButton* button : Find<QDialogButtonBox>("buttonBox")->buttons()) {
            const QRect shown(button->mapTo(dialog.data(), QPoint(0, 0)), button->size());
            QVERIFY2(dialog->rect().contains(shown) && button->isVisible(), qPrintable(button->text()));
        }
        auto* rows = Find<QScrollArea>("scrollArea");
        // A positive vertical maximum proves that the rows scroll instead of pushing the buttons
        // off the screen.
        QVERIFY(rows->verticalScrollBar()->maximum() > 0);
        QTRY_VERIFY(FormFitCheck::TextProblems(dialog.data()).isEmpty());
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            dialog->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/configurator_1024.png");
        VERIFY_FORM_FITS(dialog.data());
    }

    // ---- Opening and the refresh ----

    void emptyControllerList()
    {
        // With no controllers and no loco name, Save and Apply stay disabled, each box offers only
        // "nicht verwenden", and no question is shown.
        controllers.Clear();
        ModalBoxAnswerer answerer;
        locoName = "";
        Open();
        QVERIFY(!Button(QDialogButtonBox::Save)->isEnabled());
        QVERIFY(!Button(QDialogButtonBox::Apply)->isEnabled());
        QVERIFY(Button(QDialogButtonBox::Cancel)->isEnabled());
        auto* box = Find<QComboBox>("comboBox_bremsart");
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->itemText(0), QString("nicht verwenden"));
        QVERIFY(Boxes(answerer).isEmpty());
    }

    void refreshOffersTheControllers()
    {
        Open();
        QVERIFY(Button(QDialogButtonBox::Save)->isEnabled());
        QCOMPARE(Text("lineEdit_loconame"), QString(kLoco));
        auto* box = Find<QComboBox>("comboBox_speedometer");
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{"nicht verwenden", "Regulator", "Reverser", "TrainBrake", "VirtualMainSwitch",
                                     "Ammeter", "SpeedometerKPH"}));
        // A choice shows the controller's range and leaves the other fields.
        Find<QLineEdit>("lineEdit_speedometer_std")->setText("7");
        // Index 0 is "nicht verwenden" and the others follow the list order, so 6 is
        // SpeedometerKPH, whose range in kControllers is 0 to 300.
        box->setCurrentIndex(6);
        QCOMPARE(Text("lineEdit_speedometer_min"), QString("0"));
        QCOMPARE(Text("lineEdit_speedometer_max"), QString("300"));
        QCOMPARE(Text("lineEdit_speedometer_std"), QString("7"));
        // The header boxes are not touched.
        QCOMPARE(Find<QComboBox>("comboBox_display")->count(), 17);
        // A second refresh wipes the choices but keeps the other fields.
        dialog->OnRefreshControllerlist();
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(Text("lineEdit_speedometer_max"), QString("300"));
    }

    void refreshWithAssignment_data()
    {
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << "br101.cfg" << true;
        QTest::newRow("no") << "br101.cfg" << false;
        // Only lococonfig/br101.cfg exists, so stored names carrying other folders must still lead
        // there through their file name part.
        QTest::newRow("stored with another machine's folders") << "D:\\old\\configs\\br101.cfg" << true;
        QTest::newRow("stored with slashes") << "D:/old/br101.cfg" << true;
    }
    void refreshWithAssignment()
    {
        QFETCH(QString, storedName);
        QFETCH(bool, yes);
        QVERIFY(TestFiles::Write(work + "/lococonfig/br101.cfg", kConfig));
        Assign(storedName);
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(yes ? QMessageBox::Yes : QMessageBox::No);
        Open();
        // QTRY because the question only appears once the refresh has run.
        QTRY_VERIFY(!Boxes(answerer).isEmpty());
        QCOMPARE(Boxes(answerer).first(), "Lokarion Loco configurator|Konfiguratiuonsdatei von\n" + QString(kLoco) +
                                              "\ngefunden\nFile: " + storedName + "\nDatei laden?");
        QCOMPARE(Boxes(answerer).size(), 1);
        if (yes) {
            QCOMPARE(dialog->windowTitle(), QString("Lok-Konfigurator br101.cfg"));
            QCOMPARE(Text("lineEdit_autor"), QString("anna"));
            QCOMPARE(Find<QComboBox>("comboBox_hauptschalter")->currentText(), QString("VirtualMainSwitch"));
        } else {
            QCOMPARE(dialog->windowTitle(), QString("Lok-Konfigurator"));
            QCOMPARE(Text("lineEdit_autor"), QString());
            QCOMPARE(Find<QComboBox>("comboBox_hauptschalter")->currentIndex(), 0);
        }
        // The save dialog starts at the loaded file, or at the name made from the loco.
        const QString path = work + "/lococonfig/out.cfg";
        ScriptedFileDialogs files;
        files.Answer(path);
        ModalBoxAnswerer saveAnswerer;
        QVERIFY(dialog->SaveLocoFile());
        // The third field of the save question is the start path: the loaded file after Yes, the
        // name derived from the loco after No.
        QCOMPARE(files.Questions().first().split(QLatin1Char('|')).at(2),
                 work + "/lococonfig/" + (yes ? "br101.cfg" : "db br 101_expert.cfg"));
        // After No the file was still read: what the form does not cover comes from it.
        QCOMPARE(Line(TestFiles::Contents(path), "Batterieschalter"), QString("Batterieschalter=9:Battery:1:0:1:1:0:0:0"));
    }

    // The loco's configuration saved under the name it was loaded from, case kept: the file
    // the assignments name gets the edits, no second file appears beside it.
    void saveKeepsTheLoadedName()
    {
        const QString loaded = work + "/lococonfig/BR101.cfg";
        // Removing any lowercase file first lets the case-sensitive listing below prove that the
        // save created none.
        QFile::remove(work + "/lococonfig/br101.cfg");
        QVERIFY(TestFiles::Write(loaded, kConfig));
        Assign("BR101.cfg");
        {
            ModalBoxAnswerer answerer;
            answerer.SetPreferredButton(QMessageBox::Yes);
            Open();
            // Scoped, so this answerer is gone before the save.
            QTRY_COMPARE(dialog->windowTitle(), QString("Lok-Konfigurator BR101.cfg"));
        }
        Find<QLineEdit>("lineEdit_autor")->setText("edited");
        ScriptedFileDialogs files;
        files.Answer(loaded);
        QVERIFY(dialog->SaveLocoFile());
        QCOMPARE(files.Questions().first().split(QLatin1Char('|')).at(2), loaded);
        QCOMPARE(QDir(work + "/lococonfig").entryList({"br101.cfg"}, QDir::Files | QDir::CaseSensitive),
                 QStringList());
        LocoData reloaded;
        QString fileName;
        // The loco is looked up through the assignment, so the edit must have landed in the
        // assigned file.
        QVERIFY(reloaded.LoadConfigForLoco(work, kLoco, fileName));
        QCOMPARE(reloaded.Autor, QString("edited"));
        // Saved again: the remembered name keeps its case too.
        files.Answer(loaded);
        QVERIFY(dialog->SaveLocoFile());
        // The second save starts at the remembered base name without ".cfg", the same form
        // saveButtons sees after Apply.
        QCOMPARE(files.Questions().last().split(QLatin1Char('|')).at(2), work + "/lococonfig/BR101");
    }

    void unusableAssignment_data()
    {
        QTest::addColumn<QString>("storedName");
        QTest::newRow("missing file") << "gone.cfg";
        // Neither of these names a file, so no question appears and the title stays plain.
        QTest::newRow("folder only") << "D:/old/";
        QTest::newRow("parent folder") << "..";
    }
    void unusableAssignment()
    {
        QFETCH(QString, storedName);
        Assign(storedName);
        ModalBoxAnswerer answerer;
        Open();
        // A fixed wait, since the test waits for something that should never happen.
        QTest::qWait(100);
        QVERIFY(Boxes(answerer).isEmpty());
        QCOMPARE(dialog->windowTitle(), QString("Lok-Konfigurator"));
    }

    // ---- Loading and saving ----

    void roundTrip()
    {
        const QString source = work + "/lococonfig/br101.cfg";
        QVERIFY(TestFiles::Write(source, kConfig));
        Open();
        QVERIFY(OpenFile(source));
        // The title shows the opened file's base name without ".cfg".
        QCOMPARE(dialog->windowTitle(), QString("Lok-Konfigurator br101"));

        // What the form shows of the file.
        QCOMPARE(Text("lineEdit_loconame"), QString(kLoco));
        // The file says Version=0; the form shows 1, and the save below writes 1.
        QCOMPARE(Text("lineEdit_version"), QString("1"));
        QCOMPARE(Find<QComboBox>("comboBox_display")->currentText(), QString("BR145/BR146.0"));
        QCOMPARE(Find<QComboBox>("comboBox_configuration_typ")->currentText(), QString("DTG"));
        QVERIFY(Find<QCheckBox>("checkBox_isEbula")->isChecked());
        QVERIFY(Find<QCheckBox>("checkBox_isDDI")->isChecked());
        QVERIFY(!Find<QCheckBox>("checkBox_isDMI")->isChecked());
        QCOMPARE(Text("lineEdit_hauptschalter_std"), QString("2.5"));
        QCOMPARE(Text("lineEdit_hauptschalter_max"), QString("1"));   // the live range, not the file's 6
        QCOMPARE(Find<QComboBox>("comboBox_spannung")->currentIndex(), 0);
        QCOMPARE(Text("lineEdit_spannung_max"), QString("15"));       // no controller: the file's range
        QCOMPARE(Text("lineEdit_spannung_over_max"), QString("20"));
        QVERIFY(Find<QCheckBox>("checkBox_spannung_adjust")->isChecked());
        QCOMPARE(Text("lineEdit_speedometer_std"), QString("0.125"));
        auto* grid = Find<QTableWidget>("tableWidget_bremstable");
        // The file's -1 cells show "-", while its 0 at column 6 shows as "0"; row 2 stays empty.
        QCOMPARE(grid->item(0, 2)->text(), QString("55"));
        QCOMPARE(grid->item(0, 3)->text(), QString("-"));
        QCOMPARE(grid->item(0, 5)->text(), QString("-"));
        QCOMPARE(grid->item(0, 6)->text(), QString("0"));
        QVERIFY(!grid->item(2, 0));

        const QByteArray saved = SaveAs(work + "/lococonfig/copy.cfg");
        QCOMPARE(Line(saved, "Version"), QString("Version=1"));
        QCOMPARE(Line(saved, "Display"), QString("Display=2"));
        QCOMPARE(Line(saved, "ConfigTyp"), QString("ConfigTyp=3"));
        // The list position of the named controller becomes the id; the value read stays.
        QCOMPARE(Line(saved, "Hauptschalter"), QString("Hauptschalter=3:VirtualMainSwitch:1:0:1:2.5:0:0:0"));
        // "Missing" is not among the controllers, so the slot gets -1 and "nicht verwenden", while
        // the file's range 0 to 15, over range 0 to 20 and adjust flag survive.
        QCOMPARE(Line(saved, "Spannung"), QString("Spannung=-1:nicht verwenden:0:0:15:0:0:20:1"));
        // The live 0 to 1000 replaces the file's 7 to 8; the over range of -500 to 500 and the
        // value 420 are kept.
        QCOMPARE(Line(saved, "Oberstrom"), QString("Oberstrom=4:Ammeter:420:0:1000:0:-500:500:1"));
        QCOMPARE(Line(saved, "Speedometer"), QString("Speedometer=5:SpeedometerKPH:87.5:0:300:0.125:0:0:0"));
        QCOMPARE(Line(saved, "Batterieschalter"), QString("Batterieschalter=9:Battery:1:0:1:1:0:0:0"));
        // A slot the file does not name and whose row was left alone: no controller.
        QCOMPARE(Line(saved, "Bremsart"), QString("Bremsart=-1::0:0:0:0:0:0:0").replace("-1::", "-1:nicht verwenden:"));
        // "-", empty and "0" cells are empty (-1).
        QCOMPARE(Line(saved, "BRT0"), QString("BRT0=0:10:55:-1:30:-1:-1:-1:-1:-1:-1:-1"));
        QCOMPARE(Line(saved, "BRT1"), QString("BRT1=11:20:65:40:-1:-1:-1:-1:-1:-1:-1:-1"));
        // Only the two loaded rows hold items, so no third row is written.
        QCOMPARE(Line(saved, "BRT2"), QString("<none>"));

        // Saved again unchanged: the same file.
        QCOMPARE(SaveAs(work + "/lococonfig/again.cfg"), saved);
    }

    // A controller whose name holds ":" (as the bridge may report it) is shown chosen after a
    // load and saved under its name again, with its numbers in their fields.
    void controllerNameWithColon()
    {
        // Fields in this list are separated by "::", so a single ":" can stay inside a name.
        controllers.ParseList("0::Regulator::0::1::1::Zugkraft:Soll::0::100::", true);
        const QString source = work + "/lococonfig/colon.cfg";
        // Split on ':', the name takes two fields. The expected shown 95 and the saved line show
        // that the name is matched against the listed controller, leaving the numbers in place.
        QVERIFY(TestFiles::Write(source, "Loconame=x\nZugkraftvorwahl=1:Zugkraft:Soll:40:0:100:2:5:95:1\n"));
        Open();
        QVERIFY(OpenFile(source));
        QCOMPARE(Find<QComboBox>("comboBox_zugkraftvorwahl")->currentText(), QString("Zugkraft:Soll"));
        QCOMPARE(Text("lineEdit_zugkraftvorwahl_over_max"), QString("95"));

        const QString copy = work + "/lococonfig/colon-copy.cfg";
        const QByteArray saved = SaveAs(copy);
        QCOMPARE(Line(saved, "Zugkraftvorwahl"), QString("Zugkraftvorwahl=1:Zugkraft:Soll:40:0:100:2:5:95:1"));
        LocoData read;
        QVERIFY(read.ReadFile(copy));
        // The written line must read back without complaint, with the whole name and the over max
        // in place.
        QVERIFY(read.ReadDamage().isEmpty());
        QCOMPARE(read.Zugkraftvorwahl.CtrlName, QString("Zugkraft:Soll"));
        QCOMPARE(read.Zugkraftvorwahl.CtrolOverMax, 95);

        // Opened and saved once more: still chosen, still the same line.
        QVERIFY(OpenFile(copy));
        QCOMPARE(Find<QComboBox>("comboBox_zugkraftvorwahl")->currentText(), QString("Zugkraft:Soll"));
        QCOMPARE(SaveAs(work + "/lococonfig/colon-again.cfg"), saved);
    }

    // The version field holds the file's version whole, so that a save never lowers it.
    void versionKeptWhole_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("five digits") << "12345";
        QTest::newRow("dotted") << "2.10.317";
        // Forty nines exceed every integer type, so the field must hold the text rather than a
        // number.
        QTest::newRow("long") << QString(40, '9');
    }

    void versionKeptWhole()
    {
        QFETCH(QString, version);
        const QString source = work + "/lococonfig/version.cfg";
        QVERIFY(TestFiles::Write(source, ("Loconame=x\nVersion=" + version + "\n").toUtf8()));
        Open();
        QVERIFY(OpenFile(source));
        QCOMPARE(Text("lineEdit_version"), version);
        QCOMPARE(Line(SaveAs(work + "/lococonfig/version-copy.cfg"), "Version"), "Version=" + version);
    }

    void standardValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("value");
        // Dot decimals with blanks around them and exponent form are accepted. A comma, empty
        // text, letters, "nan", "inf" and values beyond float all give 0.
        QTest::newRow("integer") << "12" << 12.0f;
        QTest::newRow("fraction") << "2.5" << 2.5f;
        QTest::newRow("negative, blanks") << " -0.75 " << -0.75f;
        QTest::newRow("exponent as shown") << "1.23457e+06" << 1234570.0f;
        QTest::newRow("comma") << "2,5" << 0.0f;
        QTest::newRow("empty") << "" << 0.0f;
        QTest::newRow("letters") << "abc" << 0.0f;
        QTest::newRow("nan") << "nan" << 0.0f;
        QTest::newRow("inf") << "inf" << 0.0f;
        QTest::newRow("beyond float") << "1e40" << 0.0f;
    }
    void standardValue()
    {
        QFETCH(QString, text);
        QFETCH(float, value);
        dialog = new DlgTrainConfigurator(settings.get(), &controllers, &locoName);
        Find<QLineEdit>("lineEdit_spannung_std")->setText(text);
        VControllerBase slot;
        // Preset fields the form does not show; they must come through unchanged, so reading the
        // widgets only touches what they hold.
        slot.CtrlValue = 3.5f;
        slot.secondId = 1002;
        dialog->ReadControllerWidgets(slot, "spannung");
        QCOMPARE(slot.CtrlSTD, value);
        QCOMPARE(slot.CtrlValue, 3.5f);
        QCOMPARE(slot.secondId, 1002);
    }

    void rangeValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Only whole numbers within int are accepted; fractions, commas, overflow, empty text and
        // letters give 0.
        QTest::newRow("integer") << "-3" << -3;
        QTest::newRow("fraction") << "2.5" << 0;
        QTest::newRow("comma") << "2,5" << 0;
        QTest::newRow("beyond int") << "99999999999" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "x1" << 0;
    }
    void rangeValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        dialog = new DlgTrainConfigurator(settings.get(), &controllers, &locoName);
        Find<QLineEdit>("lineEdit_bremsart_over_min")->setText(text);
        Find<QLineEdit>("lineEdit_bremsart_min")->setText(text);
        VControllerBase slot;
        dialog->ReadControllerWidgets(slot, "bremsart");
        QCOMPARE(slot.CtrlOverMin, value);
        QCOMPARE(slot.CtrlMin, value);
        // An empty box (before any refresh) chooses no controller.
        QCOMPARE(slot.CtrlID, -1);
        QCOMPARE(slot.CtrlName, QString());
    }

    void displayAndTypeLookups_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("displayShown");
        QTest::addColumn<int>("displaySaved");
        QTest::addColumn<int>("typeSaved");
        // Display 0 must show "n/a" although the separator also carries 0. The unknown display 55
        // shows nothing and saves 0. Type 7 is past the seven entries 0 to 6 and saves -1, as does
        // the unset -1.
        QTest::newRow("0 is n/a, not the separator") << 0 << 0 << "n/a" << 0 << 0;
        QTest::newRow("US display") << 100 << 6 << "GE ES44AC/DC" << 100 << 6;
        QTest::newRow("unknown display, type out of range") << 55 << 7 << "" << 0 << -1;
        QTest::newRow("unset") << -1 << -1 << "" << 0 << -1;
    }
    void displayAndTypeLookups()
    {
        QFETCH(int, display);
        QFETCH(int, type);
        QFETCH(QString, displayShown);
        QFETCH(int, displaySaved);
        QFETCH(int, typeSaved);
        const QString source = work + "/in.cfg";
        QVERIFY(TestFiles::Write(source, QString("Display=%1\nConfigTyp=%2\n").arg(display).arg(type).toUtf8()));
        Open();
        // Called directly, so no import question is asked.
        QVERIFY(dialog->LoadLocoFile(source));
        QCOMPARE(Find<QComboBox>("comboBox_display")->currentText(), displayShown);
        const QByteArray saved = SaveAs(work + "/out.cfg");
        QCOMPARE(Line(saved, "Display"), QString("Display=%1").arg(displaySaved));
        QCOMPARE(Line(saved, "ConfigTyp"), QString("ConfigTyp=%1").arg(typeSaved));
    }

    void brakeRows()
    {
        Open();
        auto* grid = Find<QTableWidget>("tableWidget_bremstable");
        QVERIFY(TestFiles::Write(work + "/many.cfg", ConfigWithBrakeRows(25)));
        QVERIFY(dialog->LoadLocoFile(work + "/many.cfg"));
        // 25 BRT lines grow the grid past its 20 rows.
        QCOMPARE(grid->rowCount(), 25);
        QCOMPARE(grid->item(24, 0)->text(), QString("24"));
        QCOMPARE(grid->item(24, 11)->text(), QString("9"));

        QVERIFY(TestFiles::Write(work + "/few.cfg", ConfigWithBrakeRows(3)));
        QVERIFY(dialog->LoadLocoFile(work + "/few.cfg"));
        // Loading three rows keeps the 25 grid rows but clears every item past row 2.
        QCOMPARE(grid->rowCount(), 25);
        QVERIFY(!grid->item(3, 0));
        // A row the user starts in column 0 counts, even empty; its missing cells are empty.
        grid->setItem(10, 0, new QTableWidgetItem(""));
        grid->setItem(10, 3, new QTableWidgetItem("0"));
        const QByteArray saved = SaveAs(work + "/out.cfg");
        QCOMPARE(Line(saved, "BRT2"), QString("BRT2=2:3:50:1:2:3:4:5:6:7:8:9"));
        QCOMPARE(Line(saved, "BRT3"), QString("BRT3=0:0:0:-1:-1:-1:-1:-1:-1:-1:-1:-1"));
        QCOMPARE(Line(saved, "BRT4"), QString("<none>"));
    }

    void unreadableFileKeepsTheForm()
    {
        Open();
        Find<QLineEdit>("lineEdit_autor")->setText("kept");
        ModalBoxAnswerer answerer;
        // Fails with one box naming the path, and the typed author is left as it was.
        QVERIFY(!dialog->LoadLocoFile(work + "/missing.cfg"));
        QCOMPARE(Boxes(answerer), QStringList{"Lokarion|Can not load file\n" + work + "/missing.cfg"});
        QCOMPARE(Text("lineEdit_autor"), QString("kept"));
    }

    void oddFileContents()
    {
        const QString source = work + "/odd.cfg";
        // The unknown key and the garbage line are ignored, and the UTF-8 name arrives whole.
        QVERIFY(TestFiles::Write(source, QString::fromUtf8("Unknown=1\ngarbage line\nLoconame=Lok Ä–ß\n"
                                                            "Hauptschalter=1:Reverser:nan:0:1:inf:0:0\n"
                                                            "Spannung=-5:x:1e99:99999999999:2:1e39:0:0:1\n")
                                             .toUtf8()));
        Open();
        QVERIFY(dialog->LoadLocoFile(source));
        QCOMPARE(Text("lineEdit_loconame"), QString::fromUtf8("Lok Ä–ß"));
        QCOMPARE(Text("lineEdit_hauptschalter_std"), QString("inf"));
        const QByteArray saved = SaveAs(work + "/out.cfg");
        // The value nan is kept. Reverser sits at position 1 with the live range -1 to 1, so the
        // min becomes -1. The shown "inf" saves as 0, as in standardValue.
        QCOMPARE(Line(saved, "Hauptschalter").section(':', 0, 5), QString("Hauptschalter=1:Reverser:nan:-1:1:0"));
        QCOMPARE(Line(saved, "Loconame"), QString::fromUtf8("Loconame=Lok Ä–ß"));
    }

    void importKeepsNameAndTitle_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("import (yes)") << true;
        QTest::newRow("open (no)") << false;
    }
    void importKeepsNameAndTitle()
    {
        QFETCH(bool, import);
        const QString source = work + "/lococonfig/Other Loco.v2.cfg";
        QVERIFY(TestFiles::Write(source, "Loconame=Other\nAutor=bernd\n"));
        Open();
        ScriptedFileDialogs files;
        files.Answer(source);
        ModalBoxAnswerer answerer;
        answerer.SetPreferredButton(import ? QMessageBox::Yes : QMessageBox::No);
        dialog->OnImportFile();
        QCOMPARE(files.Questions().size(), 1);
        // The question reads kind, title, start folder (lococonfig with a trailing slash) and
        // filter.
        QCOMPARE(files.Questions().first().split(QLatin1Char('|')).at(1), QString("Konfiguration laden/importieren"));
        QCOMPARE(files.Questions().first().split(QLatin1Char('|')).at(2), work + "/lococonfig/");
        QCOMPARE(files.Questions().first().split(QLatin1Char('|')).at(3), QString("Lococonfig (*.cfg)"));
        QCOMPARE(Boxes(answerer).size(), 1);
        QVERIFY(Boxes(answerer).first().startsWith(QString::fromUtf8("Lokarion Loco Config|Möchtest du die Daten")));
        QCOMPARE(Text("lineEdit_autor"), QString("bernd"));
        // Yes keeps the form's loco name and the plain title. No takes the file's loco name and a
        // title from the base name, where only the final ".cfg" is dropped from "Other
        // Loco.v2.cfg".
        QCOMPARE(Text("lineEdit_loconame"), QString(import ? kLoco : "Other"));
        QCOMPARE(dialog->windowTitle(), QString(import ? "Lok-Konfigurator" : "Lok-Konfigurator Other Loco.v2"));
    }

    void cancelledImportChangesNothing()
    {
        Open();
        ScriptedFileDialogs files;
        ModalBoxAnswerer answerer;
        // With no answer scripted, the file question is cancelled, and no import question follows.
        dialog->OnImportFile();
        QCOMPARE(files.Questions().size(), 1);
        QVERIFY(Boxes(answerer).isEmpty());
    }

    // ---- The buttons ----

    void saveButtons()
    {
        Open();
        QSignalSpy accepted(dialog.data(), &QDialog::accepted);
        ScriptedFileDialogs files;
        ModalBoxAnswerer answerer;
        // Cancelled file dialog: nothing written, the dialog stays.
        Button(QDialogButtonBox::Save)->click();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(files.Questions().last().split(QLatin1Char('|')).at(2), work + "/lococonfig/db br 101_expert.cfg");
        QCOMPARE(files.Questions().last().split(QLatin1Char('|')).at(1), QString("Konfiguration speichern"));

        // Apply writes and stays; a name typed without suffix gets ".cfg".
        files.Answer(work + "/lococonfig/Mixed Case");
        // The typed name has no suffix, and the file appears with ".cfg" added.
        Button(QDialogButtonBox::Apply)->click();
        QVERIFY(QFile::exists(work + "/lococonfig/Mixed Case.cfg"));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(accepted.count(), 0);

        // Save starts at the remembered name, case kept, and closes the dialog.
        files.Answer(work + "/lococonfig/final.cfg");
        Button(QDialogButtonBox::Save)->click();
        QCOMPARE(files.Questions().last().split(QLatin1Char('|')).at(2), work + "/lococonfig/Mixed Case");
        QCOMPARE(accepted.count(), 1);
        QVERIFY(QFile::exists(work + "/lococonfig/final.cfg"));
        // QTRY because the deletion after a close is deferred.
        QTRY_VERIFY(!dialog);
        QVERIFY(Boxes(answerer).isEmpty());
    }

    void failedWriteKeepsTheDialog()
    {
        Open();
        // A plain file where the folder should be makes the write fail.
        QVERIFY(TestFiles::Write(work + "/blocker", "a file where the folder should be"));
        QSignalSpy accepted(dialog.data(), &QDialog::accepted);
        Find<QLineEdit>("lineEdit_autor")->setText("typed");
        ScriptedFileDialogs files;
        const QString path = work + "/blocker/x.cfg";
        files.Answer(path);
        ModalBoxAnswerer answerer;
        Button(QDialogButtonBox::Save)->click();
        QCOMPARE(accepted.count(), 0);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(Boxes(answerer).size(), 1);
        QVERIFY2(Boxes(answerer).first().startsWith("Lokarion|Can not write file\n" + path + "\n"),
                 qPrintable(Boxes(answerer).first()));
        // The box must be longer than the prefix, so a reason follows the path.
        QVERIFY(Boxes(answerer).first().size() > QString("Lokarion|Can not write file\n" + path + "\n").size());
        QCOMPARE(Text("lineEdit_autor"), QString("typed"));
    }

    void cancelButtonRejects()
    {
        Open();
        QSignalSpy rejected(dialog.data(), &QDialog::rejected);
        Button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(rejected.count(), 1);
        QTRY_VERIFY(!dialog);
    }

    // Closing while a load processes events: the load stops and touches nothing of the dialog.
    void closedWhileLoading()
    {
        QVERIFY(TestFiles::Write(work + "/in.cfg", kConfig));
        Open();
        DlgTrainConfigurator* raw = dialog;
        // The timer fires inside the event processing of the load, deleting the dialog mid-call.
        // The load must return false, and the QPointer shows that the dialog is gone.
        QTimer::singleShot(0, [raw] { delete raw; });
        QVERIFY(!raw->LoadLocoFile(work + "/in.cfg"));
        QVERIFY(!dialog);
    }

    // ---- Publishing ----

    void publishGate_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("login confirmed") << true;
        QTest::newRow("no login") << false;
    }
    void publishGate()
    {
        QFETCH(bool, open);
        // "0" is not the digest, so the login counts as unconfirmed and the button stays disabled.
        MakeSettings({{"user/name", "anna"}, {"user/allowed", open ? PublishDigest("anna", "h4sh") : "0"}});
        settings->SetUserHash("h4sh");
        dialog = new DlgTrainConfigurator(settings.get(), &controllers, &locoName);
        auto* button = Find<QPushButton>("pushButton_export");
        QCOMPARE(button->isEnabled(), open);
        const QString tip = QString::fromUtf8(
            "Du musst dich erst registrieren und anmelden bevor Du Daten veröffentlichen kannst.");
        // When disabled, both tips carry the registration hint; when enabled, only the tool tip
        // holds text.
        QCOMPARE(button->statusTip(), open ? QString() : tip);
        QCOMPARE(button->toolTip(), open ? QString::fromUtf8("Datei zum Server senden und veröffentlichen") : tip);
    }

    void publish_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("box");
        QTest::newRow("taken") << 200 << QString::fromUtf8("Lokarion|Datei wurde zum Server gesendet und wird überprüft!");
        QTest::newRow("refused") << 500 << "Lokarion|Datei konnte nicht gesendet werden.\n500 Internal Server Error";
    }
    void publish()
    {
        QFETCH(int, status);
        QFETCH(QString, box);
        WebTestServer server;
        QVERIFY(server.Start());
        // The server answers "ok" with the status from the data row, and the box shown follows
        // that status.
        server.AddAnswer("ok", status);
        MakePublishingSettings(server.BaseUrl());
        // Small content, so the percent-encoded body below stays readable.
        QVERIFY(TestFiles::Write(work + "/lococonfig/br101.cfg", "#Loconame=Class 101\n"));
        Open();
        ScriptedFileDialogs files;
        files.Answer(work + "/lococonfig/br101.cfg");
        ModalBoxAnswerer answerer;
        Find<QPushButton>("pushButton_export")->click();
        QTRY_COMPARE(Boxes(answerer).size(), 1);
        QCOMPARE(Boxes(answerer).first(), box);
        // The question starts at the derived name, but the scripted answer picks br101.cfg, whose
        // base name is sent as filename.
        QCOMPARE(files.Questions().first().split(QLatin1Char('|')).at(2), work + "/lococonfig/db br 101_expert.cfg");
        QCOMPARE(server.Requests().size(), 1);
        QCOMPARE(server.Requests().first().path, QByteArray("/newfile.php"));
        // type=3 with the file's bytes percent-encoded. The next check ensures that the user hash
        // is never part of the body.
        QCOMPARE(server.Requests().first().body,
                 QByteArray("?empty=1&id=&type=3&filename=br101.cfg&content=%23Loconame%3DClass%20101%0A"));
        QVERIFY(!server.Requests().first().body.contains("h4sh"));
    }

    void publishMissingFile()
    {
        WebTestServer server;
        QVERIFY(server.Start());
        MakePublishingSettings(server.BaseUrl());
        Open();
        ScriptedFileDialogs files;
        const QString typed = work + "/lococonfig/typo";
        // Without a suffix, ".cfg" is added, and that file does not exist, so the box names the
        // path with ".cfg".
        files.Answer(typed);
        ModalBoxAnswerer answerer;
        Find<QPushButton>("pushButton_export")->click();
        QCOMPARE(Boxes(answerer).size(), 1);
        QVERIFY(Boxes(answerer).first().startsWith("Lokarion|Can not write file\n" + typed + ".cfg\n"));
        // A short wait gives any late request time to arrive before checking that none did.
        QTest::qWait(50);
        QVERIFY(server.Requests().isEmpty());
        QVERIFY(!QFile::exists(typed + ".cfg"));
        QVERIFY(!QFile::exists(typed));
    }

    void closedWhilePublishing()
    {
        WebTestServer server;
        QVERIFY(server.Start());
        // A silent server never answers, so the request is still open when the dialog closes.
        server.SetSilent(true);
        MakePublishingSettings(server.BaseUrl());
        QVERIFY(TestFiles::Write(work + "/lococonfig/br101.cfg", "x"));
        Open();
        ScriptedFileDialogs files;
        files.Answer(work + "/lococonfig/br101.cfg");
        ModalBoxAnswerer answerer;
        Find<QPushButton>("pushButton_export")->click();
        QTRY_COMPARE(server.Requests().size(), 1);
        // Still usable while the server says nothing.
        Find<QLineEdit>("lineEdit_autor")->setText("still here");
        dialog->close();
        QTRY_VERIFY(!dialog);
        QTest::qWait(100);
        // The unanswered request must not raise a box after the dialog is gone.
        QVERIFY(Boxes(answerer).isEmpty());
    }
};

LOKARION_TEST_MAIN(TestDlgTrainConfigurator)
#include "tst_DlgTrainConfigurator.moc"
