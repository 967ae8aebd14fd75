#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

/**
 * The page of the factory-reset module: what a reset does, and the button
 * that starts it. The page only reports the request; the module asks for
 * authorisation and carries it out.
 */
class ImmuFactoryRestoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ImmuFactoryRestoreWidget(QWidget *parent = nullptr);

Q_SIGNALS:
    void immuFactoryRestoreClicked();

public Q_SLOTS:
    void startRestore();

private:
    void initUI();

    QLabel *m_title = nullptr;
    QPushButton *m_startButton = nullptr;
};
