#include "ventanarefundir.h"

#include "betfiles/refundir.h"
#include "common/regcombinacion.h"
#include "platform/eventpump.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"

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
    setObjectName(QStringLiteral("Form34"));
    setWindowTitle(QStringLiteral("Corvanta [Refundir Combinaciones]"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);

    auto etiqueta = [this](const QString &nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nombre);
        return l;
    };
    auto boton = [this](const char *nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setAutoDefault(false);
        return b;
    };
    Label5 = etiqueta(QStringLiteral("Label5"), QStringLiteral("Refundir combinaciones"));
    QFont titulo = Label5->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.5);
    Label5->setFont(titulo);
    Label1 = etiqueta(QStringLiteral("Label1"),
                      QStringLiteral("Esta utilidad le permite refundir varias combinaciones "
                                     "creadas con Corvanta, de una misma jornada, eliminando las "
                                     "apuestas repetidas."));
    Label1->setWordWrap(true);
    Frame2 = new QGroupBox(QStringLiteral("Estructura Archivo resultante"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto opcion = [this](const char *nombre, const QString &texto) {
        auto *o = new QRadioButton(texto, Frame2);
        o->setObjectName(QLatin1String(nombre));
        return o;
    };
    Option5 = opcion("Option5", QStringLiteral("Texto en columna"));
    Option4 = opcion("Option4", QStringLiteral("Texto con separadores"));
    Option3 = opcion("Option3", QStringLiteral("Texto continuo"));
    Option5->setChecked(true);
    auto *marco = new QVBoxLayout(Frame2);
    marco->addWidget(Option5);
    marco->addWidget(Option4);
    marco->addWidget(Option3);

    for (int i = 0; i < 3; ++i)
        Label2[std::size_t(i)] =
            etiqueta(QStringLiteral("Label2_%1").arg(i), QString::number(i + 1));
    Command1 = boton("Command1", QStringLiteral("Nombre y dirección del Archivo a generar"));
    Label3 = etiqueta(QStringLiteral("Label3"), QStringLiteral("Nombre del Archivo:"));
    Label4 = etiqueta(QStringLiteral("Label4"), QString());
    Label4->setVisible(false);
    Command2 = boton("Command2", QStringLiteral("Añadir las combinaciones a refundir"));
    Command2->setEnabled(false);
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(3);
    MSFlexGrid1->setRows(0);
    MSFlexGrid1->setFixedRows(0);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setColWidth(1, 0);
    MSFlexGrid1->setColWidth(2, 0);
    MSFlexGrid1->setColumnHidden(1, true);
    MSFlexGrid1->setColumnHidden(2, true);
    MSFlexGrid1->horizontalHeader()->setStretchLastSection(false);
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    MSFlexGrid1->setVisible(false);
    Command3 = boton("Command3", QStringLiteral("Generar Archivo"));
    Command3->setEnabled(false);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    Command4 = boton("Command4", QStringLiteral("&Ayuda"));
    Command5 = boton("Command5", QStringLiteral("&Cancelar"));

    auto *capa = new QVBoxLayout(this);
    // A fixed border that still grows as the list of combinations shows: no resize handle.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addWidget(Label5);
    capa->addWidget(Label1);
    capa->addWidget(Frame2);
    auto *pasos = new QGridLayout;
    pasos->addWidget(Label2[0], 0, 0);
    pasos->addWidget(Command1, 0, 1);
    auto *nombre = new QHBoxLayout;
    nombre->addWidget(Label3);
    nombre->addWidget(Label4, 1);
    pasos->addLayout(nombre, 1, 1);
    pasos->addWidget(Label2[1], 2, 0);
    pasos->addWidget(Command2, 2, 1);
    pasos->addWidget(MSFlexGrid1, 3, 1);
    pasos->addWidget(Label2[2], 4, 0);
    pasos->addWidget(Command3, 4, 1);
    capa->addLayout(pasos);
    capa->addWidget(ProgressBar1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command4);
    botones->addWidget(Command5);
    capa->addLayout(botones);

    connect(Command1, &QPushButton::clicked, this, &VentanaRefundir::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &VentanaRefundir::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &VentanaRefundir::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, [this] { showHelp(this, 360); });
    connect(Command5, &QPushButton::clicked, this, &VentanaRefundir::Command5_Click);
    adjustSize();
    centerOnScreen(this);
}

void VentanaRefundir::closeEvent(QCloseEvent *evento)
{
    // During a merge the close box stops it; the merge closes the window once it has let go.
    if (Funcionando) {
        m_detener = true;
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void VentanaRefundir::Command1_Click()
{
    if (Funcionando)
        return;
    FileRequest peticion;
    peticion.filter = QStringLiteral("Archivo ASCII (*.txt)|*.txt|");
    const QString ruta = saveFileDialog(this, peticion);
    if (ruta.isEmpty())
        return;
    // The old file is only replaced once a merge completes.
    if (QFileInfo::exists(ruta) &&
        Messages::question(this, QStringLiteral("Ese archivo ya existe, ¿desea sobrescribirlo?"),
                           Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    NomG = ruta;
    Label4->setText(QFileInfo(ruta).fileName());
    Label4->setVisible(true);
    Command2->setEnabled(true);
}

void VentanaRefundir::Command2_Click()
{
    if (Funcionando)
        return;
    FileRequest peticion;
    peticion.filter = QStringLiteral("Combinación de Corvanta (*.tqr)|*.tqr|");
    const QString ruta = saveFileDialog(this, peticion);
    if (ruta.isEmpty())
        return;
    runGuarded(
        this, [&] { anadir(ruta); }, Messages::ErrorIcon::None);
}

void VentanaRefundir::anadir(const QString &documento)
{
    const QFileInfo info(documento);
    if (!documento.endsWith(QStringLiteral(".tqr"), Qt::CaseInsensitive) || !info.isFile() ||
        info.size() != RegCombinacion::Longitud)
        throw Error(QStringLiteral("El archivo %1 no es una combinación de Corvanta.")
                        .arg(info.fileName()));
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
    if (juega != QLatin1String("cnd") && juega != QLatin1String("red")) {
        Messages::information(
            this, QStringLiteral("En esta combinación no se han generado los boletos. Debe abrir "
                                 "la combinación con Corvanta y entrar en el último botón verde, "
                                 "Boletos, marcando si se juega la combinación Condicionada o la "
                                 "Reducida."));
        return;
    }
    if (MSFlexGrid1->rows() > 0) {
        if (MSFlexGrid1->text(0, 2) != QString::number(r->Jornada)) {
            Messages::information(this, QStringLiteral("Esta combinación no es de la misma "
                                                       "jornada que la primera añadida."));
            return;
        }
        Command3->setEnabled(true);
    }
    const QString columnas =
        juega == QLatin1String("cnd") ? RutaCnd(documento) : RutaRed(documento);
    MSFlexGrid1->addItem(info.completeBaseName() + QLatin1Char('\t') + columnas +
                         QLatin1Char('\t') + QString::number(r->Jornada));
    m_documentos.append(canonica);
    MSFlexGrid1->setVisible(true);
}

void VentanaRefundir::Command3_Click()
{
    if (Funcionando || MSFlexGrid1->rows() < 2 || NomG.isEmpty())
        return;
    Messages::information(
        this, QStringLiteral("Este proceso puede ser largo, en función del tamaño de las "
                             "combinaciones de quinielas a refundir. El Pleno al 15 debe ser el "
                             "mismo para todas las combinaciones, en todo caso se tomará el de la "
                             "primera."));
    QStringList archivos;
    for (int fila = 0; fila < MSFlexGrid1->rows(); ++fila)
        archivos.append(MSFlexGrid1->text(fila, 1));
    const auto formato = Option3->isChecked()   ? ArchivoTxt::Formato::Continuo
                         : Option4->isChecked() ? ArchivoTxt::Formato::ConSeparadores
                                                : ArchivoTxt::Formato::EnColumna;

    QPointer<VentanaRefundir> yo(this);
    QWidget *dueno = parentWidget();
    Refundir::Resultado r;
    bool fallo = false;
    Funcionando = true;
    m_detener = false;
    {
        BusyGuard ocupado(m_busy, BusyGuard::Look::OwnPointers);
        setCursor(Qt::WaitCursor);
        Command5->setCursor(Qt::ArrowCursor);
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
        avisos.avance = [&](int, qint64 hechos, qint64 total) {
            if (bomba.due()) {
                ProgressBar1->setMaximum(int(std::min<qint64>(total, INT_MAX)));
                ProgressBar1->setValue(int(std::min<qint64>(hechos, INT_MAX)));
            }
            return bomba();
        };
        try {
            r = Refundir::Ejecutar(archivos, NomG, formato, avisos, *QRandomGenerator::global());
        } catch (...) {
            fallo = true;
        }
        if (yo)
            unsetCursor();
    }
    if (!yo)
        return;
    Funcionando = false;
    ProgressBar1->setValue(0);
    if (fallo) {
        Messages::information(this, QStringLiteral("Proceso abortado."));
        return;
    }
    switch (r.fin) {
    case Refundir::Resultado::Fin::Cancelado:
        Messages::information(this, QStringLiteral("Proceso cancelado"));
        return;
    case Refundir::Resultado::Fin::Detenido:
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
    Messages::information(this, texto);
    close();
}

void VentanaRefundir::Command5_Click()
{
    if (Funcionando) {
        m_detener = true;
        return;
    }
    close();
}
