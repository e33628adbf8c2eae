#include "ventanaficherooficial.h"

#include "betfiles/ficherooficial.h"
#include "betfiles/generaroficial.h"
#include "common/numberformat.h"
#include "common/precioapuesta.h"
#include "common/regcombinacion.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSeccion = QStringLiteral("Valores");
const QString kReceptor = QStringLiteral("Receptor");

} // namespace

VentanaFicheroOficial::VentanaFicheroOficial(const DatosFicheroOficial &datos, QWidget *parent)
    : QDialog(parent), m_datos(datos)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Corvanta [Generar fichero oficial]"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);

    QFont etiqueta(QStringLiteral("Arial"));
    etiqueta.setPointSizeF(12);
    QFont caja(QStringLiteral("Arial"));
    caja.setPointSizeF(9.75);
    const QString textos[] = {
        {},
        QStringLiteral("1.- Introduzca el Identificador del establecimiento Receptor (5 cifras)"),
        QStringLiteral("2.- Introduzca el nombre del archivo a crear"),
        QStringLiteral("3.- Genere el archivo")};
    for (int i = 1; i <= 3; ++i) {
        Label1[std::size_t(i)] = new QLabel(textos[i], this);
        Label1[std::size_t(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[std::size_t(i)]->setFont(etiqueta);
        Label1[std::size_t(i)]->setStyleSheet(QStringLiteral("color: #0000C0"));
    }
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(5);
    Text1->setFont(caja);
    Text1->installEventFilter(this);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(8);
    Text2->setFont(caja);
    auto boton = [&](const char *nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setFont(caja);
        b->setAutoDefault(false);
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("&Generar"));
    Command3 = boton("Command3", QStringLiteral("Ay&uda"));
    Command2 = boton("Command2", QStringLiteral("&Cancelar"));

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Label1[1]);
    capa->addWidget(Text1);
    capa->addWidget(Label1[2]);
    capa->addWidget(Text2);
    capa->addWidget(Label1[3]);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command3);
    botones->addWidget(Command2);
    capa->addLayout(botones);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &VentanaFicheroOficial::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            QDialog::reject();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { showHelp(this, 160); });

    const QString receptor = Settings::get(Settings::kProgramApp, kSeccion, kReceptor);
    if (!receptor.isEmpty())
        Text1->setText(receptor);
}

bool VentanaFicheroOficial::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Text1 && evento->type() == QEvent::KeyPress) {
        if (m_busy.isBusy())
            return true;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            Command1->setFocus();
            return true;
        }
        const QString texto = tecla->text();
        const bool edicion = tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete ||
                             tecla->key() == Qt::Key_Left || tecla->key() == Qt::Key_Right ||
                             tecla->key() == Qt::Key_Home || tecla->key() == Qt::Key_End ||
                             tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab;
        const bool cifra = texto.size() == 1 && texto.at(0) >= QLatin1Char('0') &&
                           texto.at(0) <= QLatin1Char('9');
        if (!edicion && !cifra)
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void VentanaFicheroOficial::closeEvent(QCloseEvent *evento)
{
    // The write replaces the file only once it is complete; closing under it would leave the
    // window's job without a window.
    if (m_busy.isBusy())
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}

void VentanaFicheroOficial::reject()
{
    if (!m_busy.isBusy())
        QDialog::reject();
}

void VentanaFicheroOficial::Command1_Click()
{
    if (m_busy.isBusy())
        return;
    try {
        generar();
    } catch (...) {
        QString descripcion = currentErrorDescription();
        if (!descripcion.endsWith(QLatin1Char('.')))
            descripcion += QLatin1Char('.');
        reportError(this, descripcion);
    }
}

void VentanaFicheroOficial::generar()
{
    const float precio = float(PrecioApuesta());

    bool esNumero = false;
    const qint32 receptor = Text1->text().trimmed().toInt(&esNumero);
    if (!esNumero) {
        Messages::information(this, QStringLiteral("La clave del Receptor debe tener cinco cifras."));
        Text1->setFocus();
        return;
    }
    Settings::save(Settings::kProgramApp, kSeccion, kReceptor, Text1->text());

    const QString nombre = Text2->text();
    if (nombre.isEmpty()) {
        Messages::information(
            this, QStringLiteral("Debe introducir el nombre del archivo que se va a generar"));
        Text2->setFocus();
        return;
    }
    if (!GenerarOficial::NombreValido(nombre)) {
        Messages::information(this, GenerarOficial::MensajeNombreNoValido());
        Text2->setFocus();
        return;
    }
    Message aviso;
    aviso.text = QStringLiteral("Por favor seleccione el directorio donde desea guardar el archivo.");
    aviso.buttons = Buttons::OkCancel;
    if (Messages::show(this, aviso) != Answer::Ok)
        return;
    const QString carpeta = ElegirCarpeta(this);
    if (carpeta.isEmpty())
        return;
    const QString destino = joinPath(carpeta, nombre + QStringLiteral(".json"));
    if (QFileInfo::exists(destino) &&
        Messages::question(this,
                           QStringLiteral("Ya existe un archivo de nombre ") + nombre +
                               QStringLiteral(" en la carpeta ") + carpeta +
                               QStringLiteral(", que se eliminará. Desea continuar?"),
                           Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return;

    const qint64 n = m_datos.apuestas;
    const QString columnas =
        m_datos.condicionada ? RutaCnd(m_datos.documento) : RutaRed(m_datos.documento);
    if (GenerarOficial::ContarJugadas(columnas) != n) {
        Messages::information(this, GenerarOficial::MensajeNoCoinciden());
        return;
    }
    const qint64 boletos = FicheroOficial::BoletosNecesarios(n);
    if (boletos > FicheroOficial::MaxBoletos) {
        Messages::information(
            this, QStringLiteral("El número máximo de boletos permitidos en el fichero es de 65.535"));
        return;
    }
    if (Messages::question(this,
                           QStringLiteral("El archivo que se va a generar contiene ") +
                               formatNumber(double(boletos), u"#,##0") +
                               QStringLiteral(" Boletos con ") + formatNumber(double(n), u"#,##0") +
                               QStringLiteral(" Apuestas. Desea continuar?"),
                           Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return;

    if (!m_datos.fecha.isValid())
        throw Error(QStringLiteral("La fecha de la jornada no es válida"));
    {
        BusyGuard ocupado(m_busy);
        EventPump bomba;
        const QByteArray bytes = GenerarOficial::Generar(
            columnas, m_datos.fecha.year(), m_datos.jornada, receptor, precio, [&] { bomba(); });
        FicheroOficial::Escribir(destino, bytes);
    }
    Messages::information(this, QStringLiteral("Proceso terminado."));
    accept();
}
