#pragma once

#include "conditions/analisis.h"
#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <vector>

class EstadoPrincipal;
class Grid;
class QLabel;
class QPushButton;

// Form23, "Corvanta [Informe sobre Fallos]": why a column (the winning one of a jornada) is not
// in the open combination, one row a failed test. Built when constructed, from the first 14
// characters of the column; the hit check shows it modal.
class VentanaFallos : public QDialog
{
    Q_OBJECT
public:
    VentanaFallos(EstadoPrincipal &principal, const QString &columna, QWidget *parent = nullptr);

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaFallos> ventana{"Form23"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<Grid> rejillaFallos{"MSFlexGrid1"};
        static constexpr ControlName<QPushButton> botonAyuda{"Command2"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command1"};
    };

    // The rows the window would list, with no window: an error is shown as the window shows it
    // and the rows found before it are returned.
    static std::vector<FilaAnalisis> filasFallos(EstadoPrincipal &principal,
                                                 const QString &columna);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *etiquetaTitulo = nullptr;
    Grid *rejillaFallos = nullptr;
    QPushButton *botonAyuda = nullptr;
    QPushButton *botonCancelar = nullptr;
    BusyState m_busy;
};
