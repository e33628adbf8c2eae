/*
 * Lets the user narrow the longest run of each kind of sign within the range that the base allows.
 * The shared state holds two ranges per kind: the possible one, read through posibles(), which
 * fills the lists, and the chosen one, written through elegidos(). mostrar() refills the lists
 * from the first and selects from the second, while a reset derives the possible range again and
 * copies it over the chosen one. limitesMostrados() and ofrecerPosibles() use the same index order
 * as the lists, 2k for the least and 2k + 1 for the most.
 */
#include "paginaseguidos.h"

#include "common/estadoprincipal.h"
#include "common/numberformat.h"
#include "common/pronosticobase.h"
#include "conditions/resumenbase.h"
#include "conditions/ui/contenedorpaginas.h"
#include "platform/ui/busy.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Gives pointers into `e`, least first, because the handlers write the chosen limits; posibles()
// returns plain copies, as it is only read.
std::array<quint8 *, 2> elegidos(EstadoCondiciones &e, int k)
{
    switch (k) {
    case 0:
        return {&e.Min1SF, &e.Max1SF};
    case 1:
        return {&e.MinXSF, &e.MaxXSF};
    case 2:
        return {&e.Min2SF, &e.Max2SF};
    default:
        return {&e.MinVSF, &e.MaxVSF};
    }
}

std::array<int, 2> posibles(const EstadoCondiciones &e, int k)
{
    const int p[4][2] = {
        {e.Min1S, e.Max1S}, {e.MinXS, e.MaxXS}, {e.Min2S, e.Max2S}, {e.MinVS, e.MaxVS}};
    return {p[k][0], p[k][1]};
}

} // namespace

PaginaSeguidos::PaginaSeguidos(ContenedorPaginas &pestanas)
    : PaginaCondicion(pestanas, CondSeguidos, QStringLiteral("Signos seguidos"),
                      QStringLiteral("Indique el número mínimo o máximo de signos iguales y "
                                     "seguidos que se pueden dar en la Quiniela"),
                      1)
{
    Paginas::etiqueta(this, QStringLiteral("Min"), QRect(800, 500, 800, 300));
    Paginas::etiqueta(this, QStringLiteral("Max"), QRect(1800, 500, 800, 300));
    const char *const signos[] = {"1", "X", "2", "V"};
    for (int k = 0; k < 4; ++k) {
        Paginas::etiqueta(this, QString::fromLatin1(signos[k]),
                          QRect(300, 800 + 500 * k, 400, 300));
        for (int j = 0; j < 2; ++j) {
            const int i = 2 * k + j;
            listasSeguidos[i] = Paginas::lista(this, Controles::listasSeguidos.element(i),
                                               QRect(800 + 1000 * j, 760 + 500 * k, 800, 315));
            // The pointers are fetched at each choice. For i = 5 the row is 2 and the side is the
            // maximum, so the setter writes Max2SF.
            connect(listasSeguidos[i], &QComboBox::activated, this, [this, i] {
                const auto f = elegidos(estado(), i / 2);
                elegirMinimoOMaximo(*listasSeguidos[i], i % 2 == 1, *f[0], *f[1],
                                    [&](int valor) { *f[i % 2] = quint8(valor); });
            });
        }
    }
    botonReiniciarSeguidos = botonReiniciar(Controles::botonReiniciarSeguidos);
    connect(botonReiniciarSeguidos, &QPushButton::clicked, this,
            &PaginaSeguidos::ReiniciarSeguidos);
}

void PaginaSeguidos::mostrar()
{
    EstadoCondiciones &e = estado();
    for (int k = 0; k < 4; ++k) {
        const auto p = posibles(e, k);
        const auto f = elegidos(e, k);
        for (int j = 0; j < 2; ++j) {
            QComboBox &lista = *listasSeguidos[2 * k + j];
            // Has to be read before llenar() replaces the items. With a possible range of 0 to 5,
            // a blank maximum list stays blank while the chosen maximum is 5, but shows 3 once 3
            // is chosen.
            const bool mostraba = lista.currentIndex() >= 0;
            Paginas::llenar(lista, p[0], p[1]);
            if (mostraba || *f[j] != p[j])
                Paginas::seleccionar(lista, *f[j]);
        }
    }
    PaginaCondicion::mostrar();
}

void PaginaSeguidos::ReiniciarSeguidos()
{
    if (ocupada())
        return;
    BusyGuard ocupado_(ocupado());
    EstadoCondiciones &e = estado();
    // Comes before the loop, which copies the possible range into the chosen one and would
    // otherwise copy the range of earlier marks.
    derivarSeguidos(marcasDe(m_pestanas.principal().base().marcas()), e);
    for (int k = 0; k < 4; ++k) {
        const auto p = posibles(e, k);
        const auto f = elegidos(e, k);
        *f[0] = quint8(p[0]);
        *f[1] = quint8(p[1]);
    }
    // Dropping the choices lets mostrar() leave the lists blank, since every chosen limit now
    // equals the possible one.
    for (QComboBox *lista : listasSeguidos)
        Paginas::seleccionar(*lista, -1);
    activar(false);
    mostrar();
    m_pestanas.NumeroDeCondiciones();
}

std::array<int, 8> PaginaSeguidos::limitesMostrados() const
{
    std::array<int, 8> limites{};
    for (int i = 0; i < 8; ++i) {
        // Blank or unreadable text counts as 0, and a fraction is cut off.
        const double valor = parseNumber(listasSeguidos[i]->currentText()).value_or(0);
        limites[i] = valor > 0 ? int(valor) : 0;
    }
    return limites;
}

void PaginaSeguidos::ofrecerPosibles(const std::array<int, 8> &textos)
{
    const EstadoCondiciones &e = estado();
    for (int k = 0; k < 4; ++k) {
        const auto p = posibles(e, k);
        for (int lado = 0; lado < 2; ++lado) {
            QComboBox &lista = *listasSeguidos[2 * k + lado];
            lista.clear();
            for (int n = p[0]; n <= p[1]; ++n)
                lista.addItem(QString::number(n));
            const int texto = textos[2 * k + lado];
            // Qt makes the first item added to an empty combo box current, so the index is set
            // explicitly. A number outside the range, such as 6 in a list of 0 to 5, is not found
            // and leaves the list blank.
            lista.setCurrentIndex(texto < 0 ? -1 : lista.findText(QString::number(texto)));
        }
    }
}
