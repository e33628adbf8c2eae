/*
 * Imports bet columns and shows them as slips of 14 matches by up to 8 bets. A text import fills
 * the "Arimp.tmp" file and sets NCC, and Escrol reads the chosen slip back from that file; a JSON
 * import keeps its slips in m_json, and EscrolJSON draws from there. m_modoJSON tells the scroll
 * bar which of the two to use, so it must be set before a slip is drawn. Conversion and completion
 * both end in importarTexto, where the user picks the file to open. m_busy keeps the import,
 * completion and close actions from overlapping.
 */
#include "ventanaimportar.h"

#include "betfiles/archivotxt.h"
#include "betfiles/importacion.h"
#include "betfiles/ui/ventanaficheroimportado.h"
#include "common/numberformat.h"
#include "common/precioapuesta.h"
#include "platform/datafile.h"
#include "platform/eventpump.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Serves the save dialog of the conversion and, through m_filtro, the open dialog that follows it.
const QString FiltroTexto = QStringLiteral("Archivo de texto (*.txt)|*.txt|");
// Asked both by the text import and by the conversion when the last slip would hold a single
// column, as with 9 columns: one slip of 8 and one of 1.
const QString PreguntaUnaColumna = QStringLiteral(
    "El último boleto tiene una sola columna. Habría que eliminar una columna o añadir una. "
    "¿Desea que el programa añada una columna?");

QPushButton *boton(QWidget *padre, ControlName<QPushButton> nombre, const QString &texto,
                   bool activo = true)
{
    auto *b = new QPushButton(texto, padre);
    setControlName(b, nombre);
    b->setEnabled(activo);
    return b;
}

QLabel *etiqueta(QWidget *padre, ControlName<QLabel> nombre, const QString &texto = {})
{
    auto *l = new QLabel(texto, padre);
    setControlName(l, nombre);
    return l;
}

// Matches 1-4 and 9-11 are dark, 5-8 and 12-14 light. The row counts from 0, so row 4 is match 5
// and starts the first light block.
bool bloqueClaro(int fila)
{
    const int partido = fila + 1;
    return (partido >= 5 && partido <= 8) || partido >= 12;
}

// Both callers hold a BusyGuard before they come here, so an import, completion or exit click
// handled by processEvents finds the window busy and does nothing. Pending repaints get done
// before the file reading blocks the window.
void letEventsThrough()
{
    QCoreApplication::processEvents();
}

} // namespace

// Builds the controls, lays them out, connects the buttons and only then creates the print side,
// because the factory receives this window and may ask at once for controlesImpresion(). The
// random generator gets a fresh seed here, which sembrar can replace.
VentanaImportar::VentanaImportar(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      m_generador(QRandomGenerator::global()->generate())
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 210);
    setWindowTitle(QStringLiteral("Corvanta [Importar archivo]"));
    // The window deletes itself once a close is accepted, so it must be made with new, and a
    // pointer to it is not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);

    rejillaBoleto = new Grid(this);
    setControlName(rejillaBoleto, Controles::rejillaBoleto);
    // With no fixed rows or columns, row 0 is match 1 and column 0 is an ordinary cell that holds
    // the match number; columns 1 to 8 are the bets.
    rejillaBoleto->setFixedRows(0);
    rejillaBoleto->setFixedCols(0);
    rejillaBoleto->setRows(14);
    rejillaBoleto->setCols(9);
    QFont arial(QStringLiteral("Arial"), 9);
    rejillaBoleto->setFont(arial);
    const int alto = rejillaBoleto->rowHeightTwips(0);
    for (int c = 1; c <= 8; ++c)
        rejillaBoleto->setColWidth(c, alto);
    // The number column takes what the eight square bet columns leave of 4200 twips, but never
    // less than one row height. With rows of 240 twips that is 4200 - 1920 = 2280.
    rejillaBoleto->setColWidth(0, std::max(alto, 4200 - 8 * alto));
    for (int c = 0; c <= 8; ++c)
        rejillaBoleto->setColAlignment(c, Qt::AlignLeft | Qt::AlignBottom);
    for (int f = 0; f < 14; ++f) {
        const int partido = f + 1;
        // One-digit numbers get 8 spaces and two-digit ones 6, which lines up the units in Arial,
        // where a digit is about as wide as two spaces.
        rejillaBoleto->setText(
            f, 0, QString(partido <= 9 ? 8 : 6, QLatin1Char(' ')) + QString::number(partido));
        const bool claro = bloqueClaro(f);
        rejillaBoleto->setCellBackColor(f, 0, claro ? QColor(255, 192, 128) : QColor(255, 128, 0));
        for (int c = 1; c <= 8; ++c)
            rejillaBoleto->setCellBackColor(f, c,
                                            claro ? QColor(220, 232, 254) : QColor(193, 202, 253));
    }

    barraBoletos = new QScrollBar(Qt::Horizontal, this);
    setControlName(barraBoletos, Controles::barraBoletos);
    barraBoletos->setRange(1, 1);
    barraBoletos->setValue(1);
    // Connected after the range and value are set, so setting up the bar does not draw a slip.
    connect(barraBoletos, &QScrollBar::valueChanged, this, &VentanaImportar::mostrarBoletoElegido);

    etiquetaApuestas = etiqueta(this, Controles::etiquetaApuestas);
    etiquetaImporte = etiqueta(this, Controles::etiquetaImporte);
    etiquetaArchivo = etiqueta(this, Controles::etiquetaArchivo);
    etiquetaPleno15 = etiqueta(this, Controles::etiquetaPleno15);
    etiquetaNumeroBoleto = etiqueta(this, Controles::etiquetaNumeroBoleto);
    auto *tituloBoleto = etiqueta(this, Controles::tituloBoleto, QStringLiteral("BOLETO Nº"));
    auto *tituloPleno15 = etiqueta(this, Controles::tituloPleno15, QStringLiteral("Triple al 15"));

    botonImportarTexto = boton(this, Controles::botonImportarTexto,
                               QStringLiteral("I&mportar Archivo con P15 a goles"));
    botonConvertir =
        boton(this, Controles::botonConvertir, QStringLiteral("Importar Archivo s&in P15 a goles"));
    botonImportarJson =
        boton(this, Controles::botonImportarJson, QStringLiteral("Importar archivo oficial JSON"));
    // The two print buttons, the completion and the official file start disabled; an import
    // enables those that suit what it has read.
    botonImprimirUno =
        boton(this, Controles::botonImprimirUno, QStringLiteral("Imprimir Un&o"), false);
    botonImprimirTodos =
        boton(this, Controles::botonImprimirTodos, QStringLiteral("Imprimir &Todos"), false);
    botonAjustesImpresion =
        boton(this, Controles::botonAjustesImpresion, QStringLiteral("&Ajustes de Impresión"));
    botonCompletar =
        boton(this, Controles::botonCompletar, QStringLiteral("&Completar a 200"), false);
    botonGenerarOficial = boton(this, Controles::botonGenerarOficial,
                                QStringLiteral("&Generar fichero oficial"), false);
    botonAyuda = boton(this, Controles::botonAyuda, QStringLiteral("Ay&uda"));
    setKeyRole(botonAyuda, KeyRole::Help);
    botonSalir = boton(this, Controles::botonSalir, QStringLiteral("&Salir"));
    setKeyRole(botonSalir, KeyRole::Escape);

    marcoImprimir = new QGroupBox(QStringLiteral("Imprimir quinielas"), this);
    setControlName(marcoImprimir, Controles::marcoImprimir);
    auto *marco = new QVBoxLayout(marcoImprimir);
    const QString opciones[] = {QStringLiteral("En cara de boletos oficiales"),
                                QStringLiteral("En cuartillas (1 por página)"),
                                QStringLiteral("En folios o A4 (2 por página)"),
                                QStringLiteral("En dorso de boletos oficiales")};
    // Runs parallel to opciones: index i gives the caption, the control name and the place in
    // opcionesImpresion. controlesImpresion() hands that array out in this order, so a change of
    // order here changes which paper each index means to the printing.
    const ControlName<QRadioButton> nombres[] = {Controles::opcionCaraBoletos,
                                                 Controles::opcionCuartillas,
                                                 Controles::opcionFolios, Controles::opcionDorso};
    for (int i = 0; i < 4; ++i) {
        opcionesImpresion[i] = new QRadioButton(opciones[i], marcoImprimir);
        setControlName(opcionesImpresion[i], nombres[i]);
        marco->addWidget(opcionesImpresion[i]);
    }
    opcionesImpresion[0]->setChecked(true);

    auto *izquierda = new QVBoxLayout;
    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(tituloBoleto);
    cabeza->addWidget(etiquetaNumeroBoleto);
    cabeza->addStretch();
    cabeza->addWidget(tituloPleno15);
    cabeza->addWidget(etiquetaPleno15);
    izquierda->addLayout(cabeza);
    izquierda->addWidget(rejillaBoleto, 1);
    izquierda->addWidget(barraBoletos);
    izquierda->addWidget(etiquetaApuestas);
    izquierda->addWidget(etiquetaImporte);
    izquierda->addWidget(etiquetaArchivo);
    izquierda->addWidget(marcoImprimir);
    auto *derecha = new QVBoxLayout;
    for (QPushButton *b : {botonImportarTexto, botonConvertir, botonImportarJson, botonImprimirUno,
                           botonImprimirTodos, botonAjustesImpresion, botonCompletar,
                           botonGenerarOficial, botonAyuda, botonSalir})
        derecha->addWidget(b);
    derecha->addStretch();
    auto *todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 1);
    todo->addLayout(derecha);
    // At 96 dpi, with 15 twips to the pixel, this is 528 by 512 pixels.
    setFixedSize(twipsToPixels(7920), twipsToPixels(7680));
    centerOnScreen(this);

    connect(botonImportarTexto, &QPushButton::clicked, this, &VentanaImportar::importarTexto);
    connect(botonConvertir, &QPushButton::clicked, this, &VentanaImportar::convertirEImportar);
    connect(botonImportarJson, &QPushButton::clicked, this, &VentanaImportar::importarJson);
    connect(botonCompletar, &QPushButton::clicked, this, &VentanaImportar::completarA200);
    connect(botonGenerarOficial, &QPushButton::clicked, this,
            &VentanaImportar::generarFicheroOficial);
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, 210); });
    // Tests the busy state as closeEvent does, so the button does not even ask for a close during
    // an import.
    connect(botonSalir, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            close();
    });

    // The factory is optional and may also return null; the window then works without a print
    // side. cargar runs under runGuarded, so that a failure in it does not escape from the
    // constructor.
    if (fabricaImpresion) {
        m_impresion = fabricaImpresion(*this);
        if (m_impresion)
            runGuarded(
                this, [this] { m_impresion->cargar(); }, Messages::ErrorIcon::None);
    }
}

// Unloads the print side while the controls still exist: the members go after this body, and the
// child widgets later still, in QWidget's destructor.
VentanaImportar::~VentanaImportar()
{
    if (m_impresion)
        m_impresion->descargar();
}

// Rows run from 0 to 13. Column 0 gives the match number with its leading spaces, columns 1 to 8
// the signs, empty where the slip has fewer bets.
QString VentanaImportar::celdaBoleto(int fila, int columna) const
{
    return rejillaBoleto->text(fila, columna);
}

QString VentanaImportar::textoArchivo() const
{
    return etiquetaArchivo->text();
}
QString VentanaImportar::textoPleno15() const
{
    return etiquetaPleno15->text();
}
QString VentanaImportar::textoNumeroBoleto() const
{
    return etiquetaNumeroBoleto->text();
}

// A close accepted during an import would delete the window, through WA_DeleteOnClose, while its
// own method is still running.
void VentanaImportar::closeEvent(QCloseEvent *event)
{
    if (m_busy.isBusy()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Gives 1 before the first import, from the constructor's range, and 0 after vaciar until an
// import sets a new range.
int VentanaImportar::numeroBoletos() const
{
    return barraBoletos->maximum();
}

int VentanaImportar::boletoMostrado() const
{
    return barraBoletos->value();
}

void VentanaImportar::mostrarBoletoElegido()
{
    if (m_modoJSON)
        EscrolJSON();
    else
        Escrol();
}

// Leaves column 0 alone, since the match numbers are written only once, in the constructor.
void VentanaImportar::limpiarColumnas()
{
    for (int f = 0; f < 14; ++f)
        for (int c = 1; c <= 8; ++c)
            rejillaBoleto->setText(f, c, QString());
}

// Runs before the new file is read, so an import that fails midway leaves no columns of the
// previous file on show and NCC at 0. The count labels and the buttons are left to the callers.
void VentanaImportar::vaciar(const QString &ruta)
{
    etiquetaArchivo->setText(QFileInfo(ruta).fileName());
    NCC = 0;
    limpiarColumnas();
    etiquetaPleno15->clear();
    etiquetaNumeroBoleto->clear();
    // Going to 0..0 changes the bar's value, which would otherwise call mostrarBoletoElegido in
    // the middle of the emptying.
    const QSignalBlocker bloqueo(barraBoletos);
    barraBoletos->setRange(0, 0);
}

void VentanaImportar::sinColumnas()
{
    etiquetaApuestas->clear();
    etiquetaImporte->clear();
    botonImprimirUno->setEnabled(false);
    botonImprimirTodos->setEnabled(false);
    botonGenerarOficial->setEnabled(false);
}

// The count comes from NCC after a text import and from the file's header after a JSON import.
void VentanaImportar::mostrarCuenta(qint64 apuestas)
{
    etiquetaApuestas->setText(formatNumber(double(apuestas), u"#,##0") +
                              QStringLiteral(" Apuestas"));
    const float importe = float(PrecioApuesta()) * float(apuestas);
    etiquetaImporte->setText(formatNumber(double(importe), u"#,##0.#0") + QStringLiteral(" Euros"));
}

void VentanaImportar::importarTexto()
{
    if (m_busy.isBusy())
        return;
    FileRequest pedido;
    pedido.filter = m_filtro;
    const QString ruta = openFileDialog(this, pedido);
    if (ruta.isEmpty())
        return;
    // Both members are set before the reading: leerTexto takes the path from one, and the other
    // sends later moves of the bar to Escrol.
    m_archivoImportado = ruta;
    m_modoJSON = false;
    if (!runGuarded(this, [this] { leerTexto(); }))
        sinColumnas();
}

// Copies the chosen file into "Arimp.tmp", offers to fill up a last slip of one column, then sets
// buttons, counts and bar and draws slip 1. NCC is 0 from vaciar until the import proves exact.
// What it throws is caught in importarTexto, which then calls sinColumnas.
void VentanaImportar::leerTexto()
{
    BusyGuard ocupado(m_busy);
    letEventsThrough();
    vaciar(m_archivoImportado);
    const QString arimp = Importacion::RutaArimp();
    const Importacion::Resultado r = Importacion::ImportarTexto(m_archivoImportado, arimp);
    // Kept for completarA200, which needs the line length of the imported file later on.
    m_longLinea = r.longLinea;
    if (!r.exacto) {
        Messages::information(this, ArchivoTxt::MensajeNoExacto());
        sinColumnas();
        return;
    }
    NCC = r.columnas;
    if (NCC > 0 && ArchivoTxt::UltimoBoletoDeUnaColumna(NCC)) {
        // The added column is built with the Pleno of the last one read, so both columns of that
        // slip carry the same Pleno al 15.
        const RegColumna ultima = Importacion::LeerColumna(arimp, NCC);
        IdleGuard libre(m_busy);
        if (Messages::question(this, PreguntaUnaColumna, Buttons::YesNo, Answer::Yes) ==
            Answer::Yes) {
            Importacion::AnadirColumnas(arimp, {ArchivoTxt::ColumnaDeRelleno(ultima.Pleno)});
            // Counted only after the append has returned, so NCC does not run ahead of the file if
            // the append throws.
            ++NCC;
        }
    }
    if (NCC == 0) {
        sinColumnas();
        return;
    }
    botonImprimirUno->setEnabled(true);
    botonImprimirTodos->setEnabled(true);
    // This test and the next are opposites, so one of the two buttons is on after each import with
    // columns. With NCC equal to ColumnasCompletas it is the official file.
    botonCompletar->setEnabled(NCC < Importacion::ColumnasCompletas);
    botonGenerarOficial->setEnabled(NCC >= Importacion::ColumnasCompletas);
    botonImprimirUno->setFocus();
    mostrarCuenta(NCC);
    const qint64 boletos = FicheroOficial::BoletosNecesarios(NCC);
    // The scroll bar counts in int, and the cast below would cut off a larger number.
    if (boletos > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Demasiados boletos."));
    {
        // Signals are held back so that the new range and value do not draw the slip by
        // themselves; the single call to Escrol after this block does it, also when the value has
        // not changed.
        const QSignalBlocker bloqueo(barraBoletos);
        barraBoletos->setRange(1, int(boletos));
        barraBoletos->setValue(1);
    }
    Escrol();
}

// Reads the slip from "Arimp.tmp" at each move of the bar and keeps nothing in memory, so the file
// and NCC must agree. If the file cannot be opened, the slip stays blank.
void VentanaImportar::Escrol()
{
    if (NCC == 0)
        return;
    const int s = barraBoletos->value();
    rejillaBoleto->setUpdatesEnabled(false);
    limpiarColumnas();
    DataFile f(Importacion::RutaArimp());
    // Records have a fixed length and a slip holds 8, so slip 3 starts after 16 records. The
    // product is made in qint64 because it can pass the range of int.
    if (f.open(QIODevice::ReadOnly) && s >= 1 && f.seek(qint64(s - 1) * 8 * RegColumna::Longitud)) {
        // The second condition ends a last slip that is not full: with NCC = 20, slip 3 shows
        // columns 17 to 20 and stops after k = 4.
        for (int k = 1; k <= 8 && qint64(s - 1) * 8 + k <= NCC; ++k) {
            const QByteArray bytes = f.read(RegColumna::Longitud);
            if (bytes.size() != RegColumna::Longitud)
                break;
            const RegColumna c = RegColumna::decode(bytes);
            for (int m = 0; m < 14; ++m)
                rejillaBoleto->setText(m, k, QString(QLatin1Char(c.Signos[m])));
            // The Pleno al 15 is shown once per slip and is taken from its first column.
            if (k == 1)
                etiquetaPleno15->setText(QString(QLatin1Char(c.Pleno[0])) + QLatin1Char('-') +
                                         QLatin1Char(c.Pleno[1]));
        }
    }
    rejillaBoleto->setUpdatesEnabled(true);
    etiquetaNumeroBoleto->setText(formatNumber(s, u"#,##0") + QLatin1Char(' '));
}

// Adds random columns after a confirmation, then sends the user back to importarTexto. That import
// empties the window and counts the columns anew from the file chosen there.
void VentanaImportar::completarA200()
{
    if (m_busy.isBusy())
        return;
    Message aviso;
    aviso.text = QStringLiteral("Se añadirán apuestas a la combinación generadas aleatoriamente.");
    aviso.buttons = Buttons::OkCancel;
    aviso.defaultAnswer = Answer::Ok;
    if (Messages::show(this, aviso) != Answer::Ok)
        return;
    const bool hecho = runGuarded(this, [this] {
        BusyGuard ocupado(m_busy);
        // CompletarHasta returns how many columns it has added, not the new total, hence the sum.
        NCC += Importacion::CompletarHasta(Importacion::RutaArimp(), NCC, m_archivoImportado,
                                           m_longLinea, m_generador);
    });
    if (!hecho)
        return;
    Messages::information(
        this, QStringLiteral("Proceso terminado. Ahora puede abrir de nuevo el archivo."));
    importarTexto();
}

void VentanaImportar::importarJson()
{
    if (m_busy.isBusy())
        return;
    // m_filtro lasts from one dialog to the next. Only convertirEImportar fills it, so after this
    // the next text import opens without a filter.
    m_filtro.clear();
    const QString ruta = openFileDialog(this, FileRequest{});
    if (ruta.isEmpty())
        return;
    m_archivoImportado = ruta;
    m_modoJSON = true;
    runGuarded(this, [this] {
        BusyGuard ocupado(m_busy);
        letEventsThrough();
        vaciar(m_archivoImportado);
        FicheroOficial::LeerArchivo(m_archivoImportado, m_json);
        const int total = m_json.cabecera.totalBoletos;
        {
            const QSignalBlocker bloqueo(barraBoletos);
            // A total of 0 gives the range 0..0, where setValue(1) is held to 0; EscrolJSON then
            // clears the grid and returns.
            barraBoletos->setRange(total > 0 ? 1 : 0, std::max(total, 0));
            barraBoletos->setValue(1);
        }
        EscrolJSON();
        if (total > 0) {
            botonImprimirUno->setEnabled(true);
            botonImprimirTodos->setEnabled(false);
            // Completion and the official file work from NCC and "Arimp.tmp"; a JSON import fills
            // neither, so both are switched off.
            botonCompletar->setEnabled(false);
            botonGenerarOficial->setEnabled(false);
            mostrarCuenta(m_json.cabecera.totalApuestasSencillas);
        }
    });
}

void VentanaImportar::EscrolJSON()
{
    const int s = barraBoletos->value();
    limpiarColumnas();
    if (s < 1)
        return;
    // The bar's range comes from the total in the header, while the slips come from the list.
    // Where the header promises more than the list holds, the grid stays blank instead of reading
    // past its end.
    if (s <= m_json.boletos.size()) {
        const QString &texto = m_json.boletos.at(s - 1).combinacion;
        const QList<RegColumna> apuestas = FicheroOficial::Columnas(texto);
        for (int k = 0; k < std::min<qsizetype>(8, apuestas.size()); ++k)
            for (int m = 0; m < 14; ++m)
                rejillaBoleto->setText(m, k + 1, QString(QLatin1Char(apuestas[k].Signos[m])));
        // Takes the third character from the end and the last one: a combination that ends in
        // "1-M" shows 1-M. The size test keeps the index from going below 0.
        if (!apuestas.isEmpty() && texto.size() >= 3)
            etiquetaPleno15->setText(texto.at(texto.size() - 3) + QStringLiteral("-") +
                                     texto.back());
    }
    etiquetaNumeroBoleto->setText(formatNumber(s, u"#,##0") + QLatin1Char(' '));
}

// Asks for the old file, its column width, the new file and the goals of both teams before it
// writes anything, so a cancel at any of these points creates no file. Only then does it convert
// and pass on to importarTexto.
void VentanaImportar::convertirEImportar()
{
    if (m_busy.isBusy())
        return;
    m_modoJSON = false;
    Messages::information(
        this,
        QStringLiteral("Esta utilidad le permite importar combinaciones guardadas en archivos "
                       "de texto que tengan el antiguo Pleno al 15 a 1, X o 2, o bien "
                       "combinaciones que no tengan Pleno al 15, sólo los 14 resultados. "
                       "Seleccione por favor el archivo que se va a importar"));
    FileRequest pedido;
    pedido.filter = m_filtro;
    const QString origen = openFileDialog(this, pedido);
    if (origen.isEmpty())
        return;
    m_archivoImportado = origen;
    const QString cancelado = QStringLiteral("Proceso cancelado");
    // The number of signs per line: 14 results plus the old Pleno al 15, or 14 alone after the
    // second question. A "no" to both questions ends the process.
    int ancho = 15;
    if (Messages::question(this,
                           QStringLiteral("¿Las columnas que se van a importar tienen el antiguo "
                                          "Pleno al 15, a 1, X o 2?"),
                           Buttons::YesNo, Answer::Yes) != Answer::Yes) {
        Message segunda;
        segunda.text =
            QStringLiteral("¿Las columnas a importar tienen entonces sólo los 14 signos?");
        segunda.icon = Icon::None;
        segunda.buttons = Buttons::YesNo;
        segunda.defaultAnswer = Answer::Yes;
        if (Messages::show(this, segunda) != Answer::Yes) {
            Messages::information(this, cancelado);
            return;
        }
        ancho = 14;
    }
    Messages::information(
        this,
        QStringLiteral("Se generará un nuevo archivo con el Pleno al 15 a goles que se le pedirá"));
    vaciar(origen);
    Messages::information(this,
                          QStringLiteral("Por favor introduzca Nombre y Ruta del nuevo archivo "
                                         "que se va a generar con el Pleno al 15 a goles"));
    // Set here so that the importarTexto at the end offers text files, among them the one just
    // made.
    m_filtro = FiltroTexto;
    FileRequest guardar;
    guardar.filter = FiltroTexto;
    const QString destino = saveFileDialog(this, guardar);
    if (destino.isEmpty()) {
        Messages::information(this, cancelado);
        return;
    }
    // EscribirConversion receives both paths, and writing over the file it converts would destroy
    // its own input.
    if (Importacion::MismoArchivo(origen, destino)) {
        Messages::information(
            this, QStringLiteral("El archivo nuevo no puede ser el archivo que se convierte."));
        return;
    }
    std::array<char, 2> pleno{};
    const QString equipos[] = {QStringLiteral("primer"), QStringLiteral("segundo")};
    for (int i = 0; i < 2; ++i) {
        pleno[i] = Importacion::Gol(inputBox(
            this,
            QStringLiteral("Por favor introduzca los goles del %1 equipo del Pleno al 15. Los "
                           "valores pueden ser 0, 1, 2 o M (si se marcan más de dos goles)")
                .arg(equipos[i]),
            QStringLiteral("Corvanta")));
        // This is the null character, which Gol gives for an answer it does not take, such as a
        // cancelled box. A team with no goals gives the digit '0', a different value, and goes on.
        if (pleno[i] == 0) {
            Messages::information(this, cancelado);
            return;
        }
    }
    // A file that is not exact returns from the lambda without an exception, which runGuarded
    // cannot tell from success, so this flag marks the conversions that really wrote their file.
    bool terminado = false;
    runGuarded(this, [&] {
        BusyGuard ocupado(m_busy);
        const Importacion::Conversion c = Importacion::PrepararConversion(origen, ancho);
        // A negative line count means the file does not fit the chosen width; 0 is an empty file
        // and goes on without the question.
        if (c.lineas < 0) {
            Messages::information(this, ArchivoTxt::MensajeNoExacto());
            return;
        }
        bool anadir = false;
        if (c.lineas > 0 && ArchivoTxt::UltimoBoletoDeUnaColumna(c.lineas)) {
            IdleGuard libre(m_busy);
            anadir = Messages::question(this, PreguntaUnaColumna, Buttons::YesNo, Answer::Yes) ==
                     Answer::Yes;
        }
        NCC = Importacion::EscribirConversion(origen, c, pleno, anadir, destino);
        terminado = true;
    });
    if (!terminado)
        return;
    Messages::information(this, QStringLiteral("Proceso terminado. Ahora puede abrir de nuevo el "
                                               "archivo que incorpora el Pleno al 15 a goles."));
    importarTexto();
}

// The new window belongs to this one and is destroyed with it. It gets copies of the count and the
// season folder, set before it is shown.
void VentanaImportar::generarFicheroOficial()
{
    if (m_busy.isBusy())
        return;
    auto *ventana = new VentanaFicheroImportado(this);
    ventana->NCC = NCC;
    ventana->rutaTemporada = rutaTemporada;
    ventana->show();
}
