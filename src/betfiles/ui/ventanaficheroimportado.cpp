#include "ventanaficheroimportado.h"

#include "betfiles/ficherooficial.h"
#include "betfiles/importacion.h"
#include "betfiles/ui/pasosoficial.h"
#include "common/numberformat.h"
#include "common/precioapuesta.h"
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

VentanaFicheroImportado::VentanaFicheroImportado(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form35"));
    setWindowTitle(QStringLiteral("Corvanta [Generar fichero oficial]"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);

    QFont grande(QStringLiteral("Arial"));
    grande.setPointSizeF(12);
    QFont normal(QStringLiteral("Arial"));
    normal.setPointSizeF(9);
    const QString textos[] = {{},
                              QStringLiteral("Identificación del establecimiento Receptor"),
                              QStringLiteral("Nombre del archivo")};
    for (int i = 1; i <= 2; ++i) {
        Label1[std::size_t(i)] = new QLabel(textos[i], this);
        Label1[std::size_t(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[std::size_t(i)]->setFont(grande);
    }
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(9);
    Text1->installEventFilter(this);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    auto boton = [&](const char *nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setFont(normal);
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
    auto *botones = new QHBoxLayout;
    botones->addWidget(Command1);
    botones->addWidget(Command3);
    botones->addWidget(Command2);
    capa->addLayout(botones);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &VentanaFicheroImportado::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            QDialog::reject();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { showHelp(this, 160); });

    const QString receptor = Settings::get(Settings::kProgramApp, kSeccion, kReceptor);
    if (!receptor.isEmpty())
        Text1->setText(receptor);
}

bool VentanaFicheroImportado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Text1 && evento->type() == QEvent::KeyPress) {
        if (m_busy.isBusy())
            return true;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            Command1->setFocus();
            return true;
        }
        if (!PasosOficial::TeclaReceptor(*tecla))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void VentanaFicheroImportado::closeEvent(QCloseEvent *evento)
{
    // The write replaces the file only once complete; the window must outlive it.
    if (m_busy.isBusy()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

bool VentanaFicheroImportado::pedirJornada(int &jornada, QDate &fecha)
{
    enum class Paso
    {
        Jornada,
        Fecha,
        Confirmar
    };
    Paso paso = Paso::Jornada;
    int numero = 0;
    const QString jquin =
        rutaTemporada.isEmpty() ? QString() : joinPath(rutaTemporada, QStringLiteral("Jquin.rar"));
    for (;;) {
        switch (paso) {
        case Paso::Jornada: {
            const QString respuesta = inputBox(
                this, QStringLiteral("Por favor, introduzca el nº de la Jornada de quinielas a la "
                                     "que corresponde la combinación."));
            if (respuesta.isEmpty()) {
                if (Messages::question(this,
                                       QStringLiteral("Desea cancelar la generación del fichero?"),
                                       Buttons::YesNo, Answer::No) == Answer::Yes)
                    return false;
                break;
            }
            const std::optional<double> valor = parseNumber(respuesta);
            if (!valor) {
                Messages::information(
                    this, QStringLiteral("Debe introducir el número de jornada correctamente."));
                break;
            }
            if (*valor < 1 || *valor > 80) {
                Messages::information(
                    this, QStringLiteral("Debe introducir un número comprendido entre 1 y 80."));
                break;
            }
            numero = int(roundHalfEven(*valor));
            jornada = numero;
            fecha = jquin.isEmpty() ? QDate() : Importacion::FechaJornada(jquin, numero);
            paso = fecha.isValid() ? Paso::Confirmar : Paso::Fecha;
            break;
        }
        case Paso::Fecha: {
            const QString respuesta = inputBox(
                this,
                QStringLiteral("Por favor introduzca la fecha de la Jornada de la Quiniela en "
                               "formato 'dd/mm/aa'"),
                QStringLiteral("Corvanta"));
            if (respuesta.isEmpty()) {
                Messages::information(this, QStringLiteral("Proceso cancelado"));
                return false;
            }
            if (respuesta.size() != 8)
                break;
            const QDate leida = Importacion::LeerFecha(respuesta);
            if (!leida.isValid()) {
                Messages::information(this, QStringLiteral("La fecha no es correcta"));
                break;
            }
            fecha = leida;
            jornada = numero;
            paso = Paso::Confirmar;
            break;
        }
        case Paso::Confirmar:
            if (Messages::question(this,
                                   QStringLiteral("Es correcto Jornada nº ") +
                                       QString::number(jornada) + QStringLiteral(", de fecha ") +
                                       fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                                       QStringLiteral("?"),
                                   Buttons::YesNo, Answer::Yes) == Answer::Yes)
                return true;
            paso = Messages::question(this, QStringLiteral("Desea cambiar la fecha de la Jornada?"),
                                      Buttons::YesNo, Answer::No) == Answer::Yes
                       ? Paso::Fecha
                       : Paso::Jornada;
            break;
        }
    }
}

void VentanaFicheroImportado::Command1_Click()
{
    if (m_busy.isBusy())
        return;
    bool hecho = false;
    try {
        if (Text1->text().size() < 5) {
            Messages::information(this,
                                  QStringLiteral("La clave del Receptor debe tener cinco cifras."));
            Text1->setFocus();
            return;
        }
        const float precio = float(PrecioApuesta());
        Settings::save(Settings::kProgramApp, kSeccion, kReceptor, Text1->text());
        const QString ruta = PasosOficial::Destino(this, Text2);
        if (ruta.isEmpty())
            return;
        int jornada = 0;
        QDate fecha;
        if (!pedirJornada(jornada, fecha))
            return;
        const qint64 apuestas = NCC;
        if (!PasosOficial::ConfirmarBoletos(this, apuestas))
            return;
        {
            BusyGuard ocupado(m_busy);
            EventPump bomba;
            const QByteArray bytes = Importacion::GenerarFichero(
                Importacion::RutaArimp(), apuestas, fecha.year(), jornada, Text1->text().toInt(),
                precio, [&] { bomba(); });
            FicheroOficial::Escribir(ruta, bytes);
        }
        hecho = true;
    } catch (...) {
        PasosOficial::MostrarError(this);
        return;
    }
    if (hecho) {
        Messages::information(this, QStringLiteral("Proceso terminado"));
        accept();
    }
}
