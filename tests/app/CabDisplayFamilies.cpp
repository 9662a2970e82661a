/*
 * Builds one window of each cab display family over one shared record of settings, loco data and
 * train data. All() lists named openers. Each opener constructs its widget with the record's
 * settings and train data, and then goes through Mfa, Mtd or Ebula to attach the loco and train
 * data or to set up the scene. Open runs the opener, stops the window from deleting itself on
 * close, shows it and delivers the posted layout requests, so the caller gets a window with final
 * sizes and deletes it itself. The openers hand out pointers into the record, so the record must
 * outlive every window it opened.
 */
#include "CabDisplayFamilies.h"

#include "EbulaGraphicsScene.h"
#include "WidgetDisplayIndicator.h"
#include "WidgetMFA_BR101.h"
#include "WidgetMFA_BR145.h"
#include "WidgetMFA_BR155.h"
#include "WidgetMFA_BR442.h"
#include "WidgetMFA_OEBB8090.h"
#include "WidgetMFA_Railjet.h"
#include "WidgetMFD.h"
#include "WidgetMTD_BR145.h"
#include "WidgetMTD_Railjet.h"
#include "WidgetMainUsDisplay.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
// Layouts settle level by level through posted requests; no window here is deeper.
void SettleLayouts()
{
    // Each pass delivers the layout requests posted so far, and the requests those layouts post in
    // turn wait for the next pass, so sixteen passes settle sixteen levels of nesting.
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QWidget* Mfa(WidgetMFA* window, CabDisplayFamilies& data)
{
    // MFA windows receive the train data in their constructor, so only the loco data is attached
    // here.
    window->SetLocoData(&data.loco);
    return window;
}

QWidget* Mtd(WidgetMTD* window, CabDisplayFamilies& data)
{
    // Still: the update timer would otherwise redraw the clock and lamps between two pictures.
    window->UpdateTimer()->stop();
    window->SetTrainData(&data.train);
    window->SetLocoData(&data.loco);
    return window;
}

QWidget* Ebula(CabDisplayFamilies& data)
{
    // The window is shown before its page and scene are set, and the scene receives both the
    // window and the record's train data.
    auto* window = new WidgetMFD(data.settings.get(), 1);
    window->show();
    window->SetPage(WidgetMFD::PageGraphicsView);
    window->SetScene(new EbulaGraphicsScene(data.settings.get(), window, &data.train));
    return window;
}
}

// Other code finds a family by comparing these names, so renaming one means renaming it there too;
// each opener allocates its window with new and no parent.
QVector<CabDisplayFamilies::Family> CabDisplayFamilies::All()
{
    return {
        {"classic MFA", [](CabDisplayFamilies& d) { return Mfa(new WidgetMFA_BR101(d.settings.get(), &d.train), d); }},
        {"BR 145 MFA", [](CabDisplayFamilies& d) { return Mfa(new WidgetMFA_BR145(d.settings.get(), &d.train), d); }},
        {"BR 155 MFA", [](CabDisplayFamilies& d) { return Mfa(new WidgetMFA_BR155(d.settings.get(), &d.train), d); }},
        {"Railjet MFA", [](CabDisplayFamilies& d) { return Mfa(new WidgetMFA_Railjet(d.settings.get(), &d.train), d); }},
        {"OEBB 8090", [](CabDisplayFamilies& d) { return Mfa(new WidgetMFA_OEBB8090(d.settings.get(), &d.train), d); }},
        {"BR 442", [](CabDisplayFamilies& d) { return Mtd(new WidgetMFA_BR442(d.settings.get(), 0), d); }},
        {"BR 145 MTD", [](CabDisplayFamilies& d) { return Mtd(new WidgetMTD_BR145(d.settings.get(), 0), d); }},
        {"Railjet MTD", [](CabDisplayFamilies& d) { return Mtd(new WidgetMTD_Railjet(d.settings.get(), 0), d); }},
        {"EbuLa", [](CabDisplayFamilies& d) { return Ebula(d); }},
        {"US", [](CabDisplayFamilies& d) {
             return static_cast<QWidget*>(
                 new WidgetMainUsDisplay(d.settings.get(), &d.train, &d.loco, nullptr, {}));
         }},
        {"brake gauges", [](CabDisplayFamilies& d) {
             return static_cast<QWidget*>(new WidgetDisplayIndicator(d.settings.get(), &d.loco));
         }},
    };
}

CabDisplayFamilies::CabDisplayFamilies()
    : settings(std::make_unique<AppSettings>())
{
    // A fixed train number, so every display that shows one draws the same text on every run.
    train.intern.trainNumber = "83538";
}

CabDisplayFamilies::~CabDisplayFamilies() = default;

QWidget* CabDisplayFamilies::Open(const Family& family)
{
    QWidget* window = family.open(*this);
    // Callers hold the window in their own owner, so closing it must not delete it as well.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    // Settled before returning, so a caller that measures or grabs the window sees its final
    // layout.
    SettleLayouts();
    return window;
}
