#include "paginacondicion.h"

#include "common/combinacion.h"
#include "common/numberformat.h"
#include "common/operacionesprincipal.h"
#include "conditions/ui/pestanascondiciones.h"
#include "platform/ui/busy.h"
#include "platform/ui/help.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int AyudaCondiciones = 80;
}

PaginaCondicion::PaginaCondicion(PestanasCondiciones &pestanas, TipoCondicion tipo,
                                 const QString &titulo_, const QString &pista_, int estadisticas)
    : QWidget(&pestanas), m_pestanas(pestanas), m_tipo(tipo)
{
    const bool grupo = tipo == CondGrupos || tipo == CondAciertos;
    Check1 =
        new QCheckBox(grupo ? QStringLiteral("Activar Grupo") : QStringLiteral("Activar"), this);
    Check1->setObjectName(QStringLiteral("Check1_%1").arg(int(tipo)));
    Check1->setGeometry(rectTwips(300, 120, 1500, 300));
    connect(Check1, &QCheckBox::clicked, this,
            [this](bool marcada) { m_pestanas.Check1_Pulsada(m_tipo, marcada); });

    titulo = Paginas::etiqueta(this, titulo_, QRect(1900, 120, 4500, 300));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    pista = Paginas::etiqueta(this, pista_, QRect(300, 6750, 6000, 650));
    pista->setWordWrap(true);
    QFont pequena = pista->font();
    pequena.setPointSize(7);
    pista->setFont(pequena);

    Command18 = new QPushButton(QStringLiteral("Ay&uda"), this);
    Command18->setObjectName(QStringLiteral("Command18_%1").arg(int(tipo)));
    Command18->setGeometry(rectTwips(3700, 6300, 1200, 380));
    connect(Command18, &QPushButton::clicked, this, [this] {
        if (!ocupada())
            showHelp(window(), AyudaCondiciones);
    });
    if (estadisticas >= 0) {
        Command16 = new QPushButton(QStringLiteral("&Estadísticas"), this);
        Command16->setObjectName(QStringLiteral("Command16_%1").arg(estadisticas));
        Command16->setGeometry(rectTwips(2400, 6300, 1200, 380));
    }
}

void PaginaCondicion::mostrar()
{
    Check1->setChecked(estado().Check1[m_tipo] == 1);
}

EstadoCondiciones &PaginaCondicion::estado()
{
    return m_pestanas.principal().condiciones();
}

bool PaginaCondicion::ocupada() const
{
    return m_pestanas.principal().ocupada();
}

BusyState &PaginaCondicion::ocupado()
{
    return m_pestanas.ocupado();
}

void PaginaCondicion::marcarCambiada()
{
    m_pestanas.principal().estado().marcarCambiada();
}

void PaginaCondicion::activar(bool activa)
{
    m_pestanas.ponerActivacion(m_tipo, activa);
}

QPushButton *PaginaCondicion::botonReiniciar(const char *nombre)
{
    auto *b = new QPushButton(QStringLiteral("&Reiniciar"), this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(rectTwips(5000, 6300, 1200, 380));
    return b;
}

namespace Paginas {

void llenar(QComboBox &lista, int desde, int hasta)
{
    const QSignalBlocker bloqueo(lista);
    lista.clear();
    for (int i = desde; i <= hasta; ++i)
        lista.addItem(QString::number(i));
    lista.setCurrentIndex(-1);
}

void seleccionar(QComboBox &lista, int valor)
{
    const QSignalBlocker bloqueo(lista);
    if (valor < 0) {
        lista.setCurrentIndex(-1);
        return;
    }
    const QString texto = QString::number(valor);
    int i = lista.findText(texto);
    if (i < 0) {
        lista.addItem(texto);
        i = lista.count() - 1;
    }
    lista.setCurrentIndex(i);
}

std::optional<int> numero(const QComboBox &lista)
{
    if (lista.currentIndex() < 0 || lista.currentText().isEmpty())
        return std::nullopt;
    return int(parseNumber(lista.currentText()).value_or(0));
}

QComboBox *lista(QWidget *padre, const QString &nombre, QRect twips)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return c;
}

QLabel *etiqueta(QWidget *padre, const QString &texto, QRect twips)
{
    auto *l = new QLabel(texto, padre);
    l->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

} // namespace Paginas
