/*
 * Drives the syndicate windows as a user would and compares their figures with what their
 * printable documents paint and with the text of the saved PDF. abrir() creates a syndicate's
 * files the first time and opens its window; vista() presses a preview button and, while the modal
 * preview is up, records its document and saves the PDF. The helpers then look texts up by
 * position, since a painted document has no cells. FakeUi supplies the answers to dialogs and
 * menus, so each one is queued before the click that needs it. The temporary folder is shared by
 * the tests, which keep apart by syndicate name.
 */
#include "common/recordfile.h"
#include "documentopintado.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/previewwindow.h"
#include "platform/ui/reportdocument.h"
#include "platform/ui/reportoutput.h"
#include "platform/ui/windowkeys.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/registrospena.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"
#include "syndicates/hojajornada.h"
#include "syndicates/informes.h"
#include "syndicates/pena.h"
#include "syndicates/ui/dialogopena.h"
#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/ventanaimportarparticipes.h"
#include "syndicates/ui/ventanainformeapostante.h"
#include "syndicates/ui/ventanainformepena.h"
#include "syndicates/ui/ventanapena.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

using Pena = VentanaPena::Controles;
using Dialogo = DialogoPena::Controles;
using InformeDePena = VentanaInformePena::Controles;
using InformeDeApostante = VentanaInformeApostante::Controles;
using Importar = VentanaImportarParticipes::Controles;

namespace {

const QString Etiqueta = QStringLiteral("Temporada 14/15");
// Its 49 characters exceed the 35 that the page heading of the syndicate report keeps, so the cut
// gets tested as well.
const QString Largo = QStringLiteral("PEÑA DE LOS AMIGOS DEL BAR DE LA ESQUINA DE ABAJO");

// Returns the cells of one row as shown. Row 0 holds the headings, so data starts at row 1 and an
// empty grid has one row.
QStringList fila(const Grid *g, int f)
{
    QStringList out;
    for (int c = 0; c < g->cols(); ++c)
        out << g->text(f, c);
    return out;
}

// The texts of a report's value boxes, in their array order.
template <class Informe> QStringList valoresDe(const Informe *informe, int cuantos)
{
    QStringList valores;
    // The boxes are one indexed control, read from 0. The caller says how many to take: 6 for a
    // syndicate, 5 for a member, or 4 to leave out the member's percentage.
    for (int k = 0; k < cuantos; ++k)
        valores << control(informe, Informe::Controles::casillasValores, k)->text();
    return valores;
}

// True when the text fits the label at its current font and size. A label cuts what does not fit
// without changing text(), so comparing strings would not notice.
bool enteroEn(const QLabel *l)
{
    return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width();
}

// The line edit draws its text inside its frame and a margin of two pixels a side.
bool enteroEn(const QLineEdit *e)
{
    // The frame is taken off on both sides, and the 4 is the two-pixel margin twice. With a frame
    // of 2, a 100-pixel box leaves 100 - 4 - 4 = 92 for the text.
    const int marco = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    return e->fontMetrics().horizontalAdvance(e->text()) <=
           e->contentsRect().width() - 2 * marco - 4;
}

// Labels paint their text with the WindowText role; the line edits looked at further down use Text
// instead.
QColor colorDe(const QLabel *l)
{
    return l->palette().color(QPalette::WindowText);
}

QString pdfTexto(const QString &pdf, int *paginas)
{
    // Needs the pdfinfo and pdftotext programs. If pdfinfo prints no "Pages:" line, *paginas keeps
    // its value, which is why the callers start it at 0: a PDF that was not written then fails the
    // page check.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(kLongWaitMs);
    for (const QString &l : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (l.startsWith(QLatin1String("Pages:")))
            *paginas = l.mid(6).trimmed().toInt();
    QProcess p;
    // The final "-" sends the text to standard output instead of a file next to the PDF.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(kLongWaitMs);
    // Runs of blanks come out as the layout places the words.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The texts painted on one line, left to right, between two heights.
QStringList enLinea(const DocumentoPintado &d, double y, double x1 = 0, double x2 = 1e9)
{
    QList<DocumentoPintado::Texto> t;
    // Texts whose heights differ by less than one unit count as the same line. The range takes x1
    // and leaves out x2, so 0 to 6600 gives the left part of a line and a start of 6601 the right
    // part.
    for (const auto &x : d.textos)
        if (qAbs(x.punto.y() - y) < 1 && x.punto.x() >= x1 && x.punto.x() < x2)
            t.append(x);
    // Texts are kept in the order they were painted, which need not run from left to right.
    std::sort(t.begin(), t.end(),
              [](const auto &a, const auto &b) { return a.punto.x() < b.punto.x(); });
    QStringList out;
    for (const auto &x : t)
        out << x.texto;
    return out;
}

// The height of the lowest line that paints this text: a detail row below its summary.
double ultimaLinea(const DocumentoPintado &d, const QString &texto)
{
    // Heights grow downwards, so the largest one is the lowest line. If the text was not painted
    // the result is -1, enLinea finds nothing there and the caller's comparison fails.
    double y = -1;
    for (const auto &x : d.textos)
        if (x.texto == texto)
            y = qMax(y, x.punto.y());
    return y;
}

} // namespace

// The season and member reports, their windows and the three printable documents.
class TestInformesVentanas : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_ruta;
    QString m_temporada;

    QString raiz(const QString &corto) const { return m_temporada + u'/' + corto; }

    VentanaPena *abrir(const QString &corto, const QString &nombre,
                       const QList<RegParticipe> &socios = {},
                       const QList<RegJornadaPena> &jornadas = {})
    {
        // Members and jornadas are written only when the syndicate does not exist yet. On a later
        // call with the same short name they are ignored and the window shows what is on disk,
        // which lets a test close the window and check what was saved.
        if (!pena::ExistePena(raiz(corto))) {
            pena::TextosCabecera t;
            t[0] = nombre;
            t[1] = corto;
            pena::CrearPena(raiz(corto), pena::CabeceraDe(t, QStringLiteral("14-15")));
            // The member file is written even for an empty list, before the window opens and reads
            // it.
            writeRecords(pena::ArchivoParticipes(raiz(corto)), socios);
            for (const RegJornadaPena &r : jornadas)
                pena::EscribirJornada(raiz(corto), r.Jornada, r);
        }
        return VentanaPena::abrir(raiz(corto), pena::LeerCabecera(raiz(corto)),
                                  {nullptr, m_ruta, Etiqueta, {}, {}});
    }

    // Runs the modal preview the click opens: checks it, saves its PDF, and hands back what
    // its document painted and the PDF's text.
    DocumentoPintado vista(FakeUi &ui, QPushButton *boton, const QString &forma,
                           const QString &titulo, QString *texto, int *paginas)
    {
        const QString pdf = m_dir.filePath(forma + QStringLiteral(".pdf"));
        // Previews of the same form share one file name. Removing the old PDF keeps a save that
        // fails from passing with the previous document's text.
        QFile::remove(pdf);
        DocumentoPintado pintado;
        // The function runs while click() below is blocked in the modal preview, so it has to be
        // registered first and must close the dialog itself. The cast relies on that dialog being
        // a PreviewWindow.
        ui.modal([&](QDialog &d) {
              auto &w = static_cast<PreviewWindow &>(d);
              // The checks sit in a lambda of their own because a failed QCOMPARE returns without
              // a value, which a function returning int does not allow. It also means that after a
              // failure the preview is still saved and closed, and the click comes back.
              [&] {
                  QCOMPARE(w.objectName(), forma);
                  QCOMPARE(w.windowTitle(), titulo);
                  QVERIFY(w.isModal());
                  // Each preview opens the help page of the report it shows.
                  const int ayuda = forma == DocumentosPena::VistaInformePena.text()
                                        ? DocumentosPena::AyudaInformePena
                                    : forma == DocumentosPena::VistaApostantes.text()
                                        ? DocumentosPena::AyudaVistaApostantes
                                        : DocumentosPena::AyudaPenas;
                  QCOMPARE(w.descriptor().helpContext, ayuda);
                  QCOMPARE(helpContext(&w), ayuda);
              }();
              // Painted before quit(), while the window and its document are still there; the
              // record is what the caller looks at afterwards.
              pintado = pintar(w.document());
              w.savePdf();
              w.quit();
              return int(w.result());
          }).saveFile(pdf);
        // Returns only once the preview has closed, so by then the PDF has been saved and can be
        // read.
        boton->click();
        *texto = pdfTexto(pdf, paginas);
        return pintado;
    }

private slots:
    void initTestCase()
    {
        m_ruta = m_dir.path();
        // The season folder must exist before abrir() creates syndicates inside it.
        m_temporada = pena::CarpetaTemporadaPena(m_ruta, Etiqueta);
        pena::CrearCarpetaPrivada(m_temporada);
    }

    // Runs after every test and every data row, so abierta() cannot return a report window left
    // over from an earlier one.
    void cleanup() { cerrarTodo(); }

    void syndicateReportAndItsDocument()
    {
        FakeUi ui;
        VentanaPena *v = abrir(
            "rentable", Largo, {},
            {jugada(9, 10, 7.5f, 0, 20), cobrada(2, 8, 52.5f, 100, 30), cobrada(5, 0, 0, 500, 0)});
        control(v, Pena::botonInformePena)->click();
        VentanaInformePena *i = VentanaInformePena::abierta();
        QVERIFY(i);
        QCOMPARE(i->objectName(), QStringLiteral("Form38"));
        QCOMPARE(i->windowTitle(), QStringLiteral("Corvanta [Informe Peña]"));
        QVERIFY(!i->isModal());
        QCOMPARE(control(i, InformeDePena::etiquetaPena)->text(), Largo);
        QCOMPARE(control(i, InformeDePena::etiquetasTitulo, 0)->text(),
                 QStringLiteral("Informe sobre rentabilidad de la Peña, Temporada 14-15"));
        // Jornada 5 has no columns and does not count. That leaves 2 jornadas, 60,00 invested,
        // 100,00 obtained and 50,00 of expenses: 100 - 60 - 50 = -10,00, and -10 / 60 = -16,67%.
        // The blank at the end is part of each box's text.
        QCOMPARE(valoresDe(i, 6),
                 (QStringList{"2 ", "60,00 ", "100,00 ", "-10,00 ", "-16,67% ", "50,00 "}));
        QCOMPARE(colorDe(control(i, InformeDePena::casillasValores, 3)), QColor(192, 0, 0));
        const Grid *g = control(i, InformeDePena::rejillaJornadas);
        // The heading and two jornadas, sorted by number although 9 was written before 2.
        QCOMPARE(g->rows(), 3);
        QCOMPARE(fila(g, 0),
                 (QStringList{"Jornada", "Invertido", "Obtenido", "Gastos", "Resultado"}));
        QCOMPARE(fila(g, 1), (QStringList{"2", "52,50", "100,00", "30,00", "17,50"}));
        QCOMPARE(fila(g, 2), (QStringList{"9", "7,50", "0,00", "20,00", "-27,50"}));

        QString texto;
        int paginas = 0;
        const DocumentoPintado d = vista(
            ui, control(i, InformeDePena::botonVisor), DocumentosPena::VistaInformePena.text(),
            QStringLiteral("Corvanta [Informe Peña]"), &texto, &paginas);
        // The page heading keeps 35 characters of the name, which here ends in the middle of a
        // word: "PEÑA DE LOS AMIGOS DEL BAR DE LA ES". The full name is still painted in the body,
        // checked just after.
        const QString cabecera = Largo.left(35).trimmed() + QStringLiteral("  Temp. 14-15");
        QVERIFY(d.texto(cabecera));
        QVERIFY(d.texto(Largo));
        QVERIFY(d.texto(QStringLiteral("Corvanta(https://www.velmoro.example/corvanta)")));
        QVERIFY(d.texto(QStringLiteral("Página 1")));
        QCOMPARE(d.texto(QStringLiteral("Corvanta - Peñas"))->color, QColor(0, 0, 128));
        QCOMPARE(d.texto(QStringLiteral("Ganancia/Pérdida total (euros)"))->color,
                 QColor(0, 0, 128));
        const QColor boton = QGuiApplication::palette().color(QPalette::ButtonText);
        // The percentage is painted without the blank that its box on screen has at the end, and
        // in the ordinary text colour even for a loss.
        QCOMPARE(d.texto(QStringLiteral("-16,67%"))->color, boton);
        // Jornadas from body row 4, alternating, two empty rows after them.
        const auto *j2 = d.texto(QStringLiteral("17,50"));
        const auto *j9 = d.texto(QStringLiteral("-27,50"));
        QVERIFY(j2 && j9);
        QCOMPARE(j2->color, boton);
        QCOMPARE(enLinea(d, j2->punto.y()),
                 (QStringList{"2", "52,50", "100,00", "30,00", "17,50"}));
        // A text's point lies on its baseline, so 20 units higher falls inside the same cell and
        // gives the row's background.
        QCOMPARE(d.fondo(j2->punto - QPointF(0, 20)), QColor(255, 224, 192));
        QCOMPARE(d.fondo(j9->punto - QPointF(0, 20)), QColor(255, 248, 234));
        const auto *titulo = d.texto(QStringLiteral("Detalle de Jornadas jugadas"));
        QCOMPARE(d.fondo(titulo->punto - QPointF(0, 20)), QColor(255, 255, 128));
        // Five of the lines are there with no rows at all, and each jornada adds one: 5 + 2 = 7.
        // The empty syndicate below gives 5, and the member with ten jornadas 15.
        QCOMPARE(d.lineasEntre(1300, titulo->punto.y(), 1e9), 7);
        const auto *heading = d.texto(QStringLiteral("Resultado"));
        QVERIFY(heading->punto.y() < j2->punto.y() && heading->punto.y() > titulo->punto.y());

        QCOMPARE(paginas, 1);
        QVERIFY(texto.contains(QStringLiteral("Corvanta - Peñas")));
        QVERIFY(texto.contains(cabecera.simplified()));
        QVERIFY(texto.contains(QStringLiteral("-27,50")));

        // Opened again on another syndicate: its own figures, one season in the title.
        VentanaPena *otra = abrir("vacia", QStringLiteral("PEÑA VACÍA"));
        control(otra, Pena::botonInformePena)->click();
        // The report window is reused, not opened twice, so i and its grid g are still valid and
        // now show the other syndicate.
        QCOMPARE(VentanaInformePena::abierta(), i);
        QCOMPARE(control(i, InformeDePena::etiquetaPena)->text(), QStringLiteral("PEÑA VACÍA"));
        QCOMPARE(control(i, InformeDePena::etiquetasTitulo, 0)->text(),
                 QStringLiteral("Informe sobre rentabilidad de la Peña, Temporada 14-15"));
        // With nothing invested the percentage box is empty, while the amounts read 0,00. The
        // result of zero keeps the red of a loss.
        QCOMPARE(valoresDe(i, 6), (QStringList{"0 ", "0,00 ", "0,00 ", "0,00 ", "", "0,00 "}));
        QCOMPARE(colorDe(control(i, InformeDePena::casillasValores, 3)), QColor(192, 0, 0));
        QCOMPARE(g->rows(), 1);
        const DocumentoPintado vacio = vista(
            ui, control(i, InformeDePena::botonVisor), DocumentosPena::VistaInformePena.text(),
            QStringLiteral("Corvanta [Informe Peña]"), &texto, &paginas);
        const auto *t = vacio.texto(QStringLiteral("Detalle de Jornadas jugadas"));
        QCOMPARE(vacio.lineasEntre(1300, t->punto.y(), 1e9), 5);
        QVERIFY(texto.contains(QStringLiteral("PEÑA VACÍA Temp. 14-15")));
        // FakeUi records the messages shown; an empty list means that no step above raised one.
        QCOMPARE(ui.texts(), QStringList());
    }

    void memberReportFromMenusAndDoubleClicks()
    {
        FakeUi ui;
        QList<std::pair<int, float>> cuotas;
        for (int j = 1; j <= 10; ++j)
            cuotas.append({j, 2});
        RegParticipe luis = socio(QStringLiteral("LUIS"), cuotas, QStringLiteral("1234X"));
        // Stakes of 2,00 in jornadas 1 to 10 against five played: the totals count 5 * 2,00 =
        // 10,00, and 7,25 - 10,00 = -2,75, which is -27,50% of the stakes.
        luis.Obtenido[3] = 7.25f;
        QList<RegJornadaPena> jornadas;
        for (int j = 1; j <= 5; ++j)
            jornadas.append(jugada(j, 10, 7.5f, 0, 0));
        VentanaPena *v =
            abrir("socios", Largo,
                  {socio(QStringLiteral("ANA"), {{1, 3}}, QStringLiteral("55")), luis}, jornadas);
        auto *rejillaCuotas = control(v, Pena::rejillaCuotas);
        auto *rejillaHoja = control(v, Pena::rejillaHoja);
        // Fixes which row is whose before the clicks: ANA in row 1 and LUIS in row 2.
        QCOMPARE(rejillaCuotas->text(2, 0), QStringLiteral("LUIS"));

        // Members grid, right-click menu.
        ui.menu(QStringLiteral("Informe individual"));
        // The menu choice was queued just above, because the right press opens the menu and needs
        // its answer at once.
        emit rejillaCuotas->mousePressed(2, 0, Qt::RightButton);
        VentanaInformeApostante *i = VentanaInformeApostante::abierta();
        QVERIFY(i);
        QCOMPARE(i->objectName(), QStringLiteral("Form39"));
        QCOMPARE(i->windowTitle(), QStringLiteral("Corvanta [Informe Apostante]"));
        QCOMPARE(control(i, InformeDeApostante::etiquetaApostante)->text(), QStringLiteral("LUIS"));
        QCOMPARE(control(i, InformeDeApostante::etiquetaDni)->text(), QStringLiteral("DNI: 1234X"));
        QCOMPARE(valoresDe(i, 5), (QStringList{"5 ", "10,00 ", "7,25 ", "-2,75 ", "-27,50% "}));
        // The heading and ten jornadas: those the syndicate did not play are listed too, so row 10
        // shows the 2,00 staked as lost, although the totals leave it out.
        QCOMPARE(control(i, InformeDeApostante::rejillaJornadas)->rows(), 11);
        QCOMPARE(fila(control(i, InformeDeApostante::rejillaJornadas), 3),
                 (QStringList{"3", "2,00", "7,25", "5,25"}));
        QCOMPARE(fila(control(i, InformeDeApostante::rejillaJornadas), 10),
                 (QStringList{"10", "2,00", "0,00", "-2,00"}));

        QString texto;
        int paginas = 0;
        const DocumentoPintado d = vista(ui, control(i, InformeDeApostante::botonVisor),
                                         DocumentosPena::VistaApostantes.text(),
                                         QStringLiteral("Corvanta [Apostantes]"), &texto, &paginas);
        QVERIFY(d.texto(QStringLiteral("LUIS  Temp. 14-15")));
        QVERIFY(d.texto(QStringLiteral("Informe de Apostantes")));
        QVERIFY(d.texto(QStringLiteral("Peña: ") + Largo));
        QVERIFY(d.texto(QStringLiteral("DNI: 1234X")));
        const auto *titulo = d.texto(QStringLiteral("Detalle de Jornadas"));
        QCOMPARE(d.lineasEntre(1300, titulo->punto.y(), 1e9), 15);
        QCOMPARE(paginas, 1);
        QVERIFY(texto.contains(QStringLiteral("Informe de Apostantes")));

        // A double click on the members grid, for a second member.
        emit rejillaCuotas->mousePressed(1, 0, Qt::LeftButton);
        // A double click starts with a press, so both signals are sent in that order, for the same
        // row.
        emit rejillaCuotas->cellDoubleClicked(1, 0);
        QCOMPARE(VentanaInformeApostante::abierta(), i);
        QCOMPARE(control(i, InformeDeApostante::etiquetaApostante)->text(), QStringLiteral("ANA"));
        QCOMPARE(control(i, InformeDeApostante::etiquetaDni)->text(), QStringLiteral("DNI: 55"));
        QCOMPARE(control(i, InformeDeApostante::casillasValores, 0)->text(), QStringLiteral("1 "));
        // ANA staked only in jornada 1, so the window, now on her, must drop the ten rows of LUIS
        // and keep the heading and one.
        QCOMPARE(control(i, InformeDeApostante::rejillaJornadas)->rows(), 2);
        QCOMPARE(control(i, InformeDeApostante::etiquetasTitulo, 0)->text(),
                 QStringLiteral("Informe de un Apostante, Temporada 14-15"));

        // The heading row names no member.
        i->close();
        // Closing may leave the window waiting for its deletion. Delivering those events now makes
        // sure that abierta() finding nothing below is due to the heading row being ignored.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        emit rejillaCuotas->mousePressed(0, 0, Qt::LeftButton);
        emit rejillaCuotas->cellDoubleClicked(0, 0);
        QVERIFY(!VentanaInformeApostante::abierta());

        // The jornada sheet: its menu and a double click.
        control(v, Pena::listaJornadas)->setCurrentIndex(0);
        // Index 0 of the list is jornada 1, where both members have a stake: the heading and two
        // rows.
        QCOMPARE(rejillaHoja->rows(), 3);
        // The order of the sheet is not taken for granted. With two members in rows 1 and 2, 3 -
        // filaLuis is the other one.
        const int filaLuis = rejillaHoja->text(1, 0) == QLatin1String("LUIS") ? 1 : 2;
        ui.menu(QStringLiteral("Informe individual"));
        emit rejillaHoja->mousePressed(filaLuis, 0, Qt::RightButton);
        i = VentanaInformeApostante::abierta();
        QVERIFY(i);
        QCOMPARE(control(i, InformeDeApostante::etiquetaApostante)->text(), QStringLiteral("LUIS"));
        emit rejillaHoja->mousePressed(3 - filaLuis, 0, Qt::LeftButton);
        emit rejillaHoja->cellDoubleClicked(3 - filaLuis, 0);
        QCOMPARE(control(i, InformeDeApostante::etiquetaApostante)->text(), QStringLiteral("ANA"));
        QCOMPARE(ui.texts(), QStringList());
    }

    void memberNameDifferingInCaseIsNotFound()
    {
        FakeUi ui;
        VentanaPena *v = abrir("mayusculas", QStringLiteral("PEÑA"),
                               {socio(QStringLiteral("Eva"), {{1, 3}}, QStringLiteral("9"))},
                               {jugada(1, 4, 3, 0, 0)});
        // The blanks around the name are trimmed, but "EVA" does not match the "Eva" of the file.
        // The window still opens under the name asked for, with an empty DNI, zero jornadas, no
        // percentage and only the heading in its grid.
        VentanaInformeApostante *i = VentanaInformeApostante::abrir(*v, QStringLiteral(" EVA "));
        QCOMPARE(control(i, InformeDeApostante::etiquetaApostante)->text(), QStringLiteral("EVA"));
        QCOMPARE(control(i, InformeDeApostante::etiquetaDni)->text(), QStringLiteral("DNI: "));
        QCOMPARE(control(i, InformeDeApostante::casillasValores, 0)->text(), QStringLiteral("0 "));
        QCOMPARE(control(i, InformeDeApostante::casillasValores, 4)->text(), QString());
        QCOMPARE(control(i, InformeDeApostante::rejillaJornadas)->rows(), 1);
    }

    void jornadaSheetPrintsWhatIsOnScreen()
    {
        FakeUi ui;
        VentanaPena *v = abrir("hoja", QStringLiteral("PEÑA HOJA"),
                               {socio(QStringLiteral("CARLA"), {{3, 20}}),
                                socio(QStringLiteral("ANA"), {{3, 10}}),
                                socio(QStringLiteral("BETO"), {{3, 10}})});
        auto *rejillaHoja = control(v, Pena::rejillaHoja);
        // The list starts at jornada 1, so index 2 is jornada 3, the one the three members have
        // stakes in.
        control(v, Pena::listaJornadas)->setCurrentIndex(2);
        QCOMPARE(rejillaHoja->rows(), 4);
        // Typed and not saved: more expenses than prizes leave a negative amount to share.
        const std::pair<QLineEdit *, const char *> tecleos[] = {
            {control(v, Pena::textoColumnas), "80"},
            {control(v, Pena::textosAcertadas, 4), "2"},
            {control(v, Pena::textosPremios, 4), "3,5"},
            {control(v, Pena::textoGastos), "12"}};
        for (const auto &[caja, texto] : tecleos) {
            // Selecting first makes the typing replace what the box holds instead of adding to it.
            caja->selectAll();
            QTest::keyClicks(caja, QString::fromLatin1(texto));
        }
        // The colour is taken from the box on screen and later compared with the printed one, so
        // the document must follow the window.
        const QColor rojo = control(v, Pena::textoARepartir)->palette().color(QPalette::Text);
        QCOMPARE(rojo, QColor(192, 0, 0));

        QString texto;
        int paginas = 0;
        const DocumentoPintado d =
            vista(ui, control(v, Pena::botonVisorImprimir), DocumentosPena::VistaJornada.text(),
                  QStringLiteral("Corvanta [Peñas]"), &texto, &paginas);
        QVERIFY(d.texto(QStringLiteral("PEÑA HOJA Jornada: 3 Fecha: ")));
        QVERIFY(d.texto(QStringLiteral("Temporada 14-15  Jornada: 3  Fecha: ")));
        QVERIFY(d.texto(QStringLiteral("Corvanta (https://www.velmoro.example/corvanta)")));
        const auto *columnas = d.texto(QStringLiteral("Nº Columnas"));
        QVERIFY(columnas);
        // The line goes on to the right with other fields, so only the left part, up to 6600, is
        // compared.
        QCOMPARE(enLinea(d, columnas->punto.y(), 0, 6600), (QStringList{"Nº Columnas", "80"}));
        const auto *aRepartir = d.texto(QStringLiteral("A repartir"));
        // The prizes are 2 * 3,50 = 7,00 and the expenses 12, which would leave -5,00. The amount
        // is printed as 0,00, and the red of the box is what tells it from a plain zero.
        QCOMPARE(enLinea(d, aRepartir->punto.y()), (QStringList{"A repartir", "0,00"}));
        QCOMPARE(enLinea(d, aRepartir->punto.y(), 6601).value(1), QStringLiteral("0,00"));
        for (const auto &t : d.textos)
            if (qAbs(t.punto.y() - aRepartir->punto.y()) < 1 && t.texto == QLatin1String("0,00"))
                QCOMPARE(t.color, rojo);
        const auto *de11 = d.texto(QStringLiteral("De 11"));
        // Index 4 of the hit boxes is the line of 11: index 0 is 15 and each step goes down one.
        // The prize is printed as typed, "3,5", not completed to two decimals.
        QCOMPARE(enLinea(d, de11->punto.y()), (QStringList{"De 11", "2", "X", "3,5"}));
        const auto *de15 = d.texto(QStringLiteral("De 15"));
        QStringList esperada{
            QStringLiteral("De 15"), control(v, Pena::textosAcertadas, 0)->text().trimmed(),
            QStringLiteral("X"), control(v, Pena::textosPremios, 0)->text().trimmed()};
        // An empty box paints no text, so its place is removed from the expected line instead of
        // being looked for as an empty string.
        esperada.removeAll(QString());
        QCOMPARE(enLinea(d, de15->punto.y()), esperada);
        const auto *cobrado = d.texto(QStringLiteral("Total cobrado"));
        QCOMPARE(enLinea(d, cobrado->punto.y()).value(1), QStringLiteral("7,00"));

        // One members row per sheet row from body row 4, and two empty rows after them.
        const auto *apostantes = d.texto(QStringLiteral("Apostantes"));
        QVERIFY(apostantes->punto.y() > de11->punto.y());
        // One line for each of the three members on top of the five that an empty sheet has;
        // emptyJornadaSheet checks that five.
        QCOMPARE(d.lineasEntre(1200, apostantes->punto.y(), 1e9), 3 + 5);
        for (int f = 1; f <= 3; ++f) {
            const auto *nombre = d.texto(rejillaHoja->text(f, 0));
            QVERIFY(nombre);
            // The printed row must carry the same texts in the same order as the row on screen,
            // and the two backgrounds take turns, with odd rows sharing one.
            QCOMPARE(enLinea(d, nombre->punto.y()), fila(rejillaHoja, f));
            QCOMPARE(d.fondo(nombre->punto - QPointF(0, 20)),
                     f % 2 ? QColor(226, 239, 254) : QColor(255, 253, 185));
        }
        QCOMPARE(paginas, 1);
        QVERIFY(texto.contains(QStringLiteral("Obtenido")));
        QVERIFY(texto.contains(QStringLiteral("CARLA")));

        // Nothing of it was saved.
        QCOMPARE(pena::LeerJornada(raiz("hoja"), 3).Columnas, 0.0f);
    }

    // A winning jornada typed into the sheet as a player does: totals, shares and every report
    // to the cent, on screen, once closed and opened again, and in the printable documents.
    void winningsToTheCent_data()
    {
        QTest::addColumn<int>("categoria"); // 0 for 15 hits .. 5 for 10
        QTest::addColumn<QString>("acertadas");
        QTest::addColumn<QString>("premio");
        QTest::addColumn<QString>("gastos");
        QTest::addColumn<QString>("gastosMostrados");
        QTest::addColumn<QString>("columnas");    // at 0,75 each
        QTest::addColumn<QList<float>>("cuotas"); // Ana, Beto, Carla, Dora
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("reparto");
        QTest::addColumn<QStringList>("partes");
        QTest::addColumn<QStringList>("resultados");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("rentabilidad");
        // 16 columns at 0,75 are 12,00, which is also the sum of the stakes 7 + 3,50 + 1,50. With
        // no expenses the whole prize is shared: 262.962,96 * 7 / 12 = 153.395,06. The result is
        // 262.962,96 - 12,00 = 262.950,96, and over 12,00 that makes 2.191.258,00%.
        QTest::newRow("3 x 87.654,32")
            << 1 << "3"
            << "87.654,32"
            << "0"
            << "0,00"
            << "16" << QList<float>{7, 3.5f, 1.5f} << "12,00"
            << "262.962,96"
            << "262.962,96" << QStringList{"153.395,06", "76.697,53", "32.870,37"}
            << QStringList{"153.388,06", "76.694,03", "32.868,87"} << "262.950,96"
            << "2.191.258,00%";
        // The last share, 699.987,73 * 7,5 / 15, is 349.993,865, exactly half a cent. It has to
        // come out as ,86: with 93.331,70 and 256.662,17 the three then add up to the amount
        // shared, while ,87 would hand out one cent too many.
        QTest::newRow("7 x 100.000,01")
            << 0 << "7"
            << "100.000,01"
            << "12,34"
            << "12,34"
            << "20" << QList<float>{2, 5.5f, 7.5f} << "15,00"
            << "700.000,07"
            << "699.987,73" << QStringList{"93.331,70", "256.662,17", "349.993,86"}
            << QStringList{"93.329,70", "256.656,67", "349.986,36"} << "699.972,73"
            << "4.666.484,87%";
        // Above 8.388.608 a float moves in steps of a whole euro, so 15.000.001,50 would lose its
        // cents if it went through one. The four stakes add up to 9,00, the price of the 12
        // columns, and the four shares to exactly 14.999.001,50.
        QTest::newRow("150 x 100.000,01")
            << 5 << "150"
            << "100.000,01"
            << "1.000"
            << "1.000,00"
            << "12" << QList<float>{1.1f, 2.35f, 4.6f, 0.95f} << "9,00"
            << "15.000.001,50"
            << "14.999.001,50"
            << QStringList{"1.833.211,29", "3.916.405,95", "7.666.156,32", "1.583.227,94"}
            << QStringList{"1.833.210,19", "3.916.403,60", "7.666.151,72", "1.583.226,99"}
            << "14.998.992,50"
            << "166.655.472,22%";
    }
    void winningsToTheCent()
    {
        QFETCH(int, categoria);
        QFETCH(QString, acertadas);
        QFETCH(QString, premio);
        QFETCH(QString, gastos);
        QFETCH(QString, gastosMostrados);
        QFETCH(QString, columnas);
        QFETCH(QList<float>, cuotas);
        QFETCH(QString, importe);
        QFETCH(QString, total);
        QFETCH(QString, reparto);
        QFETCH(QStringList, partes);
        QFETCH(QStringList, resultados);
        QFETCH(QString, resultado);
        QFETCH(QString, rentabilidad);
        FakeUi ui;
        // One name for each stake: the first two data rows use three members and the last one
        // four.
        const QStringList nombres =
            QStringList{"Ana", "Beto", "Carla", "Dora"}.mid(0, cuotas.size());
        QList<RegParticipe> socios; // in the file newest first, the sheet sorts them
        for (qsizetype i = cuotas.size() - 1; i >= 0; --i)
            socios << socio(nombres[i], {{4, cuotas[i]}});
        // The folder is shared by the data rows, so each gets a syndicate of its own from its
        // category: 1 gives "premiob", 0 "premioa" and 5 "premiof". Two rows with the same
        // category would open the same one, and the second would find the first one's jornada.
        const QString corto = QStringLiteral("premio") + QChar(u'a' + categoria);
        VentanaPena *v = abrir(corto, QStringLiteral("PEÑA GANADORA"), socios);
        // Index 3 is jornada 4, the one the stakes above were given for.
        control(v, Pena::listaJornadas)->setCurrentIndex(3);
        const auto teclear = [&](QLineEdit *caja, const QString &texto) {
            // Focus, select and type, as a player would, so the checks that follow see what the
            // window works out from the typing alone.
            caja->setFocus();
            caja->selectAll();
            QTest::keyClicks(caja, texto);
        };
        teclear(control(v, Pena::textoColumnas), columnas);
        QCOMPARE(control(v, Pena::casillaImporte)->text(), importe + u' ');
        // The total of the stakes column equals the price of the columns, because each data row
        // picks stakes that add up to it.
        QCOMPARE(control(v, Pena::casillasTotales, 0)->text(), importe);
        control(v, Pena::opcionCerrada)->click();
        teclear(control(v, Pena::textosAcertadas, categoria), acertadas);
        teclear(control(v, Pena::textosPremios, categoria), premio);
        teclear(control(v, Pena::textoGastos), gastos);
        QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), total + u' ');
        QCOMPARE(control(v, Pena::textoARepartir)->text(), reparto + u' ');
        // The shares appear in column 3 of the sheet only after this press, so the columns, prizes
        // and expenses have to be typed before it.
        QTest::mouseClick(control(v, Pena::botonDistribuir), Qt::LeftButton);
        const Grid *hoja = control(v, Pena::rejillaHoja);
        QStringList mostradas;
        for (int f = 1; f < hoja->rows(); ++f) {
            QCOMPARE(hoja->text(f, 0), nombres[f - 1]);
            mostradas << hoja->text(f, 3);
        }
        QCOMPARE(mostradas, partes);
        // The total under the shares must equal the amount to share to the cent, so the rounding
        // of the separate shares may neither gain nor lose any.
        QCOMPARE(control(v, Pena::casillasTotales, 2)->text(), reparto);
        // Shown whole: an amount cut at its box's edge reads as a smaller one.
        QVERIFY(enteroEn(control(v, Pena::casillaTotalCobrado)));
        QVERIFY(enteroEn(control(v, Pena::textoARepartir)));
        QVERIFY(enteroEn(control(v, Pena::casillasTotales, 0)));
        QVERIFY(enteroEn(control(v, Pena::casillasTotales, 2)));
        for (int f = 1; f < hoja->rows(); ++f)
            QVERIFY(hoja->fontMetrics().horizontalAdvance(hoja->text(f, 3)) + 6 <=
                    hoja->columnWidth(3));
        QTest::mouseClick(control(v, Pena::botonGuardar), Qt::LeftButton);
        QCOMPARE(ui.texts(), QStringList());

        // Closed and opened again: the same sheet.
        cerrarTodo();
        // No members are passed because the syndicate already exists and abrir() only opens it.
        // The old window is closed, so v and hoja are pointed at the new one before anything is
        // read.
        v = abrir(corto, QStringLiteral("PEÑA GANADORA"));
        control(v, Pena::listaJornadas)->setCurrentIndex(3);
        hoja = control(v, Pena::rejillaHoja);
        QVERIFY(control(v, Pena::opcionCerrada)->isChecked());
        QCOMPARE(control(v, Pena::casillaImporte)->text(), importe + u' ');
        QCOMPARE(control(v, Pena::textosPremios, categoria)->text(), premio);
        // After loading, the expenses come back formatted: "0" typed reads "0,00 " and "1.000"
        // reads "1.000,00 ".
        QCOMPARE(control(v, Pena::textoGastos)->text(), gastosMostrados + u' ');
        QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), total + u' ');
        QCOMPARE(control(v, Pena::textoARepartir)->text(), reparto + u' ');
        mostradas.clear();
        for (int f = 1; f < hoja->rows(); ++f)
            mostradas << hoja->text(f, 3);
        QCOMPARE(mostradas, partes);
        QCOMPARE(control(v, Pena::casillasTotales, 2)->text(), reparto);

        // The printable sheet.
        QString texto;
        int paginas = 0;
        DocumentoPintado d =
            vista(ui, control(v, Pena::botonVisorImprimir), DocumentosPena::VistaJornada.text(),
                  QStringLiteral("Corvanta [Peñas]"), &texto, &paginas);
        QCOMPARE(enLinea(d, d.texto(QStringLiteral("Total cobrado"))->punto.y()),
                 (QStringList{"Total cobrado", total}));
        // Printed without the blank that the boxes on screen have at the end.
        QCOMPARE(enLinea(d, d.texto(QStringLiteral("A repartir"))->punto.y()),
                 (QStringList{"A repartir", reparto}));
        for (int f = 1; f < hoja->rows(); ++f)
            QCOMPARE(enLinea(d, d.texto(nombres[f - 1])->punto.y()), fila(hoja, f));
        QVERIFY(texto.contains(total) && texto.contains(partes.last()));

        // The syndicate's report and its document.
        control(v, Pena::botonInformePena)->click();
        VentanaInformePena *informe = VentanaInformePena::abierta();
        // The amount to share plays no part here: the report shows all that was collected, and its
        // result takes off both the columns and the expenses, as in 700.000,07 - 15,00 - 12,34 =
        // 699.972,73.
        QCOMPARE(valoresDe(informe, 6),
                 (QStringList{"1 ", importe + u' ', total + u' ', resultado + u' ',
                              rentabilidad + u' ', gastosMostrados + u' '}));
        const QStringList jornada{"4", importe, total, gastosMostrados, resultado};
        QCOMPARE(fila(control(informe, InformeDePena::rejillaJornadas), 1), jornada);
        d = vista(ui, control(informe, InformeDePena::botonVisor),
                  DocumentosPena::VistaInformePena.text(),
                  QStringLiteral("Corvanta [Informe Peña]"), &texto, &paginas);
        // The result is painted twice, in the summary and in the jornada's row. The lowest of the
        // two is the row, which must match the grid on screen.
        QCOMPARE(enLinea(d, ultimaLinea(d, resultado)), jornada);
        QVERIFY(texto.contains(total));

        // Each member's report, and the document of the one with the largest share.
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            VentanaInformeApostante *socio = VentanaInformeApostante::abrir(*v, nombres[i]);
            // Members are counted from 0 and the sheet has its heading in row 0, hence the + 1;
            // column 1 is the stake.
            const QString cuota = fila(hoja, int(i) + 1)[1];
            // Only four boxes are compared, as the data rows carry no percentage for each member.
            // A member's result is the share less the stake, such as 93.331,70 - 2,00 = 93.329,70.
            QCOMPARE(valoresDe(socio, 4),
                     (QStringList{"1 ", cuota + u' ', partes[i] + u' ', resultados[i] + u' '}));
            const QStringList detalle{"4", cuota, partes[i], resultados[i]};
            QCOMPARE(fila(control(socio, InformeDeApostante::rejillaJornadas), 1), detalle);
            // Index 2 is Carla, who is present in all the data rows, since the shortest list of
            // stakes has three.
            if (i == 2) {
                d = vista(ui, control(socio, InformeDeApostante::botonVisor),
                          DocumentosPena::VistaApostantes.text(),
                          QStringLiteral("Corvanta [Apostantes]"), &texto, &paginas);
                QCOMPARE(enLinea(d, ultimaLinea(d, resultados[i])), detalle);
                QVERIFY(texto.contains(partes[i]));
            }
        }
        QCOMPARE(ui.texts(), QStringList());
    }

    void unreadableJornadaFileShowsTheErrorAndKeepsTheWindow()
    {
        FakeUi ui;
        VentanaPena *v = abrir("rota", QStringLiteral("PEÑA ROTA"));
        const QString jrn = pena::ArchivoJornadas(raiz("rota"));
        QVERIFY(QFile::remove(jrn));
        // A folder in the place of the file cannot be opened as one, whoever runs the test, which
        // removing permissions would not ensure for an administrator.
        QVERIFY(QDir().mkpath(jrn));
        control(v, Pena::botonInformePena)->click();
        VentanaInformePena *i = VentanaInformePena::abierta();
        QVERIFY(i && i->isVisible());
        QCOMPARE(ui.boxes.size(), 1);
        QVERIFY(ui.boxes[0].message.text.startsWith(QStringLiteral("Error: ")));
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        QCOMPARE(ui.boxes[0].message.buttons, Buttons::Ok);
        // The first box is empty and not "0 ": figures that could not be read must not look like a
        // season without play.
        QCOMPARE(control(i, InformeDePena::casillasValores, 0)->text(), QString());
        QCOMPARE(control(i, InformeDePena::rejillaJornadas)->rows(), 1);
        // An error halfway must not leave the wait cursor on; a null override cursor means that
        // nothing is left in place.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Escape presses each syndicate window's way out and F1 its help button, on either view of
    // the syndicate window.
    void keysPressTheDeclaredButtons_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<QString>("ayuda");
        // The rows carry object names, not controls, because the windows are of different classes
        // and the test looks each button up by name. The first two rows are equal but for their
        // tag, which is what chooses the view.
        QTest::newRow("peña, jornadas")
            << Pena::ventana.text() << Pena::botonSalir.text() << Pena::botonAyuda.text();
        QTest::newRow("peña, apostantes")
            << Pena::ventana.text() << Pena::botonSalir.text() << Pena::botonAyuda.text();
        QTest::newRow("datos de la peña")
            << Dialogo::ventana.text() << Dialogo::botonCancelar.text()
            << Dialogo::botonAyuda.text();
        QTest::newRow("informe de la peña")
            << InformeDePena::ventana.text() << InformeDePena::botonSalir.text()
            << InformeDePena::botonAyuda.text();
        QTest::newRow("informe de apostante")
            << InformeDeApostante::ventana.text() << InformeDeApostante::botonSalir.text()
            << InformeDeApostante::botonAyuda.text();
        QTest::newRow("importar partícipes")
            << Importar::ventana.text() << Importar::botonCancelar.text()
            << Importar::botonAyuda.text();
    }

    void keysPressTheDeclaredButtons()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, salida);
        QFETCH(QString, ayuda);
        FakeUi ui;
        WindowKeys teclas;
        // Installed on the application, so it sees the keys of whichever window is open. It is
        // removed when teclas is destroyed at the end of the row.
        qApp->installEventFilter(&teclas);
        // In the first two rows this is the window that Escape closes. If it is deleted then, the
        // pointer turns null and the close() at the end is skipped.
        const QPointer<VentanaPena> pena = abrir("teclas", QStringLiteral("PEÑA"));
        const QByteArray fila = QTest::currentDataTag();
        QWidget *w = pena;
        if (fila == "peña, apostantes") {
            control(pena, Pena::botonCambiarVista)->click();
        } else if (fila == "datos de la peña") {
            w = DialogoPena::mostrarCrear(m_ruta, Etiqueta, nullptr);
        } else if (fila == "informe de la peña") {
            control(pena, Pena::botonInformePena)->click();
            w = VentanaInformePena::abierta();
        } else if (fila == "informe de apostante") {
            w = VentanaInformeApostante::abrir(*pena, QStringLiteral("EVA"));
        } else if (fila == "importar partícipes") {
            w = new VentanaImportarParticipes(pena);
            w->show();
        }
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->objectName(), ventana);
        // Both spies are in place before the first key. F1 goes first because Escape closes the
        // window, and the exit count is checked in between to show that F1 does not press that
        // button too.
        QSignalSpy salir(control<QPushButton>(w, qPrintable(salida)), &QPushButton::clicked);
        QSignalSpy ayudar(control<QPushButton>(w, qPrintable(ayuda)), &QPushButton::clicked);
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(ayudar.count(), 1);
        QCOMPARE(salir.count(), 0);
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(salir.count(), 1);
        QVERIFY(!w->isVisible());
        if (pena)
            pena->close();
    }

    void emptyJornadaSheet()
    {
        FakeUi ui;
        VentanaPena *v = abrir("sinjornada", QStringLiteral("PEÑA"));
        // Nothing is selected until the user picks a jornada, and the sheet must still be
        // printable in that state.
        QCOMPARE(control(v, Pena::listaJornadas)->currentIndex(), -1);
        ReportDocument doc;
        // The document is built straight from what the window holds, without opening the preview,
        // so only its content is checked here.
        DocumentosPena::ContenidoJornada(doc, v->hojaImpresa());
        const DocumentoPintado d = pintar(doc);
        QVERIFY(d.texto(QStringLiteral("PEÑA Jornada:  Fecha: ")));
        const auto *apostantes = d.texto(QStringLiteral("Apostantes"));
        // The five lines of a sheet without members, the base for the 3 + 5 of the filled one.
        QCOMPARE(d.lineasEntre(1200, apostantes->punto.y(), 1e9), 5);
        QVERIFY(d.texto(QStringLiteral("Nombre")));
        // With no hits and no prize only the label and the "X" are painted, since empty values
        // leave no text.
        QCOMPARE(enLinea(d, d.texto(QStringLiteral("De 10"))->punto.y()),
                 (QStringList{"De 10", "X"}));
    }
};

CORVANTA_TEST_MAIN(TestInformesVentanas)
#include "tst_informesventanas.moc"
