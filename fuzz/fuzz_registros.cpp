// Record files: the same bytes read as every record type through RecordFile and the record
// codecs, then through the readers built on them (season files, syndicate files, column files).
#include "common/lectorcolumnas.h"
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "common/regpena.h"
#include "forecast/datostemporada.h"
#include "results/columnasganadoras.h"
#include "results/estadisticasganadoras.h"
#include "results/historico.h"
#include "season/calendario.h"
#include "season/clasificacion.h"
#include "season/jornadasquiniela.h"
#include "season/registros.h"
#include "season/resultadosliga.h"
#include "season/resultadosquiniela.h"
#include "season/temporada.h"
#include "syndicates/hojajornada.h"
#include "syndicates/pena.h"
#include "temporal.h"

#include <set>

namespace {

// Whole records come back as they are in the file, and a record encodes to bytes that decode
// and encode to the same bytes again.
template <class R> QList<R> comoRegistros(const QString &ruta, QByteArrayView bytes)
{
    const RecordFile archivo(ruta, R::Longitud);
    const qint64 cuenta = archivo.count();
    if (cuenta != bytes.size() / R::Longitud)
        Temporal::fallo(QStringLiteral("wrong record count"));
    const QList<QByteArray> todos = archivo.readAll();
    if (todos.size() != cuenta)
        Temporal::fallo(QStringLiteral("readAll differs from count"));
    QList<R> registros;
    for (qint64 n = 0; n < cuenta; ++n) {
        const QByteArray &crudo = todos[n];
        if (crudo != bytes.sliced(n * R::Longitud, R::Longitud))
            Temporal::fallo(QStringLiteral("a record is not its bytes"));
        const R r = R::decode(crudo);
        const QByteArray una = r.encode();
        if (una.size() != R::Longitud || R::decode(una).encode() != una)
            Temporal::fallo(QStringLiteral("a record does not encode stably"));
        registros.append(r);
    }
    if (cuenta > 0 && archivo.read(cuenta) != todos.last())
        Temporal::fallo(QStringLiteral("read(count) differs"));
    for (qint64 fuera : {qint64(0), cuenta + 1}) {
        try {
            archivo.read(fuera);
            Temporal::fallo(QStringLiteral("a record beyond the file was read"));
        } catch (const Error &) {
        }
    }
    return registros;
}

template <class F> void tolerando(F &&f)
{
    try {
        f();
    } catch (const Error &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Temporal::aislarAjustes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const quint8 *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QString datos = Temporal::subcarpeta(QStringLiteral("datos"));
    const QString temporada = datos + QStringLiteral("/Temporada");
    QDir().mkpath(temporada);
    const QString registros = datos + QStringLiteral("/registros");
    Temporal::escribir(registros, bytes);

    comoRegistros<RegTemporada>(registros, bytes);
    const QList<RegEquipo> equipos = comoRegistros<RegEquipo>(registros, bytes);
    const QList<RegPartidoLiga> liga = comoRegistros<RegPartidoLiga>(registros, bytes);
    const QList<RegPartidoQuiniela> quiniela = comoRegistros<RegPartidoQuiniela>(registros, bytes);
    const QList<RegJornada> jornadas = comoRegistros<RegJornada>(registros, bytes);
    const QList<RegColumna> columnas = comoRegistros<RegColumna>(registros, bytes);
    comoRegistros<RegPena>(registros, bytes);
    const QList<RegParticipe> participes = comoRegistros<RegParticipe>(registros, bytes);
    comoRegistros<RegJornadaPena>(registros, bytes);
    const QList<RegCombinacion> combinaciones = comoRegistros<RegCombinacion>(registros, bytes);
    for (const RegCombinacion &r : combinaciones) {
        if (!(RegCombinacion::decode(r.encode()) == r))
            Temporal::fallo(QStringLiteral("a document record changes through its bytes"));
    }

    // The column block reader gives every whole record, in order, whatever its block size.
    for (int porBloque : {1, 3, 8192}) {
        LectorColumnas lector(registros, LectorColumnas::TodoElArchivo{}, porBloque);
        RegColumna c;
        qsizetype n = 0;
        while (lector.siguiente(c)) {
            if (n >= columnas.size() || !(c == columnas[n]))
                Temporal::fallo(QStringLiteral("the column reader differs"));
            ++n;
        }
        if (n != columnas.size())
            Temporal::fallo(QStringLiteral("the column reader stopped early"));
    }

    // The season's readers over the lists.
    CalculaMaxJornada(liga);
    std::set<int> jornadasLiga;
    for (const RegPartidoLiga &p : liga)
        jornadasLiga.insert(p.Jornada);
    // A few jornadas are enough to reach every branch; all of them make each run slow.
    for (int j : QList<int>(jornadasLiga.begin(), jornadasLiga.end()).mid(0, 4)) {
        for (int division : {1, 2}) {
            calendario::cargarJornadaLiga(liga, j, division, 11);
            resultadosliga::cargarJornada(liga, j, division, 11);
            QList<RegEquipo> copia = equipos;
            tolerando([&] { Clasifica(copia, liga, j, division); });
        }
    }
    for (int j : jornadasquiniela::jornadasGuardadas(quiniela))
        jornadasquiniela::cargarJornadaQuiniela(quiniela, j);
    for (int j : resultadosquiniela::jornadasListadas(quiniela)) {
        const auto cargada = resultadosquiniela::cargarJornada(quiniela, j);
        if (cargada.fecha.isValid())
            resultadosliga::jornadaDeFecha(liga, cargada.fecha);
    }
    pena::FilasOrdenadas(participes);

    // The results' readers: winning columns, their statistics and the league history.
    namespace EG = EstadisticasGanadoras;
    for (const QString &t : EG::ListaTemporadas(jornadas).mid(0, 2) + QStringList{EG::Todas}) {
        ColumnasGanadoras(jornadas, t);
        for (int m = 0; m < EG::NumMedidas; ++m)
            EG::Frecuencias(jornadas, t, m, EG::Patrones());
    }
    Historico::Fuentes fuentes{liga, liga, QStringLiteral("15/16"), 38, 42};
    for (const RegPartidoLiga &p : liga.mid(0, 4)) {
        Historico::PorEquipo(fuentes, p.EquipoLocal.trimmed());
        Historico::PorPartido(fuentes, p.EquipoLocal.trimmed(), p.EquipoVisitante.trimmed());
        Historico::PorJornada(fuentes, p.Temporada.trimmed(), p.Division, p.Jornada);
    }

    // The same bytes as every season and syndicate file, read through their paths.
    for (const QString &nombre :
         {ArchivoTemporada, ArchivoEquipos, ArchivoLiga, ArchivoQuiniela, ArchivoJornadas})
        Temporal::escribir(temporada + QLatin1Char('/') + nombre, bytes);
    Temporal::escribir(datos + QLatin1Char('/') + ArchivoTemporada, bytes);
    const QString raiz = datos + QStringLiteral("/pena");
    for (const QString &archivo :
         {pena::ArchivoCabecera(raiz), pena::ArchivoParticipes(raiz), pena::ArchivoJornadas(raiz)})
        Temporal::escribir(archivo, bytes);
    tolerando([&] { LeerCarpetaTemporada(datos); });
    tolerando([&] { MaxJornada(temporada); });
    tolerando([&] { leerDatosTemporada(temporada); });
    tolerando([&] { pena::LeerCabecera(raiz); });
    tolerando([&] { pena::AbrirParticipes(raiz); });
    tolerando([&] { pena::ListarParticipes(pena::ArchivoParticipes(raiz)); });
    for (int j : {1, 2, 38, 70}) {
        tolerando([&] { pena::LeerJornada(raiz, j); });
        tolerando([&] { pena::LlenarHoja(raiz, j, temporada); });
    }
    if (!jornadasLiga.empty())
        tolerando([&] { ClasificaArchivos(temporada, *jornadasLiga.begin(), 1); });
    return 0;
}
