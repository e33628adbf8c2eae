/*
 * Builds and runs the minimum and maximum lists for sequences of signs, with one base class doing
 * the work for the pages of pairs and of triples. The derived pages supply references into the
 * shared state through minimo() and maximo(), and the default upper limit through maximoIntacto().
 * A choice goes through elegirLimite(), which checks it against the partner list, stores it and
 * redraws. crearListas() calls a pure virtual method, so it has to run from the derived
 * constructors and not from the base one.
 */
#include "paginasecuencias.h"

#include "conditions/edicioncondiciones.h"
#include "conditions/ui/contenedorpaginas.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

PaginaSecuencias::PaginaSecuencias(ContenedorPaginas &pestanas, TipoCondicion tipo,
                                   const QString &titulo, const QString &pista, int estadisticas)
    : PaginaCondicion(pestanas, tipo, titulo, pista, estadisticas)
{
}

// The layout follows from whether the sequences need more than one column. With 27 triples at 14
// per column there are two columns of 14 and 13; k = 14 falls in column 1, row 0, at x = 150 +
// 3100 = 3250 and y = 600.
void PaginaSecuencias::crearListas(ControlName<QComboBox> nombre,
                                   std::span<const char *const> secuencias, int porColumna)
{
    const int n = int(secuencias.size());
    const bool trios = porColumna < n;
    const int alto = trios ? 400 : 420;
    const int ancho = trios ? 1000 : 750;
    const int paso = trios ? 1100 : 900;
    for (int columna = 0; columna * porColumna < n; ++columna) {
        const int x = (trios ? 150 : 300) + 3100 * columna;
        // The headings sit below the page's title line, whose text reaches down to 360 twips.
        Paginas::etiqueta(this, trios ? QStringLiteral("Trío") : QStringLiteral("Pareja"),
                          QRect(x, 360, 600, 240));
        Paginas::etiqueta(this, QStringLiteral("Min"), QRect(x + 600, 360, 600, 240));
        Paginas::etiqueta(this, QStringLiteral("Max"), QRect(x + 600 + paso, 360, 600, 240));
    }
    // Sized before the loop, which assigns by index: sequence k owns 2k for its minimum and 2k + 1
    // for its maximum.
    m_listas.resize(2 * n);
    for (int k = 0; k < n; ++k) {
        const int x = (trios ? 150 : 300) + 3100 * (k / porColumna);
        const int y = 600 + alto * (k % porColumna);
        Paginas::etiqueta(this, QString::fromLatin1(secuencias[k]), QRect(x, y + 30, 500, 300));
        for (int j = 0; j < 2; ++j) {
            const int i = 2 * k + j;
            m_listas[i] =
                Paginas::lista(this, nombre.element(i), QRect(x + 600 + paso * j, y, ancho, 315));
            Paginas::llenar(*m_listas[i], 0, maximoIntacto(k));
            connect(m_listas[i], &QComboBox::activated, this, [this, i] { elegirLimite(i); });
        }
    }
}

void PaginaSecuencias::mostrar()
{
    for (int k = 0; k < int(m_listas.size()) / 2; ++k) {
        const int valores[] = {minimo(k), maximo(k)};
        const int defectos[] = {0, maximoIntacto(k)};
        for (int j = 0; j < 2; ++j) {
            QComboBox &lista = *m_listas[2 * k + j];
            // A limit at its default stays blank until the user picks something in that list; from
            // then on the list follows the state even when the value is the default again.
            if (lista.currentIndex() >= 0 || valores[j] != defectos[j])
                Paginas::seleccionar(lista, valores[j]);
        }
    }
    PaginaCondicion::mostrar();
}

// The parity of i tells the side and i / 2 the sequence: i = 5 is the maximum of sequence 2, and
// its partner is list 4.
void PaginaSecuencias::elegirLimite(int i)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        activar(true);
        const bool esMaximo = i % 2 == 1;
        const int k = i / 2;
        // The partner is passed as an optional, so a list showing nothing stays distinct from one
        // showing 0. If the minimum list shows 4 and the user picks a maximum of 2, the choice is
        // rejected and limite.valor is 4.
        const LimiteCorregido limite =
            corregirLimite(esMaximo, Paginas::numero(*m_listas[i]).value_or(0),
                           Paginas::numero(*m_listas[esMaximo ? i - 1 : i + 1]));
        if (limite.rechazado) {
            Messages::information(
                this, esMaximo ? QStringLiteral("El Máximo no puede ser menor que el Mínimo.")
                               : QStringLiteral("El Mínimo no puede ser mayor que el Máximo."));
        }
        (esMaximo ? maximo(k) : minimo(k)) = quint8(limite.valor);
        // After a rejection the list still shows the user's number, so the stored one is selected
        // in its place.
        Paginas::seleccionar(*m_listas[i], limite.valor);
        marcarCambiada();
        mostrar();
        if (casillaActivar->isVisible())
            casillaActivar->setFocus();
    });
}

// The refill has to come before mostrar(): with no choice in the lists and every limit at its
// default, mostrar() then selects nothing and the page stays blank.
void PaginaSecuencias::ACero()
{
    for (int k = 0; k < int(m_listas.size()) / 2; ++k) {
        Paginas::llenar(*m_listas[2 * k], 0, maximoIntacto(k));
        Paginas::llenar(*m_listas[2 * k + 1], 0, maximoIntacto(k));
        minimo(k) = 0;
        maximo(k) = quint8(maximoIntacto(k));
    }
    activar(false);
    mostrar();
}

PaginaParejas::PaginaParejas(ContenedorPaginas &pestanas)
    : PaginaSecuencias(pestanas, CondParejas, QStringLiteral("Número de Parejas"),
                       QStringLiteral("Indique el número mínimo o máximo de veces que se puede dar "
                                      "cada Pareja (seleccione sólo las que le interese)"),
                       3)
{
    // Passing the number of pairs as the column height keeps them all in one column.
    crearListas(Controles::listas, Parejas, NumParejas);
    botonReiniciarParejas = botonReiniciar(Controles::botonReiniciarParejas);
    connect(botonReiniciarParejas, &QPushButton::clicked, this, &PaginaParejas::ReiniciarParejas);
}

void PaginaParejas::ReiniciarParejas()
{
    if (ocupada())
        return;
    // Without the busy state, so that unticking a ticked box runs its click handling.
    ParejasACero();
    m_pestanas.NumeroDeCondiciones();
}

PaginaTrios::PaginaTrios(ContenedorPaginas &pestanas)
    : PaginaSecuencias(pestanas, CondTrios, QStringLiteral("Número de Tríos"),
                       QStringLiteral("Indique el número mínimo o máximo de veces que se puede dar "
                                      "cada Trío (seleccione sólo los que le interese)"),
                       4)
{
    crearListas(Controles::listas, Trios, 14);
    botonReiniciarTrios = botonReiniciar(Controles::botonReiniciarTrios);
    connect(botonReiniciarTrios, &QPushButton::clicked, this, &PaginaTrios::ReiniciarTrios);
}

void PaginaTrios::ReiniciarTrios()
{
    if (ocupada())
        return;
    // Unlike ReiniciarParejas(), this reset holds the busy state until the count is renewed, and
    // it moves the focus to the box when that is visible.
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        TriosACero();
        if (casillaActivar->isVisible())
            casillaActivar->setFocus();
        m_pestanas.NumeroDeCondiciones();
    });
}
