/*
 * Builds the panel with the jornada list, its date and the base grid, paints the grid from the
 * forecast model and turns raw input into signals. Presses, cell moves, keys and focus leave as
 * signals for the owner to interpret; the model's change signal comes back in and repaints the
 * whole grid. The constructor only gives the controls a first geometry: disponer fixes the final
 * size and columns from the panel's width, so that width has to be set before it is called.
 */
#include "cuadrobase.h"

#include "common/bandas.h"
#include "common/pronosticobase.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {
constexpr int Filas = PronosticoBase::Filas;
constexpr int FilaPleno = PronosticoBase::FilaPleno;
const char *const Signos[] = {"1", "x", "2"};
const QColor Rosa = QColor(QRgb(0xFFC0C0));
const QColor Amarillo = QColor(QRgb(0xFFFF80));
} // namespace

CuadroBase::CuadroBase(PronosticoBase &base, QWidget *parent) : QWidget(parent), m_base(base)
{
    setHelpContext(this, 1020);
    auto *etiqueta = new QLabel(QStringLiteral("Jornada"), this);
    etiqueta->setGeometry(0, twipsToPixels(40), twipsToPixels(800), twipsToPixels(240));
    listaJornadas = new QComboBox(this);
    setControlName(listaJornadas, Controles::listaJornadas);
    listaJornadas->setGeometry(twipsToPixels(820), 0, twipsToPixels(900), twipsToPixels(315));
    listaJornadas->installEventFilter(this);
    textoFecha = new QLineEdit(this);
    setControlName(textoFecha, Controles::textoFecha);
    textoFecha->setReadOnly(true);
    textoFecha->setGeometry(twipsToPixels(1900), 0, twipsToPixels(1100), twipsToPixels(315));

    rejillaBase = new Grid(this);
    setControlName(rejillaBase, Controles::rejillaBase);
    rejillaBase->setRows(Filas);
    // Its typed keys go to the main window, for the Pleno al 15.
    rejillaBase->setCols(6);
    rejillaBase->setFixedRows(0);
    rejillaBase->setFixedCols(1);
    rejillaBase->setFont(QFont(QStringLiteral("Arial"), 8));
    rejillaBase->setDefaultRowHeightTwips(240);
    rejillaBase->setGeometry(0, twipsToPixels(400), width(), twipsToPixels(3600));
    rejillaBase->installEventFilter(this);

    // QComboBox emits activated for a choice by the user, not for an index set by code;
    // currentIndexChanged would also fire for the latter.
    connect(listaJornadas, &QComboBox::activated, this, &CuadroBase::jornadaActivada);
    connect(rejillaBase, &Grid::mousePressed, this,
            [this](int fila, int columna, Qt::MouseButton boton) {
                if (fila < 0 || columna < 0)
                    return;
                // Every button acts on the pressed cell, so it becomes the current one.
                if (boton != Qt::LeftButton) {
                    // Moving the current cell can raise celdaCambiada, which then reaches
                    // listeners before presion and clic.
                    rejillaBase->setCurrentRow(fila);
                    rejillaBase->setCurrentCol(columna);
                }
                emit presion(fila, columna);
                emit clic(fila, columna);
            });
    connect(rejillaBase, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        // Qt reports -1 when the grid is left without a current cell.
        if (fila >= 0 && columna >= 0)
            emit celdaCambiada(fila, columna);
    });
    connect(&m_base, &PronosticoBase::cambiado, this, &CuadroBase::mostrar);
    // The model may already hold teams and marks, and its signal only tells of later changes, so
    // the first painting is done here.
    mostrar();
}

bool CuadroBase::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == listaJornadas && event->type() == QEvent::FocusIn) {
        // The event is reported but not consumed, so the list still takes the focus normally.
        emit jornadaConFoco();
    } else if (objeto == rejillaBase && event->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent *>(event)->text();
        // Keys giving a character go to the Pleno al 15; Tab and the arrows move as usual.
        if (!texto.isEmpty() && texto != QLatin1String("\t")) {
            emit tecla(texto);
            return true;
        }
    } else if (objeto == rejillaBase && event->type() == QEvent::InputMethod) {
        // A goal key sets the goal whatever came before it, so a committed text leaves the goal
        // its last key gives: that key alone is passed on, however long the text.
        auto *metodo = static_cast<QInputMethodEvent *>(event);
        const QString texto = metodo->commitString();
        const auto fin =
            std::find_if(texto.begin(), texto.end(), [](QChar c) { return !c.isPrint(); });
        // The character before the first unprintable one is sent: "12" followed by a line break
        // sends "2". An empty text, or one starting with an unprintable character, sends nothing,
        // and the test also avoids reading before the beginning.
        if (fin != texto.begin())
            emit tecla(QString(*(fin - 1)));
        metodo->accept();
        return true;
    }
    return QWidget::eventFilter(objeto, event);
}

void CuadroBase::disponer()
{
    Grid &g = *rejillaBase;
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, the height has to hold all the rows plus the frame at top and
    // bottom, or the last ones could not be reached.
    g.resize(width(), twipsToPixels(Filas * g.rowHeightTwips(0) + 15) + 2 * g.frameWidth());
    resize(width(), g.geometry().bottom() + 1);
    // The columns share the room inside the grid's border.
    const int w = pixelsToTwips(g.width() - 2 * g.frameWidth());
    // The fixed columns take 325 + 3 * 275 = 1150 twips and the teams get the rest less 10 to
    // spare. The zero width hides the división, though its text is still written.
    const int anchos[] = {325, w - 1160, 275, 275, 275, 0};
    for (int c = 0; c < 6; ++c)
        g.setColWidth(c, anchos[c]);
    for (int c = 2; c <= 4; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
    mostrar();
}

void CuadroBase::ConfigFlex1()
{
    m_base.quitarMarcas();
}

void CuadroBase::mostrar()
{
    Grid &g = *rejillaBase;
    const QColor texto = palette().color(QPalette::WindowText);
    const bool visible = g.isVisible();
    // Painting is suspended so that the many cell changes below end in a single repaint.
    g.setUpdatesEnabled(false);
    for (int fila = 0; fila < Filas; ++fila) {
        g.setText(fila, 0, QString::number(fila + 1));
        const auto &partido = m_base.partido(fila);
        // A row without a match is written as empty text, which wipes the teams of the jornada
        // shown before.
        g.setText(fila, ColEquipos,
                  partido ? partido->local + QStringLiteral(" - ") + partido->visitante
                          : QString());
        g.setText(fila, ColDivision, partido ? QString::number(partido->division) : QString());
        if (fila == FilaPleno) {
            // The whole row is reset first because the goal cells then override its colour and
            // weight.
            for (int c = 0; c < 6; ++c) {
                g.setCellBackColor(fila, c, Rosa);
                g.setCellBold(fila, c, false);
            }
            for (int lado = 0; lado < 2; ++lado) {
                // The two goals go in the first and third sign columns, 2 and 4, and the middle
                // one stays blank.
                const int c = ColPrimerSigno + 2 * lado;
                const QChar gol = m_base.gol(lado);
                // A null QChar turned into a QString would give a string of one null character,
                // not an empty one.
                g.setText(fila, c, gol.isNull() ? QString() : QString(gol));
                g.setCellBackColor(fila, c, Amarillo);
                g.setCellForeColor(fila, c, texto);
                g.setCellBold(fila, c, true);
            }
            g.setText(fila, ColPrimerSigno + 1, QString());
            continue;
        }
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        for (int c = 1; c < 6; ++c)
            g.setCellBackColor(fila, c, QColor(QRgb(Bandas::colorCelda(fila))));
        for (int s = 0; s < 3; ++s) {
            const int c = ColPrimerSigno + s;
            const bool marcado = m_base.marcado(fila, s);
            g.setText(fila, c, marcado ? QStringLiteral("X") : QString::fromLatin1(Signos[s]));
            g.setCellForeColor(fila, c, marcado ? texto : QColor(QRgb(Bandas::TextoSigno)));
            // Weight and colour are set for unmarked signs too, so that a sign just removed loses
            // its marked look.
            g.setCellBold(fila, c, marcado);
        }
    }
    g.setUpdatesEnabled(true);
    if (visible)
        g.update();
}

void CuadroBase::setJornadas(const QStringList &jornadas)
{
    const QSignalBlocker sinSenales(listaJornadas);
    listaJornadas->clear();
    listaJornadas->addItems(jornadas);
    // Filling an empty combo box makes Qt select its first entry; this undoes it, so no jornada
    // appears chosen.
    listaJornadas->setCurrentIndex(-1);
}

void CuadroBase::mostrarJornada(const QString &jornada)
{
    const QSignalBlocker sinSenales(listaJornadas);
    listaJornadas->setCurrentIndex(jornada.isEmpty() ? -1 : listaJornadas->findText(jornada));
}

void CuadroBase::setEditable(bool editable)
{
    listaJornadas->setEnabled(editable);
    rejillaBase->setEnabled(editable);
}

int CuadroBase::inferiorRejilla() const
{
    // QRect::bottom() is the last row of pixels inside the rectangle, so one is added to get the
    // first free one below.
    return rejillaBase->geometry().bottom() + 1;
}
