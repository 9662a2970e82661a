/*
 * Fills the FSD page from a plan: the constructor builds the form and puts an OfflineTextDocument
 * under the description editor, and ShowTimeTable writes the plan's dates, names, number,
 * description and limits into the form.
 */
#include "WidgetEbulaFSD.h"

#include "CabFaces.h"
#include "OfflineTextDocument.h"
#include "ui_WidgetEbulaFSD.h"

namespace {
// Values of 0 or below read "nicht angegeben"; 160 with "%1 Km/h" reads 160 Km/h.
QString GivenOrNot(int value, const QString& pattern)
{
    return value < 1 ? QStringLiteral("nicht angegeben") : pattern.arg(value);
}
}

WidgetEbulaFSD::WidgetEbulaFSD(const TrainTimeTable& table, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), table(table), ui(new Ui::WidgetFSD)
{
    ui->setupUi(this);
    CabFaces::Adopt(this);
    // The description comes from other users' files: shown, never fetched from.
    auto* document = new OfflineTextDocument(ui->textEdit_content);
    // A fresh document has its own default font; copying the editor's keeps the form's look.
    document->setDefaultFont(ui->textEdit_content->document()->defaultFont());
    ui->textEdit_content->setDocument(document);
    // A plan's texts come from other users: shown as they stand, never as markup.
    for (QLabel* label : {ui->label_timetabledates, ui->label_buchfahrplanDate, ui->label_timetable_name,
                          ui->label_number})
        label->setTextFormat(Qt::PlainText);
}

WidgetEbulaFSD::~WidgetEbulaFSD() = default;

void WidgetEbulaFSD::ShowTimeTable()
{
    // Both date labels show the same joined text; two empty dates show only the hyphen.
    const QString dates = QStringLiteral("%1-%2").arg(table.CreateDate, table.ExpiryDate);
    ui->label_timetabledates->setText(dates);
    ui->label_buchfahrplanDate->setText(dates);
    ui->label_timetable_name->setText(table.Name + " - " + table.Scenario);
    ui->label_number->setText(table.TrainNumber);
    ui->textEdit_content->setPlainText(table.Description);
    ui->label_maxSpeed->setText(GivenOrNot(table.Vmax, QStringLiteral("%1 Km/h")));
    ui->label_trainlength->setText(GivenOrNot(table.TrainLength, QStringLiteral("%1 m")));
    ui->label_trainweight->setText(GivenOrNot(table.TrainWeight, QStringLiteral("%1 t")));
}
