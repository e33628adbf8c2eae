/*
 * Draws the conditions report: the base forecast and most conditions on the first page, the groups
 * of matches and of hits on the second. Datos copies what is needed out of the main window, and
 * Contenido lays the tables out from that copy alone, placing them side by side by resetting the
 * current Y and the left margin. Each table is opened by empezarTabla, filled cell by cell and
 * closed by cerrar, which first offers it to the caller's callback. Mostrar hands this drawing to
 * the preview window.
 */
#include "informecondiciones.h"

#include "columns/boletos.h"
#include "common/combinacion.h"
#include "common/estadoprincipal.h"
#include "common/precioapuesta.h"
#include "common/pronosticobase.h"
#include "platform/folders.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/reportdocument.h"

#include <cmath>

namespace InformeCondiciones {

namespace {

using P = TableProperty;

// Colours are written with blue in the high byte and red in the low one, so 0x800000 is a dark
// blue.
constexpr quint32 AzulMarino = 0x800000; // RGB 0, 0, 128
constexpr quint32 Sombra = 0x80FFFF;     // RGB 255, 255, 128
constexpr quint32 Boton = kReportButtonText;
constexpr int Linea = 2;

// Row 0 is the heading, which the row count leaves out: a table with 3 labels under its "Min" /
// "Max" row asks for 4. The table stays open for cell changes until cerrar ends it.
void empezarTabla(ReportDocument &doc, const QString &formato, int filas)
{
    doc.startTable();
    doc.addTable(formato, QStringLiteral(" "), QString(), Sombra);
    doc.setTableCell(P::Rows, 0, 0, filas);
}

// The title goes in the first column, which may be narrow: in "Sumas" it is 500 wide, so the title
// is spread over 4 columns there. With 0 no span is set.
void titulo(ReportDocument &doc, const QString &texto, int columnas = 0)
{
    if (columnas > 0)
        doc.setTableCell(P::ColSpan, 0, 1, columnas);
    doc.setTableCell(P::Bold, 0, 1, true);
    doc.setTableCell(P::FontSize, 0, 1, 12);
    doc.setTableCell(P::Align, 0, 1, int(ReportAlign::Left));
    doc.setTableCell(P::Text, 0, 1, texto);
}

// With None the cell keeps the alignment that its column has in the table's format string.
void encabezado(ReportDocument &doc, int fila, int columna, const QString &texto,
                ReportAlign alineacion = ReportAlign::None)
{
    doc.setTableCell(P::Bold, fila, columna, true);
    doc.setTableCell(P::Underline, fila, columna, true);
    if (alineacion != ReportAlign::None)
        doc.setTableCell(P::Align, fila, columna, int(alineacion));
    doc.setTableCell(P::Text, fila, columna, texto);
}

// Empty text leaves the cell untouched, so callers can pass an unrestricted limit without testing
// it first.
void texto(ReportDocument &doc, int fila, int columna, const QString &t)
{
    if (!t.isEmpty())
        doc.setTableCell(P::Text, fila, columna, t);
}

// The callback runs while the table is still open, so it can read or change the finished cells;
// after endTable it would be too late. An empty callback is skipped.
void cerrar(ReportDocument &doc, const QString &tabla, const AntesDeCerrar &antes)
{
    if (antes)
        antes(tabla, doc);
    doc.endTable();
}

// Prints the line turned and sets the angle back to 0 for what follows. The current Y and font
// size 8 are left changed, so Contenido sets both again after each call.
void lineaProducto(ReportDocument &doc)
{
    doc.setTextAngle(900);
    doc.setCurrentX(850);
    doc.setCurrentY(15500);
    doc.setFontSize(8);
    doc.text(LineaProducto());
    doc.setTextAngle(0);
}

// The counts come from the work file, the divisor from the totals of the combination; the
// percentages need both to speak of the same columns.
struct Cuentas
{
    CuentaSignos signos;
    double jugadas = 0;
};

// Its own failures are shown at once and the build goes on with what was counted.
Cuentas datosPrevios(ReportDocument &doc, const DatosInforme &datos, QWidget *parent)
{
    Cuentas cuentas;
    try {
        const DatosPrevios previos = CalcularDatosPrevios(datos);
        if (previos.hayLinea)
            doc.paragraph(previos.linea);
        // Taken before the file is counted, so the divisor is in place even if the count stops
        // halfway.
        cuentas.jugadas = previos.columnasJugadas;
        if (!previos.archivoTrabajo.isEmpty())
            ContarSignos(previos.archivoTrabajo, cuentas.signos);
    } catch (...) {
        reportError(parent, currentErrorDescription(), Messages::ErrorIcon::None);
    }
    return cuentas;
}

// Leaves its table open: Contenido closes it, whereas the other sections close their own.
void quinielaBase(ReportDocument &doc, const DatosInforme &datos, const Cuentas &cuentas)
{
    // The widths add up to 5905. From the left margin of 1200 the table ends at 7105, which leaves
    // 150 before the right-hand tables at 7255.
    empezarTabla(doc, QStringLiteral(">410|<2825|^310|^310|^310|>570|>570|>570|30"), 20);
    doc.setTableCell(P::ColSpan, 0, 1, 5);
    // This form takes a block of cells, here row 0 from column 1 to column 6.
    doc.setTableCell(P::Bold, 0, 1, 0, 6, true);
    doc.setTableCell(P::FontSize, 0, 1, 12);
    doc.setTableCell(P::Align, 0, 1, int(ReportAlign::Left));
    doc.setTableCell(P::Text, 0, 1, QStringLiteral("Quiniela Base"));
    // Each heading spans three columns: "Signos" 3 to 5 and "Porcentajes" 6 to 8.
    for (const auto &[columna, t] : {std::pair{3, "Signos"}, std::pair{6, "Porcentajes"}}) {
        doc.setTableCell(P::ColSpan, 1, columna, 3);
        doc.setTableCell(P::LineEdge, 1, columna, Linea);
        doc.setTableCell(P::Bold, 1, columna, true);
        doc.setTableCell(P::Align, 1, columna, int(ReportAlign::Center));
        doc.setTableCell(P::Text, 1, columna, QString::fromLatin1(t));
    }
    const char *const signos[] = {"  1 ", "  X ", "  2 "};
    for (int s = 0; s < 3; ++s)
        encabezado(doc, 3, 6 + s, QString::fromLatin1(signos[s]), ReportAlign::Right);
    // Rules under the sign headings, then after matches 4, 8, 11 and 14 and under the Pleno, at
    // the same breaks as the colour bands below.
    for (int fila : {3, 7, 11, 14, 17, 18})
        doc.setTableCell(P::LineBottom, fila, 6, fila, 8, Linea);
    doc.setTableCell(P::LineRight, 2, 5, 17, 5, Linea);
    const struct
    {
        int desde, hasta;
        quint32 color;
    } bandas[] = {{4, 7, 0xFFE2D9},
                  {8, 11, 0xC0FFFF},
                  {12, 14, 0xFFE2D9},
                  {15, 17, 0xC0FFFF},
                  {18, 18, 0xC0C0FF}};
    for (const auto &b : bandas)
        doc.setTableCell(P::BackColor, b.desde, 0, b.hasta, 8, b.color);

    // Match k, counted from 0, goes in row k + 4: the first in row 4, the fourteenth in row 17,
    // and the Pleno follows in row 18.
    for (int k = 0; k < 14; ++k) {
        const FilaInforme &f = datos.filas[k];
        texto(doc, k + 4, 1, f.numero);
        texto(doc, k + 4, 2, QStringLiteral(" ") + f.equipos);
        const char *const marca[] = {"1", "X", "2"};
        for (int s = 0; s < 3; ++s) {
            if (f.signos[s])
                texto(doc, k + 4, 3 + s, QString::fromLatin1(marca[s]));
        }
    }
    const FilaInforme &pleno = datos.filas[14];
    texto(doc, 18, 1, pleno.numero);
    texto(doc, 18, 2, QStringLiteral(" ") + pleno.equipos);
    texto(doc, 18, 3, pleno.golLocal);
    texto(doc, 18, 4, QStringLiteral("-"));
    texto(doc, 18, 5, pleno.golVisitante);

    const auto &c = cuentas.signos.cuenta;
    // When no work file is counted, the counts stay 0 and each match prints three zeros, because
    // Porcentajes does not divide for a zero count.
    for (int k = 0; k < 14; ++k) {
        const auto p = Porcentajes(c[0][k], c[1][k], c[2][k], cuentas.jugadas);
        for (int s = 0; s < 3; ++s)
            texto(doc, k + 4, 6 + s, QString::number(p[s]));
    }
}

// A table of the right-hand column: title, "Min" / "Max" and its labels.
void tablaMinMax(ReportDocument &doc, const QString &t, const QStringList &etiquetas)
{
    // One row more than there are labels, for "Min" / "Max" in row 1; the labels start in row 2.
    // The caller adds its limits and closes the table.
    empezarTabla(doc, QStringLiteral("<2030|^750|^750"), int(etiquetas.size()) + 1);
    titulo(doc, t);
    encabezado(doc, 1, 2, QStringLiteral("Min"), ReportAlign::Center);
    encabezado(doc, 1, 3, QStringLiteral("Max"), ReportAlign::Center);
    for (int i = 0; i < etiquetas.size(); ++i)
        texto(doc, i + 2, 1, etiquetas[i]);
}

void generales(ReportDocument &doc, const EstadoCondiciones &c, const AntesDeCerrar &antes)
{
    tablaMinMax(doc, QStringLiteral("Generales"),
                {QStringLiteral("Nº de Variantes"), QStringLiteral("Nº de Equis"),
                 QStringLiteral("Nº de Doses")});
    // An inactive condition still prints its table and labels, with the limits left blank.
    if (c.activas[CondGenerales] != 0) {
        // Pairs of limit in force and possible limit; equal ones print nothing. With MinV 2, a
        // MinVF of 4 prints 4 and a MinVF of 2 leaves the cell blank.
        const std::array<std::pair<int, int>, 3> minimos{
            {{c.MinVF, c.MinV}, {c.MinXF, c.MinX}, {c.Min2F, c.Min2}}};
        const std::array<std::pair<int, int>, 3> maximos{
            {{c.MaxVF, c.MaxV}, {c.MaxXF, c.MaxX}, {c.Max2F, c.Max2}}};
        for (int i = 0; i < 3; ++i) {
            texto(doc, i + 2, 2, TextoLimite(minimos[i].first, minimos[i].second, true));
            texto(doc, i + 2, 3, TextoLimite(maximos[i].first, maximos[i].second, true));
        }
    }
    doc.setTableCell(P::ForeColor, 2, 2, 4, 3, Boton);
    cerrar(doc, QStringLiteral("Generales"), antes);
}

void seguidos(ReportDocument &doc, const EstadoCondiciones &c, const AntesDeCerrar &antes)
{
    tablaMinMax(doc, QStringLiteral("Seguidos"),
                {QStringLiteral("Unos seguidos"), QStringLiteral("Equis seguidas"),
                 QStringLiteral("Doses seguidos"), QStringLiteral("Var. seguidas")});
    if (c.activas[CondSeguidos] != 0) {
        // The same pairing as in generales, but printed without the trailing blank.
        const std::array<std::pair<int, int>, 4> minimos{
            {{c.Min1SF, c.Min1S}, {c.MinXSF, c.MinXS}, {c.Min2SF, c.Min2S}, {c.MinVSF, c.MinVS}}};
        const std::array<std::pair<int, int>, 4> maximos{
            {{c.Max1SF, c.Max1S}, {c.MaxXSF, c.MaxXS}, {c.Max2SF, c.Max2S}, {c.MaxVSF, c.MaxVS}}};
        for (int i = 0; i < 4; ++i) {
            texto(doc, i + 2, 2, TextoLimite(minimos[i].first, minimos[i].second));
            texto(doc, i + 2, 3, TextoLimite(maximos[i].first, maximos[i].second));
        }
    }
    doc.setTableCell(P::ForeColor, 2, 2, 5, 3, Boton);
    cerrar(doc, QStringLiteral("Seguidos"), antes);
}

void interrupciones(ReportDocument &doc, const EstadoCondiciones &c, const AntesDeCerrar &antes)
{
    tablaMinMax(doc, QStringLiteral("Interrupciones"),
                {QStringLiteral("Totales"), QStringLiteral("Consecutivas")});
    const QString blanco = QStringLiteral(" ");
    if (c.activas[CondInterrupciones] != 0) {
        // Here the unrestricted values are fixed, 0 and 13, and not taken from the state as in the
        // tables above.
        if (c.MinInt != 0)
            texto(doc, 2, 2, QString::number(c.MinInt) + blanco);
        if (c.MaxInt < 13)
            texto(doc, 2, 3, QString::number(c.MaxInt) + blanco);
    }
    // This row belongs to another condition with its own activation, so either row can be filled
    // without the other. Both of its limits are printed whatever their values.
    if (c.activas[CondIntConsecutivas] != 0) {
        texto(doc, 3, 2, QString::number(c.MinIntC) + blanco);
        texto(doc, 3, 3, QString::number(c.MaxIntC) + blanco);
    }
    doc.setTableCell(P::ForeColor, 2, 2, 3, 3, Boton);
    cerrar(doc, QStringLiteral("Interrupciones"), antes);
}

void repeticiones(ReportDocument &doc, const EstadoCondiciones &c, const AntesDeCerrar &antes)
{
    empezarTabla(doc, QStringLiteral("<2030|^375|^375|^375|^375"), 3);
    titulo(doc, QStringLiteral("Repeticiones"));
    const char *const signos[] = {"1", "X", "2", "V"};
    for (int s = 0; s < 4; ++s)
        encabezado(doc, 1, s + 2, QString::fromLatin1(signos[s]), ReportAlign::Center);
    texto(doc, 2, 1, QStringLiteral("Nº de signos"));
    texto(doc, 3, 1, QStringLiteral("Máximo"));
    if (c.activas[CondRepeticiones] != 0) {
        const std::array<std::pair<int, int>, 4> valores{
            {{c.N1R, c.Max1R}, {c.NXR, c.MaxXR}, {c.N2R, c.Max2R}, {c.NVR, c.MaxVR}}};
        for (int s = 0; s < 4; ++s) {
            // A maximum of 0 leaves the whole column blank, including the number of signs.
            if (valores[s].second == 0)
                continue;
            texto(doc, 2, s + 2, QString::number(valores[s].first));
            texto(doc, 3, s + 2, QString::number(valores[s].second));
        }
    }
    doc.setTableCell(P::ForeColor, 2, 2, 3, 5, Boton);
    cerrar(doc, QStringLiteral("Repeticiones"), antes);
}

void sumas(ReportDocument &doc, const EstadoCondiciones &c, const AntesDeCerrar &antes)
{
    empezarTabla(doc, QStringLiteral("<500|>500|^575|^575|^575|100"), 18);
    titulo(doc, QStringLiteral("Sumas"), 4);
    const char *const signos[] = {"%1", "%X", "%2"};
    for (int s = 0; s < 3; ++s)
        encabezado(doc, 1, s + 3, QString::fromLatin1(signos[s]));
    // Match m stands in row m + 1, so the matches fill rows 2 to 15; row 16 stays empty and the
    // two sums go in row 17.
    for (int m = 1; m <= 14; ++m) {
        doc.setTableCell(P::Text, m + 1, 1, QString::number(m));
        doc.setTableCell(P::Align, m + 1, 1, int(ReportAlign::Right));
        doc.setTableCell(P::BackColor, m + 1, 2, m + 1, 5, m % 2 ? 0xC0E0FFu : 0xC0FFFFu);
    }
    encabezado(doc, 17, 2, QStringLiteral("Min"), ReportAlign::Left);
    encabezado(doc, 17, 4, QStringLiteral("Max"));
    // Without this condition the match numbers and headings are printed alone. The percentages
    // come from the state, not from the counted columns of the base table.
    if (c.activas[CondSumas] != 0) {
        for (int k = 0; k < 14; ++k) {
            for (int s = 0; s < 3; ++s)
                texto(doc, k + 2, s + 3, QString::number(c.PorcSignos(k, s)));
        }
        texto(doc, 17, 3, QString::number(c.SumaMin));
        texto(doc, 17, 5, QString::number(c.SumaMax));
    }
    doc.setTableCell(P::ForeColor, 2, 3, 15, 5, Boton);
    doc.setTableCell(P::ForeColor, 17, 3, Boton);
    doc.setTableCell(P::ForeColor, 17, 5, Boton);
    cerrar(doc, QStringLiteral("Sumas"), antes);
}

// "Parejas" and "Tríos": three blocks of sequences, by their first sign.
template <std::size_t N>
void secuencias(ReportDocument &doc, const QString &t, const std::array<const char *, N> &nombres,
                const std::array<quint8, N> &minimos, const std::array<quint8, N> &maximos,
                int (*tope)(int), bool activa, const AntesDeCerrar &antes)
{
    // N must be a multiple of 3 for the blocks to hold every sequence. With 27 sequences a block
    // has 9 and the table 11 rows: one of headings, 9 of sequences and a blank one at the end.
    constexpr int porBloque = int(N) / 3;
    const int filas = porBloque + 2;
    empezarTabla(doc,
                 QStringLiteral("<200|^730|^600|^600|200|^730|^600|^600|200|^730|^600|^600|200"),
                 filas);
    titulo(doc, t, 4);
    // A block takes four columns, a gap and then name, "Min" and "Max", so the names stand in
    // columns 2, 6 and 10.
    for (int b = 0; b < 3; ++b) {
        encabezado(doc, 1, 3 + 4 * b, QStringLiteral("Min"));
        encabezado(doc, 1, 4 + 4 * b, QStringLiteral("Max"));
    }
    for (int b = 0; b < 3; ++b) {
        for (int j = 0; j < porBloque; ++j) {
            doc.setTableCell(P::Bold, j + 2, 2 + 4 * b, true);
            doc.setTableCell(P::Text, j + 2, 2 + 4 * b,
                             QString::fromLatin1(nombres[b * porBloque + j]));
        }
    }
    for (int b = 0; b < 3; ++b)
        doc.setTableCell(P::ForeColor, 2, 3 + 4 * b, filas - 1, 4 + 4 * b, Boton);
    for (int b = 0; b < 3; ++b) {
        for (int fila = 2; fila < filas; ++fila)
            doc.setTableCell(P::BackColor, fila, 2 + 4 * b, fila, 4 + 4 * b,
                             fila % 2 ? 0xC0C0FFu : 0xDAFEDAu);
    }
    if (activa) {
        for (int i = 0; i < int(N); ++i) {
            // The remainder picks the row and the quotient the block: with 9 to a block, sequence
            // 10 goes in row 3 and its minimum in column 7.
            const int fila = i % porBloque + 2;
            const int columna = 3 + 4 * (i / porBloque);
            if (minimos[i] != 0)
                texto(doc, fila, columna, QString::number(minimos[i]));
            // The highest value differs from one sequence to another, so it is asked for by index;
            // a maximum equal to it restricts nothing and is not printed.
            if (maximos[i] != tope(i))
                texto(doc, fila, columna + 1, QString::number(maximos[i]));
        }
    }
    cerrar(doc, t, antes);
}

void comparaciones(ReportDocument &doc, const EstadoCondiciones &c, const AntesDeCerrar &antes)
{
    empezarTabla(doc, QStringLiteral("<530|^950|^950|^950|^950|300|<4430|530"), 16);
    titulo(doc, QStringLiteral("Comparaciones"), 4);
    doc.setTableCell(P::ColSpan, 1, 2, 4);
    encabezado(doc, 1, 2, QStringLiteral("Partidos que incluye"), ReportAlign::Center);
    const char *const listas[] = {"Col. A", "Col. B", "Col. C", "Col. D"};
    for (int l = 0; l < 4; ++l)
        encabezado(doc, 2, l + 2, QString::fromLatin1(listas[l]));
    encabezado(doc, 2, 7, QStringLiteral("Condiciones"));
    auto fondo = [](int fila) { return fila % 2 ? 0xC0FFFFu : 0xFDE6BDu; };
    for (int fila = 3; fila <= 16; ++fila)
        doc.setTableCell(P::BackColor, fila, 2, fila, 5, fondo(fila));
    for (int fila = 3; fila <= 10; ++fila)
        doc.setTableCell(P::BackColor, fila, 7, fondo(fila));
    doc.setTableCell(P::ForeColor, 3, 2, 16, 7, Boton);
    if (c.activas[CondComparaciones] != 0) {
        for (int l = 0; l < 4; ++l) {
            // The cap keeps the list from running past the rows meant for matches, whatever count
            // the state holds. The match lists are read from index 1.
            const int n = std::min<int>(c.CompNum[l], NumPartidos);
            for (int i = 1; i <= n; ++i)
                texto(doc, i + 2, l + 2, QString::number(c.CompPartidos[l][i]));
        }
        // Comparison i keeps row i + 3 even when earlier ones are inactive, so the blanks show
        // which comparisons are unused.
        for (int i = 0; i < NumFilasComparacion; ++i) {
            if (c.CompActiva[i] == 1)
                texto(doc, i + 3, 7, TextoComparacion(c, i));
        }
    }
    cerrar(doc, QStringLiteral("Comparaciones"), antes);
}

// Reads the row count back from the open table, so it needs no counter of its own but has to run
// before cerrar.
void aumentarFilas(ReportDocument &doc)
{
    doc.setTableCell(P::Rows, 0, 0, doc.tableCell(P::Rows, 0, 0).toInt() + 1);
}

void grupos(ReportDocument &doc, const EstadoCondiciones &c, const AntesDeCerrar &antes)
{
    // The five rows are three of headings, an empty fourth and the row of the first group.
    empezarTabla(doc, QStringLiteral("130|>400|<3300|^700|^700|^700|^700|^700|^700|^700|^700|130"),
                 5);
    titulo(doc, QStringLiteral("Grupos"), 4);
    doc.setTableCell(P::Bold, 1, 1, 3, 11, true);
    doc.setTableCell(P::Underline, 1, 1, 3, 11, true);
    doc.setTableCell(P::Align, 1, 3, int(ReportAlign::Right));
    doc.setTableCell(P::Text, 1, 3, QStringLiteral("Tolerancia Grupos fallados: "));
    const char *const signos[] = {"Unos", "Equis", "Doses", "Variantes"};
    for (int s = 0; s < 4; ++s) {
        doc.setTableCell(P::ColSpan, 2, 4 + 2 * s, 2);
        doc.setTableCell(P::Text, 2, 4 + 2 * s, QString::fromLatin1(signos[s]));
    }
    QStringList cabecera{QStringLiteral("Nº"), QStringLiteral("Partidos que incluye")};
    for (int s = 0; s < 4; ++s)
        cabecera << QStringLiteral("Min") << QStringLiteral("Max");
    for (int i = 0; i < cabecera.size(); ++i)
        doc.setTableCell(P::Text, 3, i + 2, cabecera[i]);
    // Written after the bold and underline given to the whole heading block, so that the tolerance
    // can be set back to plain; aligned left, it sits right after its label.
    doc.setTableCell(P::Text, 1, 4, QString::number(c.TolGrupos));
    doc.setTableCell(P::Align, 1, 4, int(ReportAlign::Left));
    doc.setTableCell(P::ForeColor, 1, 4, Boton);
    doc.setTableCell(P::Bold, 1, 4, false);
    doc.setTableCell(P::Underline, 1, 4, false);

    // Counts the groups printed, not the groups examined, so inactive ones leave no gap between
    // rows.
    int k = -1;
    // Capped at the last index so that the loop cannot run past the group arrays.
    const int ultimo = std::min(c.MaxGrup, NumGrupos - 1);
    for (int g = 0; g <= ultimo; ++g) {
        if (!c.GrupoActivo[g])
            continue;
        ++k;
        const int r = k + 5;
        doc.setTableCell(P::BackColor, r, 2, r, 11, k % 2 ? 0xF2FFF2u : 0xDBFFC8u);
        // The printed number is the group's own: with groups 0 and 2 active, rows 5 and 6 show 1
        // and 3.
        doc.setTableCell(P::Text, r, 2, QString::number(g + 1));
        for (int m = 0; m < NumPartidos; ++m) {
            if (!c.GrupoPartido(m, g))
                continue;
            // The cell itself collects the list: matches 1, 4 and 7 build up "1", "1-4" and
            // "1-4-7". In this loop the local name hides the callback parameter, which is used
            // again only at the end.
            const QString antes = doc.tableCell(P::Text, r, 3).toString();
            const QString numero = QString::number(m + 1);
            doc.setTableCell(P::Text, r, 3,
                             antes.isEmpty() ? numero : antes + QStringLiteral("-") + numero);
        }
        // The order of these eight pairs is the order of columns 4 to 11, two for each sign
        // heading.
        const std::array<std::pair<int, int>, 8> limites{{{c.GrupoMin1F[g], c.GrupoMin1[g]},
                                                          {c.GrupoMax1F[g], c.GrupoMax1[g]},
                                                          {c.GrupoMinXF[g], c.GrupoMinX[g]},
                                                          {c.GrupoMaxXF[g], c.GrupoMaxX[g]},
                                                          {c.GrupoMin2F[g], c.GrupoMin2[g]},
                                                          {c.GrupoMax2F[g], c.GrupoMax2[g]},
                                                          {c.GrupoMinVF[g], c.GrupoMinV[g]},
                                                          {c.GrupoMaxVF[g], c.GrupoMaxV[g]}}};
        for (int i = 0; i < 8; ++i)
            texto(doc, r, 4 + i, TextoLimite(limites[i].first, limites[i].second));
        // Adds the row for the next group in advance, so the table always ends with one empty row
        // after the last group.
        aumentarFilas(doc);
    }
    // The last row used, or row 4 when no group was active, so the block formatted below is never
    // upside down.
    const int r = k + 5;
    doc.setTableCell(P::FontSize, 4, 3, r, 3, 9);
    doc.setTableCell(P::ForeColor, 4, 3, r, 11, Boton);
    cerrar(doc, QStringLiteral("Grupos"), antes);
}

void aciertos(ReportDocument &doc, const EstadoCondiciones &c, const AntesDeCerrar &antes)
{
    // Fourteen sign columns take positions 3 to 16 and the four limits 17 to 20. The widths add up
    // to 9560, the same as in the groups table, so both tables end at the same right edge.
    QString formato = QStringLiteral("130|>400|");
    for (int m = 0; m < NumPartidos; ++m)
        formato += QStringLiteral("^450|");
    formato += QStringLiteral("^650|^650|^650|^650|130");
    empezarTabla(doc, formato, 5);
    titulo(doc, QStringLiteral("Aciertos"), 4);
    doc.setTableCell(P::Bold, 1, 1, 3, 20, true);
    doc.setTableCell(P::Underline, 1, 1, 3, 20, true);
    // The label covers columns 3 to 12, which is why the tolerance is written in column 13.
    doc.setTableCell(P::ColSpan, 1, 3, 10);
    doc.setTableCell(P::Align, 1, 3, int(ReportAlign::Right));
    doc.setTableCell(P::Text, 1, 3, QStringLiteral("Tolerancia Grupos de Aciertos fallados: "));
    doc.setTableCell(P::ColSpan, 2, 3, 14);
    doc.setTableCell(P::Text, 2, 3, QStringLiteral("Pronóstico de cada Partido"));
    doc.setTableCell(P::ColSpan, 2, 17, 2);
    doc.setTableCell(P::Text, 2, 17, QStringLiteral("Aciertos"));
    doc.setTableCell(P::ColSpan, 2, 19, 2);
    doc.setTableCell(P::Text, 2, 19, QStringLiteral("Fallos"));
    // One number column, 14 matches and four limits make 19 headings, written from column 2 to
    // column 20.
    QStringList cabecera{QStringLiteral("Nº")};
    for (int m = 1; m <= NumPartidos; ++m)
        cabecera << QString::number(m);
    cabecera << QStringLiteral("Min") << QStringLiteral("Max") << QStringLiteral("Min")
             << QStringLiteral("Max");
    for (int i = 0; i < cabecera.size(); ++i)
        doc.setTableCell(P::Text, 3, i + 2, cabecera[i]);
    doc.setTableCell(P::Text, 1, 13, QString::number(c.TolAciertos));
    doc.setTableCell(P::Align, 1, 13, int(ReportAlign::Left));
    doc.setTableCell(P::ForeColor, 1, 13, Boton);
    doc.setTableCell(P::Bold, 1, 13, false);
    doc.setTableCell(P::Underline, 1, 13, false);

    // Rows follow the same scheme as in grupos: active groups close up from row 5, and each one
    // adds the row for the next.
    int k = -1;
    const int ultimo = std::min(c.MaxAGrup, NumGrupos - 1);
    for (int h = 0; h <= ultimo; ++h) {
        if (!c.AciertoActivo[h])
            continue;
        ++k;
        const int r = k + 5;
        doc.setTableCell(P::BackColor, r, 2, r, 20, k % 2 ? 0xF2FBFFu : 0xC0E0FFu);
        doc.setTableCell(P::Text, r, 2, QString::number(h + 1));
        // Matches outside the group give empty text, and texto leaves their cells alone.
        for (int m = 0; m < NumPartidos; ++m)
            texto(doc, r, m + 3, TextoAcierto(c.AciertoSignos(m, h)));
        // Hits first and failures second, to fall under the two spanned headings of row 2.
        const std::array<std::pair<int, int>, 4> limites{{{c.AciertoMinF[h], c.AciertoMin[h]},
                                                          {c.AciertoMaxF[h], c.AciertoMax[h]},
                                                          {c.FalloMinF[h], c.FalloMin[h]},
                                                          {c.FalloMaxF[h], c.FalloMax[h]}}};
        for (int i = 0; i < 4; ++i)
            texto(doc, r, 17 + i, TextoLimite(limites[i].first, limites[i].second));
        aumentarFilas(doc);
    }
    const int r = k + 5;
    doc.setTableCell(P::FontSize, 4, 3, r, 16, 8);
    doc.setTableCell(P::ForeColor, 4, 3, r, 20, Boton);
    cerrar(doc, QStringLiteral("Aciertos"), antes);
}

} // namespace

PreviewDescriptor descriptor()
{
    PreviewDescriptor d;
    d.caption = QStringLiteral("Corvanta [Condiciones]");
    d.objectName = Vista.text();
    d.helpContext = 410;
    d.modal = false;
    d.window = QSize(13230, 9525);
    // The preview ends at 120 + 9375 = 9495, to the left of the buttons, which start at 10560.
    d.preview = QRect(120, 120, 9375, 9255);
    d.buttonsLeft = 10560;
    d.buttonTops = {7965, 8400, 8835};
    d.button = QSize(1455, 325);
    return d;
}

// Copies by value, so later changes in the main window do not reach a document already being drawn
// from the result.
DatosInforme Datos(EstadoPrincipal &principal)
{
    DatosInforme d;
    const EstadoCombinacion &estado = principal.estado();
    d.nombre = estado.nombre();
    const DatosJornada jornada = principal.datosJornada();
    d.jornada = jornada.jornada;
    d.fecha = jornada.fecha;
    const PronosticoBase &base = principal.base();
    for (int fila = 0; fila < PronosticoBase::Filas; ++fila) {
        FilaInforme &f = d.filas[fila];
        f.numero = QString::number(fila + 1);
        f.equipos = TextoPartido(base, fila);
        // The forecast rows up to Partidos have signs; the one after them has goals, so its three
        // signs stay false.
        if (fila < PronosticoBase::Partidos) {
            for (int s = 0; s < 3; ++s)
                f.signos[s] = base.marcado(fila, s);
        } else {
            const QChar local = base.gol(0);
            const QChar visitante = base.gol(1);
            // A null character is turned into an empty string on purpose: a string built from it
            // would have length 1, and texto would write it.
            f.golLocal = local.isNull() ? QString() : QString(local);
            f.golVisitante = visitante.isNull() ? QString() : QString(visitante);
        }
    }
    d.condiciones = principal.condiciones();
    d.NumRegCnd = estado.NumRegCnd;
    d.NumColCnd = estado.NumColCnd;
    d.NumRegRed = estado.NumRegRed;
    d.NumColRed = estado.NumColRed;
    // A level counts as shown once it has a value, even 0. Index 0 stands for 13, the order
    // TextoNivel reads.
    for (int n = 0; n < EstadoCombinacion::NumNiveles; ++n)
        d.niveles[n] = estado.reducidas(n).has_value();
    d.archivoCombinacion = estado.ArchivoCombinacion;
    d.carpetaTrabajo = RutaTrabajo();
    d.precio = PrecioApuesta();
    return d;
}

// The order of the calls matters: each table is placed from the Y where the previous one ended or
// from a height remembered earlier, so moving one shifts those after it.
void Contenido(ReportDocument &doc, const DatosInforme &datos, QWidget *parent,
               const AntesDeCerrar &antes)
{
    const EstadoCondiciones &c = datos.condiciones;
    doc.startDoc();
    doc.setPaperSize(9);
    doc.setMarginLeft(1200);
    doc.setMarginTop(1400);
    doc.setFooter(QStringLiteral("||Página %d"));
    doc.setHeader(QStringLiteral("||Jornada: ") + datos.jornada + QStringLiteral("    Fecha: ") +
                  datos.fecha + QStringLiteral("    "));
    doc.setHeaderFont(QStringLiteral("Arial"), 9);
    doc.setFontName(QStringLiteral("Arial"));

    doc.setFontBold(true);
    doc.setTextColor(AzulMarino);
    doc.setFontSize(16);
    doc.setFontUnderline(true);
    doc.paragraph(QStringLiteral("Corvanta - Condiciones de la Combinación"));
    doc.setFontSize(10);
    doc.setFontBold(false);
    doc.setFontUnderline(false);
    doc.paragraph(QStringLiteral("Jornada: ") + datos.jornada + QStringLiteral("    Fecha: ") +
                  datos.fecha + QStringLiteral("    Nombre: ") + datos.nombre);

    // May print a line of its own, so the top of the tables is measured only afterwards.
    const Cuentas cuentas = datosPrevios(doc, datos, parent);
    // Remembered before lineaProducto moves the current Y down to the foot of the page.
    const int y0 = int(std::lround(doc.currentY() + 100));
    lineaProducto(doc);
    doc.setCurrentY(y0);
    doc.setFontSize(10);
    doc.setTableBorder(TableBorder::Frame);
    doc.setTableBorderWidths(30, 30, 30);

    quinielaBase(doc, datos, cuentas);
    cerrar(doc, QStringLiteral("Quiniela Base"), antes);
    // Back to the top of the base table, with the margin moved right, so that the next four tables
    // are stacked beside it.
    doc.setCurrentY(y0);
    doc.setMarginLeft(7255);
    generales(doc, c, antes);
    doc.setCurrentY(doc.currentY() + 88);
    seguidos(doc, c, antes);
    doc.setCurrentY(doc.currentY() + 88);
    interrupciones(doc, c, antes);
    doc.setCurrentY(doc.currentY() + 80);
    repeticiones(doc, c, antes);

    // Measured under the last right-hand table; "Sumas" and "Parejas" both start at this height.
    const int y1 = int(std::lround(doc.currentY() + 135));
    doc.setCurrentY(y1);
    doc.setMarginLeft(1200);
    sumas(doc, c, antes);
    doc.setCurrentY(y1);
    // "Sumas" is 2825 wide and ends at 4025, so this margin leaves 165 between the two tables.
    doc.setMarginLeft(4190);
    // The function passed gives each pair's untouched maximum; the triples below have their own,
    // since theirs are different limits.
    secuencias(doc, QStringLiteral("Parejas"), Parejas, c.MinPareja, c.MaxPareja,
               maximoIntactoPareja, c.activas[CondParejas] != 0, antes);
    doc.setCurrentY(doc.currentY() + 80);
    secuencias(doc, QStringLiteral("Tríos"), Trios, c.MinTrio, c.MaxTrio, maximoIntactoTrio,
               c.activas[CondTrios] != 0, antes);
    // The height comes from the bottom of "Tríos", the last table drawn, while the margin returns
    // to the left edge.
    doc.setCurrentY(doc.currentY() + 120);
    doc.setMarginLeft(1200);
    comparaciones(doc, c, antes);

    doc.newPage();
    // Printed again because it belongs to each page; the size and the height it changes are set
    // right after it.
    lineaProducto(doc);
    doc.setFontSize(10);
    doc.setCurrentY(1200);
    for (int i = 0; i < 3; ++i)
        doc.paragraph(QString());
    doc.setMarginLeft(1200);
    grupos(doc, c, antes);
    doc.setCurrentY(doc.currentY() + 120);
    aciertos(doc, c, antes);
    doc.endDoc();
}

// The data are gathered inside the callback, so the document shows the state at the time it is
// built. The window is not modal and the callback holds principal by reference, so principal must
// outlive any use of it.
PreviewWindow *Mostrar(EstadoPrincipal &principal, QWidget *parent)
{
    return PreviewWindow::display(
        descriptor(),
        [&principal, parent](ReportDocument &doc) { Contenido(doc, Datos(principal), parent); },
        parent);
}

} // namespace InformeCondiciones
