#include "condicionesabiertas.h"

#include "common/pronosticobase.h"
#include "conditions/estadocondiciones.h"
#include "conditions/ui/pestanascondiciones.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

const QColor Verde = colorFromBgr(0x00FF00);
const QColor Gris = colorFromBgr(0xC0C0C0);
const QColor Blanco = colorFromBgr(0xFFFFFF);

void llenar(QComboBox &lista, int desde, int hasta)
{
    lista.clear();
    for (int i = desde; i <= hasta; ++i)
        lista.addItem(QString::number(i));
    lista.setCurrentIndex(-1);
}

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

void mostrarGenerales(PestanasCondiciones &p, const EstadoCondiciones &e)
{
    struct Rango
    {
        int min, max, minF, maxF;
    };
    const Rango rangos[] = {{e.MinV, e.MaxV, e.MinVF, e.MaxVF},
                            {e.MinX, e.MaxX, e.MinXF, e.MaxXF},
                            {e.Min2, e.Max2, e.Min2F, e.Max2F}};
    Grid &g = *p.MSFlexGrid2;
    g.hide();
    for (int c = 0; c < 3; ++c) {
        const Rango &r = rangos[c];
        const bool elegido = !(r.minF == 0 && r.maxF == 0) && (r.minF != r.min || r.maxF != r.max);
        for (int n = 0; n <= 14; ++n) {
            QColor color = Blanco;
            if (n < r.min || n > r.max)
                color = Gris;
            else if (elegido && n >= r.minF && n <= r.maxF)
                color = Verde;
            g.setCellBackColor(n + 1, c + 1, color);
        }
    }
    g.show();
    marcar(*p.Check1[CondGenerales], e.Check1[CondGenerales]);
}

void mostrarSeguidos(PestanasCondiciones &p, const EstadoCondiciones &e)
{
    const int posibles[4][2] = {
        {e.Min1S, e.Max1S}, {e.MinXS, e.MaxXS}, {e.Min2S, e.Max2S}, {e.MinVS, e.MaxVS}};
    const int elegidos[4][2] = {
        {e.Min1SF, e.Max1SF}, {e.MinXSF, e.MaxXSF}, {e.Min2SF, e.Max2SF}, {e.MinVSF, e.MaxVSF}};
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 2; ++j) {
            QComboBox &lista = *p.Combo3[2 * k + j];
            llenar(lista, posibles[k][0], posibles[k][1]);
            if (elegidos[k][j] != posibles[k][j])
                mostrar(lista, elegidos[k][j]);
        }
    }
    marcar(*p.Check1[CondSeguidos], e.Check1[CondSeguidos]);
}

void mostrarInterrupciones(PestanasCondiciones &p, const EstadoCondiciones &e)
{
    Grid &g = *p.MSFlexGrid3;
    const bool limitadas = e.MaxInt < 13 || e.MinInt > 0;
    for (int n = 0; n <= 13; ++n) {
        const bool dentro = limitadas && n >= e.MinInt && n <= e.MaxInt;
        g.setCellBackColor(n + 1, 1, dentro ? Verde : g.backColor());
    }
    marcar(*p.Check1[CondInterrupciones], e.Check1[CondInterrupciones]);
}

void mostrarParejasYTrios(PestanasCondiciones &p, const EstadoCondiciones &e)
{
    for (int k = 0; k < NumParejas; ++k) {
        const int tope = maximoIntactoPareja(k);
        llenar(*p.Combo4[2 * k], 0, tope);
        llenar(*p.Combo4[2 * k + 1], 0, tope);
        if (e.MaxPareja[k] < tope)
            mostrar(*p.Combo4[2 * k + 1], e.MaxPareja[k]);
        if (e.MinPareja[k] != 0)
            mostrar(*p.Combo4[2 * k], e.MinPareja[k]);
    }
    marcar(*p.Check1[CondParejas], e.Check1[CondParejas]);
    for (int k = 0; k < NumTrios; ++k) {
        const int tope = maximoIntactoTrio(k);
        llenar(*p.Combo5[2 * k], 0, tope);
        llenar(*p.Combo5[2 * k + 1], 0, tope);
        if (e.MaxTrio[k] < tope)
            mostrar(*p.Combo5[2 * k + 1], e.MaxTrio[k]);
        if (e.MinTrio[k] != 0)
            mostrar(*p.Combo5[2 * k], e.MinTrio[k]);
    }
    marcar(*p.Check1[CondTrios], e.Check1[CondTrios]);
}

void mostrarRepeticiones(PestanasCondiciones &p, const EstadoCondiciones &e)
{
    const int longitudes[] = {e.N1R, e.NXR, e.N2R, e.NVR};
    const int maximos[] = {e.Max1R, e.MaxXR, e.Max2R, e.MaxVR};
    for (int k = 0; k < 4; ++k) {
        llenarSiVacia(*p.Combo13[k], {"2", "3", "4", "5", "6"});
        p.Combo13[k]->setCurrentIndex(-1);
        p.Combo13[k + 4]->setCurrentIndex(-1);
        if (longitudes[k] == 0)
            continue;
        mostrar(*p.Combo13[k], longitudes[k]);
        if (maximos[k] != 0)
            mostrar(*p.Combo13[k + 4], maximos[k]);
    }
    marcar(*p.Check1[CondRepeticiones], e.Check1[CondRepeticiones]);
}

void mostrarIntConsecutivas(PestanasCondiciones &p, const EstadoCondiciones &e)
{
    for (QComboBox *lista : p.Combo14) {
        if (lista->count() == 0)
            llenar(*lista, 0, 13);
        lista->setCurrentIndex(-1);
    }
    if (e.MinIntC > 0)
        mostrar(*p.Combo14[0], e.MinIntC);
    if (e.MaxIntC < 13)
        mostrar(*p.Combo14[1], e.MaxIntC);
    marcar(*p.Check1[CondIntConsecutivas], e.Check1[CondIntConsecutivas]);
}

void mostrarSumas(PestanasCondiciones &p, const EstadoCondiciones &e)
{
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            p.MSFlexGrid8->setText(m, s + 1, QString::number(e.PorcSignosRejilla(m, s)));
    }
    p.ConSumas();
    if (e.SumaMin > 0) {
        p.Text3[0]->setText(QString::number(e.SumaMin));
        p.Text3[1]->setText(QString::number(e.SumaMax));
        marcar(*p.Check1[CondSumas], e.Check1[CondSumas]);
    }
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
    mostrarGenerales(p, e);
    mostrarSeguidos(p, e);
    MostrarCondicionesCopiadas(p, e);
    for (QComboBox *tolerancia : {p.Combo6, p.Combo7})
        tolerancia->setCurrentIndex(-1);
    mostrar(*p.Combo6, e.TolGrupos);
    mostrar(*p.Combo7, e.TolAciertos);
    p.MoverGrup(0);
    p.MoverAGrup(0);
    mostrarSumas(p, e);
    mostrarComparaciones(p, e, base);
}

void MostrarCondicionesCopiadas(PestanasCondiciones &p, const EstadoCondiciones &e)
{
    mostrarInterrupciones(p, e);
    mostrarParejasYTrios(p, e);
    mostrarRepeticiones(p, e);
    mostrarIntConsecutivas(p, e);
}
