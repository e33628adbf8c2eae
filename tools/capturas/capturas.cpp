// Walks a player's week through the real program and saves its main windows as the README's
// pictures. Start-up is main.cpp's, over whatever data folder the environment names (the
// script gives it a fresh one and the shipped season beside this program); every step runs the
// windows' own handlers, and the boxes they raise are answered by Respuestas.

#include "app/ui/botonespaso.h"
#include "app/ui/instanciaunica.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanapresentacion.h"
#include "app/ui/ventanaprincipal.h"
#include "betfiles/ui/ventanaarchivojson.h"
#include "betfiles/ui/ventanaficherooficial.h"
#include "common/recordfile.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "respuestas.h"
#include "results/ui/ventanacomprobacionaciertos.h"
#include "season/registros.h"
#include "season/ui/ventanaclasificacion.h"
#include "support/control.h"
#include "support/ventanas.h"
#include "syndicates/ui/dialogopena.h"
#include "syndicates/ui/ventanapena.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

using Aciertos = VentanaComprobacionAciertos::Controles;
using Boletos = PanelBoletos::Controles;
using Clasificacion = VentanaClasificacion::Controles;
using Cuadro = CuadroBase::Controles;
using DatosPena = DialogoPena::Controles;
using Menu = MenuPrincipal::Controles;
using Oficial = VentanaFicheroOficial::Controles;
using Paso = BotonesPaso::Controles;
using Pena = VentanaPena::Controles;
using Presentacion = VentanaPresentacion::Controles;
using Reducir = PanelReducir::Controles;

// The jornada shown: mid-season, complete with its result in the shipped files.
const QString Jornada = QStringLiteral("20");

QString g_salida;
int g_fallos = 0;

void fallo(const QString &texto)
{
    QTextStream(stderr) << "capturas: " << texto << '\n';
    ++g_fallos;
}

// Lets layouts, posted events and repaints settle.
void esperar(int ms = 150)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (t.elapsed() < ms);
}

// The widest picture the help window's page shows whole at its first size (640 px beside its
// scroll bar, less the page's margins). The help draws a picture at its own size, and scaled by a
// width attribute it loses letters, so a wider window is scaled here, smoothly.
constexpr int AnchoPagina = 600;

// The picture with a palette of its 256 most used colours, each pixel drawn in the nearest one.
// Qt's own conversion falls back to a fixed colour cube, where the light grey of a read-only box
// or of the window's background comes out white.
QImage conPaleta(const QImage &rgb)
{
    std::map<QRgb, qint64> usos;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *fila = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++usos[fila[x] | 0xff000000u];
    }
    std::vector<std::pair<qint64, QRgb>> orden;
    for (const auto &[color, n] : usos)
        orden.emplace_back(-n, color); // the most used first; equal uses by colour
    std::sort(orden.begin(), orden.end());
    const auto distancia = [](QRgb a, QRgb b) {
        const int dr = qRed(a) - qRed(b);
        const int dg = qGreen(a) - qGreen(b);
        const int db = qBlue(a) - qBlue(b);
        return dr * dr + dg * dg + db * db;
    };
    const auto masCercano = [&](const QList<QRgb> &paleta, QRgb c) {
        int mejor = 0;
        for (int i = 1; i < int(paleta.size()); ++i)
            if (distancia(c, paleta[i]) < distancia(c, paleta[mejor]))
                mejor = i;
        return mejor;
    };
    // The shades of a text's edges come after the few colours a line or a word is drawn in, so
    // a colour close to one taken waits until the distinct ones are in.
    QList<QRgb> paleta;
    for (int pasada = 0; pasada < 2; ++pasada)
        for (const auto &par : orden) {
            if (paleta.size() == 256)
                break;
            const QRgb c = par.second;
            const int cerca = paleta.isEmpty() ? std::numeric_limits<int>::max()
                                               : distancia(c, paleta[masCercano(paleta, c)]);
            if (cerca != 0 && (pasada == 1 || cerca > 3 * 24 * 24))
                paleta << c;
        }
    std::map<QRgb, uchar> indice;
    for (const auto &par : usos)
        indice[par.first] = uchar(masCercano(paleta, par.first));
    QImage salida(rgb.size(), QImage::Format_Indexed8);
    salida.setColorTable(paleta);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *fila = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *destino = salida.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            destino[x] = indice[fila[x] | 0xff000000u];
    }
    return salida;
}

// The window as it paints itself, without the desktop's frame, quantised to a palette of at
// most 256 colours so the pictures stay small and compress the same way every run.
void capturar(QWidget *ventana, const QString &nombre)
{
    if (ventana == nullptr || !ventana->isVisible()) {
        fallo(QStringLiteral("no está a la vista: ") + nombre);
        return;
    }
    ventana->raise();
    esperar();
    QImage imagen = ventana->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (imagen.width() > AnchoPagina)
        imagen = imagen.scaledToWidth(AnchoPagina, Qt::SmoothTransformation);
    imagen = conPaleta(imagen);
    imagen.setDotsPerMeterX(3780);
    imagen.setDotsPerMeterY(3780);
    const QString ruta = joinPath(g_salida, nombre + QStringLiteral(".png"));
    QImageWriter escritor(ruta, "png");
    escritor.setQuality(0); // the strongest compression
    if (!escritor.write(imagen))
        fallo(ruta + QStringLiteral(": ") + escritor.errorString());
    else
        QTextStream(stderr) << "capturada: " << ruta << ' ' << imagen.width() << 'x'
                            << imagen.height() << '\n';
}

// The end of a step: every reply prepared for it was used and nothing unexpected was asked.
void paso(Respuestas &ui, const QString &nombre)
{
    for (const QString &s : ui.sobrantes())
        fallo(nombre + QStringLiteral(": no se usó ") + s);
    for (const QString &s : ui.sinRespuesta)
        fallo(nombre + QStringLiteral(": sin respuesta preparada: ") + s);
    ui.sinRespuesta.clear();
}

void pulsarCelda(Grid &g, int fila, int columna)
{
    const QPoint centro = g.visualRect(g.model()->index(fila, columna)).center();
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, centro);
}

// The result of the jornada as the season keeps it: 14 signs, then the Pleno al 15 letter.
QString columnaGanadora(const QString &carpetaTemporada)
{
    for (const RegJornada &r :
         readRecords<RegJornada>(joinPath(carpetaTemporada, QString(ArchivoJornadas))))
        if (r.Jornada == Jornada.toInt())
            return r.Columna.text();
    return {};
}

// Four triples and five doubles, as a player marks them on the grid: the doubles and singles
// lean towards the result, one single misses it, so the hit check has something to show.
void marcarBase(VentanaPrincipal &w, const QString &ganadora)
{
    Grid &g = *control(w.cuadroBase, Cuadro::rejillaBase);
    const QString signos = QStringLiteral("1X2");
    for (int partido = 0; partido < 14; ++partido) {
        const int acierto = std::max<int>(0, signos.indexOf(ganadora.at(partido)));
        QList<int> marcas;
        if (partido < 4)
            marcas = {0, 1, 2};
        else if (partido < 9)
            marcas = {acierto, acierto == 0 ? 1 : 0};
        else if (partido == 12)
            marcas = {(acierto + 1) % 3};
        else
            marcas = {acierto};
        for (int s : marcas)
            pulsarCelda(g, partido, CuadroBase::ColPrimerSigno + s);
    }
    // The Pleno al 15: each side's goals typed into its cell.
    for (const auto &[columna, goles] : {std::pair{CuadroBase::ColPrimerSigno, "1"},
                                         std::pair{CuadroBase::ColPrimerSigno + 2, "1"}}) {
        pulsarCelda(g, PronosticoBase::FilaPleno, columna);
        QTest::keyClicks(&g, QString::fromLatin1(goles));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Corvanta"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (argc != 2) {
        QTextStream(stderr) << "uso: capturas CARPETA_DE_SALIDA\n";
        return 2;
    }
    g_salida = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_salida);

    Respuestas ui;
    // The choices a player makes once and the program remembers: no welcome notice, no update
    // check over the network, no notice after each generation.
    Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                   QStringLiteral("NO"));
    Settings::save(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Actualizar"),
                   QStringLiteral("NO"));
    Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("AvBoletos"),
                   QStringLiteral("NO"));

    // ---------------------------------------------------------------- start-up, as main.cpp
    QDir().mkpath(RutaTrabajo());
    SingleInstance instancia(RutaTrabajo());
    if (!ComprobarInstanciaUnica(instancia, RutaTrabajo()))
        return 1;
    VentanaPrincipal ventana;
    ui.modal(Presentacion::ventana.text(), [](QDialog &splash) { return splash.exec(); });
    if (!ventana.MostrarPresentacion())
        return 1;
    ventana.Cargar({});
    ventana.show();
    esperar(500);
    // The random columns the adjustment adds come out the same on every run.
    ventana.estado().Azar.seed(20);
    const QString carpetaTemporada = joinPath(RutaTrabajo(), ventana.CarpetaTemporada);
    const QString ganadora = columnaGanadora(carpetaTemporada);
    if (ganadora.size() < 14) {
        fallo(QStringLiteral("la temporada no tiene el resultado de la jornada ") + Jornada);
        return 1;
    }

    // ---------------------------------------------------------------- 1: jornada and base
    QComboBox &jornadas = *control(ventana.cuadroBase, Cuadro::listaJornadas);
    jornadas.setCurrentIndex(jornadas.findText(Jornada));
    emit jornadas.activated(jornadas.currentIndex());
    esperar();
    marcarBase(ventana, ganadora);
    capturar(&ventana, QStringLiteral("01-base"));
    paso(ui, QStringLiteral("base"));

    // ---------------------------------------------------------------- 2: a condition
    control(ventana, Paso::botones, 1)->click();
    esperar();
    PestanasCondiciones &condiciones = *ventana.pestanasCondiciones;
    condiciones.setCurrentIndex(0);
    // Between 3 and 6 draws in every column.
    Grid &generales = *control(condiciones, PaginaGenerales::Controles::rejillaGenerales);
    pulsarCelda(generales, 4, 2);
    pulsarCelda(generales, 7, 2);
    capturar(&ventana, QStringLiteral("02-condiciones"));

    // ---------------------------------------------------------------- 3: generate and reduce
    control(ventana, Paso::botones, 2)->click();
    ventana.panelGenerar->generar();
    control(ventana, Paso::botones, 3)->click();
    control(ventana.panelReducir, Reducir::opcionesNivel, 1)->setChecked(true); // al 12
    control(ventana.panelReducir, Reducir::botonReducir)->click();
    capturar(&ventana, QStringLiteral("03-reducir"));
    paso(ui, QStringLiteral("reducir"));

    // ---------------------------------------------------------------- 4: save, the slips
    const QString documento =
        joinPath(specialFolder(kFolderDocuments),
                 QStringLiteral("Jornada") + Jornada + QStringLiteral(".tqr"));
    QDir().mkpath(specialFolder(kFolderDocuments));
    ui.path(documento);
    control(ventana, Menu::accionGuardarComo)->trigger();
    control(ventana, Paso::botones, 4)->click();
    QTest::mouseClick(control(ventana.panelBoletos, Boletos::opcionReducida), Qt::LeftButton);
    // Up to the 200 bets the official file asks for, with columns of the base drawn at random.
    control(ventana.panelBoletos, Boletos::textoAjuste)->setText(QStringLiteral("200"));
    control(ventana.panelBoletos, Boletos::botonAjustar)->click();
    capturar(&ventana, QStringLiteral("04-boletos"));
    paso(ui, QStringLiteral("boletos"));

    // ---------------------------------------------------------------- 5: the official bet file
    const QString carpetaApuestas = specialFolder(kFolderDocuments);
    ui.modal(Oficial::ventana.text(), [&](QDialog &d) {
        auto &oficial = static_cast<VentanaFicheroOficial &>(d);
        d.show();
        esperar();
        control(oficial, Oficial::textoReceptor)->setText(QStringLiteral("12345"));
        control(oficial, Oficial::textoNombre)
            ->setText(QStringLiteral("jorn") + Jornada); // eight characters at most
        ui.answer(Answer::Ok).path(carpetaApuestas).answer(Answer::Yes);
        control(oficial, Oficial::botonGenerar)->click();
        return d.result();
    });
    if (QPushButton *archivoOficial = control(ventana.panelBoletos, Boletos::botonArchivoOficial);
        archivoOficial->isEnabled())
        archivoOficial->click();
    else
        fallo(QStringLiteral("\"Generar archivo Oficial\" no está habilitado"));
    ui.path(joinPath(carpetaApuestas, QStringLiteral("jorn") + Jornada + QStringLiteral(".json")));
    control(ventana, Menu::accionArchivoJson)->trigger();
    esperar(); // the window shows itself once the menu's click has returned
    capturar(ventanaVisible<VentanaArchivoJson>(), QStringLiteral("05-archivo-oficial"));
    if (QWidget *json = ventanaVisible<VentanaArchivoJson>())
        json->close();
    paso(ui, QStringLiteral("archivo oficial"));

    // ---------------------------------------------------------------- the syndicate
    // Created before the hit check so the check can copy its hits into it.
    emit control(ventana, Menu::menuPenas)->aboutToShow();
    control(ventana, Menu::accionCrearPena)->trigger();
    if (DialogoPena *d = DialogoPena::abierto()) {
        control(d, DatosPena::textoNombre)->setText(QStringLiteral("Peña La Esquina"));
        control(d, DatosPena::textoNombreReducido)->setText(QStringLiteral("Esquina"));
        control(d, DatosPena::botonAceptar)->click();
    } else {
        fallo(QStringLiteral("no se abrió el diálogo de la peña"));
    }
    QString archivoPena;
    const QString penas = joinPath(RutaTrabajo(), QStringLiteral("Peñas"));
    for (const QFileInfo &f : QDir(penas).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(joinPath(f.filePath(), QStringLiteral("esquina.nmp"))))
            archivoPena = joinPath(f.filePath(), QStringLiteral("esquina.nmp"));
    paso(ui, QStringLiteral("crear peña"));

    // ---------------------------------------------------------------- 6: the hit check
    ui.modal(Aciertos::ventana.text(), [&](QDialog &d) {
        auto &aciertos = static_cast<VentanaComprobacionAciertos &>(d);
        d.show();
        esperar();
        control(aciertos, Aciertos::botonAciertos)->click();
        // The blinking of a prize would make each run's picture differ.
        control(aciertos, Aciertos::temporizadorMostrar)->stop();
        control(aciertos, Aciertos::temporizadorOcultar)->stop();
        capturar(&d, QStringLiteral("06-aciertos"));
        ui.answer(Answer::Yes).path(archivoPena);
        control(aciertos, Aciertos::botonAPena)->click();
        control(aciertos, Aciertos::botonSalir)->click();
        return d.result();
    });
    ventana.comprobarAciertos();
    paso(ui, QStringLiteral("aciertos"));

    // ---------------------------------------------------------------- 7: standings
    ui.modal(Clasificacion::ventana.text(), [&](QDialog &d) {
        d.show();
        esperar();
        capturar(&d, QStringLiteral("07-clasificacion"));
        control(d, Clasificacion::botonSalir)->click();
        return d.result();
    });
    ventana.verClasificaciones();
    paso(ui, QStringLiteral("clasificación"));

    // ---------------------------------------------------------------- 8: the syndicate's week
    ui.path(archivoPena);
    control(ventana, Menu::accionAbrirPena)->trigger();
    if (VentanaPena *pena = VentanaPena::abierta()) {
        auto *vista = control(pena, Pena::botonCambiarVista);
        auto *nombreSocio = control(pena, Pena::textosApostante, 0);
        auto *socio = control(pena, Pena::listaApostantes);
        auto *importe = control(pena, Pena::textoImporte);
        auto *primera = control(pena, Pena::textoPrimeraJornada);
        auto *ultima = control(pena, Pena::textoUltimaJornada);
        auto *jornada = control(pena, Pena::listaJornadas);
        vista->click(); // "&Apostantes"
        const QStringList socios = {QStringLiteral("Abad, Eva"), QStringLiteral("Gil, Marta"),
                                    QStringLiteral("Ruiz, Luis"), QStringLiteral("Soria, Juan")};
        // Together what the 200 bets cost, so the jornada can be closed as the guide goes on.
        const QStringList cuotas = {QStringLiteral("50"), QStringLiteral("40"),
                                    QStringLiteral("35"), QStringLiteral("25")};
        for (const QString &nombre : socios) {
            nombreSocio->setText(nombre);
            control(pena, Pena::botonAnadir)->click();
        }
        for (int i = 0; i < socios.size(); ++i) {
            socio->setCurrentIndex(socio->findText(socios[i]));
            importe->setText(cuotas[i]);
            primera->setText(Jornada);
            ultima->setText(Jornada);
            control(pena, Pena::botonIntroducir)->click();
        }
        vista->click(); // "&Jornadas"
        jornada->setCurrentIndex(jornada->findText(Jornada));
        esperar();
        auto *columnas = control(pena, Pena::textoColumnas);
        columnas->setFocus();
        columnas->selectAll();
        QTest::keyClicks(columnas, QStringLiteral("200"));
        esperar();
        capturar(pena, QStringLiteral("08-pena"));
    } else {
        fallo(QStringLiteral("no se abrió la peña"));
    }
    paso(ui, QStringLiteral("peña"));
    ventana.close();
    return g_fallos == 0 ? 0 : 1;
}
