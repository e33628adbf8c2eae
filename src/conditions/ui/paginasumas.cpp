/*
 * Edits a percentage for each sign of each match and limits the sum that a column's percentages
 * may reach. The state keeps the grid's numbers (PorcSignosRejilla) with their blank marks
 * (PorcSignosVacia) apart from the percentages in force (PorcSignos). Edits in the grid go to the
 * state first, then the row is repainted and ConSumas() works out the possible sums, which decide
 * whether the limit boxes can be used. Typed limits are checked against those sums before
 * ponerEnVigor() copies the grid and the limits into force.
 */
#include "paginasumas.h"

#include "common/bandas.h"
#include "common/estadoprincipal.h"
#include "common/numberformat.h"
#include "conditions/edicioncondiciones.h"
#include "conditions/ui/contenedorpaginas.h"
#include "forecast/pronosticoautomatico.h"
#include "platform/number.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/busy.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>

namespace {

// The row every match starts with and returns to on a reset, in the order 1, X, 2; it adds up to
// 100.
const int PorcentajesIniciales[3] = {50, 30, 20};

// The boxes' textChanged signal runs limiteSumaCambiado(), which can switch the condition on or
// off. Blocking it keeps text set by the program from counting as the user's edit.
void ponerTexto(QLineEdit &caja, const QString &texto)
{
    const QSignalBlocker bloqueo(caja);
    caja.setText(texto);
}

} // namespace

PaginaSumas::PaginaSumas(ContenedorPaginas &pestanas)
    : PaginaCondicion(
          pestanas, CondSumas, QStringLiteral("Sumas de probabilidades"),
          QStringLiteral("Indique para cada partido las probabilidades de que se dé el Uno, la "
                         "Equis o el Dos. Para cada columna posible sumamos sus porcentajes. Ponga "
                         "límites mínimo y máximo a las Sumas de las columnas que se jugarán."))
{
    // Column 0 holds the match number and columns 1 to 3 the signs, which is why sign indexes
    // elsewhere are the column minus 1.
    Grid *g = Paginas::rejilla(this, Controles::rejillaPorcentajes.text(), 14, 4, 0, 1,
                               QRect(300, 850, 2300, 0));
    rejillaPorcentajes = g;
    connect(g, &Grid::keyPressed, this,
            [this](int tecla, Qt::KeyboardModifiers) { borrarEnRejilla(tecla); });
    connect(g, &Grid::keyTyped, this, [this](const QString &texto) {
        // Delete gives no typed character here.
        if (texto.size() == 1 && texto.at(0).unicode() != 127)
            teclearEnRejilla(texto.at(0));
    });

    const char *const cabeceras[] = {"%1", "%X", "%2"};
    for (int s = 0; s < 3; ++s) {
        cabecerasPorcentajes[s] = new QLineEdit(QString::fromLatin1(cabeceras[s]), this);
        setControlName(cabecerasPorcentajes[s], Controles::cabecerasPorcentajes, s);
        cabecerasPorcentajes[s]->setReadOnly(true);
        cabecerasPorcentajes[s]->setAlignment(Qt::AlignCenter);
        cabecerasPorcentajes[s]->setGeometry(rectTwips(850 + 580 * s, 520, 560, 300));
    }

    const char *const textos[8] = {"Sumas", "Posible", "Jugado", "Min", "", "", "Max", ""};
    const QRect sitios[8] = {{3000, 800, 750, 300},  {3800, 800, 750, 300},  {4600, 800, 750, 300},
                             {3000, 1200, 750, 300}, {3800, 1200, 750, 300}, {4600, 1200, 750, 300},
                             {3000, 1600, 750, 300}, {3800, 1600, 750, 300}};
    for (int i = 0; i < 8; ++i) {
        etiquetasSumas[i] = Paginas::etiqueta(this, QString::fromLatin1(textos[i]), sitios[i]);
        setControlName(etiquetasSumas[i], Controles::etiquetasSumas, i);
    }
    // The first limit box takes this label's place.
    etiquetasSumas[5]->hide();
    for (int i = 0; i < 2; ++i) {
        textosLimiteSuma[i] = new QLineEdit(this);
        setControlName(textosLimiteSuma[i], Controles::textosLimiteSuma, i);
        textosLimiteSuma[i]->setGeometry(rectTwips(4600, 1180 + 400 * i, 800, 315));
        setBoxRule(*textosLimiteSuma[i], BoxKind::Digits);
        setBoxLock(
            *textosLimiteSuma[i], [this] { return ocupada(); }, QString());
        textosLimiteSuma[i]->installEventFilter(this);
        connect(textosLimiteSuma[i], &QLineEdit::textChanged, this,
                &PaginaSumas::limiteSumaCambiado);
    }
    botonReiniciarSumas = botonReiniciar(Controles::botonReiniciarSumas);
    connect(botonReiniciarSumas, &QPushButton::clicked, this, &PaginaSumas::ReiniciarSumas);
    botonPorcentajesAutomaticos = new QPushButton(QStringLiteral("% Au&tomático"), this);
    setControlName(botonPorcentajesAutomaticos, Controles::botonPorcentajesAutomaticos);
    // Where the pages with statistics have their "&Estadísticas" button, clear of "A&yuda".
    botonPorcentajesAutomaticos->setGeometry(rectTwips(2300, 6300, 1300, 380));
    connect(botonPorcentajesAutomaticos, &QPushButton::clicked, this,
            &PaginaSumas::calcularPorcentajesAutomaticos);
}

// Besides laying out the grid, this puts the starting percentages into the state, so a call
// discards what the grid held. The percentages in force are not touched here.
void PaginaSumas::disponer()
{
    Grid &g = *rejillaPorcentajes;
    // Widths are in twips. A grid 2300 wide gives (2300 - 550) / 3, rounded to 583, and 540 + 3 *
    // 583 = 2289 still fits.
    const int tercio = qRound((pixelsToTwips(g.width()) - 550) / 3.0);
    const int anchos[] = {540, tercio, tercio, tercio};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, anchos[c]);
    EstadoCondiciones &e = estado();
    for (int m = 0; m < NumPartidos; ++m) {
        g.setText(m, 0, QStringLiteral(" %1").arg(m + 1));
        g.setCellBackColor(m, 0, QColor(QRgb(Bandas::colorNumero(m))));
        for (int s = 0; s < 3; ++s) {
            g.setCellBackColor(m, s + 1, QColor(QRgb(Bandas::colorCelda(m))));
            e.PorcSignosRejilla(m, s) = quint8(PorcentajesIniciales[s]);
            e.PorcSignosVacia(m, s) = false;
        }
    }
    mostrar();
}

// A blank cell is an empty optional and shows no text, whereas a stored 0 shows as "0".
void PaginaSumas::pintarFila(int partido)
{
    const FilaPorcentajes fila = filaPorcentajes(estado(), partido);
    for (int s = 0; s < 3; ++s)
        rejillaPorcentajes->setText(partido, s + 1,
                                    fila[s] ? QString::number(*fila[s]) : QString());
}

void PaginaSumas::mostrar()
{
    for (int m = 0; m < NumPartidos; ++m)
        pintarFila(m);
    // This can switch the condition off, so it runs before the base class shows its part.
    ConSumas();
    PaginaCondicion::mostrar();
}

void PaginaSumas::mostrarLimites()
{
    const EstadoCondiciones &e = estado();
    // A minimum of 0 or less counts as no stored limits, and the boxes and the tick are left as
    // they are.
    if (e.SumaMin <= 0)
        return;
    ponerTexto(*textosLimiteSuma[0], QString::number(e.SumaMin));
    ponerTexto(*textosLimiteSuma[1], QString::number(e.SumaMax));
    casillaActivar->setChecked(e.activas[CondSumas] == 1);
}

// Labels 4 and 7 show the smallest and largest possible sum. When there is no such pair, the
// condition goes off and both boxes are emptied and locked, as there is nothing to check a limit
// against. When there is one, the boxes are unlocked but their text is kept.
void PaginaSumas::ConSumas()
{
    const auto posibles = SumasPosibles(estado());
    if (!posibles) {
        etiquetasSumas[4]->clear();
        etiquetasSumas[7]->clear();
        activar(false);
        for (QLineEdit *caja : textosLimiteSuma) {
            ponerTexto(*caja, QString());
            caja->setReadOnly(true);
        }
        return;
    }
    etiquetasSumas[4]->setText(formatNumber(posibles->first, u"#,##0"));
    etiquetasSumas[7]->setText(formatNumber(posibles->second, u"#,##0"));
    for (QLineEdit *caja : textosLimiteSuma)
        caja->setReadOnly(false);
}

// Works on the current cell and does nothing outside the sign columns. The row returned by the
// free function goes both to the grid's numbers and to the percentages in force, where a blank
// becomes 0.
void PaginaSumas::SumaCien()
{
    const int m = rejillaPorcentajes->currentRow();
    const int c = rejillaPorcentajes->currentColumn();
    if (m < 0 || m >= NumPartidos || c < 1 || c > 3)
        return;
    EstadoCondiciones &e = estado();
    // The :: is needed because the member of the same name hides the free function.
    const FilaPorcentajes fila = ::SumaCien(filaPorcentajes(e, m), c - 1);
    ponerFilaPorcentajes(e, m, fila);
    for (int s = 0; s < 3; ++s)
        e.PorcSignos(m, s) = quint8(fila[s].value_or(0));
    pintarFila(m);
}

// The digit has to be stored before SumaCien(), which reads the row from the state again. Any
// other character leaves the cell's digits alone but still runs the two steps at the end.
void PaginaSumas::teclearEnRejilla(QChar tecla)
{
    const int m = rejillaPorcentajes->currentRow();
    const int c = rejillaPorcentajes->currentColumn();
    if (m < 0 || m >= NumPartidos || c < 1 || c > 3)
        return;
    if (tecla >= u'0' && tecla <= u'9') {
        FilaPorcentajes fila = filaPorcentajes(estado(), m);
        fila[c - 1] = teclearPorcentaje(fila[c - 1], tecla.unicode() - u'0');
        ponerFilaPorcentajes(estado(), m, fila);
        pintarFila(m);
    }
    SumaCien();
    ConSumas();
}

void PaginaSumas::borrarEnRejilla(int tecla)
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        const int m = rejillaPorcentajes->currentRow();
        const int c = rejillaPorcentajes->currentColumn();
        if (m < 0 || m >= NumPartidos || c < 1 || c > 3)
            return;
        FilaPorcentajes fila = filaPorcentajes(estado(), m);
        // Delete empties the cell and leaves the other two signs as they are, without SumaCien().
        // Backspace takes off one digit, does nothing on a blank cell, and then does run
        // SumaCien().
        if (tecla == Qt::Key_Delete) {
            fila[c - 1].reset();
            ponerFilaPorcentajes(estado(), m, fila);
            pintarFila(m);
            ConSumas();
        } else if (tecla == Qt::Key_Backspace && fila[c - 1]) {
            fila[c - 1] = borrarUltimoDigito(fila[c - 1]);
            ponerFilaPorcentajes(estado(), m, fila);
            pintarFila(m);
            SumaCien();
            ConSumas();
        }
    });
}

// An empty box gives no value, which differs from 0, the result for text that cannot be read as a
// number.
std::optional<int> PaginaSumas::limite(int i) const
{
    const QString texto = textosLimiteSuma[i]->text();
    if (texto.isEmpty())
        return std::nullopt;
    // A limit past what an int holds is past every sum a column can make, so it is clamped, never
    // converted out of range.
    const double valor = parseNumber(texto).value_or(0);
    return int(std::clamp(valor, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

// Runs at each change of either box, so a half-typed number may switch the condition off until the
// next digit makes the pair valid. In that case it returns before the condition is marked as
// changed.
void PaginaSumas::limiteSumaCambiado()
{
    if (ocupada())
        return;
    if (!limitesSumaValidos(SumasPosibles(estado()), limite(0), limite(1))) {
        activar(false);
        return;
    }
    if (estado().activas[CondSumas] == 1)
        ponerEnVigor(); // already on: new limits count at once
    else
        activar(true);
    marcarCambiada();
}

// Returns false without touching the state when the limits do not fit the possible sums.
bool PaginaSumas::validarYPonerEnVigor()
{
    if (!limitesSumaValidos(SumasPosibles(estado()), limite(0), limite(1)))
        return false;
    ponerEnVigor();
    return true;
}

// Expects limits that have already passed limitesSumaValidos(), as both callers ensure, because it
// narrows them to 16 bits without a check. Cells marked blank enter as 0, whatever number the
// grid's array still holds for them.
void PaginaSumas::ponerEnVigor()
{
    EstadoCondiciones &e = estado();
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            e.PorcSignos(m, s) = e.PorcSignosVacia(m, s) ? 0 : e.PorcSignosRejilla(m, s);
    }
    e.SumaMin = qint16(limite(0).value_or(0));
    e.SumaMax = qint16(limite(1).value_or(0));
}

bool PaginaSumas::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter is consumed in both boxes, so it does not travel on to the parent widgets; in the
    // minimum box it moves the focus to the maximum. While the page is busy every key press in the
    // boxes is swallowed.
    if (evento->type() == QEvent::KeyPress &&
        (objeto == textosLimiteSuma[0] || objeto == textosLimiteSuma[1])) {
        if (ocupada())
            return true;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (objeto == textosLimiteSuma[0])
                textosLimiteSuma[1]->setFocus();
            return true;
        }
    }
    return PaginaCondicion::eventFilter(objeto, evento);
}

void PaginaSumas::ReiniciarSumas()
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        EstadoCondiciones &e = estado();
        for (int m = 0; m < NumPartidos; ++m) {
            for (int s = 0; s < 3; ++s) {
                e.PorcSignosRejilla(m, s) = quint8(PorcentajesIniciales[s]);
                e.PorcSignosVacia(m, s) = false;
            }
            pintarFila(m);
        }
        ConSumas();
        // The sums are computed after the percentages are reset, so the stored limits span the
        // whole new range. The boxes are emptied all the same, so the user sees no chosen limit.
        if (const auto posibles = SumasPosibles(e)) {
            e.SumaMin = qint16(posibles->first);
            e.SumaMax = qint16(posibles->second);
        }
        for (QLineEdit *caja : textosLimiteSuma)
            ponerTexto(*caja, QString());
        activar(false);
        m_pestanas.NumeroDeCondiciones();
        mostrar();
    });
}

void PaginaSumas::calcularPorcentajesAutomaticos()
{
    if (ocupada())
        return;
    runGuarded(this, [&] {
        BusyGuard ocupado_(ocupado());
        EstadoPrincipal &principal = m_pestanas.principal();
        // The season data is read and the percentages are computed before anything is written, so
        // an exception at this point leaves the grid and the state as they were.
        const auto porcentajes =
            PorcentajesAutomaticos(principal.base(), leerDatosTemporada(principal.rutaTemporada()));
        EstadoCondiciones &e = estado();
        for (int m = 0; m < NumPartidos; ++m) {
            // The order has to match the columns 1, X, 2. Each value goes to the grid's numbers
            // and to the percentages in force together, so no later call to ponerEnVigor() is
            // needed for them.
            const int valores[3] = {porcentajes[m].uno, porcentajes[m].equis, porcentajes[m].dos};
            for (int s = 0; s < 3; ++s) {
                e.PorcSignosRejilla(m, s) = quint8(valores[s]);
                e.PorcSignosVacia(m, s) = false;
                e.PorcSignos(m, s) = quint8(valores[s]);
            }
            pintarFila(m);
        }
        ConSumas();
    });
}
