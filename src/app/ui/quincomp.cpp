// The base summary of the main window: runs after every change of the base forecast.

#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "common/numberformat.h"
#include "conditions/resumenbase.h"
#include "conditions/ui/paginacomparaciones.h"
#include "conditions/ui/pestanascondiciones.h"
#include "conditions/ui/rejillagenerales.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>

void VentanaPrincipal::QuinComp(int fila, int columna)
{
    const MarcasBase marcas = marcasDe(m_base.marcas());
    const ResumenBase resumen = resumirBase(marcas, m_base.golesDados());
    const bool completa = resumen.completa;

    for (int paso = 1; paso <= 2; ++paso)
        m_estado.setPasoHabilitado(paso, completa);
    if (!completa) {
        m_estado.setPasoHabilitado(3, false);
        m_estado.setPasoHabilitado(4, false);
    }
    pestanasBase->setTabEnabled(PestanasBase::PestanaRapida, completa);
    menus->accionGuardar->setEnabled(completa);
    menus->accionGuardarComo->setEnabled(completa);
    if (completa) {
        m_estado.Pleno15Base = m_base.goles();
        m_estado.setAlDirecto(double(resumen.apuestas));
        m_estado.setDobles(resumen.dobles);
        m_estado.setTriples(resumen.triples);
    } else {
        m_estado.setAlDirecto(std::nullopt);
        m_estado.setDobles(std::nullopt);
        m_estado.setTriples(std::nullopt);
    }
    if (m_estado.MuyReducidaAbierta)
        rapidas.fijarMuyReducida();
    if (!completa)
        return;

    // General counts.
    derivarGenerales(marcas, m_condiciones);
    if (PintarPosiblesGenerales(*pestanasCondiciones, m_condiciones)) {
        RecalcularGenerales(*pestanasCondiciones, m_condiciones);
        m_condiciones.NCond = NumeroDeCondiciones(m_condiciones);
        Messages::information(this,
                              QStringLiteral("Este cambio ha llevado consigo modificación en "
                                             "los límites fijados en Condiciones Generales."));
    }

    // Longest runs.
    std::array<int, 8> anteriores{};
    for (int i = 0; i < 8; ++i) {
        const double valor =
            parseNumber(pestanasCondiciones->listasSeguidos[i]->currentText()).value_or(0);
        anteriores[i] = valor > 0 ? int(valor) : 0;
    }
    derivarSeguidos(marcas, m_condiciones);
    const AjusteSeguidos ajuste = ajustarSeguidos(m_condiciones, anteriores);
    const EstadoCondiciones &e = m_condiciones;
    const int posibles[4][2] = {
        {e.Min1S, e.Max1S}, {e.MinXS, e.MaxXS}, {e.Min2S, e.Max2S}, {e.MinVS, e.MaxVS}};
    for (int k = 0; k < 4; ++k) {
        for (int lado = 0; lado < 2; ++lado) {
            QComboBox &lista = *pestanasCondiciones->listasSeguidos[2 * k + lado];
            lista.clear();
            for (int n = posibles[k][0]; n <= posibles[k][1]; ++n)
                lista.addItem(QString::number(n));
            const int texto = ajuste.textos[2 * k + lado];
            lista.setCurrentIndex(texto < 0 ? -1 : lista.findText(QString::number(texto)));
        }
    }
    if (ajuste.cambiado)
        Messages::information(
            this, QStringLiteral("Se ha modificado alguna de las condiciones de 'Seguidos'."));

    const int signo = columna - CuadroBase::ColPrimerSigno;
    if (fila >= 0 && fila < PronosticoBase::Partidos && signo >= 0 && signo < 3) {
        // Groups of matches holding the changed match.
        for (int g : derivarGruposDelPartido(marcas, m_condiciones, fila)) {
            pestanasCondiciones->MostrarGrupo(g);
            Messages::information(
                this, QStringLiteral("Ha quedado modificado el Grupo número %1.").arg(g + 1));
        }

        // Groups of hits counting the changed sign.
        for (int a : quitarSignoDeAciertos(m_condiciones, fila, signo)) {
            pestanasCondiciones->MostrarAGrupo(a);
            Messages::information(
                this,
                QStringLiteral("Ha quedado modificado el Grupo de Aciertos número %1.").arg(a + 1));
        }

        // Comparison lists holding the changed match show its new signs; every row goes off.
        if (pestanasCondiciones->paginaComparaciones->cambioDeBase(fila)) {
            m_condiciones.NCond = NumeroDeCondiciones(m_condiciones);
            Messages::information(
                this, QStringLiteral("Este cambio ha afectado a la condición 'Comparaciones'."));
        }
    }
    QCoreApplication::processEvents();
}
