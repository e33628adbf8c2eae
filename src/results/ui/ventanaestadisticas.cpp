#include "results/ui/ventanaestadisticas.h"

#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/barchart.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/toplevel.h"
#include "results/estadisticasganadoras.h"
#include "season/registros.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace EstadisticasGanadoras;

namespace {

constexpr int AyudaEstadisticas = 130;

QComboBox *lista(QWidget *padre, const char *nombre, bool editable)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The number the text begins with, 0 when none.
int numeroInicial(const QString &texto)
{
    int i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    int n = 0;
    bool alguno = false;
    while (i < texto.size() && texto[i].isDigit() && n < 1000) {
        n = n * 10 + texto[i].digitValue();
        alguno = true;
        ++i;
    }
    return alguno ? n : 0;
}

} // namespace

VentanaEstadisticas::VentanaEstadisticas(const QString &rutaTemporada, QWidget *parent)
    // Above its owner as a tool window, not above every window.
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_ruta(rutaTemporada)
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Corvanta [Estadísticas]"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    Text2 = new QLabel(QStringLiteral("Temporada"), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QLabel(QStringLiteral("Clase"), this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Combo1 = lista(this, "Combo1", false);
    Combo2 = lista(this, "Combo2", false);
    Combo2->addItems(NombresMedidas());
    Combo2->setCurrentIndex(-1);
    Combo3 = lista(this, "Combo3", false);
    Combo3->addItems(Trios());
    Combo4 = lista(this, "Combo4", true);
    Combo4->addItems(Parejas());
    Combo5 = lista(this, "Combo5", true);
    Combo5->addItems({"2", "3", "4", "5"});
    for (QComboBox *c : {Combo3, Combo4, Combo5})
        c->hide();
    Text4 = new QLabel(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setAlignment(Qt::AlignCenter);
    QFont titulo = Text1->font();
    titulo.setBold(true);
    titulo.setUnderline(true);
    Text1->setFont(titulo);
    MSChart1 = new BarChart(this);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    MSChart1->setMinimumSize(560, 380);
    Command1 = new QPushButton(QStringLiteral("Ay&uda"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Salir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto *controles = new QGridLayout;
    controles->addWidget(Text2, 0, 0);
    controles->addWidget(Combo1, 0, 1);
    controles->addWidget(Text3, 1, 0);
    controles->addWidget(Combo2, 1, 1);
    controles->addWidget(Text4, 2, 0);
    auto *patrones = new QHBoxLayout;
    patrones->addWidget(Combo3);
    patrones->addWidget(Combo4);
    patrones->addWidget(Combo5);
    patrones->addStretch();
    controles->addLayout(patrones, 2, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    auto *capa = new QVBoxLayout(this);
    capa->addLayout(controles);
    capa->addWidget(Text1);
    capa->addWidget(MSChart1, 1);
    capa->addLayout(botones);

    connect(Combo1, &QComboBox::activated, this, &VentanaEstadisticas::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &VentanaEstadisticas::Combo2_Click);
    connect(Combo3, &QComboBox::activated, this, &VentanaEstadisticas::Combo3_Click);
    connect(Combo4, &QComboBox::activated, this, &VentanaEstadisticas::Combo4_Click);
    connect(Combo5, &QComboBox::activated, this, &VentanaEstadisticas::Combo5_Click);
    Combo3->installEventFilter(this);
    Combo4->installEventFilter(this);
    Combo4->lineEdit()->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            showHelp(this, AyudaEstadisticas);
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            close();
    });

    // Form_Load
    Combo3->setCurrentIndex(0);
    Combo3_Click();
    Combo4->setCurrentIndex(0);
    Combo4_Click();
    Combo1->addItems(ListaTemporadas(readRecords<RegJornada>(joinPath(m_ruta, ArchivoJornadas))));
    Combo1->addItem(Todas);
    if (Combo1->count() >= 3) {
        Combo1->setCurrentIndex(Combo1->count() - 3);
        Combo1_Click();
    } else {
        Combo1->setCurrentIndex(-1);
    }
    MSChart1->setAxisTitles(QStringLiteral("Veces en Temporada"), QStringLiteral("Número"));
    QFont fuenteTitulos(QStringLiteral("Arial"), 10, QFont::Bold);
    QFont fuenteRotulos(QStringLiteral("Arial"), 9, QFont::Bold);
    MSChart1->setFonts(fuenteTitulos, fuenteRotulos);

    setFixedSize(sizeHint());
    centerOnScreen(this);
}

VentanaEstadisticas *VentanaEstadisticas::Mostrar(QWidget *principal, const QString &rutaTemporada,
                                                  int medida)
{
    auto *v = principal->findChild<VentanaEstadisticas *>(QString(), Qt::FindDirectChildrenOnly);
    // A window closed by the user is on its way out.
    if (!v || !v->isVisible())
        v = new VentanaEstadisticas(rutaTemporada, principal);
    if (medida >= 0) {
        QCoreApplication::processEvents();
        v->SeleccionarMedida(medida);
    }
    v->show();
    v->raise();
    v->activateWindow();
    return v;
}

void VentanaEstadisticas::SeleccionarMedida(int m)
{
    Combo2->setCurrentIndex(m);
    Combo2_Click();
}

bool VentanaEstadisticas::eventFilter(QObject *watched, QEvent *event)
{
    // The key handlers see the text as it stood before the key.
    if (event->type() == QEvent::KeyPress && !m_ocupada.isBusy()) {
        if (watched == Combo3) {
            Trio = Combo3->currentText();
            Combo2_Click();
        } else if (watched == Combo4 || watched == Combo4->lineEdit()) {
            Pareja = Combo4->currentText();
            Combo2_Click();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void VentanaEstadisticas::Combo1_Click()
{
    if (m_ocupada.isBusy())
        return;
    m_grupoElegido = false;
    if (!Combo2->currentText().isEmpty())
        Combo2_Click();
}

void VentanaEstadisticas::Combo2_Click()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(
        this, [this] { calcular(); }, Messages::ErrorIcon::None);
}

void VentanaEstadisticas::Combo3_Click()
{
    if (m_ocupada.isBusy())
        return;
    Trio = Combo3->currentText();
    Combo2_Click();
}

void VentanaEstadisticas::Combo4_Click()
{
    if (m_ocupada.isBusy())
        return;
    Pareja = Combo4->currentText();
    Combo2_Click();
}

void VentanaEstadisticas::Combo5_Click()
{
    if (m_ocupada.isBusy())
        return;
    m_grupoElegido = true;
    Combo2_Click();
}

void VentanaEstadisticas::calcular()
{
    const BusyGuard ocupada(m_ocupada);
    const auto jornadas = readRecords<RegJornada>(joinPath(m_ruta, ArchivoJornadas));
    MSChart1->clear();

    const int m = Combo2->currentIndex();
    Patrones p;
    p.pareja = Pareja;
    p.trio = Trio;
    Combo3->setVisible(m == 9);
    Combo4->setVisible(m == 8);
    Combo5->setVisible(m >= 10 && m <= 13);
    Text4->setText(m == 8   ? QStringLiteral("Parejas")
                   : m == 9 ? QStringLiteral("Tríos")
                            : QString());
    if (m >= 10 && m <= 13) {
        if (!m_grupoElegido)
            Combo5->setCurrentIndex(0);
        p.grupo = numeroInicial(Combo5->currentText());
    }

    if (m >= 0) {
        QStringList rotulos;
        QList<double> veces;
        for (const Barra &b : Frecuencias(jornadas, Combo1->currentText(), m, p)) {
            rotulos.append(QString::number(b.valor));
            veces.append(b.veces);
        }
        MSChart1->setBars(rotulos, veces);
    }

    if (m == 8)
        Text1->setText(QStringLiteral("Pareja '") + Pareja + u'\'');
    else if (m == 9)
        Text1->setText(QStringLiteral("Trío '") + Trio + u'\'');
    else if (m >= 10 && m <= 13)
        Text1->setText(QStringLiteral("Grupos de ") + Combo5->currentText() + u' ' +
                       Combo2->currentText());
    else
        Text1->setText(Combo2->currentText());
}
