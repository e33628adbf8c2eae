#include "pestanascondiciones.h"

#include "common/bandas.h"
#include "common/combinacion.h"
#include "common/operacionesprincipal.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/paginaintconsecutivas.h"
#include "conditions/ui/paginainterrupciones.h"
#include "conditions/ui/paginarepeticiones.h"
#include "conditions/ui/paginasecuencias.h"
#include "conditions/ui/paginaseguidos.h"
#include "conditions/ui/paginasumas.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char *const Titulos[NumTiposCondicion] = {
    "Generales",     "Seguidos",     "Interrupciones",   "Parejas",
    "Tríos",         "Grupos",       "Aciertos",         "Sumas",
    "Comparaciones", "Repeticiones", "Int. consecutivas"};
const char *const SignosMinuscula[] = {"1", "x", "2"};
constexpr int AltoFila = 240;

Grid *rejilla(QWidget *padre, const QString &nombre, int filas, int columnas, int fijasFila,
              int fijasColumna, QRect twips)
{
    auto *g = new Grid(padre);
    g->setObjectName(nombre);
    g->setRows(filas);
    g->setCols(columnas);
    g->setFixedRows(fijasFila);
    g->setFixedCols(fijasColumna);
    g->setFont(QFont(QStringLiteral("Arial"), 8));
    g->setDefaultRowHeightTwips(AltoFila);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for every row, the taller header row included.
    const QRect r = rectTwips(twips.x(), twips.y(), twips.width(), filas * AltoFila + 80);
    g->setGeometry(r.adjusted(0, 0, 2 * g->frameWidth(), 2 * g->frameWidth()));
    return g;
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

QPushButton *reiniciar(QWidget *padre, const char *nombre)
{
    auto *b = new QPushButton(QStringLiteral("&Reiniciar"), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(rectTwips(5000, 6500, 1200, 380));
    return b;
}

int anchoTwips(const Grid &g)
{
    return pixelsToTwips(g.width());
}

} // namespace

PestanasCondiciones::PestanasCondiciones(OperacionesPrincipal &principal, BusyState &ocupado,
                                         QWidget *parent)
    : QTabWidget(parent), m_principal(principal), m_ocupado(ocupado),
      m_estado(principal.condiciones())
{
    setObjectName(QStringLiteral("SSTab2"));
    setUsesScrollButtons(true);

    paginaGenerales = new PaginaGenerales(*this);
    paginaSeguidos = new PaginaSeguidos(*this);
    paginaInterrupciones = new PaginaInterrupciones(*this);
    paginaParejas = new PaginaParejas(*this);
    paginaTrios = new PaginaTrios(*this);
    paginaSumas = new PaginaSumas(*this);
    paginaRepeticiones = new PaginaRepeticiones(*this);
    paginaIntConsecutivas = new PaginaIntConsecutivas(*this);
    paginas = {paginaGenerales,
               paginaSeguidos,
               paginaInterrupciones,
               paginaParejas,
               paginaTrios,
               new PaginaCondicion(*this, CondGrupos, QStringLiteral("Grupos de Partidos"), {}),
               new PaginaCondicion(*this, CondAciertos, QStringLiteral("Aciertos o fallos"), {}),
               paginaSumas,
               new PaginaCondicion(*this, CondComparaciones, QStringLiteral("Comparaciones"), {}),
               paginaRepeticiones,
               paginaIntConsecutivas};
    for (int i = 0; i < NumTiposCondicion; ++i) {
        addTab(paginas[i], QString::fromUtf8(Titulos[i]));
        Check1[i] = paginas[i]->Check1;
    }
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        if (i >= 0)
            m_estado.Tabi = i;
    });

    MSFlexGrid2 = paginaGenerales->MSFlexGrid2;
    Command17 = paginaGenerales->Command17;
    Combo3 = paginaSeguidos->Combo3;
    Command20 = paginaSeguidos->Command20;
    MSFlexGrid3 = paginaInterrupciones->MSFlexGrid3;
    Command23 = paginaInterrupciones->Command23;
    for (int i = 0; i < 2 * NumParejas; ++i)
        Combo4[i] = findChild<QComboBox *>(QStringLiteral("Combo4_%1").arg(i));
    Command14 = paginaParejas->Command14;
    for (int i = 0; i < 2 * NumTrios; ++i)
        Combo5[i] = findChild<QComboBox *>(QStringLiteral("Combo5_%1").arg(i));
    Command26 = paginaTrios->Command26;
    MSFlexGrid8 = paginaSumas->MSFlexGrid8;
    Label32 = paginaSumas->Label32;
    Text3 = paginaSumas->Text3;
    Text2 = paginaSumas->Text2;
    Command32 = paginaSumas->Command32;
    Combo13 = paginaRepeticiones->Combo13;
    Command50 = paginaRepeticiones->Command50;
    Combo14 = paginaIntConsecutivas->Combo14;
    Command54 = paginaIntConsecutivas->Command54;

    QWidget *p = widget(CondGrupos);
    Label30 = etiqueta(p, QStringLiteral("Grupo nº 1"), QRect(300, 450, 2000, 300));
    Label30->setObjectName(QStringLiteral("Label30"));
    MSFlexGrid4 = rejilla(p, QStringLiteral("MSFlexGrid4"), 14, 4, 0, 1,
                          QRect(300, 800, 1600, 14 * 250 + 60));
    MSFlexGrid5 = rejilla(p, QStringLiteral("MSFlexGrid5"), 5, 16, 1, 1,
                          QRect(2100, 800, 4200, 5 * 250 + 60));
    etiqueta(p, QStringLiteral("Tolerancia Grupos fallados"), QRect(2100, 2400, 2600, 300));
    Combo6 = lista(p, QStringLiteral("Combo6"), QRect(4800, 2360, 800, 315));
    Command28 = reiniciar(p, "Command28");

    p = widget(CondAciertos);
    Label31 = etiqueta(p, QStringLiteral("Grupo nº 1"), QRect(300, 450, 2000, 300));
    Label31->setObjectName(QStringLiteral("Label31"));
    MSFlexGrid6 = rejilla(p, QStringLiteral("MSFlexGrid6"), 14, 4, 0, 1,
                          QRect(300, 800, 1600, 14 * 250 + 60));
    MSFlexGrid7 = rejilla(p, QStringLiteral("MSFlexGrid7"), 3, 16, 1, 1,
                          QRect(2100, 800, 4200, 3 * 250 + 60));
    etiqueta(p, QStringLiteral("Tolerancia Grupos Ac. fallados"), QRect(2100, 2000, 2600, 300));
    Combo7 = lista(p, QStringLiteral("Combo7"), QRect(4800, 1960, 800, 315));
    Command30 = reiniciar(p, "Command30");

    p = widget(CondComparaciones);
    MSFlexGrid11 = rejilla(p, QStringLiteral("MSFlexGrid11"), 14, 5, 0, 1,
                           QRect(150, 500, 2400, 14 * 250 + 60));
    for (int r = 0; r < NumFilasComparacion; ++r) {
        const int y = 500 + 420 * r;
        auto fila = [&](std::array<QComboBox *, NumFilasComparacion> &a, const char *n, int x) {
            a[r] = lista(p, QStringLiteral("%1_%2").arg(QLatin1String(n)).arg(r),
                         QRect(x, y, 620, 315));
        };
        fila(Combo8, "Combo8", 2700);
        fila(Combo9, "Combo9", 3350);
        fila(Combo10, "Combo10", 4000);
        fila(Combo11, "Combo11", 4650);
        fila(Combo12, "Combo12", 5300);
        Check2[r] = new QCheckBox(p);
        Check2[r]->setObjectName(QStringLiteral("Check2_%1").arg(r));
        Check2[r]->setGeometry(rectTwips(6000, y, 300, 315));
    }
    Command47 = reiniciar(p, "Command47");
}

void PestanasCondiciones::disponer()
{
    paginaGenerales->disponer();
    paginaInterrupciones->disponer();
    m_estado.MaxInt = 13;
    disponerSignosGrupo(*MSFlexGrid4);
    disponerRangosGrupo();
    disponerSignosGrupo(*MSFlexGrid6);
    for (QComboBox *tolerancia : {Combo6, Combo7}) {
        tolerancia->clear();
        for (int i = 0; i <= 10; ++i)
            tolerancia->addItem(QString::number(i));
        tolerancia->setCurrentIndex(-1);
    }
    disponerLimitesAciertos();
    paginaSumas->disponer();
    disponerComparaciones();
}

void PestanasCondiciones::mostrar()
{
    for (PaginaCondicion *pagina : paginas)
        pagina->mostrar();
}

void PestanasCondiciones::Check1_Pulsada(int i, bool marcada)
{
    m_estado.Check1[i] = marcada ? 1 : 0;
    if (m_principal.ocupada())
        return;
    Check1_Click(i);
}

void PestanasCondiciones::ponerActivacion(int i, bool activa)
{
    Check1[i]->setChecked(activa);
    const quint8 valor = activa ? 1 : 0;
    if (m_estado.Check1[i] == valor)
        return;
    m_estado.Check1[i] = valor;
    if (!m_principal.ocupada())
        Check1_Click(i);
}

void PestanasCondiciones::Check1_Click(int i)
{
    EstadoCombinacion &combinacion = m_principal.estado();
    combinacion.marcarCambiada();
    combinacion.setPasoHabilitado(4, false);
    const bool marcada = m_estado.Check1[i] == 1;
    if (i == CondGrupos) {
        m_estado.GrupoActivo[m_estado.NGrup] = marcada;
        MaxGr(m_estado);
    } else if (i == CondAciertos) {
        m_estado.AciertoActivo[m_estado.NAGrup] = marcada;
        MaxAGr(m_estado);
    } else if (i == CondSumas && marcada && !paginaSumas->validarYPonerEnVigor()) {
        ponerActivacion(CondSumas, false);
        Messages::information(this,
                              QStringLiteral("Debe indicar la Suma mínima y máxima dentro de los "
                                             "límites. La mínima debe ser menor o igual que la "
                                             "máxima."));
    }
    NumeroDeCondiciones();
}

void PestanasCondiciones::NumeroDeCondiciones()
{
    m_estado.NCond = ::NumeroDeCondiciones(m_estado);
}

void PestanasCondiciones::disponerSignosGrupo(Grid &g)
{
    g.hide();
    const int anchos[] = {anchoTwips(g) - 700, 230, 230, 230};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, anchos[c]);
    for (int fila = 0; fila < NumPartidos; ++fila) {
        g.setText(fila, 0, QStringLiteral(" %1").arg(fila + 1));
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        for (int s = 0; s < 3; ++s) {
            g.setText(fila, s + 1, QString::fromLatin1(SignosMinuscula[s]));
            g.setCellBackColor(fila, s + 1, QColor(QRgb(Bandas::colorCelda(fila))));
            g.setCellForeColor(fila, s + 1, QColor(QRgb(Bandas::TextoSigno)));
            g.setCellBold(fila, s + 1, false);
        }
    }
    g.show();
}

void PestanasCondiciones::disponerRangosGrupo()
{
    Grid &g = *MSFlexGrid5;
    g.setFont(QFont(QStringLiteral("SMALL FONTS"), 7));
    const int ancho = qRound((anchoTwips(g) - 100) / 16.0);
    for (int c = 0; c < 16; ++c)
        g.setColWidth(c, ancho);
    for (int c = 1; c <= 15; ++c)
        g.setText(0, c, QString::number(c - 1));
    const char *const filas[] = {"1", "X", "2", "V"};
    for (int fila = 1; fila <= 4; ++fila)
        g.setText(fila, 0, QString::fromLatin1(filas[fila - 1]));
}

void PestanasCondiciones::disponerLimitesAciertos()
{
    Grid &g = *MSFlexGrid7;
    g.setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    const int ancho = qRound((anchoTwips(g) - 950) / 16.0);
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
}

void PestanasCondiciones::disponerComparaciones()
{
    Grid &g = *MSFlexGrid11;
    const int anchos[] = {anchoTwips(g) - 1610, 400, 400, 400, 400};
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

void PestanasCondiciones::MoverGrup(int inc)
{
    if (inc == 1)
        MostrarGrupo(std::min(m_estado.NGrup + 1, NumGrupos - 1));
    else if (inc == -1)
        MostrarGrupo(std::max(m_estado.NGrup - 1, 0));
    else
        MostrarGrupo(inc);
}

void PestanasCondiciones::MostrarGrupo(int n)
{
    m_estado.NGrup = n;
    Label30->setText(QStringLiteral("Grupo nº %1").arg(m_estado.NGrup + 1));
    Check1[CondGrupos]->setChecked(m_estado.GrupoActivo[m_estado.NGrup]);
}

void PestanasCondiciones::MoverAGrup(int inc)
{
    if (inc == 1)
        MostrarAGrupo(std::min(m_estado.NAGrup + 1, NumGrupos - 1));
    else if (inc == -1)
        MostrarAGrupo(std::max(m_estado.NAGrup - 1, 0));
    else
        MostrarAGrupo(inc);
}

void PestanasCondiciones::MostrarAGrupo(int n)
{
    m_estado.NAGrup = n;
    Label31->setText(QStringLiteral("Grupo nº %1").arg(m_estado.NAGrup + 1));
    Check1[CondAciertos]->setChecked(m_estado.AciertoActivo[m_estado.NAGrup]);
}

void PestanasCondiciones::ConSumas()
{
    paginaSumas->ConSumas();
}

void PestanasCondiciones::ReiniciarGenerales()
{
    paginaGenerales->ReiniciarGenerales();
}

void PestanasCondiciones::ReiniciarSeguidos()
{
    paginaSeguidos->ReiniciarSeguidos();
}

void PestanasCondiciones::ReiniciarInterrupciones()
{
    paginaInterrupciones->ReiniciarInterrupciones();
}

void PestanasCondiciones::ReiniciarParejas()
{
    paginaParejas->ReiniciarParejas();
}

void PestanasCondiciones::ReiniciarTrios()
{
    paginaTrios->ReiniciarTrios();
}

void PestanasCondiciones::ReiniciarSumas()
{
    paginaSumas->ReiniciarSumas();
}

void PestanasCondiciones::ReiniciarRepeticiones()
{
    paginaRepeticiones->ReiniciarRepeticiones();
}

void PestanasCondiciones::ReiniciarIntConsecutivas()
{
    paginaIntConsecutivas->ReiniciarIntConsecutivas();
}

// The editing of the groups, the hit groups and the comparisons comes with their pages.
void PestanasCondiciones::ReiniciarComparaciones() {}
void PestanasCondiciones::ReiniciarGrupo() {}
void PestanasCondiciones::ReiniciarGrupoAciertos() {}
