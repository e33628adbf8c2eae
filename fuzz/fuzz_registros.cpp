// Record files: a byte that says which kind of file, then the file's bytes, split into records
// as RecordFile reads them, through the record codecs, then through the readers built on those
// lists (season, results, syndicates) or the column block reader. The readers that take a
// folder only read these files into the same lists, so no folder is written for each input.
#include "common/lectorcolumnas.h"
#include "common/recordfile.h"
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "common/regpena.h"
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

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Every whole record decodes, and a record encodes to bytes that decode and encode to the same
// bytes again.
template <class R> QList<R> comoRegistros(QByteArrayView bytes)
{
    const QList<R> registros = decodeRecords<R>(bytes);
    if (registros.size() != bytes.size() / R::Longitud)
        Temporal::fallo(QStringLiteral("wrong record count"));
    for (const R &r : registros) {
        const QByteArray una = r.encode();
        if (una.size() != R::Longitud || R::decode(una).encode() != una)
            Temporal::fallo(QStringLiteral("a record does not encode stably"));
    }
    return registros;
}

// The records as RecordFile::readAll gives them, for the readers that take them so: whole
// records as they are in the bytes.
QList<QByteArray> comoBytes(QByteArrayView bytes, int longitud)
{
    const QList<QByteArray> todos = RecordFile::records(bytes, longitud);
    if (todos.size() != bytes.size() / longitud)
        Temporal::fallo(QStringLiteral("wrong record count"));
    for (qsizetype n = 0; n < todos.size(); ++n) {
        if (todos[n] != bytes.sliced(n * longitud, longitud))
            Temporal::fallo(QStringLiteral("a record is not its bytes"));
    }
    return todos;
}

// The open check of a season or syndicate file (named `archivo`, where the name sets how long it
// may be): what it accepts is whole records, no more than such a file holds, that write back to
// the very bytes read, and holds what `sano` says the readers rely on; what it refuses it says
// why.
template <class R, class F>
bool comprobado(QByteArrayView bytes, F &&sano, const QString &archivo = QString())
{
    const QString defecto = recordsDefect<R>(bytes, archivo);
    if (!defecto.isEmpty())
        return false;
    if (bytes.size() % R::Longitud != 0)
        Temporal::fallo(QStringLiteral("a cut file was accepted"));
    if constexpr (BoundedRecords<R>) {
        if (bytes.size() / R::Longitud > R::maximoRegistros(archivo))
            Temporal::fallo(QStringLiteral("a file longer than the program writes was accepted"));
    }
    const QList<R> registros = decodeRecords<R>(bytes);
    for (qsizetype i = 0; i < registros.size(); ++i) {
        if (registros[i].encode() != bytes.sliced(i * R::Longitud, R::Longitud))
            Temporal::fallo(QStringLiteral("an accepted record does not write back to its bytes"));
    }
    if (!sano(registros))
        Temporal::fallo(QStringLiteral("the check accepted what the readers do not expect"));
    return true;
}

template <class R> bool sinRepetir(const QList<R> &registros, auto clave)
{
    std::set<decltype(clave(registros.first()))> vistos;
    for (const R &r : registros) {
        if (!vistos.insert(clave(r)).second)
            return false;
    }
    return true;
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
    if (size == 0)
        return 0;
    // The first byte says which file the rest is, so a run reads one kind of file and its work
    // follows the input's length.
    const QByteArrayView bytes(data + 1, qsizetype(size - 1));
    switch (data[0] % 8) {
    case 0: {
        const QList<RegTemporada> temporadas = comoRegistros<RegTemporada>(bytes);
        if (!temporadas.isEmpty())
            EsCarpetaTemporadaValida(temporadas.first().Carpeta.text());
        // An accepted pointer names one plain folder of the data folder.
        comprobado<RegTemporada>(bytes, [](const QList<RegTemporada> &l) {
            return l.size() == 1 && EsCarpetaTemporadaValida(l.first().Carpeta.text());
        });
        break;
    }
    case 1: {
        // The league's files: the same bytes as the teams and as the matches.
        const QList<RegEquipo> equipos = comoRegistros<RegEquipo>(bytes);
        const QList<RegPartidoLiga> liga = comoRegistros<RegPartidoLiga>(bytes);
        comprobado<RegEquipo>(bytes, [](const QList<RegEquipo> &l) {
            return sinRepetir(l, [](const RegEquipo &e) {
                return std::pair(int(e.Division), e.Equipo.trimmed());
            });
        });
        // Only league matches: the calendar and the results would skip any other kind.
        const auto partidosDeLiga = [](const QList<RegPartidoLiga> &l) {
            return !l.isEmpty() && std::all_of(l.begin(), l.end(), [](const RegPartidoLiga &p) {
                return (p.Division == 1 || p.Division == 2) && p.Jornada >= 1 &&
                       p.Marca.textIs(MarcaLiga);
            });
        };
        for (const QString &archivo : {ArchivoLiga, ArchivoHistorico})
            comprobado<RegPartidoLiga>(bytes, partidosDeLiga, archivo);
        CalculaMaxJornada(liga);
        std::set<int> jornadasLiga;
        for (const RegPartidoLiga &p : liga)
            jornadasLiga.insert(p.Jornada);
        // A few jornadas are enough to reach every branch; all of them make each run slow.
        for (int j : QList<int>(jornadasLiga.begin(), jornadasLiga.end()).mid(0, 4)) {
            for (int division : {1, 2}) {
                calendario::cargarJornadaLiga(liga, j, division, 11);
                resultadosliga::cargarJornada(liga, j, division, 11);
                // A jornada with no place for its positions is refused before anything is
                // read: once is enough.
                if (division == 2 && (j < 1 || j > RegEquipo::MaxJornadasPosicion))
                    continue;
                QList<RegEquipo> copia = equipos;
                tolerando([&] { Clasifica(copia, liga, j, division); });
            }
        }
        Historico::Fuentes fuentes{liga, liga, QStringLiteral("15/16"), 38, 42};
        for (const RegPartidoLiga &p : liga.mid(0, 2)) {
            Historico::PorEquipo(fuentes, p.EquipoLocal.trimmed());
            Historico::PorPartido(fuentes, p.EquipoLocal.trimmed(), p.EquipoVisitante.trimmed());
            Historico::PorJornada(fuentes, p.Temporada.trimmed(), p.Division, p.Jornada);
        }
        break;
    }
    case 2: {
        // The pools' matches, with the same bytes as the league's for the dates.
        const QList<RegPartidoQuiniela> quiniela = comoRegistros<RegPartidoQuiniela>(bytes);
        const QList<RegPartidoLiga> liga = decodeRecords<RegPartidoLiga>(bytes);
        // An accepted file lists only jornadas it holds, each whole: its 15 matches in order,
        // every one marked as a pools match.
        comprobado<RegPartidoQuiniela>(bytes, [](const QList<RegPartidoQuiniela> &q) {
            const QList<int> listadas = jornadasquiniela::jornadasGuardadas(q);
            if (listadas != resultadosquiniela::jornadasListadas(q))
                return false;
            qsizetype partidos = 0;
            for (int j : listadas) {
                int k = 0;
                for (const RegPartidoQuiniela &p : q) {
                    if (p.Jornada == j && p.Partido != ++k)
                        return false;
                }
                if (k != jornadasquiniela::PartidosQuiniela)
                    return false;
                partidos += k;
            }
            return !q.isEmpty() && partidos == q.size() &&
                   std::all_of(q.begin(), q.end(), [](const RegPartidoQuiniela &p) {
                       return p.Marca.textIs(MarcaQuiniela);
                   });
        });
        for (int j : jornadasquiniela::jornadasGuardadas(quiniela))
            jornadasquiniela::cargarJornadaQuiniela(quiniela, j);
        for (int j : resultadosquiniela::jornadasListadas(quiniela)) {
            const auto cargada = resultadosquiniela::cargarJornada(quiniela, j);
            if (cargada.fecha.isValid())
                resultadosliga::jornadaDeFecha(liga, cargada.fecha);
        }
        break;
    }
    case 3: {
        // The results' readers: winning columns and their statistics.
        const QList<RegJornada> jornadas = comoRegistros<RegJornada>(bytes);
        comprobado<RegJornada>(bytes, [](const QList<RegJornada> &l) {
            return !l.isEmpty() && sinRepetir(l, [](const RegJornada &j) {
                return std::pair(QByteArray(j.Temporada.data(), 5), int(j.Jornada));
            });
        });
        namespace EG = EstadisticasGanadoras;
        // Every measure over all the seasons. A single season picks its records the same way
        // for every measure, so it is asked for one measure, which the input chooses.
        for (const QString &t : EG::ListaTemporadas(jornadas).mid(0, 2)) {
            ColumnasGanadoras(jornadas, t);
            EG::Frecuencias(jornadas, t, int(jornadas.size() % EG::NumMedidas), EG::Patrones());
        }
        ColumnasGanadoras(jornadas, EG::Todas);
        for (int m = 0; m < EG::NumMedidas; ++m)
            EG::Frecuencias(jornadas, EG::Todas, m, EG::Patrones());
        break;
    }
    case 4: {
        // The column block reader reads a file: one, written again for every input. It gives
        // every whole record, in order, whatever its block size.
        const QList<RegColumna> columnas = comoRegistros<RegColumna>(bytes);
        static const QString archivo = Temporal::carpeta() + QStringLiteral("/columnas");
        Temporal::escribir(archivo, bytes);
        for (int porBloque : {1, 3, 8192}) {
            LectorColumnas lector(archivo, LectorColumnas::TodoElArchivo{}, porBloque);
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
        break;
    }
    case 5:
        comoRegistros<RegPena>(bytes);
        comoRegistros<RegJornadaPena>(bytes);
        comoBytes(bytes, RegJornadaPena::Longitud);
        comprobado<RegPena>(bytes, [](const QList<RegPena> &l) { return l.size() == 1; });
        // Every jornada of the syndicate is there, at its own place, open or closed.
        comprobado<RegJornadaPena>(bytes, [&](const QList<RegJornadaPena> &l) {
            for (qsizetype i = 0; i < l.size(); ++i) {
                const qint16 cerrada =
                    qFromLittleEndian<qint16>(bytes.data() + i * RegJornadaPena::Longitud + 15);
                if ((l[i].Jornada != 0 && l[i].Jornada != i + 1) || (cerrada != 0 && cerrada != -1))
                    return false;
            }
            return l.size() == pena::Jornadas;
        });
        break;
    case 6:
        pena::FilasOrdenadas(comoRegistros<RegParticipe>(bytes));
        // The companion of exact amounts is read through the same codec and check.
        comoRegistros<RegImportePena>(bytes);
        comprobado<RegImportePena>(bytes, [](const QList<RegImportePena> &l) {
            return std::all_of(l.begin(), l.end(), [](const RegImportePena &r) {
                return (r.esSello() || (r.Jornada >= 1 && r.Jornada <= pena::Jornadas)) &&
                       r.Centimos >= 0;
            });
        });
        // No stake or share that is no number.
        comprobado<RegParticipe>(bytes, [](const QList<RegParticipe> &l) {
            for (const RegParticipe &p : l) {
                for (std::size_t j = 0; j < p.Jugado.size(); ++j) {
                    if (std::isnan(p.Jugado[j]) || std::isnan(p.Obtenido[j]))
                        return false;
                }
            }
            return true;
        });
        break;
    default:
        for (const RegCombinacion &r : comoRegistros<RegCombinacion>(bytes)) {
            if (!(RegCombinacion::decode(r.encode()) == r))
                Temporal::fallo(QStringLiteral("a document record changes through its bytes"));
        }
        break;
    }
    return 0;
}
