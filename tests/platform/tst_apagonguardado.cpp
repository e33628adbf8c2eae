// A save of several files cut by a power cut, at every write and step of it: what was not synced
// is lost (all of it, only the bytes written in place, or only the renames), and the next touch
// finds the files old or new whole, says nothing, and the next save writes. The same with the
// folders copied by a tool that keeps the bytes but not the times of the files, and a target
// replaced by a file of the new bytes' size.
#include "platform/error.h"
#include "platform/filesetsave.h"
#include "platform/folders.h"
#include "platform/savefile.h"
#include "support/barridoguardado.h"
#include "support/cortedeluz.h"
#include "support/files.h"
#include "support/testregistry.h"
#include "support/usuariocomun.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace {

enum class Clase
{
    Documento,
    Temporada, // the data folder and the season folder below it
    Pena,
};

// What happens to the folders after the cut: the power goes (what was not synced is lost), or
// the folders are copied by a tool that keeps the bytes but not the times.
enum class Despues
{
    PierdeTodo,
    PierdeDatos,
    PierdeNombres,
    PierdeNombresNuevos,
    HorasASegundos,
    HorasDeOtroDia,
    TrasSincronia, // the power goes right after a sync, whatever the next one was to keep
    // A set in two folders: the disk wrote one of them back whole, and the other lost what was
    // not synced.
    QuedaLaPrimera,
    QuedaLaSegunda,
    // The same, the power gone right after a sync.
    TrasSincroniaQuedaLaPrimera,
    TrasSincroniaQuedaLaSegunda,
};

bool trasSincronia(Despues d)
{
    return d == Despues::TrasSincronia || d == Despues::TrasSincroniaQuedaLaPrimera ||
           d == Despues::TrasSincroniaQuedaLaSegunda;
}

// The folder of a set in two the disk wrote back whole, -1 for none.
int carpetaEntera(Despues d)
{
    if (d == Despues::QuedaLaPrimera || d == Despues::TrasSincroniaQuedaLaPrimera)
        return 0;
    if (d == Despues::QuedaLaSegunda || d == Despues::TrasSincroniaQuedaLaSegunda)
        return 1;
    return -1;
}

QString nombreDe(Clase c)
{
    switch (c) {
    case Clase::Documento:
        return QStringLiteral("documento");
    case Clase::Temporada:
        return QStringLiteral("temporada");
    case Clase::Pena:
        return QStringLiteral("peña");
    }
    return {};
}

QString nombreDe(Despues d)
{
    switch (d) {
    case Despues::PierdeTodo:
        return QStringLiteral("apagón");
    case Despues::PierdeDatos:
        return QStringLiteral("apagón, se pierde lo escrito en su sitio");
    case Despues::PierdeNombres:
        return QStringLiteral("apagón, se pierden los cambios de nombre");
    case Despues::PierdeNombresNuevos:
        return QStringLiteral("apagón, se pierden los nombres nuevos");
    case Despues::HorasASegundos:
        return QStringLiteral("copiado con la hora en segundos");
    case Despues::HorasDeOtroDia:
        return QStringLiteral("copiado con la hora de otro día");
    case Despues::TrasSincronia:
        return QStringLiteral("apagón tras la sincronía");
    case Despues::QuedaLaPrimera:
        return QStringLiteral("apagón, queda entera la carpeta de datos");
    case Despues::QuedaLaSegunda:
        return QStringLiteral("apagón, queda entera la de la temporada");
    case Despues::TrasSincroniaQuedaLaPrimera:
        return QStringLiteral("apagón tras la sincronía, queda entera la carpeta de datos");
    case Despues::TrasSincroniaQuedaLaSegunda:
        return QStringLiteral("apagón tras la sincronía, queda entera la de la temporada");
    }
    return {};
}

// How a cut set's pieces are found after the cut: its journal's "hecho" on the disk while an
// empty folder stands where the season folder was (an unmounted disk's mount point), the folder
// put back later; every piece of it another user's (a folder shared with another user); or the
// season folder away and another file received at the set's file in the data folder, when the
// player takes the way out the wait offers; the documents folder passable but not readable for
// a moment (a permission changed by hand), then readable again; or the journal damaged, where
// folders of the names a set-aside takes stand already, the player's; or, before any cut of this
// release, an earlier release's kept copy whose journal was deleted by hand, when the next save
// comes.
enum class Arreglo
{
    HechoConOtraCarpeta,
    DeOtroUsuario,
    SalidaConUnArchivoRecibido,
    CarpetaIlegible,
    DiarioDanadoYApartadosDelJugador,
    CopiaAnteriorSinDiario,
};

// A set of one kind, its folders and files, holding one of three versions.
struct Conjunto
{
    QString raiz;
    QStringList carpetas;
    QStringList archivos;

    Conjunto(Clase clase, const QString &documentos)
    {
        const QString datos = RutaTrabajo();
        switch (clase) {
        case Clase::Documento:
            raiz = documentos;
            archivos = {QStringLiteral("red13.tqr"), QStringLiteral("red13.cnd"),
                        QStringLiteral("red13.red")};
            carpetas = {raiz};
            break;
        case Clase::Temporada:
            raiz = datos;
            archivos = {QStringLiteral("Hist.rar"), QStringLiteral("Temporada1516/Jlig2.rar"),
                        QStringLiteral("Temporada1516/Jquin.rar"),
                        QStringLiteral("Temporada1516/Jornadas.rar")};
            carpetas = {raiz, raiz + QStringLiteral("/Temporada1516")};
            break;
        case Clase::Pena:
            raiz = datos + QStringLiteral("/Peñas/Amigos");
            archivos = {QStringLiteral("Amigos.jrn"), QStringLiteral("Amigos.cnt")};
            carpetas = {raiz};
            break;
        }
        for (QString &a : archivos)
            a = raiz + QLatin1Char('/') + a;
    }

    // Version `v` of file `i`: each version of each file its own bytes, the two first of one
    // size, so that only the bytes tell them apart.
    static QByteArray version(int v, qsizetype i)
    {
        const QByteArray b = QByteArray(300 + 17 * i, char('a' + i)) + QByteArray::number(i);
        return v == 0 ? b : v == 1 ? QByteArray(b.size(), char('A' + i)) : b + b;
    }

    void preparar() const
    {
        for (const QString &c : carpetas)
            QDir(c).removeRecursively();
        for (qsizetype i = 0; i < archivos.size(); ++i)
            writeFile(archivos[i], version(0, i));
    }

    void guardar(int v) const
    {
        FileSetSave set(archivos);
        for (qsizetype i = 0; i < archivos.size(); ++i) {
            SaveFile f(set.staging(int(i)));
            if (!f.open(QIODevice::WriteOnly) || f.write(version(v, i)) != version(v, i).size() ||
                !f.commit())
                throw Error(QStringLiteral("no se pudo escribir"));
        }
        set.commit();
    }

    // The version every file holds, -1 for a mix or anything else.
    int version() const
    {
        for (int v = 0; v < 3; ++v) {
            bool todos = true;
            for (qsizetype i = 0; i < archivos.size() && todos; ++i)
                todos = readFile(archivos[i], "(falta)") == version(v, i);
            if (todos)
                return v;
        }
        return -1;
    }

    // The bytes of every file in the set's folders, by path.
    QMap<QString, QByteArray> contenido() const
    {
        QMap<QString, QByteArray> m;
        for (const QString &c : carpetas) {
            for (const QString &n : QDir(c).entryList(QDir::Files | QDir::Hidden | QDir::System))
                m.insert(c + QLatin1Char('/') + n, readFile(c + QLatin1Char('/') + n));
        }
        return m;
    }

    // Every file in the set's folders that is not one of its targets.
    QStringList restos() const
    {
        QStringList r;
        for (const QString &c : carpetas) {
            for (const QString &n : QDir(c).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                if (!archivos.contains(c + QLatin1Char('/') + n))
                    r << c + QLatin1Char('/') + n;
            }
        }
        return r;
    }

    // A copy that kept the bytes but not the times: every file's time to the whole second, or
    // another day's.
    void cambiarHoras(bool otroDia) const
    {
        for (const QString &c : carpetas) {
            for (const QString &n : QDir(c).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                const QByteArray ruta = QFile::encodeName(c + QLatin1Char('/') + n);
                struct stat st;
                QCOMPARE(::lstat(ruta.constData(), &st), 0);
                const time_t s = otroDia ? st.st_mtim.tv_sec - 86400 * 3 : st.st_mtim.tv_sec;
                const struct timespec t[2] = {{s, 0}, {s, 0}};
                QCOMPARE(::utimensat(AT_FDCWD, ruta.constData(), t, AT_SYMLINK_NOFOLLOW), 0);
            }
        }
    }
};

// Stops a save for good once every target holds its new bytes, before its journal says so.
class CorteTrasCambiar : public SaveFaultHook
{
public:
    explicit CorteTrasCambiar(QStringList destinos) : m_pendientes(std::move(destinos)) {}
    qint64 allowBytes(qint64 wanted) override { return m_cortado ? 0 : wanted; }
    bool allowStep() override { return !m_cortado; }
    void noted(SaveEvent event, const QString &path) override
    {
        if (event == SaveEvent::Renamed && m_pendientes.removeAll(path) > 0)
            m_cortado = m_pendientes.isEmpty();
    }

private:
    QStringList m_pendientes;
    bool m_cortado = false;
};

// Whether a box names `ruta` as the set's boxes do: its folder once after the files in it, and
// the file by its name in the reason after them, never by its whole path.
bool nombradoEnSuCarpeta(const QString &aviso, const QString &ruta)
{
    const QFileInfo f(ruta);
    return aviso.contains(QStringLiteral("en la carpeta ") + f.path()) &&
           aviso.contains(QStringLiteral(": ") + f.fileName() + QStringLiteral(" no tiene")) &&
           !aviso.contains(ruta);
}

} // namespace

Q_DECLARE_METATYPE(Clase)
Q_DECLARE_METATYPE(Despues)
Q_DECLARE_METATYPE(Arreglo)

class TestApagonGuardado : public QObject
{
    Q_OBJECT

    QTemporaryDir m_documentos;

    // How many writes and steps, or with `sincronias` syncs, a save of `clase` takes.
    int puntosDe(Clase clase, bool sincronias = false)
    {
        const Conjunto c(clase, m_documentos.path());
        c.preparar();
        CorteDeLuz cuenta(c.carpetas, CorteDeLuz::Pierde::Todo);
        {
            const ConFallo con(cuenta);
            c.guardar(1);
        }
        return sincronias ? cuenta.sincroniasDadas : cuenta.puntosDados;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_documentos.isValid());
        QVERIFY(QDir().mkpath(RutaTrabajo()));
    }

    void cortadoEnCadaPaso_data()
    {
        QTest::addColumn<Clase>("clase");
        QTest::addColumn<Despues>("despues");
        QTest::addColumn<int>("punto");
        for (const Clase clase : {Clase::Documento, Clase::Temporada, Clase::Pena}) {
            const int puntos = puntosDe(clase);
            QVERIFY(puntos > 0);
            const int sincronias = puntosDe(clase, true);
            QVERIFY(sincronias > 0);
            for (const Despues d :
                 {Despues::PierdeTodo, Despues::PierdeDatos, Despues::PierdeNombres,
                  Despues::PierdeNombresNuevos, Despues::HorasASegundos, Despues::HorasDeOtroDia,
                  Despues::TrasSincronia, Despues::QuedaLaPrimera, Despues::QuedaLaSegunda,
                  Despues::TrasSincroniaQuedaLaPrimera, Despues::TrasSincroniaQuedaLaSegunda}) {
                if (carpetaEntera(d) >= 0 && clase != Clase::Temporada)
                    continue;
                const int hasta = trasSincronia(d) ? sincronias - 1 : puntos;
                for (int p = 0; p <= hasta; ++p) {
                    QTest::addRow("%s, %s, en %d de %d", qPrintable(nombreDe(clase)),
                                  qPrintable(nombreDe(d)), p, hasta)
                        << clase << d << p;
                }
            }
        }
    }

    void cortadoEnCadaPaso()
    {
        QFETCH(Clase, clase);
        QFETCH(Despues, despues);
        QFETCH(int, punto);
        const Conjunto c(clase, m_documentos.path());
        c.preparar();
        const bool apagon =
            despues != Despues::HorasASegundos && despues != Despues::HorasDeOtroDia;
        CorteDeLuz::Pierde pierde = CorteDeLuz::Pierde::Todo;
        if (despues == Despues::PierdeDatos)
            pierde = CorteDeLuz::Pierde::Datos;
        else if (despues == Despues::PierdeNombres)
            pierde = CorteDeLuz::Pierde::Nombres;
        else if (despues == Despues::PierdeNombresNuevos)
            pierde = CorteDeLuz::Pierde::NombresNuevos;
        CorteDeLuz corte(c.carpetas, pierde);
        if (trasSincronia(despues))
            corte.sincronia = punto;
        else
            corte.punto = punto;
        if (carpetaEntera(despues) >= 0)
            corte.enteras = {c.carpetas[carpetaEntera(despues)]};
        bool hecho = false;
        {
            const ConFallo con(corte);
            try {
                c.guardar(1);
                hecho = true;
            } catch (const Error &) {
            }
        }
        if (apagon)
            corte.apagar();
        else
            c.cambiarHoras(despues == Despues::HorasDeOtroDia);
        if (QTest::currentTestFailed())
            return;
        for (const QString &a : c.archivos)
            FileSetSave::recover(a);
        // What the start clears in the program's data folders, where no save runs then.
        if (clase != Clase::Documento) {
            for (const QString &carpeta : c.carpetas)
                removeInterruptedSaves(carpeta);
        }
        const QStringList avisos = FileSetSave::takeNotices();
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));
        const int v = c.version();
        QVERIFY2(v == 0 || v == 1, "los archivos quedaron mezclados");
        // A save that said it was done is on the disk, whatever the power did after.
        if (hecho)
            QCOMPARE(v, 1);
        try {
            c.guardar(2);
        } catch (const Error &e) {
            QFAIL(
                qPrintable(QStringLiteral("el guardado siguiente no escribe: ") + e.description()));
        }
        QCOMPARE(c.version(), 2);
        QVERIFY2(c.restos().isEmpty(), qPrintable(c.restos().join(u' ')));
        QCOMPARE(FileSetSave::takeNotices(), QStringList());
    }

    // A journal this release wrote before it recorded the digest of what it found, cut once the
    // first target was switched, in a folder copied with the times to the second and the kept
    // copies apart from their targets (`cp -r`): the targets not switched yet are known by the
    // bytes of their kept copies, and the set goes back whole. Another file of the same size at
    // one of them is not the set's: the set waits, told, and that file stays.
    void diarioSinLaHuellaDeLoQueHabia_data()
    {
        QTest::addColumn<bool>("otroDelMismoTamano");
        QTest::newRow("copiado") << false;
        QTest::newRow("otro del mismo tamaño donde aún no se cambió") << true;
    }

    void diarioSinLaHuellaDeLoQueHabia()
    {
        QFETCH(bool, otroDelMismoTamano);
        const Conjunto c(Clase::Documento, m_documentos.path());
        c.preparar();
        CorteTrasCambiar corte({c.archivos[0]});
        {
            const ConFallo con(corte);
            QVERIFY_THROWS_EXCEPTION(Error, c.guardar(1));
        }
        const QString diario = c.archivos[0] + QStringLiteral(".corvanta-guardando");
        QByteArray texto = readFile(diario);
        QVERIFY(texto.contains('#'));
        // The parts after '#' of what was found and written: what earlier journals did not hold.
        QString sinHuella = QString::fromUtf8(texto);
        sinHuella.replace(QRegularExpression(QStringLiteral("#[^\\t\\n]*\\t([^\\t]*)#[^\\t]*\\t")),
                          QStringLiteral("\t\\1\t"));
        texto = sinHuella.toUtf8();
        QVERIFY(!texto.contains('#'));
        writeFile(diario, texto);
        // A copy breaks the hard links between the targets and their kept copies.
        for (const QString &n :
             QDir(c.raiz).entryList({QStringLiteral("*.corvanta-anterior-*")}, QDir::Files)) {
            const QString ruta = c.raiz + QLatin1Char('/') + n;
            const QByteArray bytes = readFile(ruta);
            QVERIFY(QFile::remove(ruta));
            writeFile(ruta, bytes);
        }
        c.cambiarHoras(false);
        const QByteArray otro(Conjunto::version(0, 2).size(), 'z');
        if (otroDelMismoTamano)
            writeFile(c.archivos[2], otro);
        const QStringList antes = c.restos();
        for (const QString &a : c.archivos)
            FileSetSave::recover(a);
        const QStringList avisos = FileSetSave::takeNotices();
        if (otroDelMismoTamano) {
            QCOMPARE(avisos.size(), 1);
            QVERIFY2(nombradoEnSuCarpeta(avisos[0], c.archivos[2]), qPrintable(avisos[0]));
            QCOMPARE(readFile(c.archivos[2]), otro);
            QCOMPARE(c.restos(), antes);
            return;
        }
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));
        QCOMPARE(c.version(), 0);
        QCOMPARE(c.restos(), QStringList());
    }

    // A set cut once every target held its new bytes, its pieces then found otherwise: nothing
    // is read as done while a folder of the set may hide its pieces, nothing of another user's
    // is touched, and what is the running user's ends whole, untold.
    void piezasTrasElCorte_data()
    {
        QTest::addColumn<Clase>("clase");
        QTest::addColumn<Arreglo>("arreglo");
        QTest::newRow("temporada, hecho, otra carpeta en el sitio de la suya")
            << Clase::Temporada << Arreglo::HechoConOtraCarpeta;
        QTest::newRow("documento de otro usuario") << Clase::Documento << Arreglo::DeOtroUsuario;
        QTest::newRow("temporada de otro usuario") << Clase::Temporada << Arreglo::DeOtroUsuario;
        QTest::newRow("temporada, salida con su carpeta fuera y otro archivo recibido")
            << Clase::Temporada << Arreglo::SalidaConUnArchivoRecibido;
        QTest::newRow("documento, su carpeta ilegible un momento")
            << Clase::Documento << Arreglo::CarpetaIlegible;
        QTest::newRow("documento, diario dañado y apartados del jugador")
            << Clase::Documento << Arreglo::DiarioDanadoYApartadosDelJugador;
        QTest::newRow("temporada, copia de una versión anterior sin su diario")
            << Clase::Temporada << Arreglo::CopiaAnteriorSinDiario;
    }

    void piezasTrasElCorte()
    {
        QFETCH(Clase, clase);
        QFETCH(Arreglo, arreglo);
        // A folder's modes refuse only an ordinary user: the row runs as one, in a folder that
        // user reaches.
        std::optional<QTemporaryDir> comun;
        std::optional<ComoUsuarioComun> como;
        if (arreglo == Arreglo::CarpetaIlegible) {
            if (pasaPorEncimaDeLosPermisos() && !ComoUsuarioComun::puedeSerOtroUsuario())
                QSKIP("quien pasa por encima de los permisos abre cualquier carpeta");
            comun.emplace(ComoUsuarioComun::plantillaCarpeta(QStringLiteral("apagon")));
            QVERIFY(comun->isValid());
            ComoUsuarioComun::abrir(comun->path(), true);
            como.emplace();
            QVERIFY(como->activo());
        }
        const Conjunto c(clase,
                         comun ? comun->filePath(QStringLiteral("docs")) : m_documentos.path());
        c.preparar();
        if (arreglo == Arreglo::CopiaAnteriorSinDiario) {
            // The last copy of the old bytes: set aside and told, never removed by the save.
            const QByteArray viejo = "lo de antes";
            writeFile(c.archivos[0] + QStringLiteral(".corvanta-anterior"), viejo);
            c.guardar(1);
            QCOMPARE(c.version(), 1);
            QVERIFY(!FileSetSave::takeNotices().isEmpty());
            bool guardada = false;
            for (QDirIterator it(c.raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                 it.hasNext();)
                guardada = readFile(it.next()) == viejo || guardada;
            QVERIFY(guardada);
            return;
        }
        CorteTrasCambiar corte(c.archivos);
        {
            const ConFallo con(corte);
            QVERIFY_THROWS_EXCEPTION(Error, c.guardar(1));
        }
        if (arreglo == Arreglo::DeOtroUsuario) {
            if (!puedeCederArchivos())
                QSKIP("hace falta poder dar los archivos a otro usuario");
            const QMap<QString, QByteArray> antes = c.contenido();
            for (const QString &ruta : antes.keys())
                ComoUsuarioComun::ceder(ruta);
            for (const QString &a : c.archivos)
                FileSetSave::recover(a);
            const QStringList avisos = FileSetSave::takeNotices();
            QVERIFY(!avisos.isEmpty());
            for (const QString &aviso : avisos)
                QVERIFY2(aviso.contains(QLatin1String("otro usuario")), qPrintable(aviso));
            QCOMPARE(c.contenido(), antes);
            return;
        }
        if (arreglo == Arreglo::DiarioDanadoYApartadosDelJugador) {
            writeFile(c.archivos[0] + QStringLiteral(".corvanta-guardando"),
                      "corvanta-conjunto\ndañado\n");
            // A file no longer holding what the save wrote: the set can't be read as done, and
            // is set aside.
            writeFile(c.archivos.last(), "otro");
            // Every name a set-aside may take in the next seconds.
            const QDateTime ahora = QDateTime::currentDateTimeUtc();
            QStringList suyas;
            for (int s = -1; s <= 30; ++s) {
                suyas << c.raiz + QStringLiteral("/corvanta-apartado-") +
                             ahora.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss"));
                writeFile(suyas.last() + QStringLiteral("/del jugador"), "suyo");
            }
            for (const QString &a : c.archivos)
                FileSetSave::recover(a);
            const QStringList avisos = FileSetSave::takeNotices();
            QVERIFY(!avisos.isEmpty());
            for (const QString &suya : std::as_const(suyas)) {
                QCOMPARE(QDir(suya).entryList(QDir::Files | QDir::Hidden),
                         QStringList{QStringLiteral("del jugador")});
                QVERIFY2(!avisos[0].contains(suya + QLatin1Char('.')), qPrintable(avisos[0]));
            }
            return;
        }
        if (arreglo == Arreglo::CarpetaIlegible) {
            const QByteArray carpeta = QFile::encodeName(c.raiz);
            QCOMPARE(::chmod(carpeta.constData(), 0311), 0);
            for (const QString &a : c.archivos)
                FileSetSave::recover(a);
            const QStringList avisos = FileSetSave::takeNotices();
            QCOMPARE(::chmod(carpeta.constData(), 0755), 0);
            QVERIFY(!avisos.isEmpty());
            QVERIFY2(avisos[0].contains(QLatin1String("no se puede leer ahora")),
                     qPrintable(avisos[0]));
            for (const QString &a : c.archivos)
                FileSetSave::recover(a);
            QCOMPARE(FileSetSave::takeNotices(), QStringList());
            QCOMPARE(c.version(), 0);
            QCOMPARE(c.restos(), QStringList());
            return;
        }
        if (arreglo == Arreglo::SalidaConUnArchivoRecibido) {
            const QString suya = c.carpetas[1];
            QVERIFY(QDir().rename(suya, suya + QStringLiteral(".fuera")));
            const QByteArray otro = "recibido";
            writeFile(c.archivos[0], otro);
            FileSetSave::recover(c.archivos[0]);
            const QStringList avisos = FileSetSave::takeNotices();
            QCOMPARE(avisos.size(), 1);
            const QString en = FileSetSave::wayOutAt(avisos[0]);
            QVERIFY2(!en.isEmpty(), qPrintable(avisos[0]));
            const QString hecho = FileSetSave::takeWayOut(en);
            QVERIFY2(hecho.contains(QLatin1String("no se ha tocado")), qPrintable(hecho));
            QCOMPARE(readFile(c.archivos[0]), otro);
            return;
        }
        const QString diario = c.archivos[0] + QStringLiteral(".corvanta-guardando");
        QByteArray texto = readFile(diario);
        QVERIFY(texto.contains("\nfase cambiando   \n"));
        writeFile(diario, texto.replace("\nfase cambiando   \n", "\nfase hecho       \n"));
        const QString suya = c.carpetas[1];
        const QString fuera = suya + QStringLiteral(".fuera");
        QVERIFY(QDir().rename(suya, fuera));
        QVERIFY(QDir().mkpath(suya));
        for (const QString &a : c.archivos)
            FileSetSave::recover(a);
        QVERIFY(QDir().rmdir(suya));
        QVERIFY(QDir().rename(fuera, suya));
        for (const QString &a : c.archivos)
            FileSetSave::recover(a);
        const QStringList avisos = FileSetSave::takeNotices();
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));
        QCOMPARE(c.version(), 1);
        QCOMPARE(c.restos(), QStringList());
    }

    // A journal names its files one a line: a name it could never name back is refused before
    // anything is written.
    void nombreQueUnDiarioNoPuedeNombrar()
    {
        QTemporaryDir documentos;
        QVERIFY(documentos.isValid());
        const QString ruta = documentos.filePath(QStringLiteral("red\n13.tqr"));
        QString dicho;
        try {
            FileSetSave set({ruta});
        } catch (const Error &e) {
            dicho = e.description();
        }
        QVERIFY2(dicho.contains(QStringLiteral("salto de línea")), qPrintable(dicho));
        QCOMPARE(QDir(documentos.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A file of the new bytes' size, but other bytes, put at a switched target after the cut is
    // not the save's: the set waits, told, and neither that file nor any kept copy is touched.
    void otroArchivoDelTamanoDeLoNuevo_data()
    {
        QTest::addColumn<Clase>("clase");
        QTest::newRow("documento") << Clase::Documento;
        QTest::newRow("temporada") << Clase::Temporada;
    }

    void otroArchivoDelTamanoDeLoNuevo()
    {
        QFETCH(Clase, clase);
        const Conjunto c(clase, m_documentos.path());
        c.preparar();
        CorteTrasCambiar corte(c.archivos);
        {
            const ConFallo con(corte);
            QVERIFY_THROWS_EXCEPTION(Error, c.guardar(1));
        }
        const QByteArray otro(Conjunto::version(1, 1).size(), 'z');
        writeFile(c.archivos[1], otro);
        const QStringList antes = c.restos();
        for (const QString &a : c.archivos)
            FileSetSave::recover(a);
        const QStringList avisos = FileSetSave::takeNotices();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(nombradoEnSuCarpeta(avisos[0], c.archivos[1]), qPrintable(avisos[0]));
        QCOMPARE(readFile(c.archivos[1]), otro);
        QCOMPARE(c.restos(), antes);
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestApagonGuardado)
#include "tst_apagonguardado.moc"
