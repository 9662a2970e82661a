#pragma once

#include <QLabel>

// Soft key of the US locomotive display: a plain label that reports every press.
class ClickedLabelUs : public QLabel
{
    Q_OBJECT

public:
    explicit ClickedLabelUs(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
