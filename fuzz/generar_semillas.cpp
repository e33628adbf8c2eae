// Writes the seed files of the fuzz targets that read files the program makes itself, with the
// program's own writers: generar_semillas <fuzz/semillas>. Run it again when a format changes.
#include "app/documento.h"
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "syndicates/pena.h"
#include "temporal.h"
#include "update/datostemporada.h"
#include "update/regversion.h"

#include <QCryptographicHash>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {

// The root of the seed folders, taken from the first argument. main must set it before the first
// call to semilla, which builds each path from it.
QString semillas;

// Writes one seed as semillas/target/nombre. A seed of the same name is replaced and files of
// other names stay, so a renamed seed leaves its old file behind.
void semilla(const QString &target, const QString &nombre, const QByteArray &bytes)
{
    // QFile makes no folders, so the target's folder has to exist before the write, which aborts
    // the program when it fails.
    QDir().mkpath(semillas + QLatin1Char('/') + target);
    Temporal::escribir(semillas + QLatin1Char('/') + target + QLatin1Char('/') + nombre, bytes);
}

// A record file for the record target: the byte of its kind (see fuzz_registros.cpp), then it.
void registros(char tipo, const QString &nombre, const QByteArray &bytes)
{
    // The kind goes in front as a raw byte: 1 is the byte 0x01, not the digit '1'.
    semilla(QStringLiteral("registros"), nombre, tipo + bytes);
}

// Makes `cuenta` encoded columns by arithmetic alone, so the same arguments give the same bytes on
// every run. `desde` shifts the signs, which makes two sets of the same size differ.
QByteArray columnas(int cuenta, int desde)
{
    QByteArray bytes;
    for (int n = 0; n < cuenta; ++n) {
        // The step between matches is n % 3 + 1. With desde = 0, column 0 reads 1X21X2..., column
        // 1 steps by two and reads X12X12..., and column 2 steps by three and repeats '2' in all
        // its matches.
        RegColumna c;
        for (int i = 0; i < 14; ++i)
            c.Signos[std::size_t(i)] = "1X2"[(n + desde + i * (n % 3 + 1)) % 3];
        c.Pleno = {"012M"[n % 4], "012M"[(n + 1) % 4]};
        // One record in five gets '1': of eight columns only n = 4, of twelve n = 4 and n = 9.
        c.Estado = n % 5 == 4 ? '1' : '0';
        bytes += c.encode();
    }
    return bytes;
}

// A state with several kinds of condition switched on, each by its entry in `activas` beside its
// limits. It is also the base that todasLasCondiciones extends.
EstadoCondiciones condiciones()
{
    EstadoCondiciones e;
    e.activas[CondGenerales] = 1;
    e.MinVF = 3;
    e.MaxVF = 9;
    e.MaxXF = 6;
    e.Max2F = 5;
    e.activas[CondSeguidos] = 1;
    e.Max1SF = 4;
    e.MaxXSF = 3;
    e.Max2SF = 3;
    e.MaxVSF = 5;
    e.activas[CondInterrupciones] = 1;
    e.MinInt = 4;
    e.MaxInt = 11;
    // Group 0 takes the first five matches, and its limits are set before MaxGr gets the state.
    e.GrupoActivo[0] = true;
    for (int m = 0; m < 5; ++m)
        e.GrupoPartido(m, 0) = true;
    e.GrupoMax1F[0] = 3;
    e.GrupoMaxXF[0] = 2;
    e.GrupoMax2F[0] = 2;
    e.GrupoMaxVF[0] = 4;
    MaxGr(e);
    e.activas[CondComparaciones] = 1;
    // The matches of a comparison column are stored from index 1, so a count of 2 fills [1] and
    // [2] and leaves [0] alone.
    e.CompNum[0] = 2;
    e.CompPartidos[0][1] = 1;
    e.CompPartidos[0][2] = 7;
    e.CompNum[1] = 1;
    e.CompPartidos[1][1] = 14;
    e.CompActiva[0] = 1;
    e.CompSigno1[0] = 1;
    e.CompCol1[0] = 1;
    e.CompOperador[0] = 4;
    e.CompSigno2[0] = 2;
    e.CompCol2[0] = 2;
    e.activas[CondRepeticiones] = 1;
    e.N1R = 2;
    e.Max1R = 3;
    // Counted from the finished state, so it stays the last step: a condition added below it would
    // be left out of NCond.
    e.NCond = NumeroDeCondiciones(e);
    return e;
}

// The conditions above and every other kind: pairs, trios, groups of hits and sums.
EstadoCondiciones todasLasCondiciones()
{
    EstadoCondiciones e = condiciones();
    e.activas[CondParejas] = 1;
    e.MaxPareja[0] = 5;
    e.MinPareja[4] = 1;
    e.MaxPareja[4] = 6;
    e.activas[CondTrios] = 1;
    e.MaxTrio[0] = 3;
    e.MaxTrio[13] = 2;
    e.activas[CondAciertos] = 1;
    e.AciertoActivo[0] = true;
    // Even matches get only '1', odd ones '1' and 'X'; blanks fill the unused places.
    for (int m = 0; m < 6; ++m)
        e.AciertoSignos(m, 0) = {'1', m % 2 ? 'X' : ' ', ' '};
    e.AciertoMin[0] = 1;
    e.AciertoMax[0] = 5;
    e.TolAciertos = 1;
    MaxAGr(e);
    e.activas[CondSumas] = 1;
    e.SumaMin = 400;
    e.SumaMax = 600;
    // The count copied from condiciones() is out of date once more kinds are on, so it is taken
    // again.
    e.NCond = NumeroDeCondiciones(e);
    return e;
}

// A saved document as the fuzz target reads it: the record, then its ".cnd" and ".red" files
// of the same length.
QByteArray documento(const QString &carpeta, bool conColumnas, bool todas = false)
{
    // The content goes through Documento::Guardar and is read back from disk, so the seed has the
    // layout the program really saves. `carpeta` serves both as the document's folder and as the
    // work folder.
    Documento::ContenidoCombinacion c;
    c.nombre = QStringLiteral("Semana");
    // Guardar throws unless the jornada is a number and alDirecto, dobles and triples are all set,
    // even when zero.
    c.jornada = QStringLiteral("7");
    c.alDirecto = 2;
    c.dobles = 1;
    c.triples = 0;
    // Match 0 has two signs, which agrees with one double and two direct bets. The others have
    // one: match 1 the second sign, match 2 the third, match 3 the first again.
    c.marcas[0] = {true, true, false};
    for (int m = 1; m < NumPartidos; ++m)
        c.marcas[std::size_t(m)][std::size_t(m % 3)] = true;
    c.pleno15Base = QStringLiteral("1M");
    const QByteArray cnd = columnas(8, 0);
    const QByteArray red = columnas(8, 1);
    // Guardar copies the first NumRegCnd and NumRegRed records from the work files, so these are
    // written before it runs. A work file that isn't there would be copied as no records, without
    // an error. Without columns the counts stay unset and only the record is saved.
    if (conColumnas) {
        c.condicionadas = 8;
        c.reducidas[1] = 8;
        c.NumRegCnd = 8;
        c.NumRegRed = 8;
        Temporal::escribir(carpeta + QStringLiteral("/Cmb.tmp"), cnd);
        Temporal::escribir(carpeta + QStringLiteral("/Red.tmp"), red);
    }
    const QString ruta = carpeta + QStringLiteral("/semilla.tqr");
    // `todas` wins over `conColumnas`; with neither, the state is a default one.
    const EstadoCondiciones e = todas         ? todasLasCondiciones()
                                : conColumnas ? condiciones()
                                              : EstadoCondiciones();
    // The last argument starts from a zeroed record instead of one already at that path.
    Documento::Guardar(ruta, c, e, carpeta, true);
    QByteArray bytes = Temporal::leer(ruta);
    if (conColumnas)
        bytes += Temporal::leer(RutaCnd(ruta)) + Temporal::leer(RutaRed(ruta));
    return bytes;
}

// The first `bytes` bytes of a file: all of it when it is shorter, nothing when it can't be read.
QByteArray inicio(const QString &ruta, qint64 bytes)
{
    return Temporal::leer(ruta).left(bytes);
}

// Packs the entries into a real archive on disk and returns its bytes. An entry is deflated or,
// with method 0, stored as it is.
QByteArray zip(const QList<std::pair<QString, QByteArray>> &entradas, bool comprimir)
{
    const QString ruta = Temporal::carpeta() + QStringLiteral("/semilla.zip");
    QFile::remove(ruta);
    QuaZip z(ruta);
    z.open(QuaZip::mdCreate);
    for (const auto &[nombre, datos] : entradas) {
        QuaZipFile f(&z);
        QuaZipNewInfo info(nombre);
        info.dateTime = QDateTime(QDate(2016, 5, 1), QTime(12, 0)); // the same bytes every time
        f.open(QIODevice::WriteOnly, info, nullptr, 0, comprimir ? Z_DEFLATED : 0);
        f.write(datos);
        f.close();
    }
    // Closing writes the central directory, so the file is a complete archive only after this.
    z.close();
    return Temporal::leer(ruta);
}

// The first record has empty texts and only a number; the others fill two or three of the texts.
QByteArray lista()
{
    QByteArray bytes;
    const RegVersion registros[] = {
        {{}, {}, {}, 1605},
        {QStringLiteral("Corvanta.zip"), QStringLiteral("Corvanta"), QString(), 1605},
        {QStringLiteral("Tessaron"), QStringLiteral("Tessaron"), QStringLiteral("Parche"), 1600},
        {QStringLiteral("Hist.rar"), QStringLiteral("Hist.rar"), QStringLiteral("MisDoc"), 1}};
    for (const RegVersion &r : registros)
        bytes += r.encode();
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "generar_semillas <fuzz/semillas> <resources/temporada>\n");
        return 2;
    }
    semillas = QString::fromLocal8Bit(argv[1]);
    const QString temporada = QString::fromLocal8Bit(argv[2]);
    // Before the program's own writers run, so that none of them touches the user's settings.
    Temporal::aislarAjustes();

    semilla(QStringLiteral("documento"), QStringLiteral("jugado.bin"),
            documento(Temporal::subcarpeta(QStringLiteral("a")), true));
    semilla(QStringLiteral("documento"), QStringLiteral("todas_las_condiciones.bin"),
            documento(Temporal::subcarpeta(QStringLiteral("c")), true, true));
    // Kept because it serves three seeds: whole, cut short, and as a record file below.
    // LeerDocumento accepts only the exact record length.
    const QByteArray vacio = documento(Temporal::subcarpeta(QStringLiteral("b")), false);
    semilla(QStringLiteral("documento"), QStringLiteral("sin_columnas.tqr"), vacio);
    semilla(QStringLiteral("documento"), QStringLiteral("corto.tqr"), vacio.left(120));

    // Two jornadas of each season file the program ships, and the files the program writes.
    const ArchivoDescargado *archivos[] = {&ArchivosTemporada[0], &ArchivosTemporada[1],
                                           &ArchivosTemporada[2], &ArchivosTemporada[3]};
    // The three arrays go by the same index: file 0 gives its first 20 records under kind 1, file
    // 1 its first 32 under kind 2.
    const int cuantos[] = {20, 32, 4, 22};
    const char tipos[] = {1, 2, 3, 1};
    for (int i = 0; i < 4; ++i)
        registros(tipos[i], QString::fromLatin1(archivos[i]->nombre),
                  inicio(temporada + QLatin1Char('/') + QLatin1String(archivos[i]->nombre),
                         qint64(cuantos[i]) * archivos[i]->tamanoRegistro));
    registros(4, QStringLiteral("columnas.cnd"), columnas(12, 2));
    registros(7, QStringLiteral("documento.tqr"), vacio);
    // Not a file but the common start of the paths: the header, participant and jornada files are
    // all found from it.
    const QString raiz = Temporal::subcarpeta(QStringLiteral("pena")) + QStringLiteral("/amigos");
    pena::TextosCabecera cabecera;
    cabecera[0] = QStringLiteral("LOS AMIGOS");
    cabecera[1] = QStringLiteral("amigos");
    pena::CrearPena(raiz, pena::CabeceraDe(cabecera, QStringLiteral("15-16")));
    pena::TextosParticipe participe;
    participe[0] = QStringLiteral("Ana");
    pena::AnadirParticipe(raiz, QStringLiteral("15-16"), participe);
    pena::IntroducirCuotas(raiz, QStringLiteral("Ana"), 250, 1, 3, {});
    // Luis joins after Ana's cuotas are entered, so the files read below hold one participant with
    // that step and one without it.
    participe[0] = QStringLiteral("Luis");
    pena::AnadirParticipe(raiz, QStringLiteral("15-16"), participe);
    registros(5, QStringLiteral("amigos.nmp"), Temporal::leer(pena::ArchivoCabecera(raiz)));
    registros(6, QStringLiteral("amigos.ptc"), Temporal::leer(pena::ArchivoParticipes(raiz)));
    registros(5, QStringLiteral("amigos.jrn"),
              inicio(pena::ArchivoJornadas(raiz), 4 * RegJornadaPena::Longitud));
    // Whole, as the open check takes it.
    registros(5, QStringLiteral("amigos_entera.jrn"), Temporal::leer(pena::ArchivoJornadas(raiz)));

    semilla(QStringLiteral("actualizacion"), QString::fromLatin1(ListaVersion), lista());
    const QByteArray datos("datos del archivo\n");
    // Two lines in the sha256sum style: a real digest with two spaces before the name, then a
    // made-up one of 64 digits with " *" and a CRLF ending. An empty line closes the list.
    semilla(QStringLiteral("actualizacion"), QString::fromLatin1(ListaHashes),
            QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex() +
                "  Corvanta.zip\n" + QByteArray(64, 'a') + " *Tessaron\r\n\n");
    semilla(QStringLiteral("actualizacion"), QStringLiteral("respuesta.html"),
            "<HTML><BODY>\r\n1#v1605\r\n</BODY></HTML>");

    // A ZIP file begins with 'P', 0x50, which is even, so the zip target takes these two as the
    // archive itself.
    semilla(QStringLiteral("zip"), QStringLiteral("uno.zip"),
            zip({{QStringLiteral("Corvanta"), datos.repeated(3)}}, true));
    semilla(QStringLiteral("zip"), QStringLiteral("carpetas.zip"),
            zip({{QStringLiteral("datos/"), {}},
                 {QStringLiteral("datos/Hist.rar"), datos},
                 {QStringLiteral("leeme.txt"), "hola"}},
                false));
    // Archives the zip target builds itself from the entries listed.
    auto construido = [](const QList<std::pair<QByteArray, quint32>> &entradas) {
        // The odd first byte asks the target to build the archive, and the second is the system
        // code it sets.
        QByteArray bytes("\x01\x03");
        for (const auto &[nombre, atributos] : entradas) {
            // The length must fit in one byte. The entry {"x", 0} becomes 01, 'x', four zero
            // bytes, 04 and "hola".
            bytes += char(nombre.size()) + nombre;
            // Copied in the machine's own byte order; the target reads them as little-endian.
            bytes += QByteArray(reinterpret_cast<const char *>(&atributos), 4);
            bytes += char(4) + QByteArray("hola");
        }
        return bytes;
    };
    semilla(QStringLiteral("zip"), QStringLiteral("construido_carpetas"),
            construido({{"datos/", 0x41ed0010}, {"datos/Hist.rar", 0x81a40000}, {"x", 0}}));
    // "../fuera" climbs one level above the target folder, where the zip target reports any new
    // file.
    semilla(QStringLiteral("zip"), QStringLiteral("construido_enlace"),
            construido({{"enlace", 0xa1ff0000}, {"../fuera", 0}}));
    // Names that write elsewhere than they read: "a/." is the file "a", and the program's own
    // working tag on an entry meets the write of the entry named without it.
    semilla(QStringLiteral("zip"), QStringLiteral("construido_nombres"),
            construido({{"a/.", 0}, {"x.corvanta-tmp", 0}, {"x", 0}, {"x/y", 0}}));
    // Reached only when every seed was written, since a failed write aborts.
    return 0;
}
