#pragma once

#include "ui_Widget_mfd.h"
#include "ui_Widget_mfd_siemens.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class AppSettings;
class QAbstractButton;
class QGraphicsScene;
class QGraphicsView;
class QPushButton;
class QStackedWidget;

// The window frame of the cab displays: a frameless window that looks like a display unit,
// with hardware keys above, below and to the right of a stack of four screen pages.
// Form variant 0 is the key layout of the MTD displays, variant 1 that of the EbuLa window.
// Every key press is reported by the key's caption, as a signal and as a virtual call.
class WidgetMFD : public QWidget
{
    Q_OBJECT

public:
    // Frame pages, the same in both forms.
    enum Page { PageBlack = 0, PageLoad = 1, PageMain = 2, PageGraphicsView = 3 };

    WidgetMFD(AppSettings* settings, int formVariant, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WidgetMFD() override;

    int GetPage() const;
    QGraphicsView* GetGraphicsView() const;
    // Null when there is no page at that index.
    QWidget* GetPageWidget(int index) const;
    AppSettings* GetSettings() const { return settings; }
    // An index without a page changes nothing.
    void SetPage(int index);
    // Shows the scene (not owned; must not be null) stretched to fill the view.
    void SetScene(QGraphicsScene* scene);
    // Point size times the screen's physical / logical DPI, cut to a whole size as every cab
    // font is (ScreenInfo::ScaledFontSize).
    static void ScaleFont(QFont& font);
    // Frame and caption colour of every key, including buttons of a content form.
    void SetButtonColor(const QColor& colour);
    // The grey the BR 145 MTD and the BR 442 give their keys by day: the lightest change from
    // the darker grey (100, 100, 100) at which every caption reads at 3:1 or better on the
    // frame's (18, 18, 18) at 96, 120 and 144 dpi. In that darker grey, which a flat surface
    // reads in at 3.2:1, the thin strokes of "☼" and "*" read at 2.3:1 to 2.9:1, and the arrows,
    // which the style draws at 63 % opacity, at 2.0:1.
    static QColor DayKeyColour();

    int FormVariant() const { return formVariant; }

signals:
    void sigButtonMenuClicked(QString caption);

public slots:
    void OnClose();
    // Emits the key's caption, then hands the key to HandleMenuButton.
    virtual void OnMenuButtonClicked(QAbstractButton* key);

protected:
    // The display's key hook; the key is known by its caption text.
    virtual void HandleMenuButton(QAbstractButton* key);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Raises the window's minimum to what its layout needs each time the layout is redone.
    bool event(QEvent* event) override;

    // Runs `f` on the form structure in use; both have the same names for what they share.
    template<class F> auto OnForm(F f) const
    {
        return formVariant == 1 ? f(uiMfd) : f(uiSiemens);
    }

private:
    void SetupForm();
    void FitScene();
    QStackedWidget* Stack() const;
    QList<QWidget*> RightColumnKeys() const;
    // The width at which the key shows its caption whole.
    static int CaptionWidth(QPushButton* key);

    int formVariant;
    QPoint pressPosition;
    bool dragging = false;
    QString pushButtonStyleSheet;
    QString toolButtonStyleSheet;
    AppSettings* settings;
    // Guarded: a display may delete its scene before the window goes.
    QPointer<QGraphicsScene> scene;
    Ui::Widget_mfd uiMfd;
    Ui::Widget_mfd_siemens uiSiemens;
};
