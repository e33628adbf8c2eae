/*
 * Checks sets of bets against a winning column and stores what comes out. The three counting
 * functions read different sources, a column file, the official JSON and AD243, but pass each bet
 * to a Contador, which adds to the caller's Resultado. Avance is a separate count for a jornada
 * still in progress, completed by CuentaQuince. The rest reads and writes the winning column in
 * the season's files, composes and saves the jornada's analysis record, and copies the counts into
 * a syndicate's file.
 */
#include "comprobacionaciertos.h"

#include "betfiles/ficherooficial.h"
#include "common/lectorcolumnas.h"
#include "common/numberformat.h"
#include "common/pleno.h"
#include "common/recordfile.h"
#include "common/regpena.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/gatedread.h"
#include "results/regad243.h"
#include "season/registros.h"

#include <QDir>
#include <QFileInfo>

namespace ComprobacionAciertos {

namespace {

constexpr int CadaCuantas = 4096; // bets between two progress calls when none hits

// Testing progreso first matters, since calling an empty std::function throws. The caller passes
// its running bet number, so with no hits the window is served at bets 4096, 8192 and so on.
void avisar(const Progreso &progreso, qint64 n)
{
    if (progreso && (n % CadaCuantas) == 0)
        progreso();
}

// An empty cell becomes a blank, so the column keeps one character per match and later signs do
// not shift.
char letraCelda(const QString &celda)
{
    return celda.isEmpty() ? ' ' : char(celda.at(0).toLatin1());
}

} // namespace

// Contador adds to whatever the result already holds, so a fresh count over a used Resultado needs
// this call first.
void Resultado::vaciar()
{
    cuentas.fill(0);
    for (auto &l : listas)
        l.clear();
}

// Starting at 1 misses nothing, because anotar puts a 15-hit bet in list 1 as well as in list 0.
bool Resultado::hayListas() const
{
    for (int i = 1; i < NumListas; ++i) {
        if (!listas[std::size_t(i)].empty())
            return true;
    }
    return false;
}

// Keeps a reference to resultado, which must outlive the counter. A W shorter than 14 is filled
// with blanks, and here a blank counts as a miss against any sign, unlike in Avance.
Contador::Contador(QByteArrayView w, Resultado &resultado) : m_r(resultado)
{
    m_w.fill(' ');
    for (int k = 0; k < 14 && k < w.size(); ++k)
        m_w[std::size_t(k)] = w[k];
    // Two 8-byte words cover the 14 signs: bytes 0 to 7 and bytes 6 to 13. Starting the second at
    // 6 keeps the read inside the array.
    std::memcpy(&m_a, m_w.data(), 8);
    std::memcpy(&m_b, m_w.data() + 6, 8);
    // Bytes 0 and 1 of the second word are matches 7 and 8, already in the first.
    m_mascara = ~std::uint64_t(0xFFFF);
    // Without both goals in W no bet can reach class 0; a full hit then stays in the 14 class.
    m_conPleno = w.size() >= 16;
    if (m_conPleno) {
        m_pleno[0] = w[14];
        m_pleno[1] = w[15];
    }
}

// Files a bet with m misses among the 14 matches; contar lets through just 0 to 5, which keeps m +
// 1 inside cuentas. Two misses are 12 hits: cuentas[3] and listas[3] grow and 3 is returned.
int Contador::anotar(int m, const char *pleno, qint32 ordinal)
{
    ++m_r.cuentas[std::size_t(m + 1)];
    // A bet with all 14 right has already been counted in class 1. If its two goals match too, it
    // is added to class 0 as well, so the 14 figure includes the 15s.
    if (m == 0) {
        if (m_conPleno && pleno[0] == m_pleno[0] && pleno[1] == m_pleno[1]) {
            ++m_r.cuentas[0];
            m_r.listas[0].push_back(ordinal);
            m_r.listas[1].push_back(ordinal);
            return 0;
        }
        m_r.listas[1].push_back(ordinal);
        return 1;
    }
    // Five misses, 9 hits, are counted but not listed, as the lists end at 10 hits.
    if (m <= 4)
        m_r.listas[std::size_t(m + 1)].push_back(ordinal);
    return m + 1;
}

void ContarJugadas(const QString &rutaColumnas, QByteArrayView w, Resultado &r,
                   const Progreso &progreso)
{
    Contador contador(w, r);
    LectorColumnas lector(rutaColumnas, LectorColumnas::TodoElArchivo{});
    qint32 ordinal = 0;
    qint64 cuantos = 0;
    // A block at a time: the count per record is a few instructions, less than a call would be.
    while (const char *reg = lector.bloque(cuantos)) {
        for (const char *fin = reg + cuantos * RegColumna::Longitud; reg != fin;
             reg += RegColumna::Longitud) {
            // Skipped records do not advance ordinal, so the numbers in the lists are positions
            // among the played bets, not in the file.
            if (reg[16] != '0')
                continue;
            ++ordinal;
            // contar stands first in the condition so that the bet is counted even without a
            // callback. A hit reports progress at once, a miss only at every 4096th bet.
            if (contador.contar(reg, reg + 14, ordinal) >= 0 && progreso)
                progreso();
            else
                avisar(progreso, ordinal);
        }
    }
}

ComprobacionJson ContarJson(QByteArrayView bytes, int jornada, int anio, QByteArrayView w,
                            Resultado &r, const Progreso &progreso)
{
    ComprobacionJson c;
    FicheroOficial::Lectura lectura;
    if (!FicheroOficial::Leer(bytes, lectura))
        return c;
    // The year is read from the first four characters and the jornada from the last three: an id
    // starting with "2024" and ending in "015" gives 2024 and 15.
    const QString id = lectura.cabecera.idSorteo;
    bool anioNumerico = false;
    const int anioArchivo = id.left(4).toInt(&anioNumerico);
    // Set before the jornada is compared, so the warning also reaches the caller when the file is
    // refused for another jornada.
    c.avisoFormato = !anioNumerico;
    bool jornadaNumerica = false;
    const int jornadaArchivo = id.right(3).trimmed().toInt(&jornadaNumerica);
    // The jornada is judged before the year; a file wrong in both reports OtraJornada. Each of
    // these refusals returns before a Contador exists and leaves r as it was.
    if (!jornadaNumerica || jornadaArchivo != jornada) {
        c.estado = EstadoArchivo::OtraJornada;
        return c;
    }
    if (!anioNumerico) {
        c.estado = EstadoArchivo::AnioIncorrecto;
        return c;
    }
    if (anioArchivo != anio) {
        c.estado = EstadoArchivo::OtraFecha;
        return c;
    }
    Contador contador(w, r);
    // Runs on across the boletos, so a bet's number is its place in the whole file and not in its
    // own boleto.
    qint32 ordinal = 0;
    for (const RegBoleto &boleto : lectura.boletos) {
        if (boleto.combinacion.isEmpty())
            continue;
        for (const RegColumna &apuesta : FicheroOficial::Columnas(boleto.combinacion)) {
            ++ordinal;
            if (contador.contar(apuesta.Signos.data(), apuesta.Pleno.data(), ordinal) >= 0 &&
                progreso)
                progreso();
            else
                avisar(progreso, ordinal);
        }
    }
    return c;
}

// Every refusal returns before counting starts, so r changes only for a file that passed the
// check.
EstadoArchivo ContarAD243(QByteArrayView bytes, int jornada, QByteArrayView w, Resultado &r,
                          const Progreso &progreso)
{
    switch (RegAD243::Comprobar(bytes, jornada)) {
    case RegAD243::Comprobacion::LongitudIncorrecta:
        return EstadoArchivo::Ad243Longitud;
    case RegAD243::Comprobacion::CabeceraIncorrecta:
        return EstadoArchivo::Ad243Cabecera;
    case RegAD243::Comprobacion::OtraJornada:
        return EstadoArchivo::Ad243Jornada;
    case RegAD243::Comprobacion::Correcto:
        break;
    }
    Contador contador(w, r);
    RegAD243::RecorrerApuestas(bytes, [&](qint64 ordinal, const RegColumna &apuesta) {
        // The bet numbers come from RecorrerApuestas as 64-bit values and are narrowed to the 32
        // bits the lists hold.
        if (contador.contar(apuesta.Signos.data(), apuesta.Pleno.data(), qint32(ordinal)) >= 0 &&
            progreso)
            progreso();
        else
            avisar(progreso, ordinal);
    });
    return EstadoArchivo::Correcto;
}

// Correcto has no message and gives an empty text. The AD243 states are turned back into
// RegAD243's own codes, so that format's wording is kept in one place.
QString Mensaje(EstadoArchivo estado, const QString &jornadaTexto)
{
    switch (estado) {
    case EstadoArchivo::OtraJornada:
        return QStringLiteral("El archivo no corresponde a la Jornada nº ") + jornadaTexto;
    case EstadoArchivo::OtraFecha:
        return QStringLiteral("El archivo no corresponde a la fecha de la Jornada nº ") +
               jornadaTexto;
    case EstadoArchivo::Ad243Longitud:
        return RegAD243::Mensaje(RegAD243::Comprobacion::LongitudIncorrecta, jornadaTexto);
    case EstadoArchivo::Ad243Cabecera:
        return RegAD243::Mensaje(RegAD243::Comprobacion::CabeceraIncorrecta, jornadaTexto);
    case EstadoArchivo::Ad243Jornada:
        return RegAD243::Mensaje(RegAD243::Comprobacion::OtraJornada, jornadaTexto);
    case EstadoArchivo::AnioIncorrecto:
        return QStringLiteral("No coinciden los tipos");
    case EstadoArchivo::Correcto:
        break;
    }
    return QString();
}

// Looks no further than the first character that is not a blank, tab or line end; empty or
// all-blank bytes give false.
bool PareceJson(QByteArrayView bytes)
{
    for (char c : bytes) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '{' || c == '[';
    }
    return false;
}

// Unlike Contador, which files a bet under its own class, this adds it to each class it can still
// reach, so the figures grow from 14 hits down to 9.
void Avance(const QString &rutaColumnas, QByteArrayView w, std::array<qint64, NumClases> &cuentas,
            const Progreso &progreso)
{
    cuentas.fill(0);
    std::array<char, 14> ganadora{};
    ganadora.fill(' ');
    for (int k = 0; k < 14 && k < w.size(); ++k)
        ganadora[std::size_t(k)] = w[k];
    LectorColumnas lector(rutaColumnas, LectorColumnas::TodoElArchivo{});
    qint64 n = 0;
    while (const char *reg = lector.siguiente()) {
        if (reg[16] != '0')
            continue;
        int m = 0;
        // Stops at the sixth miss, when not even 9 hits are possible. Blanks of the winning column
        // are matches still to be decided and are passed over.
        for (int k = 0; k < 14 && m < 6; ++k) {
            if (ganadora[std::size_t(k)] != ' ' && reg[k] != ganadora[std::size_t(k)])
                ++m;
        }
        if (m < 6) {
            // With 3 misses the best still possible is 11 hits, index 4, so the boxes 4, 5 and 6
            // each gain one.
            for (int i = m + 1; i < NumClases; ++i)
                ++cuentas[std::size_t(i)];
        }
        avisar(progreso, ++n);
    }
}

// Works with one pleno for the whole set: with fewer than two characters typed, every bet alive
// for 14 can still make 15; after that either all of them can or none.
qint64 CuentaQuince(qint64 catorce, const QString &celdaPleno, const QString &plenoW,
                    const QString &plenoBase)
{
    if (catorce == 0)
        return 0;
    if (celdaPleno.trimmed().size() < 2)
        return catorce;
    return plenoW == plenoBase ? catorce : 0;
}

QString TextoCuenta(qint64 n)
{
    return formatNumber(double(n), u"#,##0") + QLatin1Char(' ');
}

// The first record matching both jornada and season wins. When none does, columna is left as the
// caller passed it.
bool LeerColumna(const QString &rutaTemporada, const QString &temporada, int jornada,
                 QByteArray &columna)
{
    for (const RegJornada &r :
         readRecords<RegJornada>(QDir(rutaTemporada).filePath(ArchivoJornadas))) {
        if (r.Jornada == jornada && r.Temporada.text() == temporada) {
            columna = QByteArray(r.Columna.text().toLatin1());
            // Zero bytes become blanks, which Avance takes as matches still undecided.
            columna.replace('\0', ' ');
            return true;
        }
    }
    return false;
}

// With two goals the result has 16 characters, the length from which Contador takes the Pleno into
// account; without them it stays at 14.
QString ColGDe(const QByteArray &columna)
{
    QString colG = QString::fromLatin1(columna.left(14));
    if (columna.size() >= 15)
        colG += GolesDeCodigo(QString(QLatin1Char(columna.at(14))));
    return colG;
}

// Builds three forms of the same column side by side: columna with the pleno as one letter for
// "Jornadas.rar", signo with one sign per match for "Jquin.rar", and colG with the two goals for
// the caller.
QString GuardarColumna(const QString &rutaTemporada, const QString &temporada, int jornada,
                       const std::array<QString, 15> &celdas)
{
    QString colG;
    QByteArray columna;
    std::array<char, 15> signo{};
    for (int r = 0; r < 14; ++r) {
        const char c = letraCelda(celdas[std::size_t(r)]);
        columna.append(c);
        colG.append(QLatin1Char(c));
        signo[std::size_t(r)] = c;
    }
    const QString &pleno = celdas[14];
    signo[14] = ' ';
    // Only the first and last characters are used, so "2-1" and "21" both give the goals 2 and 1.
    // A shorter cell counts as no pleno and leaves the 15th sign blank.
    if (pleno.size() >= 2) {
        const QString local = pleno.left(1);
        const QString visitante = pleno.right(1);
        const QString letra = CodigoGoles(local, visitante);
        columna.append(letra.toLatin1());
        colG += local + visitante;
        if (!letra.isEmpty())
            signo[14] = letra.at(0).toLatin1();
    }
    // Pads with a blank when there is no pleno letter and cuts anything beyond, so the stored
    // column has exactly 15 characters.
    columna = columna.leftJustified(15, ' ', true);

    const QString rutaJquin = QDir(rutaTemporada).filePath(ArchivoQuiniela);
    QList<RegPartidoQuiniela> partidos = readRecords<RegPartidoQuiniela>(rutaJquin);
    bool cambiado = false;
    for (RegPartidoQuiniela &p : partidos) {
        // Partido is checked because it indexes signo: match 1 takes signo[0] and match 15 the
        // pleno letter.
        if (p.Jornada == jornada && p.Partido >= 1 && p.Partido <= 15) {
            p.Signo = QString(QLatin1Char(signo[std::size_t(p.Partido - 1)]));
            cambiado = true;
        }
    }
    // The matches and the jornada's winning column change together or not at all.
    RecordFileSet conjunto;
    if (cambiado)
        conjunto.add(rutaJquin, partidos);

    const QString rutaJornadas = QDir(rutaTemporada).filePath(ArchivoJornadas);
    QList<RegJornada> jornadas = readRecords<RegJornada>(rutaJornadas);
    for (RegJornada &j : jornadas) {
        if (j.Jornada == jornada && j.Temporada.text() == temporada) {
            j.Columna = QString::fromLatin1(columna);
            // j refers into jornadas, so the list handed over already carries the new Columna.
            // Only the first matching record is changed.
            conjunto.add(rutaJornadas, jornadas);
            break;
        }
    }
    conjunto.commit();
    return colG;
}

RegAnalisis ComponerAnalisis(const DatosAnalisis &d)
{
    RegAnalisis r;
    // Condicionada is false when both counts are missing or both are present and equal; one alone,
    // or 1024 against 300, makes it true.
    r.Jornada = qint16(d.jornada);
    const bool mismas =
        (!d.alDirecto && !d.condicionadas) ||
        (d.alDirecto && d.condicionadas && *d.alDirecto == double(*d.condicionadas));
    r.Condicionada = !mismas;
    r.Dobles = qint16(d.dobles);
    r.Triples = qint16(d.triples);
    r.Columnas = qint32(d.condicionadas.value_or(0));
    bool reducida = false;
    std::array<bool *, 4> al = {&r.Al13, &r.Al12, &r.Al11, &r.Al10};
    // The first reduction present, from 13 down, replaces the conditioned count in Columnas and
    // sets its flag. The break keeps it to one flag; al must stay in the order of d.reducidas.
    for (int i = 0; i < 4; ++i) {
        if (d.reducidas[std::size_t(i)]) {
            r.Columnas = qint32(*d.reducidas[std::size_t(i)]);
            *al[std::size_t(i)] = true;
            reducida = true;
            break;
        }
    }
    r.Aciertos15 = qint32(d.cuentas[0]);
    r.Aciertos14 = qint32(d.cuentas[1]);
    r.Aciertos13 = qint32(d.cuentas[2]);
    r.Aciertos12 = qint32(d.cuentas[3]);
    r.Aciertos11 = qint32(d.cuentas[4]);
    r.Aciertos10 = qint32(d.cuentas[5]);
    r.Aciertos9 = qint32(d.cuentas[6]);
    // Starting values: the base counts as hit and the other blocks as not played, until the steps
    // below overwrite them.
    r.Resultado[0] = u"Acertada";
    for (int k = 1; k < 13; ++k)
        r.Resultado[std::size_t(k)] = u"No jugado";
    if (r.Condicionada) {
        // Gives the block of each activation box: box 1 marks block 6. The eleven boxes cover
        // blocks 1 to 11 once each.
        static constexpr std::array<int, 11> Bloque = {1, 6, 2, 4, 5, 10, 11, 8, 9, 7, 3};
        for (int i = 0; i < 11; ++i) {
            if (d.check1[std::size_t(i)])
                r.Resultado[std::size_t(Bloque[std::size_t(i)])] = u"Acertado";
        }
        // Block 12 counts as played when fewer columns remain than records, judged on the reduced
        // pair if there is a reduction. With 500 records and 480 columns the difference of 20
        // marks it.
        const bool eliminadas =
            reducida ? d.NumRegRed - d.NumColRed > 0 : d.NumRegCnd - d.NumColCnd > 0;
        if (eliminadas)
            r.Resultado[12] = u"Jugado";
    }
    // The position of each key is its block number, so the order must match Resultado. A failed
    // row is recognised by containing the key, with accents and capitals as written.
    static const std::array<QString, 13> Claves = {
        QStringLiteral("Base"),      QStringLiteral("Generales"),
        QStringLiteral("totales"),   QStringLiteral("Interrupciones consecutivas"),
        QStringLiteral("Parejas"),   QStringLiteral("Tríos"),
        QStringLiteral("Seguidos"),  QStringLiteral("Repeticiones"),
        QStringLiteral("Sumas"),     QStringLiteral("Comparaciones"),
        QStringLiteral("Grupo"),     QStringLiteral("Aciertos"),
        QStringLiteral("Eliminadas")};
    // Runs last so that a failure replaces the "Acertado" or "Jugado" set above.
    for (const QString &fila : d.filasFallos) {
        for (int k = 0; k < 13; ++k) {
            if (fila.contains(Claves[std::size_t(k)], Qt::CaseSensitive))
                r.Resultado[std::size_t(k)] = k == 0 ? u"Fallada" : u"Fallado";
        }
    }
    return r;
}

void GuardarAnalisis(const QString &rutaRean, const RegAnalisis &registro)
{
    RecordFile archivo(rutaRean, RegAnalisis::Longitud);
    QList<QByteArray> registros = archivo.readAll();
    bool hallado = false;
    // Records are decoded only to compare the jornada; those of other jornadas go back with their
    // original bytes. The first match is replaced.
    for (QByteArray &raw : registros) {
        if (RegAnalisis::decode(raw).Jornada == registro.Jornada) {
            raw = registro.encode();
            hallado = true;
            break;
        }
    }
    if (!hallado)
        registros.append(registro.encode());
    archivo.writeAll(registros);
}

void CopiarAPena(const QString &rutaNmp, int jornada, const std::array<qint64, NumListas> &cuentas)
{
    // The ending may be in either case; its four characters are then swapped for ".jrn" to find
    // the file beside it.
    if (!rutaNmp.endsWith(QStringLiteral(".nmp"), Qt::CaseInsensitive))
        throw Error(QStringLiteral("El archivo elegido no es una Peña (*.nmp)."));
    const QString rutaJrn = rutaNmp.left(rutaNmp.size() - 4) + QStringLiteral(".jrn");
    // The syndicate's header is settled with its days: one set.
    const GatedReading deUnaVez;
    DataFile::exists(rutaNmp);
    if (!DataFile::exists(rutaJrn))
        throw Error(QStringLiteral("No se encuentra el archivo de jornadas de la Peña: ") +
                    QDir::toNativeSeparators(rutaJrn));
    // The jornada is the record's position in the file, so this range also guards the index
    // jornada - 1 below.
    if (jornada < 1 || jornada > 70)
        throw Error(QStringLiteral("La Jornada nº ") + QString::number(jornada) +
                    QStringLiteral(" no se puede copiar a una Peña."));
    for (qint64 c : cuentas) {
        // The counts are stored as 16-bit signed numbers, whose largest value is 32767. All
        // refusals come before the write, so a refused copy leaves the file as it was.
        if (c > 32767)
            throw Error(QStringLiteral(
                "El número de aciertos es demasiado grande para guardarlo en la Peña."));
    }
    RecordFile archivo(rutaJrn, RegJornadaPena::Longitud);
    QList<QByteArray> registros = archivo.readAll();
    // The byte length is compared as well as the number of records, so a file with extra bytes at
    // the end is refused rather than rewritten.
    if (registros.size() != 70 || DataFile(rutaJrn).size() != 70LL * RegJornadaPena::Longitud)
        throw Error(QStringLiteral("El archivo de jornadas de la Peña está dañado: ") +
                    QDir::toNativeSeparators(rutaJrn));
    QByteArray &raw = registros[jornada - 1];
    RegJornadaPena r = RegJornadaPena::decode(raw);
    for (int k = 0; k < NumListas; ++k)
        r.Acertadas[std::size_t(k)] = qint16(cuentas[std::size_t(k)]);
    // Only bytes 25 to 36 change, whatever the other fields held.
    const QByteArray nuevo = r.encode();
    // Six counts of two bytes fill the 12 bytes. raw refers into registros, so the list written
    // next includes the change.
    raw.replace(25, 12, nuevo.mid(25, 12));
    archivo.writeAll(registros);
}

} // namespace ComprobacionAciertos
