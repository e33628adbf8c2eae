// Offline maker of the season files shipped beside the program: turns the results of a season of
// 1ª and 2ª División (one CSV file each) into "Nomeq.rar", "Jlig2.rar", "Jquin.rar" and
// "Jornadas.rar" through the season core's own record writers. Usage: see README.md.
#include "common/oledate.h"
#include "common/recordfile.h"
#include "platform/error.h"
#include "season/clasificacion.h"
#include "season/registros.h"
#include "season/resultadosliga.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace {

// Stored names of the teams, by their name in the results files: the usual short Spanish name
// of each club, and a hand-made short form where the source name is longer than a record holds.
// A team not listed keeps its source name.
const std::map<QString, QString> &nombresGuardados()
{
    // Built once, on the first call. Keys must match the results file letter for letter, capitals
    // and spaces included. Two source names of one division given the same stored name would
    // become one team, and calendario() would then refuse the season on its counts.
    static const std::map<QString, QString> tabla = {
        {QStringLiteral("Alaves"), QStringLiteral("Alavés")},
        {QStringLiteral("Alcorcon"), QStringLiteral("Alcorcón")},
        {QStringLiteral("Almeria"), QStringLiteral("Almería")},
        {QStringLiteral("Ath Bilbao"), QStringLiteral("Athletic")},
        {QStringLiteral("Ath Bilbao B"), QStringLiteral("Bilbao Athletic")},
        {QStringLiteral("Ath Madrid"), QStringLiteral("Atlético")},
        {QStringLiteral("Ciudad de Murcia"), QStringLiteral("Ciudad Murcia")},
        {QStringLiteral("Cordoba"), QStringLiteral("Córdoba")},
        {QStringLiteral("Espanol"), QStringLiteral("Espanyol")},
        {QStringLiteral("Gimnastic"), QStringLiteral("Gimnàstic")},
        {QStringLiteral("La Coruna"), QStringLiteral("Deportivo")},
        {QStringLiteral("Leganes"), QStringLiteral("Leganés")},
        {QStringLiteral("Malaga"), QStringLiteral("Málaga")},
        {QStringLiteral("Mirandes"), QStringLiteral("Mirandés")},
        {QStringLiteral("Sociedad"), QStringLiteral("Real Sociedad")},
        {QStringLiteral("Sp Gijon"), QStringLiteral("Sporting")},
        {QStringLiteral("Vallecano"), QStringLiteral("Rayo Vallecano")},
    };
    return tabla;
}

// Counted in QString characters, not bytes, so an accented letter such as the "é" of "Alavés"
// counts as one. "Bilbao Athletic" takes exactly 15.
constexpr int LargoNombre = 15;
constexpr int Valoracion = 10; // the teams window's starting rating

struct Partido
{
    // The day this match was really played. It decides the order of matches and whether one was
    // postponed; the records written carry the date of the jornada instead.
    QDate fecha;
    QString local;
    QString visitante;
    // leerResultados() keeps both scores within 0 to 255, since they are later narrowed to quint8.
    int golesLocal = 0;
    int golesVisitante = 0;
};

struct Jornada
{
    std::vector<Partido> partidos; // in the order they were played
    // One date for the whole jornada, set by calendario() once all its matches are placed.
    QDate fecha;
};

struct DatosDivision
{
    int numero = 0;
    // Sorted by character code, the order of the std::set they are copied from, not by Spanish
    // alphabetical rules.
    QStringList equipos; // stored names, sorted
    // Index 0 holds jornada 1, so code that writes a jornada number adds 1 to the index.
    std::vector<Jornada> jornadas;
};

[[noreturn]] void fallar(const QString &texto)
{
    // Ends the whole run: main() catches the Error, prints its text and returns 1.
    throw Error(texto);
}

QString nombreGuardado(const QString &origen)
{
    const auto &tabla = nombresGuardados();
    const auto it = tabla.find(origen);
    const QString nombre = it != tabla.end() ? it->second : origen;
    // Tested after the lookup, so a short form in the table that is itself too long is refused
    // too.
    if (nombre.size() > LargoNombre)
        fallar(QStringLiteral("El nombre %1 tiene más de %2 caracteres: añádalo a la tabla de "
                              "nombres guardados.")
                   .arg(origen)
                   .arg(LargoNombre));
    return nombre;
}

// Lines "Date,Team 1,FT,HT,Team 2" with dates as "Fri Aug 21 2015" and scores as "2-1".
std::vector<Partido> leerResultados(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
        fallar(QStringLiteral("No se puede leer el archivo ") + ruta);
    static const QRegularExpression marcador(QStringLiteral("^(\\d+)-(\\d+)$"));
    // The day and month names in the files are English, so the locale is fixed here instead of
    // taken from the machine.
    const QLocale ingles(QLocale::English, QLocale::UnitedStates);
    std::vector<Partido> partidos;
    int linea = 0;
    while (!archivo.atEnd()) {
        const QString texto = QString::fromUtf8(archivo.readLine()).trimmed();
        ++linea;
        // The first line is skipped as the header, whatever it says. Blank lines are skipped after
        // being counted, so the line number in a message is the one an editor shows.
        if (linea == 1 || texto.isEmpty())
            continue;
        const QStringList c = texto.split(QLatin1Char(','));
        // With a wrong number of columns the match is left empty and c[2] is not touched;
        // hasMatch() is then false, and the line ends in the same error as a bad score.
        const auto goles =
            c.size() == 5 ? marcador.match(c[2].trimmed()) : QRegularExpressionMatch();
        Partido p;
        if (c.size() == 5)
            p.fecha = ingles.toDate(c[0].trimmed(), QStringLiteral("ddd MMM d yyyy"));
        if (!goles.hasMatch() || !p.fecha.isValid())
            fallar(QStringLiteral("%1, línea %2: no es un partido: %3")
                       .arg(ruta)
                       .arg(linea)
                       .arg(texto));
        // Names are translated on reading, so every later comparison, set and record works with
        // stored names.
        p.local = nombreGuardado(c[1].trimmed());
        p.visitante = nombreGuardado(c[4].trimmed());
        p.golesLocal = goles.captured(1).toInt();
        p.golesVisitante = goles.captured(2).toInt();
        // A score of 256 would wrap to 0 in the records' quint8 fields. The test for equal teams
        // compares stored names, and calendario() relies on it when it counts pairings.
        if (p.golesLocal > 255 || p.golesVisitante > 255 || p.local == p.visitante)
            fallar(QStringLiteral("%1, línea %2: partido imposible: %3")
                       .arg(ruta)
                       .arg(linea)
                       .arg(texto));
        partidos.push_back(p);
    }
    return partidos;
}

// The day most matches of the jornada were played on; of two such days the later one, the day
// the pools are settled on a weekend.
QDate fechaDeJornada(const std::vector<Partido> &partidos)
{
    // The map walks its days in ascending order, and the >= below lets a later day replace an
    // earlier one with the same count: five matches on Saturday and five on Sunday give Sunday.
    // With no matches the result is an invalid date.
    std::map<QDate, int> cuenta;
    for (const Partido &p : partidos)
        ++cuenta[p.fecha];
    QDate fecha;
    int maximo = 0;
    for (const auto &[dia, n] : cuenta) {
        if (n >= maximo) {
            maximo = n;
            fecha = dia;
        }
    }
    return fecha;
}

// Each match, in date order, goes into the lowest jornada in which neither of its teams has
// played yet, so a postponed match returns to its own jornada instead of putting a team twice
// into a later one.
DatosDivision calendario(int numero, std::vector<Partido> partidos)
{
    DatosDivision d;
    d.numero = numero;
    // The set drops repeated names and sorts them, which gives both the team count and the order
    // of d.equipos.
    std::set<QString> equipos;
    for (const Partido &p : partidos) {
        equipos.insert(p.local);
        equipos.insert(p.visitante);
    }
    for (const QString &e : equipos)
        d.equipos.append(e);
    const int n = int(d.equipos.size());
    if (n < 2 || n % 2 != 0)
        fallar(QStringLiteral("La %1ª División tiene %2 equipos: hace falta un número par.")
                   .arg(numero)
                   .arg(n));
    // Everyone meets everyone twice, home and away: 20 teams give 2 * 19 = 38 jornadas and 20 * 19
    // = 380 matches, 22 teams give 42 and 462.
    const int totalJornadas = 2 * (n - 1);
    if (totalJornadas > RegEquipo::MaxJornadasPosicion)
        fallar(QStringLiteral("La %1ª División tiene más de %2 jornadas.")
                   .arg(numero)
                   .arg(RegEquipo::MaxJornadasPosicion));
    if (int(partidos.size()) != n * (n - 1))
        fallar(QStringLiteral("La %1ª División tiene %2 partidos, no %3.")
                   .arg(numero)
                   .arg(partidos.size())
                   .arg(n * (n - 1)));
    // Pairs are ordered, so the return leg counts as a different match. Exactly n * (n - 1)
    // matches, none repeated and none of a team against itself, mean that every pairing is present
    // and no further check for missing ones is needed.
    std::set<std::pair<QString, QString>> vistos;
    for (const Partido &p : partidos) {
        if (!vistos.insert({p.local, p.visitante}).second)
            fallar(QStringLiteral("%1 - %2 se juega dos veces en la %3ª División.")
                       .arg(p.local, p.visitante)
                       .arg(numero));
    }

    // Stable, so matches of the same day keep their order in the file. The match numbers in the
    // records and the choice of the Pleno al 15 depend on that order.
    std::stable_sort(partidos.begin(), partidos.end(),
                     [](const Partido &a, const Partido &b) { return a.fecha < b.fecha; });
    d.jornadas.resize(std::size_t(totalJornadas));
    auto jugados = std::vector<std::set<QString>>(std::size_t(totalJornadas));
    for (const Partido &p : partidos) {
        // If A - B of jornada 3 is played after jornada 4, A and B have already filled 1, 2 and 4,
        // so the search stops at index 2 and the match goes back to jornada 3. A match once placed
        // is not moved again, so a calendar this search cannot fit ends in the error below.
        int j = 0;
        while (j < totalJornadas && (jugados[std::size_t(j)].count(p.local) ||
                                     jugados[std::size_t(j)].count(p.visitante)))
            ++j;
        if (j == totalJornadas)
            fallar(QStringLiteral("%1 - %2 (%3) no cabe en ninguna jornada de la %4ª División.")
                       .arg(p.local, p.visitante, p.fecha.toString(Qt::ISODate))
                       .arg(numero));
        jugados[std::size_t(j)].insert(p.local);
        jugados[std::size_t(j)].insert(p.visitante);
        d.jornadas[std::size_t(j)].partidos.push_back(p);
    }

    for (int j = 0; j < totalJornadas; ++j) {
        Jornada &jornada = d.jornadas[std::size_t(j)];
        // Each match placed adds two teams new to the jornada, so n names here also mean exactly n
        // / 2 matches.
        if (int(jugados[std::size_t(j)].size()) != n)
            fallar(
                QStringLiteral("La jornada %1 de la %2ª División no tiene a cada equipo una vez.")
                    .arg(j + 1)
                    .arg(numero));
        jornada.fecha = fechaDeJornada(jornada.partidos);
        // quinielas() walks both divisions forward only, and needs these dates strictly ascending.
        if (j > 0 && jornada.fecha <= d.jornadas[std::size_t(j - 1)].fecha)
            fallar(QStringLiteral("La jornada %1 de la %2ª División no es posterior a la anterior.")
                       .arg(j + 1)
                       .arg(numero));
    }
    return d;
}

RegPartidoLiga partidoLiga(const QString &temporada, int division, int jornada, int numero,
                           const QDate &fecha, const Partido &p)
{
    RegPartidoLiga r;
    r.Jornada = quint8(jornada);
    r.Marca = u"15";
    // The date of the jornada, not p.fecha: a postponed match is filed under the weekend it
    // belongs to.
    r.Fecha = toOleDate(fecha);
    r.Temporada = temporada;
    r.Division = quint8(division);
    r.Partido = quint8(numero);
    r.EquipoLocal = p.local;
    r.EquipoVisitante = p.visitante;
    r.GolesLocal = quint8(p.golesLocal);
    r.GolesVisitante = quint8(p.golesVisitante);
    return r;
}

QList<RegPartidoLiga> liga(const QString &temporada, const std::vector<DatosDivision> &divisiones)
{
    QList<RegPartidoLiga> registros;
    // The longest division sets the count. With 20 and 22 teams the loop runs to 42, and jornadas
    // 39 to 42 hold matches of the second alone.
    std::size_t jornadas = 0;
    for (const DatosDivision &d : divisiones)
        jornadas = std::max(jornadas, d.jornadas.size());
    for (std::size_t j = 0; j < jornadas; ++j) {
        for (const DatosDivision &d : divisiones) {
            if (j >= d.jornadas.size())
                continue;
            const Jornada &jornada = d.jornadas[j];
            // Match numbers start again at 1 for each division in each jornada.
            for (std::size_t k = 0; k < jornada.partidos.size(); ++k)
                registros.append(partidoLiga(temporada, d.numero, int(j + 1), int(k + 1),
                                             jornada.fecha, jornada.partidos[k]));
        }
    }
    return registros;
}

QList<RegEquipo> equipos(const QString &temporada, const std::vector<DatosDivision> &divisiones,
                         const QList<RegPartidoLiga> &partidos)
{
    QList<RegEquipo> registros;
    for (const DatosDivision &d : divisiones) {
        for (const QString &nombre : d.equipos) {
            RegEquipo e;
            e.Temporada = temporada;
            e.Equipo = nombre;
            e.Division = quint8(d.numero);
            e.Valoracion = Valoracion;
            registros.append(e);
        }
    }
    // Run after the loop above has added the teams of both divisions, once per division and up to
    // its own last jornada, as the two may differ in length.
    for (const DatosDivision &d : divisiones)
        Reclasifica(registros, partidos, d.numero, int(d.jornadas.size()));
    return registros;
}

constexpr int DiasFinDeSemana = 3; // how far from its date a match still belongs to its weekend

bool enFinDeSemana(const Jornada &jornada, const Partido &p)
{
    // daysTo() is signed, so abs() accepts days on either side: for a jornada dated on a Sunday,
    // from Thursday to the following Wednesday.
    return std::abs(p.fecha.daysTo(jornada.fecha)) <= DiasFinDeSemana;
}

// The jornada's matches in the order played, those postponed beyond its weekend last.
std::vector<const Partido *> enOrden(const Jornada &jornada)
{
    // These point into jornada.partidos, so the Jornada must outlive the result and its vector
    // must not change meanwhile.
    std::vector<const Partido *> partidos;
    for (const Partido &p : jornada.partidos)
        partidos.push_back(&p);
    // Stable, so both groups stay in date order. The matches inside the weekend form the front of
    // the list, which lets quinielas() find the last of them by counting.
    std::stable_partition(partidos.begin(), partidos.end(),
                          [&](const Partido *p) { return enFinDeSemana(jornada, *p); });
    return partidos;
}

// One pools jornada, numbered from 1, for each jornada of 1ª División that has a jornada of
// 2ª División on the same weekend: nine matches of 1ª, five of 2ª and the last match of 1ª
// played that weekend as the Pleno al 15, each división in the order played.
void quinielas(const QString &temporada, const DatosDivision &primera, const DatosDivision &segunda,
               QList<RegPartidoQuiniela> &jquin, QList<RegJornada> &columnas)
{
    constexpr std::size_t DePrimera = 9;
    constexpr std::size_t DeSegunda = 5;
    // First jornada of 2ª still free to be paired. It moves past each one chosen, so none serves
    // two pools and the pairs stay in date order.
    std::size_t siguienteSegunda = 0;
    int numero = 0;
    for (std::size_t j = 0; j < primera.jornadas.size(); ++j) {
        const Jornada &p1 = primera.jornadas[j];
        // The size of the vector, one past its last index, stands for "none found".
        std::size_t elegida = segunda.jornadas.size();
        for (std::size_t s = siguienteSegunda; s < segunda.jornadas.size(); ++s) {
            // The nearest jornada within the limit wins. The strict < keeps the earlier of two
            // equally near: with 1ª on the 10th and 2ª on the 8th and the 12th, the 8th is taken.
            const auto distancia = std::abs(segunda.jornadas[s].fecha.daysTo(p1.fecha));
            if (distancia <= DiasFinDeSemana &&
                (elegida == segunda.jornadas.size() ||
                 distancia < std::abs(segunda.jornadas[elegida].fecha.daysTo(p1.fecha))))
                elegida = s;
        }
        // Skipped before numero grows, so the pools are numbered without gaps even where 1ª plays
        // alone.
        if (elegida == segunda.jornadas.size())
            continue;
        siguienteSegunda = elegida + 1;
        const Jornada &p2 = segunda.jornadas[elegida];
        std::vector<const Partido *> de1 = enOrden(p1);
        const std::vector<const Partido *> de2 = enOrden(p2);
        const auto jugados = std::count_if(de1.begin(), de1.end(),
                                           [&](const Partido *p) { return enFinDeSemana(p1, *p); });
        // The extra match of 1ª is the Pleno, taken out before the nine are picked. With jugados
        // at 0 the index below would be -1.
        if (de1.size() < DePrimera + 1 || de2.size() < DeSegunda || jugados == 0)
            fallar(QStringLiteral("La jornada %1 de la 1ª División no llena una quiniela.")
                       .arg(j + 1));
        // With ten matches, one of them postponed, jugados is 9 and the Pleno is de1[8]. Once it
        // is erased nine remain, the postponed one last, so it takes place 9 on the coupon.
        const Partido *pleno = de1[std::size_t(jugados - 1)];
        de1.erase(de1.begin() + (jugados - 1));
        ++numero;

        std::vector<std::pair<int, const Partido *>> partidos;
        for (std::size_t k = 0; k < DePrimera; ++k)
            partidos.emplace_back(1, de1[k]);
        for (std::size_t k = 0; k < DeSegunda; ++k)
            partidos.emplace_back(2, de2[k]);
        partidos.emplace_back(1, pleno);

        RegJornada columna;
        columna.Temporada = temporada;
        columna.Jornada = qint16(numero);
        QString signos;
        for (std::size_t k = 0; k < partidos.size(); ++k) {
            const auto [division, partido] = partidos[k];
            RegPartidoQuiniela r;
            r.Jornada = quint8(numero);
            r.Marca = u"14";
            // All fifteen records carry the date of the 1ª jornada, including the five matches of
            // 2ª.
            r.Fecha = toOleDate(p1.fecha);
            r.Partido = quint8(k + 1);
            r.Temporada = temporada;
            r.JornadaLiga1 = quint8(j + 1);
            r.JornadaLiga2 = quint8(elegida + 1);
            r.Division = quint8(division);
            r.EquipoLocal = partido->local;
            r.EquipoVisitante = partido->visitante;
            // The first fourteen matches take the ordinary sign; the last, the Pleno, is written
            // from its score by letraPleno().
            const QString signo =
                k + 1 < partidos.size()
                    ? resultadosliga::signo(partido->golesLocal, partido->golesVisitante)
                    : resultadosliga::letraPleno(partido->golesLocal, partido->golesVisitante);
            r.Signo = signo;
            // The same sign goes to the match record and to the column, so the two files agree, in
            // coupon order.
            signos += signo;
            jquin.append(r);
        }
        columna.Columna = signos;
        columnas.append(columna);
    }
}

void comprobarNombresUnicos(const std::vector<DatosDivision> &divisiones)
{
    // calendario() checks each division by itself. A name in both would give equipos() two records
    // for one team in the same season.
    std::set<QString> nombres;
    for (const DatosDivision &d : divisiones) {
        for (const QString &e : d.equipos) {
            if (!nombres.insert(e).second)
                fallar(QStringLiteral("El nombre %1 está en las dos divisiones.").arg(e));
        }
    }
}

int generar(const QStringList &args)
{
    static const QRegularExpression textoTemporada(QStringLiteral("^\\d\\d/\\d\\d$"));
    // The program's own name is already removed, so the four are the two results files, the season
    // and the folder. Wrong usage returns 2, while a failure in the data returns 1 from main().
    if (args.size() != 4 || !textoTemporada.match(args[2]).hasMatch()) {
        std::fputs("Uso: temporada PRIMERA.csv SEGUNDA.csv aa/aa CARPETA\n", stderr);
        return 2;
    }
    const QString temporada = args[2];
    const QString carpeta = args[3];
    if (!QDir().mkpath(carpeta))
        fallar(QStringLiteral("No se puede crear la carpeta ") + carpeta);

    std::vector<DatosDivision> divisiones;
    // The order matters: quinielas() below receives index 0 as 1ª and index 1 as 2ª.
    divisiones.push_back(calendario(1, leerResultados(args[0])));
    divisiones.push_back(calendario(2, leerResultados(args[1])));
    comprobarNombresUnicos(divisiones);

    const QList<RegPartidoLiga> jlig2 = liga(temporada, divisiones);
    QList<RegPartidoQuiniela> jquin;
    QList<RegJornada> columnas;
    quinielas(temporada, divisiones[0], divisiones[1], jquin, columnas);

    const QDir destino(carpeta);
    // By the time this first file is written every check on the results has passed, equipos()
    // included, as it runs before the call. Bad input therefore stops the run with no file
    // written.
    writeRecords(destino.filePath(ArchivoEquipos), equipos(temporada, divisiones, jlig2));
    writeRecords(destino.filePath(ArchivoLiga), jlig2);
    writeRecords(destino.filePath(ArchivoQuiniela), jquin);
    writeRecords(destino.filePath(ArchivoJornadas), columnas);
    // The list's size is cast so that it matches %lld whatever the width of Qt's size type.
    for (const DatosDivision &d : divisiones)
        std::printf("%dª División: %lld equipos, %zu jornadas\n", d.numero,
                    static_cast<long long>(d.equipos.size()), d.jornadas.size());
    std::printf("Quiniela: %lld jornadas\n", static_cast<long long>(columnas.size()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        return generar(app.arguments().mid(1));
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
