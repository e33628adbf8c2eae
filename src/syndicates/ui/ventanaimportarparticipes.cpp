/*
 * Shows members that can be imported in a grid with check boxes and passes the marked ones to
 * pena::ImportarParticipes. The constructor builds an empty grid, llenar fills it, and importar
 * collects the marked rows, runs the import with progress and messages, and has the syndicate's
 * window refresh its list. Grid column c always corresponds to field c - 1 of a TextosImportar, in
 * both directions.
 */
#include "syndicates/ui/ventanaimportarparticipes.h"

#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "syndicates/ui/controlespena.h"
#include "syndicates/ui/ventanapena.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int AyudaImportarParticipes = 1543;

struct Columna
{
    const char *cabecera;
    int ancho;
};
// Column 0 holds the check box. The other ten follow the order of the fields in TextosImportar, so
// moving one here would put its heading over another field's data.
constexpr Columna Columnas[] = {
    {"", 465},        {"Apostante", 2805}, {"DNI", 1185},          {"Domicilio", 1935},
    {"C.P.", 660},    {"Ciudad", 1380},    {"Provincia", 1200},    {"Tfnº 1", 1095},
    {"Tfnº 2", 1095}, {"E-mail", 2280},    {"c/ Corriente", 2040},
};

// Removes only spaces at the end: "ANA  " has size 5, the loop stops at 3 and "ANA" remains.
// Leading blanks stay, and a text of nothing but spaces becomes empty.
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
    setHelpContext(this, AyudaImportarParticipes);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Importar Partícipes]"));
    // Closing destroys the window, so a pointer to it is no longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(twipsToPixels(11460), twipsToPixels(8175));

    auto *columna = new QVBoxLayout(this);
    etiquetaInstrucciones = etiqueta(this, Controles::etiquetaInstrucciones,
                                     QStringLiteral("Marcar los partícipes a importar"));
    etiquetaInstrucciones->setFont(QFont(QStringLiteral("Verdana"), 12));
    columna->addWidget(etiquetaInstrucciones);

    rejillaParticipes = new Grid(this);
    setControlName(rejillaParticipes, Controles::rejillaParticipes);
    // The columns are set first because the loop below takes its limit from cols(), and the single
    // row is the fixed heading.
    rejillaParticipes->setCols(int(std::size(Columnas)));
    rejillaParticipes->setRows(1);
    rejillaParticipes->setFixedRows(1);
    for (int c = 0; c < rejillaParticipes->cols(); ++c) {
        rejillaParticipes->setColWidth(c, Columnas[c].ancho);
        rejillaParticipes->setText(0, c, QString::fromUtf8(Columnas[c].cabecera));
    }
    columna->addWidget(rejillaParticipes, 1);

    auto *botones = new QHBoxLayout;
    botonImportar = boton(this, Controles::botonImportar, QStringLiteral("&Importar"));
    botonAyuda = boton(this, Controles::botonAyuda, QStringLiteral("Ay&uda"));
    botonCancelar = boton(this, Controles::botonCancelar, QStringLiteral("&Cancelar"));
    setKeyRole(botonAyuda, KeyRole::Help);
    setKeyRole(botonCancelar, KeyRole::Escape);
    botones->addStretch();
    botones->addWidget(botonImportar);
    botones->addWidget(botonAyuda);
    botones->addWidget(botonCancelar);
    columna->addLayout(botones);

    connect(botonImportar, &QPushButton::clicked, this, &VentanaImportarParticipes::importar);
    connect(botonAyuda, &QPushButton::clicked, this,
            [this] { showHelp(this, AyudaImportarParticipes); });
    connect(botonCancelar, &QPushButton::clicked, this, &QWidget::close);
}

void VentanaImportarParticipes::llenar(const QList<pena::TextosImportar> &participes)
{
    Grid &g = *rejillaParticipes;
    // Going down to the heading row first drops the rows of an earlier list, and their marks with
    // them, before the new ones are made.
    g.setRows(1);
    g.setRows(int(participes.size()) + 1);
    for (int f = 1; f < g.rows(); ++f) {
        g.setCellCheckable(f, 0);
        // The fields come blank-padded to their lengths; the padding would only make the
        // grid elide a field that fits. The import trims them anyway.
        for (int c = 1; c <= 10; ++c)
            g.setText(f, c, sinBlancosDetras(participes[f - 1][std::size_t(c - 1)]));
    }
    // With no members only the heading row exists, so the button is disabled and there is no cell
    // to select.
    botonImportar->setEnabled(g.rows() > 1);
    if (g.rows() > 1)
        g.setCurrentCell(1, 1);
}

void VentanaImportarParticipes::importar()
{
    // Ignores a second request while an import is still running.
    if (m_ocupada.isBusy())
        return;
    Grid &g = *rejillaParticipes;
    // Holds grid row numbers in ascending order. `lista` is later built in the same order, so
    // marcadas[i] is the grid row of lista[i].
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
    // Lives outside the guarded block, so it is still false if the import throws, and the refresh
    // at the end is then skipped.
    bool hecho = false;
    runGuarded(
        this,
        [&] {
            QList<pena::TextosImportar> lista;
            for (int f : marcadas) {
                pena::TextosImportar textos;
                for (int c = 1; c <= 10; ++c)
                    textos[std::size_t(c - 1)] = g.text(f, c);
                lista.append(textos);
            }
            // Receives the position in `lista`, not the grid row. With rows 2 and 5 marked, i = 1
            // stands for row 5, and that is the number shown to the user.
            const auto aviso = [&](qsizetype i, pena::ResultadoImportar r) {
                switch (r) {
                case pena::ResultadoImportar::Hecho:
                    break;
                case pena::ResultadoImportar::SinNombre:
                    Messages::information(this,
                                          QStringLiteral("Debe figurar al menos el nombre del "
                                                         "apostante. No se importó la fila nº ") +
                                              QString::number(marcadas[i]));
                    break;
                case pena::ResultadoImportar::Existe:
                    // Field 0 is the name, from grid column 1.
                    Messages::information(
                        this, QStringLiteral("El apostante ") + pena::SinBlancos(lista[i][0]) +
                                  QStringLiteral(" ya existe en la base de datos y no puede "
                                                 "haber dos apostantes con el mismo nombre y "
                                                 "apellidos."));
                    break;
                }
            };
            {
                // The inner block ends the busy state and the progress display before the closing
                // message appears.
                const BusyGuard ocupada(m_ocupada);
                JobProgress avance(this, QStringLiteral("Importando partícipes..."), lista.size());
                // The progress callback returns what `avance` answers, so the import can learn
                // from it whether to go on. A false result leads to the message that nothing was
                // imported.
                hecho = pena::ImportarParticipes(Nom, Temporada, lista, aviso,
                                                 [&](qint64 n) { return avance(n); });
            }
            Messages::information(this, hecho ? QStringLiteral("Proceso terminado")
                                              : QStringLiteral("Proceso detenido: no se importó "
                                                               "ningún partícipe."));
        },
        Messages::ErrorIcon::None);
    // Only a finished import refreshes the owner's list, and a null m_pena is passed over.
    if (hecho && m_pena)
        m_pena->LlenarFlex2();
}
