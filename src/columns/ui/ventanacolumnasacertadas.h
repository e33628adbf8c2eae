#pragma once

#include "common/avance.h"
#include "platform/ui/busy.h"
#include "platform/ui/controlname.h"

#include <QDialog>
#include <utility>
#include <vector>

class EstadoPrincipal;
class Grid;
class QLabel;
class QPushButton;

// Form28, "Corvanta [Columnas acertadas]": where the bets that hit stand on the slips, one row a
// bet with its slip, its column on the slip and its class of hits, and the print of that list.
// The hit check fills it (llenar) and shows it modal.
class VentanaColumnasAcertadas : public QDialog
{
    Q_OBJECT
public:
    explicit VentanaColumnasAcertadas(EstadoPrincipal &principal, QWidget *parent = nullptr);
    ~VentanaColumnasAcertadas() override;

    // The lasting names of the controls, which the window inspection lists and tests find them by.
    struct Controles
    {
        static constexpr ControlName<VentanaColumnasAcertadas> ventana{"Form28"};
        static constexpr ControlName<QLabel> etiquetaTitulo{"Label1"};
        static constexpr ControlName<Grid> rejillaAciertos{"MSFlexGrid1"};
        static constexpr ControlName<QPushButton> botonCancelar{"Command1"};
        static constexpr ControlName<QPushButton> botonImprimir{"Command2"};
    };

    // The rows of these bets (ordinal: the bet's 1-based place among the columns the hit check
    // counts; class of hits, 15 to 10), sorted by slip and then column with equal rows in their
    // order, in place of those shown. avance gets the rows filled and may stop the filling: false
    // then.
    bool llenar(std::vector<std::pair<qint64, int>> filas, const AvanceDetenible &avance = {});

private:
    void cancelar();
    void imprimir();

    QLabel *etiquetaTitulo = nullptr;
    // Columns: 0 the slip "#,##0", 1 the slip as plain digits (hidden sort key), 2 the column on
    // the slip, 3 the class of hits; row 0 holds the captions.
    Grid *rejillaAciertos = nullptr;
    QPushButton *botonCancelar = nullptr;
    QPushButton *botonImprimir = nullptr;

    EstadoPrincipal &m_principal;
    BusyState m_busy;
};
