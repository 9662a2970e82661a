#pragma once

#include <QObject>
#include <QPointer>
#include <QToolButton>

// A tool of the cab editor's tool column: a button that reports itself when clicked. The
// button is made without parent; the column's widget owns it once the editor adds it there.
class CabTools : public QObject
{
    Q_OBJECT

public:
    explicit CabTools(QObject* parent);
    ~CabTools() override;

    QToolButton* Button() const { return button; }

signals:
    void clicked(CabTools* tool);

private:
    QPointer<QToolButton> button;
};
