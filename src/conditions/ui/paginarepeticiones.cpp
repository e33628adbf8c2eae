/*
 * Shows four rows, one per kind of sign, each pairing a run-length list at index k with a maximum
 * list at k + 4, and stores both numbers in the shared EstadoCondiciones through the pointers that
 * limites() hands out. Choosing a length only voids the row's maximum; choosing a maximum writes
 * both numbers and switches the condition on. The maximum lists get their items when the focus
 * enters them, because those items depend on the length then shown. mostrar() carries the state
 * back to the lists.
 */
#include "paginarepeticiones.h"

#include "conditions/edicioncondiciones.h"
#include "conditions/ui/contenedorpaginas.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>

namespace {

constexpr int LongitudMinima = 2;
constexpr int LongitudMaxima = 6;

// Element 0 points to the run length and element 1 to its maximum, inside `e` itself, so callers
// write the state through them. Any k other than 0, 1 or 2 means V.
std::array<quint8 *, 2> limites(EstadoCondiciones &e, int k)
{
    switch (k) {
    case 0:
        return {&e.N1R, &e.Max1R};
    case 1:
        return {&e.NXR, &e.MaxXR};
    case 2:
        return {&e.N2R, &e.Max2R};
    default:
        return {&e.NVR, &e.MaxVR};
    }
}

} // namespace

PaginaRepeticiones::PaginaRepeticiones(ContenedorPaginas &pestanas)
    : PaginaCondicion(pestanas, CondRepeticiones, QStringLiteral("Repeticiones"),
                      QStringLiteral("Indique el número de signos seguidos del grupo y el máximo "
                                     "de veces que se puede repetir en una columna ese grupo."),
                      5)
{
    Paginas::etiqueta(this, QStringLiteral("Nº:"), QRect(800, 500, 800, 300));
    Paginas::etiqueta(this, QStringLiteral("Max"), QRect(1800, 500, 800, 300));
    const char *const signos[] = {"1", "X", "2", "V"};
    for (int k = 0; k < 4; ++k) {
        Paginas::etiqueta(this, QString::fromLatin1(signos[k]),
                          QRect(300, 800 + 500 * k, 400, 300));
        listasRepeticiones[k] = Paginas::lista(this, Controles::listasRepeticiones.element(k),
                                               QRect(800, 760 + 500 * k, 800, 315));
        listasRepeticiones[k + 4] =
            Paginas::lista(this, Controles::listasRepeticiones.element(k + 4),
                           QRect(1800, 760 + 500 * k, 800, 315));
        Paginas::llenar(*listasRepeticiones[k], LongitudMinima, LongitudMaxima);
        // Only the length lists are filled here; the filter fills a maximum list when the focus
        // reaches it.
        listasRepeticiones[k + 4]->installEventFilter(this);
    }
    for (int i = 0; i < 8; ++i)
        connect(listasRepeticiones[i], &QComboBox::activated, this, [this, i] { elegirLista(i); });
    botonReiniciarRepeticiones = botonReiniciar(Controles::botonReiniciarRepeticiones);
    connect(botonReiniciarRepeticiones, &QPushButton::clicked, this,
            &PaginaRepeticiones::ReiniciarRepeticiones);
}

bool PaginaRepeticiones::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        for (int i = 4; i < 8; ++i) {
            if (objeto == listasRepeticiones[i])
                ofrecerMaximos(i);
        }
    }
    return PaginaCondicion::eventFilter(objeto, evento);
}

void PaginaRepeticiones::mostrar()
{
    EstadoCondiciones &e = estado();
    for (int k = 0; k < 4; ++k) {
        const auto l = limites(e, k);
        // A length just chosen shows until a maximum takes it into the state.
        if (listasRepeticiones[k]->currentIndex() < 0 && *l[0] != 0)
            Paginas::seleccionar(*listasRepeticiones[k], *l[0]);
        // A stored maximum of 0 means no limit, so -1 is passed to leave the list without a
        // choice.
        Paginas::seleccionar(*listasRepeticiones[k + 4], *l[1] != 0 ? *l[1] : -1);
    }
    PaginaCondicion::mostrar();
}

// Suppose the state holds length 3 with maximum 4 and the user picks length 5: the maximum becomes
// 0 at once, but the stored length stays 3 until a maximum is picked. Without a length shown, a
// chosen maximum is not stored.
void PaginaRepeticiones::elegirLista(int i)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        if (i < 4) {
            const QSignalBlocker bloqueo(listasRepeticiones[i + 4]);
            listasRepeticiones[i + 4]->clear();
            *limites(estado(), i)[1] = 0;
            return;
        }
        const int k = i - 4;
        const std::optional<int> longitud = Paginas::numero(*listasRepeticiones[k]);
        if (!longitud)
            return;
        const auto l = limites(estado(), k);
        *l[0] = quint8(*longitud);
        *l[1] = quint8(Paginas::numero(*listasRepeticiones[i]).value_or(0));
        activar(true);
        mostrar();
    });
}

void PaginaRepeticiones::ofrecerMaximos(int i)
{
    const std::optional<int> longitud = Paginas::numero(*listasRepeticiones[i - 4]);
    if (!longitud)
        return;
    QComboBox &lista = *listasRepeticiones[i];
    // Read before the refill, which replaces the items, so that the number shown can be selected
    // again.
    const std::optional<int> mostrado = Paginas::numero(lista);
    Paginas::llenar(lista, 1, maximoRepeticiones(*longitud));
    if (mostrado)
        Paginas::seleccionar(lista, *mostrado);
}

void PaginaRepeticiones::ReiniciarRepeticiones()
{
    EstadoCondiciones &e = estado();
    for (int k = 0; k < 4; ++k) {
        // Refilling drops the length shown; mostrar() would otherwise leave it, since it sets a
        // length list only when that list has no choice and the stored length is not 0.
        Paginas::llenar(*listasRepeticiones[k], LongitudMinima, LongitudMaxima);
        const QSignalBlocker bloqueo(listasRepeticiones[k + 4]);
        listasRepeticiones[k + 4]->clear();
        *limites(e, k)[0] = 0;
        *limites(e, k)[1] = 0;
    }
    activar(false);
    mostrar();
    m_pestanas.NumeroDeCondiciones();
}
