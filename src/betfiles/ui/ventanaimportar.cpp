#include "ventanaimportar.h"

#include "betfiles/archivotxt.h"
#include "betfiles/importacion.h"
#include "betfiles/ui/ventanaficheroimportado.h"
#include "common/numberformat.h"
#include "common/precioapuesta.h"
#include "platform/eventpump.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"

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

const QString FiltroTexto = QStringLiteral("Archivo de texto (*.txt)|*.txt|");
const QString PreguntaUnaColumna = QStringLiteral(
    "El último boleto tiene una sola columna. Habría que eliminar una columna o añadir una. "
    "¿Desea que el programa añade una columna?");

QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto, bool activo = true)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setEnabled(activo);
    return b;
}

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto = {})
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

bool bloqueClaro(int fila)
{
    const int partido = fila + 1;
    return (partido >= 5 && partido <= 8) || partido >= 12;
}

void letEventsThrough()
{
    QCoreApplication::processEvents();
}

} // namespace

VentanaImportar::VentanaImportar(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      m_generador(QRandomGenerator::global()->generate())
{
    setObjectName(QStringLiteral("Form32"));
    setWindowTitle(QStringLiteral("Corvanta [Importar archivo]"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_grid = new Grid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_grid->setFixedRows(0);
    m_grid->setFixedCols(0);
    m_grid->setRows(14);
    m_grid->setCols(9);
    QFont arial(QStringLiteral("Arial"), 9);
    m_grid->setFont(arial);
    const int alto = m_grid->rowHeightTwips(0);
    for (int c = 1; c <= 8; ++c)
        m_grid->setColWidth(c, alto);
    m_grid->setColWidth(0, std::max(alto, 4200 - 8 * alto));
    for (int c = 0; c <= 8; ++c)
        m_grid->setColAlignment(c, Qt::AlignLeft | Qt::AlignBottom);
    for (int f = 0; f < 14; ++f) {
        const int partido = f + 1;
        m_grid->setText(f, 0,
                        QString(partido <= 9 ? 8 : 6, QLatin1Char(' ')) + QString::number(partido));
        const bool claro = bloqueClaro(f);
        m_grid->setCellBackColor(f, 0, claro ? QColor(255, 192, 128) : QColor(255, 128, 0));
        for (int c = 1; c <= 8; ++c)
            m_grid->setCellBackColor(f, c, claro ? QColor(220, 232, 254) : QColor(193, 202, 253));
    }

    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->setObjectName(QStringLiteral("HScroll1"));
    m_scroll->setRange(1, 1);
    m_scroll->setValue(1);
    connect(m_scroll, &QScrollBar::valueChanged, this, &VentanaImportar::HScroll1_Change);

    m_label1 = etiqueta(this, "Label1");
    m_label3 = etiqueta(this, "Label3");
    m_label4 = etiqueta(this, "Label4");
    m_label5 = etiqueta(this, "Label5");
    m_label11 = etiqueta(this, "Label11");
    auto *label10 = etiqueta(this, "Label10", QStringLiteral("BOLETO Nº"));
    auto *label2 = etiqueta(this, "Label2", QStringLiteral("Triple al 15"));

    m_command9 = boton(this, "Command9", QStringLiteral("I&mportar Archivo con P15 a goles"));
    m_command10 = boton(this, "Command10", QStringLiteral("Importar Archivo s&in P15 a goles"));
    m_command7 = boton(this, "Command7", QStringLiteral("Importar archivo  oficial JSON"));
    m_command2 = boton(this, "Command2", QStringLiteral("Imprimir Un&o"), false);
    m_command3 = boton(this, "Command3", QStringLiteral("Imprimir &Todos"), false);
    m_command1 = boton(this, "Command1", QStringLiteral("&Ajustes de Impresión"));
    m_command5 = boton(this, "Command5", QStringLiteral("&Completar  a 200"), false);
    m_command6 = boton(this, "Command6", QStringLiteral("&Generar fichero oficial"), false);
    m_command4 = boton(this, "Command4", QStringLiteral("Ay&uda"));
    m_command8 = boton(this, "Command8", QStringLiteral("&Salir"));

    m_frame1 = new QGroupBox(QStringLiteral("Imprimir quinielas"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto *marco = new QVBoxLayout(m_frame1);
    const QString opciones[] = {QStringLiteral("En cara de boletos oficiales"),
                                QStringLiteral("En cuartillas (1 por página)"),
                                QStringLiteral("En folios o A4 (2 por página)"),
                                QStringLiteral("En dorso de boletos oficiales")};
    for (int i = 0; i < 4; ++i) {
        m_option[i] = new QRadioButton(opciones[i], m_frame1);
        m_option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        marco->addWidget(m_option[i]);
    }
    m_option[0]->setChecked(true);

    auto *izquierda = new QVBoxLayout;
    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(label10);
    cabeza->addWidget(m_label11);
    cabeza->addStretch();
    cabeza->addWidget(label2);
    cabeza->addWidget(m_label5);
    izquierda->addLayout(cabeza);
    izquierda->addWidget(m_grid, 1);
    izquierda->addWidget(m_scroll);
    izquierda->addWidget(m_label1);
    izquierda->addWidget(m_label3);
    izquierda->addWidget(m_label4);
    izquierda->addWidget(m_frame1);
    auto *derecha = new QVBoxLayout;
    for (QPushButton *b : {m_command9, m_command10, m_command7, m_command2, m_command3, m_command1,
                           m_command5, m_command6, m_command4, m_command8})
        derecha->addWidget(b);
    derecha->addStretch();
    auto *todo = new QHBoxLayout(this);
    todo->addLayout(izquierda, 1);
    todo->addLayout(derecha);
    setFixedSize(twipsToPixels(7920), twipsToPixels(7680));
    centerOnScreen(this);

    connect(m_command9, &QPushButton::clicked, this, &VentanaImportar::Command9_Click);
    connect(m_command10, &QPushButton::clicked, this, &VentanaImportar::Command10_Click);
    connect(m_command7, &QPushButton::clicked, this, &VentanaImportar::Command7_Click);
    connect(m_command5, &QPushButton::clicked, this, &VentanaImportar::Command5_Click);
    connect(m_command6, &QPushButton::clicked, this, &VentanaImportar::Command6_Click);
    connect(m_command4, &QPushButton::clicked, this, [this] { showHelp(this, 210); });
    connect(m_command8, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            close();
    });

    if (fabricaImpresion) {
        m_impresion = fabricaImpresion(*this);
        if (m_impresion)
            runGuarded(
                this, [this] { m_impresion->cargar(); }, Messages::ErrorIcon::None);
    }
}

VentanaImportar::~VentanaImportar()
{
    if (m_impresion)
        m_impresion->descargar();
}

void VentanaImportar::closeEvent(QCloseEvent *event)
{
    if (m_busy.isBusy()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

int VentanaImportar::numeroBoletos() const
{
    return m_scroll->maximum();
}

int VentanaImportar::boletoMostrado() const
{
    return m_scroll->value();
}

void VentanaImportar::HScroll1_Change()
{
    if (m_modoJSON)
        EscrolJSON();
    else
        Escrol();
}

void VentanaImportar::limpiarColumnas()
{
    for (int f = 0; f < 14; ++f)
        for (int c = 1; c <= 8; ++c)
            m_grid->setText(f, c, QString());
}

void VentanaImportar::vaciar(const QString &ruta)
{
    m_label4->setText(QFileInfo(ruta).fileName());
    NCC = 0;
    limpiarColumnas();
    m_label5->clear();
    m_label11->clear();
    const QSignalBlocker bloqueo(m_scroll);
    m_scroll->setRange(0, 0);
}

void VentanaImportar::sinColumnas()
{
    m_label1->clear();
    m_label3->clear();
    m_command2->setEnabled(false);
    m_command3->setEnabled(false);
    m_command6->setEnabled(false);
}

void VentanaImportar::mostrarCuenta(qint64 apuestas)
{
    m_label1->setText(formatNumber(double(apuestas), u"#,##0") + QStringLiteral(" Apuestas"));
    const float importe = float(PrecioApuesta()) * float(apuestas);
    m_label3->setText(formatNumber(double(importe), u"#,##0.#0") + QStringLiteral(" Euros"));
}

void VentanaImportar::Command9_Click()
{
    if (m_busy.isBusy())
        return;
    FileRequest pedido;
    pedido.filter = m_filtro;
    const QString ruta = openFileDialog(this, pedido);
    if (ruta.isEmpty())
        return;
    m_archivoImportado = ruta;
    m_modoJSON = false;
    if (!runGuarded(this, [this] { importarTexto(); }))
        sinColumnas();
}

void VentanaImportar::importarTexto()
{
    BusyGuard ocupado(m_busy);
    letEventsThrough();
    vaciar(m_archivoImportado);
    const QString arimp = Importacion::RutaArimp();
    const Importacion::Resultado r = Importacion::ImportarTexto(m_archivoImportado, arimp);
    m_longLinea = r.longLinea;
    if (!r.exacto) {
        Messages::information(this, ArchivoTxt::MensajeNoExacto());
        sinColumnas();
        return;
    }
    NCC = r.columnas;
    if (NCC > 0 && ArchivoTxt::UltimoBoletoDeUnaColumna(NCC)) {
        const RegColumna ultima = Importacion::LeerColumna(arimp, NCC);
        IdleGuard libre(m_busy);
        if (Messages::question(this, PreguntaUnaColumna, Buttons::YesNo, Answer::Yes) ==
            Answer::Yes) {
            Importacion::AnadirColumnas(arimp, {ArchivoTxt::ColumnaDeRelleno(ultima.Pleno)});
            ++NCC;
        }
    }
    if (NCC == 0) {
        sinColumnas();
        return;
    }
    m_command2->setEnabled(true);
    m_command3->setEnabled(true);
    m_command5->setEnabled(NCC < Importacion::ColumnasCompletas);
    m_command6->setEnabled(NCC >= Importacion::ColumnasCompletas);
    m_command2->setFocus();
    mostrarCuenta(NCC);
    const qint64 boletos = FicheroOficial::BoletosNecesarios(NCC);
    if (boletos > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Demasiados boletos."));
    {
        const QSignalBlocker bloqueo(m_scroll);
        m_scroll->setRange(1, int(boletos));
        m_scroll->setValue(1);
    }
    Escrol();
}

void VentanaImportar::Escrol()
{
    if (NCC == 0)
        return;
    const int s = m_scroll->value();
    m_grid->setUpdatesEnabled(false);
    limpiarColumnas();
    QFile f(Importacion::RutaArimp());
    if (f.open(QIODevice::ReadOnly) && s >= 1 && f.seek(qint64(s - 1) * 8 * RegColumna::Longitud)) {
        for (int k = 1; k <= 8 && qint64(s - 1) * 8 + k <= NCC; ++k) {
            const QByteArray bytes = f.read(RegColumna::Longitud);
            if (bytes.size() != RegColumna::Longitud)
                break;
            const RegColumna c = RegColumna::decode(bytes);
            for (int m = 0; m < 14; ++m)
                m_grid->setText(m, k, QString(QLatin1Char(c.Signos[m])));
            if (k == 1)
                m_label5->setText(QString(QLatin1Char(c.Pleno[0])) + QLatin1Char('-') +
                                  QLatin1Char(c.Pleno[1]));
        }
    }
    m_grid->setUpdatesEnabled(true);
    m_label11->setText(formatNumber(s, u"#,##0") + QLatin1Char(' '));
}

void VentanaImportar::Command5_Click()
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
        NCC += Importacion::CompletarHasta(Importacion::RutaArimp(), NCC, m_archivoImportado,
                                           m_longLinea, m_generador);
    });
    if (!hecho)
        return;
    Messages::information(
        this, QStringLiteral("Proceso terminado. Ahora puede abrir de nuevo el archivo."));
    Command9_Click();
}

void VentanaImportar::Command7_Click()
{
    if (m_busy.isBusy())
        return;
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
            const QSignalBlocker bloqueo(m_scroll);
            m_scroll->setRange(total > 0 ? 1 : 0, std::max(total, 0));
            m_scroll->setValue(1);
        }
        EscrolJSON();
        if (total > 0) {
            m_command2->setEnabled(true);
            m_command3->setEnabled(false);
            m_command5->setEnabled(false);
            m_command6->setEnabled(false);
            mostrarCuenta(m_json.cabecera.totalApuestasSencillas);
        }
    });
}

void VentanaImportar::EscrolJSON()
{
    const int s = m_scroll->value();
    limpiarColumnas();
    if (s < 1)
        return;
    if (s <= m_json.boletos.size()) {
        const QString &texto = m_json.boletos.at(s - 1).combinacion;
        const QList<RegColumna> apuestas = FicheroOficial::Columnas(texto);
        for (int k = 0; k < std::min<qsizetype>(8, apuestas.size()); ++k)
            for (int m = 0; m < 14; ++m)
                m_grid->setText(m, k + 1, QString(QLatin1Char(apuestas[k].Signos[m])));
        if (!apuestas.isEmpty() && texto.size() >= 3)
            m_label5->setText(texto.at(texto.size() - 3) + QStringLiteral("-") + texto.back());
    }
    m_label11->setText(formatNumber(s, u"#,##0") + QLatin1Char(' '));
}

void VentanaImportar::Command10_Click()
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
    m_filtro = FiltroTexto;
    FileRequest guardar;
    guardar.filter = FiltroTexto;
    const QString destino = saveFileDialog(this, guardar);
    if (destino.isEmpty()) {
        Messages::information(this, cancelado);
        return;
    }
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
        if (pleno[i] == 0) {
            Messages::information(this, cancelado);
            return;
        }
    }
    bool terminado = false;
    runGuarded(this, [&] {
        BusyGuard ocupado(m_busy);
        const Importacion::Conversion c = Importacion::PrepararConversion(origen, ancho);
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
    Command9_Click();
}

void VentanaImportar::Command6_Click()
{
    if (m_busy.isBusy())
        return;
    auto *ventana = new VentanaFicheroImportado(this);
    ventana->NCC = NCC;
    ventana->rutaTemporada = rutaTemporada;
    ventana->show();
}
