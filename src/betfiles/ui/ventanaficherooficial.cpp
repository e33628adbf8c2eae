#include "ventanaficherooficial.h"

#include "betfiles/generaroficial.h"
#include "betfiles/ui/pasosoficial.h"
#include "common/precioapuesta.h"
#include "platform/error.h"
#include "platform/settings.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"

#include <QCloseEvent>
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
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);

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
        if (!PasosOficial::TeclaReceptor(*tecla))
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
        PasosOficial::MostrarError(this);
    }
}

void VentanaFicheroOficial::generar()
{
    const float precio = float(PrecioApuesta());

    bool esNumero = false;
    const qint32 receptor = Text1->text().trimmed().toInt(&esNumero);
    if (!esNumero) {
        Messages::information(this,
                              QStringLiteral("La clave del Receptor debe tener cinco cifras."));
        Text1->setFocus();
        return;
    }
    Settings::save(Settings::kProgramApp, kSeccion, kReceptor, Text1->text());

    const QString destino = PasosOficial::Destino(this, Text2);
    if (destino.isEmpty())
        return;
    // The saved column file must hold the count the combination says, or the slips would not
    // be the bets the player sees.
    if (GenerarOficial::ContarJugadas(m_datos.rutaColumnas) != m_datos.apuestas) {
        Messages::information(this, GenerarOficial::MensajeNoCoinciden());
        return;
    }
    if (!PasosOficial::ConfirmarBoletos(this, m_datos.apuestas))
        return;
    if (!m_datos.fecha.isValid())
        throw Error(QStringLiteral("La fecha de la jornada no es válida"));
    PasosOficial::Escribir(this, m_busy, destino, m_datos.rutaColumnas, true, m_datos.fecha.year(),
                           m_datos.jornada, receptor, precio);
    Messages::information(this, QStringLiteral("Proceso terminado."));
    accept();
}
