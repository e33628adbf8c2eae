// The document commands of the main window: new, open, save, save as, exit, copying conditions
// and the recent documents. The files themselves are handled by app/documento.h.

#include "app/documento.h"
#include "app/inicio.h"
#include "app/recientes.h"
#include "app/ui/condicionesabiertas.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRadioButton>

namespace {

// Used by the open and save dialogs alike, and given to rememberFolder as well, so the three
// places must keep the same text.
const QString FiltroQuiniela = QStringLiteral("Quiniela de Corvanta (*.tqr)|*.tqr|");
const QString BaseIncompleta =
    QStringLiteral("Para poder guardar la quiniela tiene al menos que completar la Quiniela Base.");
// The refusal in guardarComo spells out this number in its text, so the two change together.
constexpr int LargoNombre = 15;
constexpr int AyudaCopiarCondiciones = 100;

// Runs the events already waiting, such as repaints. Handlers may run inside this call, so callers
// must not count on the window being untouched after it.
void dejarPasarMensajes()
{
    QCoreApplication::processEvents();
}

} // namespace

// ---------------------------------------------------------------- saving

Documento::ContenidoCombinacion VentanaPrincipal::contenidoActual() const
{
    // A snapshot of what a document holds, taken from the combination state and the base forecast.
    // The conditions are not in it: guardarDocumento passes them to Documento::Guardar separately.
    Documento::ContenidoCombinacion c;
    c.nombre = m_estado.nombre();
    c.jornada = m_base.jornada();
    c.alDirecto = m_estado.alDirecto();
    c.dobles = m_estado.dobles();
    c.triples = m_estado.triples();
    c.condicionadas = m_estado.condicionadas();
    for (int i = 0; i < Documento::NumNiveles; ++i)
        c.reducidas[i] = m_estado.reducidas(i);
    c.marcas = m_base.marcas();
    c.pleno15Base = m_estado.Pleno15Base;
    c.CombPorcentajes = m_estado.CombPorcentajes;
    for (int m = 0; m < NumPartidos; ++m) {
        // The state keeps the percentages in one flat array, a block of NumPartidos for each sign:
        // match 2 of sign 1 lies at NumPartidos + 2. Abrir undoes this with the same index.
        for (int s = 0; s < 3; ++s)
            c.PorcentajesQP(m, s) = m_estado.PorcentajesQP[m + NumPartidos * s];
    }
    c.NumColPorcentajes = m_estado.NumColPorcentajes;
    c.NumRegCnd = m_estado.NumRegCnd;
    c.NumRegRed = m_estado.NumRegRed;
    return c;
}

// Writes the combination to the given path and tells whether it worked. A failure is shown by the
// guard and comes back as false, which callers use to stop what they were doing.
bool VentanaPrincipal::guardarDocumento(const QString &ruta, const QString &nombre, bool desdeCero)
{
    BusyGuard ocupado(m_ocupada);
    return runGuarded(this, [&] {
        Documento::ContenidoCombinacion c = contenidoActual();
        // The snapshot carries the state's old name, and the new one enters the state only after
        // the write.
        c.nombre = nombre;
        m_estado.setPrecio(
            Documento::PrecioCombinacion(Documento::PrecioApuesta(), c.condicionadas, c.reducidas));
        Documento::Guardar(ruta, c, m_condiciones, RutaTrabajo(), desdeCero);
        // Guardar throws when it fails, so reaching this line means the document is written and
        // the state may take its name and path.
        m_estado.setNombre(nombre);
        m_estado.ArchivoCombinacion = ruta;
        m_estado.setGuardada(true);
        // Step 4 is the last button, "Boletos"; it is opened only when there are conditioned
        // records.
        if (m_estado.NumRegCnd > 0)
            m_estado.setPasoHabilitado(4, true);
    });
}

// Saves over the current document without asking or checking, so a name and a path must already be
// set. The result is dropped.
void VentanaPrincipal::Guardar()
{
    guardarDocumento(m_estado.ArchivoCombinacion, m_estado.nombre(), false);
}

// Returns true only when a document was really written, which PreguntarGuardar relies on. Step 1
// being enabled stands for a complete base forecast.
bool VentanaPrincipal::guardarComando()
{
    if (!m_estado.pasoHabilitado(1)) {
        // With either of these two open the refusal is silent, but it is still a refusal.
        if (!m_estado.BasicaAbierta && !m_estado.MuyReducidaAbierta)
            Messages::information(this, BaseIncompleta);
        return false;
    }
    // A combination without a name has never been given a file, so it goes through the dialog.
    return m_estado.nombre().isEmpty()
               ? guardarComo()
               : guardarDocumento(m_estado.ArchivoCombinacion, m_estado.nombre(), false);
}

void VentanaPrincipal::GuardarComo()
{
    guardarComo();
}

// Asks for a path, refuses those that won't do, and saves there. Each refusal returns false before
// the state is touched, so the current document stays as it was.
bool VentanaPrincipal::guardarComo()
{
    if (!m_estado.pasoHabilitado(1)) {
        Messages::information(this, BaseIncompleta);
        return false;
    }
    QString ruta = saveFileDialogForWrite(this, FileRequest{QString(), FiltroQuiniela, {}, {}});
    const QString carpetaPrograma = programFolder();
    // An empty program folder has to be ruled out first: every string contains the empty string,
    // and each path would be refused.
    if (!ruta.isEmpty() && !carpetaPrograma.isEmpty() &&
        ruta.contains(carpetaPrograma, Qt::CaseSensitive)) {
        Messages::information(
            this, QStringLiteral("Las combinaciones no deben guardarse dentro del directorio del "
                                 "programa Lo más conveniente es guardarlas en cualquier carpeta "
                                 "dentro de Mis Documentos"));
        return false;
    }
    if (ruta.isEmpty())
        return false;
    // The extension is settled before the name is taken and the file looked for, so the overwrite
    // question is about the file that will be written.
    ruta = Documento::ConExtension(ruta);
    const QString nombre = Documento::NombreDocumento(ruta);
    if (nombre.size() > LargoNombre) {
        Messages::information(
            this, QStringLiteral("El nombre de la Quiniela no puede tener más de 15 caracteres."));
        return false;
    }
    // An existing document is replaced by a fresh one, but only once the new one is written;
    // one that only a save cut short left is not asked about.
    const bool existe = DataFile::exists(ruta);
    // "No" is the default answer, so a hasty Enter does not overwrite a document.
    if (existe &&
        Messages::question(this, QStringLiteral("Esa quiniela ya existe, ¿desea sobrescribirla?"),
                           Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    // A failed save leaves the name, the path, the saved mark, the recent documents and the
    // dialogs' folder as they were, also while its message is shown.
    if (!guardarDocumento(ruta, nombre, existe))
        return false;
    rememberFolder(FiltroQuiniela, ruta);
    Recientes::Poner(ruta);
    ConstruirRecientes();
    return true;
}

// Returns true when the calling command may go on: there was nothing to save, it has been saved,
// or the player gave it up.
bool VentanaPrincipal::PreguntarGuardar()
{
    if (!m_estado.completaSinGuardar())
        return true;
    switch (Messages::question(this, QStringLiteral("¿Desea guardar la Quiniela actual?"),
                               Buttons::YesNoCancel, Answer::Yes)) {
    case Answer::Yes:
        // A save that did not happen stops the command as Cancel does.
        return guardarComando();
    case Answer::No:
        return true;
    // Cancel, and any other answer, stops the command.
    default:
        return false;
    }
}

// ---------------------------------------------------------------- new

bool VentanaPrincipal::Nueva()
{
    // Nothing has been cleared yet, so a cancelled question leaves the combination whole.
    if (!PreguntarGuardar())
        return false;
    limpiarCombinacion();
    return true;
}

// Empties the combination without asking. Nueva puts the question first; abrirDocumento calls this
// directly to clear away a failed opening.
void VentanaPrincipal::limpiarCombinacion()
{
    runGuarded(this, [&] {
        m_estado.ArchivoCombinacion.clear();
        // With no jornada chosen there is nothing to start again.
        if (cuadroBase->listaJornadas->currentText().isEmpty())
            return;
        {
            BusyGuard ocupado(m_ocupada);
            Documento::BorrarTrabajo(RutaTrabajo());
            cuadroBase->setEditable(true);
            panelGenerar->hide();
            panelReducir->hide();
            panelBoletos->hide();
            pestanasCondiciones->hide();
        }
        // The resets do nothing while the window is busy, so they come once it is idle again.
        ReiniciarCondiciones(Reinicio::Todas);
        // Set to zero before the tab is refreshed, so the pages are shown from a state with no
        // conditions left.
        m_condiciones.NCond = 0;
        MostrarCondicionesAbiertas(*pestanasCondiciones, m_condiciones, m_base);
        cargarJornada();
    });
}

// ---------------------------------------------------------------- opening

bool VentanaPrincipal::documentoLegible(const QString &ruta)
{
    // Checks the file without loading it into the window, so callers can turn it down while the
    // current combination is still there. Only Error is handled; other exceptions go on to the
    // caller.
    try {
        Documento::ComprobarDocumento(ruta);
        return true;
    } catch (const Error &e) {
        Messages::information(this, e.description());
        return false;
    }
}

// Loads the document at ArchivoCombinacion, which the caller must have set. Errors are thrown to
// abrirDocumento, which clears whatever had been restored by then.
void VentanaPrincipal::Abrir()
{
    // A document that cannot be shown is refused before the window changes: with no jornada
    // chosen, "new" could not bring the jornada list back.
    const QString ruta = m_estado.ArchivoCombinacion;
    const RegCombinacion registro = Documento::LeerDocumento(ruta);
    // findText gives -1 for a jornada not in the list, and the checks below rest on that.
    int jornada = cuadroBase->listaJornadas->findText(QString::number(registro.Jornada));
    QString sinTemporada;
    if (m_jornadaSinTemporada || (CarpetaTemporada.isEmpty() && jornada < 0)) {
        // The start could not read the season (its disk away, a save of it waiting): it is
        // read again, and where it still can't be, the document opens all the same on its own
        // jornada, without the season's matches, and the player is told the season's reason.
        try {
            cuadroBase->setJornadas(Inicio::JornadasQuiniela(rutaTemporadaActual()));
            jornada = cuadroBase->listaJornadas->findText(QString::number(registro.Jornada));
            m_jornadaSinTemporada = false;
        } catch (const Error &e) {
            sinTemporada = e.description();
            // The list now holds this one jornada, so its index is 0. The flag makes the next
            // opening try the season again.
            cuadroBase->setJornadas({QString::number(registro.Jornada)});
            jornada = 0;
            m_jornadaSinTemporada = true;
        }
    }
    // Still missing from a list that could be read: the opening stops before the window changes.
    if (jornada < 0)
        throw Error(
            QStringLiteral("La jornada %1 de la combinación no está en la lista de jornadas.")
                .arg(registro.Jornada));

    // The jornada choice loads the teams before the marks and the conditions are restored.
    cuadroBase->mostrarJornada(cuadroBase->listaJornadas->itemText(jornada));
    cargarJornada(!sinTemporada.isEmpty());

    cuadroBase->setEditable(false);
    panelGenerar->hide();
    panelReducir->hide();
    panelBoletos->hide();
    pestanasCondiciones->hide();
    // No step is current: -1 matches none of the button indices.
    m_estado.setPasoActual(-1);

    // Held until Abrir ends. The resets do nothing meanwhile, so filling the controls can't wipe
    // the conditions being restored. If something throws, the guard is released on the way out,
    // before limpiarCombinacion runs the resets that need an idle window.
    BusyGuard ocupado(m_ocupada);
    pestanasBase->hide();

    // Fills m_condiciones directly and returns the rest; c below refers into d, which lives to the
    // end of the function.
    const Documento::DocumentoAbierto d = Documento::Abrir(ruta, m_condiciones, RutaTrabajo());
    const Documento::ContenidoCombinacion &c = d.contenido;

    m_estado.setNombre(c.nombre);
    dejarPasarMensajes();
    m_estado.setPasoHabilitado(1, true);
    m_estado.setPasoHabilitado(2, true);
    // Reducing and the tickets need conditioned bets, so these steps open only if the document has
    // them.
    m_estado.setPasoHabilitado(3, d.hayCondicionadas);
    m_estado.setPasoHabilitado(4, d.hayCondicionadas);
    // The base forecast is complete, as when it was filled in by hand.
    menus->accionGuardar->setEnabled(true);
    menus->accionGuardarComo->setEnabled(true);

    // The marks go in before the conditions are shown, because that call is given the base
    // forecast.
    m_base.setMarcas(c.marcas);
    m_base.setGoles(c.pleno15Base);
    m_estado.Pleno15Base = c.pleno15Base;
    MostrarCondicionesAbiertas(*pestanasCondiciones, m_condiciones, m_base);

    m_estado.CombPorcentajes = c.CombPorcentajes;
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            m_estado.PorcentajesQP[m + NumPartidos * s] = c.PorcentajesQP(m, s);
    }
    m_estado.NumColPorcentajes = c.NumColPorcentajes;

    m_estado.setAlDirecto(c.alDirecto);
    m_estado.setCondicionadas(c.condicionadas);
    for (int i = 0; i < Documento::NumNiveles; ++i)
        m_estado.setReducidas(i, c.reducidas[i]);
    m_estado.setDobles(c.dobles);
    m_estado.setTriples(c.triples);
    m_estado.setPrecio(d.precio);
    // A document without reduction settings leaves the current ones in place.
    if (d.reduce)
        m_estado.Reduce = *d.reduce;
    m_estado.CambiosQB = false;
    pestanasBase->setTabEnabled(PestanasBase::PestanaRapida, true);

    m_estado.NumRegCnd = c.NumRegCnd;
    m_estado.NumColCnd = d.NumColCnd;
    m_estado.NumRegRed = c.NumRegRed;
    m_estado.NumColRed = d.NumColRed;
    panelGenerar->mostrarCondiciones(m_condiciones.NCond);
    panelGenerar->mostrarSeleccionadas(m_estado.condicionadas());
    if (d.hayReducidas)
        panelBoletos->setReducidaHabilitada(true);
    // An error in any step above skips this line, so only a fully restored combination counts as
    // saved.
    m_estado.setGuardada(true);
    // The season's reason is told once a run, and again only once it is another.
    if (!sinTemporada.isEmpty() && sinTemporada != m_motivoSinTemporada) {
        m_motivoSinTemporada = sinTemporada;
        Messages::information(this, sinTemporada);
    }
}

bool VentanaPrincipal::abrirDocumento()
{
    if (runGuarded(this, [&] { Abrir(); }))
        return true;
    // Never leave a half-loaded combination that looks saved.
    limpiarCombinacion();
    return false;
}

// Opens a document in place of the current combination. The order of the tests matters: an empty
// path, as from a cancelled dialog, and an unreadable file are dropped before Nueva asks about
// saving and clears the window.
void VentanaPrincipal::AbrirCombinacion(const QString &ruta)
{
    if (ruta.isEmpty() || !documentoLegible(ruta) || !Nueva())
        return;
    dejarPasarMensajes();
    // Set after Nueva, which clears the path, and before abrirDocumento, which reads it.
    m_estado.ArchivoCombinacion = ruta;
    if (!abrirDocumento())
        return;
    // Only a document that did open enters the recent list.
    Recientes::Poner(ruta);
    ConstruirRecientes();
}

void VentanaPrincipal::abrirConDialogo()
{
    if (m_estado.Generando)
        return;
    AbrirCombinacion(openFileDialog(this, FileRequest{QString(), FiltroQuiniela, {}, {}}));
}

void VentanaPrincipal::abrirReciente(int k)
{
    if (ocupada())
        return;
    // The entries are numbered from 1 and the list from 0: k = 1 reads index 0.
    const QString ruta = Recientes::Leer().at(k - 1);
    if (ruta.isEmpty() || !documentoLegible(ruta) || !Nueva())
        return;
    m_estado.ArchivoCombinacion = ruta;
    if (!abrirDocumento())
        return;
    Recientes::Subir(k);
    ConstruirRecientes();
}

// ---------------------------------------------------------------- other commands

void VentanaPrincipal::guardarCombinacion()
{
    if (m_estado.Generando)
        return;
    guardarComando();
}

void VentanaPrincipal::guardarCombinacionComo()
{
    if (m_estado.Generando)
        return;
    guardarComo();
}

void VentanaPrincipal::nuevaCombinacion()
{
    if (m_estado.Generando)
        return;
    Nueva();
}

void VentanaPrincipal::salirDelPrograma()
{
    // Cancelling the question, or a save that fails, keeps the program open.
    if (!PreguntarGuardar())
        return;
    close();
}

// Replaces five kinds of condition with those of another document and leaves the other kinds, the
// base forecast and the document's name alone.
void VentanaPrincipal::copiarCondiciones()
{
    if (ocupada())
        return;
    Message pregunta;
    pregunta.text = QStringLiteral(
        "Se copiarán las condiciones siguientes de la combinación que usted seleccione: "
        "Interrupciones, Interrupciones consecutivas, Parejas, Tríos y Repeticiones. ¿Desea "
        "continuar?");
    pregunta.icon = Icon::Question;
    pregunta.buttons = Buttons::YesNo;
    pregunta.defaultAnswer = Answer::Yes;
    pregunta.helpContext = AyudaCopiarCondiciones;
    if (Messages::show(this, pregunta) != Answer::Yes)
        return;
    const QString ruta = openFileDialog(this, FileRequest{QString(), FiltroQuiniela, {}, {}});
    if (ruta.isEmpty() || !documentoLegible(ruta))
        return;
    runGuarded(this, [&] {
        // Read before the resets, so a document that fails to load leaves the present conditions
        // untouched.
        const RegCombinacion origen = Documento::LeerDocumento(ruta);
        // A full copy, needed because the resets and the copying below change the state in place.
        const EstadoCondiciones antes = m_condiciones;
        // The five kinds are emptied first so that the copied ones don't mix with what was there.
        ReiniciarInterrupciones();
        ReiniciarParejas();
        ReiniciarTrios();
        ReiniciarRepeticiones();
        ReiniciarIntConsecutivas();
        Documento::CopiarCondiciones(origen, m_condiciones);
        MostrarCondicionesCopiadas(*pestanasCondiciones, m_condiciones);
        // If the other document had the same conditions, nothing has changed and the combination
        // keeps its results and its saved mark. Otherwise the reduced counts and the price no
        // longer fit: they are emptied, the combination needs saving again and the tickets step
        // closes.
        if (!(m_condiciones == antes)) {
            for (int i = 0; i < Documento::NumNiveles; ++i)
                m_estado.setReducidas(i, std::nullopt);
            m_estado.setPrecio(std::nullopt);
            m_estado.setGuardada(false);
            m_estado.setPasoHabilitado(4, false);
        }
        panelGenerar->mostrarCondiciones(m_condiciones.NCond);
        Message hecho;
        hecho.text = QStringLiteral("Proceso terminado.");
        hecho.icon = Icon::Question;
        Messages::show(this, hecho);
    });
}
