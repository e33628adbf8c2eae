/*
 * Exercises the update code around an installation: which signing key is in force, how the
 * server's page and list are parsed and checked, how the staging folder is prepared and emptied,
 * and how checksums and season files are verified before anything is replaced. Tests that touch
 * the disk build their own temporary tree, act on it and compare what is left, so an unwanted
 * deletion shows as well as a missing one. Preparacion links several of them: it takes the
 * folder's lock, settles a cut installation, clears leftovers, and keeps the lock while it lives.
 * Refusals arrive as Error, and many checks compare the whole message because the player reads it.
 */
#include "common/fabricante.h"
#include "platform/error.h"
#include "platform/settings.h"
#include "platform/signature.h"
#include "platform/singleinstance.h"
#include "support/apartados.h"
#include "support/barridoguardado.h"
#include "support/errorde.h"
#include "support/files.h"
#include "support/preparacionajena.h"
#include "support/temporadasana.h"
#include "support/testregistry.h"
#include "update/carpetaactualizacion.h"
#include "update/datostemporada.h"
#include "update/diarioinstalacion.h"
#include "update/regversion.h"
#include "update/respuesta.h"
#include "update/rutasactualizacion.h"
#include "update/servidor.h"

#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// The three strings go in by position, so swapping two of them in a row would still compile.
RegVersion reg(const QString &archivo, const QString &instalado, const QString &destino,
               qint32 version)
{
    return {archivo, instalado, destino, version};
}

} // namespace

// Qt Test runs the private slots; one whose name ends in _data is no test, it fills the table for
// the slot of the same name. The QFETCH names and types must match the addColumn ones, or the row
// aborts.
class TestNucleoActualizacion : public QObject
{
    Q_OBJECT

private slots:
    // Both programs check with this key: a setting that is empty or not a key never turns the
    // check off, it means the maker's key.
    void claveDeFirma_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<bool>("propia");
        // Generated on each run, so the row holds a well-formed key that differs from the maker's.
        const QString otra = QString::fromLatin1(Signature::generate().publicKey);
        QTest::newRow("otra clave válida") << otra << true;
        QTest::newRow("vacía") << "" << false;
        QTest::newRow("espacios") << "   " << false;
        QTest::newRow("no es base64") << "no es una clave!" << false;
        // Sixteen bytes give 24 characters of valid base64, so this row fails on the key's length
        // alone, where the one before fails on its encoding.
        QTest::newRow("corta") << QString::fromLatin1(QByteArray(16, 'k').toBase64()) << false;
    }
    void claveDeFirma()
    {
        QFETCH(QString, guardada);
        QFETCH(bool, propia);
        // With nothing stored the maker's key is in force. This holds at the start of each row
        // because the row before removed its setting at its end.
        QCOMPARE(Servidor::clavePublica(), QByteArray(Fabricante::ClaveFirma));
        Settings::save(Settings::kMainApp, "Opciones", "ClaveFirma", guardada);
        // The stored text is compared as it was saved, still in base64; for the unusable values
        // the result must be the same as with no setting at all.
        QCOMPARE(Servidor::clavePublica(),
                 propia ? guardada.toLatin1() : QByteArray(Fabricante::ClaveFirma));
        Settings::remove(Settings::kMainApp, "Opciones", "ClaveFirma");
    }

    void regVersionBytes()
    {
        // A record is three names of 20 characters padded with spaces, then a 4-byte integer: 3 *
        // 20 + 4 = 64 bytes. The integer has its low byte first, so 41 71 02 00 is 0x00027141,
        // which is 160065.
        QByteArray bytes = "Corvanta.exe        Corvanta.exe        Parche              ";
        bytes += QByteArray::fromHex("41710200");
        QCOMPARE(bytes.size(), 64);
        const RegVersion r = RegVersion::decode(bytes);
        QCOMPARE(r.Archivo, QString("Corvanta.exe"));
        QCOMPARE(r.Destino, QString("Parche"));
        QCOMPARE(r.NumVersion, 160065);
        // Encoding must restore the padding and the byte order exactly, not just the same values.
        QCOMPARE(r.encode(), bytes);

        // The input is 64 + 64 + 5 bytes: two whole records come out and the incomplete tail is
        // dropped without an error.
        const QList<RegVersion> lista = DecodificarListaVersion(bytes + bytes + "resto");
        QCOMPARE(lista.size(), 2);
        QVERIFY(TieneParche(lista));
        // The lone record names Parche too and still does not count, while the same record twice
        // over does. That fits record 1 being the list's header, not a file.
        QVERIFY(!TieneParche({lista.first()}));
        QVERIFY(EsArchivoZip("datos.zip"));
        QVERIFY(!EsArchivoZip("DATOS.ZIP"));
        // For a .zip the name comes from the installed file, for anything else from the downloaded
        // one. The suffix test minds case, so DATOS.ZIP is not taken as an archive and keeps its
        // own name.
        QCOMPARE(NombreOrigen(reg("datos.zip", "Datos.mdb", "", 1)), QString("Datos.mdb"));
        QCOMPARE(NombreOrigen(reg("DATOS.ZIP", "Datos.mdb", "", 1)), QString("DATOS.ZIP"));
    }

    void corteDelCuerpo_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("cuerpo");
        QTest::addColumn<bool>("error");
        // The line breaks and the space around the number are not part of the body.
        QTest::newRow("pagina") << QString("<HTML>\r\n<BODY>\r\n 160100\r\n</BODY>") << "160100"
                                << false;
        QTest::newRow("sin body") << "<HTML>160100</HTML>"
                                  << "" << true;
        // The tags are matched in capitals only, so this page counts as having no body.
        QTest::newRow("minusculas") << "<body>\r\n  1#x\r\n</body>"
                                    << "" << true;
        // Nothing between the tags is an error, not an empty answer.
        QTest::newRow("negativo") << "<BODY></BODY>"
                                  << "" << true;
        // Both tags are there but in the wrong order; the digits between them must not be taken
        // for a body.
        QTest::newRow("al reves") << "</BODY> 12345678 <BODY>"
                                  << "" << true;
    }
    void corteDelCuerpo()
    {
        QFETCH(QString, html);
        QFETCH(QString, cuerpo);
        QFETCH(bool, error);
        // A row that expects an error can only pass through the catch: if the call returns,
        // QVERIFY(!error) fails, even where the text happened to match the empty one in the row.
        try {
            QCOMPARE(CortarCuerpo(html), cuerpo);
            QVERIFY(!error);
        } catch (const Error &) {
            QVERIFY(error);
        }
    }

    void carpetaDeRespuesta_data()
    {
        QTest::addColumn<QString>("cuerpo");
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<bool>("error");
        // The answer is split at "#": "1" says there is something, and "x" is the folder.
        QTest::newRow("1#x") << "1#x"
                             << "x" << false;
        // Without "#" the whole answer is the folder, its leading 1 included.
        QTest::newRow("sin #") << "1abc"
                               << "1abc" << false;
        QTest::newRow("dos #") << "1#a#b"
                               << "" << true;
        // An answer that does not start with 1, the empty one of the next row too, gives an empty
        // folder and no error, so callers have to tell "" from a refusal.
        QTest::newRow("no 1") << "0#x"
                              << "" << false;
        QTest::newRow("vacio") << ""
                               << "" << false;
        // From here on the folder is refused because it would not be one plain name below the
        // server's folder: it climbs, holds a slash, is the folder itself or is empty.
        QTest::newRow("subida") << "1#../x"
                                << "" << true;
        QTest::newRow("barra") << "1#a/b"
                               << "" << true;
        QTest::newRow("punto") << "1#."
                               << "" << true;
        QTest::newRow("nada tras #") << "1#"
                                     << "" << true;
        // A regular expression that ends in "$" also matches before a final line break, so a check
        // written that way would let this name through.
        QTest::newRow("salto de linea final") << "1#v1605\n"
                                              << "" << true;
    }
    void carpetaDeRespuesta()
    {
        QFETCH(QString, cuerpo);
        QFETCH(QString, carpeta);
        QFETCH(bool, error);
        try {
            QCOMPARE(CarpetaDeRespuesta(cuerpo), carpeta);
            QVERIFY(!error);
        } catch (const Error &e) {
            QVERIFY(error);
            // Every refusal gives this one message, whichever rule the answer broke.
            QCOMPARE(e.description(), QString("La lista de actualización recibida no es válida."));
        }
    }

    void reglasDeLaLista_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("instalado");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("valida");
        QTest::newRow("normal") << "Corvanta.exe"
                                << "Corvanta.exe"
                                << "" << true;
        // The target is the name of one folder; the "a/b" row below shows that a path of two is
        // refused.
        QTest::newRow("subcarpeta") << "ayuda.zip"
                                    << "Corvanta.qch"
                                    << "Ayuda" << true;
        QTest::newRow("misdoc") << "Hist.rar"
                                << "Hist.rar"
                                << "MisDoc" << true;
        QTest::newRow("subida") << "../x"
                                << "x"
                                << "" << false;
        // The installed name is checked as strictly as the downloaded one, since it too becomes
        // part of a path.
        QTest::newRow("instalado absoluto") << "a.zip"
                                            << "/etc/x"
                                            << "" << false;
        QTest::newRow("empieza por punto") << ".bashrc"
                                           << "a"
                                           << "" << false;
        QTest::newRow("destino subida") << "a"
                                        << "a"
                                        << ".." << false;
        QTest::newRow("destino ruta") << "a"
                                      << "a"
                                      << "a/b" << false;
        QTest::newRow("vacio") << ""
                               << "a"
                               << "" << false;
        // The same trap as in carpetaDeRespuesta_data(), here in the installed name: a "$" in a
        // pattern would accept the final line break.
        QTest::newRow("salto de linea final") << "a"
                                              << "a\n"
                                              << "" << false;
    }
    // The row's record goes third, after a header whose name climbs and whose target is "/", and
    // after a sound second record. If the header were checked, the valid rows would fail too.
    void reglasDeLaLista()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, instalado);
        QFETCH(QString, destino);
        QFETCH(bool, valida);
        // Record 1 is the header and is never checked.
        const QList<RegVersion> lista{reg("../cabecera", "", "/", 160100),
                                      reg("Leeme.txt", "Leeme.txt", "", 160100),
                                      reg(archivo, instalado, destino, 160100)};
        bool aceptada = true;
        try {
            Actualizacion::ValidarLista(lista);
        } catch (const Error &) {
            aceptada = false;
        }
        QCOMPARE(aceptada, valida);
    }

    void carpetaDePreparacion()
    {
        QTemporaryDir dir;
        // A nested folder and a loose file stand for the leftovers of an earlier download;
        // Hist.rar lies beside the staging folder and must outlive the clearing.
        QDir().mkpath(dir.filePath("Actualizacion/sub"));
        writeFile(dir.filePath("Actualizacion/viejo.txt"), "x");
        writeFile(dir.filePath("Hist.rar"), "datos");
        const QString carpeta = dir.path() + "/Actualizacion";
        {
            // The inner block bounds the object's life: while it lives its lock file is the only
            // entry in the folder, and once it is destroyed the folder is empty.
            const Actualizacion::Preparacion preparada(dir.path(), {});
            QCOMPARE(preparada.carpeta(), carpeta);
            QVERIFY(preparada.cerrojo().isFirst());
            QCOMPARE(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList{CerrojoInstalacion});
        }
        QCOMPARE(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // Masks out the owner's bits and wants nothing left, so group and others may neither read
        // nor write; a folder of mode 0755 would fail on its two read bits.
        QCOMPARE(QFileInfo(carpeta).permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QCOMPARE(readFile(dir.filePath("Hist.rar"), "<falta>"), QByteArray("datos"));
    }

    // Emptying the folder during a download keeps the lock and what was set aside; while an
    // installation that could not be undone left its journal there, it keeps everything, for
    // the recovery that comes next.
    void vaciadoDuranteLaDescarga()
    {
        QTemporaryDir dir;
        const QString staging = dir.filePath("Actualizacion");
        // Puts a folder where the lock file goes. Preparing has to set it aside under the
        // ".apartado" name and then create the real lock, so both entries are expected next.
        QVERIFY(QDir().mkpath(staging + "/" + CerrojoInstalacion));
        const Actualizacion::Preparacion preparada(dir.path(), {});
        const auto todo = [&] { return entradasConApartados(staging); };
        QCOMPARE(todo(), (QStringList{CerrojoInstalacion, "Instalacion.cerrojo.apartado"}));
        writeFile(staging + "/Jquin.rar", "nuevo");
        writeFile(staging + "/" + DiarioApartado, "apartado");
        preparada.vaciar();
        // No journal is in force yet, so Jquin.rar goes, while the lock and both entries set aside
        // stay.
        QCOMPARE(todo(),
                 (QStringList{CerrojoInstalacion, "Instalacion.cerrojo.apartado", DiarioApartado}));
        writeFile(staging + "/Jquin.rar", "nuevo");
        // The journal has just its first line, no steps and no end; its being there is enough for
        // vaciar() to leave even Jquin.rar in place.
        writeFile(staging + "/" + DiarioInstalacion, "corvanta-instalacion\n");
        preparada.vaciar();
        QCOMPARE(todo(), (QStringList{CerrojoInstalacion, "Instalacion.cerrojo.apartado",
                                      DiarioInstalacion, DiarioApartado, "Jquin.rar"}));
    }

    // Anything at the staging folder's path but a folder of the player's own, with only the
    // player's entries in it, is refused before any lock, read or removal, by its path and what
    // stands there; another user's folder keeps its entries and its mode, whether root or an
    // ordinary user finds it.
    void carpetaAjena_data() { PreparacionAjena::filas(true); }
    void carpetaAjena()
    {
        QFETCH(QString, caso);
        QFETCH(bool, usuarioComun);
        if (!PreparacionAjena::posible(caso, usuarioComun))
            QSKIP("making another user's files, or working as another user, needs a capability "
                  "this test lacks");
        QTemporaryDir raiz(ComoUsuarioComun::plantillaCarpeta("corvanta-preparacion"));
        ComoUsuarioComun::abrir(raiz.path(), false);
        const QString datos = raiz.filePath("datos");
        const QString staging = Actualizacion::Carpeta(datos);
        QVERIFY(QDir().mkpath(datos));
        PreparacionAjena::sembrar(caso, usuarioComun, staging, raiz.filePath("fuera"));
        // A check that fails inside a helper only returns from that helper, so the test has to
        // stop by itself here.
        if (QTest::currentTestFailed())
            return;
        // The snapshot takes in the folder outside the data folder as well, so a change made there
        // would also be noticed.
        const QStringList rutas{datos, raiz.filePath("fuera")};
        const auto antes = PreparacionAjena::foto(rutas);
        QString mensaje;
        {
            // The change of user lasts for this block alone; the comparisons after it run as the
            // test's own user again. Without the activo() check, a change that failed would
            // quietly test the wrong user.
            std::optional<ComoUsuarioComun> usuario;
            if (usuarioComun)
                usuario.emplace();
            QVERIFY(!usuario || usuario->activo());
            mensaje = errorDe([&] { Actualizacion::Preparacion(datos, {}); });
        }
        QCOMPARE(mensaje, "No se puede usar la carpeta de descargas " + staging + ": " +
                              PreparacionAjena::motivo(caso, staging) +
                              ". No se ha cambiado nada.");
        QCOMPARE(PreparacionAjena::foto(rutas), antes);
    }

    // Emptying the player's folder during a download removes the player's entries, never
    // another user's that turned up since, nor the folder holding one.
    void vaciadoDejaLoAjeno()
    {
        if (!puedeCederArchivos())
            QSKIP("making another user's files needs CAP_CHOWN");
        QTemporaryDir dir;
        const QString staging = dir.filePath("Actualizacion");
        // Has to come before the files are written, because preparing clears the folder.
        const Actualizacion::Preparacion preparada(dir.path(), {});
        writeFile(staging + "/Jquin.rar", "nuevo");
        writeFile(staging + "/sub/propio.txt", "propio");
        writeFile(staging + "/sub/ajeno.txt", "ajeno");
        writeFile(staging + "/ajeno.txt", "ajeno");
        // One of these files is at the top and the other shares a folder with one of the player's,
        // so emptying must go into "sub" and choose file by file.
        PreparacionAjena::dar(staging + "/sub/ajeno.txt");
        PreparacionAjena::dar(staging + "/ajeno.txt");
        const auto ajenos =
            PreparacionAjena::foto({staging + "/ajeno.txt", staging + "/sub/ajeno.txt"});
        preparada.vaciar();
        QCOMPARE(PreparacionAjena::foto({staging + "/ajeno.txt", staging + "/sub/ajeno.txt"}),
                 ajenos);
        // Jquin.rar is gone. The lock stays because `preparada` still holds it, and "sub" stays
        // because it still has another user's file in it.
        QCOMPARE(QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                         QDir::Name),
                 (QStringList{"Instalacion.cerrojo", "ajeno.txt", "sub"}));
        QCOMPARE(QDir(staging + "/sub").entryList(QDir::Files), QStringList{"ajeno.txt"});
    }

    // An installation stopped past its point of no return leaves its journal in the folder and
    // the new files beside their targets: preparing the folder finishes it instead of dropping
    // the journal with the rest.
    void preparacionTerminaInstalacionInterrumpida()
    {
        QTemporaryDir dir;
        const QString staging = dir.filePath("Actualizacion");
        const QString programa = dir.filePath("programa");
        QDir().mkpath(staging);
        QDir().mkpath(programa);
        writeFile(staging + "/Corvanta", "nueva");
        writeFile(programa + "/Corvanta", "vieja");
        // Stands for a kill: it is not an Error, so a handler for Error in the installation does
        // not catch it and undo the set.
        struct Parada
        {
        };
        FalloGuardado fallo;
        fallo.paso = 2; // the first swap, after the journal marked the point of no return
        fallo.alFallar = [] { throw Parada(); };
        {
            // The fault is in force only inside this block, so the recovery further down runs
            // without it.
            ConFallo con(fallo);
            QVERIFY_THROWS_EXCEPTION(
                Parada, InstalarArchivos(staging,
                                         {{staging + "/Corvanta", programa + "/Corvanta",
                                           QFile::ReadOwner | QFile::WriteOwner}},
                                         {}));
        }
        // QDir::Hidden adds hidden files to the ordinary ones, so the filter keeps just the names
        // that begin with a dot.
        const auto ocultos = [&] {
            return QDir(programa)
                .entryList(QDir::Files | QDir::Hidden)
                .filter(QRegularExpression("^\\."));
        };
        QVERIFY(QFile::exists(staging + "/" + DiarioInstalacion));
        // The set has one file, so one hidden copy is left beside its target.
        QCOMPARE(ocultos().size(), 1);

        // The program folder is given here, where other tests pass {}, because the journal's
        // targets are in it. The temporary dies at the end of the statement and its lock with it,
        // which is why the staging folder can be wholly empty below.
        QCOMPARE(Actualizacion::Preparacion(dir.path(), programa).carpeta(), staging);
        QCOMPARE(readFile(programa + "/Corvanta", "<falta>"), QByteArray("nueva"));
        QCOMPARE(ocultos(), QStringList());
        QCOMPARE(QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // The program started again while the updater installs: opening an update window must not
    // empty the staging folder under the running installation.
    void preparacionRespetaInstalacionEnCurso()
    {
        QTemporaryDir dir;
        const QString staging = dir.filePath("Actualizacion");
        QDir().mkpath(staging);
        writeFile(staging + "/Corvanta", "nueva");
        writeFile(staging + "/" + DiarioInstalacion, "corvanta-instalacion\n");
        std::optional<SingleInstance> instalando;
        // Holds the lock from this same process, which must still keep Preparacion out. It is in
        // an optional so that reset() can let it go before the test ends.
        instalando.emplace(staging, CerrojoInstalacion);
        QVERIFY(instalando->isFirst());
        QVERIFY(InstalacionEnCurso(staging));

        QString mensaje;
        try {
            Actualizacion::Preparacion(dir.path(), {});
        } catch (const Error &e) {
            mensaje = e.description();
        }
        QCOMPARE(mensaje, QStringLiteral("Se está instalando una actualización del programa. "
                                         "Espere a que termine y vuelva a intentarlo."));
        // The refusal has to come before any clearing or recovery: the staged file and the journal
        // are both as they were.
        QCOMPARE(readFile(staging + "/Corvanta", "<falta>"), QByteArray("nueva"));
        QVERIFY(QFile::exists(staging + "/" + DiarioInstalacion));

        instalando.reset();
        // The answer follows whoever holds the lock, so it turns to false as soon as the lock is
        // released.
        QVERIFY(!InstalacionEnCurso(staging));
    }

    void sumasDeComprobacion()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("Corvanta.exe"), "programa");
        const QByteArray bueno = HuellaArchivo(dir.filePath("Corvanta.exe"));
        QCOMPARE(bueno.size(), 64);
        // The text mixes what checksum lists may hold: digits in capitals, a CRLF ending, an empty
        // line and a "*" before the name. The digits must come out in the form HuellaArchivo()
        // gives, or the comparison below would fail.
        const QHash<QString, QByteArray> hashes = Actualizacion::LeerHashes(
            bueno.toUpper() + "  Corvanta.exe\r\n\n" + QByteArray(64, '0') + " *datos.zip\n");
        QCOMPARE(hashes.value("Corvanta.exe"), bueno);
        // Returning without an exception is the check here.
        Actualizacion::VerificarHashes(dir.path(), hashes, {"Corvanta.exe"});

        // The list gives datos.zip a checksum of 64 zeros, which this content does not have.
        writeFile(dir.filePath("datos.zip"), "otra cosa");
        QVERIFY_THROWS_EXCEPTION(Error,
                                 Actualizacion::VerificarHashes(dir.path(), hashes, {"datos.zip"}));
        // A file the list does not mention is refused, not passed over.
        QVERIFY_THROWS_EXCEPTION(Error,
                                 Actualizacion::VerificarHashes(dir.path(), hashes, {"Leeme.txt"}));
        // A file that never arrived, or that is not a file to read, is told as such, never as
        // one with another checksum.
        QCOMPARE(
            errorDe([&] { Actualizacion::VerificarHashes(dir.path(), hashes, {"datos.zip"}); }),
            "El archivo descargado datos.zip no coincide con su suma de comprobación.");
        QVERIFY(QFile::remove(dir.filePath("datos.zip")));
        QCOMPARE(
            errorDe([&] { Actualizacion::VerificarHashes(dir.path(), hashes, {"datos.zip"}); }),
            "No se encuentra el archivo descargado " + dir.filePath("datos.zip") + ".");
        // The link leads to a readable file, so the refusal is for being a link and not for what
        // it points to.
        QVERIFY(QFile::link(dir.filePath("Corvanta.exe"), dir.filePath("datos.zip")));
        QCOMPARE(
            errorDe([&] { Actualizacion::VerificarHashes(dir.path(), hashes, {"datos.zip"}); }),
            "No se puede leer el archivo descargado " + dir.filePath("datos.zip") +
                ": es un enlace simbólico.");
        QVERIFY(QFile::remove(dir.filePath("datos.zip")));
        QVERIFY(QDir().mkpath(dir.filePath("datos.zip")));
        QCOMPARE(
            errorDe([&] { Actualizacion::VerificarHashes(dir.path(), hashes, {"datos.zip"}); }),
            "No se puede leer el archivo descargado " + dir.filePath("datos.zip") +
                ": no es un archivo.");
        // The first text has too short a checksum. The second has one of the right length, so
        // there only the name, which climbs, can be at fault.
        QVERIFY_THROWS_EXCEPTION(Error, Actualizacion::LeerHashes("abc  Corvanta.exe\n"));
        QVERIFY_THROWS_EXCEPTION(Error,
                                 Actualizacion::LeerHashes(QByteArray(64, 'a') + "  ../x\n"));
    }

    // A staged file the program would refuse to open, the history's too, stops the whole set,
    // named with its fault; once it is sound all five go in.
    void archivosDeTemporadaTodosONinguno_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("Nomeq.rar sin registros enteros")
            << "Nomeq.rar" << archivoSano("Nomeq.rar").chopped(84)
            << "El archivo descargado Nomeq.rar no es válido.";
        // Cutting the last 51 bytes takes away one match of the 15, so the message can tell that
        // matchday 1 has 14.
        QTest::newRow("Jquin.rar sin su Pleno")
            << "Jquin.rar" << archivoSano("Jquin.rar").chopped(51)
            << "El archivo descargado Jquin.rar no es válido: la jornada 1 tiene 14 partidos de "
               "15.";
        QTest::newRow("Hist.rar que es una página")
            << "Hist.rar" << QByteArray("<HTML>404</HTML>")
            << "El archivo descargado Hist.rar no es válido.";
        // 102 bytes are two whole records of 51, so the size is right and only a look at the
        // content finds that the first lacks its mark.
        QTest::newRow("Hist.rar de registros enteros que no son una historia")
            << "Hist.rar" << QByteArray(102, 'n')
            << "El archivo descargado Hist.rar no es válido: el registro 1 no tiene la marca "
               "\"15\" de un partido de Liga.";
    }
    void archivosDeTemporadaTodosONinguno()
    {
        QFETCH(QString, archivo);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        const QString origen = dir.filePath("Actualizacion");
        const QString temporada = dir.filePath("Temporada");
        QDir().mkpath(origen);
        QDir().mkpath(temporada);
        QList<QPair<QString, QString>> juego; // file, folder
        // Pairs each file with the folder it is installed in: the season files in Temporada, the
        // history one level up in the data folder.
        for (const ArchivoDescargado &a : ArchivosTemporada)
            juego.append({a.nombre, temporada});
        juego.append({ArchivoHistoria.nombre, dir.path()});
        for (const auto &[nombre, carpeta] : juego) {
            // Each installed file starts as 51 letters "v", which no sound file equals, so old and
            // new can be told apart below.
            writeFile(carpeta + "/" + nombre, QByteArray(51, 'v'));
            writeFile(origen + "/" + nombre, archivoSano(nombre));
        }
        // Spoils one file of a set that is otherwise sound, so that the other four would go in if
        // they were installed one by one.
        writeFile(origen + "/" + archivo, contenido);
        QCOMPARE(errorDe([&] { InstalarArchivosTemporada(origen, temporada, dir.path()); }),
                 mensaje);
        for (const auto &[nombre, carpeta] : juego)
            QCOMPARE(readFile(carpeta + "/" + nombre, "<falta>"), QByteArray(51, 'v'));
        // Hidden files are counted too: a copy left behind by the refused attempt would make five.
        QCOMPARE(QDir(temporada).entryList(QDir::Files | QDir::Hidden).size(), 4);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Hist.rar"});

        // Only the spoiled file is written again. The other four are still the ones staged before
        // the refusal, which therefore must not have used them up.
        writeFile(origen + "/" + archivo, archivoSano(archivo));
        InstalarArchivosTemporada(origen, temporada, dir.path());
        for (const auto &[nombre, carpeta] : juego)
            QCOMPARE(readFile(carpeta + "/" + nombre, "<falta>"), archivoSano(nombre));
        QCOMPARE(QDir(temporada).entryList(QDir::Files | QDir::Hidden).size(), 4);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Hist.rar"});
    }
};

// The .moc file is included after this because a Q_OBJECT class declared in a .cpp needs its
// generated code in the same file.
CORVANTA_TEST_GUILESS_MAIN(TestNucleoActualizacion)
#include "tst_nucleoactualizacion.moc"
