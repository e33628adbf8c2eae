#include "ventanaequipos.h"

#include "disposicion.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/metrics.h"
#include "platform/ui/textbox.h"
#include "platform/ui/twips.h"
#include "season/nuevatemporada.h"
#include "season/temporada.h"
#include "teclas.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

const QString AvisoNombre = QStringLiteral("Tiene que introducir el nombre del equipo.");
const QString AvisoFormatoTemporada =
    QStringLiteral("Tiene que introducir la Temporada en formato '13/14'.");
// The stored length of a team name: a longer one would be cut without a word.
constexpr int LargoNombreEquipo = 15;

int leerValoracionOError(const QString &texto)
{
    const std::optional<int> v = edicionequipos::leerValoracion(texto);
    if (!v)
        throw Error(QStringLiteral("La valoración tiene que ser un número entero de 0 a 255."));
    return *v;
}

} // namespace

VentanaEquipos::VentanaEquipos(const QString &rutaTrabajo, const QString &carpetaTemporada,
                               QWidget *parent)
    : PanelDatos(parent, Qt::Dialog | Qt::FramelessWindowHint), m_rutaTrabajo(rutaTrabajo),
      m_carpeta(carpetaTemporada)
{
    setObjectName(QStringLiteral("Form2"));
    crearControles();
    runGuarded(
        this, [this] { cargar(); }, Messages::ErrorIcon::None);
}

void VentanaEquipos::crearControles()
{
    setFixedSize(twipsToPixels(6510), twipsToPixels(7170));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, colorFromBgr(0x80FFFF));
    setPalette(fondo);

    Label2 = new QLabel(QStringLiteral("Temporada"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSizeF(15.75);
    titulo.setBold(true);
    Label2->setFont(titulo);
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    colocar(Label2, 960, 160, 2400, 400);

    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(5);
    Text2->setAlignment(Qt::AlignCenter);
    colocar(Text2, 3480, 200, 1000, 330);

    const std::array<int, 2> x = {960, 3360};
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i);
        Label1[i] = new QLabel(
            i == 0 ? QStringLiteral("1ª División") : QStringLiteral("2ª División"), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_") + n);
        colocar(Label1[i], i == 0 ? 1080 : 3480, 720, 1900, 300);

        Label3[i] = new QLabel(QStringLiteral("Nº de Equipos:"), this);
        Label3[i]->setObjectName(QStringLiteral("Label3_") + n);
        colocar(Label3[i], i == 0 ? 840 : 3240, 1080, 1560, 300);

        Text3[i] = new QLineEdit(this);
        Text3[i]->setObjectName(QStringLiteral("Text3_") + n);
        Text3[i]->setAlignment(Qt::AlignCenter);
        Text3[i]->setMaxLength(2);
        Text3[i]->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        colocar(Text3[i], i == 0 ? 2400 : 4800, 1080, 500, 300);

        MSFlexGrid1[i] = new Grid(this);
        MSFlexGrid1[i]->setObjectName(QStringLiteral("MSFlexGrid1_") + n);
        MSFlexGrid1[i]->setCols(1);
        MSFlexGrid1[i]->setRows(0);
        colocar(MSFlexGrid1[i], x[i], 1560, 2175, 3375);
        // The names keep clear of the scroll bar a long list shows.
        MSFlexGrid1[i]->setColWidth(0, 2175 - 90 - verticalScrollBarWidthTwips());

        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_") + n);
        Text1[i]->setMaxLength(LargoNombreEquipo);
        colocar(Text1[i], x[i], 5520, 2175, 288);

        Text4[i] = new QLineEdit(QStringLiteral("10"), this);
        Text4[i]->setObjectName(QStringLiteral("Text4_") + n);
        colocar(Text4[i], i == 0 ? 600 : 5520, 5520, 372, 288);
        Text4[i]->hide();

        for (QLineEdit *box : {Text3[i], Text1[i], Text4[i]}) {
            sinMenuContextual(box);
            box->installEventFilter(this);
        }
        const int indice = i;
        connect(MSFlexGrid1[i], &Grid::mousePressed, this,
                [this, indice](int fila, int, Qt::MouseButton boton) {
                    pulsarLista(indice, fila, boton);
                });
        connect(MSFlexGrid1[i], &Grid::cellDoubleClicked, this, [this, indice](int fila, int) {
            if (fila >= 0 && fila < MSFlexGrid1[indice]->rows())
                menuModificar();
        });
    }
    sinMenuContextual(Text2);
    Text2->installEventFilter(this);

    Option1 = new QRadioButton(QStringLiteral("Añadir"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    colocar(Option1, 2040, 5160, 1100, 300);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Modificar"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    colocar(Option2, 3240, 5160, 1300, 300);
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            elegirAnadir();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            elegirModificar();
    });

    Command3 = new QPushButton(QStringLiteral("&Nueva Temporada"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    colocar(Command3, 1920, 6000, 2600, 375);
    Command2 = new QPushButton(QStringLiteral("&Ayuda"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    colocar(Command2, 1920, 6480, 1200, 375);
    Command1 = new QPushButton(QStringLiteral("&Salir"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    colocar(Command1, 3320, 6480, 1200, 375);
    for (QPushButton *b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &VentanaEquipos::reject);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!m_ocupado.isBusy())
            showHelp(this, 420);
    });
    connect(Command3, &QPushButton::clicked, this, [this] { nuevaTemporada(); });

    mnuEd = new QMenu(this);
    mnuEd->setObjectName(QStringLiteral("mnuEd"));
    mnuModificarE = mnuEd->addAction(QStringLiteral("Modificar"));
    mnuModificarE->setObjectName(QStringLiteral("mnuModificarE"));
    mnuEliminarE = mnuEd->addAction(QStringLiteral("Eliminar"));
    mnuEliminarE->setObjectName(QStringLiteral("mnuEliminarE"));
}

QString VentanaEquipos::rutaTemporada() const
{
    return RutaTemporada(m_rutaTrabajo, m_carpeta);
}

void VentanaEquipos::cargar()
{
    setTextUncut(*Text3[0], Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                                          QStringLiteral("NEq1")));
    setTextUncut(*Text3[1], Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                                          QStringLiteral("NEq2")));
    const QString ruta = rutaTemporada();
    const edicionequipos::EquiposTemporada equipos = edicionequipos::leerEquipos(ruta);
    Text2->setText(equipos.temporada);
    m_temporadaGuardada = equipos.temporada;
    for (int i = 0; i < 2; ++i)
        m_cuentasGuardadas[i] = Text3[i]->text();
    for (int i = 0; i < 2; ++i) {
        MSFlexGrid1[i]->setRows(int(equipos.listas[i].size()));
        for (int f = 0; f < equipos.listas[i].size(); ++f)
            MSFlexGrid1[i]->setText(f, 0, equipos.listas[i][f]);
        Text3[i]->setReadOnly(!equipos.listas[i].isEmpty());
        ordenarLista(i);
    }
    const bool bloqueado = edicionequipos::calendarioIniciado(ruta);
    Option1->setEnabled(!bloqueado);
    Option2->setEnabled(!bloqueado);
    for (QLineEdit *box : Text1)
        box->setReadOnly(bloqueado);
}

ListasEquipos VentanaEquipos::listas() const
{
    ListasEquipos l;
    for (int i = 0; i < 2; ++i) {
        for (int f = 0; f < MSFlexGrid1[i]->rows(); ++f)
            l[i] << MSFlexGrid1[i]->text(f, 0);
    }
    return l;
}

bool VentanaEquipos::listasVacias() const
{
    return MSFlexGrid1[0]->rows() == 0 && MSFlexGrid1[1]->rows() == 0;
}

void VentanaEquipos::ordenarLista(int indice)
{
    QStringList nombres = listas()[indice];
    edicionequipos::ordenarEquipos(nombres);
    for (int f = 0; f < nombres.size(); ++f)
        MSFlexGrid1[indice]->setText(f, 0, nombres[f]);
}

void VentanaEquipos::pulsarLista(int indice, int fila, Qt::MouseButton boton)
{
    Grid *lista = MSFlexGrid1[indice];
    if (fila < 0 || fila >= lista->rows())
        return;
    Fila = fila;
    Indice = indice;
    lista->setCurrentCell(fila, 0);
    Option1->setChecked(true);
    if (boton != Qt::RightButton)
        return;
    QAction *elegida = runPopupMenu(*mnuEd, QCursor::pos());
    if (elegida == mnuModificarE)
        menuModificar();
    else if (elegida == mnuEliminarE)
        menuEliminar();
}

void VentanaEquipos::menuModificar()
{
    runGuarded(this, [this] {
        const QString nombre = MSFlexGrid1[Indice]->text(Fila, 0).trimmed();
        Text1[Indice]->setText(nombre);
        if (const std::optional<int> v = edicionequipos::valoracionDe(rutaTemporada(), nombre))
            Text4[Indice]->setText(QString::number(*v));
        Option2->setChecked(true);
        Text1[Indice]->setFocus();
    });
}

void VentanaEquipos::menuEliminar()
{
    runGuarded(this, [this] {
        const QString ruta = rutaTemporada();
        if (edicionequipos::calendarioIniciado(ruta)) {
            Messages::information(this,
                                  QStringLiteral("Al estar creadas las Jornadas de Liga ya no "
                                                 "se puede eliminar ningún Equipo."));
            return;
        }
        Grid *lista = MSFlexGrid1[Indice];
        if (Fila < 0 || Fila >= lista->rows())
            return;
        const QString nombre = lista->text(Fila, 0).trimmed();
        if (Messages::question(
                this,
                QStringLiteral("¿Está seguro de que desea eliminar el Equipo %1?").arg(nombre),
                Buttons::YesNo, Answer::Yes) != Answer::Yes)
            return;
        edicionequipos::eliminarEquipo(ruta, nombre);
        lista->removeRow(Fila);
    });
}

void VentanaEquipos::elegirAnadir()
{
    for (QLineEdit *box : Text1)
        box->clear();
}

void VentanaEquipos::elegirModificar()
{
    Grid *lista = MSFlexGrid1[Indice];
    if (Fila < 0 || Fila >= lista->rows()) {
        // No team to change: stay adding.
        Option1->setChecked(true);
        return;
    }
    const QString nombre = lista->text(Fila, 0).trimmed();
    Text1[Indice]->setText(nombre);
    lista->setCurrentCell(Fila, 0);
    // A change of name also stores the (usually hidden) rating box: it must hold this team's
    // rating, not one left from an earlier operation.
    runGuarded(this, [&] {
        if (const std::optional<int> v = edicionequipos::valoracionDe(rutaTemporada(), nombre))
            Text4[Indice]->setText(QString::number(*v));
    });
}

void VentanaEquipos::enterNombre(int i)
{
    if (Text3[i]->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que introducir el número de equipos que "
                                                   "hay en la categoría."));
        Text3[i]->setFocus();
        return;
    }
    if (Text2->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que introducir la Temporada."));
        Text2->setFocus();
        return;
    }
    if (temporadaPendiente()) {
        Messages::information(this, AvisoFormatoTemporada);
        Text2->setFocus();
        return;
    }
    const QString nombre = Text1[i]->text().trimmed();
    if (nombre.isEmpty()) {
        Messages::information(this, AvisoNombre);
        return;
    }
    runGuarded(this, [&] {
        BusyGuard ocupado(m_ocupado);
        const QString ruta = rutaTemporada();
        if (Option1->isChecked()) {
            const QString aviso =
                edicionequipos::comprobarAdicion(listas(), i, Text3[i]->text(), nombre);
            if (!aviso.isEmpty()) {
                Messages::information(this, aviso);
                Text1[i]->setFocus();
                return;
            }
            const int valoracion = leerValoracionOError(Text4[i]->text());
            edicionequipos::agregarEquipo(ruta, Text2->text(), nombre, i + 1, valoracion);
            m_temporadaGuardada = Text2->text();
            emit equiposGuardados();
            Grid *lista = MSFlexGrid1[i];
            lista->setRows(lista->rows() + 1);
            lista->setText(lista->rows() - 1, 0, nombre);
            ordenarLista(i);
            lista->scrollToBottom();
            Text1[i]->clear();
            return;
        }
        if (edicionequipos::calendarioIniciado(ruta)) {
            Messages::information(this,
                                  QStringLiteral("Al estar creadas las Jornadas de Liga ya no "
                                                 "se puede modificar ningún Equipo."));
            return;
        }
        Grid *lista = MSFlexGrid1[Indice];
        if (Fila < 0 || Fila >= lista->rows())
            return;
        const QString anterior = lista->text(Fila, 0).trimmed();
        const QString aviso = edicionequipos::comprobarCambioNombre(listas(), Indice, Fila, nombre);
        if (!aviso.isEmpty()) {
            Messages::information(this, aviso);
            Text1[i]->setFocus();
            return;
        }
        const int valoracion = leerValoracionOError(Text4[i]->text());
        if (Messages::question(
                this,
                QStringLiteral("¿Está seguro de que desea modificar el Equipo %1?").arg(anterior),
                Buttons::YesNo, Answer::Yes) != Answer::Yes)
            return;
        edicionequipos::modificarEquipo(ruta, anterior, nombre, valoracion);
        lista->setText(Fila, 0, nombre);
        Text1[Indice]->clear();
        Option1->setChecked(true);
    });
}

void VentanaEquipos::enterValoracion(int i)
{
    if (Text1[i]->text().isEmpty()) {
        Messages::information(this, AvisoNombre);
        Text1[i]->setFocus();
        return;
    }
    if (Text4[i]->text().isEmpty()) {
        Messages::information(this, QStringLiteral("Tiene que introducir la valoración."));
        return;
    }
    if (!Option2->isChecked())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado(m_ocupado);
        Grid *lista = MSFlexGrid1[Indice];
        if (Fila < 0 || Fila >= lista->rows())
            return;
        const QString anterior = lista->text(Fila, 0).trimmed();
        const QString nombre = Text1[i]->text().trimmed();
        const int valoracion = leerValoracionOError(Text4[i]->text());
        const QString aviso = edicionequipos::comprobarCambioNombre(listas(), Indice, Fila, nombre);
        if (!aviso.isEmpty()) {
            Messages::information(this, aviso);
            return;
        }
        if (Messages::question(
                this,
                QStringLiteral("¿Está seguro de que desea modificar la valoración del Equipo %1?")
                    .arg(anterior),
                Buttons::YesNo, Answer::Yes) != Answer::Yes)
            return;
        edicionequipos::modificarEquipo(rutaTemporada(), anterior, nombre, valoracion);
        lista->setText(Fila, 0, nombre);
        Text1[Indice]->clear();
        Option1->setChecked(true);
    });
}

void VentanaEquipos::nuevaTemporada()
{
    if (m_ocupado.isBusy())
        return;
    runGuarded(this, [this] {
        if (Messages::question(
                this,
                QStringLiteral("¿Está seguro de que desea empezar una nueva Temporada de Liga?"),
                Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
            return;
        const QString texto = inputBox(
            this, QStringLiteral("Por favor introduzca la nueva Temporada en formato 'aa/aa', Por "
                                 "ejemplo: 01/02."));
        if (!nuevatemporada::textoTemporadaValido(texto)) {
            Messages::information(
                this, QStringLiteral("No ha introducido la Temporada en formato 'aa/aa'."));
            return;
        }
        const QString aviso =
            nuevatemporada::comprobarCarpetaNueva(m_rutaTrabajo, m_carpeta, texto);
        if (!aviso.isEmpty()) {
            Messages::information(this, aviso);
            return;
        }
        std::array<int, 2> equipos{};
        const std::array<QString, 2> preguntas = {
            QStringLiteral("Por favor indique el número de equipos que va a tener la 1ª División."),
            QStringLiteral("Ahora indique el número de equipos que va a tener la 2ª División.")};
        for (int i = 0; i < 2; ++i) {
            const nuevatemporada::NumeroEquipos n =
                nuevatemporada::leerNumeroEquipos(inputBox(this, preguntas[i]));
            if (!n.valor) {
                Messages::information(this, n.aviso);
                return;
            }
            equipos[i] = *n.valor;
        }

        BusyGuard ocupado(m_ocupado);
        m_carpeta = nuevatemporada::crearNuevaTemporada(m_rutaTrabajo, m_carpeta, texto);
        Text2->setText(texto);
        m_temporadaGuardada = texto;
        for (int i = 0; i < 2; ++i) {
            Text3[i]->setText(QString::number(equipos[i]));
            m_cuentasGuardadas[i] = Text3[i]->text();
            Settings::save(Settings::kMainApp, QStringLiteral("Valores"),
                           i == 0 ? QStringLiteral("NEq1") : QStringLiteral("NEq2"),
                           QString::number(equipos[i]));
            Text1[i]->setReadOnly(false);
        }
        Option1->setEnabled(true);
        Option2->setEnabled(true);
        emit temporadaCambiada(m_carpeta, texto);
        Messages::information(
            this, QStringLiteral(
                      "Se ha creado la nueva Temporada. Ahora debe eliminar los equipos que ya no "
                      "pertenecen a las categorías, pinchando sobre ellos con el botón derecho del "
                      "ratón, "
                      "y después introducir los nuevos equipos de 1ª y 2ª División. A continuación "
                      "reinicie el programa e introduzca las jornadas de Liga y de Quinielas."));
    });
}

bool VentanaEquipos::eventFilter(QObject *watched, QEvent *event)
{
    const bool tecla = event->type() == QEvent::KeyPress;
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == Text2) {
        if (tecla)
            return teclaTemporada(key);
        if (event->type() == QEvent::FocusOut &&
            esFocoDelUsuario(static_cast<QFocusEvent *>(event)))
            saleTemporada();
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched == Text3[i]) {
            if (tecla)
                return teclaCuenta(i, key);
            if (event->type() == QEvent::FocusIn &&
                esFocoDelUsuario(static_cast<QFocusEvent *>(event)))
                entraCuenta();
            if (event->type() == QEvent::FocusOut &&
                esFocoDelUsuario(static_cast<QFocusEvent *>(event)))
                saleCuenta(i);
            return false;
        }
        if (watched == Text1[i] && tecla)
            return teclaNombre(i, key);
        if (watched == Text4[i] && tecla)
            return teclaValoracion(i, key);
    }
    return QDialog::eventFilter(watched, event);
}

bool VentanaEquipos::teclaTemporada(QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    const ClaseTecla clase = claseTecla(event);
    if (clase == ClaseTecla::Enter) {
        if (temporadaPendiente())
            Messages::information(this, AvisoFormatoTemporada);
        else
            Command1->setFocus();
        return true;
    }
    if (clase == ClaseTecla::Navegacion)
        return false;
    if (!listasVacias())
        return true;
    const QChar c = caracterTecla(event);
    if (clase == ClaseTecla::Borrar || c.isDigit() || c == QLatin1Char('/'))
        return false;
    Messages::information(this,
                          QStringLiteral("Tiene que introducir la Temporada en formato '00/01'."));
    return true;
}

bool VentanaEquipos::temporadaPendiente() const
{
    // Once a list has teams the box takes no typing, so it cannot be mended either.
    return listasVacias() && !nuevatemporada::textoTemporadaValido(Text2->text());
}

bool VentanaEquipos::focoHaciaSalida() const
{
    // While a box loses the focus the application already names the widget that gains it.
    const QWidget *destino = QApplication::focusWidget();
    return destino == Command1 || destino == Command2;
}

void VentanaEquipos::saleTemporada()
{
    // Leaving for "&Salir" or "&Ayuda" is never refused, or a half-typed box would trap the user.
    if (!temporadaPendiente() || focoHaciaSalida())
        return;
    Messages::information(this, AvisoFormatoTemporada);
    QTimer::singleShot(0, Text2, [this] { Text2->setFocus(); });
}

bool VentanaEquipos::cambiosSinGuardar() const
{
    if (listasVacias() && Text2->text() != m_temporadaGuardada)
        return true;
    for (int i = 0; i < 2; ++i) {
        if (!Text3[i]->isReadOnly() && MSFlexGrid1[i]->rows() == 0 &&
            Text3[i]->text() != m_cuentasGuardadas[i])
            return true;
        if (Text1[i]->isModified() && !Text1[i]->text().trimmed().isEmpty())
            return true;
    }
    return false;
}

void VentanaEquipos::reject()
{
    if (m_ocupado.isBusy())
        return;
    if (cambiosSinGuardar() &&
        Messages::question(this,
                           QStringLiteral("Hay cambios sin guardar que se perderán. ¿Desea salir "
                                          "de todos modos?"),
                           Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    PanelDatos::reject();
}

void VentanaEquipos::keyPressEvent(QKeyEvent *event)
{
    // Unlike the other data panels this one starts with the focus in a box that refuses to be
    // left half typed, so Escape must always offer the way out.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    PanelDatos::keyPressEvent(event);
}

bool VentanaEquipos::teclaCuenta(int i, QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    const ClaseTecla clase = claseTecla(event);
    if (clase == ClaseTecla::Enter) {
        Text1[i]->setFocus();
        return true;
    }
    if (clase == ClaseTecla::Navegacion)
        return false;
    if (MSFlexGrid1[i]->rows() > 0)
        return true;
    return !(clase == ClaseTecla::Borrar || caracterTecla(event).isDigit());
}

void VentanaEquipos::entraCuenta()
{
    if (m_devolviendoFoco)
        return;
    Messages::information(this, QStringLiteral("Sólo se puede cambiar el número de Equipos de la "
                                               "categoría mientras que no aparezca introducido "
                                               "ningún Equipo."));
}

void VentanaEquipos::saleCuenta(int i)
{
    // A box that cannot be edited is not checked: its number could never be mended.
    if (Text3[i]->isReadOnly() || MSFlexGrid1[i]->rows() > 0 || focoHaciaSalida())
        return;
    if (!edicionequipos::leerNumeroEquipos(Text3[i]->text())) {
        Messages::information(
            this, QStringLiteral("El número de Equipos debe estar comprendido entre 18 y 25."));
        QTimer::singleShot(0, Text3[i], [this, i] {
            m_devolviendoFoco = true;
            Text3[i]->setFocus();
            m_devolviendoFoco = false;
        });
        return;
    }
    runGuarded(this, [&] {
        Settings::save(Settings::kMainApp, QStringLiteral("Valores"),
                       i == 0 ? QStringLiteral("NEq1") : QStringLiteral("NEq2"), Text3[i]->text());
        m_cuentasGuardadas[i] = Text3[i]->text();
    });
    Messages::information(this,
                          QStringLiteral("Si no está seguro del número de equipos de la categoría "
                                         "rectífiquelo ahora, pues cuando introduzca equipos ya no "
                                         "lo podrá modificar."));
}

bool VentanaEquipos::teclaNombre(int i, QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    Indice = i;
    if (event->key() == Qt::Key_V && event->modifiers() == Qt::ShiftModifier) {
        for (QLineEdit *box : Text4)
            box->show();
    }
    if (claseTecla(event) != ClaseTecla::Enter)
        return false;
    enterNombre(i);
    return true;
}

bool VentanaEquipos::teclaValoracion(int i, QKeyEvent *event)
{
    if (m_ocupado.isBusy())
        return true;
    if (claseTecla(event) != ClaseTecla::Enter)
        return false;
    enterValoracion(i);
    return true;
}
