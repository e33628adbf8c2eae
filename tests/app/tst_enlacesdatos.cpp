// A symbolic link standing where the program keeps one of its files in its data folder, dangling,
// to a file or to a folder outside: the start, every kind of writer and the readers refuse it,
// naming it, and neither the link nor what it points to changes. The player's files elsewhere
// still follow their links.
#include "app/ui/avisoboletos.h"
#include "app/ui/botonespaso.h"
#include "app/ui/ventanaprincipal.h"
#include "betfiles/importacion.h"
#include "common/recordfile.h"
#include "generation/archivocolumnas.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/systemreason.h"
#include "season/nuevatemporada.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/errorde.h"
#include "support/fakeui.h"
#include "support/files.h"
#include "support/temporadaenviada.h"
#include "support/testregistry.h"
#include "support/ventanas.h"
#include "support/vigilantecajas.h"
#include "syndicates/pena.h"
#include "syndicates/ui/dialogopena.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

enum class Enlace
{
    Colgante,
    AArchivo,
    ACarpeta,
    // Not a link: a fifo in its place, refused the same way.
    Fifo
};

enum class Uso
{
    TemporadaNueva,
    EquiposDeLaTemporada,
    CabeceraDePena,
    ParticipesDePena,
    ColumnasGeneradas,
    ColumnasImportadas,
    ColumnasLeidas
};

// The step of the main window that meets a work file.
enum class Paso
{
    Generar,
    Reducir,
    Salir
};

const QString Carpeta = QStringLiteral("Temporada1516");
const QString EtiquetaPena = QStringLiteral("Temporada 15/16");

QString rutaTemporada()
{
    return joinPath(RutaTrabajo(), Carpeta);
}

QString raizPena(const QString &corto = QStringLiteral("club"))
{
    return joinPath(pena::CarpetaTemporadaPena(RutaTrabajo(), EtiquetaPena), corto);
}

// The base of 648 columns, its steps open as a loaded jornada leaves them.
void marcarBase(VentanaPrincipal &w)
{
    const int signos[] = {3, 3, 2, 3, 1, 2, 3, 1, 2, 1, 1, 1, 1, 1};
    for (int fila = 0; fila < 14; ++fila) {
        for (int s = 0; s < signos[fila]; ++s)
            w.base().setMarcado(fila, s, true);
    }
    for (int paso = 0; paso <= 2; ++paso)
        w.estado().setPasoHabilitado(paso, true);
}

void generar(VentanaPrincipal &w)
{
    pulsarBoton(w, BotonesPaso::Controles::botones, 2);
    pulsarBoton(w.panelGenerar, PanelGenerar::Controles::botonGenerar);
}

void reducir(VentanaPrincipal &w)
{
    pulsarBoton(w, BotonesPaso::Controles::botones, 3);
    pulsarBoton(w.panelReducir, PanelReducir::Controles::botonReducir);
}

RegPena cabecera()
{
    pena::TextosCabecera t;
    t.fill(QString());
    t[0] = QStringLiteral("EL CLUB");
    t[1] = QStringLiteral("club");
    return pena::CabeceraDe(t, QStringLiteral("15/16"));
}

// The player's season, "Tempor.rar" naming it, and a syndicate with no members file yet.
void prepararDatos()
{
    QDir(RutaTrabajo()).removeRecursively();
    QVERIFY(QDir().mkpath(rutaTemporada()));
    for (const QString &archivo : archivosTemporada)
        QVERIFY(QFile::copy(enviado(archivo), joinPath(rutaTemporada(), archivo)));
    RegTemporada t;
    t.Carpeta = Carpeta;
    writeRecords(joinPath(RutaTrabajo(), ArchivoTemporada), QList<RegTemporada>{t});
    pena::CrearCarpetaPrivada(QFileInfo(raizPena()).path());
    pena::CrearPena(raizPena(), cabecera());
}

// Puts a link of that kind at `ruta` (in place of what stood there) to `destino`, outside.
void enlazar(const QString &ruta, Enlace enlace, const QString &destino)
{
    if (enlace == Enlace::AArchivo)
        writeFile(destino, "del jugador\n");
    if (enlace == Enlace::ACarpeta)
        writeFile(joinPath(destino, QStringLiteral("dentro.txt")), "del jugador\n");
    QFile::remove(ruta);
    if (enlace == Enlace::Fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(destino, ruta));
}

// What the program says stands at a path with that in place.
QString motivo(Enlace enlace)
{
    return enlace == Enlace::Fifo
               ? QStringLiteral("es una tubería con nombre, no un archivo de datos")
               : linkReason();
}

// Everything under `carpeta` with its bytes, folders included, links by their target.
QMap<QString, QByteArray> foto(const QString &carpeta)
{
    QMap<QString, QByteArray> r;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QFileInfo info(ruta);
        r.insert(QDir(carpeta).relativeFilePath(ruta),
                 info.isSymLink() ? "-> " + QFile::encodeName(info.symLinkTarget())
                 : info.isDir()   ? QByteArray("carpeta")
                 : info.isFile()  ? readFile(ruta)
                                  : QByteArray("fifo"));
    }
    return r;
}

QString usar(Uso uso)
{
    switch (uso) {
    case Uso::TemporadaNueva:
        return errorDe([] {
            nuevatemporada::crearNuevaTemporada(RutaTrabajo(), Carpeta, QStringLiteral("16/17"));
        });
    case Uso::EquiposDeLaTemporada:
        return errorDe([] {
            writeRecords(joinPath(rutaTemporada(), ArchivoEquipos),
                         readRecords<RegEquipo>(enviado(ArchivoEquipos)));
        });
    case Uso::CabeceraDePena:
        return errorDe([] { pena::EscribirCabecera(raizPena(), cabecera()); });
    case Uso::ParticipesDePena:
        return errorDe([] { pena::AbrirParticipes(raizPena()); });
    case Uso::ColumnasGeneradas:
        return errorDe([] {
            EscritorColumnas escritor(joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp")));
            escritor.anadir(RegColumna{}.encode().constData());
            escritor.cerrar();
        });
    case Uso::ColumnasImportadas:
        return errorDe(
            [] { Importacion::AnadirColumnas(Importacion::RutaArimp(), {RegColumna{}}); });
    case Uso::ColumnasLeidas:
        return errorDe([] {
            LectorColumnas(joinPath(RutaTrabajo(), QStringLiteral("Red.tmp")),
                           LectorColumnas::TodoElArchivo{});
        });
    }
    return {};
}

QString archivoDe(Uso uso)
{
    switch (uso) {
    case Uso::TemporadaNueva:
        return joinPath(RutaTrabajo(), ArchivoTemporada);
    case Uso::EquiposDeLaTemporada:
        return joinPath(rutaTemporada(), ArchivoEquipos);
    case Uso::CabeceraDePena:
        return pena::ArchivoCabecera(raizPena());
    case Uso::ParticipesDePena:
        return pena::ArchivoParticipes(raizPena());
    case Uso::ColumnasGeneradas:
        return joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp"));
    case Uso::ColumnasImportadas:
        return Importacion::RutaArimp();
    case Uso::ColumnasLeidas:
        return joinPath(RutaTrabajo(), QStringLiteral("Red.tmp"));
    }
    return {};
}

QString rechazo(const QString &verbo, const QString &ruta, const QString &porque = linkReason())
{
    return withReason(
        QStringLiteral("No se pudo %1 el archivo %2.").arg(verbo, QDir::toNativeSeparators(ruta)),
        porque);
}

} // namespace

Q_DECLARE_METATYPE(Enlace)
Q_DECLARE_METATYPE(Uso)
Q_DECLARE_METATYPE(Paso)

class TestEnlacesDatos : public QObject
{
    Q_OBJECT

    QTemporaryDir m_fuera;
    // Every box of these rows goes to a FakeUi: a real one fails the row by its text at once.
    VigilanteCajas m_cajas;

    QString destino() const { return m_fuera.filePath(QStringLiteral("destino")); }

private slots:
    void init()
    {
        QDir(m_fuera.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_fuera.path()));
        Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                       QStringLiteral("NO"));
    }

    void cleanup() { cerrarTodo(); }

    void arranqueConEnlaceEnTempor_data()
    {
        QTest::addColumn<Enlace>("enlace");
        QTest::addColumn<bool>("conTemporada");
        for (const bool con : {false, true}) {
            const char *caso = con ? "con su temporada" : "primer arranque";
            QTest::addRow("colgante, %s", caso) << Enlace::Colgante << con;
            QTest::addRow("a un archivo, %s", caso) << Enlace::AArchivo << con;
            QTest::addRow("a una carpeta, %s", caso) << Enlace::ACarpeta << con;
        }
    }

    // The start reads "Tempor.rar" through no link and writes none: with the player's season it
    // keeps to it and says why, on a first start it stops with the reason, creating nothing.
    void arranqueConEnlaceEnTempor()
    {
        QFETCH(Enlace, enlace);
        QFETCH(bool, conTemporada);
        prepararDatos();
        if (!conTemporada)
            QVERIFY(QDir(rutaTemporada()).removeRecursively());
        const QString tempor = joinPath(RutaTrabajo(), ArchivoTemporada);
        enlazar(tempor, enlace, destino());
        const auto fuera = foto(m_fuera.path());
        const auto datos = foto(RutaTrabajo());

        FakeUi ui;
        VentanaPrincipal w;
        w.Cargar({});

        QCOMPARE(foto(m_fuera.path()), fuera);
        QCOMPARE(foto(RutaTrabajo()), datos);
        const QString motivo = rechazo(QStringLiteral("leer"), tempor);
        if (conTemporada) {
            QCOMPARE(w.CarpetaTemporada, Carpeta);
            QCOMPARE(ui.texts(),
                     QStringList(motivo +
                                 QStringLiteral(" Se sigue con la temporada de la carpeta %1, la "
                                                "más reciente de las que tiene. Como no se puede "
                                                "guardar en el archivo %2, el próximo arranque "
                                                "volverá a avisar.")
                                     .arg(Carpeta, QDir::toNativeSeparators(tempor))));
        } else {
            QCOMPARE(w.CarpetaTemporada, QString());
            QCOMPARE(ui.texts(), QStringList(QStringLiteral("Error: ") + motivo));
        }
    }

    void archivoPorEnlace_data()
    {
        QTest::addColumn<Uso>("uso");
        QTest::addColumn<Enlace>("enlace");
        const QList<std::pair<const char *, Uso>> usos = {
            {"Tempor.rar de una temporada nueva", Uso::TemporadaNueva},
            {"equipos de la temporada", Uso::EquiposDeLaTemporada},
            {"cabecera de la peña", Uso::CabeceraDePena},
            {"partícipes que la peña crea", Uso::ParticipesDePena},
            {"columnas generadas", Uso::ColumnasGeneradas},
            {"columnas importadas", Uso::ColumnasImportadas},
            {"columnas leídas", Uso::ColumnasLeidas},
        };
        for (const auto &[nombre, uso] : usos) {
            QTest::addRow("%s, colgante", nombre) << uso << Enlace::Colgante;
            QTest::addRow("%s, a un archivo", nombre) << uso << Enlace::AArchivo;
            QTest::addRow("%s, a una carpeta", nombre) << uso << Enlace::ACarpeta;
        }
    }

    // Every kind of writer, whole-file, set of files, in place and appending, and a reader that
    // takes a missing file for an empty one, refuse the link with the reason and leave the data
    // folder and what the link points to as they were.
    void archivoPorEnlace()
    {
        QFETCH(Uso, uso);
        QFETCH(Enlace, enlace);
        prepararDatos();
        const QString archivo = archivoDe(uso);
        enlazar(archivo, enlace, destino());
        const auto fuera = foto(m_fuera.path());
        const auto datos = foto(RutaTrabajo());

        const QString error = usar(uso);

        // Opening, reading or writing, whichever the writer tried first.
        const QString sinVerbo = rechazo(QString(), archivo, motivo(enlace)).mid(11);
        QVERIFY2(error.startsWith(QStringLiteral("No se pudo ")) && error.endsWith(sinVerbo),
                 qPrintable(error));
        QCOMPARE(foto(m_fuera.path()), fuera);
        QCOMPARE(foto(RutaTrabajo()), datos);
    }

    void trabajoPorEnlace_data()
    {
        QTest::addColumn<Paso>("paso");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<Enlace>("enlace");
        QTest::addColumn<bool>("avisa");
        const struct
        {
            const char *caso;
            Paso paso;
            const char *nombre;
            bool avisa;
        } casos[] = {
            {"generar, Cmb.tmp", Paso::Generar, "Cmb.tmp", true},
            {"reducir, Red.tmp", Paso::Reducir, "Red.tmp", true},
            {"reducir, Cmb.tmp", Paso::Reducir, "Cmb.tmp", true},
            {"salir, Cmb.tmp", Paso::Salir, "Cmb.tmp", true},
            // Quitting leaves the reduced work file for the next session.
            {"salir, Red.tmp", Paso::Salir, "Red.tmp", false},
        };
        const std::pair<Enlace, const char *> enlaces[] = {
            {Enlace::Colgante, "colgante"},
            {Enlace::AArchivo, "a un archivo"},
            {Enlace::ACarpeta, "a una carpeta"},
            {Enlace::Fifo, "una fifo"},
        };
        for (const auto &c : casos) {
            for (const auto &[enlace, tipo] : enlaces)
                QTest::addRow("%s, %s", c.caso, tipo)
                    << c.paso << QString::fromLatin1(c.nombre) << enlace << c.avisa;
        }
    }

    // The work files keep the rule of the other data files: generating, reducing and quitting
    // refuse a link or a fifo at "Cmb.tmp" or "Red.tmp", naming it, rather than remove it and
    // write a file in its place.
    void trabajoPorEnlace()
    {
        QFETCH(Paso, paso);
        QFETCH(QString, nombre);
        QFETCH(Enlace, enlace);
        QFETCH(bool, avisa);
        prepararDatos();
        VentanaPrincipal w;
        w.show();
        marcarBase(w);
        if (paso != Paso::Generar) {
            generar(w);
            for (AvisoBoletos *aviso : ventanasVisibles<AvisoBoletos>())
                aviso->close();
            QCOMPARE(RegistrosEnArchivo(joinPath(RutaTrabajo(), QStringLiteral("Cmb.tmp"))), 648);
        }
        const QString archivo = joinPath(RutaTrabajo(), nombre);
        enlazar(archivo, enlace, destino());
        // The other work file goes its usual way: a quit removes "Cmb.tmp", a reduction that
        // can't read its columns leaves an empty "Red.tmp".
        const QString otro = nombre == QLatin1String("Cmb.tmp") ? QStringLiteral("Red.tmp")
                                                                : QStringLiteral("Cmb.tmp");
        const auto sinOtro = [&](QMap<QString, QByteArray> f) {
            f.remove(otro);
            return f;
        };
        const auto fuera = foto(m_fuera.path());
        const auto datos = sinOtro(foto(RutaTrabajo()));

        FakeUi ui;
        QStringList avisos;
        switch (paso) {
        case Paso::Generar:
            generar(w);
            break;
        case Paso::Reducir:
            reducir(w);
            break;
        case Paso::Salir:
            ui.answer(Answer::No);
            avisos << QStringLiteral("¿Desea guardar la Quiniela actual?");
            QVERIFY(w.close());
            break;
        }

        QCOMPARE(foto(m_fuera.path()), fuera);
        QCOMPARE(sinOtro(foto(RutaTrabajo())), datos);
        QCOMPARE(ui.texts().size(), avisos.size() + (avisa ? 1 : 0));
        QCOMPARE(ui.texts().mid(0, avisos.size()), avisos);
        if (!avisa)
            return;
        const QString error = ui.texts().last();
        const QString sinVerbo = rechazo(QString(), archivo, motivo(enlace)).mid(11);
        QVERIFY2(error.startsWith(QStringLiteral("Error: No se pudo ")) && error.endsWith(sinVerbo),
                 qPrintable(error));
        if (paso != Paso::Salir) {
            QCOMPARE(paso == Paso::Generar ? w.estado().NumRegCnd : w.estado().NumRegRed, 0);
            QVERIFY(!w.estado().Generando);
        }
    }

    void penaNuevaConEnlace_data()
    {
        QTest::addColumn<Enlace>("enlace");
        QTest::newRow("colgante") << Enlace::Colgante;
        QTest::newRow("a un archivo") << Enlace::AArchivo;
        QTest::newRow("a una carpeta") << Enlace::ACarpeta;
        QTest::newRow("una fifo") << Enlace::Fifo;
    }

    // A link or a fifo where a new syndicate's header goes is no syndicate of that name: the
    // creation refuses it, naming it and what stands there.
    void penaNuevaConEnlace()
    {
        QFETCH(Enlace, enlace);
        prepararDatos();
        const QString cabecera = pena::ArchivoCabecera(raizPena(QStringLiteral("nueva")));
        enlazar(cabecera, enlace, destino());
        const auto fuera = foto(m_fuera.path());
        const auto datos = foto(RutaTrabajo());

        FakeUi ui;
        DialogoPena *d = DialogoPena::mostrarCrear(RutaTrabajo(), EtiquetaPena, nullptr);
        QTest::keyClicks(control(d, DialogoPena::Controles::textoNombre), QStringLiteral("Nueva"));
        QTest::keyClicks(control(d, DialogoPena::Controles::textoNombreReducido),
                         QStringLiteral("nueva"));
        pulsarBoton(d, DialogoPena::Controles::botonAceptar);

        QCOMPARE(ui.texts(),
                 QStringList(QStringLiteral("Error: ") +
                             rechazo(QStringLiteral("escribir"), cabecera, motivo(enlace))));
        QVERIFY(d->isVisible());
        QCOMPARE(foto(m_fuera.path()), fuera);
        QCOMPARE(foto(RutaTrabajo()), datos);
    }

    // A link elsewhere is the player's own arrangement: a file saved there still reaches its
    // target, as it always did.
    void fueraDeLaCarpetaDeDatosSeSigue()
    {
        const QString ruta = m_fuera.filePath(QStringLiteral("guardado.rar"));
        enlazar(ruta, Enlace::AArchivo, destino());
        writeRecords(ruta, QList<RegTemporada>{RegTemporada{}});
        QVERIFY(QFileInfo(ruta).isSymLink());
        QCOMPARE(readFile(destino()), RegTemporada{}.encode());
    }
};

CORVANTA_TEST_MAIN(TestEnlacesDatos)
#include "tst_enlacesdatos.moc"
