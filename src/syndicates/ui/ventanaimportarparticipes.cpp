#include "syndicates/ui/ventanaimportarparticipes.h"

#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "syndicates/ui/controlespena.h"
#include "syndicates/ui/ventanapena.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int AyudaPenas = 310;

struct Columna
{
    const char *cabecera;
    int ancho;
};
constexpr Columna Columnas[] = {
    {"", 465},        {"Apostante", 2805}, {"DNI", 1185},          {"Domicilio", 1935},
    {"C.P.", 660},    {"Ciudad", 1380},    {"Provincia", 1200},    {"Tfnº 1", 1095},
    {"Tfnº 2", 1095}, {"E-mail", 2280},    {"c/ Corriente", 2040},
};

QString sinBlancosDetras(const QString &texto)
{
    qsizetype fin = texto.size();
    while (fin > 0 && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texto.left(fin);
}

} // namespace

VentanaImportarParticipes::VentanaImportarParticipes(VentanaPena *pena)
    : QDialog(pena, Qt::Window), m_pena(pena)
{
    setObjectName(QStringLiteral("Form54"));
    setWindowTitle(QStringLiteral("Corvanta [Importar Partícipes]"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(twipsToPixels(11460), twipsToPixels(8175));

    auto *columna = new QVBoxLayout(this);
    Label1 = etiqueta(this, "Label1", QStringLiteral("Marcar los partícipes a importar"));
    Label1->setFont(QFont(QStringLiteral("Verdana"), 12));
    columna->addWidget(Label1);

    VSFG1 = new Grid(this);
    VSFG1->setObjectName(QStringLiteral("VSFG1"));
    VSFG1->setCols(int(std::size(Columnas)));
    VSFG1->setRows(1);
    VSFG1->setFixedRows(1);
    for (int c = 0; c < VSFG1->cols(); ++c) {
        VSFG1->setColWidth(c, Columnas[c].ancho);
        VSFG1->setText(0, c, QString::fromUtf8(Columnas[c].cabecera));
    }
    columna->addWidget(VSFG1, 1);

    auto *botones = new QHBoxLayout;
    Command1 = boton(this, "Command1", QStringLiteral("&Importar"));
    Command2 = boton(this, "Command2", QStringLiteral("Ay&uda"));
    Command3 = boton(this, "Command3", QStringLiteral("&Cancelar"));
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command2);
    botones->addWidget(Command3);
    columna->addLayout(botones);

    connect(Command1, &QPushButton::clicked, this, &VentanaImportarParticipes::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { showHelp(this, AyudaPenas); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

void VentanaImportarParticipes::llenar(const QList<pena::TextosImportar> &participes)
{
    Grid &g = *VSFG1;
    g.setRows(1);
    g.setRows(int(participes.size()) + 1);
    for (int f = 1; f < g.rows(); ++f) {
        g.setCellCheckable(f, 0);
        // The fields come blank-padded to their lengths; the padding would only make the
        // grid elide a field that fits. The import trims them anyway.
        for (int c = 1; c <= 10; ++c)
            g.setText(f, c, sinBlancosDetras(participes[f - 1][std::size_t(c - 1)]));
    }
    Command1->setEnabled(g.rows() > 1);
    if (g.rows() > 1)
        g.setCurrentCell(1, 1);
}

void VentanaImportarParticipes::Command1_Click()
{
    if (m_ocupada.isBusy())
        return;
    Grid &g = *VSFG1;
    QList<int> marcadas;
    for (int f = 1; f < g.rows(); ++f) {
        if (g.cellChecked(f, 0))
            marcadas << f;
    }
    if (marcadas.isEmpty()) {
        Messages::information(this,
                              QStringLiteral("No se ha marcado ningún partícipe para importar"));
        return;
    }
    const bool hecho = runGuarded(
        this,
        [&] {
            const BusyGuard ocupada(m_ocupada);
            for (int f : marcadas) {
                pena::TextosImportar textos;
                for (int c = 1; c <= 10; ++c)
                    textos[std::size_t(c - 1)] = g.text(f, c);
                switch (pena::ImportarParticipe(Nom, Temporada, textos)) {
                case pena::ResultadoImportar::Hecho:
                    break;
                case pena::ResultadoImportar::SinNombre:
                    Messages::information(this,
                                          QStringLiteral("Debe figurar al menos el nombre del "
                                                         "apostante. No se importó la fila nº ") +
                                              QString::number(f));
                    break;
                case pena::ResultadoImportar::Existe:
                    Messages::information(
                        this, QStringLiteral("El apostante ") + pena::SinBlancos(textos[0]) +
                                  QStringLiteral(" ya existe en la base de datos y no puede "
                                                 "haber dos apostantes con el mismo nombre y "
                                                 "apellidos."));
                    break;
                }
            }
            Messages::information(this, QStringLiteral("Proceso terminado"));
        },
        Messages::ErrorIcon::None);
    if (hecho && m_pena)
        m_pena->LlenarFlex2();
}
