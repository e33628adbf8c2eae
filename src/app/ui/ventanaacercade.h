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

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void escribirCorreo();
    void abrirWeb();

    QLabel *enlaceCorreo = nullptr;
    QLabel *enlaceWeb = nullptr;
    QPushButton *botonAceptar = nullptr;
};
