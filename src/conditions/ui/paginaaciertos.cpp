#include "paginaaciertos.h"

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

bool nombrado(const std::array<char, 3> &s, int signo)
{
    return s[signo] == "1X2"[signo];
}

} // namespace

PaginaAciertos::PaginaAciertos(PestanasCondiciones &pestanas)
    : PaginaCondicion(pestanas, CondAciertos, QStringLiteral("Aciertos o fallos"),
                      QStringLiteral("Seleccione los Partidos del Grupo,  marcando el resultado "
                                     "de cada Partido, e indique los aciertos o fallos que puede "
                                     "haber en dichos pronósticos respecto a la quiniela "
                                     "ganadora"))
{
    Label31 = Paginas::etiqueta(this, QStringLiteral("Grupo nº 1"), QRect(300, 450, 2000, 300));
    Label31->setObjectName(QStringLiteral("Label31"));
    MSFlexGrid6 = Paginas::rejilla(this, QStringLiteral("MSFlexGrid6"), 14, 4, 0, 1,
                                   QRect(300, 800, 1600, 0));
    // Wide enough for fifteen columns of two digits, each with its line and margins.
    MSFlexGrid7 = Paginas::rejilla(this, QStringLiteral("MSFlexGrid7"), 3, 16, 1, 1,
                                   QRect(2100, 800, 4290, 0));
    connect(MSFlexGrid6, &Grid::mousePressed, this,
            [this](int fila, int columna, Qt::MouseButton boton) {
                if (boton == Qt::LeftButton && fila >= 0)
                    MSFlexGrid6_Click(fila, columna);
            });
    connect(MSFlexGrid7, &Grid::mousePressed, this, [this](int fila, int columna, Qt::MouseButton) {
        if (fila >= 0 && columna >= 0)
            MSFlexGrid7_MouseDown(fila, columna);
    });
    const char *const navegacion[] = {"|<<", "<<", ">>", ">>|"};
    for (int i = 0; i < 4; ++i) {
        Command9[i] = new QPushButton(QString::fromLatin1(navegacion[i]), this);
        Command9[i]->setObjectName(QStringLiteral("Command9_%1").arg(i));
        Command9[i]->setGeometry(rectTwips(2100 + 560 * i, 1800, 520, 350));
        connect(Command9[i], &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
    }
    Command10 = new QPushButton(QStringLiteral("Desactivar todos"), this);
    Command10->setObjectName(QStringLiteral("Command10"));
    Command10->setGeometry(rectTwips(4400, 1800, 1600, 350));
    connect(Command10, &QPushButton::clicked, this, &PaginaAciertos::Command10_Click);
    Paginas::etiqueta(this, QStringLiteral("Tolerancia Grupos Ac. fallados"),
                      QRect(2100, 2400, 2950, 300));
    Combo7 = Paginas::lista(this, QStringLiteral("Combo7"), QRect(5100, 2360, 700, 315));
    connect(Combo7, &QComboBox::activated, this, &PaginaAciertos::Combo7_Click);
    Command30 = botonReiniciar("Command30");
    connect(Command30, &QPushButton::clicked, this,
            [this] { ReiniciarGrupoAciertos(estado().NAGrup); });
}

void PaginaAciertos::disponer()
{
    Paginas::disponerSignos(*MSFlexGrid6);
    Grid &g = *MSFlexGrid7;
    // Two-digit values must show whole in the narrow cells.
    g.setTextElideMode(Qt::ElideNone);
    g.setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    const int ancho = qRound((pixelsToTwips(g.width()) - 950) / 15.0);
    for (int c = 0; c < 16; ++c)
        g.setColWidth(c, ancho);
    g.setColWidth(0, 900);
    for (int c = 1; c <= 15; ++c)
        g.setText(0, c, QString::number(c - 1));
    const char *const filas[] = {"Aciertos", "Fallos"};
    for (int fila = 1; fila <= 2; ++fila) {
        g.setText(fila, 0, QString::fromLatin1(filas[fila - 1]));
        g.setCellFont(fila, 0, QFont(QStringLiteral("Arial"), 8));
    }
    Paginas::llenar(*Combo7, 0, 10);
    mostrar();
}

void PaginaAciertos::mostrar()
{
    EstadoCondiciones &e = estado();
    const int a = e.NAGrup;
    Label31->setText(QStringLiteral("Grupo nº %1").arg(a + 1));
    const QColor texto = palette().color(QPalette::WindowText);
    MSFlexGrid6->hide();
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            Paginas::pintarSigno(*MSFlexGrid6, m, s, nombrado(e.AciertoSignos(m, a), s), texto);
    }
    MSFlexGrid6->show();
    DibujarFlex7();
    mostrarActivacion();
    if (Check1->isVisible())
        Check1->setFocus();
}

void PaginaAciertos::mostrarTolerancia()
{
    Paginas::seleccionar(*Combo7, estado().TolAciertos);
}

void PaginaAciertos::mostrarActivacion()
{
    EstadoCondiciones &e = estado();
    e.Check1[CondAciertos] = e.AciertoActivo[e.NAGrup] ? 1 : 0;
    PaginaCondicion::mostrar();
}

void PaginaAciertos::DibujarFlex7()
{
    const EstadoCondiciones &e = estado();
    const int a = e.NAGrup;
    MSFlexGrid7->hide();
    Paginas::pintarFilaRango(*MSFlexGrid7, 1, e.AciertoMin[a], e.AciertoMax[a], e.AciertoMinF[a],
                             e.AciertoMaxF[a]);
    Paginas::pintarFilaRango(*MSFlexGrid7, 2, e.FalloMin[a], e.FalloMax[a], e.FalloMinF[a],
                             e.FalloMaxF[a]);
    MSFlexGrid7->show();
}

void PaginaAciertos::MSFlexGrid6_Click(int fila, int columna)
{
    if (ocupada() || fila < 0 || fila >= NumPartidos)
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        EstadoCondiciones &e = estado();
        const int a = e.NAGrup;
        if (columna >= 1 && columna <= 3) {
            const int s = columna - 1;
            char &c = e.AciertoSignos(fila, a)[s];
            if (nombrado(e.AciertoSignos(fila, a), s))
                c = ' ';
            else if (m_pestanas.principal().base().marcado(fila, s))
                c = "1X2"[s];
        }
        Check1->setFocus();
        componerGrupoAciertos(e, a);
        e.AciertoActivo[a] = false;
        MaxAGr(e);
        m_pestanas.NumeroDeCondiciones();
        mostrar();
    });
}

void PaginaAciertos::Command9_Click(int i)
{
    if (ocupada())
        return;
    const int destinos[] = {0, -1, 1, NumGrupos - 1};
    if (i == 1 || i == 2)
        m_pestanas.MoverAGrup(destinos[i]);
    else
        m_pestanas.MostrarAGrupo(destinos[i]);
}

void PaginaAciertos::MSFlexGrid7_MouseDown(int fila, int columna)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        Check1->setFocus();
        MSFlexGrid7->setCurrentCell(fila, columna);
        if (fila < 1 || fila > 2 || columna < 1 || columna > 15)
            return;
        EstadoCondiciones &e = estado();
        const int a = e.NAGrup;
        const int n = partidosAciertos(e, a);
        const bool aciertos = fila == 1;
        quint8 &minF = aciertos ? e.AciertoMinF[a] : e.FalloMinF[a];
        quint8 &maxF = aciertos ? e.AciertoMaxF[a] : e.FalloMaxF[a];
        quint8 &otroMinF = aciertos ? e.FalloMinF[a] : e.AciertoMinF[a];
        quint8 &otroMaxF = aciertos ? e.FalloMaxF[a] : e.AciertoMaxF[a];
        const RangoPulsado p =
            pulsarRango(0, n, minF, maxF, columna - 1, Paginas::conMagenta(*MSFlexGrid7, fila));
        if (p.activa)
            e.AciertoActivo[a] = true;
        if (p.vacia) {
            minF = otroMinF = 0;
            maxF = otroMaxF = quint8(n);
            e.AciertoActivo[a] = false;
        } else {
            minF = quint8(p.minimo);
            maxF = quint8(p.maximo);
            otroMinF = quint8(n - p.maximo);
            otroMaxF = quint8(n - p.minimo);
        }
        MaxAGr(e);
        marcarCambiada();
        m_pestanas.NumeroDeCondiciones();
        Paginas::pintarFilaRango(*MSFlexGrid7, 1, 0, n, e.AciertoMinF[a], e.AciertoMaxF[a],
                                 !p.vacia);
        Paginas::pintarFilaRango(*MSFlexGrid7, 2, 0, n, e.FalloMinF[a], e.FalloMaxF[a], !p.vacia);
        mostrarActivacion();
    });
}

void PaginaAciertos::Command10_Click()
{
    if (ocupada())
        return;
    EstadoCondiciones &e = estado();
    e.AciertoActivo.fill(false);
    e.MaxAGrup = 0;
    activar(false);
    m_pestanas.NumeroDeCondiciones();
}

void PaginaAciertos::Combo7_Click()
{
    Paginas::corregirTolerancia(
        this, *Combo7, estado().MaxAGrup, estado().TolAciertos,
        QStringLiteral("No tiene sentido que el número de Grupos de Aciertos fallados pueda ser "
                       "mayor que el número de Grupos creados."));
}

void PaginaAciertos::ReiniciarGrupoAciertos(int a)
{
    runGuarded(this, [&] {
        EstadoCondiciones &e = estado();
        for (int m = 0; m < NumPartidos; ++m)
            e.AciertoSignos(m, a) = {' ', ' ', ' '};
        e.AciertoActivo[a] = false;
        e.AciertoMin[a] = e.AciertoMax[a] = e.FalloMin[a] = e.FalloMax[a] = 0;
        e.AciertoMinF[a] = e.AciertoMaxF[a] = e.FalloMinF[a] = e.FalloMaxF[a] = 0;
        MaxAGr(e);
        m_pestanas.MostrarAGrupo(a);
    });
}
