#pragma once

#include "platform/ui/busy.h"

#include <QStringList>
#include <QWidget>
#include <array>

class Grid;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Form34": merges the played columns of saved combinations of one jornada into one text file
// of columns without repeats.
class VentanaRefundir : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaRefundir(QWidget *owner = nullptr);

    QString NomG;
    bool Funcionando = false;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    QLabel *etiquetaTitulo;
    QLabel *etiquetaExplicacion;
    QGroupBox *marcoEstructura;
    QRadioButton *opcionColumna;
    QRadioButton *opcionSeparadores;
    QRadioButton *opcionContinuo;
    std::array<QLabel *, 3> etiquetasPaso{};
    QPushButton *botonNombreArchivo;
    QLabel *etiquetaNombre;
    QLabel *etiquetaArchivo;
    QPushButton *botonAnadir;
    Grid *rejillaCombinaciones;
    QPushButton *botonGenerar;
    QProgressBar *barraProgreso;
    QPushButton *botonAyuda;
    QPushButton *botonCancelar;

    void elegirArchivo();
    void elegirCombinacion();
    void generar();
    void cancelar();
    void anadir(const QString &documento);

    QStringList m_documentos; // canonical paths of the listed documents
    bool m_detener = false;
    BusyState m_busy;
};
