#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Form22, the about box with the links to the maker's mail and web site.
class VentanaAcercaDe : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaAcercaDe(QWidget *parent = nullptr);

    QLabel *Text1 = nullptr; // mail link
    QLabel *Text2 = nullptr; // web link
    QPushButton *Command1 = nullptr;

    void Text1_Click();
    void Text2_Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
};
