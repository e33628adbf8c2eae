// Every save of the season files failed at each byte and each step: the season reads as it was.
#include "common/recordfile.h"
#include "platform/folders.h"
#include "season/edicionequipos.h"
#include "season/jornadasquiniela.h"
#include "season/nuevatemporada.h"
#include "season/registros.h"
#include "season/resultadosliga.h"
#include "season/resultadosquiniela.h"
#include "season/temporada.h"
#include "support/barridoguardado.h"
#include "support/registroshistorico.h"
#include "support/registrosquiniela.h"
#include "support/testregistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixture's records and the calls under test share this text, so a save finds the records
// temporadaGuardada wrote.
const QString Temporada = QStringLiteral("14/15");

// The rating is narrowed to one byte, so it must lie between 0 and 255. Fields not set here keep
// their defaults.
RegEquipo equipo(const QString &nombre, int valoracion)
{
    RegEquipo e;
    e.Temporada = Temporada;
    e.Equipo = nombre;
    e.Division = 1;
    e.Valoracion = quint8(valoracion);
    return e;
}

// The records as the season's reader decodes them.
template <class R> QString registros(const QString &ruta)
{
    QStringList out;
    // Each record is encoded again and shown as hex, so a difference in any encoded field changes
    // the text. Hex holds neither blanks nor bars, which leaves both free as separators here and
    // in temporadaLeida.
    for (const R &r : readRecords<R>(ruta))
        out.append(QString::fromLatin1(r.encode().toHex()));
    return out.join(QLatin1Char(' '));
}

// Pads names to the fifteen characters a stored team field has: "Alba" becomes four letters and
// eleven blanks. leftJustified does not cut, so a longer name would stay longer.
resultadosliga::Fila fila(const QString &local, const QString &visitante, const QString &gl,
                          const QString &gv)
{
    return {local.leftJustified(15), visitante.leftJustified(15), gl, gv};
}

} // namespace

// Each slot supplies one save as a closure. Those that touch the season in use go through barrer;
// nuevaTemporada sets up its own sweep because it has other files to watch.
class TestGuardadoTemporada : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_trabajo; // the data folder, below m_dir
    // Set once in initTestCase, as are the other two paths; the closures read them later through
    // this.
    QString m_temporada;
    // The same folder as m_trabajo here, kept apart because guardarResultados takes the season
    // folder and the history's folder separately.
    QString m_datos;

    QString en(const QString &archivo) const { return joinPath(m_temporada, archivo); }

    // A season of one jornada with a goal already entered, its pools jornada 7 and its history.
    void temporadaGuardada()
    {
        // Clears what an earlier save left, including a Temporada1516 folder made by
        // nuevaTemporada, so each preparation starts from the same files.
        QDir(m_trabajo).removeRecursively();
        QVERIFY(QDir().mkpath(m_temporada));
        QVERIFY(QDir().mkpath(m_datos));
        QList<RegPartidoLiga> jlig2{partidoLiga(Temporada, 1, 3, 1, "Alba", "Boira"),
                                    partidoLiga(Temporada, 1, 3, 2, "Cierzo", "Dolmen"),
                                    partidoLiga(Temporada, 1, 3, 3, "Eira", "Fraga")};
        // The stored 2 differs from the 1 that resultadosDeLiga enters for this match, so old and
        // new states cannot be confused.
        jlig2[0].GolesLocal = 2;
        writeRecords(en(ArchivoLiga), jlig2);
        // The history already holds the first match, so a league save has one record to replace
        // there and another, Cierzo against Dolmen, to add.
        writeRecords(joinPath(m_datos, ArchivoHistorico), QList<RegPartidoLiga>{jlig2[0]});
        // Matches 3 and 15 carry the names of the first two league fixtures. That is what lets a
        // league save reach the pools file: one fixture gives an ordinary sign, the other the
        // letter of the Pleno.
        escribirJornadasQuiniela(en(ArchivoQuiniela), {7}, [](RegPartidoQuiniela &r) {
            r.Temporada = Temporada;
            if (r.Partido == 3) {
                r.EquipoLocal = QStringLiteral("Alba");
                r.EquipoVisitante = QStringLiteral("Boira");
            } else if (r.Partido == 15) {
                r.EquipoLocal = QStringLiteral("Cierzo");
                r.EquipoVisitante = QStringLiteral("Dolmen");
            }
        });
        RegJornada j;
        j.Temporada = Temporada;
        j.Jornada = 7;
        // Fifteen blanks stand for a winning column not yet filled, one place for each pools
        // match.
        j.Columna = QString(15, QLatin1Char(' '));
        writeRecords(en(ArchivoJornadas), QList<RegJornada>{j});
        // Boira stands between two other teams, so its edit and its removal both have neighbours
        // on either side to preserve.
        writeRecords(en(ArchivoEquipos),
                     QList<RegEquipo>{equipo("Alba", 7), equipo("Boira", 5), equipo("Cierzo", 3)});
        RegTemporada t;
        // Differs from the Temporada1415 that temporadaElegida writes, so the change is visible.
        // This record is in the season folder; nuevaTemporada writes another in the data folder.
        t.Carpeta = u"Temporada1314";
        writeRecords(en(ArchivoTemporada), QList<RegTemporada>{t});
    }

    // Joins the contents of six files into one text, so a single comparison covers them together.
    // A save that changed one file and not its companions would give a text that is neither the
    // old nor the new one.
    QString temporadaLeida() const
    {
        return registros<RegPartidoLiga>(en(ArchivoLiga)) + QLatin1Char('|') +
               registros<RegPartidoLiga>(joinPath(m_datos, ArchivoHistorico)) + QLatin1Char('|') +
               registros<RegPartidoQuiniela>(en(ArchivoQuiniela)) + QLatin1Char('|') +
               registros<RegJornada>(en(ArchivoJornadas)) + QLatin1Char('|') +
               registros<RegEquipo>(en(ArchivoEquipos)) + QLatin1Char('|') +
               registros<RegTemporada>(en(ArchivoTemporada));
    }

    void barrer(const std::function<void()> &guardar)
    {
        BarridoGuardado b;
        // The list is the same for each save passed in, however many files it writes, and names
        // the six files that temporadaLeida reads. A file added to one should be added to the
        // other.
        b.archivos = {en(ArchivoLiga),     joinPath(m_datos, ArchivoHistorico),
                      en(ArchivoQuiniela), en(ArchivoJornadas),
                      en(ArchivoEquipos),  en(ArchivoTemporada)};
        b.preparar = [this] { temporadaGuardada(); };
        b.guardar = guardar;
        b.leer = [this] { return temporadaLeida(); };
        b.ejecutar();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The season's files where the program keeps them: a season folder in the data folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path()));
        // Must come after the variable is set, since the path is expected to follow it.
        m_trabajo = RutaTrabajo();
        // A mismatch fails initTestCase, and Qt Test then runs no slot. That matters because
        // temporadaGuardada deletes this folder with everything in it.
        QCOMPARE(m_trabajo, m_dir.filePath(QStringLiteral("Corvanta")));
        m_temporada = joinPath(m_trabajo, QStringLiteral("Temporada1415"));
        m_datos = m_trabajo;
    }

    // Goals go to the league, its history, the pools match and the winning column at once.
    void resultadosDeLiga()
    {
        // Two rows are given for three stored matches. Row 1 turns 2-0 into 1-0 and row 2 enters
        // 2-2; the third match has no row.
        barrer([this] {
            resultadosliga::guardarResultados(
                m_temporada, m_datos, 3, 1, Temporada,
                {fila("Alba", "Boira", "1", "0"), fila("Cierzo", "Dolmen", "2", "2")});
        });
    }

    void columnaGanadora()
    {
        // Fourteen signs and then the letter for match 15, fifteen characters in all, for the
        // jornada 7 that the fixture stores.
        barrer([this] {
            resultadosquiniela::guardarColumna(m_temporada, 7, Temporada,
                                               QStringLiteral("1X21X21X21X21XH"));
        });
    }

    // The new season's files and the data folder's pointer to it, all or none.
    void nuevaTemporada()
    {
        const QString nueva = joinPath(m_trabajo, QStringLiteral("Temporada1516"));
        const QString tempor = joinPath(m_trabajo, ArchivoTemporada);
        BarridoGuardado b;
        // The pointer in the data folder is watched together with the two files of the new folder,
        // because it must not name a season whose files are incomplete.
        b.archivos = {tempor, joinPath(nueva, ArchivoEquipos), joinPath(nueva, ArchivoJornadas)};
        b.preparar = [&] {
            // Has to run before the pointer is written: it deletes the whole data folder, and the
            // pointer is in it.
            temporadaGuardada();
            RegTemporada t;
            t.Carpeta = u"Temporada1415";
            writeRecords(tempor, QList<RegTemporada>{t});
        };
        b.guardar = [&] {
            nuevatemporada::crearNuevaTemporada(m_trabajo, QStringLiteral("Temporada1415"),
                                                QStringLiteral("15/16"));
        };
        // Besides the decoded records, the folder listing is compared, hidden files included, so a
        // leftover temporary file counts as a difference. A folder that does not exist lists
        // nothing.
        b.leer = [&] {
            return LeerCarpetaTemporada(m_trabajo) + QLatin1Char('|') +
                   registros<RegEquipo>(joinPath(nueva, ArchivoEquipos)) + QLatin1Char('|') +
                   registros<RegJornada>(joinPath(nueva, ArchivoJornadas)) + QLatin1Char('|') +
                   QDir(nueva).entryList(QDir::Files | QDir::Hidden).join(u' ');
        };
        b.ejecutar();
    }

    // A new pools jornada and its line for the winning column.
    void jornadaDeQuinielaNueva()
    {
        barrer([this] {
            jornadasquiniela::DatosJornada datos;
            // Jornada 8 is not among the stored ones, so this adds records instead of rewriting
            // those of jornada 7.
            datos.jornada = 8;
            datos.fecha = QDate(2014, 10, 5);
            for (int r = 0; r < jornadasquiniela::PartidosQuiniela; ++r)
                datos.celdas.push_back(
                    {QStringLiteral("L%1").arg(r), QStringLiteral("V%1").arg(r)});
            jornadasquiniela::agregarJornadaQuiniela(m_temporada, Temporada, datos);
        });
    }

    void equipoNuevo()
    {
        // Dolmen plays in the league file but is not one of the three teams in the team file, so
        // the name is free.
        barrer([this] { edicionequipos::agregarEquipo(m_temporada, Temporada, "Dolmen", 1, 4); });
    }

    void equipoCambiado()
    {
        // The old name also stands in the league, history and pools records, and temporadaLeida
        // reads those along with the team list.
        barrer([this] { edicionequipos::modificarEquipo(m_temporada, "Boira", "Boira CF", 6); });
    }

    void equipoEliminado()
    {
        barrer([this] { edicionequipos::eliminarEquipo(m_temporada, "Boira"); });
    }

    // One record rewritten where it stands, the way the season in use is chosen.
    void temporadaElegida()
    {
        barrer([this] {
            RegTemporada t;
            t.Carpeta = u"Temporada1415";
            // Records are numbered from 1. Both folder names have thirteen characters, the whole
            // record, so the file keeps its length and only its contents change.
            writeRecord(en(ArchivoTemporada), 1, t);
        });
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestGuardadoTemporada)
#include "tst_guardadotemporada.moc"
