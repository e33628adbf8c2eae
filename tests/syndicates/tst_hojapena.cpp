/*
 * Drives the syndicate window as a user would, with keys, clicks, menus and queued answers to its
 * dialogs, then compares what it shows and what it leaves on disk with expected values. The season
 * folder, the pools file and the column price are laid down once before the first test; each test
 * then opens its syndicate through abrir, picks a jornada with elegir and works on the panel. The
 * amounts of the panel are worked out a second time from the texts of its boxes, by code of its
 * own, and compared with the window after every typed key. Windows are closed after each test, but
 * the syndicates' files stay in the temporary folder until the end, so tests keep apart by using
 * different short names. Messages and dialogs are caught by FakeUi and printed pages by a
 * recording surface, so nothing waits for a person or a printer.
 */
#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "platform/settings.h"
#include "platform/ui/boxrule.h"
#include "platform/ui/grid.h"
#include "platform/ui/previewwindow.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/dialogoarchivo.h"
#include "support/fakeprinters.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/recordingsurface.h"
#include "support/registrospena.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/waits.h"
#include "syndicates/pena.h"
#include "syndicates/ui/documentospena.h"
#include "syndicates/ui/menupenas.h"
#include "syndicates/ui/ventanaimportarparticipes.h"
#include "syndicates/ui/ventanapena.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using Pena = VentanaPena::Controles;
using Importar = VentanaImportarParticipes::Controles;

namespace {

// The label carries a slash, while the folder made from it ends in "Temporada 14-15"; tests pass
// the label to the window and leave the folder name to CarpetaTemporadaPena.
const QString Etiqueta = QStringLiteral("Temporada 14/15");

// Reads a column from row 1 down, because row 0 holds the headings. A grid with its heading alone
// gives an empty list.
QStringList columna(const Grid *g, int c)
{
    QStringList out;
    for (int f = 1; f < g->rows(); ++f)
        out << g->text(f, c);
    return out;
}

// Types at the cursor and erases nothing by itself, so callers clear the box or select its text
// first when they want a replacement. Real key clicks are used instead of setText so that the
// box's own key filtering and edit handling run.
void escribir(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    QTest::keyClicks(caja, texto);
}

// ---------------------------------------------------------------- an independent reading

// An amount as a player may type it, in cents, read afresh here: digits with a comma or a
// point before at most two decimals, or thousands grouped by points with a comma before the
// decimals; 13 digits of euros at most. Nothing for what is no such amount.
std::optional<qint64> centimosTecleados(QString t)
{
    t = t.trimmed();
    if (t.endsWith(u'€'))
        t = t.chopped(1).trimmed();
    // An empty box counts as zero, as does a lone euro sign once it is taken off. Nothing is
    // returned only for text that is there but cannot be read.
    if (t.isEmpty())
        return 0;
    // The digits before the separator may be missing, so ",5" reads as 50 cents. The pattern also
    // lets a lone "," through, which the test on both captures further down turns away.
    static const QRegularExpression sencillo(QStringLiteral("^(\\d*)(?:[,.](\\d{0,2}))?$"));
    static const QRegularExpression agrupado(
        QStringLiteral("^([1-9]\\d{0,2}(?:\\.\\d{3})+)(?:,(\\d{0,2}))?$"));
    // The plain form is tried first and the grouped one only when it fails. "1.23" is plain and
    // gives 123 cents; "1.234" has three digits after the point, so it falls to the grouped form
    // and gives 1234 euros.
    QRegularExpressionMatch m = sencillo.match(t);
    if (!m.hasMatch())
        m = agrupado.match(t);
    // Without the second half of this condition a lone comma or point would pass as zero euros and
    // zero cents.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return std::nullopt;
    // The grouping points go before the digits are counted, so that they do not use up the 13
    // digits allowed.
    QString euros = m.captured(1).remove(u'.');
    // Leading zeros are dropped so that the limit counts significant digits; the last digit stays,
    // so "000" becomes "0".
    while (euros.size() > 1 && euros.startsWith(u'0'))
        euros.remove(0, 1);
    if (euros.size() > 13)
        return std::nullopt;
    // The decimals are padded on the right before they are read: "1.234,5" gives 1234 * 100 + 50 =
    // 123450 cents, where reading the "5" alone would give 5 cents. With 13 digits of euros the
    // result has at most 15 digits and fits in 64 bits. Missing euros read as 0.
    return euros.toLongLong() * 100 + m.captured(2).leftJustified(2, u'0').toLongLong();
}

// A count box's digits up to `maximo`.
std::optional<qint64> cuentaTecleada(const QString &t, qint64 maximo)
{
    // An empty count box stands for zero and not for an unreadable one, the same rule the amounts
    // follow.
    if (t.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    if (!ok || n > maximo)
        return std::nullopt;
    return n;
}

// What the panel's boxes add up to, computed here from their texts.
struct SumaPanel
{
    bool leible = true; // every hit count, prize and expense box reads
    // In cents, like the expenses below; both stay at zero when leible is false, so callers look
    // at leible before using them.
    qint64 total = 0;
    qint64 gastos = 0;
    // Empty when the column count does not read. It is kept apart from leible because a bad column
    // count does not spoil the prizes' total.
    std::optional<qint64> importe; // of the columns
};

// Recomputes the panel's figures from the box texts alone, without looking at the totals the
// window shows, so that comprobarPanel has something independent to compare them with.
SumaPanel sumar(VentanaPena *v)
{
    SumaPanel s;
    // Wider than 64 bits on purpose: 32767 hits at a prize of 13 digits of euros come to about
    // 3.3e19 cents, past the 9.2e18 a qint64 holds. The sum is narrowed only after the limit below
    // has been checked.
    __int128 total = 0;
    for (int k = 0; k < 6; ++k) {
        const QString a = control(v, Pena::textosAcertadas, k)->text();
        const QString p = control(v, Pena::textosPremios, k)->text();
        const std::optional<qint64> acertadas = cuentaTecleada(a, 32767);
        const std::optional<qint64> premio = centimosTecleados(p);
        // An unreadable box marks the whole sum but the loop goes on. A row with either box empty
        // adds nothing.
        if (!acertadas || !premio)
            s.leible = false;
        else if (!a.isEmpty() && !p.isEmpty())
            total += __int128(*acertadas) * *premio;
    }
    const std::optional<qint64> gastos = centimosTecleados(control(v, Pena::textoGastos)->text());
    // A total above 10^15 cents counts as unreadable too, so the window is expected to show a
    // reason instead of a figure. This check has to come before the conversion to qint64.
    s.leible = s.leible && gastos && total <= 1'000'000'000'000'000;
    if (s.leible) {
        s.total = qint64(total);
        s.gastos = *gastos;
    }
    const std::optional<qint64> columnas =
        cuentaTecleada(control(v, Pena::textoColumnas)->text(), 16777216);
    // The 50 cents repeat the price that initTestCase saves as "0,5": 80 columns give 4000 cents.
    // A test that changes that setting must put it back before the panel is checked through here.
    if (columnas)
        s.importe = *columnas * 50; // 0,50 € a column
    return s;
}

// A surface whose sending fails, as a printer that went away would.
class SuperficieRota : public RecordingSurface
{
protected:
    // Throws as soon as a page is sent, so the error has to travel out through the window's own
    // printing code, which is what printingFailureDiscardsTheJob looks at.
    void sendPage(const PrintPage &) override
    {
        throw Error(QStringLiteral("No se pudo imprimir en la impresora Rota."));
    }
};

} // namespace

// The syndicate window's jornada sheet, its member list printing, backup and member import.
class TestHojaPena : public QObject
{
    Q_OBJECT
private:
    // Everything the tests write goes below this folder, which QTemporaryDir deletes when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    QString m_ruta;
    QString m_temporada;    // Peñas/Temporada 14-15
    QString m_carpetaJquin; // the current season's data folder

    // The path of a syndicate without extension. Its files are named by adding one, as in
    // raiz("hoja") + ".jrn", and the window keeps such a path in Nom.
    QString raiz(const QString &corto) const { return m_temporada + u'/' + corto; }

    // Opens a syndicate, creating it the first time its short name is used. The members are
    // written only on creation: a later call with the same name ignores them and shows what is on
    // disk, which importingMembers relies on. Tests that need fresh data therefore need a name of
    // their own.
    VentanaPena *abrir(const QString &corto, const QList<RegParticipe> &socios = {})
    {
        if (!pena::ExistePena(raiz(corto))) {
            pena::TextosCabecera t;
            t[0] = QStringLiteral("PEÑA ") + corto.toUpper();
            t[1] = corto;
            pena::CrearPena(raiz(corto), pena::CabeceraDe(t, QStringLiteral("14-15")));
            // Members are stored in the order given, which is not the order the window shows.
            // Tests that read the file back index it by this stored order.
            writeRecords(pena::ArchivoParticipes(raiz(corto)), socios);
        }
        // With a window already open this returns that same window, switched to the new syndicate,
        // as switchingSyndicateClearsTheSheet checks. Pointers taken from an earlier abrir may
        // thus refer to the window just returned.
        VentanaPena *v = VentanaPena::abrir(raiz(corto), pena::LeerCabecera(raiz(corto)),
                                            {nullptr, m_ruta, Etiqueta, {}, m_carpetaJquin});
        (void)QTest::qWaitForWindowActive(v, kLongWaitMs);
        return v;
    }

    // "&Imprimir" of the members view.
    static void imprimirParticipes(VentanaPena *v)
    {
        // One button serves both views and changes its text with them. The view is switched only
        // when the button does not yet read "&Imprimir"; switching regardless would leave the
        // members view when it is already shown.
        if (control(v, Pena::botonVisorImprimir)->text() != QLatin1String("&Imprimir"))
            pulsarBoton(v, Pena::botonCambiarVista);
        pulsarBoton(v, Pena::botonVisorImprimir);
    }

    static void elegir(VentanaPena *v, int jornada)
    {
        // Jornadas count from 1 and the list from 0, so jornada 3 is entry 2.
        control(v, Pena::listaJornadas)->setCurrentIndex(jornada - 1);
    }

    // Picks an action of the sheet's context menu. The sheet needs at least one member, because
    // the press lands on the row just below the heading.
    static void menuHoja(VentanaPena *v, FakeUi &ui, ControlName<QAction> accion)
    {
        // The choice is queued before the press, since the menu asks for it while the press is
        // being handled.
        ui.menu(accion.text());
        const QRect r = control(v, Pena::rejillaHoja)
                            ->visualRect(control(v, Pena::rejillaHoja)->model()->index(1, 0));
        QTest::mousePress(control(v, Pena::rejillaHoja)->viewport(), Qt::RightButton, {},
                          r.center());
    }

    // One box typed over key by key: its text selected and erased, then each character
    // ("\b" is Backspace), the panel checked after every key.
    static void teclear(VentanaPena *v, FakeUi &ui, QLineEdit *caja, const QString &texto,
                        bool aRepartirTecleado)
    {
        // Clearing is done with a selection and a Backspace, not with clear(), so that erasing is
        // a key like the others and the panel must be right after it too. Events are run first so
        // that whatever the box does on gaining focus, such as selecting its text, is over before
        // the selection made here.
        caja->setFocus();
        QApplication::processEvents();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Backspace);
        comprobarPanel(v, ui, aRepartirTecleado, caja->objectName() + QStringLiteral(" erased"));
        for (QChar c : texto) {
            // A failed QVERIFY2 returns only from comprobarPanel, not from here. Without this
            // check the loop would go on typing and bury the first failure under later ones.
            if (QTest::currentTestFailed())
                return;
            if (c == u'\b')
                QTest::keyClick(caja, Qt::Key_Backspace);
            else
                QTest::keyClick(caja, c.toLatin1());
            // The step's text carries the box and what it holds at this point, so a failure tells
            // which key broke the panel.
            comprobarPanel(v, ui, aRepartirTecleado,
                           caja->objectName() + QStringLiteral(" holding \"") + caja->text() +
                               u'"');
        }
    }

    // What the panel shows at any moment: totals that are what the boxes add up to, or no
    // amount with the reason beside them; no box popped up; "Distri&buir" offered only for an
    // amount above zero that the boxes hold; red only for nothing to share.
    static void comprobarPanel(VentanaPena *v, FakeUi &ui, bool aRepartirTecleado,
                               const QString &paso)
    {
        // Recomputed at each call, since the boxes have changed since the last key. The checks
        // that follow hold halfway through a number as well as at its end.
        const SumaPanel s = sumar(v);
        const QString aviso = control(v, Pena::casillaAviso)->text();
        const QString total = control(v, Pena::casillaTotalCobrado)->text();
        const QString repartir = control(v, Pena::textoARepartir)->text();
        const QString importe = control(v, Pena::casillaImporte)->text();
        // Stays empty when the box holds no readable amount, and then every comparison below that
        // needs an amount fails.
        const std::optional<qint64> aRepartir = centimosTecleados(repartir);
        const QString estado = paso + QStringLiteral(": total \"%1\", a repartir \"%2\", importe "
                                                     "\"%3\", aviso \"%4\"")
                                          .arg(total, repartir, importe, aviso);
        const QByteArray donde = estado.toUtf8();
        // Problems met while typing have to appear beside the boxes; a message box at any key is a
        // failure.
        QVERIFY2(ui.boxes.isEmpty(), donde + " " + ui.texts().join(u'|').toUtf8());
        if (total.trimmed().isEmpty())
            QVERIFY2(!aviso.isEmpty(), donde);
        else
            QVERIFY2(s.leible && centimosTecleados(total) == s.total, donde);
        // The reverse of the check above: with an unreadable box it is not enough to give a
        // reason, the total must also be gone, so that no stale figure stays on show.
        if (!s.leible)
            QVERIFY2(total.isEmpty() && !aviso.isEmpty(), donde);
        // Until the player types over it, the amount to share is the total less the expenses and
        // never below zero: 10,00 collected with 25,00 of expenses gives 0,00. Once typed over it
        // no longer follows the boxes, so the comparison is left out.
        if (!aRepartirTecleado) {
            if (repartir.trimmed().isEmpty())
                QVERIFY2(!aviso.isEmpty(), donde);
            else
                QVERIFY2(s.leible && aRepartir == std::max<qint64>(s.total - s.gastos, 0), donde);
        }
        if (importe.trimmed().isEmpty())
            QVERIFY2(!aviso.isEmpty(), donde);
        else
            QVERIFY2(centimosTecleados(importe) == s.importe, donde);
        // Checked one way only: an enabled button needs readable boxes and an amount above zero,
        // but a disabled one proves nothing here, because an open jornada disables it as well.
        // totalsFollowTheBoxes checks the exact state once the typing is over.
        if (control(v, Pena::botonDistribuir)->isEnabled())
            QVERIFY2(s.leible && s.importe && aRepartir && *aRepartir > 0, donde);
        // Only the two marked colours are tied to an amount: dark red to zero and dark blue to
        // more than zero. Any other colour passes.
        const QColor color = control(v, Pena::textoARepartir)->palette().color(QPalette::Text);
        if (color == QColor(192, 0, 0))
            QVERIFY2(aRepartir == 0, donde);
        if (color == QColor(0, 0, 192))
            QVERIFY2(aRepartir && *aRepartir > 0, donde);
    }

private slots:
    void initTestCase()
    {
        // Runs once before the first test. The members above are filled here because the folders
        // have to exist before abrir can create a syndicate in them.
        m_ruta = m_dir.path();
        m_temporada = pena::CarpetaTemporadaPena(m_ruta, Etiqueta);
        pena::CrearCarpetaPrivada(m_temporada);
        m_carpetaJquin = m_dir.filePath(QStringLiteral("Temporada1415"));
        QDir().mkpath(m_carpetaJquin);
        QList<RegPartidoQuiniela> partidos;
        // Only jornadas 1 to 3 get matches. Later ones are used by the tests as jornadas without a
        // date in the pools file.
        for (int j = 1; j <= 3; ++j) {
            for (int p = 1; p <= 15; ++p) {
                RegPartidoQuiniela r;
                r.Jornada = quint8(j);
                r.Marca = MarcaQuiniela;
                r.Partido = quint8(p);
                // Jornadas start a week apart and matches 2 to 15 fall a day after the first, so a
                // sheet that took its date from another match would show it. Jornada 3 starts 14
                // days after 24 August, on 7 September, the date choosingAJornadaFillsTheSheet
                // expects.
                r.Fecha = toOleDate(QDate(2014, 8, 24).addDays(7 * (j - 1) + (p > 1 ? 1 : 0)));
                partidos.append(r);
            }
        }
        writeRecords(m_carpetaJquin + "/Jquin.rar", partidos);
        // The price of a column, on which each expected column amount rests: 80 columns are 40,00.
        // It is stored with a comma, and closingRefusals shows that a point is read too.
        Settings::save(Settings::kMainApp, "Opciones", "PrecioApu15", "0,5");
    }

    // Qt Test calls this after each test, failed ones included, so the next abrir starts with no
    // window left over.
    void cleanup() { cerrarTodo(); }

    // ---------------------------------------------------------------- the sheet

    void choosingAJornadaFillsTheSheet()
    {
        FakeUi ui;
        // Stakes in jornada 3 add up to 40,00, so Ana and Beto hold 25% each and Carla 50%. Dani
        // staked only in jornada 2 and must not be listed.
        VentanaPena *v = abrir("hoja", {socio("Carla", {{3, 20}}), socio("Ana", {{3, 10}}),
                                        socio("Dani", {{2, 5}}), socio("Beto", {{3, 10}})});
        auto *rejillaHoja = control(v, Pena::rejillaHoja);
        QVERIFY(!control(v, Pena::botonGuardar)->isEnabled());
        QVERIFY(!control(v, Pena::botonDistribuir)->isEnabled());
        elegir(v, 3);
        QCOMPARE(columna(rejillaHoja, 0), (QStringList{"Ana", "Beto", "Carla"}));
        QCOMPARE(columna(rejillaHoja, 1), (QStringList{"10,00", "10,00", "20,00"}));
        QCOMPARE(columna(rejillaHoja, 2), (QStringList{"25,000", "25,000", "50,000"}));
        QCOMPARE(columna(rejillaHoja, 3), (QStringList{"0,00", "0,00", "0,00"}));
        QCOMPARE(control(v, Pena::casillasTotales, 0)->text(), QString("40,00"));
        QCOMPARE(control(v, Pena::casillasTotales, 1)->text(), QString("100%"));
        QCOMPARE(control(v, Pena::casillasTotales, 2)->text(), QString("0,00"));
        QCOMPARE(control(v, Pena::casillaApostantes)->text(), QString("3 "));
        QCOMPARE(control(v, Pena::casillaFecha)->text(),
                 QString("07/09/14")); // the jornada's first match
        QCOMPARE(control(v, Pena::textoColumnas)->text(), QString("0"));
        QCOMPARE(control(v, Pena::casillaImporte)->text(), QString("0,00 "));
        QCOMPARE(control(v, Pena::textosAcertadas, 0)->text(), QString("0"));
        QCOMPARE(control(v, Pena::textosPremios, 5)->text(), QString("0,00"));
        QCOMPARE(control(v, Pena::textoARepartir)->text(), QString("0,00 "));
        QVERIFY(control(v, Pena::opcionAbierta)->isChecked());
        // A chosen jornada can be saved at once, but sharing stays off while it is open and has
        // nothing to share.
        QVERIFY(control(v, Pena::botonGuardar)->isEnabled());
        QVERIFY(!control(v, Pena::botonDistribuir)->isEnabled());
        // The members grid behind the sheet scrolls along with the choice, so that its first
        // visible column is that of the jornada.
        QCOMPARE(control(v, Pena::rejillaCuotas)->leftCol(), 3);

        elegir(v, 9); // never saved, no match in the pools file, nobody staked
        // Only the heading row is left: the three members of the previous jornada must not stay
        // behind.
        QCOMPARE(rejillaHoja->rows(), 1);
        QCOMPARE(control(v, Pena::casillaFecha)->text(), QString());
        QCOMPARE(control(v, Pena::casillaApostantes)->text(), QString("0 "));
        QVERIFY(ui.boxes.isEmpty());
    }

    // "Visor &Jornada" before a jornada is chosen says so and opens no empty sheet; once one
    // is chosen it opens the sheet.
    void viewerNeedsAJornada()
    {
        FakeUi ui;
        VentanaPena *v = abrir("visor", {socio("Ana", {{3, 10}})});
        // In the sheet view this button is the jornada viewer; the same button prints the list in
        // the members view.
        QTest::mouseClick(control(v, Pena::botonVisorImprimir), Qt::LeftButton);
        QCOMPARE(ui.texts(),
                 QStringList{"Tiene que seleccionar la Jornada de quinielas que se juega."});
        QVERIFY(ui.modals.isEmpty());
        elegir(v, 3);
        // The answer that closes the viewer has to be queued before the click, because the dialog
        // is modal and runs inside it.
        ui.modal([](QDialog &) { return 0; });
        QTest::mouseClick(control(v, Pena::botonVisorImprimir), Qt::LeftButton);
        // Still the single message from the first try, so the second click opened the viewer
        // without a complaint.
        QCOMPARE(ui.texts().size(), 1);
        QCOMPARE(ui.modals, QStringList{DocumentosPena::VistaJornada.text()});
    }

    void closeDistributeAndSave()
    {
        FakeUi ui;
        // Stored as Carla, Ana, Beto, Dani, while the sheet lists Ana, Beto, Carla. The checks on
        // the file below use the stored order: entry 0 is Carla and entry 3 is Dani, who has no
        // stake in jornada 3.
        VentanaPena *v = abrir("reparto", {socio("Carla", {{3, 20}}), socio("Ana", {{3, 10}}),
                                           socio("Beto", {{3, 10}}), socio("Dani", {{4, 1}})});
        auto *textoColumnas = control(v, Pena::textoColumnas);
        auto *botonDistribuir = control(v, Pena::botonDistribuir);
        auto *textoARepartir = control(v, Pena::textoARepartir);
        elegir(v, 3);
        textoColumnas->clear();
        escribir(textoColumnas, "8x0"); // the letter is not typed, and said beside the box
        QCOMPARE(textoColumnas->text(), QString("80"));
        // 80 columns at 0,50 are 40,00, exactly what the three members stake, which is what lets
        // the jornada close on the next line.
        QCOMPARE(control(v, Pena::casillaImporte)->text(), QString("40,00 "));
        control(v, Pena::opcionCerrada)->click();
        // The one message so far is the notice about the letter, so closing itself raised none.
        QCOMPARE(ui.texts(), QStringList{takesMessage(BoxKind::Digits)});
        QVERIFY(ui.boxes.constFirst().notice);
        ui.boxes.clear();
        // Closing goes to the file at once, without "&Guardar", unlike the prizes and shares
        // further on.
        QVERIFY(pena::LeerJornada(v->Nom, 3).Cerrada);
        QVERIFY(!botonDistribuir->isEnabled()); // nothing to share yet

        // A closed jornada refuses its column count.
        escribir(textoColumnas, "5");
        // The key is answered with a message and the box keeps its 80, so the columns of a closed
        // jornada cannot drift from the stakes they were checked against.
        QCOMPARE(ui.texts(), QStringList{"La Jornada está cerrada, tiene que abrirla si desea "
                                         "modificar datos."});
        QCOMPARE(textoColumnas->text(), QString("80"));

        control(v, Pena::textosAcertadas, 2)->clear();
        escribir(control(v, Pena::textosAcertadas, 2), "1");
        control(v, Pena::textosPremios, 2)->clear();
        escribir(control(v, Pena::textosPremios, 2), "100.5"); // read as every price box does
        QCOMPARE(control(v, Pena::textosPremios, 2)->text(), QString("100.5"));
        // One hit at 100,50. Less 20,50 of expenses it leaves the 80,00 to share that is checked
        // below.
        QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), QString("100,50 "));
        control(v, Pena::textoGastos)->clear();
        escribir(control(v, Pena::textoGastos), "20,5");
        QCOMPARE(textoARepartir->text(), QString("80,00 "));
        QCOMPARE(textoARepartir->palette().color(QPalette::Text), QColor(0, 0, 192));
        // Both conditions now hold: the jornada is closed and there is an amount above zero.
        QVERIFY(botonDistribuir->isEnabled());

        botonDistribuir->click();
        // The 80,00 is split by stake: 10 of 40 gives 20,00 and 20 of 40 gives 40,00.
        QCOMPARE(columna(control(v, Pena::rejillaHoja), 3),
                 (QStringList{"20,00", "20,00", "40,00"}));
        QCOMPARE(control(v, Pena::casillasTotales, 2)->text(), QString("80,00"));
        // Nothing is written before "&Guardar".
        QCOMPARE(readRecords<RegParticipe>(pena::ArchivoParticipes(v->Nom))[0].Obtenido[3], 0.0f);

        control(v, Pena::botonGuardar)->click();
        // One save has to store both the jornada's record and the winnings in the members' file,
        // so both are read back.
        const RegJornadaPena r = pena::LeerJornada(v->Nom, 3);
        QCOMPARE(r.Jornada, qint16(3));
        QCOMPARE(r.Columnas, 80.0f);
        QCOMPARE(r.Importe, 40.0f);
        QVERIFY(r.Cerrada);
        QCOMPARE(r.Acertadas[2], qint16(1));
        QCOMPARE(r.Premio[2], 100.5f);
        QCOMPARE(r.TotalCobrado, 100.5f);
        QCOMPARE(r.Gastos, 20.5f);
        QCOMPARE(r.ARepartir, 80.0f);
        const QList<RegParticipe> socios =
            readRecords<RegParticipe>(pena::ArchivoParticipes(v->Nom));
        QCOMPARE(socios[0].Obtenido[3], 40.0f);
        QCOMPARE(socios[1].Obtenido[3], 20.0f);
        // Dani is outside the sheet of jornada 3, and saving it must leave his winnings at zero.
        QCOMPARE(socios[3].Obtenido[3], 0.0f);

        // Reopening writes the flag alone and leaves "Distri&buir" as it was.
        textoARepartir->selectAll(); // typed over, unsaved
        escribir(textoARepartir, "1,00");
        control(v, Pena::opcionAbierta)->click();
        QVERIFY(!pena::LeerJornada(v->Nom, 3).Cerrada);
        // The 1,00 typed over is still unsaved. Reopening rewrites the jornada's record, and if it
        // took the amount from the box the stored 80,00 would be lost here.
        QCOMPARE(pena::LeerJornada(v->Nom, 3).ARepartir, 80.0f);
        QVERIFY(botonDistribuir->isEnabled());
        // Only the refusal of the column count is there; neither sharing, saving nor reopening
        // raised a message.
        QCOMPARE(ui.boxes.size(), 1);

        // Shown again, the sheet is the saved one; an open jornada disables the distribution.
        elegir(v, 4);
        // Going through jornada 4 makes the choice of 3 a change, so the sheet is filled again
        // from the files and the typed 1,00 gives way to the saved 80,00.
        elegir(v, 3);
        QCOMPARE(columna(control(v, Pena::rejillaHoja), 3),
                 (QStringList{"20,00", "20,00", "40,00"}));
        QCOMPARE(textoARepartir->text(), QString("80,00 "));
        // The same open jornada had the button enabled just after reopening; it is showing the
        // jornada anew that turns it off.
        QVERIFY(!botonDistribuir->isEnabled());
    }

    void closingRefusals()
    {
        FakeUi ui;
        // Jornada 5 adds up to 8,99 and jornada 6 to 9,00, so the same 9,00 of columns is a cent
        // off in one and exact in the other.
        VentanaPena *v = abrir("cierre", {socio("Ana", {{5, 4.5f}, {6, 4.5f}}),
                                          socio("Beto", {{5, 4.49f}, {6, 4.5f}})});
        auto *opcionCerrada = control(v, Pena::opcionCerrada);
        auto *textoColumnas = control(v, Pena::textoColumnas);
        auto *casillaImporte = control(v, Pena::casillaImporte);
        // Jornada 6 is stored with an amount of 9,00 but no columns. The amounts agree, so only
        // the check on the column count can refuse to close it.
        RegJornadaPena seis = pena::LeerJornada(v->Nom, 6);
        seis.Importe = 9;
        writeRecord(pena::ArchivoJornadas(v->Nom), 6, seis);
        // No jornada is chosen yet, and this click yields the first of the four messages compared
        // below.
        opcionCerrada->click();
        elegir(v, 5);
        textoColumnas->clear();
        escribir(textoColumnas, "12");
        QCOMPARE(casillaImporte->text(), QString("6,00 "));
        // The price changes while the jornada is on show. Erasing and retyping the 2 leaves 12
        // columns again, now worth 9,00 instead of 6,00, so the price is read at the edit and not
        // kept from the opening.
        Settings::save(Settings::kMainApp, "Opciones", "PrecioApu15", "0.75");
        QTest::keyClick(textoColumnas, Qt::Key_Backspace);
        escribir(textoColumnas, "2");
        // Put back before the next comparison, so that a failure there cannot leave the other
        // tests with a price of 0.75. The amount on show stays at 9,00 because nothing edits the
        // columns afterwards.
        Settings::save(Settings::kMainApp, "Opciones", "PrecioApu15", "0,5");
        QCOMPARE(casillaImporte->text(), QString("9,00 "));
        QCOMPARE(control(v, Pena::casillasTotales, 0)->text(), QString("8,99"));
        // 9,00 of columns against 8,99 of stakes: one cent of difference is enough to refuse.
        opcionCerrada->click();
        elegir(v, 6);
        QCOMPARE(casillaImporte->text(), QString("9,00 "));
        QCOMPARE(textoColumnas->text(), QString("0"));
        opcionCerrada->click();
        // An emptied column box is refused with the same message as a zero.
        textoColumnas->clear();
        opcionCerrada->click();
        QCOMPARE(ui.texts(),
                 (QStringList{"Tiene que seleccionar la Jornada de quinielas que se juega.",
                              "El importe que juegan los apostantes tiene que ser igual al "
                              "importe de las columnas jugadas.",
                              "No ha indicado el número de columnas que se juegan.",
                              "No ha indicado el número de columnas que se juegan."}));
        // A refused closing must put the option back to open on the screen and leave both jornadas
        // open in the file.
        QVERIFY(control(v, Pena::opcionAbierta)->isChecked());
        QVERIFY(!pena::LeerJornada(v->Nom, 5).Cerrada);
        QVERIFY(!pena::LeerJornada(v->Nom, 6).Cerrada);

        // With the columns and the stakes agreeing, the jornada closes.
        escribir(textoColumnas, "18");
        // 18 columns at 0,50 give 9,00, the stakes of jornada 6, and the closing then passes
        // without a fifth message.
        QCOMPARE(casillaImporte->text(), QString("9,00 "));
        opcionCerrada->click();
        QVERIFY(pena::LeerJornada(v->Nom, 6).Cerrada);
        QCOMPARE(ui.boxes.size(), 4);
    }

    void aClosedJornadaThatNoLongerAddsUpIsReopened()
    {
        FakeUi ui;
        VentanaPena *v = abrir("reabrir", {socio("Ana", {{7, 3}}), socio("Beto", {{8, 1}})});
        // Both jornadas are written straight to the file as closed, a state the window would not
        // reach by itself for jornada 8: its stored amount is 2 and its only stake is 1. Jornada 7
        // has 3 on both sides.
        for (int j : {7, 8}) {
            RegJornadaPena r = pena::LeerJornada(v->Nom, j);
            r.Cerrada = true;
            r.Columnas = 6;
            r.Importe = j == 7 ? 3 : 2;
            r.ARepartir = 5;
            writeRecord(pena::ArchivoJornadas(v->Nom), j, r);
        }
        // A closed jornada whose amounts agree is shown as it is stored, and its 5,00 can be
        // shared at once.
        elegir(v, 7);
        QVERIFY(ui.boxes.isEmpty());
        QVERIFY(control(v, Pena::opcionCerrada)->isChecked());
        QVERIFY(control(v, Pena::botonDistribuir)->isEnabled());
        QCOMPARE(control(v, Pena::textoARepartir)->palette().color(QPalette::Text),
                 QColor(0, 0, 192));
        elegir(v, 8); // closed as well: no action runs
        elegir(v, 9);
        QVERIFY(control(v, Pena::opcionAbierta)->isChecked());
        // Coming from an open jornada, the closed option has to be switched on, and that runs the
        // check skipped the first time. The amounts differ, so the jornada is opened again on the
        // screen and in the file. Only one message is expected in all, which also proves that the
        // first visit raised none.
        elegir(v, 8);
        QCOMPARE(ui.texts(), QStringList{"El importe que juegan los apostantes tiene que ser igual "
                                         "al importe de las columnas jugadas."});
        QVERIFY(control(v, Pena::opcionAbierta)->isChecked());
        QVERIFY(!pena::LeerJornada(v->Nom, 8).Cerrada);
        QVERIFY(!control(v, Pena::botonDistribuir)->isEnabled());
    }

    void panelKeys()
    {
        FakeUi ui;
        VentanaPena *v = abrir("teclas", {socio("Ana", {{2, 1}})});
        auto *textoGastos = control(v, Pena::textoGastos);
        auto *textoARepartir = control(v, Pena::textoARepartir);
        auto *botonDistribuir = control(v, Pena::botonDistribuir);
        elegir(v, 2);
        control(v, Pena::textosAcertadas, 0)->setFocus();
        // Focus handling has to finish before the selection is read.
        QApplication::processEvents();
        QCOMPARE(control(v, Pena::textosAcertadas, 0)->selectedText(),
                 QString("0")); // whole text selected
        // The 2 replaces the selected 0 instead of being added to it, and the letter is refused
        // with a notice. The 2 hits stay and count in the totals below.
        QTest::keyClicks(control(v, Pena::textosAcertadas, 0), "2a");
        QCOMPARE(control(v, Pena::textosAcertadas, 0)->text(), QString("2"));
        QCOMPARE(ui.texts(), QStringList{takesMessage(BoxKind::Digits)});
        ui.boxes.clear();
        // Each pair gives a box and where Return leads from it: from hits to the prize of the same
        // row and on to the hits of the next. The last prize keeps the focus, and so does the
        // amount to share while "Distri&buir" is disabled.
        const std::pair<QWidget *, QWidget *> orden[] = {
            {control(v, Pena::textosAcertadas, 0), control(v, Pena::textosPremios, 0)},
            {control(v, Pena::textosPremios, 0), control(v, Pena::textosAcertadas, 1)},
            {control(v, Pena::textosPremios, 4), control(v, Pena::textosAcertadas, 5)},
            {control(v, Pena::textosPremios, 5), control(v, Pena::textosPremios, 5)},
            {textoGastos, textoARepartir},
            {textoARepartir, textoARepartir}};
        for (const auto &[desde, hasta] : orden) {
            desde->setFocus();
            QTest::keyClick(desde, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), hasta);
        }
        // Expenses above the total: nothing to share, in dark red.
        control(v, Pena::textosPremios, 0)->selectAll();
        escribir(control(v, Pena::textosPremios, 0), "3");
        textoGastos->selectAll();
        escribir(textoGastos, "7");
        // 2 hits at 3,00 make 6,00; expenses of 7,00 would leave -1,00, which is shown as 0,00.
        QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), QString("6,00 "));
        QCOMPARE(textoARepartir->text(), QString("0,00 "));
        QCOMPARE(textoARepartir->palette().color(QPalette::Text), QColor(192, 0, 0));
        QVERIFY(!botonDistribuir->isEnabled());
        // A key in "A repartir" over an amount enables the distribution, closed or not.
        textoARepartir->selectAll();
        escribir(textoARepartir, "12,50");
        QVERIFY(botonDistribuir->isEnabled());
        // Typing over the amount to share does not work back into the total collected.
        QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), QString("6,00 "));
        QTest::keyClick(textoARepartir, Qt::Key_Return);
        // The same key kept the focus in this box earlier; now that the button is enabled, Return
        // leads to it.
        QCOMPARE(QApplication::focusWidget(), botonDistribuir);
        botonDistribuir->click();
        // Ana is the only member in jornada 2, so she gets the whole amount.
        QCOMPARE(columna(control(v, Pena::rejillaHoja), 3), QStringList{"12,50"});

        // A box that holds no amount leaves the totals empty while the player types, the box
        // named beside them and marked; the save names it and writes nothing.
        control(v, Pena::textosPremios, 1)->selectAll();
        escribir(control(v, Pena::textosPremios, 1), ",");
        control(v, Pena::textosAcertadas, 1)->selectAll();
        // Further edits in other boxes must not bring up a message about the bad prize either.
        escribir(control(v, Pena::textosAcertadas, 1), "1");
        escribir(textoGastos, "1");
        QVERIFY(ui.texts().isEmpty());
        // The message names the row by its number of right results: box 1 is "De 14", one below
        // the "De 15" of box 0.
        const QString aviso = "Cobra c/u (De 14): \",\" no es un importe: escriba sólo cifras, con "
                              "una coma o un punto antes de los céntimos.";
        QCOMPARE(control(v, Pena::casillaAviso)->text(), aviso);
        QCOMPARE(control(v, Pena::textosPremios, 1)->toolTip(), aviso);
        QCOMPARE(control(v, Pena::textosPremios, 1)->palette().color(QPalette::Base),
                 QColor(255, 220, 220));
        QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), QString());
        QCOMPARE(textoARepartir->text(), QString());
        QVERIFY(!botonDistribuir->isEnabled());
        // The bytes are kept so that the refused save can be shown to have left the file exactly
        // as it was.
        const QByteArray antes = readFile(v->Nom + ".jrn");
        control(v, Pena::botonGuardar)->click();
        QCOMPARE(ui.texts(), QStringList{"Error: " + aviso});
        // The save also takes the player to the box that has to be put right.
        QCOMPARE(QApplication::focusWidget(), control(v, Pena::textosPremios, 1));
        QCOMPARE(readFile(v->Nom + ".jrn"), antes);
        // Put right, the totals come back and the mark goes.
        control(v, Pena::textosPremios, 1)->selectAll();
        QTest::keyClick(control(v, Pena::textosPremios, 1), Qt::Key_2);
        // 2 hits at 3,00 and 1 hit at the new 2,00 make 8,00.
        QCOMPARE(control(v, Pena::casillaTotalCobrado)->text(), QString("8,00 "));
        QCOMPARE(control(v, Pena::casillaAviso)->text(), QString());
        QCOMPARE(control(v, Pena::textosPremios, 1)->toolTip(), QString());
    }

    // The cent left over goes by the members' names, not by the order the sheet is sorted in.
    void sortingKeepsTheShares()
    {
        FakeUi ui;
        // Six parts in all, so 100,00 gives Ana 50,00 and the others 16,666... each. Rounded down,
        // their shares leave two cents over, which go to Bea and Ciro, the first names among them;
        // Dora stays at 16,66.
        VentanaPena *v = abrir("orden", {socio("Bea", {{1, 1}}), socio("Ana", {{1, 3}}),
                                         socio("Ciro", {{1, 1}}), socio("Dora", {{1, 1}})});
        auto *textoARepartir = control(v, Pena::textoARepartir);
        auto *rejillaHoja = control(v, Pena::rejillaHoja);
        elegir(v, 1);
        textoARepartir->selectAll();
        escribir(textoARepartir, "100"); // a key over an amount enables the button
        QTest::keyClick(textoARepartir, Qt::Key_Return);
        control(v, Pena::botonDistribuir)->click();
        QCOMPARE(columna(rejillaHoja, 3), (QStringList{"50,00", "16,67", "16,67", "16,66"}));
        menuHoja(v, ui, Pena::accionOrdenarImporte);
        // The right click marks the row under it, row 1, as the current one of the sheet.
        QCOMPARE(v->NFila1, 1);
        // Sorted by rising stake; the three equal stakes keep their order by name.
        QCOMPARE(columna(rejillaHoja, 0), (QStringList{"Bea", "Ciro", "Dora", "Ana"}));
        control(v, Pena::botonDistribuir)->click();
        // Ana's row has moved to the end, yet each name holds the same share as before. Giving the
        // cents out by row would pass this check as well while the tied names stay in order, so
        // the last rows of namesInSpanishOrder look at that order again.
        QCOMPARE(columna(rejillaHoja, 3), (QStringList{"16,67", "16,67", "16,66", "50,00"}));
        menuHoja(v, ui, Pena::accionOrdenarNombres);
        QCOMPARE(columna(rejillaHoja, 0), (QStringList{"Ana", "Bea", "Ciro", "Dora"}));
        QCOMPARE(columna(rejillaHoja, 3), (QStringList{"50,00", "16,67", "16,67", "16,66"}));
        control(v, Pena::botonGuardar)->click();
        // Entry 3 of the file is Dora, in stored order, whatever order the sheet was in when it
        // was saved.
        QCOMPARE(readRecords<RegParticipe>(pena::ArchivoParticipes(v->Nom))[3].Obtenido[1], 16.66f);
    }

    // Prizes, hit counts, expenses, the amount to share, the column count and a stake typed key
    // by key, up to and past what each box takes ("fin": the reason named at the end, "" for
    // none, "*" for either). The panel is checked at every key; at the end "Distri&buir" shares
    // what the boxes hold or is not offered, and "&Guardar" names the box at fault.
    void totalsFollowTheBoxes_data()
    {
        // Each entry is a letter for the box, a row digit where there are several, a colon and the
        // keys to type: "P1:2,5" types 2,5 in the second prize box. A is hits, P prizes, G
        // expenses, R the amount to share, C the columns and S a stake, which is typed before the
        // rest.
        QTest::addColumn<QStringList>("tecleos");
        QTest::addColumn<QString>("fin");
        // 2 hits at 1.234,50 and 40 at 1,50 make 2.529,00; less 20,00, there are 2.509,00 to
        // share.
        QTest::newRow("prizes and expenses")
            << QStringList{"A0:2", "P0:1.234,5", "A5:40", "P5:1.5", "G:20"} << "";
        QTest::newRow("a prize past its cents")
            << QStringList{"A0:1", "P0:99.999.999,999"} << "Cobra c/u (De 15): ";
        // 3 hits at 14.999.001,50 come to 44.997.004,50. The row accepts a reason or none at the
        // end, but the checks at each key still apply.
        QTest::newRow("a big prize") << QStringList{"A1:3", "P1:14.999.001,50"} << "*";
        // The whole part has 14 digits, one past what an amount may hold.
        QTest::newRow("a prize past 13 digits")
            << QStringList{"A2:1", "P2:12.345.678.901.234,5"} << "Cobra c/u (De 13): ";
        // The digits pass through 32767, which is still taken, before the last 0 takes the count
        // over the limit.
        QTest::newRow("hits past their limit")
            << QStringList{"P3:1,5", "A3:327670"} << "Col. acertadas (De 12): ";
        // The two Backspaces leave "12.3", read as 12,30, so the reason shown for "12.3.4" has to
        // go away again.
        QTest::newRow("a bad prize put right") << QStringList{"A4:7", "P4:12.3.4\b\b"} << "";
        QTest::newRow("expenses past their cents")
            << QStringList{"A0:1", "P0:100", "G:20,555"} << "Gastos: ";
        // Nothing is wrong in the boxes, so no reason is expected; the amount is zero and sharing
        // is not offered.
        QTest::newRow("expenses above the total") << QStringList{"A0:1", "P0:10", "G:25"} << "";
        // The count reaches 16777216, still accepted, and the final 0 goes past it. Rows with a C
        // entry leave the jornada open.
        QTest::newRow("columns past their limit")
            << QStringList{"A0:1", "P0:9", "C:167772160"} << "Nº Columnas: ";
        QTest::newRow("amount typed over") << QStringList{"A0:1", "P0:50", "R:1.000,5"} << "";
        QTest::newRow("amount typed over past its cents")
            << QStringList{"A0:1", "P0:50", "R:12,345"} << "A repartir: ";
        // Ana's 10,00 becomes 1.234,50, so the stakes go from 6000 to 128450 cents and need 2569
        // columns.
        QTest::newRow("a stake") << QStringList{"S:1.234,5", "A0:1", "P0:100,01"} << "";
        // A third decimal makes the stake unreadable, so it is refused and the stakes stay at
        // 60,00. No reason is expected at the end because the boxes of the sheet are all readable.
        QTest::newRow("a stake past its cents")
            << QStringList{"S:131.072,015", "A0:1", "P0:100"} << "";
    }
    void totalsFollowTheBoxes()
    {
        QFETCH(QStringList, tecleos);
        QFETCH(QString, fin);
        FakeUi ui;
        // Gives each row its own syndicate, "tablaa", "tablab" and so on. With a shared name abrir
        // would find the files of the previous row and keep its saved figures.
        static int tabla = 0;
        VentanaPena *v =
            abrir(QStringLiteral("tabla") + QChar(u'a' + tabla++),
                  {socio("Carla", {{1, 30}}), socio("Ana", {{1, 10}}), socio("Beto", {{1, 20}})});
        // Keyboard focus needs an active window, and the boxes are typed into right after this.
        QApplication::setActiveWindow(v);
        auto *botonDistribuir = control(v, Pena::botonDistribuir);
        auto *rejillaHoja = control(v, Pena::rejillaHoja);
        elegir(v, 1);

        // A stake typed for Ana and entered: the sheet's stakes follow it, or it is refused.
        qint64 cuotas = 6000;
        for (const QString &t : tecleos) {
            if (!t.startsWith(u'S'))
                continue;
            control(v, Pena::botonCambiarVista)->click();
            control(v, Pena::listaApostantes)
                ->setCurrentIndex(control(v, Pena::listaApostantes)->findText("Ana"));
            // The sheet's panel is checked here as well, although the stake is typed in the
            // members view: these keys must not disturb its totals.
            teclear(v, ui, control(v, Pena::textoImporte), t.mid(2), false);
            if (QTest::currentTestFailed())
                return;
            // First and last jornada are both 1, so the entry touches nothing but the jornada
            // under test.
            for (QLineEdit *jornada :
                 {control(v, Pena::textoPrimeraJornada), control(v, Pena::textoUltimaJornada)}) {
                jornada->selectAll();
                escribir(jornada, "1");
            }
            const std::optional<qint64> cuota = centimosTecleados(t.mid(2));
            // A readable stake brings a question, answered Yes; an unreadable one brings a
            // refusal. Either way exactly one box is expected after the click.
            if (cuota) {
                ui.answer(Answer::Yes);
                // The new stake takes the place of Ana's 1000 cents and is not added to it.
                cuotas += *cuota - 1000;
            }
            control(v, Pena::botonIntroducir)->click();
            QCOMPARE(ui.boxes.size(), 1);
            // The refusal has to quote what was typed.
            if (!cuota)
                QVERIFY(ui.texts()[0].contains(t.mid(2)));
            ui.boxes.clear();
            control(v, Pena::botonCambiarVista)->click();
            QCOMPARE(centimosTecleados(control(v, Pena::casillasTotales, 0)->text()), cuotas);
        }
        // Closed, its columns worth the stakes, unless the row types the columns.
        const bool cerrada = std::none_of(tecleos.begin(), tecleos.end(),
                                          [](const QString &t) { return t.startsWith(u'C'); });
        if (cerrada) {
            // Columns worth exactly the stakes: 6000 / 50 gives 120. The stakes have to be a
            // multiple of 50 cents, or the division would drop the rest and the jornada would
            // refuse to close.
            teclear(v, ui, control(v, Pena::textoColumnas), QString::number(cuotas / 50), false);
            control(v, Pena::opcionCerrada)->click();
            QVERIFY(ui.boxes.isEmpty());
            QVERIFY(pena::LeerJornada(v->Nom, 1).Cerrada);
        }

        // Turns true with the first R entry and stays so, since from then on the amount to share
        // no longer follows the other boxes.
        bool tecleado = false;
        for (const QString &t : tecleos) {
            const QChar c = t.front();
            // Entries such as "G:20" have the colon in second place and take 0, which goes unused
            // for single boxes.
            const int k = t.at(1).isDigit() ? t.at(1).digitValue() : 0;
            QLineEdit *caja = c == u'A'   ? control(v, Pena::textosAcertadas, k)
                              : c == u'P' ? control(v, Pena::textosPremios, k)
                              : c == u'G' ? control(v, Pena::textoGastos)
                              : c == u'R' ? control(v, Pena::textoARepartir)
                              : c == u'C' ? control(v, Pena::textoColumnas)
                                          : nullptr;
            // Stakes have no box in this pass; they were dealt with above.
            if (caja == nullptr)
                continue;
            // Set before typing, because erasing the old amount already parts it from the boxes.
            tecleado = tecleado || c == u'R';
            teclear(v, ui, caja, t.mid(t.indexOf(u':') + 1), tecleado);
            if (QTest::currentTestFailed())
                return;
        }

        const QString aviso = control(v, Pena::casillaAviso)->text();
        if (fin.isEmpty())
            QCOMPARE(aviso, QString());
        else if (fin != QLatin1String("*"))
            QVERIFY2(aviso.startsWith(fin), qPrintable(aviso));
        // While a reason is on show there is no amount to share, whatever text the box still
        // holds.
        const std::optional<qint64> aRepartir =
            aviso.isEmpty() ? centimosTecleados(control(v, Pena::textoARepartir)->text())
                            : std::nullopt;
        // Sharing needs an amount above zero and either a closed jornada or an amount typed by
        // hand. Unlike the check at each key, the button must match this in both directions.
        const bool ofrecido = aRepartir && *aRepartir > 0 && (cerrada || tecleado);
        QCOMPARE(botonDistribuir->isEnabled(), ofrecido);
        const QStringList antes = columna(rejillaHoja, 3);
        // A click on a disabled button does nothing, so the same line serves both outcomes.
        QTest::mouseClick(botonDistribuir, Qt::LeftButton);
        if (ofrecido) {
            qint64 partes = 0;
            // A share that cannot be read counts as -1 cent, which throws the sum off instead of
            // passing as zero.
            for (const QString &parte : columna(rejillaHoja, 3))
                partes += centimosTecleados(parte).value_or(-1);
            // Compared in whole cents, so a cent lost or given twice in the rounding shows up.
            QCOMPARE(partes, *aRepartir);
            QCOMPARE(centimosTecleados(control(v, Pena::casillasTotales, 2)->text()), aRepartir);
        } else {
            QCOMPARE(columna(rejillaHoja, 3), antes);
        }
        QVERIFY(ui.boxes.isEmpty());

        // The save names the box at fault, once, and writes nothing.
        const QByteArray jornadas = readFile(v->Nom + ".jrn");
        control(v, Pena::botonGuardar)->click();
        if (aviso.isEmpty()) {
            QVERIFY(ui.boxes.isEmpty());
        } else {
            QCOMPARE(ui.texts(), QStringList{QStringLiteral("Error: ") + aviso});
            QCOMPARE(readFile(v->Nom + ".jrn"), jornadas);
        }
    }

    // Names sort as Spanish sorts them, accents with their letter and Ñ after N: on opening,
    // in the members grid, through "Ordenar por Nombres" and for the cents left over.
    void namesInSpanishOrder()
    {
        FakeUi ui;
        // Comparing character codes would send Álvaro, Ñoño and Úrsula behind Zoe, which is what
        // these names are chosen to reveal.
        const QStringList orden{"Álvaro", "Ana", "Nora", "Ñoño", "Oscar", "Úrsula", "Zoe"};
        QList<RegParticipe> socios;
        // Equal stakes in jornada 1; in jornada 2 the later the name, the smaller the stake.
        for (const QString &n : {"Zoe", "Úrsula", "Oscar", "Ñoño", "Nora", "Álvaro", "Ana"})
            socios << socio(n, {{1, 1}, {2, float(7 - orden.indexOf(n))}});
        VentanaPena *v = abrir("espanol", socios);
        auto *rejillaHoja = control(v, Pena::rejillaHoja);
        // Checked before a jornada is chosen, so this is the order set by opening alone.
        QCOMPARE(columna(control(v, Pena::rejillaCuotas), 0), orden);

        elegir(v, 2);
        QCOMPARE(columna(rejillaHoja, 0), orden);
        menuHoja(v, ui, Pena::accionOrdenarImporte);
        QStringList alReves = orden;
        std::reverse(alReves.begin(), alReves.end());
        QCOMPARE(columna(rejillaHoja, 0), alReves);
        menuHoja(v, ui, Pena::accionOrdenarNombres);
        QCOMPARE(columna(rejillaHoja, 0), orden);

        // Four cents among seven equal stakes: one each to the first four names.
        elegir(v, 1);
        // Each member's part of 4 cents is 0,57 of a cent and rounds down to nothing, so all four
        // cents are left over and are handed out by name.
        auto *textoARepartir = control(v, Pena::textoARepartir);
        textoARepartir->setFocus();
        textoARepartir->selectAll();
        QTest::keyClicks(textoARepartir, "0,04");
        control(v, Pena::botonDistribuir)->click();
        const QStringList partes{"0,01", "0,01", "0,01", "0,01", "0,00", "0,00", "0,00"};
        QCOMPARE(columna(rejillaHoja, 3), partes);
        menuHoja(v, ui, Pena::accionOrdenarImporte); // equal stakes: the order stays
        // Shared again after a sort that changes nothing: the cents must go to the same four
        // names.
        control(v, Pena::botonDistribuir)->click();
        QCOMPARE(columna(rejillaHoja, 0), orden);
        QCOMPARE(columna(rejillaHoja, 3), partes);
        QVERIFY(ui.boxes.isEmpty());
    }

    void switchingSyndicateClearsTheSheet()
    {
        FakeUi ui;
        VentanaPena *v = abrir("primera", {socio("Ana", {{2, 4}})});
        elegir(v, 2);
        // An edit of the first syndicate left unsaved, to see that it does not pass to the second.
        control(v, Pena::textoColumnas)->setText("8");
        QCOMPARE(control(v, Pena::rejillaHoja)->rows(), 2);
        VentanaPena *w = abrir("segunda", {socio("Beto", {{2, 1}})});
        // The second syndicate takes over the window already open, so what the sheet held has to
        // be cleared by the window itself.
        QCOMPARE(w, v);
        QCOMPARE(control(v, Pena::listaJornadas)->currentIndex(), -1);
        QCOMPARE(control(v, Pena::rejillaHoja)->rows(), 1);
        QVERIFY(control(v, Pena::textoColumnas)->text().isEmpty());
        QVERIFY(control(v, Pena::casillasTotales, 0)->text().isEmpty());
        QVERIFY(!control(v, Pena::botonGuardar)->isEnabled());
        QVERIFY(!control(v, Pena::botonDistribuir)->isEnabled());
        // The button is disabled and the click does nothing. Had it worked, the 8 columns could
        // have been written into the other syndicate, which the next line rules out.
        control(v, Pena::botonGuardar)->click();
        QCOMPARE(pena::LeerJornada(raiz("segunda"), 2).Columnas, 0.0f);
        QVERIFY(ui.boxes.isEmpty());
    }

    void enteringStakesRefillsTheSheet()
    {
        FakeUi ui;
        VentanaPena *v = abrir("cuotas", {socio("Ana", {{4, 2}}), socio("Beto")});
        elegir(v, 4);
        control(v, Pena::botonCambiarVista)->click();
        // Entry 1 of the list is Beto, who has no stake yet.
        control(v, Pena::listaApostantes)->setCurrentIndex(1);
        control(v, Pena::textoImporte)->setText("6");
        control(v, Pena::textoPrimeraJornada)->setText("4");
        control(v, Pena::textoUltimaJornada)->setText("4");
        control(v, Pena::botonIntroducir)->click();
        // The sheet is refilled while hidden behind the members view: Beto now appears, with 6 of
        // 8 staked, 75%, against Ana's 2 of 8.
        QCOMPARE(columna(control(v, Pena::rejillaHoja), 0), (QStringList{"Ana", "Beto"}));
        QCOMPARE(columna(control(v, Pena::rejillaHoja), 2), (QStringList{"25,000", "75,000"}));
        QVERIFY(!control(v, Pena::panelJornada)->isVisible());
        control(v, Pena::botonCambiarVista)->click();
        QVERIFY(control(v, Pena::panelJornada)->isVisible());
    }

    // ---------------------------------------------------------------- printing

    void printingTheMemberList()
    {
        FakeUi ui;
        FakePrinters impresoras({"Oficina"}, "Oficina");
        // The surface is not handed to the window: while the object exists, printed pages arrive
        // in it.
        RecordingSurface superficie;
        VentanaPena *v = abrir("lista", {socio("Zoe"), socio("Ana"), socio("Luis")});
        control(v, Pena::botonCambiarVista)->click();
        QCOMPARE(control(v, Pena::botonVisorImprimir)->text(), QString("&Imprimir"));
        control(v, Pena::botonVisorImprimir)->click();
        QCOMPARE(superficie.sent.size(), 1);
        const PrintDocument &doc = superficie.sent[0];
        QCOMPARE(doc.size(), 1);
        QCOMPARE(doc[0].paperSize, 9);
        QCOMPARE(doc[0].orientation, 1);
        QStringList textos;
        for (const PrintOp &op : RecordingSurface::texts(doc))
            textos << op.text;
        // The texts come in the order they are drawn: three heading lines, the names sorted
        // although they were stored as Zoe, Ana, Luis, then the footer and the page number.
        QCOMPARE(textos,
                 (QStringList{"PEÑA LISTA", "Temporada 14-15",
                              "Relación de Apostantes en base de datos", "Ana", "Luis", "Zoe",
                              "Corvanta (https://www.velmoro.example/corvanta)", "Pág.1"}));
        const QList<PrintOp> ops = RecordingSurface::texts(doc);
        QCOMPARE(ops[0].from, QPointF(1200, 600));
        QVERIFY(ops[0].font.bold && ops[0].font.italic && ops[0].font.underline);
        QCOMPARE(ops[0].font.name, QString("Arial"));
        QCOMPARE(ops[3].font, (PrintFont{"Courier New", 11, false, false, false}));
        QCOMPARE(ops[6].from, QPointF(1200, 16840 - 1300));
        QCOMPARE(ops[7].font.size, 10.0);
        // The page number ends at the right margin, at 11900 - 1500 = 10400, so its start plus its
        // width is compared. The small tolerance absorbs floating point rounding.
        QVERIFY(qAbs(ops[7].from.x() + superficie.textWidth("Pág.1") - (11900 - 1500)) < 1e-6);
        QVERIFY(ui.boxes.isEmpty());
    }

    void printingPages()
    {
        RecordingSurface superficie;
        VentanaPena *v = abrir("vacia");
        imprimirParticipes(v); // no members: one page with heading and footer
        QCOMPARE(superficie.sent.size(), 1);
        QCOMPARE(superficie.sent[0].size(), 1);
        // The three heading lines, the footer and the page number, with no name among them.
        QCOMPARE(RecordingSurface::texts(superficie.sent[0]).size(), 5);
        int lineas = 0;
        for (const PrintOp &op : superficie.sent[0][0].ops)
            lineas += op.kind == PrintOp::Kind::Line;
        QCOMPARE(lineas, 3);

        QList<RegParticipe> muchos;
        // Numbers are padded to three digits so that order by name is order by number, and they
        // are stored backwards so that the printing has to sort them.
        for (int i = 130; i > 0; --i)
            muchos.append(socio(QStringLiteral("Socio %1").arg(i, 3, 10, QChar(u'0'))));
        cerrarTodo();
        v = abrir("larga", muchos);
        imprimirParticipes(v);
        // The surface still holds the first job, so the last one is taken.
        const PrintDocument &doc = superficie.sent.last();
        QCOMPARE(doc.size(), 3);
        // The height of a name line depends on the font, so the names' font is set before
        // measuring.
        superficie.setFont({"Courier New", 11, false, false, false});
        const double alto = superficie.textHeight();
        QList<PrintOp> nombres;
        for (const PrintOp &op : doc[0].ops) {
            if (op.kind == PrintOp::Kind::Text && op.text.startsWith("Socio"))
                nombres << op;
        }
        // The page breaks after the first name that ends below the height less 1600.
        QVERIFY(nombres.last().from.y() + alto > 16840 - 1600);
        // Together with the check above this pins the break to one name: the last may pass the
        // mark, the one before it may not.
        QVERIFY(nombres[nombres.size() - 2].from.y() + alto <= 16840 - 1600);
        QCOMPARE(nombres.first().text, QString("Socio 001"));
        QList<PrintOp> segunda;
        for (const PrintOp &op : doc[1].ops) {
            if (op.kind == PrintOp::Kind::Text)
                segunda << op;
        }
        // The second page starts with names at the top margin and does not repeat the heading.
        QCOMPARE(segunda.first().from.y(), 1500.0);
        // The numbering goes straight on from the first page, so no name is lost or printed twice
        // at the break.
        QCOMPARE(segunda.first().text,
                 QStringLiteral("Socio %1").arg(nombres.size() + 1, 3, 10, QChar(u'0')));
        QCOMPARE(segunda.last().text, QString("Pág.2"));
        QCOMPARE(RecordingSurface::texts(doc).last().text, QString("Pág.3"));
    }

    void printingFailureDiscardsTheJob()
    {
        FakeUi ui;
        SuperficieRota rota;
        VentanaPena *v = abrir("rota", {socio("Ana")});
        imprimirParticipes(v);
        QCOMPARE(ui.texts(), QStringList{"Error: No se pudo imprimir en la impresora Rota."});
        QCOMPARE(ui.boxes[0].message.icon, Icon::None);
        // The busy state has to be released even though the printing ended in an exception, or the
        // window would stay blocked.
        QVERIFY(!v->estadoOcupado().isBusy());
        // The next job starts clean: nothing of the failed one is left in it.
        RecordingSurface buena;
        // The new surface receives the job although the broken one still exists, and it holds one
        // page, with no remains of the failed job.
        imprimirParticipes(v);
        QCOMPARE(buena.sent.size(), 1);
        QCOMPARE(buena.sent[0].size(), 1);
    }

    void printingToPdf()
    {
        // The written document is read back with external tools, and without them the test fails
        // with a clear message instead of an empty text.
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext is not installed");
        const QString pdf = m_dir.filePath("lista.pdf");
        PdfSurface superficie(pdf);
        // The previous surface is kept and put back after printing, because this one is local:
        // left installed, it would be used by later tests after its destruction.
        PrintSurface *anterior = installPrinterSurface(&superficie);
        QList<RegParticipe> muchos;
        for (int i = 1; i <= 60; ++i)
            muchos.append(socio(QStringLiteral("Socio %1").arg(i, 2, 10, QChar(u'0'))));
        VentanaPena *v = abrir("pdf", muchos);
        imprimirParticipes(v);
        installPrinterSurface(anterior);

        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(kLongWaitMs));
        // 60 names take two pages, and the first and last of them are looked for in the text
        // below.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+2\\n")));
        QProcess texto;
        // The final "-" sends the text to the standard output, where it is read without another
        // file.
        texto.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(texto.waitForFinished(kLongWaitMs));
        const QString t = QString::fromUtf8(texto.readAllStandardOutput());
        for (const char *palabra : {"PEÑA PDF", "Relación de Apostantes en base de datos",
                                    "Socio 01", "Socio 60", "Pág.1", "Pág.2", "Corvanta ("})
            QVERIFY2(t.contains(QString::fromUtf8(palabra)), palabra);
    }

    // The partakers' file and the backup's folder: each dialog lists the folder it starts in,
    // below the hidden ~/.local/share.
    void dialogosListanSuCarpeta_data()
    {
        // The button travels by name because both rows share one test body.
        QTest::addColumn<QString>("boton");
        QTest::newRow("importar partícipes") << Pena::botonImportar.text();
        QTest::newRow("copia de seguridad") << Pena::botonCopia.text();
    }
    void dialogosListanSuCarpeta()
    {
        QFETCH(QString, boton);
        FakeUi ui;
        VentanaPena *v = abrir("dialogos", {socio("Ana")});
        const EscenaJugador escena;
        // The folder holds a subfolder and a file of each kind the two buttons deal with, so both
        // listings have something to show.
        const QString carpeta = carpetaConArchivos({"Viejas/", "otra.ptc", "otra.nmp"});
        DialogoArchivoVisto visto;
        // Both buttons ask a question first and open their dialog after a Yes, so one queue serves
        // them both.
        ui.answer(Answer::Yes).fileDialog(mirarDialogoArchivo(visto));
        control<QPushButton>(v, qPrintable(boton))->click();
        comprobarListado(visto, carpeta);
    }

    // ---------------------------------------------------------------- backup

    void backupCopy()
    {
        FakeUi ui;
        VentanaPena *v = abrir("copia", {socio("Ana", {{1, 2}})});
        auto *botonCopia = control(v, Pena::botonCopia);
        // The members' file before any attempt, to check that the refused ones leave it alone.
        const QByteArray ptc = readFile(pena::ArchivoParticipes(v->Nom));

        ui.answer(Answer::No);
        botonCopia->click();
        QCOMPARE(ui.boxes[0].message.text,
                 QString("¿Desea realizar copia de seguridad de los datos de PEÑA COPIA?"));
        QCOMPARE(ui.boxes[0].message.defaultAnswer, Answer::Yes);

        // An empty folder stands for a dialog closed without a choice; the next try picks the
        // syndicate's own folder, where the copy would fall on the originals.
        ui.answer(Answer::Yes).folder({});
        botonCopia->click();
        ui.answer(Answer::Yes).folder(m_temporada);
        botonCopia->click();
        // The first two texts are the question answered No and the question of the second try, so
        // the list starts at that try's folder request.
        QCOMPARE(ui.texts().mid(2),
                 (QStringList{"Por favor seleccione la carpeta donde quiere que se haga la copia.",
                              "No se ha seleccionado la carpeta donde se va a hacer la copia de "
                              "seguridad.",
                              "¿Desea realizar copia de seguridad de los datos de PEÑA COPIA?",
                              "Por favor seleccione la carpeta donde quiere que se haga la copia.",
                              "La copia de seguridad no puede hacerse en la carpeta de la propia "
                              "Peña."}));
        QCOMPARE(readFile(pena::ArchivoParticipes(v->Nom)), ptc);

        const QString destino = m_dir.filePath("copias");
        QDir().mkpath(destino);
        ui.answer(Answer::Yes).folder(destino);
        botonCopia->click();
        QCOMPARE(ui.texts().last(), QString("Proceso terminado"));
        // The copy is these three files and nothing else of the season folder.
        QCOMPARE(QDir(destino).entryList(QDir::Files),
                 (QStringList{"copia.jrn", "copia.nmp", "copia.ptc"}));

        // The copy opens in place through "&Abrir Peña...".
        QAction barra;
        QAction ultima;
        BusyState ocupada;
        MenuPenas menu{{nullptr, m_ruta, Etiqueta, {}, m_carpetaJquin}, &ocupada, &barra, &ultima};
        ui.openFile(destino + "/copia.nmp");
        AbrirPena(menu);
        // The copy opens in the window already there, whose path now points into the backup
        // folder.
        QCOMPARE(v->Nom, destino + "/copia");
        QCOMPARE(columna(control(v, Pena::rejillaCuotas), 0), QStringList{"Ana"});
        elegir(v, 1);
        QCOMPARE(columna(control(v, Pena::rejillaHoja), 0), QStringList{"Ana"});
    }

    // ---------------------------------------------------------------- import

    void importingMembers()
    {
        FakeUi ui;
        // Rosa carries stakes, winnings and a city. The import has to keep the city and drop the
        // other two, so all three are filled.
        RegParticipe rosa = socio("Rosa", {{1, 5}, {70, 2}});
        rosa.Obtenido.fill(3);
        rosa.Ciudad = QStringLiteral("Soria");
        // The import list keeps this stored order: row 1 is Rosa, row 2 "ana", row 3 Luis and row
        // 4 Pepe. "ana" differs from the existing Ana only in its capital.
        abrir("origen", {rosa, socio("ana"), socio("Luis"), socio("Pepe")});
        cerrarTodo();
        VentanaPena *v = abrir("destino", {socio("Ana")});

        // Three tries that must end before the list opens: the question refused, no file chosen,
        // and the syndicate's own file.
        ui.answer(Answer::No);
        control(v, Pena::botonImportar)->click();
        ui.answer(Answer::Yes).openFile({});
        control(v, Pena::botonImportar)->click();
        ui.answer(Answer::Yes).openFile(pena::ArchivoParticipes(v->Nom));
        control(v, Pena::botonImportar)->click();
        QCOMPARE(ui.texts(),
                 (QStringList{"¿Desea importar partícipes de otra Peña o de otro ejercicio?",
                              "¿Desea importar partícipes de otra Peña o de otro ejercicio?",
                              "¿Desea importar partícipes de otra Peña o de otro ejercicio?",
                              "No se puede importar de la misma Peña"}));
        // None of the three tries may leave an import window behind.
        QVERIFY(v->findChild<VentanaImportarParticipes *>() == nullptr);

        ui.answer(Answer::Yes).openFile(pena::ArchivoParticipes(raiz("origen")));
        control(v, Pena::botonImportar)->click();
        QCOMPARE(ui.fileDialogs.last().request.filter,
                 QString("Fichero de partícipes (*.ptc)|*.ptc|"));
        auto *f = v->findChild<VentanaImportarParticipes *>();
        QVERIFY(f != nullptr);
        QVERIFY(f->isVisible());
        QCOMPARE(f->objectName(), QString("Form54"));
        QCOMPARE(f->windowTitle(), QString("Corvanta [Importar Partícipes]"));
        QCOMPARE(f->Nom, v->Nom);
        Grid *g = control(f, Importar::rejillaParticipes);
        QCOMPARE(g->cols(), 11);
        QCOMPARE(g->colWidth(1), 2805);
        QCOMPARE(g->text(0, 10), QString("c/ Corriente"));
        // The heading and the four members of the source.
        QCOMPARE(g->rows(), 5);
        // Shown without the padding the field is stored with, which the grid would elide.
        QCOMPARE(g->text(1, 5), QString("Soria"));
        QVERIFY(control(f, Importar::botonImportar)->isEnabled());

        ui.boxes.clear();
        // Nothing is ticked yet, so the button only explains itself.
        control(f, Importar::botonImportar)->click();
        QCOMPARE(ui.texts(), QStringList{"No se ha marcado ningún partícipe para importar"});

        ui.boxes.clear();
        g->setText(3, 1, "   ");   // a blank name in row 3
        g->setText(4, 1, "Rosa "); // the name of row 1, imported just before
        for (int r = 1; r <= 4; ++r)
            g->setCellChecked(r, 0, true);
        control(f, Importar::botonImportar)->click();
        // Row 1 goes in silently, and a refused row does not stop those after it. Row 4 is turned
        // away because Rosa was added moments before, so names are compared with the list as it
        // grows, ignoring outer blanks and capitals.
        QCOMPARE(ui.texts(),
                 (QStringList{"El apostante ana ya existe en la base de datos y no puede haber "
                              "dos apostantes con el mismo nombre y apellidos.",
                              "Debe figurar al menos el nombre del apostante. No se importó la "
                              "fila nº 3",
                              "El apostante Rosa ya existe en la base de datos y no puede haber "
                              "dos apostantes con el mismo nombre y apellidos.",
                              "Proceso terminado"}));
        QCOMPARE(columna(control(v, Pena::rejillaCuotas), 0), (QStringList{"Ana", "Rosa"}));
        // New members are added at the end of the file, so entry 1 is Rosa.
        const RegParticipe nuevo = readRecords<RegParticipe>(pena::ArchivoParticipes(v->Nom))[1];
        QCOMPARE(nuevo.Temporada.text(), QString("14-15"));
        QCOMPARE(nuevo.Ciudad.trimmed(), QString("Soria"));
        // Stakes and winnings of the source do not come along, although both were filled there.
        QVERIFY(
            std::all_of(nuevo.Jugado.begin(), nuevo.Jugado.end(), [](float x) { return x == 0; }));
        QVERIFY(std::all_of(nuevo.Obtenido.begin(), nuevo.Obtenido.end(),
                            [](float x) { return x == 0; }));
        QVERIFY(f->isVisible());
        QVERIFY(g->cellChecked(1, 0)); // the ticks stay

        // An empty source: the list keeps its heading alone and cannot import.
        abrir("nadie");
        cerrarTodo();
        // The files of "destino" exist, so it opens with the members it now has. The old window
        // was closed, and v must be taken anew before it is used.
        v = abrir("destino");
        ui.answer(Answer::Yes).openFile(pena::ArchivoParticipes(raiz("nadie")));
        control(v, Pena::botonImportar)->click();
        f = v->findChild<VentanaImportarParticipes *>();
        QCOMPARE(control(f, Importar::rejillaParticipes)->rows(), 1);
        QVERIFY(!control(f, Importar::botonImportar)->isEnabled());

        // A source that cannot be read is reported.
        ui.boxes.clear();
        const QString roto = m_dir.filePath("roto.ptc"); // a folder cannot be read as a file
        QDir().mkpath(roto);
        ui.answer(Answer::Yes).openFile(roto);
        control(v, Pena::botonImportar)->click();
        // The question and then the error; the failure is told to the player and goes no further.
        QCOMPARE(ui.texts().size(), 2);
        QVERIFY(ui.texts().last().startsWith("Error: "));
    }
};

// The test class is declared in a .cpp file, so the code moc generates for it is included below,
// after the class is complete.
CORVANTA_TEST_MAIN(TestHojaPena)
#include "tst_hojapena.moc"
