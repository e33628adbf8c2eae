#include "results/ui/ventanahistorico.h"

#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "results/historico.h"
#include "season/registros.h"

#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int AyudaHistorico = 200;

QComboBox *lista(QWidget *padre, const QString &nombre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setEditable(false);
    return c;
}

int ajusteMaxJor(const char *clave)
{
    const QString v =
        Settings::get(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Valores"),
                      QString::fromUtf8(clave), QStringLiteral("0"));
    return v.trimmed().toShort();
}

} // namespace

const QStringList &VentanaHistorico::Equipos()
{
    static const QStringList equipos = [] {
        QStringList l{
            "At. Madrid",     "Barcelona",     "Real Zaragoza", "Mallorca",    "Ath. Bilbao",
            "Espanyol",       "Real Sociedad", "Celta",         "Real Betis",  "Osasuna",
            "Rac. Santander", "Real Madrid",   "Dep. Coruña",   "Valencia",    "Sevilla",
            "Levante",        "Villarreal",    "Albacete",      "Alavés",      "Alcorcón",
            "Algeciras",      "Almería",       "Barcelona B",   "Badajoz",     "Ciudad Murcia",
            "Cádiz",          "Castellón",     "Compostela",    "Córdoba",     "Eibar",
            "Ejido",          "Elche",         "Ferrol",        "Getafe",      "Girona",
            "Gim. Tarragona", "Guadalajara",   "Hércules",      "Huesca",      "Jaén",
            "Las Palmas",     "Leganés",       "Lorca",         "Lleida",      "Lugo",
            "Málaga",         "Málaga B",      "Mirandés",      "Numancia",    "Ponferradina",
            "Rayo Vallecano", "R. Madrid B",   "Real Murcia",   "Rec. Huelva", "RM Castilla",
            "Sabadell",       "Salamanca",     "Sport. Gijón",  "Tenerife",    "Terrassa",
            "Valladolid",     "Vecindario",    "Xerez"};
        QCollator orden(QLocale(QLocale::Spanish, QLocale::Spain));
        orden.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(l.begin(), l.end(), orden);
        return l;
    }();
    return equipos;
}

QStringList VentanaHistorico::Temporadas()
{
    QStringList l;
    for (int k = 0; k <= 14; ++k)
        l.append(QStringLiteral("%1/%2").arg(k, 2, 10, QChar(u'0')).arg(k + 1, 2, 10, QChar(u'0')));
    return l;
}

VentanaHistorico::VentanaHistorico(const QString &rutaTrabajo, const QString &rutaTemporada,
                                   std::function<QString()> temporadaActual, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_rutaTrabajo(rutaTrabajo), m_rutaTemporada(rutaTemporada),
      m_temporadaActual(std::move(temporadaActual))
{
    setObjectName(QStringLiteral("Form44"));
    setWindowTitle(QStringLiteral("Corvanta [Histórico]"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Histórico de Resultados"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titulo = Label1->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 4);
    Label1->setFont(titulo);

    Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("Equipos"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Partidos"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Jornadas"), Frame1);
    Option3->setObjectName(QStringLiteral("Option3"));
    for (int i = 0; i < 3; ++i)
        Combo1[std::size_t(i)] = lista(Frame1, QStringLiteral("Combo1_%1").arg(i));
    Combo4 = lista(Frame1, QStringLiteral("Combo4"));
    Combo5 = lista(Frame1, QStringLiteral("Combo5"));
    Combo6 = lista(Frame1, QStringLiteral("Combo6"));

    auto *seleccion = new QGridLayout(Frame1);
    seleccion->addWidget(Option1, 0, 0);
    seleccion->addWidget(Combo1[0], 0, 1, 1, 3);
    seleccion->addWidget(Option2, 1, 0);
    seleccion->addWidget(new QLabel(QStringLiteral("Eq. 1"), Frame1), 1, 1);
    seleccion->addWidget(Combo1[1], 1, 2, 1, 2);
    seleccion->addWidget(new QLabel(QStringLiteral("Eq. 2"), Frame1), 2, 1);
    seleccion->addWidget(Combo1[2], 2, 2, 1, 2);
    seleccion->addWidget(Option3, 3, 0);
    seleccion->addWidget(new QLabel(QStringLiteral("Temporada"), Frame1), 3, 1);
    seleccion->addWidget(Combo4, 3, 2);
    seleccion->addWidget(new QLabel(QStringLiteral("División"), Frame1), 4, 1);
    seleccion->addWidget(Combo5, 4, 2);
    seleccion->addWidget(new QLabel(QStringLiteral("Jornada"), Frame1), 5, 1);
    seleccion->addWidget(Combo6, 5, 2);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFixedSize(520, 300);
    Command1 = new QPushButton(QStringLiteral("&Ver"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Ay&uda"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("&Cancelar"), this);
    Command3->setObjectName(QStringLiteral("Command3"));

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    botones->addWidget(Command3);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Label1, 0, Qt::AlignHCenter);
    capa->addWidget(Frame1);
    capa->addWidget(MSFlexGrid1);
    capa->addLayout(botones);

    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option3_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &VentanaHistorico::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            showHelp(this, AyudaHistorico);
    });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);

    // Form_Load
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(6);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    const QStringList cabeceras{"Fecha", "Local", "Visitante", "Gol.", "Gol.", ""};
    for (int c = 0; c < 6; ++c)
        MSFlexGrid1->setText(0, c, cabeceras[c]);
    const int barra = pixelsToTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int resto = pixelsToTwips(MSFlexGrid1->width()) - 1680 - 15 - barra;
    MSFlexGrid1->setColWidth(0, 880);
    MSFlexGrid1->setColWidth(1, qRound(resto / 2.0));
    MSFlexGrid1->setColWidth(2, qRound(resto / 2.0));
    MSFlexGrid1->setColWidth(3, 400);
    MSFlexGrid1->setColWidth(4, 400);
    MSFlexGrid1->setColWidth(5, 0);
    for (int j = 1; j <= 42; ++j)
        Combo6->addItem(QString::number(j));
    Combo6->setCurrentIndex(-1);
    Combo4->addItems(Temporadas());
    Combo4->setCurrentIndex(-1);
    Combo5->addItems({QStringLiteral("1ª"), QStringLiteral("2ª")});
    Combo5->setCurrentIndex(-1);
    for (QComboBox *c : Combo1) {
        c->addItems(Equipos());
        c->setCurrentIndex(-1);
    }
    Option1->setChecked(true);

    setFixedSize(sizeHint());
    centerOnScreen(this);
}

void VentanaHistorico::Option1_Click()
{
    for (QComboBox *c : {Combo1[1], Combo1[2], Combo4, Combo5})
        c->setCurrentIndex(-1);
    Combo1[0]->setEnabled(true);
    for (QComboBox *c : {Combo1[1], Combo1[2], Combo4, Combo5, Combo6})
        c->setEnabled(false);
}

void VentanaHistorico::Option2_Click()
{
    for (QComboBox *c : {Combo1[1], Combo4, Combo5})
        c->setCurrentIndex(-1);
    Combo1[1]->setEnabled(true);
    Combo1[2]->setEnabled(true);
    for (QComboBox *c : {Combo1[0], Combo4, Combo5, Combo6})
        c->setEnabled(false);
}

void VentanaHistorico::Option3_Click()
{
    for (QComboBox *c : Combo1) {
        c->setCurrentIndex(-1);
        c->setEnabled(false);
    }
    for (QComboBox *c : {Combo4, Combo5, Combo6})
        c->setEnabled(true);
}

void VentanaHistorico::Command1_Click()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        const BusyGuard ocupada(m_ocupada);
        Historico::Fuentes f;
        f.temporadaActual = m_temporadaActual ? m_temporadaActual() : QString();
        f.maxJor1 = ajusteMaxJor("MaxJor1ª");
        f.maxJor2 = ajusteMaxJor("MaxJor2ª");
        const QString hist = joinPath(m_rutaTrabajo, ArchivoHistorico);
        const QString liga = joinPath(m_rutaTemporada, ArchivoLiga);

        QList<Historico::Fila> filas;
        bool conDia = true;
        if (Option1->isChecked()) {
            const QString t = Combo1[0]->currentText();
            if (t.isEmpty()) {
                Messages::information(this, QStringLiteral("Tiene que seleccionar el equipo."));
                Combo1[0]->setFocus();
                return;
            }
            f.historico = readRecords<RegPartidoLiga>(hist);
            f.liga = readRecords<RegPartidoLiga>(liga);
            filas = Historico::PorEquipo(f, t);
        } else if (Option2->isChecked()) {
            const QString t1 = Combo1[1]->currentText();
            const QString t2 = Combo1[2]->currentText();
            if (t1.isEmpty() || t2.isEmpty()) {
                Messages::information(this,
                                      QStringLiteral("Tiene que seleccionar a los dos equipos."));
                Combo1[1]->setFocus();
                return;
            }
            f.historico = readRecords<RegPartidoLiga>(hist);
            f.liga = readRecords<RegPartidoLiga>(liga);
            filas = Historico::PorPartido(f, t1, t2);
        } else {
            const QString s = Combo4->currentText();
            const QString d = Combo5->currentText();
            const QString j = Combo6->currentText();
            if (s.isEmpty() || d.isEmpty() || j.isEmpty()) {
                Messages::information(
                    this, QStringLiteral("Tiene que seleccionar Temporada, División y Jornada."));
                return;
            }
            if (s.trimmed() != f.temporadaActual)
                f.historico = readRecords<RegPartidoLiga>(hist);
            else
                f.liga = readRecords<RegPartidoLiga>(liga);
            filas = Historico::PorJornada(f, s, d.left(1).toInt(), j.toInt());
            conDia = false;
        }

        MSFlexGrid1->setRows(int(filas.size()) + 1);
        for (int i = 0; i < filas.size(); ++i) {
            const auto &fila = filas[i];
            const int r = i + 1;
            MSFlexGrid1->setText(r, 0, Historico::TextoFecha(fila.fecha));
            MSFlexGrid1->setText(r, 1, fila.local);
            MSFlexGrid1->setText(r, 2, fila.visitante);
            MSFlexGrid1->setText(r, 3, QString::number(fila.golesLocal));
            MSFlexGrid1->setText(r, 4, QString::number(fila.golesVisitante));
            MSFlexGrid1->setText(
                r, 5, conDia ? QString::number(Historico::DiaFecha(fila.fecha)) : QString());
        }
    });
}
