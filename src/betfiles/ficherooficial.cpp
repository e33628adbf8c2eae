/*
 * Builds, writes, reads and cross-checks a JSON bet file whose header carries counts, an amount
 * and an MD5 hash of six values. For writing, formar groups a source of columns into slips;
 * FormarBoletos collects them for Documento, while EscribirBoletos streams them behind a header
 * computed beforehand. For reading, Leer parses the text into a JsonBag tree and Recorrido copies
 * the known members into a Lectura. Contradictions between header and slips do not stop a reading;
 * CuentasDiscrepantes and Discrepancias report them afterwards.
 */
#include "ficherooficial.h"

#include "betfiles/md5.h"
#include "common/numberformat.h"
#include "common/win1252.h"
#include "platform/datafile.h"
#include "platform/number.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"
#include "season/jornadasquiniela.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace FicheroOficial {

namespace {

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

bool esSigno(char c)
{
    return c == '1' || c == 'X' || c == '2';
}

bool esGol(char c)
{
    return c == '0' || c == '1' || c == '2' || c == 'M';
}

// formar applies this before it copies a character into the slip's text, which is why that text
// can go into JSON without escaping.
bool esApuestaValida(const RegColumna &c)
{
    return std::all_of(c.Signos.begin(), c.Signos.end(), esSigno) && esGol(c.Pleno[0]) &&
           esGol(c.Pleno[1]);
}

// A header or slip value as text, the way a value shows as text.
QString comoTexto(const JsonValue &v)
{
    // The case numbers are positions in the JsonValue variant, so reordering its alternatives
    // breaks this switch and the one in comoEntero. Fifteen significant digits show a double 0.1
    // as "0.1" instead of its longer binary approximation.
    switch (v.index()) {
    case 1:
        return std::get<bool>(v) ? QStringLiteral("True") : QStringLiteral("False");
    case 2:
        return QString::number(std::get<qint16>(v));
    case 3:
        return QString::number(std::get<qint32>(v));
    case 4:
        return QString::number(std::get<qint64>(v));
    case 5:
        return QString::number(std::get<double>(v), 'g', 15);
    case 6:
        return std::get<QString>(v);
    default:
        return QString();
    }
}

[[noreturn]] void noNumero(const QString &nombre)
{
    throw Error(
        QStringLiteral("El archivo JSON no es correcto: el valor de \"%1\" no es un número.")
            .arg(nombre));
}

// A fraction rounds to the nearest whole number, a half to the even one.
qint64 comoEntero(const JsonValue &v, const QString &nombre, qint64 maximo)
{
    double d = 0;
    switch (v.index()) {
    case 2:
        d = std::get<qint16>(v);
        break;
    case 3:
        d = std::get<qint32>(v);
        break;
    case 4:
        d = double(std::get<qint64>(v));
        break;
    case 5:
        d = std::get<double>(v);
        break;
    case 6: {
        const QString texto = std::get<QString>(v).trimmed();
        bool ok = false;
        // The default locale has priority, so a text valid in both takes its meaning there; the C
        // locale is a second chance for a text the first one refuses.
        d = QLocale().toDouble(texto, &ok);
        if (!ok)
            d = QLocale::c().toDouble(texto, &ok);
        if (!ok)
            noNumero(nombre);
        break;
    }
    default:
        noNumero(nombre);
    }
    // NaN must be refused here: it compares false with everything and would slip through the range
    // test below.
    if (!std::isfinite(d))
        noNumero(nombre);
    d = std::nearbyint(d);
    // The lower bound is one further from zero, as in a signed type: with the qint32 maximum,
    // -2147483648 passes. Testing after rounding lets 2147483647.4 in as 2147483647. The caller
    // with a 64-bit field passes half the qint64 maximum, because the full one becomes 2^63 as a
    // double, and that value would pass the test and overflow the cast.
    if (d > double(maximo) || d < -double(maximo) - 1) {
        throw Error(QStringLiteral(
                        "El archivo JSON no es correcto: el valor de \"%1\" es demasiado grande.")
                        .arg(nombre));
    }
    return qint64(d);
}

// The narrow type the file's writers have always used, while the value fits it.
JsonValue entero16(qint32 v)
{
    if (v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max())
        return qint16(v);
    return v;
}

qint32 comoEntero32(const JsonValue &v, const QString &nombre)
{
    return qint32(comoEntero(v, nombre, std::numeric_limits<qint32>::max()));
}

// The order is part of the hash. Documento and TextoHash follow the same sequence, so a change
// here alone would make the hash computed on reading differ from the one written.
const std::array<QString, 6> NombresHash = {QStringLiteral("idJuego"),
                                            QStringLiteral("idSorteo"),
                                            QStringLiteral("idReceptor"),
                                            QStringLiteral("totalBoletos"),
                                            QStringLiteral("totalApuestasSencillas"),
                                            QStringLiteral("importeTotal")};

QString hashDe(const std::array<QString, 6> &textos)
{
    // The texts are joined with no separator: idJuego 2 and idSorteo "2024/007" begin the digest
    // text as "22024/007".
    QString texto;
    for (const QString &t : textos)
        texto += t;
    return MD5().DigestStrToHexStr(texto);
}

void leerCabecera(RegCabecera &c, const QString &nombre, const JsonValue &v)
{
    // Unknown members are ignored and an absent one leaves its field at the default. idSorteo is
    // cut or padded to exactly 8 characters, so "2024/7" gets two spaces; the hash does not use
    // this adjusted form but the text that Recorrido keeps.
    if (nombre == u"idJuego")
        c.idJuego = comoEntero32(v, nombre);
    else if (nombre == u"idSorteo")
        c.idSorteo = comoTexto(v).left(8).leftJustified(8, u' ');
    else if (nombre == u"idReceptor")
        c.idReceptor = comoEntero32(v, nombre);
    else if (nombre == u"totalBoletos")
        c.totalBoletos = comoEntero32(v, nombre);
    else if (nombre == u"totalApuestasSencillas")
        c.totalApuestasSencillas = comoEntero32(v, nombre);
    else if (nombre == u"importeTotal")
        c.importeTotal = comoEntero(v, nombre, std::numeric_limits<qint64>::max() / 2);
    else if (nombre == u"hash")
        c.hash = comoTexto(v);
}

void leerApuesta(RegBoleto &b, const QString &nombre, const JsonValue &v)
{
    // An element that lacks a member leaves that field of the slip at zero or empty, and an
    // unknown name is passed over.
    if (nombre == u"seqBoleto")
        b.seqBoleto = comoEntero32(v, nombre);
    else if (nombre == u"combinacion")
        b.combinacion = comoTexto(v);
    else if (nombre == u"importe")
        b.importe = comoEntero32(v, nombre);
    else if (nombre == u"numApuestas")
        b.numApuestas = comoEntero32(v, nombre);
    else if (nombre == u"tipoSorteo")
        b.tipoSorteo = comoEntero32(v, nombre);
    else if (nombre == u"metodo")
        b.metodo = comoEntero32(v, nombre);
}

// The walk of the tree: "cabecera" members go to the header wherever it stands; once
// "apuestas" is entered, the members of each array element go to the slip of that number.
class Recorrido
{
public:
    // Both arguments are kept by reference and must outlive the walk.
    Recorrido(Lectura &lectura, const Progreso &progreso) : m_l(lectura), m_progreso(progreso) {}

    // Walks depth first, calling itself for each nested object or array. elemento is the
    // zero-based place of this bag in the array that holds it, or -1 when it hangs from an object
    // or is the root; that is how a nameless array element finds its slip.
    void nodo(const QString &nombre, const JsonBag &bag, int elemento)
    {
        const bool esCabecera = nombre == u"cabecera";
        if (nombre == u"apuestas") {
            // The list gets its size before the children are visited, so each element finds a slip
            // to write into. The bounds test further down covers other arrays that may be longer
            // than this one.
            m_enApuestas = true;
            m_l.boletos.resize(bag.Count());
        }
        const int n = bag.Count();
        for (int i = 1; i <= n; ++i) {
            const JsonValue &v = bag.Item(i);
            if (const auto *hijo = std::get_if<JsonBagPtr>(&v)) {
                if (bag.IsArray())
                    nodo(QString(), **hijo, i - 1);
                else
                    nodo(bag.Name(i), **hijo, -1);
                continue;
            }
            // A plain value straight in an array has no name and carries nothing we read.
            if (bag.IsArray())
                continue;
            const QString miembro = bag.Name(i);
            if (esCabecera) {
                leerCabecera(m_l.cabecera, miembro, v);
                // The value is kept as the file holds it, apart from the converted field: a number
                // stored as the string "007" gives the field 7 but enters the hash as "007".
                const auto *n = std::find(NombresHash.begin(), NombresHash.end(), miembro);
                if (n != NombresHash.end())
                    textosHash[std::size_t(n - NombresHash.begin())] = comoTexto(v);
            } else if (m_enApuestas && elemento >= 0 && elemento < m_l.boletos.size())
                leerApuesta(m_l.boletos[elemento], miembro, v);
        }
        // Runs once for each object or array, the root included, after its children are done.
        if (m_progreso)
            m_progreso();
    }

    // The header's values as text, the way the hash digests them.
    std::array<QString, 6> textosHash;

private:
    Lectura &m_l;
    const Progreso &m_progreso;
    bool m_enApuestas = false;
};

} // namespace

qint64 CentimosApuesta(float precio)
{
    // Rounding removes the single-precision error: 0.1f is slightly above 0.1, and its 10.0000001
    // or so becomes 10 cents.
    return qRound64(double(precio) * 100);
}

qint64 BoletosNecesarios(qint64 apuestas)
{
    // Rounds up: 17 bets give (17 + 7) / 8 = 3 slips, 16 give 2 and 0 give 0.
    return (apuestas + ApuestasPorBoleto - 1) / ApuestasPorBoleto;
}

QString IdSorteo(int anio, int jornada)
{
    // Year 2024 and jornada 7 give "2024/007". With a four-digit year and a jornada of up to three
    // digits this is exactly the 8 characters that leerCabecera keeps.
    return QStringLiteral("%1/%2").arg(anio).arg(jornada, 3, 10, QLatin1Char('0'));
}

std::optional<qint32> LeerReceptor(QStringView texto)
{
    constexpr qsizetype MinCifras = 5;
    constexpr qsizetype MaxCifras = 9;
    // The limits count the typed characters, leading zeros included. Nine digits reach at most
    // 999999999, which fits a qint32.
    if (texto.size() < MinCifras || texto.size() > MaxCifras)
        return std::nullopt;
    return readNumber(texto);
}

bool JornadaValida(int jornada)
{
    return jornadasquiniela::jornadaValida(jornada);
}

bool AnioValido(int anio)
{
    // Dates are kept from 1900 on; five digits would not fit the draw's "aaaa/jjj".
    return anio >= 1900 && anio <= 9999;
}

namespace {

// Forms the slips of the source in order and hands each to `cerrado` as it closes: its number,
// its "combinacion" (ASCII, valid until the next slip) and its bets.
template <class Cerrado>
void formar(const FuenteColumnas &fuente, bool soloJugadas, Cerrado &&cerrado)
{
    RegColumna c;
    qint64 jugadas = 0;
    qint64 boletos = 0;
    int k = 0;
    // ".k=" and 14 signs joined by "," a bet, then ":" and the goals: 30 x 8 + 4 characters.
    char texto[30 * ApuestasPorBoleto + 4];
    int largo = 0;
    std::array<char, 2> pleno{};
    // The order of steps matters: the slip number goes up first, so slips count from 1; cerrado
    // then sees the text and k while they are still filled; only afterwards are k and largo reset
    // for the next slip.
    auto cerrar = [&] {
        const char fin[] = {':', pleno[0], '-', pleno[1]};
        std::memcpy(texto + largo, fin, 4);
        largo += 4;
        ++boletos;
        cerrado(boletos, QLatin1StringView(texto, largo), k);
        k = 0;
        largo = 0;
    };
    while (fuente(c)) {
        if (soloJugadas && !c.jugada())
            continue;
        // Only columns that pass the filter are counted, so the number in the error message is the
        // place among the bets, not among all the columns of the source.
        ++jugadas;
        if (!esApuestaValida(c)) {
            throw Error(QStringLiteral("La apuesta %1 no es válida: debe tener 14 signos 1, X o 2 "
                                       "y el Pleno al 15 a goles 0, 1, 2 o M.")
                            .arg(jugadas));
        }
        // Tested only when a new slip would open, so the last permitted slip can still fill up:
        // 65535 x 8 = 524280 bets pass and the next one is refused.
        if (k == 0 && boletos == MaxBoletos)
            throw Error(QStringLiteral(
                "El número máximo de boletos permitidos en el fichero es de 65.535"));
        ++k;
        texto[largo++] = '.';
        // A single digit is enough only while ApuestasPorBoleto stays below 10. The 30 characters
        // a bet takes in the buffer rest on it too: 3 for the prefix, 14 signs and 13 commas.
        texto[largo++] = char('0' + k);
        texto[largo++] = '=';
        for (int i = 0; i < 14; ++i) {
            if (i > 0)
                texto[largo++] = ',';
            texto[largo++] = c.Signos[std::size_t(i)];
        }
        // The slip's text has one pair of goals, written by cerrar at the end; it is the pair of
        // the last bet added.
        pleno = c.Pleno;
        if (k == ApuestasPorBoleto)
            cerrar();
    }
    // Closes a slip that is only partly full: of 17 bets, the last one is delivered here with k =
    // 1. An empty source closes nothing.
    if (k > 0)
        cerrar();
}

// Thrown through the slip loop when the caller asks to stop.
struct Detenido
{
};

void anadirEntero(QByteArray &out, qint64 v)
{
    // A qint64 needs at most 20 characters, sign included, so to_chars always has room and its
    // error code need not be looked at.
    char digitos[24];
    const auto r = std::to_chars(digitos, digitos + sizeof digitos, v);
    out.append(digitos, r.ptr - digitos);
}

// A slip's element of "apuestas" as Documento and Bytes write it.
void anadirBoleto(QByteArray &out, qint64 seq, QLatin1StringView combinacion, qint32 importe,
                  int apuestas)
{
    // Member names, their order and the absence of spaces must match what Documento and Bytes give
    // for a slip, so a change in one has to be made in the other. The fixed 1 for tipoSorteo and
    // metodo is the value FormarBoletos sets.
    out.append("{\"seqBoleto\":");
    anadirEntero(out, seq);
    out.append(",\"combinacion\":\"");
    out.append(combinacion.data(), combinacion.size());
    out.append("\",\"importe\":");
    anadirEntero(out, importe);
    out.append(",\"numApuestas\":");
    anadirEntero(out, apuestas);
    out.append(",\"tipoSorteo\":1,\"metodo\":1}");
}

} // namespace

QList<RegBoleto> FormarBoletos(const FuenteColumnas &fuente, bool soloJugadas,
                               qint64 centimosApuesta, const Progreso &progreso)
{
    QList<RegBoleto> boletos;
    formar(fuente, soloJugadas, [&](qint64 seq, QLatin1StringView texto, int k) {
        RegBoleto b;
        b.seqBoleto = qint32(seq);
        // texto is a view of formar's buffer, which the next slip overwrites; the assignment makes
        // the copy that the list needs.
        b.combinacion = texto;
        // The product is computed in 64 bits and then narrowed: 8 bets at 75 cents give 600.
        b.importe = qint32(k * centimosApuesta);
        b.numApuestas = k;
        b.tipoSorteo = 1;
        b.metodo = 1;
        boletos.append(std::move(b));
        if (progreso)
            progreso();
    });
    return boletos;
}

RegCabecera CabeceraPara(int anio, int jornada, qint32 idReceptor, qint64 apuestas,
                         qint64 centimosApuesta)
{
    RegCabecera c;
    c.idJuego = 2;
    c.idSorteo = IdSorteo(anio, jornada);
    c.idReceptor = idReceptor;
    // Predicts how many slips formar will close, before any column is read: 20 bets give 3 slips,
    // of 8, 8 and 4.
    c.totalBoletos = qint32(BoletosNecesarios(apuestas));
    c.totalApuestasSencillas = qint32(apuestas);
    c.importeTotal = apuestas * centimosApuesta;
    return c;
}

bool EscribirBoletos(const QString &ruta, RegCabecera &cabecera, const FuenteColumnas &fuente,
                     bool soloJugadas, qint64 centimosApuesta, const AvanceDetenible &avance)
{
    // The header and the frame come from the document writer itself; only the slips, whose
    // texts need no escaping, are written here.
    QByteArray marco = Bytes(*Documento(cabecera, {}));
    // A document without slips ends in "[]}}". Cutting the last three characters leaves the frame
    // open just after the bracket, and the cut part goes back in after the last slip. This holds
    // only while "apuestas" is the last member that Documento adds. Building the frame also sets
    // cabecera.hash, before the file is opened.
    const QByteArray fin = marco.right(3);
    marco.chop(3);
    Q_ASSERT(marco.endsWith('[') && fin == "]}}");

    SaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(
            withReason(QStringLiteral("No se pudo crear el archivo %1.").arg(mostrada(ruta)), f));
    const auto fallo = [&] {
        return Error(withReason(
            QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(ruta)), f));
    };
    constexpr qsizetype Bloque = 1 << 16;
    QByteArray bloque = std::move(marco);
    // An element stays under 512 bytes, at most 244 of them its combinacion, so the first block
    // can cross the threshold without outgrowing the reserve.
    bloque.reserve(Bloque + 512);
    const auto volcar = [&] {
        if (f.write(bloque) != bloque.size())
            throw fallo();
        bloque.clear();
    };
    qint64 apuestas = 0;
    bool detenido = false;
    const auto noCoinciden = [] {
        return Error(QStringLiteral(
            "Las apuestas de las columnas no coinciden con las de la cabecera del archivo"));
    };
    try {
        formar(fuente, soloJugadas, [&](qint64 seq, QLatin1StringView texto, int k) {
            apuestas += k;
            // Checked at each slip, so a source with too many bets is refused as soon as it
            // exceeds the header's count. One with too few shows only once the source is
            // exhausted, in the test after the loop. Both tests come before commit.
            if (apuestas > cabecera.totalApuestasSencillas)
                throw noCoinciden();
            // The comma goes before every slip but the first, so none is left hanging before the
            // closing bracket.
            if (seq > 1)
                bloque.append(',');
            anadirBoleto(bloque, seq, texto, qint32(k * centimosApuesta), k);
            if (bloque.size() >= Bloque)
                volcar();
            // avance is asked after each slip, whether or not a block was written. formar offers
            // its callback no way to end the loop, so an exception leaves it; the catch below
            // takes only Detenido, and an Error goes on to the caller.
            if (avance && avance(seq))
                throw Detenido{};
        });
    } catch (const Detenido &) {
        detenido = true;
    }
    if (detenido) {
        f.cancelWriting();
        return false;
    }
    if (apuestas != cabecera.totalApuestasSencillas)
        throw noCoinciden();
    bloque.append(fin);
    volcar();
    if (!f.commit())
        throw fallo();
    return true;
}

RegCabecera CabeceraNueva(int anio, int jornada, qint32 idReceptor, const QList<RegBoleto> &boletos,
                          qint64 centimosApuesta)
{
    RegCabecera c;
    c.idJuego = 2;
    c.idSorteo = IdSorteo(anio, jornada);
    c.idReceptor = idReceptor;
    c.totalBoletos = qint32(boletos.size());
    qint64 apuestas = 0;
    // Added up from the slips instead of taken as eight apiece, because the last one may be partly
    // full: 8, 8 and 4 give 20.
    for (const RegBoleto &b : boletos)
        apuestas += b.numApuestas;
    c.totalApuestasSencillas = qint32(apuestas);
    c.importeTotal = apuestas * centimosApuesta;
    return c;
}

QString TextoHash(const RegCabecera &c)
{
    // Must keep the order of NombresHash. For example 2, "2024/007", 1234, 3, 20 and 1500 give
    // "22024/00712343201500".
    return QString::number(c.idJuego) + c.idSorteo + QString::number(c.idReceptor) +
           QString::number(c.totalBoletos) + QString::number(c.totalApuestasSencillas) +
           QString::number(c.importeTotal);
}

JsonBagPtr Documento(RegCabecera &cabecera, const QList<RegBoleto> &boletos)
{
    auto raiz = JsonBag::create();
    // The trailing underscore is needed because asm is a C++ keyword.
    auto asm_ = raiz->AddNewObject(QStringLiteral("asm"));
    auto cab = asm_->AddNewObject(QStringLiteral("cabecera"));
    const QString nombres[] = {QStringLiteral("idJuego"),
                               QStringLiteral("idSorteo"),
                               QStringLiteral("idReceptor"),
                               QStringLiteral("totalBoletos"),
                               QStringLiteral("totalApuestasSencillas"),
                               QStringLiteral("importeTotal")};
    cab->setItem(nombres[0], entero16(cabecera.idJuego));
    cab->setItem(nombres[1], cabecera.idSorteo);
    cab->setItem(nombres[2], cabecera.idReceptor);
    cab->setItem(nombres[3], cabecera.totalBoletos);
    cab->setItem(nombres[4], cabecera.totalApuestasSencillas);
    cab->setItem(nombres[5], cabecera.importeTotal);
    // The hash is taken from the values as the document holds them.
    std::array<QString, 6> textos;
    for (std::size_t i = 0; i < textos.size(); ++i)
        textos[i] = comoTexto(cab->Item(nombres[i]));
    cabecera.hash = hashDe(textos);
    cab->setItem(QStringLiteral("hash"), cabecera.hash);

    auto lista = asm_->AddNewArray(QStringLiteral("apuestas"));
    // anadirBoleto spells out these same members by hand in this order, so the two have to change
    // together.
    for (const RegBoleto &b : boletos) {
        auto e = lista->AddNewObject();
        e->setItem(QStringLiteral("seqBoleto"), b.seqBoleto);
        e->setItem(QStringLiteral("combinacion"), b.combinacion);
        e->setItem(QStringLiteral("importe"), b.importe);
        e->setItem(QStringLiteral("numApuestas"), entero16(b.numApuestas));
        e->setItem(QStringLiteral("tipoSorteo"), entero16(b.tipoSorteo));
        e->setItem(QStringLiteral("metodo"), entero16(b.metodo));
    }
    return raiz;
}

QByteArray Bytes(const JsonBag &documento)
{
    return toWindows1252(documento.JSON());
}

void Escribir(const QString &ruta, const QByteArray &bytes)
{
    SaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(
            withReason(QStringLiteral("No se pudo crear el archivo %1.").arg(mostrada(ruta)), f));
    // commit runs only if every byte was accepted; after a short write it is skipped and the
    // target is not replaced.
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw Error(withReason(
            QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(ruta)), f));
}

bool Leer(QByteArrayView bytes, Lectura &lectura, const Progreso &progreso)
{
    if (bytes.isEmpty())
        return false;
    // Parsing and walking fill a local Lectura. An exception on the way never reaches the move at
    // the end, so the caller's object is either fully replaced or left alone.
    Lectura nueva;
    nueva.arbol = JsonBag::create();
    nueva.arbol->setJSON(fromWindows1252(bytes));
    Recorrido recorrido(nueva, progreso);
    recorrido.nodo(QString(), *nueva.arbol, -1);
    // A header member the file lacks counts as empty text in this hash. Nothing is compared here;
    // that is left to Discrepancias.
    nueva.hashCalculado = hashDe(recorrido.textosHash);
    lectura = std::move(nueva);
    return true;
}

bool LeerArchivo(const QString &ruta, Lectura &lectura, const Progreso &progreso)
{
    DataFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)));
    // Tested before readAll, so an oversized file is refused without being loaded.
    if (f.size() > TamanoMaximo)
        throw Error(
            QStringLiteral("El archivo es demasiado grande para ser un archivo oficial JSON."));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(ruta)));
    return Leer(bytes, lectura, progreso);
}

QList<RegColumna> Columnas(QStringView t)
{
    QList<RegColumna> out;
    const qsizetype n = t.size();
    // The goals are taken from positions n - 3 and n - 1, which need three characters to exist;
    // the ending ":1-M" gives '1' and 'M' and passes over the dash.
    if (n < 3)
        return out;
    // Positions below are 0-based: the sign i of a bet whose "=" is at p stands at p + 1 + 2i.
    std::array<char, 2> pleno = {toWindows1252(char32_t(t[n - 3].unicode())),
                                 toWindows1252(char32_t(t[n - 1].unicode()))};
    qsizetype p = 0;
    while (p < n) {
        const QChar c = t[p];
        if (c == u':')
            break;
        if (c != u'=') {
            ++p;
            continue;
        }
        // The last sign stands at p + 27 and must lie inside the text. In a slip as written here
        // the first "=" is at 2 and its signs at 3, 5 ... 29, so at least 30 characters are
        // needed. A bet cut short ends the search and is not added.
        if (p + 27 >= n)
            break;
        RegColumna col;
        for (int i = 0; i < 14; ++i)
            col.Signos[std::size_t(i)] = toWindows1252(char32_t(t[p + 1 + 2 * i].unicode()));
        col.Pleno = pleno;
        col.Estado = '0';
        out.append(col);
        // Lands just after the last sign: from 2 to 30, which is the "." of the next bet or the
        // closing ":".
        p += 28;
    }
    return out;
}

QStringList CuentasDiscrepantes(const Lectura &l)
{
    const RegCabecera &c = l.cabecera;
    qint64 apuestas = 0;
    qint64 importe = 0;
    for (const RegBoleto &b : l.boletos) {
        // The bets are counted from the signs written in each combinacion, not from numApuestas.
        // Both totals are 64-bit, since many 32-bit amounts may be added.
        apuestas += Columnas(b.combinacion).size();
        importe += b.importe;
    }
    // Serves only the message; the amounts are compared in whole cents, so rounding cannot produce
    // a difference.
    const auto euros = [](qint64 centimos) {
        return formatNumber(double(centimos) / 100.0, u"#,##0.#0");
    };
    QStringList d;
    if (c.totalBoletos != l.boletos.size())
        d << QStringLiteral("la cabecera dice %1 boletos y el archivo tiene %2")
                 .arg(c.totalBoletos)
                 .arg(l.boletos.size());
    if (c.totalApuestasSencillas != apuestas)
        d << QStringLiteral("la cabecera dice %1 apuestas y los boletos tienen %2")
                 .arg(c.totalApuestasSencillas)
                 .arg(apuestas);
    if (c.importeTotal != importe)
        d << QStringLiteral("la cabecera dice un importe de %1 euros y los boletos suman %2 euros")
                 .arg(euros(c.importeTotal), euros(importe));
    return d;
}

QStringList Discrepancias(const Lectura &l)
{
    QStringList d = CuentasDiscrepantes(l);
    // A blank hash gets its own phrase instead of being reported as a mismatch. The comparison
    // ignores case because hexadecimal digits may be written either way.
    if (l.cabecera.hash.trimmed().isEmpty())
        d << QStringLiteral("la cabecera no tiene hash");
    else if (l.cabecera.hash.compare(l.hashCalculado, Qt::CaseInsensitive) != 0)
        d << QStringLiteral("el hash guardado no corresponde a los datos de la cabecera");
    return d;
}

QString PlenoUnico(const QList<RegBoleto> &boletos)
{
    QString primero;
    QString respuesta;
    for (const RegBoleto &b : boletos) {
        const QString &t = b.combinacion;
        if (t.size() < 3)
            continue;
        const QString pleno = QString(t[t.size() - 3]) + t[t.size() - 1];
        // An empty respuesta doubles as the sign that no pair has been seen yet. The first pair
        // becomes the reference, and the first that differs from it settles the answer without
        // looking at the rest.
        if (respuesta.isEmpty()) {
            primero = pleno;
            respuesta = QStringLiteral("SI");
        } else if (pleno != primero) {
            return QStringLiteral("NO");
        }
    }
    return respuesta;
}

} // namespace FicheroOficial
