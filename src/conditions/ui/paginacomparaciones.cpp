#include "paginacomparaciones.h"

#include "common/bandas.h"
#include "common/estadoprincipal.h"
#include "common/pronosticobase.h"
#include "conditions/resumenbase.h"
#include "conditions/ui/pestanascondiciones.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

const QStringList Signos = {"1", "X", "2"};
const QStringList Columnas = {"A", "B", "C", "D"};
const QStringList Operadores = {"<", "<=", "=", ">=", ">"};

void llenar(QComboBox &lista, const QStringList &entradas)
{
    const QSignalBlocker bloqueo(lista);
    lista.clear();
    lista.addItems(entradas);
    lista.setCurrentIndex(-1);
}

QString signosDe(const PronosticoBase &base, int partido)
{
    QString signos;
    for (int s = 0; s < 3; ++s) {
        if (base.marcado(partido, s))
            signos += QLatin1Char("1X2"[s]);
    }
    return signos;
}

bool enLista(const EstadoCondiciones &e, int l, int partido)
{
    for (int i = 1; i <= std::min<int>(e.CompNum[l], NumPartidos); ++i) {
        if (e.CompPartidos[l][i] == partido + 1)
            return true;
    }
    return false;
}

} // namespace

PaginaComparaciones::PaginaComparaciones(PestanasCondiciones &pestanas)
    : PaginaCondicion(pestanas, CondComparaciones, QStringLiteral("Comparaciones"),
                      QStringLiteral("Incluya los partidos que quiera en cada columna y "
                                     "establezca comparaciones de Unos, Equis o Doses entre las "
                                     "columnas"))
{
    MSFlexGrid11 = Paginas::rejilla(this, QStringLiteral("MSFlexGrid11"), 14, 5, 0, 1,
                                    QRect(150, 800, 2400, 0));
    connect(MSFlexGrid11, &Grid::mousePressed, this,
            [this](int fila, int columna, Qt::MouseButton boton) {
                if (boton == Qt::LeftButton && fila >= 0)
                    MSFlexGrid11_Click(fila, columna);
            });
    for (int l = 0; l < 4; ++l) {
        Text4[l] = new QLineEdit(Columnas[l], this);
        Text4[l]->setObjectName(QStringLiteral("Text4_%1").arg(l));
        Text4[l]->setReadOnly(true);
        Text4[l]->setAlignment(Qt::AlignCenter);
        Text4[l]->setGeometry(rectTwips(950 + 400 * l, 520, 400, 280));
    }

    // The rows show through a window of their own that clips them and moves them as VScroll1
    // says, so the rows hidden below are known to be scrolled in, not cut off.
    auto *ventana = new QScrollArea(this);
    ventana->setObjectName(QStringLiteral("Picture5"));
    ventana->setGeometry(rectTwips(300, 4350, 4800, 1695));
    ventana->setFrameShape(QFrame::NoFrame);
    ventana->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ventana->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ventana->viewport()->setAutoFillBackground(false);
    Picture5 = ventana;
    Picture6 = new QWidget;
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setGeometry(rectTwips(0, 0, 4800, 3495));
    ventana->setWidget(Picture6);
    Picture6->setAutoFillBackground(false);
    for (int i = 0; i < NumFilasComparacion; ++i) {
        const int y = 60 + 394 * i;
        Check2[i] = new QCheckBox(Picture6);
        Check2[i]->setObjectName(QStringLiteral("Check2_%1").arg(i));
        Check2[i]->setGeometry(rectTwips(0, y, 250, 315));
        connect(Check2[i], &QCheckBox::clicked, this,
                [this, i](bool marcada) { Check2_Click(i, marcada); });
        Paginas::etiqueta(Picture6, QStringLiteral("Nº de"), QRect(260, y + 30, 450, 285));
        const auto lista = [&](Filas &a, const char *nombre, int x, int ancho) {
            a[i] =
                Paginas::lista(Picture6, QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i),
                               QRect(x, y, ancho, 315));
            connect(a[i], &QComboBox::activated, this, [this, i] { Combo_Click(i); });
        };
        lista(Combo8, "Combo8", 710, 550);
        Paginas::etiqueta(Picture6, QStringLiteral(" de"), QRect(1270, y + 30, 250, 285));
        lista(Combo9, "Combo9", 1510, 550);
        lista(Combo10, "Combo10", 2080, 620);
        Paginas::etiqueta(Picture6, QStringLiteral(" Nº de"), QRect(2710, y + 30, 540, 285));
        lista(Combo11, "Combo11", 3260, 550);
        Paginas::etiqueta(Picture6, QStringLiteral(" de"), QRect(3820, y + 30, 240, 285));
        lista(Combo12, "Combo12", 4060, 550);
        llenar(*Combo8[i], Signos);
        llenar(*Combo9[i], Columnas);
        llenar(*Combo10[i], Operadores);
        llenar(*Combo11[i], Signos);
        llenar(*Combo12[i], Columnas);
    }
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(rectTwips(5120, 4350, 255, 1695));
    VScroll1->setRange(0, ScrollArriba);
    VScroll1->setInvertedAppearance(true);
    VScroll1->setSingleStep(50);
    VScroll1->setPageStep(360);
    VScroll1->setValue(ScrollArriba);
    connect(VScroll1, &QScrollBar::valueChanged, this, [ventana](int valor) {
        ventana->verticalScrollBar()->setValue(twipsToPixels(ScrollArriba - valor));
    });
    Command47 = botonReiniciar("Command47");
    connect(Command47, &QPushButton::clicked, this, &PaginaComparaciones::ReiniciarComparaciones);
}

void PaginaComparaciones::disponer()
{
    Grid &g = *MSFlexGrid11;
    const int anchos[] = {pixelsToTwips(g.width()) - 1610, 400, 400, 400, 400};
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, anchos[c]);
    for (int fila = 0; fila < NumPartidos; ++fila) {
        g.setText(fila, 0, QStringLiteral(" %1").arg(fila + 1));
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        for (int c = 1; c <= 4; ++c)
            g.setCellBackColor(fila, c, QColor(QRgb(Bandas::colorCelda(fila))));
    }
    for (int c = 1; c <= 4; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
}

void PaginaComparaciones::mostrarListas()
{
    const EstadoCondiciones &e = estado();
    const PronosticoBase &base = m_pestanas.principal().base();
    for (int m = 0; m < NumPartidos; ++m) {
        for (int l = 0; l < 4; ++l)
            MSFlexGrid11->setText(m, l + 1, enLista(e, l, m) ? signosDe(base, m) : QString());
    }
}

void PaginaComparaciones::mostrar()
{
    mostrarListas();
    const EstadoCondiciones &e = estado();
    for (int i = 0; i < NumFilasComparacion; ++i) {
        const std::pair<QComboBox *, quint8> filas[] = {{Combo8[i], e.CompSigno1[i]},
                                                        {Combo9[i], e.CompCol1[i]},
                                                        {Combo10[i], e.CompOperador[i]},
                                                        {Combo11[i], e.CompSigno2[i]},
                                                        {Combo12[i], e.CompCol2[i]}};
        if (e.CompActiva[i] == 1) {
            for (const auto &[lista, valor] : filas)
                lista->setCurrentIndex(valor >= 1 && valor <= lista->count() ? valor - 1 : -1);
        }
        Check2[i]->setChecked(e.CompActiva[i] == 1);
    }
    PaginaCondicion::mostrar();
}

std::array<int, 5> PaginaComparaciones::codigos(int i) const
{
    return {Combo8[i]->currentIndex() + 1, Combo9[i]->currentIndex() + 1,
            Combo10[i]->currentIndex() + 1, Combo11[i]->currentIndex() + 1,
            Combo12[i]->currentIndex() + 1};
}

void PaginaComparaciones::revisarFilas()
{
    EstadoCondiciones &e = estado();
    for (int i = 0; i < NumFilasComparacion; ++i) {
        const quint8 valores[] = {e.CompSigno1[i], e.CompCol1[i], e.CompOperador[i],
                                  e.CompSigno2[i], e.CompCol2[i]};
        const Filas *listas[] = {&Combo8, &Combo9, &Combo10, &Combo11, &Combo12};
        for (int k = 0; k < 5; ++k) {
            QComboBox &lista = *(*listas[k])[i];
            const int v = valores[k];
            lista.setCurrentIndex(v >= 1 && v <= lista.count() ? v - 1 : -1);
        }
        Combo_Click(i);
    }
    activar(std::any_of(e.CompActiva.begin(), e.CompActiva.end(), [](quint8 a) { return a == 1; }));
    m_pestanas.NumeroDeCondiciones();
}

bool PaginaComparaciones::cambioDeBase(int partido)
{
    const EstadoCondiciones &e = estado();
    bool listado = false;
    for (int l = 0; l < 4; ++l)
        listado = listado || enLista(e, l, partido);
    if (!listado)
        return false;
    mostrarListas();
    for (int i = 0; i < NumFilasComparacion; ++i)
        Check2_Click(i, false);
    return true;
}

void PaginaComparaciones::MSFlexGrid11_Click(int fila, int columna)
{
    if (ocupada() || fila < 0 || fila >= NumPartidos)
        return;
    BusyGuard ocupado_(ocupado());
    if (columna < 1 || columna > 4)
        return;
    EstadoCondiciones &e = estado();
    const int l = columna - 1;
    std::array<bool, NumPartidos> en{};
    for (int m = 0; m < NumPartidos; ++m)
        en[m] = enLista(e, l, m);
    // A match the base marks nothing for gives an empty cell, which the list does not hold.
    en[fila] = !en[fila] && !signosDe(m_pestanas.principal().base(), fila).isEmpty();
    e.CompNum[l] = 0;
    e.CompPartidos[l].fill(0);
    for (int m = 0; m < NumPartidos; ++m) {
        if (en[m])
            e.CompPartidos[l][++e.CompNum[l]] = quint8(m + 1);
    }
    mostrarListas();
}

void PaginaComparaciones::Combo_Click(int i)
{
    Check2_Click(i, false);
    const std::array<int, 5> c = codigos(i);
    if (std::all_of(c.begin(), c.end(), [](int v) { return v > 0; }))
        Check2_Click(i, true);
}

void PaginaComparaciones::Check2_Click(int i, bool marcada)
{
    EstadoCondiciones &e = estado();
    Check2[i]->setChecked(marcada);
    if (marcada) {
        const std::array<int, 5> c = codigos(i);
        const QString rechazo =
            rechazoComparacion(e, marcasDe(m_pestanas.principal().base().marcas()), c);
        if (rechazo.isEmpty()) {
            e.CompSigno1[i] = quint8(c[0]);
            e.CompCol1[i] = quint8(c[1]);
            e.CompOperador[i] = quint8(c[2]);
            e.CompSigno2[i] = quint8(c[3]);
            e.CompCol2[i] = quint8(c[4]);
            e.CompActiva[i] = 1;
            activar(true);
            return;
        }
        Messages::information(this, rechazo);
        Check2[i]->setChecked(false);
    }
    e.CompActiva[i] = e.CompSigno1[i] = e.CompCol1[i] = 0;
    e.CompOperador[i] = e.CompSigno2[i] = e.CompCol2[i] = 0;
    if (std::none_of(e.CompActiva.begin(), e.CompActiva.end(), [](quint8 a) { return a == 1; }))
        activar(false);
}

void PaginaComparaciones::ReiniciarComparaciones()
{
    EstadoCondiciones &e = estado();
    for (int m = 0; m < NumPartidos; ++m) {
        for (int c = 1; c <= 4; ++c)
            MSFlexGrid11->setText(m, c, QString());
    }
    e.CompNum.fill(0);
    for (auto &lista : e.CompPartidos)
        lista.fill(0);
    for (int i = 0; i < NumFilasComparacion; ++i) {
        e.CompActiva[i] = e.CompSigno1[i] = e.CompCol1[i] = 0;
        e.CompOperador[i] = e.CompSigno2[i] = e.CompCol2[i] = 0;
        Check2[i]->setChecked(false);
        llenar(*Combo8[i], Signos);
        llenar(*Combo9[i], Columnas);
        llenar(*Combo10[i], Operadores);
        llenar(*Combo11[i], Signos);
        llenar(*Combo12[i], Columnas);
    }
    activar(false);
    m_pestanas.NumeroDeCondiciones();
}
