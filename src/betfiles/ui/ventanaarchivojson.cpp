/*
 * Loads an official bet file into a window, lets three header fields be corrected and writes the
 * file back, or prints the header. Opening reads the file before the window is shown, and the
 * parsed contents stay in m_lectura as the source for a later save. The boxes start locked, are
 * unlocked for correction and are locked again by a successful save. A snapshot of their texts,
 * taken after loading and after saving, is what closing compares against to decide whether to
 * warn.
 */
#include "ventanaarchivojson.h"

#include "common/numberformat.h"
#include "platform/eventpump.h"
#include "platform/number.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/printer.h"
#include "platform/ui/printprogress.h"
#include "platform/ui/textbox.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/windowkeys.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

bool esNumero(const QString &texto)
{
    return parseNumber(texto).has_value();
}

} // namespace

// Builds the controls empty and connects the buttons; DatosArchivo fills in the values afterwards.
// The header arrays have unused slots that stay null, such as index 2, so loops over them must
// name their indexes.
VentanaArchivoJson::VentanaArchivoJson(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 270);
    setWindowTitle(QStringLiteral("Corvanta [Archivo JSON]"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Closing destroys the window, so a pointer returned by Abrir is good only until then.
    setAttribute(Qt::WA_DeleteOnClose);

    etiquetaTitulo = new QLabel(QStringLiteral("Datos de archivo oficial JSON"), this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(15.75);
    titulo.setUnderline(true);
    etiquetaTitulo->setFont(titulo);
    etiquetaTitulo->setStyleSheet(QStringLiteral("color: blue"));

    auto *panel = new QWidget(this);
    setControlName(panel, Controles::panelCabecera);
    panel->setAutoFillBackground(true);
    // The selector names the panel, which keeps the white background from spreading to the labels
    // and boxes inside it.
    panel->setStyleSheet(QLatin1Char('#') + Controles::panelCabecera.text() +
                         QStringLiteral(" { background: white; }"));
    auto *rejilla = new QGridLayout(panel);

    // In these three helpers i is both the slot in the array and the index in the control's name,
    // while fila is only the grid row.
    auto etiqueta = [&](int i, const QString &texto, int fila) {
        etiquetasCabecera[std::size_t(i)] = new QLabel(texto, panel);
        setControlName(etiquetasCabecera[std::size_t(i)], Controles::etiquetasCabecera, i);
        rejilla->addWidget(etiquetasCabecera[std::size_t(i)], fila, 0);
    };
    auto caja = [&](int i, int largo, int fila) {
        auto *t = new QLineEdit(panel);
        setControlName(t, Controles::textosCabecera, i);
        t->setMaxLength(largo);
        // Locked until modificar enables it.
        t->setEnabled(false);
        t->setStyleSheet(QStringLiteral("color: #000080"));
        t->installEventFilter(this);
        setBoxRule(*t, BoxKind::Date, QStringLiteral("Sólo puede introducir números."));
        textosCabecera[std::size_t(i)] = t;
        rejilla->addWidget(t, fila, 1);
    };
    auto valor = [&](int i, int fila) {
        auto *l = new QLabel(panel);
        setControlName(l, Controles::valoresCabecera, i);
        l->setFrameShape(QFrame::Box);
        l->setStyleSheet(QStringLiteral("background: white; color: #000080"));
        valoresCabecera[std::size_t(i)] = l;
        rejilla->addWidget(l, fila, 1);
    };
    etiqueta(3, QStringLiteral("JORNADA"), 0);
    caja(3, 3, 0);
    textosCabecera[3]->setAlignment(Qt::AlignCenter);
    // A caption and its value need not share an index: caption 4 goes with box 1 and caption 5
    // with box 0. The print list in imprimir relies on the same pairs.
    etiqueta(4, QStringLiteral("AÑO"), 1);
    // The box takes eight characters, but escribirCabecera accepts a year only when it has exactly
    // four.
    caja(1, 8, 1);
    etiqueta(5, QStringLiteral("RECEPTOR Nº"), 2);
    caja(0, 5, 2);
    etiqueta(6, QStringLiteral("HASH"), 3);
    valor(6, 3);
    etiqueta(7, QStringLiteral("N.º APUESTAS"), 4);
    valor(7, 4);
    etiqueta(8, QStringLiteral("N.º BOLETOS"), 5);
    valor(8, 5);
    etiqueta(0, QStringLiteral("IMPORTE"), 6);
    valor(0, 6);
    etiqueta(1, QStringLiteral("¿Igual Pleno al 15 en todos los Boletos?"), 7);
    valor(1, 7);

    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(9.75);
    auto boton = [&](ControlName<QPushButton> nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        setControlName(b, nombre);
        b->setFont(letra);
        b->setAutoDefault(false);
        return b;
    };
    botonModificar = boton(Controles::botonModificar, QStringLiteral("&Modificar"));
    botonGuardar = boton(Controles::botonGuardar, QStringLiteral("&Guardar"));
    botonImprimir = boton(Controles::botonImprimir, QStringLiteral("&Imprimir"));
    botonAyuda = boton(Controles::botonAyuda, QStringLiteral("Ay&uda"));
    setKeyRole(botonAyuda, KeyRole::Help);
    botonSalir = boton(Controles::botonSalir, QStringLiteral("&Salir"));
    setKeyRole(botonSalir, KeyRole::Escape);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(etiquetaTitulo);
    capa->addWidget(panel);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {botonModificar, botonGuardar, botonImprimir, botonAyuda, botonSalir})
        botones->addWidget(b);
    capa->addLayout(botones);
    // The layout holds the window at its preferred size, so the user cannot resize it.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(botonModificar, &QPushButton::clicked, this, &VentanaArchivoJson::modificar);
    connect(botonGuardar, &QPushButton::clicked, this, &VentanaArchivoJson::guardar);
    connect(botonImprimir, &QPushButton::clicked, this, &VentanaArchivoJson::imprimir);
    connect(botonAyuda, &QPushButton::clicked, this, [this] { showHelp(this, 270); });
    connect(botonSalir, &QPushButton::clicked, this, &QWidget::close);
}

VentanaArchivoJson *VentanaArchivoJson::Abrir(QWidget *owner)
{
    FileRequest peticion;
    const QString ruta = openFileDialog(owner, peticion);
    if (ruta.isEmpty())
        return nullptr;
    // Created before the reading because DatosArchivo fills its controls, but shown only at the
    // end, so a failed reading never flashes a window.
    auto *ventana = new VentanaArchivoJson(owner);
    bool leido = false;
    {
        // The block ends the busy state before any of the messages below.
        BusyState estado;
        BusyGuard ocupado(estado);
        leido = runGuarded(owner, [&] { ventana->DatosArchivo(ruta); });
    }
    if (!leido) {
        // The window was never shown or closed, so delete-on-close cannot free it and it is
        // deleted by hand.
        delete ventana;
        return nullptr;
    }
    // The amount and the counts were formatted from numbers by DatosArchivo, while the year is raw
    // text, the first four characters of the draw's identifier. The counts are compared with each
    // other only when all four read as numbers. Either warning still lets the window open.
    const bool formatoDudoso = !esNumero(ventana->valoresCabecera[0]->text()) ||
                               !esNumero(ventana->valoresCabecera[8]->text()) ||
                               !esNumero(ventana->valoresCabecera[7]->text()) ||
                               !esNumero(ventana->textosCabecera[1]->text().trimmed());
    if (formatoDudoso) {
        Messages::information(owner,
                              QStringLiteral("Posiblemente este archivo no tenga formato JSON."));
    } else if (const QStringList d = FicheroOficial::Discrepancias(ventana->m_lectura);
               !d.isEmpty()) {
        Message aviso;
        aviso.text = QStringLiteral("Los datos del archivo %1 no concuerdan: %2.")
                         .arg(QDir::toNativeSeparators(ruta), d.join(QStringLiteral("; ")));
        aviso.icon = Icon::Warning;
        Messages::show(owner, aviso);
    }
    ventana->adjustSize();
    centerOnScreen(ventana);
    showAbove(ventana, owner);
    return ventana;
}

void VentanaArchivoJson::DatosArchivo(const QString &ruta)
{
    // Handed to the reader as its callback, so that events can be handled during a long reading.
    EventPump bomba;
    FicheroOficial::LeerArchivo(ruta, m_lectura, [&] { bomba(); });
    // Set only after the reading succeeded, since an exception leaves before this line; guardar
    // later writes to this path.
    Nombre = ruta;
    const RegCabecera &c = m_lectura.cabecera;
    // The identifier is cut from both ends: "2024/007" gives jornada "007" and year "2024". With
    // "2024/7" the last three characters are "4/7", which is no number and is shown as it stands.
    const QString jornada = c.idSorteo.right(3).trimmed();
    bool ok = false;
    const int numero = jornada.toInt(&ok);
    setTextUncut(*textosCabecera[3],
                 ok ? QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')) : jornada);
    setTextUncut(*textosCabecera[1], c.idSorteo.left(4));
    // Receptors written by the import window have up to nine digits: the box takes as many as
    // the file's, so that a digit of it can be corrected, and five for a shorter one.
    const QString receptor = QString::number(c.idReceptor);
    // A receptor of 123456789 sets the limit to 9, one of 123 leaves it at 5. The limit is set
    // before the text because a QLineEdit cuts what exceeds it.
    textosCabecera[0]->setMaxLength(std::max(5, int(receptor.size())));
    textosCabecera[0]->setText(receptor);
    valoresCabecera[6]->setText(QStringLiteral(" ") + c.hash);
    valoresCabecera[7]->setText(QStringLiteral(" ") +
                                formatNumber(double(c.totalApuestasSencillas), u"#,##0"));
    valoresCabecera[8]->setText(QStringLiteral(" ") +
                                formatNumber(double(c.totalBoletos), u"#,##0"));
    // The amount is held in hundredths: 1050 is passed on as 10.5.
    valoresCabecera[0]->setText(QStringLiteral(" ") +
                                formatNumber(double(c.importeTotal) / 100.0, u"#,##0.#0"));
    valoresCabecera[1]->setText(FicheroOficial::PlenoUnico(m_lectura.boletos));
    // Must come after the boxes are filled. The snapshot holds the texts as shown, so padding a
    // jornada to three digits does not count as a change.
    m_guardados = textosEditables();
}

// The order receptor, year, jornada matters only in that both sides of the comparison with
// m_guardados come from here.
std::array<QString, 3> VentanaArchivoJson::textosEditables() const
{
    return {textosCabecera[0]->text(), textosCabecera[1]->text(), textosCabecera[3]->text()};
}

bool VentanaArchivoJson::cambiosSinGuardar() const
{
    // Texts are compared, not values: "7" typed over "007" counts as a change, and typing the old
    // text back clears it.
    return textosEditables() != m_guardados;
}

void VentanaArchivoJson::closeEvent(QCloseEvent *evento)
{
    if (cambiosSinGuardar() &&
        Messages::question(this,
                           QStringLiteral("Hay cambios sin guardar que se perderán. ¿Desea salir "
                                          "de todos modos?"),
                           Buttons::YesNo, Answer::No) != Answer::Yes) {
        // Ignoring the event keeps the window open, and with it the corrections. The Salir button
        // closes through here too, so it gets the same question.
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

bool VentanaArchivoJson::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool esCaja =
        objeto == textosCabecera[0] || objeto == textosCabecera[1] || objeto == textosCabecera[3];
    if (esCaja && evento->type() == QEvent::KeyPress) {
        // The cast is sound because the type was just checked to be a key press. Returning true
        // swallows Enter, so it does nothing in these boxes; other keys go on to the box.
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // What a key types meets the box's rule, which tells what it refuses.
        return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    }
    return QWidget::eventFilter(objeto, evento);
}

void VentanaArchivoJson::modificar()
{
    Messages::information(this,
                          QStringLiteral("Puede modificar la Jornada, Fecha y Receptor. Tras la "
                                         "modificación debe utilizar el botón Guardar para que "
                                         "tengan efecto los cambios."));
    // Only unlocks the boxes and marks them red; m_lectura and the file stay as they are until
    // guardar.
    for (int i : {3, 0, 1}) {
        textosCabecera[std::size_t(i)]->setEnabled(true);
        textosCabecera[std::size_t(i)]->setStyleSheet(QStringLiteral("color: red"));
    }
}

void VentanaArchivoJson::guardar()
{
    // A failure in building or writing the document ends up in runGuarded instead of leaving the
    // button's slot.
    runGuarded(this, [this] { escribirCabecera(); });
}

// Checks the three boxes and the slip counts before anything changes, so each refusal returns with
// the file, m_lectura and the boxes untouched. Only then is the document built, written and taken
// over as the saved state.
void VentanaArchivoJson::escribirCabecera()
{
    const std::optional<qint32> receptor = FicheroOficial::LeerReceptor(textosCabecera[0]->text());
    if (!receptor) {
        Messages::information(this, QStringLiteral("No se ha introducido correctamente el número "
                                                   "del Receptor. Debe tener cinco cifras."));
        return;
    }
    const QString anio = textosCabecera[1]->text();
    // The length is tested on the text, so "24" is refused whatever its value. Text that is no
    // number counts as 0 for AnioValido.
    if (anio.size() != 4 || !FicheroOficial::AnioValido(readNumber(anio).value_or(0))) {
        Messages::information(
            this, QStringLiteral("El Año introducido no es correcto, debe tener cuatro cifras."));
        return;
    }
    const int jornada = readNumber(textosCabecera[3]->text()).value_or(0);
    if (!FicheroOficial::JornadaValida(jornada)) {
        Messages::information(this, QStringLiteral("La Jornada introducida no es correcta."));
        return;
    }
    // A fresh hash would vouch for counts the slips do not have.
    if (const QStringList d = FicheroOficial::CuentasDiscrepantes(m_lectura); !d.isEmpty()) {
        Messages::information(
            this, QStringLiteral("No se puede guardar el archivo con un hash nuevo porque %1. "
                                 "Genere de nuevo el archivo oficial desde la combinación.")
                      .arg(d.join(QStringLiteral("; "))));
        return;
    }
    BusyState estado;
    BusyGuard ocupado(estado);
    // A copy, so that a failed save leaves the header in m_lectura as read. Fields that the boxes
    // do not cover are carried over from it.
    RegCabecera cabecera = m_lectura.cabecera;
    // Rebuilds the form that DatosArchivo takes apart: year "2024" and jornada 7 give "2024/007".
    cabecera.idSorteo = anio + QStringLiteral("/%1").arg(jornada, 3, 10, QLatin1Char('0'));
    cabecera.idReceptor = *receptor;
    JsonBagPtr documento = FicheroOficial::Documento(cabecera, m_lectura.boletos);
    // Written whole beside the file and renamed over it: the old file stays until the new one
    // is complete, and no numbered temporary is left behind.
    FicheroOficial::Escribir(Nombre, FicheroOficial::Bytes(*documento));
    // From here on the file is written. If the writing throws, these lines are skipped, so the
    // corrections still count as unsaved and the boxes stay open.
    m_lectura.arbol = documento;
    valoresCabecera[6]->setText(cabecera.hash);
    for (QLineEdit *t : {textosCabecera[0], textosCabecera[1], textosCabecera[3]})
        t->setEnabled(false);
    // A new snapshot, so that closing after a save asks nothing.
    m_guardados = textosEditables();
    Messages::information(this, QStringLiteral("Modificación realizada"));
}

void VentanaArchivoJson::imprimir()
{
    runGuarded(this, [this] {
        BusyState estado;
        BusyGuard ocupado(estado);
        // The job runs inside the progress helper, whose PrintStop goes to the printer surface so
        // that a stop can reach the printing.
        printWithProgress(this, 1, [this](PrintStop &detener) {
            PrintJob trabajo(printerSurface(detener));
            PrintSurface &p = trabajo.surface();
            p.setCurrentY(1500);
            PrintFont letra;
            letra.name = QStringLiteral("Ms Sans Serif");
            letra.size = 10;
            p.setFont(letra);
            // Each pair joins a caption's index with its value, in the order of the rows on
            // screen; the row about the Pleno al 15 is not printed. The values are the controls'
            // current texts, so corrections not yet saved are printed too.
            const std::pair<int, QString> lineas[] = {
                {3, textosCabecera[3]->text()},  {4, textosCabecera[1]->text()},
                {5, textosCabecera[0]->text()},  {6, valoresCabecera[6]->text()},
                {7, valoresCabecera[7]->text()}, {8, valoresCabecera[8]->text()},
                {0, valoresCabecera[0]->text()}};
            for (const auto &[etiqueta, valor] : lineas) {
                p.setCurrentX(1500);
                p.setFontBold(false);
                // Stay keeps the position on the line, so the bold value follows its caption;
                // printing the value then moves to the next line.
                p.print(etiquetasCabecera[std::size_t(etiqueta)]->text() + QStringLiteral("  "),
                        PrintSurface::End::Stay);
                p.setFontBold(true);
                p.print(valor);
            }
            trabajo.end();
        });
    });
}
