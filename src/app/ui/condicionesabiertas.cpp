#include "condicionesabiertas.h"

#include "common/pronosticobase.h"
#include "conditions/condicionesdocumento.h"
#include "conditions/estadocondiciones.h"
#include "conditions/ui/paginacondicion.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/paginaseguidos.h"
#include "conditions/ui/paginasumas.h"
#include "conditions/ui/pestanascondiciones.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

void llenarSiVacia(QComboBox &lista, const QStringList &entradas)
{
    if (lista.count() == 0)
        lista.addItems(entradas);
}

// Selects the entry with that text; a list not yet given its entries gets it.
void mostrar(QComboBox &lista, int valor)
{
    const QString texto = QString::number(valor);
    int i = lista.findText(texto);
    if (i < 0) {
        lista.addItem(texto);
        i = lista.count() - 1;
    }
    lista.setCurrentIndex(i);
}

void marcar(QCheckBox &caja, quint8 valor)
{
    caja.setChecked(valor == 1);
}

void mostrarComparaciones(PestanasCondiciones &p, const EstadoCondiciones &e,
                          const PronosticoBase &base)
{
    Grid &g = *p.MSFlexGrid11;
    for (int m = 0; m < NumPartidos; ++m) {
        for (int k = 1; k <= 4; ++k)
            g.setText(m, k, QString());
    }
    for (int l = 0; l < 4; ++l) {
        for (int i = 1; i <= std::min<int>(e.CompNum[l], NumPartidos); ++i) {
            const int partido = e.CompPartidos[l][i];
            if (partido < 1 || partido > NumPartidos)
                continue;
            QString signos;
            for (int s = 0; s < 3; ++s) {
                if (base.marcado(partido - 1, s))
                    signos += QLatin1Char("1X2"[s]);
            }
            g.setText(partido - 1, l + 1, signos);
        }
    }
    const QStringList signos = {"1", "X", "2"};
    const QStringList columnas = {"A", "B", "C", "D"};
    const QStringList operadores = {"<", "<=", "=", ">=", ">"};
    for (int r = 0; r < NumFilasComparacion; ++r) {
        const std::pair<QComboBox *, quint8> filas[] = {{p.Combo8[r], e.CompSigno1[r]},
                                                        {p.Combo9[r], e.CompCol1[r]},
                                                        {p.Combo10[r], e.CompOperador[r]},
                                                        {p.Combo11[r], e.CompSigno2[r]},
                                                        {p.Combo12[r], e.CompCol2[r]}};
        llenarSiVacia(*p.Combo8[r], signos);
        llenarSiVacia(*p.Combo9[r], columnas);
        llenarSiVacia(*p.Combo10[r], operadores);
        llenarSiVacia(*p.Combo11[r], signos);
        llenarSiVacia(*p.Combo12[r], columnas);
        for (const auto &[lista, valor] : filas)
            lista->setCurrentIndex(valor >= 1 && valor <= lista->count() ? valor - 1 : -1);
        marcar(*p.Check2[r], e.CompActiva[r]);
    }
    marcar(*p.Check1[CondComparaciones], e.Check1[CondComparaciones]);
}

} // namespace

void MostrarCondicionesAbiertas(PestanasCondiciones &p, const EstadoCondiciones &e,
                                const PronosticoBase &base)
{
    p.paginaGenerales->mostrar();
    p.paginaSeguidos->mostrar();
    MostrarCondicionesCopiadas(p, e);
    for (QComboBox *tolerancia : {p.Combo6, p.Combo7})
        tolerancia->setCurrentIndex(-1);
    mostrar(*p.Combo6, e.TolGrupos);
    mostrar(*p.Combo7, e.TolAciertos);
    p.MoverGrup(0);
    p.MoverAGrup(0);
    p.paginaSumas->mostrar();
    p.paginaSumas->mostrarLimites();
    mostrarComparaciones(p, e, base);
}

void MostrarCondicionesCopiadas(PestanasCondiciones &p, const EstadoCondiciones &)
{
    for (TipoCondicion tipo : TiposSinBase)
        p.paginas[tipo]->mostrar();
}
