#pragma once

#include "conditions/analisis.h"
#include "platform/ui/busy.h"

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
