// The base summary of the main window: runs after every change of the base forecast.

#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "conditions/resumenbase.h"
#include "conditions/ui/paginacomparaciones.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/paginaseguidos.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>

// The arguments name the cell that changed. A cell outside the sign columns still refreshes the
// totals, the general limits and the runs, but skips the part that works match by match.
void VentanaPrincipal::QuinComp(int fila, int columna)
{
    const MarcasBase marcas = marcasDe(m_base.marcas());
    const ResumenBase resumen = resumirBase(marcas, m_base.golesDados());
    const bool completa = resumen.completa;

    // Steps 1 and 2 follow the base both ways. Steps 3 and 4 are only switched off here:
    // completing the base does not bring them back.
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
        // No value at all, rather than zero, tells the state that there is no total to show for an
        // incomplete base.
        m_estado.setAlDirecto(std::nullopt);
        m_estado.setDobles(std::nullopt);
        m_estado.setTriples(std::nullopt);
    }
    // Done before the early return, so an open very reduced window also follows a base that has
    // become incomplete.
    if (m_estado.MuyReducidaAbierta)
        rapidas.fijarMuyReducida();
    // From here on, the conditions are derived from the signs. An incomplete base leaves them as
    // they were.
    if (!completa)
        return;

    // General counts.
    derivarGenerales(marcas, m_condiciones);
    // A true result means that limits had to change, so the page is recalculated and the
    // conditions recounted before the user is told.
    if (pestanasCondiciones->paginaGenerales->pintarPosibles()) {
        pestanasCondiciones->paginaGenerales->recalcular();
        m_condiciones.NCond = NumeroDeCondiciones(m_condiciones);
        Messages::information(this,
                              QStringLiteral("Este cambio ha llevado consigo modificación en "
                                             "los límites fijados en Condiciones Generales."));
    }

    // Longest runs.
    PaginaSeguidos &seguidos = *pestanasCondiciones->paginaSeguidos;
    // The limits on show are taken before anything is derived, because ajustarSeguidos needs them
    // to tell what has changed.
    const std::array<int, 8> anteriores = seguidos.limitesMostrados();
    derivarSeguidos(marcas, m_condiciones);
    const AjusteSeguidos ajuste = ajustarSeguidos(m_condiciones, anteriores);
    seguidos.ofrecerPosibles(ajuste.textos);
    if (ajuste.cambiado)
        Messages::information(
            this, QStringLiteral("Se ha modificado alguna de las condiciones de 'Seguidos'."));

    // Turns the grid column into a sign from 0 to 2: ColPrimerSigno gives 0 and two columns
    // further gives 2. Columns before it give a negative number and fail the test below.
    const int signo = columna - CuadroBase::ColPrimerSigno;
    if (fila >= 0 && fila < PronosticoBase::Partidos && signo >= 0 && signo < 3) {
        // Groups of matches holding the changed match.
        for (int g : derivarGruposDelPartido(marcas, m_condiciones, fila)) {
            // Groups count from 0 in the code and from 1 in the message, so g = 0 is told as group
            // 1.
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
            // The count is kept in m_condiciones, where the generate and reduce steps show it, so
            // it is renewed once the comparison rows go off.
            m_condiciones.NCond = NumeroDeCondiciones(m_condiciones);
            Messages::information(
                this, QStringLiteral("Este cambio ha afectado a la condición 'Comparaciones'."));
        }
    }
    QCoreApplication::processEvents();
}
