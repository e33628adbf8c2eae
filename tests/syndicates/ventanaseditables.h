#pragma once

// The windows of the program that a player edits in a grid or a box, opened on small season and
// syndicate files, with what each one saves: the tables of the key and input tests run over them.

#include "common/oledate.h"
#include "common/pleno.h"
#include "common/recordfile.h"
#include "conditions/ui/paginasumas.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/grid.h"
#include "quick/ui/ventanaquinielabasica.h"
#include "quick/ui/ventanaquinielaporcentajes.h"
#include "results/ui/ventanacomprobacionaciertos.h"
#include "season/registros.h"
#include "season/ui/ventanacalendario.h"
#include "season/ui/ventanaclasificacion.h"
#include "season/ui/ventanaequipos.h"
#include "season/ui/ventanajornadasquiniela.h"
#include "season/ui/ventanaresultadosliga.h"
#include "season/ui/ventanaresultadosquiniela.h"
#include "support/control.h"
#include "support/fakeui.h"
#include "support/principalsimulada.h"
#include "support/registrospena.h"
#include "support/waits.h"
#include "syndicates/hojajornada.h"
#include "syndicates/pena.h"
#include "syndicates/ui/dialogopena.h"
#include "syndicates/ui/ventanapena.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using Aciertos = VentanaComprobacionAciertos::Controles;
using ResultadosQuiniela = VentanaResultadosQuiniela::Controles;
using ResultadosLiga = VentanaResultadosLiga::Controles;
using JornadasQuiniela = VentanaJornadasQuiniela::Controles;
using Sumas = PaginaSumas::Controles;
using Porcentajes = VentanaQuinielaPorcentajes::Controles;
using Equipos = VentanaEquipos::Controles;
using Calendario = VentanaCalendario::Controles;
using Pena = VentanaPena::Controles;

namespace {

const QString Temporada = QStringLiteral("25/26");
// Jornada 5's result: 14 signs and the Pleno al 15 "1-M".
const QString Resultado = QStringLiteral("1X21X21X21X21X") + CodigoGoles("1", "M");

class Principal : public PrincipalSimulada
{
public:
    QString ruta;
    QString rutaTemporada() const override { return ruta; }
    QString temporada() const override { return Temporada; }
};

// The season folder with jornada 5 and its result in both pools files.
void escribirJornada(const QString &carpeta)
{
    QList<RegPartidoQuiniela> partidos;
    for (int p = 1; p <= 15; ++p) {
        RegPartidoQuiniela r;
        r.Jornada = 5;
        r.Marca = MarcaQuiniela;
        r.Fecha = 46000;
        r.Partido = quint8(p);
        r.Temporada = Temporada;
        r.EquipoLocal = QStringLiteral("Local%1").arg(p);
        r.EquipoVisitante = QStringLiteral("Visitante%1").arg(p);
        r.Signo = Resultado.mid(p - 1, 1);
        partidos.append(r);
    }
    writeRecords(QDir(carpeta).filePath(ArchivoQuiniela), partidos);
    RegJornada j;
    j.Temporada = Temporada;
    j.Jornada = 5;
    j.Columna = Resultado;
    writeRecords(QDir(carpeta).filePath(ArchivoJornadas), QList<RegJornada>{j});
}

// Four teams of 1ª División and jornada 1 of their league played: 2-1 and 0-3.
void escribirLiga(const QString &carpeta)
{
    for (const char *clave : {"NEq1", "NEq2"})
        Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QString::fromLatin1(clave),
                       QStringLiteral("4"));
    QList<RegEquipo> equipos;
    QList<RegPartidoLiga> partidos;
    const char *const nombres[] = {"Alba", "Boira", "Cierzo", "Dolmen"};
    for (const char *nombre : nombres) {
        RegEquipo e;
        e.Temporada = Temporada;
        e.Equipo = QString::fromUtf8(nombre);
        e.Division = 1;
        equipos.append(e);
    }
    for (int p = 0; p < 2; ++p) {
        RegPartidoLiga r;
        r.Jornada = 1;
        r.Marca = u"15";
        r.Fecha = toOleDate(QDate(2025, 8, 24));
        r.Temporada = Temporada;
        r.Division = 1;
        r.Partido = quint8(p + 1);
        r.EquipoLocal = QString::fromUtf8(nombres[2 * p]);
        r.EquipoVisitante = QString::fromUtf8(nombres[2 * p + 1]);
        r.GolesLocal = quint8(p == 0 ? 2 : 0);
        r.GolesVisitante = quint8(p == 0 ? 1 : 3);
        partidos.append(r);
    }
    writeRecords(QDir(carpeta).filePath(ArchivoEquipos), equipos);
    writeRecords(QDir(carpeta).filePath(ArchivoLiga), partidos);
}

QByteArray bytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ninguno)");
}

// One window with an editable grid: the grid, the rows of each kind keys are pressed on (the last
// one filled: the Pleno al 15, or a double's share) and their column, and what the window has saved
// after its own save, if it saves.
struct Caso
{
    // A quick wizard deletes itself on closing.
    QPointer<QWidget> ventana;
    Grid *rejilla = nullptr;
    QList<int> filas;
    int columna = 1;
    // The window's boxes, keys pressed in each after the grid.
    QList<QLineEdit *> cajas;
    // Boxes where Enter is an order of the window's own, not a moving key: a team's name and
    // rating store the team (and say so when there is none), "A repartir" offers its amount to
    // "Distri&buir".
    QList<QLineEdit *> cajasConEnterPropio;
    // What the window says whatever the keys: on the focus entering a control, Tab or not, or
    // the question its save asks.
    QStringList avisosSabidos;
    std::function<void()> guardar;
    // Saved once before the keys, so the last save compares with a save of the same kind.
    bool guardarAntes = true;
    std::function<QByteArray()> guardado;

    Caso() = default;
    Caso(Caso &&) = default;
    ~Caso() { delete ventana.data(); }
    // Shown, and active where the window takes the focus on showing.
    bool mostrar()
    {
        ventana->show();
        return ventana->testAttribute(Qt::WA_ShowWithoutActivating)
                   ? QTest::qWaitForWindowExposed(ventana, kLongWaitMs)
                   : QTest::qWaitForWindowActive(ventana, kLongWaitMs);
    }
    bool abierta() const { return ventana && ventana->isVisible(); }
};

struct Entorno
{
    QTemporaryDir dir;
    Principal principal;
    FakeUi *ui = nullptr;
};

// The texts of boxes a window keeps until it is used, for the windows that save nothing alone.
QByteArray textosDe(const QList<QLineEdit *> &cajas)
{
    QStringList t;
    for (const QLineEdit *caja : cajas)
        t << caja->text();
    return t.join(u'|').toUtf8();
}

Caso abrir(const QString &nombre, Entorno &e)
{
    Caso c;
    e.principal.ruta = e.dir.path();
    escribirJornada(e.dir.path());
    escribirLiga(e.dir.path());
    const auto archivos = [carpeta = e.dir.path()] {
        QByteArray todos;
        for (const QString &archivo :
             {ArchivoJornadas, ArchivoQuiniela, ArchivoLiga, ArchivoEquipos})
            todos += bytes(QDir(carpeta).filePath(archivo));
        return todos + bytes(joinPath(RutaTrabajo(), ArchivoHistorico));
    };
    if (nombre == QStringLiteral("Comprobación de Aciertos")) {
        e.principal.jornada.jornada = QStringLiteral("5");
        auto *v = new VentanaComprobacionAciertos(e.principal);
        c.ventana = v;
        c.rejilla = control(v, Aciertos::rejillaGanadora);
        c.filas = {3, 13, 14};
        c.guardar = [v] { pulsarBoton(v, Aciertos::botonGuardar); };
        c.guardado = archivos;
    } else if (nombre == QStringLiteral("De Jornadas de Quinielas")) {
        auto *v = new VentanaResultadosQuiniela(e.dir.path(), Temporada, QStringLiteral("5"));
        c.ventana = v;
        c.rejilla = control(v, ResultadosQuiniela::rejillaResultados);
        c.filas = {3, 13, 14};
        c.columna = 3;
        c.guardar = [v] { pulsarBoton(v, ResultadosQuiniela::botonGuardar); };
        c.guardado = archivos;
    } else if (nombre == QStringLiteral("De Jornadas de Liga")) {
        auto *v = new VentanaResultadosLiga(e.dir.path(), Temporada, QString());
        c.ventana = v;
        auto *jornadas = control(v, ResultadosLiga::listaJornadas);
        jornadas->setCurrentIndex(jornadas->findText(QStringLiteral("1")));
        emit jornadas->activated(jornadas->currentIndex());
        c.rejilla = control(v, ResultadosLiga::rejillaResultados);
        c.filas = {1, 0};
        c.columna = 2;
        // "Guardar" comes on with a change only.
        c.guardar = [v] {
            if (QPushButton *guardar = control(v, ResultadosLiga::botonGuardar);
                guardar->isEnabled())
                guardar->click();
        };
        c.guardado = archivos;
    } else if (nombre == QStringLiteral("Jornadas de Quinielas")) {
        auto *v = new VentanaJornadasQuiniela(e.dir.path());
        c.ventana = v;
        QTest::keyClicks(control(v, JornadasQuiniela::listaJornadas)->lineEdit(),
                         QStringLiteral("5"));
        c.rejilla = control(v, JornadasQuiniela::rejillaJornada);
        c.filas = {3, 14};
        c.cajas = {control(v, JornadasQuiniela::textoFecha),
                   control(v, JornadasQuiniela::textosJornadaLiga, 0),
                   control(v, JornadasQuiniela::textosJornadaLiga, 1),
                   control(v, JornadasQuiniela::textoOtrosEquipos),
                   control(v, JornadasQuiniela::listaJornadas)->lineEdit()};
        // Saving a jornada left as it was closes the window.
        c.guardarAntes = false;
        c.guardar = [v] {
            if (v->isVisible())
                pulsarBoton(v, JornadasQuiniela::botonGuardar);
        };
        c.guardado = archivos;
    } else if (nombre == QStringLiteral("Clasificación")) {
        auto *v = new VentanaClasificacion(e.dir.path());
        c.ventana = v;
        c.cajas = {control(v, VentanaClasificacion::Controles::listaDivisiones)->lineEdit()};
        c.guardado = archivos;
    } else if (nombre == QStringLiteral("Equipos")) {
        // The season folder as the team editor finds it: by its name under the working folder.
        const QString carpeta = QStringLiteral("Temporada2526");
        QDir(e.dir.path()).mkdir(carpeta);
        escribirLiga(QDir(e.dir.path()).filePath(carpeta));
        // 2ª División still empty, with a count it takes.
        Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("NEq2"),
                       QStringLiteral("20"));
        auto *v = new VentanaEquipos(e.dir.path(), carpeta);
        c.ventana = v;
        c.rejilla = control(v, Equipos::rejillasEquipos, 0);
        c.filas = {0, 3};
        c.columna = 0;
        for (int i = 0; i < 2; ++i) {
            c.cajas << control(v, Equipos::textosNombre, i)
                    << control(v, Equipos::textosValoracion, i);
            c.cajasConEnterPropio << control(v, Equipos::textosNombre, i)
                                  << control(v, Equipos::textosValoracion, i);
        }
        // The team counts can't take a key once teams are in, and say so whenever they get the
        // focus: Tab passes through them, keys are pressed in the others only.
        c.cajas << control(v, Equipos::textoTemporada);
        c.avisosSabidos << QStringLiteral("Sólo se puede cambiar el número de Equipos de la "
                                          "categoría mientras que no aparezca introducido "
                                          "ningún Equipo.")
                        << QStringLiteral("Si no está seguro del número de equipos de la "
                                          "categoría rectifíquelo ahora, pues cuando introduzca "
                                          "equipos ya no lo podrá modificar.");
        // Each team is stored as it is entered.
        c.guardado = [archivos, carpeta = QDir(e.dir.path()).filePath(carpeta)] {
            return archivos() + bytes(QDir(carpeta).filePath(ArchivoEquipos)) +
                   Settings::get(Settings::kMainApp, QStringLiteral("Valores"),
                                 QStringLiteral("NEq1"))
                       .toUtf8();
        };
    } else if (nombre.startsWith(QStringLiteral("Calendario"))) {
        auto *v = new VentanaCalendario(e.dir.path());
        c.ventana = v;
        control(v, Calendario::listaJornadas)->setCurrentIndex(0); // jornada 1, played
        if (nombre == QStringLiteral("Calendario: equipos")) {
            c.rejilla = control(v, Calendario::rejillaEquipos);
            c.filas = {0, 3};
            c.columna = 0;
        } else {
            c.rejilla = control(v, Calendario::rejillaJornada);
            c.filas = {0, 1};
        }
        c.cajas = {control(v, Calendario::textoFecha)};
        // Saving a jornada left as it was closes the window.
        c.guardarAntes = false;
        c.guardar = [v] {
            if (v->isVisible())
                pulsarBoton(v, Calendario::botonGuardar);
        };
        c.guardado = archivos;
    } else if (nombre.startsWith(QStringLiteral("Peña: ")) &&
               nombre != QStringLiteral("Peña: datos")) {
        const QString etiqueta = QStringLiteral("Temporada 14/15");
        const QString carpeta = pena::CarpetaTemporadaPena(e.dir.path(), etiqueta);
        pena::CrearCarpetaPrivada(carpeta);
        const QString raiz = carpeta + QStringLiteral("/teclas");
        pena::TextosCabecera t;
        t[0] = QStringLiteral("PEÑA TECLAS");
        t[1] = QStringLiteral("teclas");
        pena::CrearPena(raiz, pena::CabeceraDe(t, QStringLiteral("14-15")));
        writeRecords(pena::ArchivoParticipes(raiz),
                     QList<RegParticipe>{socio(QStringLiteral("Ana"), {{2, 1.5f}}),
                                         socio(QStringLiteral("Beto"), {{2, 1}})});
        // Jornada 2, open: five columns, one of 10 hits won, one euro of expenses.
        RegJornadaPena jornada = cobrada(2, 5, 2.5f, 30, 1);
        jornada.Cerrada = nombre == QStringLiteral("Peña: hoja de una jornada cerrada");
        pena::EscribirJornada(raiz, 2, jornada);
        auto *v = VentanaPena::abrir(raiz, pena::LeerCabecera(raiz),
                                     {nullptr, e.dir.path(), etiqueta, {}, e.dir.path()});
        c.ventana = v;
        c.guardado = [archivos, raiz] {
            QByteArray todos = archivos();
            for (const QString &archivo :
                 {pena::ArchivoCabecera(raiz), pena::ArchivoParticipes(raiz),
                  pena::ArchivoJornadas(raiz), pena::ArchivoImportes(raiz)})
                todos += bytes(archivo);
            return todos;
        };
        if (nombre != QStringLiteral("Peña: apostantes y cuotas")) {
            control(v, Pena::listaJornadas)->setCurrentIndex(1);
            c.rejilla = control(v, Pena::rejillaHoja);
            c.filas = {1, 2};
            c.cajas << control(v, Pena::textoColumnas);
            for (int k = 0; k < 6; ++k)
                c.cajas << control(v, Pena::textosAcertadas, k)
                        << control(v, Pena::textosPremios, k);
            c.cajas << control(v, Pena::textoGastos) << control(v, Pena::textoARepartir);
            c.cajasConEnterPropio << control(v, Pena::textoARepartir);
            c.guardar = [v] { pulsarBoton(v, Pena::botonGuardar); };
        } else {
            pulsarBoton(v, Pena::botonCambiarVista);
            // Ana's stake for jornada 2, ready to be entered again as it is.
            auto *lista = control(v, Pena::listaApostantes);
            lista->setCurrentIndex(lista->findText(QStringLiteral("Ana")));
            control(v, Pena::textoImporte)->setText(QStringLiteral("1,50"));
            control(v, Pena::textoPrimeraJornada)->setText(QStringLiteral("2"));
            control(v, Pena::textoUltimaJornada)->setText(QStringLiteral("2"));
            // Entering a stake empties the entry: it is entered once, after the keys.
            c.guardarAntes = false;
            c.rejilla = control(v, Pena::rejillaCuotas);
            c.filas = {1, 2};
            for (int i = 0; i < 10; ++i)
                c.cajas << control(v, Pena::textosApostante, i);
            c.cajas << control(v, Pena::textoImporte) << control(v, Pena::textoPrimeraJornada)
                    << control(v, Pena::textoUltimaJornada);
            // It asks before replacing a stake already entered.
            c.avisosSabidos << QStringLiteral("El apostante Ana ya figura con una cuota de 1,5 "
                                              "euros en la Jornada 2. ¿Desea sustituir esa cuota "
                                              "por esta nueva?");
            c.guardar = [v, &e] {
                e.ui->answer(Answer::Yes);
                pulsarBoton(v, Pena::botonIntroducir);
            };
        }
    } else if (nombre == QStringLiteral("Condiciones: Sumas")) {
        for (int m = 0; m < 14; ++m) {
            for (int s = 0; s < 3; ++s)
                e.principal.pronostico.setMarcado(m, s, true);
        }
        auto *v = new PestanasCondiciones(e.principal, e.principal.ocupacion);
        c.ventana = v;
        v->disponer();
        v->setCurrentWidget(v->paginaSumas);
        c.rejilla = control(v->paginaSumas, Sumas::rejillaPorcentajes);
        c.filas = {13, 0};
        c.cajas = {control(v->paginaSumas, Sumas::textosLimiteSuma, 0),
                   control(v->paginaSumas, Sumas::textosLimiteSuma, 1)};
        // The page keeps what is typed in the conditions' state at once.
        c.guardado = [&estado = e.principal.estadoCond] {
            QByteArray porcentajes;
            for (int m = 0; m < 14; ++m) {
                for (int s = 0; s < 3; ++s)
                    porcentajes +=
                        char(estado.PorcSignos(m, s)) + char(estado.PorcSignosRejilla(m, s));
            }
            return porcentajes;
        };
    } else if (nombre == QStringLiteral("Quin. Base")) {
        PronosticoBase &base = e.principal.pronostico;
        base.setMarcado(3, 1, true);
        base.setGoles(QStringLiteral("1M"));
        auto *v = new CuadroBase(base);
        c.ventana = v;
        v->resize(500, 400);
        v->disponer();
        c.rejilla = v->rejillaBase;
        c.filas = {3, 14};
        c.columna = CuadroBase::ColPrimerSigno;
        // The main window takes a key in the Pleno al 15's goal cells as that side's goal.
        QObject::connect(v, &CuadroBase::tecla, v, [v, &base](const QString &texto) {
            const Grid &g = *v->rejillaBase;
            const int lado = (g.currentColumn() - CuadroBase::ColPrimerSigno) / 2;
            if (g.currentRow() == PronosticoBase::FilaPleno &&
                (g.currentColumn() - CuadroBase::ColPrimerSigno) % 2 == 0 && lado >= 0 && lado <= 1)
                base.setGol(lado, PronosticoBase::golDeTecla(texto));
        });
        c.guardado = [&e] { return e.principal.pronostico.goles().toUtf8(); };
    } else if (nombre == QStringLiteral("Peña: datos")) {
        DialogoPena *v =
            DialogoPena::mostrarCrear(e.dir.path(), QStringLiteral("Temporada 14/15"), nullptr);
        c.ventana = v;
        using Datos = DialogoPena::Controles;
        for (const ControlName<QLineEdit> caja :
             {Datos::textoNombre, Datos::textoNombreReducido, Datos::textoDireccion,
              Datos::textoCodigoPostal, Datos::textoCiudad, Datos::textoProvincia,
              Datos::textoTelefono, Datos::textoTitular, Datos::textoEmail})
            c.cajas << control(v, caja);
        c.guardado = [cajas = c.cajas] { return textosDe(cajas); };
    } else if (nombre == QStringLiteral("Quiniela Básica")) {
        auto *v = new VentanaQuinielaBasica(e.principal);
        c.ventana = v;
        auto *columnas = control(v, VentanaQuinielaBasica::Controles::textoColumnas);
        auto *importe = control(v, VentanaQuinielaBasica::Controles::textoImporte);
        c.cajas = {columnas, importe};
        // What the wizard generates from is what its boxes hold.
        c.guardado = [cajas = c.cajas] { return textosDe(cajas); };
    } else {
        Q_ASSERT(nombre == QStringLiteral("Quiniela por Porcentajes"));
        // Match 1 a double, match 2 a single sign, the rest triples.
        PronosticoBase &base = e.principal.pronostico;
        for (int m = 0; m < 14; ++m) {
            for (int s = 0; s < 3; ++s)
                base.setMarcado(m, s, m > 1 || s == 0 || (m == 0 && s == 1));
        }
        e.principal.estadoComb.setTriples(12);
        e.principal.estadoComb.setDobles(1);
        auto *v = new VentanaQuinielaPorcentajes(e.principal);
        c.ventana = v;
        c.rejilla = control(v, Porcentajes::rejillaPorcentajes);
        c.rejilla->setText(0, 1, QStringLiteral("60"));
        c.rejilla->setText(0, 2, QStringLiteral("40"));
        c.filas = {5, 1, 0};
        // Its percentages live in the combination's state as they are typed.
        c.guardado = [&estado = e.principal.estadoComb] {
            return QByteArray(reinterpret_cast<const char *>(estado.PorcentajesQP.data()),
                              int(estado.PorcentajesQP.size())) +
                   char(estado.CombPorcentajes);
        };
    }
    return c;
}

// Every cell of the grid and the text of every box.
[[maybe_unused]] QStringList textos(const Caso &c)
{
    QStringList t;
    for (int r = 0; c.rejilla != nullptr && r < c.rejilla->rows(); ++r) {
        for (int col = 0; col < c.rejilla->cols(); ++col)
            t << c.rejilla->text(r, col);
    }
    for (const QLineEdit *caja : c.cajas)
        t << caja->text();
    return t;
}

} // namespace
