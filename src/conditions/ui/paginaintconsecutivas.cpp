#include "paginaintconsecutivas.h"

#include "conditions/ui/pestanascondiciones.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QPushButton>

namespace {
constexpr int MaxInterrupciones = 13;
}

PaginaIntConsecutivas::PaginaIntConsecutivas(PestanasCondiciones &pestanas)
    : PaginaCondicion(pestanas, CondIntConsecutivas, QStringLiteral("Interrupciones consecutivas"),
                      QStringLiteral("Selecciones el mínimo y máximo de interrupciones (cambios "
                                     "de signo) consecutivos que habrá en la quiniela."),
                      6)
{
    const char *const titulos[] = {"Mínimo", "Máximo"};
    for (int j = 0; j < 2; ++j) {
        Paginas::etiqueta(this, QString::fromUtf8(titulos[j]),
                          QRect(800 + 1000 * j, 500, 900, 300));
        Combo14[j] = Paginas::lista(this, QStringLiteral("Combo14_%1").arg(j),
                                    QRect(800 + 1000 * j, 800, 800, 315));
        Paginas::llenar(*Combo14[j], 0, MaxInterrupciones);
        connect(Combo14[j], &QComboBox::activated, this, [this, j] { Combo14_Click(j); });
    }
    Command54 = botonReiniciar("Command54");
    connect(Command54, &QPushButton::clicked, this,
            &PaginaIntConsecutivas::ReiniciarIntConsecutivas);
}

void PaginaIntConsecutivas::mostrar()
{
    const EstadoCondiciones &e = estado();
    const int valores[] = {e.MinIntC, e.MaxIntC};
    const int defectos[] = {0, MaxInterrupciones};
    for (int j = 0; j < 2; ++j) {
        if (Combo14[j]->currentIndex() >= 0 || valores[j] != defectos[j])
            Paginas::seleccionar(*Combo14[j], valores[j]);
    }
    PaginaCondicion::mostrar();
}

void PaginaIntConsecutivas::Combo14_Click(int i)
{
    if (ocupada())
        return;
    QString rechazo;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        activar(true);
        EstadoCondiciones &e = estado();
        const std::optional<int> valor = Paginas::numero(*Combo14[i]);
        if (i == 0 && valor.value_or(0) > e.MaxIntC)
            rechazo = QStringLiteral("El Mínimo no puede ser mayor que el Máximo.");
        else if (i == 1 && valor.value_or(0) < e.MinIntC)
            rechazo = QStringLiteral("El Máximo no puede ser menor que el Mínimo.");
        else if (valor && i == 0)
            e.MinIntC = *valor;
        else if (valor)
            e.MaxIntC = quint8(*valor);
        if (rechazo.isEmpty())
            marcarCambiada();
    });
    if (!rechazo.isEmpty()) {
        Messages::information(this, rechazo);
        const EstadoCondiciones &e = estado();
        Paginas::seleccionar(*Combo14[i], i == 0 ? e.MinIntC : e.MaxIntC);
    }
    mostrar();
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
        for (QComboBox *lista : Combo14)
            Paginas::seleccionar(*lista, -1);
        mostrar();
    });
}
