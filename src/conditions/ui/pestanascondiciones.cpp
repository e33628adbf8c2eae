#include "pestanascondiciones.h"

#include "common/bandas.h"
#include "common/combinacion.h"
#include "common/estadoprincipal.h"
#include "conditions/ui/paginaaciertos.h"
#include "conditions/ui/paginacomparaciones.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/paginagrupos.h"
#include "conditions/ui/paginaintconsecutivas.h"
#include "conditions/ui/paginainterrupciones.h"
#include "conditions/ui/paginarepeticiones.h"
#include "conditions/ui/paginasecuencias.h"
#include "conditions/ui/paginaseguidos.h"
#include "conditions/ui/paginasumas.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/wholetabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

const char *const Titulos[NumTiposCondicion] = {
    "Generales",     "Seguidos",     "Interrupciones",   "Parejas",
    "Tríos",         "Grupos",       "Aciertos",         "Sumas",
    "Comparaciones", "Repeticiones", "Int. consecutivas"};

} // namespace

PestanasCondiciones::PestanasCondiciones(EstadoPrincipal &principal, BusyState &ocupado,
                                         QWidget *parent)
    : QTabWidget(parent), m_principal(principal), m_ocupado(ocupado),
      m_estado(principal.condiciones())
{
    setObjectName(QStringLiteral("SSTab2"));

    paginaGenerales = new PaginaGenerales(*this);
    paginaSeguidos = new PaginaSeguidos(*this);
    paginaInterrupciones = new PaginaInterrupciones(*this);
    paginaParejas = new PaginaParejas(*this);
    paginaTrios = new PaginaTrios(*this);
    paginaSumas = new PaginaSumas(*this);
    paginaRepeticiones = new PaginaRepeticiones(*this);
    paginaIntConsecutivas = new PaginaIntConsecutivas(*this);
    paginaGrupos = new PaginaGrupos(*this);
    paginaAciertos = new PaginaAciertos(*this);
    paginaComparaciones = new PaginaComparaciones(*this);
    paginas = {paginaGenerales,     paginaSeguidos,     paginaInterrupciones, paginaParejas,
               paginaTrios,         paginaGrupos,       paginaAciertos,       paginaSumas,
               paginaComparaciones, paginaRepeticiones, paginaIntConsecutivas};
    for (int i = 0; i < NumTiposCondicion; ++i) {
        addTab(paginas[i], QString::fromUtf8(Titulos[i]));
        Check1[i] = paginas[i]->Check1;
    }
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        if (i >= 0)
            m_estado.Tabi = i;
        paginaComparaciones->VScroll1->setValue(PaginaComparaciones::ScrollArriba);
    });
    connect(this, &QTabWidget::tabBarClicked, this,
            [this] { paginaComparaciones->VScroll1->setValue(PaginaComparaciones::ScrollArriba); });

    MSFlexGrid2 = paginaGenerales->rejillaGenerales;
    Command17 = paginaGenerales->botonReiniciarGenerales;
    Combo3 = paginaSeguidos->listasSeguidos;
    Command20 = paginaSeguidos->botonReiniciarSeguidos;
    MSFlexGrid3 = paginaInterrupciones->rejillaInterrupciones;
    Command23 = paginaInterrupciones->botonReiniciarInterrupciones;
    for (int i = 0; i < 2 * NumParejas; ++i)
        Combo4[i] = findChild<QComboBox *>(QStringLiteral("Combo4_%1").arg(i));
    Command14 = paginaParejas->botonReiniciarParejas;
    for (int i = 0; i < 2 * NumTrios; ++i)
        Combo5[i] = findChild<QComboBox *>(QStringLiteral("Combo5_%1").arg(i));
    Command26 = paginaTrios->botonReiniciarTrios;
    MSFlexGrid8 = paginaSumas->MSFlexGrid8;
    Label32 = paginaSumas->Label32;
    Text3 = paginaSumas->Text3;
    Text2 = paginaSumas->Text2;
    Command32 = paginaSumas->Command32;
    Combo13 = paginaRepeticiones->listasRepeticiones;
    Command50 = paginaRepeticiones->botonReiniciarRepeticiones;
    Combo14 = paginaIntConsecutivas->listasLimites;
    Command54 = paginaIntConsecutivas->botonReiniciarIntConsecutivas;

    Label30 = paginaGrupos->Label30;
    MSFlexGrid4 = paginaGrupos->MSFlexGrid4;
    MSFlexGrid5 = paginaGrupos->MSFlexGrid5;
    Combo6 = paginaGrupos->Combo6;
    Command28 = paginaGrupos->Command28;
    Label31 = paginaAciertos->Label31;
    MSFlexGrid6 = paginaAciertos->MSFlexGrid6;
    MSFlexGrid7 = paginaAciertos->MSFlexGrid7;
    Combo7 = paginaAciertos->Combo7;
    Command30 = paginaAciertos->Command30;
    MSFlexGrid11 = paginaComparaciones->MSFlexGrid11;
    Combo8 = paginaComparaciones->Combo8;
    Combo9 = paginaComparaciones->Combo9;
    Combo10 = paginaComparaciones->Combo10;
    Combo11 = paginaComparaciones->Combo11;
    Combo12 = paginaComparaciones->Combo12;
    Check2 = paginaComparaciones->Check2;
    Command47 = paginaComparaciones->Command47;
    // Eleven tabs are more than the strip holds.
    new WholeTabs(this);
}

void PestanasCondiciones::disponer()
{
    paginaGenerales->disponer();
    paginaInterrupciones->disponer();
    m_estado.MaxInt = 13;
    paginaGrupos->disponer();
    paginaAciertos->disponer();
    paginaSumas->disponer();
    paginaComparaciones->disponer();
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
    paginaGrupos->mostrar();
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
    paginaAciertos->mostrar();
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

void PestanasCondiciones::ReiniciarComparaciones()
{
    paginaComparaciones->ReiniciarComparaciones();
}

void PestanasCondiciones::ReiniciarGrupo(int grupo)
{
    paginaGrupos->ReiniciarGrupo(grupo);
}

void PestanasCondiciones::ReiniciarGrupoAciertos(int grupo)
{
    paginaAciertos->ReiniciarGrupoAciertos(grupo);
}
