#pragma once

#include "platform/ui/busy.h"

#include <QDialog>
#include <QImage>

class Grid;
class QComboBox;
class QLabel;
class QPushButton;

// "Form17": the winning column of every jornada of one season, listed and printed.
class VentanaColumnasGanadoras : public QDialog
{
    Q_OBJECT
public:
    VentanaColumnasGanadoras(const QString &rutaTemporada, QWidget *parent = nullptr);

private:
    void mostrarTemporada();
    void imprimir();

    QLabel *etiquetaTitulo = nullptr;
    QLabel *etiquetaTemporada = nullptr;
    QComboBox *comboTemporada = nullptr;
    Grid *rejillaColumnas = nullptr;
    QPushButton *botonImprimir = nullptr;
    QPushButton *botonSalir = nullptr;
    // The program icon the print places in its heading.
    QImage iconoCabecera;

    QString m_ruta;
    BusyState m_ocupada;
};
