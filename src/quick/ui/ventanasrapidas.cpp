/*
 * Holds what the quick-combination windows share: the filling of the reductions table, the look
 * and buttons of the wizards, and the rules of their price and columns boxes. An amount typed in
 * the price box is turned into columns and handed to the window through a callback, so these
 * functions know nothing of the window's own fields. Leaving the box goes through
 * RevisarCajaImporte, which a window can also call before a run. The windows call LimitarColumnas
 * from their own handler of the columns box.
 */
#include "ventanasrapidas.h"

#include "common/numberformat.h"
#include "common/pasosprincipal.h"
#include "common/precioapuesta.h"
#include "platform/number.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowkeys.h"
#include "quick/importe.h"
#include "quick/tablareducciones.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>

// The grid must already have its final width, because column 1 is sized from it. Columns 5 and 6
// have no width: they carry the triples and doubles of each row as hidden data.
void LlenarTablaReducciones(Grid &grid, bool conCasillas)
{
    grid.setCols(7);
    grid.setRows(2);
    grid.setFixedRows(2);
    grid.setFixedCols(0);
    grid.setColWidth(0, conCasillas ? 390 : 0);
    grid.setColWidth(2, 795);
    grid.setColWidth(3, 855);
    grid.setColWidth(4, 795);
    grid.setColWidth(5, 0);
    grid.setColWidth(6, 0);
    const int barra = pixelsToTwips(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int ancho = pixelsToTwips(grid.width());
    // Column 1 takes what the others and the scroll bar leave, and at least 600. In a grid 5775
    // wide without check boxes and with a bar of 255, that is 5775 - 2385 - 255 - 90 = 3045. The
    // 90 also absorbs the 60 twips by which column 3 is wider than 795.
    grid.setColWidth(1, std::max(600, ancho - grid.colWidth(0) - 3 * 795 - barra - 90));

    grid.setText(0, 0, QStringLiteral(" "));
    grid.setText(1, 0, QStringLiteral(" "));
    grid.setText(0, 1, QStringLiteral("Combinaciones"));
    grid.setText(1, 1, QStringLiteral("Combinaciones"));
    for (int c = 2; c <= 5; ++c)
        grid.setText(0, c, QString::fromUtf8("Nº de apuestas reducidas"));
    grid.setText(1, 2, QStringLiteral("Al 13"));
    grid.setText(1, 3, QStringLiteral("Al 12"));
    grid.setText(1, 4, QStringLiteral("Al 11"));
    // The first two headings are two rows tall; the third lies across "Al 13", "Al 12" and "Al
    // 11".
    grid.setSpan(0, 0, 2, 1);
    grid.setSpan(0, 1, 2, 1);
    grid.setSpan(0, 2, 1, 3);
    for (int c = 2; c <= 4; ++c)
        grid.setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 1; c <= 4; ++c) {
        grid.setCellAlignment(0, c, Qt::AlignCenter);
        grid.setCellAlignment(1, c, Qt::AlignCenter);
    }

    using namespace TablaReducciones;
    for (int f = 0; f < NumFilas; ++f) {
        const Fila &fila = Filas()[f];
        // Tabs separate the cells, and the leading one leaves column 0 empty. The four texts go in
        // with one arg call, so a percent sign in a label can't be taken for a placeholder; the
        // two numbers then fill %5 and %6.
        grid.addItem(QStringLiteral("\t%1\t%2\t%3\t%4\t%5\t%6")
                         .arg(QString::fromUtf8(fila.etiqueta), TextoApuestas(f, 0),
                              TextoApuestas(f, 1), TextoApuestas(f, 2))
                         .arg(fila.triples)
                         .arg(fila.dobles));
        // Added rows come after the two heading rows, and level 0 is column 2 ("Al 13"), hence
        // both offsets of 2.
        for (int k = 0; k < NumNiveles; ++k)
            grid.setCellBold(f + 2, k + 2, Negrita(f, k));
    }
}

// Call it before the window is shown, since setting the flags hides a visible widget. The window
// has to be created with new: closing deletes it, and pointers to it kept elsewhere are then no
// longer valid.
void PrepararAsistente(QWidget &ventana)
{
    // A tool window stays above the main window that owns it, and under any window opened
    // after it, such as a listing from the menu.
    ventana.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    ventana.setAttribute(Qt::WA_ShowWithoutActivating);
    ventana.setAttribute(Qt::WA_DeleteOnClose);
    ventana.setFixedSize(twipsToPixels(6510), twipsToPixels(7215));
}

void ResaltarTitulo(QLabel &titulo)
{
    QFont f = titulo.font();
    f.setBold(true);
    f.setUnderline(true);
    f.setPointSizeF(14);
    titulo.setFont(f);
    titulo.setStyleSheet(QStringLiteral("color: blue"));
    titulo.setAlignment(Qt::AlignCenter);
}

// Creates the buttons as children of the window and writes each pointer into the caller's member.
// principal and corriendo are captured by reference and read at the click, so both must live as
// long as the buttons can be pressed; a copy of corriendo would keep its value from the
// construction.
void CrearBotonesAsistente(QWidget &ventana, const std::array<QPushButton **, 4> &botones,
                           const std::function<QRect(int)> &posicion, PasosPrincipal &principal,
                           const bool &corriendo, bool esperar, int ayuda)
{
    const ControlName<QPushButton> nombres[] = {
        BotonesAsistente::botonGenerar, BotonesAsistente::botonEstadisticas,
        BotonesAsistente::botonAyuda, BotonesAsistente::botonSalir};
    const char *const textos[] = {"&Generar", "&Estadísticas", "Ay&uda", "&Salir"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(textos[i]), &ventana);
        setControlName(b, nombres[i]);
        b->setGeometry(posicion(i));
        *botones[size_t(i)] = b;
    }
    setKeyRole(*botones[2], KeyRole::Help);
    setKeyRole(*botones[3], KeyRole::Escape);
    QObject::connect(*botones[1], &QPushButton::clicked, &ventana,
                     [&principal, &corriendo, esperar] {
                         if (!corriendo)
                             principal.MostrarEstadisticas(esperar);
                     });
    QObject::connect(*botones[2], &QPushButton::clicked, &ventana,
                     [&ventana, ayuda] { showHelp(&ventana, ayuda); });
    QObject::connect(*botones[3], &QPushButton::clicked, &ventana, [&ventana, &corriendo] {
        if (!corriendo)
            ventana.close();
    });
}

// corriendo stays true until the message call returns, so Salir and Estadísticas do nothing
// meanwhile, and is cleared before the window is asked to close.
void TerminarAsistente(QWidget &ventana, QLabel &espera, bool &corriendo)
{
    espera.hide();
    Messages::information(&ventana,
                          QStringLiteral("Proceso terminado. Ya puede imprimir sus boletos"));
    corriendo = false;
    ventana.close();
}

QString TextoPrecio(double euros)
{
    // The pattern has English separators but the text comes out with Spanish ones: 1234.5 gives
    // "1.234,50 €".
    return formatNumber(euros, u"#,##0.00") + QString::fromUtf8(" €");
}

// The callback is copied into both connections, which last as long as the box, so what it captures
// must live that long too. textEdited fires only for the player's edits: prices written by code
// don't change the columns. An amount that pays for no bets yet leaves the columns as they were.
void PrepararCajaImporte(QLineEdit &caja, const ColumnasDeCaja &columnas)
{
    caja.setAlignment(Qt::AlignRight);
    setBoxRule(caja, BoxKind::Amount);
    // The keys stay as typed until the player leaves the box: shown in the currency format at
    // every key, a point would have to mean the cents before the digits after it tell whether
    // they are cents ("1.5") or thousands ("1.500").
    QObject::connect(&caja, &QLineEdit::textEdited, &caja, [columnas](const QString &texto) {
        if (const std::optional<qint64> n = ColumnasDelImporte(texto, PrecioApuesta()))
            columnas(*n);
    });
    QObject::connect(&caja, &QLineEdit::editingFinished, &caja,
                     [&caja, columnas] { RevisarCajaImporte(caja, columnas); });
}

// The flag is shared by all price boxes. While one check is under way, a nested one returns true
// without touching anything, and the rollback lowers the flag on each way out.
bool RevisarCajaImporte(QLineEdit &caja, const ColumnasDeCaja &columnas)
{
    // The message takes the focus from the box, which would check it again.
    static bool revisando = false;
    if (revisando)
        return true;
    const RevisionImporte r = RevisarImporte(caja.text(), PrecioApuesta());
    const QScopedValueRollback<bool> enCurso(revisando, true);
    // With neither columns nor a message, both boxes stay as they are. Otherwise the columns are
    // set, or emptied when there are none, before the message shows, so the player sees the result
    // behind it.
    if (r.columnas || !r.aviso.isEmpty()) {
        columnas(r.columnas);
        caja.setText(r.mostrado);
    }
    if (r.aviso.isEmpty())
        return true;
    Messages::information(caja.window(), r.aviso);
    caja.setFocus();
    return false;
}

// There are 3^14 = 4,782,969 columns, three signs for 14 matches; 4782970 becomes 4782969. An
// empty box is accepted. True means the text was replaced, and a caller connected to textChanged
// has then already been called again for the new text, so it should stop there.
bool LimitarColumnas(QLineEdit &caja)
{
    // Digits typed on past the limit are told once, as keys a box refuses are.
    constexpr const char *Dicho = "corvantaColumnasDichas";
    if (caja.text().isEmpty() || readNumber(caja.text(), int(ColumnasPosibles))) {
        caja.setProperty(Dicho, false);
        return false;
    }
    caja.setText(QString::number(ColumnasPosibles));
    if (!caja.property(Dicho).toBool())
        Messages::notice(&caja, QStringLiteral("Una quiniela no tiene más de 4.782.969 columnas "
                                               "distintas: se juegan todas."));
    caja.setProperty(Dicho, true);
    return true;
}
