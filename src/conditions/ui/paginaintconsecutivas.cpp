/*
 * Offers two lists, one for each limit, and writes a choice straight into MinIntC or MaxIntC
 * through a shared routine that is given both limits. A list may stay blank while its limit has
 * the default value, so mostrar has to look at the lists as well as the state. The reset depends
 * on this and empties the lists before drawing.
 */
#include "paginaintconsecutivas.h"

#include "conditions/ui/contenedorpaginas.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"

#include <QComboBox>
#include <QPushButton>

namespace {
// Fourteen signs in a row have 13 places between neighbours where the sign can change.
constexpr int MaxInterrupciones = 13;
}

PaginaIntConsecutivas::PaginaIntConsecutivas(ContenedorPaginas &pestanas)
    : PaginaCondicion(pestanas, CondIntConsecutivas, QStringLiteral("Interrupciones consecutivas"),
                      QStringLiteral("Seleccione el mínimo y máximo de interrupciones (cambios "
                                     "de signo) consecutivos que habrá en la quiniela."),
                      6)
{
    const char *const titulos[] = {"Mínimo", "Máximo"};
    for (int j = 0; j < 2; ++j) {
        Paginas::etiqueta(this, QString::fromUtf8(titulos[j]),
                          QRect(800 + 1000 * j, 500, 900, 300));
        listasLimites[j] = Paginas::lista(this, Controles::listasLimites.element(j),
                                          QRect(800 + 1000 * j, 800, 800, 315));
        Paginas::llenar(*listasLimites[j], 0, MaxInterrupciones);
        connect(listasLimites[j], &QComboBox::activated, this, [this, j] {
            EstadoCondiciones &e = estado();
            // The shared routine receives both limits in force and is told by j == 1 that the list
            // is the maximum. The function passed last stores only the limit that belongs to this
            // list.
            elegirMinimoOMaximo(*listasLimites[j], j == 1, e.MinIntC, e.MaxIntC, [&](int valor) {
                if (j == 0)
                    e.MinIntC = valor;
                else
                    e.MaxIntC = quint8(valor);
            });
        });
    }
    botonReiniciarIntConsecutivas = botonReiniciar(Controles::botonReiniciarIntConsecutivas);
    connect(botonReiniciarIntConsecutivas, &QPushButton::clicked, this,
            &PaginaIntConsecutivas::ReiniciarIntConsecutivas);
}

void PaginaIntConsecutivas::mostrar()
{
    const EstadoCondiciones &e = estado();
    const int valores[] = {e.MinIntC, e.MaxIntC};
    const int defectos[] = {0, MaxInterrupciones};
    for (int j = 0; j < 2; ++j) {
        // A blank list stays blank while its limit is the default. With limits 0 to 9 and both
        // lists blank, the minimum remains blank and the maximum shows 9; a list that already
        // shows a choice is updated even to the default.
        if (listasLimites[j]->currentIndex() >= 0 || valores[j] != defectos[j])
            Paginas::seleccionar(*listasLimites[j], valores[j]);
    }
    PaginaCondicion::mostrar();
}

void PaginaIntConsecutivas::ReiniciarIntConsecutivas()
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        EstadoCondiciones &e = estado();
        e.MaxIntC = MaxInterrupciones;
        e.MinIntC = 0;
        activar(false);
        m_pestanas.NumeroDeCondiciones();
        for (QComboBox *lista : listasLimites)
            Paginas::seleccionar(*lista, -1);
        mostrar();
    });
}
