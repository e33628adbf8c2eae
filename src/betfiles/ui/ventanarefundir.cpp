/*
 * Builds a three-step window that gathers saved combinations and merges their column files into
 * one text file. Step one puts the target path in NomG, step two adds documents to a grid through
 * anadir, and step three hands the grid's hidden paths to Refundir::Ejecutar. The buttons of steps
 * two and three stay disabled until the step before has supplied what they need. The merge is
 * called straight from a button's slot while an event pump keeps the window answering, so
 * Funcionando holds the other actions off and m_detener carries a stop request to it.
 */
#include "ventanarefundir.h"

#include "betfiles/refundir.h"
#include "common/regcombinacion.h"
#include "platform/datafile.h"
#include "platform/eventpump.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/windowkeys.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

VentanaRefundir::VentanaRefundir(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 360);
    setWindowTitle(QStringLiteral("Corvanta [Refundir Combinaciones]"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Closing deletes the window, so it has to be created with new, and nothing may count on it
    // once control is back in the event loop after close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto etiqueta = [this](const QString &nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nombre);
        return l;
    };
    auto boton = [this](ControlName<QPushButton> nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        setControlName(b, nombre);
        b->setAutoDefault(false);
        return b;
    };
    etiquetaTitulo =
        etiqueta(Controles::etiquetaTitulo.text(), QStringLiteral("Refundir combinaciones"));
    QFont titulo = etiquetaTitulo->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.5);
    etiquetaTitulo->setFont(titulo);
    etiquetaExplicacion =
        etiqueta(Controles::etiquetaExplicacion.text(),
                 QStringLiteral("Esta utilidad le permite refundir varias combinaciones "
                                "creadas con Corvanta, de una misma jornada, eliminando las "
                                "apuestas repetidas."));
    etiquetaExplicacion->setWordWrap(true);
    marcoEstructura = new QGroupBox(QStringLiteral("Estructura Archivo resultante"), this);
    setControlName(marcoEstructura, Controles::marcoEstructura);
    // The options share marcoEstructura as parent because Qt makes sibling radio buttons exclude
    // one another.
    auto opcion = [this](ControlName<QRadioButton> nombre, const QString &texto) {
        auto *o = new QRadioButton(texto, marcoEstructura);
        setControlName(o, nombre);
        return o;
    };
    opcionColumna = opcion(Controles::opcionColumna, QStringLiteral("Texto en columna"));
    opcionSeparadores =
        opcion(Controles::opcionSeparadores, QStringLiteral("Texto con separadores"));
    opcionContinuo = opcion(Controles::opcionContinuo, QStringLiteral("Texto continuo"));
    // One option is checked from the start, so generar has a format to read even if the user never
    // touches the frame.
    opcionColumna->setChecked(true);
    auto *marco = new QVBoxLayout(marcoEstructura);
    marco->addWidget(opcionColumna);
    marco->addWidget(opcionSeparadores);
    marco->addWidget(opcionContinuo);

    for (int i = 0; i < 3; ++i)
        etiquetasPaso[std::size_t(i)] =
            etiqueta(Controles::etiquetasPaso.element(i), QString::number(i + 1));
    botonNombreArchivo = boton(Controles::botonNombreArchivo,
                               QStringLiteral("Nombre y dirección del Archivo a generar"));
    etiquetaNombre =
        etiqueta(Controles::etiquetaNombre.text(), QStringLiteral("Nombre del Archivo:"));
    etiquetaArchivo = etiqueta(Controles::etiquetaArchivo.text(), QString());
    etiquetaArchivo->setVisible(false);
    botonAnadir =
        boton(Controles::botonAnadir, QStringLiteral("Añadir las combinaciones a refundir"));
    botonAnadir->setEnabled(false);
    rejillaCombinaciones = new Grid(this);
    setControlName(rejillaCombinaciones, Controles::rejillaCombinaciones);
    rejillaCombinaciones->setCols(3);
    // With no fixed rows the row count equals the number of added combinations, which the checks
    // in anadir and generar rely on.
    rejillaCombinaciones->setRows(0);
    rejillaCombinaciones->setFixedRows(0);
    rejillaCombinaciones->setFixedCols(0);
    // Column 0 shows the name; the hidden columns 1 and 2 carry the path of the column file and
    // the jornada, read back by generar and anadir. Moving one means changing the item text built
    // in anadir too.
    rejillaCombinaciones->setColWidth(1, 0);
    rejillaCombinaciones->setColWidth(2, 0);
    rejillaCombinaciones->setColumnHidden(1, true);
    rejillaCombinaciones->setColumnHidden(2, true);
    rejillaCombinaciones->horizontalHeader()->setStretchLastSection(false);
    rejillaCombinaciones->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    rejillaCombinaciones->setVisible(false);
    // As wide as the steps beside it: a list of short names need not widen the window, which
    // would rewrap the explanation above.
    rejillaCombinaciones->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    botonGenerar = boton(Controles::botonGenerar, QStringLiteral("Generar Archivo"));
    botonGenerar->setEnabled(false);
    barraProgreso = new QProgressBar(this);
    setControlName(barraProgreso, Controles::barraProgreso);
    barraProgreso->setValue(0);
    botonAyuda = boton(Controles::botonAyuda, QStringLiteral("&Ayuda"));
    setKeyRole(botonAyuda, KeyRole::Help);
    botonCancelar = boton(Controles::botonCancelar, QStringLiteral("&Cancelar"));
    setKeyRole(botonCancelar, KeyRole::Escape);

    auto *capa = new QVBoxLayout(this);
    // A fixed border that still grows as the list of combinations shows: no resize handle.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addWidget(etiquetaTitulo);
    capa->addWidget(etiquetaExplicacion);
    capa->addWidget(marcoEstructura);
    // Column 0 holds the step numbers and column 1 the controls. Row 3 takes no height while the
    // grid is hidden, so the window stays short until the first combination is added.
    auto *pasos = new QGridLayout;
    pasos->addWidget(etiquetasPaso[0], 0, 0);
    pasos->addWidget(botonNombreArchivo, 0, 1);
    auto *nombre = new QHBoxLayout;
    nombre->addWidget(etiquetaNombre);
    nombre->addWidget(etiquetaArchivo, 1);
    pasos->addLayout(nombre, 1, 1);
    pasos->addWidget(etiquetasPaso[1], 2, 0);
    pasos->addWidget(botonAnadir, 2, 1);
    pasos->addWidget(rejillaCombinaciones, 3, 1);
    pasos->addWidget(etiquetasPaso[2], 4, 0);
    pasos->addWidget(botonGenerar, 4, 1);
    capa->addLayout(pasos);
    capa->addWidget(barraProgreso);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(botonAyuda);
    botones->addWidget(botonCancelar);
    capa->addLayout(botones);

    connect(botonNombreArchivo, &QPushButton::clicked, this, &VentanaRefundir::elegirArchivo);
    connect(botonAnadir, &QPushButton::clicked, this, &VentanaRefundir::elegirCombinacion);
    connect(botonGenerar, &QPushButton::clicked, this, &VentanaRefundir::generar);
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, 360); });
    connect(botonCancelar, &QPushButton::clicked, this, &VentanaRefundir::cancelar);
    adjustSize();
    // It grows as the list of combinations shows: centred then too.
    keepCenteredOnScreen(this);
}

void VentanaRefundir::closeEvent(QCloseEvent *evento)
{
    // During a merge the close box stops it; the merge closes the window once it has let go.
    if (Funcionando) {
        m_detener = true;
        // The window has to survive this event: generar is still on the call stack and goes on
        // using its members.
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void VentanaRefundir::elegirArchivo()
{
    // The event pump can deliver this click while a merge runs; NomG is an argument of that merge
    // and must not change under it.
    if (Funcionando)
        return;
    FileRequest peticion;
    peticion.filter = QStringLiteral("Archivo ASCII (*.txt)|*.txt|");
    const QString ruta = saveFileDialog(this, peticion);
    if (ruta.isEmpty())
        return;
    // The old file is only replaced once a merge completes.
    if (DataFile::exists(ruta) &&
        Messages::question(this, QStringLiteral("Ese archivo ya existe, ¿desea sobrescribirlo?"),
                           Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    // Reached only with an accepted path: cancelling the dialog or declining to overwrite returns
    // earlier, so a previous choice stands.
    NomG = ruta;
    etiquetaArchivo->setText(QFileInfo(ruta).fileName());
    etiquetaArchivo->setVisible(true);
    botonAnadir->setEnabled(true);
}

void VentanaRefundir::elegirCombinacion()
{
    if (Funcionando)
        return;
    FileRequest peticion;
    peticion.filter = QStringLiteral("Combinación de Corvanta (*.tqr)|*.tqr|");
    const QString ruta = saveFileDialog(this, peticion);
    if (ruta.isEmpty())
        return;
    // anadir throws Error for a file that is no combination, and Qt does not allow an exception to
    // leave a slot, hence the guard around the call.
    runGuarded(
        this, [&] { anadir(ruta); }, Messages::ErrorIcon::None);
}

// The grid and m_documentos change only after the last check, so a refused document leaves both as
// they were.
void VentanaRefundir::anadir(const QString &documento)
{
    const DataFile archivo(documento);
    const QFileInfo info(documento);
    // The length must match exactly: a file one byte longer or shorter than the record is refused
    // before its contents are read.
    if (!documento.endsWith(QStringLiteral(".tqr"), Qt::CaseInsensitive) || !archivo.exists() ||
        !info.isFile() || archivo.size() != RegCombinacion::Longitud)
        throw Error(QStringLiteral("El archivo %1 no es una combinación de Corvanta.")
                        .arg(info.fileName()));
    // The canonical path resolves links and relative parts, so one document reached by two
    // spellings is still found as a repeat. Qt returns an empty string for a missing file, which
    // is why existence is checked first.
    const QString canonica = info.canonicalFilePath();
    if (m_documentos.contains(canonica)) {
        Messages::information(this, QStringLiteral("Esta combinación ya se ha añadido."));
        return;
    }
    const std::optional<RegCombinacion> r = LeerCombinacion(documento);
    if (!r)
        throw Error(QStringLiteral("El archivo %1 no es una combinación de Corvanta.")
                        .arg(info.fileName()));
    const QString juega = r->Juega.text();
    // Juega decides below which column file is merged, "cnd" or "red"; with any other value there
    // is no file to choose.
    if (juega != QLatin1String("cnd") && juega != QLatin1String("red")) {
        Messages::information(
            this, QStringLiteral("En esta combinación no se han generado los boletos. Debe abrir "
                                 "la combinación con Corvanta y entrar en el último botón verde, "
                                 "Boletos, marcando si se juega la combinación Condicionada o la "
                                 "Reducida."));
        return;
    }
    // Row 0 fixes the jornada for the list. The first document skips this test; the second finds
    // one row, must match it, and then enables the merge because the list is about to hold two.
    // With jornada 12 in row 0, a document of jornada 13 is refused.
    if (rejillaCombinaciones->rows() > 0) {
        if (rejillaCombinaciones->text(0, 2) != QString::number(r->Jornada)) {
            Messages::information(this, QStringLiteral("Esta combinación no es de la misma "
                                                       "jornada que la primera añadida."));
            return;
        }
        botonGenerar->setEnabled(true);
    }
    const QString columnas =
        juega == QLatin1String("cnd") ? RutaCnd(documento) : RutaRed(documento);
    // The tabs split the item into the three grid columns: name, column file path, jornada.
    rejillaCombinaciones->addItem(info.completeBaseName() + QLatin1Char('\t') + columnas +
                                  QLatin1Char('\t') + QString::number(r->Jornada));
    m_documentos.append(canonica);
    rejillaCombinaciones->setVisible(true);
}

void VentanaRefundir::generar()
{
    // A merge needs two files and a target. The Funcionando test stops a second run started by a
    // click that the pump delivers during the first.
    if (Funcionando || rejillaCombinaciones->rows() < 2 || NomG.isEmpty())
        return;
    Messages::information(
        this, QStringLiteral("Este proceso puede ser largo, en función del tamaño de las "
                             "combinaciones de quinielas a refundir. El Pleno al 15 debe ser el "
                             "mismo para todas las combinaciones, en todo caso se tomará el de la "
                             "primera."));
    // Rows keep the order in which they were added, so the first path belongs to the first
    // combination, the one whose Pleno al 15 the message above says is taken.
    QStringList archivos;
    for (int fila = 0; fila < rejillaCombinaciones->rows(); ++fila)
        archivos.append(rejillaCombinaciones->text(fila, 1));
    const auto formato = opcionContinuo->isChecked()      ? ArchivoTxt::Formato::Continuo
                         : opcionSeparadores->isChecked() ? ArchivoTxt::Formato::ConSeparadores
                                                          : ArchivoTxt::Formato::EnColumna;

    // Events handled during the merge may destroy this window, for instance along with its owner.
    // The QPointer then turns null, and the code after the merge tests it before touching a
    // member.
    QPointer<VentanaRefundir> yo(this);
    QWidget *dueno = parentWidget();
    Refundir::Resultado r;
    bool fallo = false;
    Funcionando = true;
    // Cleared for each run, or a stop asked of an earlier one that ended in failure would still be
    // set.
    m_detener = false;
    {
        // The inner block ends the guard and the pump before the result messages appear.
        BusyGuard ocupado(m_busy, BusyGuard::Look::OwnPointers);
        setCursor(Qt::WaitCursor);
        // Cancel still works during the merge, so it keeps a normal pointer while the rest of the
        // window shows the wait cursor.
        botonCancelar->setCursor(Qt::ArrowCursor);
        EventPump bomba(&m_detener);
        Refundir::Avisos avisos;
        avisos.confirmarPleno = [this](const std::array<char, 2> &p) {
            return Messages::question(
                       this,
                       QStringLiteral("El Pleno al 15 para toda la combinación es ") +
                           QLatin1Char(p[0]) + QLatin1Char('-') + QLatin1Char(p[1]) +
                           QStringLiteral(". ¿Es correcto?"),
                       Buttons::YesNo, Answer::Yes) == Answer::Yes;
        };
        // The bar is updated only when the pump is due, but the pump's answer goes back to the
        // merge on every call. QProgressBar takes int, so a count of 3,000,000,000 is capped at
        // 2,147,483,647.
        avisos.avance = [&](int, qint64 hechos, qint64 total) {
            if (bomba.due()) {
                barraProgreso->setMaximum(int(std::min<qint64>(total, INT_MAX)));
                barraProgreso->setValue(int(std::min<qint64>(hechos, INT_MAX)));
            }
            return bomba();
        };
        try {
            r = Refundir::Ejecutar(archivos, NomG, formato, avisos, *QRandomGenerator::global());
        } catch (...) {
            // The failure is only noted here; its message waits until the pump is gone and the
            // window is known to exist.
            fallo = true;
        }
        if (yo)
            unsetCursor();
    }
    if (!yo)
        return;
    // Must come before any close() below: closeEvent would otherwise take the close for a stop
    // request and ignore it.
    Funcionando = false;
    barraProgreso->setValue(0);
    if (fallo) {
        Messages::information(this, QStringLiteral("Proceso abortado."));
        return;
    }
    // Cancelado leaves the window open with its list, ready for another try; Detenido closes it;
    // Terminado goes on to the summary.
    switch (r.fin) {
    case Refundir::Resultado::Fin::Cancelado:
        Messages::information(this, QStringLiteral("Proceso cancelado"));
        return;
    case Refundir::Resultado::Fin::Detenido:
        // Once closed, this window is hidden and due for deletion, so the message gets the owner
        // as its parent, which is null if the window was created without one.
        close();
        Messages::information(dueno, QStringLiteral("Proceso abortado."));
        return;
    case Refundir::Resultado::Fin::Terminado:
        break;
    }
    QString texto = QStringLiteral("Proceso terminado, la nueva combinación tiene %1 apuestas. Se "
                                   "han eliminado %2 columnas repetidas")
                        .arg(r.columnas)
                        .arg(r.repetidas);
    if (r.agregadas > 0)
        texto += QStringLiteral(" y se han agregado aleatoriamente %1 columnas para completar el "
                                "último boleto.")
                     .arg(r.agregadas);
    else
        texto += QLatin1Char('.');
    // Shown before close(), while this window can still be the parent of the message.
    Messages::information(this, texto);
    close();
}

void VentanaRefundir::cancelar()
{
    // Only the flag is set here; generar is still running and closes the window itself when the
    // merge reports that it was stopped.
    if (Funcionando) {
        m_detener = true;
        return;
    }
    close();
}
