#include "paginagrupos.h"

#include "common/estadoprincipal.h"
#include "common/pronosticobase.h"
#include "conditions/edicioncondiciones.h"
#include "conditions/resumenbase.h"
#include "conditions/ui/pestanascondiciones.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

struct Rango
{
    std::array<quint8, NumGrupos> *min, *max, *minF, *maxF;
};

Rango rango(EstadoCondiciones &e, int k)
{
    switch (k) {
    case 0:
        return {&e.GrupoMin1, &e.GrupoMax1, &e.GrupoMin1F, &e.GrupoMax1F};
    case 1:
        return {&e.GrupoMinX, &e.GrupoMaxX, &e.GrupoMinXF, &e.GrupoMaxXF};
    case 2:
        return {&e.GrupoMin2, &e.GrupoMax2, &e.GrupoMin2F, &e.GrupoMax2F};
    default:
        return {&e.GrupoMinV, &e.GrupoMaxV, &e.GrupoMinVF, &e.GrupoMaxVF};
    }
}

} // namespace

PaginaGrupos::PaginaGrupos(PestanasCondiciones &pestanas)
    : PaginaCondicion(pestanas, CondGrupos, QStringLiteral("Grupos de Partidos"),
                      QStringLiteral("Seleccione los Partidos del Grupo e indique el máximo y el "
                                     "mínimo de Unos, Equis, Doses o Variantes que se pueden "
                                     "dar."))
{
    Label30 = Paginas::etiqueta(this, QStringLiteral("Grupo nº 1"), QRect(300, 450, 2000, 300));
    Label30->setObjectName(QStringLiteral("Label30"));
    MSFlexGrid4 = Paginas::rejilla(this, QStringLiteral("MSFlexGrid4"), 14, 4, 0, 1,
                                   QRect(300, 800, 1600, 0));
    MSFlexGrid5 = Paginas::rejilla(this, QStringLiteral("MSFlexGrid5"), 5, 16, 1, 1,
                                   QRect(2100, 800, 4200, 0));
    connect(MSFlexGrid4, &Grid::mousePressed, this, [this](int fila, int, Qt::MouseButton boton) {
        if (boton == Qt::LeftButton && fila >= 0)
            MSFlexGrid4_Click(fila);
    });
    connect(MSFlexGrid5, &Grid::mousePressed, this, [this](int fila, int columna, Qt::MouseButton) {
        if (fila >= 0 && columna >= 0)
            MSFlexGrid5_MouseDown(fila, columna);
    });

    const char *const navegacion[] = {"|<<", "<<", ">>", ">>|"};
    for (int i = 0; i < 4; ++i) {
        Command7[i] = new QPushButton(QString::fromLatin1(navegacion[i]), this);
        Command7[i]->setObjectName(QStringLiteral("Command7_%1").arg(i));
        Command7[i]->setGeometry(rectTwips(2100 + 560 * i, 2300, 520, 350));
        connect(Command7[i], &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
    }
    const char *const todos[] = {"Selec. todos", "Borrar todos"};
    for (int i = 0; i < 2; ++i) {
        Command6[i] = new QPushButton(QString::fromLatin1(todos[i]), this);
        Command6[i]->setObjectName(QStringLiteral("Command6_%1").arg(i));
        Command6[i]->setGeometry(rectTwips(300 + 1150 * i, 4400, 1100, 350));
        connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
    }
    Command8 = new QPushButton(QStringLiteral("Desactivar todos"), this);
    Command8->setObjectName(QStringLiteral("Command8"));
    Command8->setGeometry(rectTwips(4400, 2300, 1600, 350));
    connect(Command8, &QPushButton::clicked, this, &PaginaGrupos::Command8_Click);

    Paginas::etiqueta(this, QStringLiteral("Tolerancia Grupos fallados"),
                      QRect(2100, 2900, 2950, 300));
    Combo6 = Paginas::lista(this, QStringLiteral("Combo6"), QRect(5100, 2860, 700, 315));
    connect(Combo6, &QComboBox::activated, this, &PaginaGrupos::Combo6_Click);
    Command28 = botonReiniciar("Command28");
    connect(Command28, &QPushButton::clicked, this, [this] { ReiniciarGrupo(estado().NGrup); });
}

void PaginaGrupos::disponer()
{
    Paginas::disponerSignos(*MSFlexGrid4);
    Grid &g = *MSFlexGrid5;
    // Two-digit values must show whole in the narrow cells.
    g.setTextElideMode(Qt::ElideNone);
    g.setFont(QFont(QStringLiteral("SMALL FONTS"), 7));
    const int ancho = qRound((pixelsToTwips(g.width()) - 100) / 16.0);
    for (int c = 0; c < 16; ++c)
        g.setColWidth(c, ancho);
    for (int c = 1; c <= 15; ++c)
        g.setText(0, c, QString::number(c - 1));
    const char *const filas[] = {"1", "X", "2", "V"};
    for (int fila = 1; fila <= 4; ++fila)
        g.setText(fila, 0, QString::fromLatin1(filas[fila - 1]));
    Paginas::llenar(*Combo6, 0, 10);
    mostrar();
}

void PaginaGrupos::mostrar()
{
    EstadoCondiciones &e = estado();
    const int g = e.NGrup;
    Label30->setText(QStringLiteral("Grupo nº %1").arg(g + 1));
    const PronosticoBase &base = m_pestanas.principal().base();
    const QColor texto = palette().color(QPalette::WindowText);
    MSFlexGrid4->hide();
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            Paginas::pintarSigno(*MSFlexGrid4, m, s, e.GrupoPartido(m, g) && base.marcado(m, s),
                                 texto);
    }
    MSFlexGrid4->show();
    DibujarFlex5();
    mostrarActivacion();
    if (Check1->isVisible())
        Check1->setFocus();
}

void PaginaGrupos::mostrarTolerancia()
{
    Paginas::seleccionar(*Combo6, estado().TolGrupos);
}

void PaginaGrupos::mostrarActivacion()
{
    EstadoCondiciones &e = estado();
    e.Check1[CondGrupos] = e.GrupoActivo[e.NGrup] ? 1 : 0;
    PaginaCondicion::mostrar();
}

void PaginaGrupos::DibujarFlex5()
{
    EstadoCondiciones &e = estado();
    const int g = e.NGrup;
    MSFlexGrid5->hide();
    for (int k = 0; k < 4; ++k) {
        const Rango r = rango(e, k);
        Paginas::pintarFilaRango(*MSFlexGrid5, k + 1, (*r.min)[g], (*r.max)[g], (*r.minF)[g],
                                 (*r.maxF)[g]);
    }
    MSFlexGrid5->show();
}

void PaginaGrupos::Flex4(int fila)
{
    EstadoCondiciones &e = estado();
    const int g = e.NGrup;
    e.GrupoPartido(fila, g) = !e.GrupoPartido(fila, g);
    componerGrupo(marcasDe(m_pestanas.principal().base().marcas()), e, g);
    e.GrupoActivo[g] = false;
    MaxGr(e);
}

void PaginaGrupos::MSFlexGrid4_Click(int fila)
{
    if (ocupada() || fila < 0 || fila >= NumPartidos)
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        Flex4(fila);
        m_pestanas.NumeroDeCondiciones();
        mostrar();
        Check1->setFocus();
    });
}

void PaginaGrupos::Command6_Click(int i)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        EstadoCondiciones &e = estado();
        for (int m = 0; m < NumPartidos; ++m)
            e.GrupoPartido(m, e.NGrup) = i == 1;
        for (int m = 0; m < NumPartidos; ++m)
            Flex4(m);
        m_pestanas.NumeroDeCondiciones();
        mostrar();
    });
}

void PaginaGrupos::Command7_Click(int i)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        const int destinos[] = {0, -1, 1, NumGrupos - 1};
        if (i == 1 || i == 2)
            m_pestanas.MoverGrup(destinos[i]);
        else
            m_pestanas.MostrarGrupo(destinos[i]);
    });
}

void PaginaGrupos::MSFlexGrid5_MouseDown(int fila, int columna)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        MSFlexGrid5->setCurrentCell(fila, columna);
        if (fila >= 1 && fila <= 4 && columna >= 1 && columna <= 15) {
            EstadoCondiciones &e = estado();
            const int g = e.NGrup;
            const Rango r = rango(e, fila - 1);
            const RangoPulsado p =
                pulsarRango((*r.min)[g], (*r.max)[g], (*r.minF)[g], (*r.maxF)[g], columna - 1,
                            Paginas::conMagenta(*MSFlexGrid5, fila));
            (*r.minF)[g] = quint8(p.minimo);
            (*r.maxF)[g] = quint8(p.maximo);
            if (p.activa) {
                e.GrupoActivo[g] = true;
                MaxGr(e);
            }
            marcarCambiada();
            m_pestanas.NumeroDeCondiciones();
            Paginas::pintarFilaRango(*MSFlexGrid5, fila, (*r.min)[g], (*r.max)[g], p.minimo,
                                     p.maximo, !p.vacia);
            mostrarActivacion();
        }
        if (Check1->isVisible())
            Check1->setFocus();
    });
}

void PaginaGrupos::Command8_Click()
{
    if (ocupada())
        return;
    BusyGuard ocupado_(ocupado());
    EstadoCondiciones &e = estado();
    e.GrupoActivo.fill(false);
    e.MaxGrup = 0;
    mostrarActivacion();
    m_pestanas.NumeroDeCondiciones();
}

void PaginaGrupos::Combo6_Click()
{
    Paginas::corregirTolerancia(
        this, *Combo6, estado().MaxGrup, estado().TolGrupos,
        QStringLiteral("No tiene sentido que el número de Grupos fallados pueda ser mayor que el "
                       "número de Grupos creados."));
}

void PaginaGrupos::ReiniciarGrupo(int g)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        EstadoCondiciones &e = estado();
        for (int m = 0; m < NumPartidos; ++m)
            e.GrupoPartido(m, g) = false;
        e.GrupoActivo[g] = false;
        for (int k = 0; k < 4; ++k) {
            const Rango r = rango(e, k);
            (*r.min)[g] = (*r.max)[g] = (*r.minF)[g] = (*r.maxF)[g] = 0;
        }
        MaxGr(e);
        m_pestanas.MostrarGrupo(g);
    });
}
