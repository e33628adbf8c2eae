#pragma once

#include "platform/ui/controlname.h"

#include <QDialog>

class ImpresionPorRango;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Form29, "Corvanta [Impresión]": which slips a range print prints, all of them or from one
// number to another. "&Aceptar" checks the limits, runs the asking window's range print and
// closes; every opening starts afresh.
class DialogoRangoImpresion : public QDialog
{
    Q_OBJECT
public:
    explicit DialogoRangoImpresion(ImpresionPorRango &origen, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<DialogoRangoImpresion> ventana{"Form29"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<QLabel> etiquetaImprimir{"Label2"};
        static constexpr ControlName<QRadioButton> opcionTodos{"Option1"};
        static constexpr ControlName<QRadioButton> opcionDesde{"Option2"};
        static constexpr ControlName<QLineEdit> textoDesde{"Text1"};
        static constexpr ControlName<QLabel> etiquetaHasta{"Label3"};
        static constexpr ControlName<QLineEdit> textoHasta{"Text2"};
        static constexpr ControlName<QPushButton> botonAceptar{"Command1"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command2"};
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void elegirTodos();
    void elegirDesde();
    void aceptar();
    void pintarCajas(bool habilitadas);

    QLabel *etiquetaTitulo = nullptr;
    QLabel *etiquetaImprimir = nullptr;
    QRadioButton *opcionTodos = nullptr;
    QRadioButton *opcionDesde = nullptr;
    QLineEdit *textoDesde = nullptr;
    QLabel *etiquetaHasta = nullptr;
    QLineEdit *textoHasta = nullptr;
    QPushButton *botonAceptar = nullptr;
    QPushButton *botonCancelar = nullptr;

    ImpresionPorRango &m_origen;
};
