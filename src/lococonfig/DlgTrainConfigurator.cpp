#include "DlgTrainConfigurator.h"

#include "AppSettings.h"
#include "ControllerList.h"
#include "FileDialogs.h"
#include "FileNames.h"
#include "FilePublisher.h"
#include "LocoAssignmentFile.h"
#include "ScreenFit.h"
#include "ui_DlgTrainConfigurator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QShowEvent>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace {

struct SlotRow
{
    const char* widgetKey;
    VControllerBase LocoData::*slot;
};

// Every function slot with the key of its row in the form, in the order the form is filled
// and read. "batterieschalter" has no row: its slot keeps what the file holds.
const SlotRow kSlotRows[] = {
    {"hauptschalter", &LocoData::Hauptschalter},
    {"batterieschalter", &LocoData::Batterieschalter},
    {"spannung", &LocoData::Spannung},
    {"oberstrom", &LocoData::Oberstrom},
    {"stromabnehmer_status", &LocoData::StromabnehmerStatus},
    {"ebula_daynight", &LocoData::EbulaDayNight},
    {"fuehrerstand", &LocoData::Fuehrerstand},
    {"reverser", &LocoData::Reverser},
    {"zugkraftvorwahl", &LocoData::Zugkraftvorwahl},
    {"zugart", &LocoData::Zugart},
    {"vbrake_control", &LocoData::VBrakeControl},
    {"vthrottle_control", &LocoData::VThrottleControl},
    {"teilnehmer", &LocoData::Teilnehmer},
    {"system_land", &LocoData::System_Land},
    {"zugsammelschiene", &LocoData::Zugsammelschiene},
    {"accelerometer", &LocoData::Beschleunigungsmesser},
    {"batteriespannung", &LocoData::Batteriespannung},
    {"speedometer", &LocoData::Speedometer},
    {"speedometerVsoll", &LocoData::SpeedometerVsoll},
    {"vsollsteller", &LocoData::Vsollsteller},
    {"tuer_lm", &LocoData::Tuer_LM},
    {"tuer_lm_rechts", &LocoData::Tuer_LM_R},
    {"sifa_active", &LocoData::Sifa_Active},
    {"sifa_weg", &LocoData::Sifa_Weg},
    {"sifazwang", &LocoData::Sifa_zwang},
    {"afbstatus", &LocoData::AFB_Active},
    {"pzb_active", &LocoData::PZB_Active},
    {"pzb_state", &LocoData::PZB_State},
    {"pzb_85", &LocoData::PZB85},
    {"pzb_85_inv", &LocoData::PZB85_inv},
    {"pzb_70", &LocoData::PZB70},
    {"pzb_70_inv", &LocoData::PZB70_inv},
    {"pzb_55", &LocoData::PZB55},
    {"pzb_55_inv", &LocoData::PZB55_inv},
    {"pzb_1000Hz", &LocoData::PZB1000Hz},
    {"pzb_1000Hz_inv", &LocoData::PZB1000Hz_inv},
    {"pzb_500Hz", &LocoData::PZB500Hz},
    {"pzb_500Hz_inv", &LocoData::PZB500Hz_inv},
    {"pzb_Befehl40", &LocoData::PZBBefehl40},
    {"pzb_wach", &LocoData::PZB_wach},
    {"pzbzwang", &LocoData::PZB_zwang},
    {"pzb_restriction", &LocoData::PZB_restriction},
    {"lzbonoff", &LocoData::LZBOnOff},
    {"lzbpanelstatus", &LocoData::LZBPanelStatus},
    {"lzbdistance", &LocoData::LZBDistance},
    {"lzbdistance_100", &LocoData::LZBDistance_100},
    {"lzb_balken", &LocoData::LZBBalken},
    {"lzbspeed", &LocoData::LZBSpeed},
    {"lzbtargetspeed", &LocoData::LZBTargetSpeed},
    {"lzbtargetspeedH", &LocoData::LZBTargetSpeedH},
    {"lzbtargetspeedZ", &LocoData::LZBTargetSpeedZ},
    {"lzbtargetspeedE", &LocoData::LZBTargetSpeedE},
    {"lzb_ml_b", &LocoData::LZB_ML_B},
    {"lzb_ml_ende", &LocoData::LZB_ML_ENDE},
    {"lzb_ml_s", &LocoData::LZB_ML_S},
    {"lzb_ml_s_inv", &LocoData::LZB_ML_S_inv},
    {"lzb_ml_g", &LocoData::LZB_ML_G},
    {"lzb_ml_g_inv", &LocoData::LZB_ML_G_inv},
    {"lzb_ml_h", &LocoData::LZB_ML_H},
    {"lzb_ml_h_inv", &LocoData::LZB_ML_H_inv},
    {"lzb_ml_ue", &LocoData::LZB_ML_UE},
    {"locobrakecylinderbar", &LocoData::LocoBrakeCylinderBar},
    {"trainbrakecylinderbar", &LocoData::TrainBrakeCylinderBar},
    {"hll", &LocoData::HLL},
    {"hbl", &LocoData::HBL},
    {"federspeicherbremse", &LocoData::Federspeicherbremse},
    {"HoheAbbremsung", &LocoData::HoheAbbremsung},
    {"bremsart", &LocoData::Bremsart},
};
static_assert(std::size(kSlotRows) == LocoData::SlotCount, "one row key per slot");

// The progress of a load after these rows (by position in kSlotRows).
int ProgressAfterRow(int position)
{
    switch (position) {
    case 13: return 3;   // system_land
    case 37: return 4;   // pzb_500Hz_inv
    case 67: return 5;   // bremsart
    default: return 0;
    }
}

const char kDisplays[][40] = {
    "n/a", "BR101/BR112/BR120/BR140/BR143", "BR145/BR146.0", "BR146.1/BR146.2/BR185/BR246/BR285",
    "BR182/OEBB1116 Analog", "BR182/OEBB 1116 Digital", "BR183/OEBB 1216", "ER20/OEBB 2016", "OEBB 8090",
    "BR189", "BR442", "DB DABpbzkfa/Metronom 146", "BR155", "ICE 2 BR402", "---------------",
    "GE ES44AC/DC", "GE C44-9W",
};
const int kDisplayNumbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 100, 101};
static_assert(std::size(kDisplays) == std::size(kDisplayNumbers), "one number per display");

const char* const kConfigTypes[] = {"n/a", "RWA Railjet", "vR ", "DTG", "Aerosoft", "HRQ", "RSC"};

const char kFilter[] = "Lococonfig (*.cfg)";
const char kNotUsed[] = "nicht verwenden";

// Range and scaling fields: a decimal integer, anything else (empty, letters, "2,5", beyond
// int) 0.
int ReadInteger(const QString& text)
{
    return text.toInt();
}

// Standard values are decimals with "." as decimal point, so that a fractional value of a
// loaded file survives the next save; text that is no finite number gives 0.
float ReadDecimal(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || !std::isfinite(float(value)))
        return 0.0f;
    return float(value);
}

QString IntegerText(int value) { return QString::number(value); }

// The width at which a line edit shows `text` whole, measured as QLineEdit measures its own
// size hint: the text, its two-pixel margins and the cursor inside the style's frame.
int WidthShowing(const QLineEdit* edit, const QString& text)
{
    const QMargins margins = edit->textMargins();
    const QMargins contents = edit->contentsMargins();
    const int inner = edit->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + margins.left() + margins.right()
                      + contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit->fontMetrics().height()), edit)
        .width();
}

// The width at which a combo box shows its longest entry whole: the longest text beside what
// the style keeps around the text field (frame, margins, the arrow). QComboBox's own size hint
// comes out a few pixels short of this in some styles, and the text is then cut.
int WidthShowingAll(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = QRect(0, 0, 1000, qMax(box->height(), box->fontMetrics().height()));
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    int longest = 0;
    for (int i = 0; i < box->count(); ++i)
        longest = qMax(longest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
    return qMax(box->sizeHint().width(), longest + option.rect.width() - field.width());
}

} // namespace

DlgTrainConfigurator::DlgTrainConfigurator(AppSettings* settings, ControllerList* controllerList,
                                           QString* locoName, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , ui(std::make_unique<Ui_Dialog_Trainconfigurator>())
    , controllerList(controllerList)
    , locoName(locoName)
    , settings(settings)
    , title(QStringLiteral("Lok-Konfigurator"))
{
    ui->setupUi(this);
    FindRowWidgets();
    // A field never gets narrower than its placeholder: a row squeezed by a narrow window shows
    // "Standardwert" or "neuer max Wert" whole, and the rows area scrolls sideways instead.
    const auto edits = findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits)
        if (!edit->placeholderText().isEmpty())
            edit->setMinimumWidth(WidthShowing(edit, edit->placeholderText()));

    connect(ui->pushButton_refresh, &QPushButton::clicked, this, &DlgTrainConfigurator::OnRefreshControllerlist);
    connect(ui->buttonBox, &QDialogButtonBox::clicked, this, &DlgTrainConfigurator::OnButtonBoxClicked);
    connect(ui->pushButton_import, &QPushButton::clicked, this, &DlgTrainConfigurator::OnImportFile);
    connect(ui->pushButton_export, &QPushButton::clicked, this, &DlgTrainConfigurator::OnExportFile);
    setAttribute(Qt::WA_DeleteOnClose);

    folder = settings->GetWorkFolder() + "/lococonfig/";
    if (!QDir().mkpath(folder))
        qDebug().noquote() << "can not create folder: " + folder;

    for (int i = 0; i < int(std::size(kDisplays)); ++i)
        ui->comboBox_display->addItem(QString::fromUtf8(kDisplays[i]), kDisplayNumbers[i]);
    for (const char* type : kConfigTypes)
        ui->comboBox_configuration_typ->addItem(QString::fromUtf8(type));
    for (QComboBox* fixed : {ui->comboBox_display, ui->comboBox_configuration_typ})
        fixed->setMinimumWidth(WidthShowingAll(fixed));

    const auto boxes = findChildren<QComboBox*>();
    for (QComboBox* box : boxes)
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DlgTrainConfigurator::OnComboBoxChanged);

    if (controllerList->GetNames().isEmpty()) {
        ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
        ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(false);
    }

    QTimer::singleShot(500, this, &DlgTrainConfigurator::OnRefreshControllerlist);

    ui->tableWidget_bremstable->resizeColumnsToContents();
    ui->tableWidget_bremstable->scrollToTop();
    setWindowTitle(title);

    if (!FilePublisher::GateOpen(*settings)) {
        const QString text = QString::fromUtf8(
            "Du musst dich erst registrieren und anmelden bevor Du Daten veröffentlichen kannst.");
        ui->pushButton_export->setEnabled(false);
        ui->pushButton_export->setStatusTip(text);
        ui->pushButton_export->setToolTip(text);
    }
}

DlgTrainConfigurator::~DlgTrainConfigurator()
{
    FilePublisher::Abandon(this);
}

void DlgTrainConfigurator::FindRowWidgets()
{
    // One pass over the rows area; every later lookup is a hash lookup by widget key.
    QHash<QString, QWidget*> byName;
    const auto widgets = ui->scrollAreaWidgetContents->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        byName.insert(widget->objectName(), widget);
    const auto lineEdit = [&byName](const QString& name) { return qobject_cast<QLineEdit*>(byName.value(name)); };
    for (QWidget* widget : widgets) {
        auto* box = qobject_cast<QComboBox*>(widget);
        if (!box || !box->objectName().startsWith(QLatin1String("comboBox_")))
            continue;
        const QString key = box->objectName().mid(9);
        RowWidgets row;
        row.controller = box;
        row.std = lineEdit("lineEdit_" + key + "_std");
        row.min = lineEdit("lineEdit_" + key + "_min");
        row.max = lineEdit("lineEdit_" + key + "_max");
        row.overMin = lineEdit("lineEdit_" + key + "_over_min");
        row.overMax = lineEdit("lineEdit_" + key + "_over_max");
        row.adjust = qobject_cast<QCheckBox*>(byName.value("checkBox_" + key + "_adjust"));
        rows.insert(key, row);
        rowBoxes.append(box);
    }
    // Every row box offers the same controllers: one list for all, refilled once per refresh.
    // The boxes share a grid column, so one box that follows its contents widens them all;
    // measuring the names once instead of once per box keeps a refresh of a long list quick.
    rowChoices = new QStringListModel(this);
    for (QComboBox* box : qAsConst(rowBoxes))
        box->setModel(rowChoices);
    if (!rowBoxes.isEmpty())
        rowBoxes.first()->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

const DlgTrainConfigurator::RowWidgets* DlgTrainConfigurator::Row(const QString& key) const
{
    const auto found = rows.constFind(key);
    return found == rows.constEnd() ? nullptr : &*found;
}

void DlgTrainConfigurator::ShowControllerWidgets(const VControllerBase& slot, QString key)
{
    const RowWidgets* row = Row(key);
    if (!row)
        return;
    if (row->min)
        row->min->setText(IntegerText(slot.CtrlMin));
    if (row->max)
        row->max->setText(IntegerText(slot.CtrlMax));
    if (row->overMin)
        row->overMin->setText(IntegerText(slot.CtrlOverMin));
    if (row->overMax)
        row->overMax->setText(IntegerText(slot.CtrolOverMax));
    if (row->std)
        row->std->setText(QString::number(slot.CtrlSTD, 'g', 6));
    if (row->adjust)
        row->adjust->setChecked(slot.adjust != 0);
    // Last: choosing a controller shows its live range in place of the file's.
    const int index = row->controller->findText(slot.CtrlName);
    if (index >= 0)
        row->controller->setCurrentIndex(index);
}

void DlgTrainConfigurator::ReadControllerWidgets(VControllerBase& slot, QString key)
{
    const RowWidgets* row = Row(key);
    if (!row)
        return;
    if (row->min)
        slot.CtrlMin = ReadInteger(row->min->text());
    if (row->max)
        slot.CtrlMax = ReadInteger(row->max->text());
    if (row->overMin)
        slot.CtrlOverMin = ReadInteger(row->overMin->text());
    if (row->overMax)
        slot.CtrolOverMax = ReadInteger(row->overMax->text());
    if (row->std)
        slot.CtrlSTD = ReadDecimal(row->std->text());
    const int index = row->controller->currentIndex();
    if (index < 0) {
        slot.CtrlID = -1;
        slot.CtrlName.clear();
    } else {
        slot.CtrlID = index - 1;
        slot.CtrlName = row->controller->currentText();
    }
    if (row->adjust)
        slot.adjust = row->adjust->isChecked() ? 1 : 0;
}

void DlgTrainConfigurator::ShowLiveRange(const RowWidgets& row, int index)
{
    if (index - 1 > controllerList->Count())
        return;
    VControllerBase controller;
    if (!controllerList->FindById(index - 1, controller))
        return;
    if (row.min)
        row.min->setText(IntegerText(controller.CtrlMin));
    if (row.max)
        row.max->setText(IntegerText(controller.CtrlMax));
}

void DlgTrainConfigurator::OnComboBoxChanged(int index)
{
    auto* box = qobject_cast<QComboBox*>(sender());
    if (!box || box == ui->comboBox_display)
        return;
    const RowWidgets* row = Row(box->objectName().mid(9));
    if (row)
        ShowLiveRange(*row, index);
}

void DlgTrainConfigurator::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        WidenForRows();
}

// The designed width was measured with other fonts and without the simulator's controller
// names; the rows need more where the desktop's font is larger or a name is long, and their
// last column ("neuer max. Wert") then hid behind the rows' scroll bar while the screen had
// room. Measured once the window is laid out: when it is first shown, and when the controller
// names have widened the boxes' column.
void DlgTrainConfigurator::WidenForRows()
{
    if (QLayout* outer = layout())
        outer->activate();
    QScrollArea* area = ui->scrollArea;
    const int needed = area->widget()->minimumSizeHint().width() + 2 * area->frameWidth()
                       + area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar());
    const int missing = needed - area->width();
    if (missing <= 0)
        return;
    resize(width() + missing, height());
    // Never beyond the screen, though: there the rows scroll sideways.
    ScreenFit::Limit(this);
    ScreenFit::KeepInside(this);
}

void DlgTrainConfigurator::OnRefreshControllerlist()
{
    ui->lineEdit_loconame->setText(*locoName);

    const QStringList names = controllerList->GetNames();
    // Refilling sends nothing: "nicht verwenden" selects no controller to look up.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QComboBox* box : qAsConst(rowBoxes))
        blockers.push_back(std::make_unique<QSignalBlocker>(box));
    rowChoices->setStringList(QStringList(QString::fromLatin1(kNotUsed)) + names);
    for (QComboBox* box : qAsConst(rowBoxes))
        box->setCurrentIndex(0);
    blockers.clear();
    // The boxes share a column: one that keeps the width of its longest name keeps every box
    // from cutting the names (a box's own minimum is measured once, before the list exists).
    if (!rowBoxes.isEmpty())
        rowBoxes.first()->setMinimumWidth(WidthShowingAll(rowBoxes.first()));
    if (isVisible())
        WidenForRows();
    if (!names.isEmpty()) {
        ui->buttonBox->button(QDialogButtonBox::Save)->setEnabled(true);
        ui->buttonBox->button(QDialogButtonBox::Apply)->setEnabled(true);
    }

    QString storedName;
    const QString workFolder = settings->GetWorkFolder();
    if (!locoData.LoadConfigForLoco(workFolder, *locoName, storedName))
        return;
    // The lookup read the file by its own name; a stored name may carry another machine's
    // folders.
    const QString fileName = LocoAssignmentFile::PlainFileName(storedName);
    QPointer<DlgTrainConfigurator> alive(this);
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Lokarion Loco configurator"),
        "Konfiguratiuonsdatei von\n" + *locoName + "\ngefunden\nFile: " + storedName + "\nDatei laden?",
        QMessageBox::Yes | QMessageBox::No);
    if (!alive || answer != QMessageBox::Yes)
        return;
    if (LoadLocoFile(workFolder + "/lococonfig/" + fileName)) {
        currentFile = fileName;
        setWindowTitle(title + " " + fileName);
    }
}

bool DlgTrainConfigurator::LoadLocoFile(QString path)
{
    // Events are processed between the stages; the dialog may be closed and deleted meanwhile
    // (it is not modal to its parent), so every stage first checks that it is still there.
    QPointer<DlgTrainConfigurator> alive(this);
    QPointer<QProgressDialog> progress = new QProgressDialog(this);
    progress->setWindowModality(Qt::WindowModal);
    progress->setWindowTitle(QStringLiteral("Lokarion Load Loco File"));
    progress->setLabelText("Open Loco File:\n" + path);
    progress->setCancelButton(nullptr);
    progress->setRange(0, 6);
    progress->show();
    const auto step = [&alive, &progress](int value, const QString& label = QString()) {
        if (progress) {
            if (!label.isNull())
                progress->setLabelText(label);
            if (value > 0)
                progress->setValue(value);
        }
        QCoreApplication::processEvents();
        return !alive.isNull();
    };
    const auto finish = [&progress] {
        if (progress) {
            progress->close();
            delete progress;
        }
    };
    if (!step(1))
        return false;

    if (!locoData.ReadFile(path)) {
        finish();
        ShowBox(QMessageBox::Critical, QStringLiteral("Lokarion"), "Can not load file\n" + path);
        return false;
    }
    if (locoData.Version == QLatin1String("0"))
        locoData.Version = QStringLiteral("1");

    if (!step(2, QStringLiteral("Update Content")))
        return false;
    ShowHeader();
    for (int i = 0; i < int(std::size(kSlotRows)); ++i) {
        ShowControllerWidgets(locoData.*kSlotRows[i].slot, QLatin1String(kSlotRows[i].widgetKey));
        const int value = ProgressAfterRow(i);
        if (value == 5 && progress)
            progress->setValue(5);
        else if (value > 0 && !step(value))
            return false;
    }

    if (!step(0, QStringLiteral("Update Controller Values")))
        return false;
    for (const RowWidgets& row : qAsConst(rows)) {
        const int index = row.controller->currentIndex();
        if (index != 0)
            ShowLiveRange(row, index);
    }
    ShowBrakeTable();

    if (!step(6, QStringLiteral("Success")))
        return false;
    finish();
    return true;
}

void DlgTrainConfigurator::ShowHeader()
{
    ui->comboBox_display->setCurrentIndex(ui->comboBox_display->findData(locoData.Display));
    const int type = locoData.ConfigTyp;
    ui->comboBox_configuration_typ->setCurrentIndex(type >= 0 && type < ui->comboBox_configuration_typ->count() ? type
                                                                                                            : -1);
    ui->lineEdit_loconame->setText(locoData.Loconame);
    ui->checkBox_isEbula->setChecked(locoData.IsEbula);
    ui->checkBox_isDDI->setChecked(locoData.IsDDI);
    ui->checkBox_isDMI->setChecked(locoData.IsDMI);
    ui->lineEdit_autor->setText(locoData.Autor);
    ui->lineEdit_version->setText(locoData.Version);
}

void DlgTrainConfigurator::ReadHeader()
{
    const QVariant display = ui->comboBox_display->currentData();
    locoData.Display = display.isValid() ? display.toInt() : 0;
    locoData.Loconame = ui->lineEdit_loconame->text();
    locoData.ConfigTyp = ui->comboBox_configuration_typ->currentIndex();
    locoData.IsEbula = ui->checkBox_isEbula->isChecked();
    locoData.IsDDI = ui->checkBox_isDDI->isChecked();
    locoData.IsDMI = ui->checkBox_isDMI->isChecked();
    locoData.Autor = ui->lineEdit_autor->text().trimmed();
    locoData.Version = ui->lineEdit_version->text().trimmed();
}

void DlgTrainConfigurator::ShowBrakeTable()
{
    QTableWidget* grid = ui->tableWidget_bremstable;
    grid->clearContents();
    const QVector<BrakeTableRow> table = locoData.GetBrakeTable();
    if (table.size() > grid->rowCount())
        grid->setRowCount(table.size());
    for (int i = 0; i < table.size(); ++i) {
        const BrakeTableRow& row = table[i];
        grid->setItem(i, 0, new QTableWidgetItem(IntegerText(row.bhFrom)));
        grid->setItem(i, 1, new QTableWidgetItem(IntegerText(row.bhTo)));
        grid->setItem(i, 2, new QTableWidgetItem(IntegerText(row.brakeHundredths)));
        for (int j = 0; j < row.columns.size() && 3 + j < grid->columnCount(); ++j) {
            const int value = row.columns[j];
            grid->setItem(i, 3 + j, new QTableWidgetItem(value == -1 ? QStringLiteral("-") : IntegerText(value)));
        }
    }
}

void DlgTrainConfigurator::ReadBrakeTable()
{
    QTableWidget* grid = ui->tableWidget_bremstable;
    const auto text = [grid](int row, int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    };
    locoData.brakeTable.clear();
    for (int i = 0; i < grid->rowCount(); ++i) {
        if (!grid->item(i, 0))
            continue;
        BrakeTableRow row;
        row.bhFrom = ReadInteger(text(i, 0));
        row.bhTo = ReadInteger(text(i, 1));
        row.brakeHundredths = ReadInteger(text(i, 2));
        row.value = -1;
        for (int column = 3; column < 12; ++column) {
            const QString cell = text(i, column);
            const int value = cell.isEmpty() || cell == QLatin1String("-") ? -1 : ReadInteger(cell);
            row.columns.append(value == 0 ? -1 : value);
        }
        locoData.AddBrakeTableRow(row);
    }
}

void DlgTrainConfigurator::SuggestFileName()
{
    // The loco name comes from the simulator or the user; it must not lead into another folder.
    if (currentFile.isEmpty())
        currentFile = PlainFileNamePart(NormalizeFileName(ui->lineEdit_loconame->text() + ".cfg", true));
}

QString DlgTrainConfigurator::AskSavePath(const QString& start)
{
    QString path = FileDialogs::Active()->SaveFileName(this, QStringLiteral("Konfiguration speichern"), start,
                                                QString::fromLatin1(kFilter));
    if (path.isEmpty())
        return path;
    // Not every platform's dialog adds the filter's suffix to a typed name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".cfg");
    return path;
}

bool DlgTrainConfigurator::SaveLocoFile()
{
    SuggestFileName();
    // The name as the file has it: lowered, it is another file where case counts, and the
    // assignments would still name the old one.
    const QString path = AskSavePath(folder + currentFile);
    if (path.isEmpty())
        return false;
    currentFile = QFileInfo(path).completeBaseName();

    ReadHeader();
    for (const SlotRow& entry : kSlotRows)
        ReadControllerWidgets(locoData.*entry.slot, QLatin1String(entry.widgetKey));
    ReadBrakeTable();

    QString reason;
    if (!locoData.WriteFile(path, &reason)) {
        ShowBox(QMessageBox::Critical, QStringLiteral("Lokarion"), "Can not write file\n" + path + "\n" + reason);
        return false;
    }
    return true;
}

void DlgTrainConfigurator::OnButtonBoxClicked(QAbstractButton* button)
{
    switch (ui->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Apply:
        SaveLocoFile();
        break;
    case QDialogButtonBox::Save:
        if (SaveLocoFile())
            accept();
        break;
    case QDialogButtonBox::Cancel:
        reject();
        break;
    default:
        break;
    }
}

void DlgTrainConfigurator::OnImportFile()
{
    const QString path = FileDialogs::Active()->OpenFileName(this, QStringLiteral("Konfiguration laden/importieren"), folder,
                                                      QString::fromLatin1(kFilter));
    if (path.isEmpty())
        return;
    QPointer<DlgTrainConfigurator> alive(this);
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Lokarion Loco Config"),
        QString::fromUtf8("Möchtest du die Daten importieren?\nWenn du die Daten importierst, dann werden nur die "
                          "Controller\n Übertragen."),
        QMessageBox::Yes | QMessageBox::No);
    if (!alive)
        return;
    const QString shownName = ui->lineEdit_loconame->text();
    if (!LoadLocoFile(path))
        return;
    if (answer == QMessageBox::Yes) {
        ui->lineEdit_loconame->setText(shownName);
    } else {
        currentFile = QFileInfo(path).completeBaseName();
        setWindowTitle(title + " " + currentFile);
    }
}

void DlgTrainConfigurator::OnExportFile()
{
    SuggestFileName();
    const QString path = AskSavePath(folder + currentFile);
    if (path.isEmpty())
        return;
    currentFile = QFileInfo(path).completeBaseName();

    // Read only: the file is sent as it is on disk, and a name typed by mistake must not
    // create an empty file that would then be published.
    QFile file(path);
    QByteArray content;
    bool read = file.open(QIODevice::ReadOnly);
    if (read) {
        content = file.readAll();
        read = file.error() == QFileDevice::NoError;
    }
    if (!read) {
        ShowBox(QMessageBox::Critical, QStringLiteral("Lokarion"),
                "Can not write file\n" + path + "\n" + file.errorString());
        return;
    }
    PublishItems items;
    items.category = SharedFileCategory::LocoConfig;
    items.fileName = QFileInfo(path).fileName();
    items.content = QString::fromUtf8(content);
    FilePublisher::Send(*settings, items, this, &DlgTrainConfigurator::OnNewFilePostReplyFinished);
}

void DlgTrainConfigurator::OnNewFilePostReplyFinished(QNetworkReply* reply)
{
    FilePublisher::HandleAnswer(reply, this, Q_FUNC_INFO, QStringLiteral("Datei konnte nicht gesendet werden.\n"),
                                QString::fromUtf8("Datei wurde zum Server gesendet und wird überprüft!"));
}

void DlgTrainConfigurator::ShowBox(int icon, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Icon(icon), title, text, QMessageBox::Ok, this);
    // Paths and system texts are shown as they are.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
