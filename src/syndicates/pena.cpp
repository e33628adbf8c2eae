/*
 * Keeps a syndicate's header, members and stakes in its record files, and makes, checks, copies
 * and imports them. Nothing is held between calls: each works from raiz, the common stem of the
 * files, and reads what it needs again. A change to the members looks the name up, alters a list
 * in memory and, where exact cents are involved, commits the members file and the companion in one
 * RecordFileSet so that they agree. Expected refusals, such as a name already taken, come back as
 * enum values; files that fail are thrown as Error.
 */
#include "pena.h"

#include "common/precioapuesta.h"
#include "common/recordfile.h"
#include "platform/datafile.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/gatedread.h"
#include "platform/savefile.h"
#include "platform/systemreason.h"
#include "syndicates/ordennombres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <tuple>

namespace pena {

// Cuts only the plain blank U+0020, unlike trimmed(), so a tab or line break at either end stays.
// Text that is all blanks gives an empty string, as b runs up to e.
QString SinBlancos(const QString &texto)
{
    qsizetype b = 0;
    qsizetype e = texto.size();
    while (b < e && texto[b] == u' ')
        ++b;
    while (e > b && texto[e - 1] == u' ')
        --e;
    return texto.mid(b, e - b);
}

namespace {

// The fields a form's boxes show, in the order of the boxes.
constexpr auto CamposCabecera = std::make_tuple(
    &RegPena::Nombre, &RegPena::NombreReducido, &RegPena::Direccion, &RegPena::CP, &RegPena::Ciudad,
    &RegPena::Provincia, &RegPena::Telefono, &RegPena::Titular, &RegPena::Email, &RegPena::Web);
// This order is the order of TextosParticipe: text 0 is the name, which the checks for a taken
// name rely on, and formularioImportado lays its rows out to match.
constexpr auto CamposParticipe = std::make_tuple(
    &RegParticipe::Apostante, &RegParticipe::Domicilio, &RegParticipe::Ciudad, &RegParticipe::CP,
    &RegParticipe::Provincia, &RegParticipe::Telefono1, &RegParticipe::Telefono2,
    &RegParticipe::Email, &RegParticipe::Cuenta, &RegParticipe::DNI);

template <class Registro, std::size_t N, class Campos>
void ponerTextos(Registro &r, const std::array<QString, N> &textos, const Campos &campos)
{
    // The fold over the comma runs left to right, so the k-th text lands in the k-th field of the
    // tuple. The array needs at least as many texts as the tuple has fields.
    std::apply(
        [&](auto... campo) {
            std::size_t k = 0;
            ((r.*campo = textos[k++]), ...);
        },
        campos);
}

template <class Registro, class Campos> auto textosDe(const Registro &r, const Campos &campos)
{
    // The array's size comes from the number of fields in the tuple, so a field added there
    // changes the type returned.
    return std::apply(
        [&](auto... campo) {
            return std::array<QString, sizeof...(campo)>{(r.*campo).trimmed()...};
        },
        campos);
}

} // namespace

// ---------------------------------------------------------------- creation and header

bool NombreReducidoValido(const QString &nombreReducido)
{
    if (nombreReducido.isEmpty() || nombreReducido.size() > LongitudNombreReducido)
        return false;
    // Only unaccented lower case letters pass, as the name becomes the stem of the files: a
    // capital, a digit, a blank or an "ñ" refuses it.
    return std::all_of(nombreReducido.begin(), nombreReducido.end(),
                       [](QChar c) { return c >= u'a' && c <= u'z'; });
}

RegPena CabeceraDe(const TextosCabecera &t, const QString &temporada)
{
    RegPena r;
    r.Temporada = temporada;
    ponerTextos(r, t, CamposCabecera);
    return r;
}

TextosCabecera TextosDe(const RegPena &r)
{
    // Temporada is not among these texts, so a header rebuilt from them through CabeceraDe has to
    // be given its season again.
    return textosDe(r, CamposCabecera);
}

bool ExistePena(const QString &raiz)
{
    // A creation cut short is no syndicate: it is undone before the name is looked at.
    const GatedReading deUnaVez;
    // The answer is not used: the call is made because looking for a file settles a save that was
    // cut short, and a creation writes the header and the jornadas together.
    DataFile::exists(ArchivoJornadas(raiz));
    // A link, a fifo or a folder at the header's place is no syndicate: creating one there
    // refuses it, naming it and what stands there.
    const QString cabecera = ArchivoCabecera(raiz);
    return DataFile::exists(cabecera) && QFileInfo(cabecera).isFile() &&
           !isLinkInDataFolder(cabecera);
}

RegPena LeerCabecera(const QString &raiz)
{
    const RegPena cabecera = readRecord<RegPena>(ArchivoCabecera(raiz), 1);
    // The short name is the files' name: a header under another name is not this syndicate's.
    const QString corto = cabecera.NombreReducido.trimmed();
    // The comparison minds case. A header naming "otra" in files whose stem is "lapena" is
    // reported as damaged, rather than shown as the syndicate's own.
    if (corto != QFileInfo(raiz).fileName())
        throwDamaged(
            ArchivoCabecera(raiz),
            QStringLiteral("su nombre reducido \"%1\" no es el de sus archivos").arg(corto));
    return cabecera;
}

void EscribirCabecera(const QString &raiz, const RegPena &cabecera)
{
    // The file is this one record, which LeerCabecera reads as record 1. The header's
    // NombreReducido has to be the file name of raiz, or the next LeerCabecera throws.
    writeRecords(ArchivoCabecera(raiz), QList<RegPena>{cabecera});
}

void CrearPena(const QString &raiz, const RegPena &cabecera)
{
    RegJornadaPena vacia;
    vacia.Temporada = cabecera.Temporada;
    // A header without its jornadas would be half a syndicate that blocks its own name.
    RecordFileSet conjunto;
    conjunto.add(ArchivoCabecera(raiz), QList<RegPena>{cabecera});
    // Every jornada gets its record from the start, carrying the season and nothing else, so that
    // record n is jornada n. The members file is not made here; AbrirParticipes makes it when it
    // is wanted.
    conjunto.add(ArchivoJornadas(raiz), QList<RegJornadaPena>(Jornadas, vacia));
    conjunto.commit();
}

void ComprobarArchivos(const QString &raiz)
{
    // What is read here is dropped: the calls are made for what they throw, such as the mismatch
    // of names that LeerCabecera finds.
    LeerCabecera(raiz);
    readRecords<RegJornadaPena>(ArchivoJornadas(raiz));
    readRecords<RegParticipe>(ArchivoParticipes(raiz));
}

RegJornadaPena LeerJornada(const QString &raiz, int jornada)
{
    const QList<RegJornadaPena> jornadas = readRecords<RegJornadaPena>(ArchivoJornadas(raiz));
    // A jornada past the end of the file is one never saved and reads as an empty record, while
    // one below 1 can't exist and throws. With 40 records, 41 gives the empty record and 0 the
    // error.
    if (jornada > jornadas.size())
        return RegJornadaPena{};
    if (jornada < 1)
        throwNoRecord(ArchivoJornadas(raiz), jornada);
    return jornadas[jornada - 1];
}

// ---------------------------------------------------------------- members

QList<RegParticipe> AbrirParticipes(const QString &raiz)
{
    const QString ruta = ArchivoParticipes(raiz);
    // Settled before it is looked for (the look passes the gate): between the two renames of a
    // cut save the file is not there, and an empty one made in its place would stand over the
    // kept members.
    if (!DataFile::exists(ruta)) {
        DataFile archivo(ruta);
        // Opening to read and write is what creates the empty file. The handle goes at the end of
        // the block, before readRecords opens the file again.
        if (!archivo.open(QIODevice::ReadWrite)) {
            throw Error(withReason(QStringLiteral("No se pudo abrir el archivo %1.")
                                       .arg(QDir::toNativeSeparators(ruta)),
                                   archivo));
        }
    }
    return readRecords<RegParticipe>(ruta);
}

// Decides whether a name is taken, with outer blanks and case aside, so "Ana " and "ANA" are one
// member. BuscarApostante is stricter and would not find "Ana" when asked for "ANA".
bool MismoApostante(const QString &a, const QString &b)
{
    return SinBlancos(a).toUpper() == SinBlancos(b).toUpper();
}

// The stored name is trimmed but nombre is not, so it has to come trimmed already. The first match
// wins, and -1 means there is none.
int BuscarApostante(const QList<RegParticipe> &participes, const QString &nombre)
{
    for (qsizetype i = 0; i < participes.size(); ++i) {
        if (participes[i].Apostante.trimmed() == nombre)
            return int(i);
    }
    return -1;
}

// Touches only the fields of the form: the stakes and Temporada stay as they were, which lets
// ModificarParticipe use it on a member that already has stakes.
void PonerTextos(RegParticipe &p, const TextosParticipe &t)
{
    ponerTextos(p, t, CamposParticipe);
}

TextosParticipe TextosDe(const RegParticipe &p)
{
    return textosDe(p, CamposParticipe);
}

namespace {

// Whether a member other than the one at excluido already has the name.
bool NombreOcupado(const QList<RegParticipe> &participes, const QString &nombre, int excluido)
{
    // Compared as it would be stored: two names that differ past the field's end are one.
    const QString guardado = decltype(RegParticipe::Apostante)(nombre).text();
    // For a new member excluido is -1, which matches no index. For a change it is the member's own
    // place, so that altering only the case of its name is not refused.
    for (qsizetype i = 0; i < participes.size(); ++i) {
        if (i != excluido && MismoApostante(participes[i].Apostante.text(), guardado))
            return true;
    }
    return false;
}

bool TieneCuotas(const RegParticipe &p)
{
    // Jugado is indexed by jornada number, so slot 0 belongs to no jornada and is left out.
    return std::any_of(p.Jugado.begin() + 1, p.Jugado.end(), [](float v) { return v > 0; });
}

} // namespace

namespace {

// The members file with the new members after the others. Amounts the companion still keeps
// under a new member's name are of a member gone (removed by a program that knows only the
// record files, or by an earlier release): they go in the same set, never to be taken for the
// new member's.
void EscribirParticipesNuevos(const QString &raiz, const QList<RegParticipe> &participes,
                              const QList<RegParticipe> &nuevos)
{
    ImportesExactos importes = LeerImportes(raiz);
    bool quitados = false;
    if (importes.motivo().isEmpty()) {
        // quitar has to stay on the left of the ||: on the right it would be skipped once one
        // member had amounts, and the later members' leftovers would remain.
        for (const RegParticipe &p : nuevos)
            quitados = importes.quitar(p.Apostante) || quitados;
    }
    // With nothing taken out the companion still stands as it is, so the members file can be
    // written alone: one member is appended, several are written with the whole list.
    if (!quitados) {
        if (nuevos.size() == 1)
            appendRecord(ArchivoParticipes(raiz), nuevos[0]);
        else
            writeRecords(ArchivoParticipes(raiz), participes + nuevos);
        return;
    }
    const QList<RegParticipe> todos = participes + nuevos;
    RecordFileSet conjunto;
    conjunto.add(ArchivoParticipes(raiz), todos);
    // The list is handed over because the file on disk still holds the old members until the
    // commit.
    AnadirImportes(conjunto, raiz, importes, std::nullopt, todos);
    conjunto.commit();
}

} // namespace

Resultado AnadirParticipe(const QString &raiz, const QString &temporada,
                          const TextosParticipe &textos)
{
    const QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    // The name is checked before anything is written, so a refusal leaves the files as they were.
    if (NombreOcupado(participes, textos[0], -1))
        return Resultado::Existe;
    RegParticipe nuevo;
    nuevo.Temporada = temporada;
    PonerTextos(nuevo, textos);
    EscribirParticipesNuevos(raiz, participes, {nuevo});
    return Resultado::Hecho;
}

Resultado ModificarParticipe(const QString &raiz, const QString &nombre,
                             const TextosParticipe &textos)
{
    const QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    const int i = BuscarApostante(participes, nombre);
    if (i < 0)
        return Resultado::NoEncontrado;
    if (NombreOcupado(participes, textos[0], i))
        return Resultado::Existe;
    QList<RegParticipe> cambiados = participes;
    PonerTextos(cambiados[i], textos);
    ImportesExactos importes = LeerImportes(raiz);
    // The amounts are moved before ajustar runs: it drops those that belong to no member in the
    // list, and the ones still under the old name would be lost.
    importes.renombrar(participes[i].Apostante, cambiados[i].Apostante);
    importes.ajustar(cambiados);
    RecordFileSet conjunto;
    conjunto.add(ArchivoParticipes(raiz), cambiados);
    AnadirImportes(conjunto, raiz, importes, std::nullopt, cambiados);
    conjunto.commit();
    return Resultado::Hecho;
}

Resultado EliminarParticipe(const QString &raiz, const QString &nombre)
{
    const QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    const int i = BuscarApostante(participes, nombre);
    if (i < 0)
        return Resultado::NoEncontrado;
    // One stake above 0 in any jornada is enough to refuse the removal.
    if (TieneCuotas(participes[i]))
        return Resultado::ConCuotas;
    // The member's exact amounts (its shares of past jornadas) go with it, in one set, so that
    // no member who takes the name later finds them.
    ImportesExactos importes = LeerImportes(raiz);
    // The set is needed only when the companion was read sound and did hold amounts under this
    // name; otherwise the record alone is removed below.
    if (importes.motivo().isEmpty() && importes.quitar(participes[i].Apostante)) {
        QList<RegParticipe> quedan = participes;
        quedan.removeAt(i);
        RecordFileSet conjunto;
        conjunto.add(ArchivoParticipes(raiz), quedan);
        AnadirImportes(conjunto, raiz, importes, std::nullopt, quedan);
        conjunto.commit();
        return Resultado::Hecho;
    }
    // Records count from 1, so list index i is record i + 1.
    RecordFile(ArchivoParticipes(raiz), RegParticipe::Longitud)
        .removeRecord(i + 1, ArchivoParticipesTemporal(raiz));
    return Resultado::Hecho;
}

QList<FilaParticipe> FilasOrdenadas(const QList<RegParticipe> &participes,
                                    const ImportesExactos &importes)
{
    QList<FilaParticipe> filas;
    filas.reserve(participes.size());
    for (const RegParticipe &p : participes) {
        FilaParticipe fila{p.Apostante.trimmed(), {}};
        // Slot j holds jornada j's stake as in the record, the exact cents where they are kept and
        // the float to the nearest cent elsewhere.
        for (int j = 0; j < int(fila.jugado.size()); ++j)
            fila.jugado[j] = importes.jugado(p, j).value_or(CentimosDe(p.Jugado[j]));
        filas.append(fila);
    }
    // AntesEnNombre ties only for identical names, and the stable sort leaves those in file order.
    std::stable_sort(filas.begin(), filas.end(),
                     [](const FilaParticipe &a, const FilaParticipe &b) {
                         return AntesEnNombre(a.nombre, b.nombre);
                     });
    return filas;
}

// ---------------------------------------------------------------- stakes

int ValorJornada(const QString &texto)
{
    // Reads the leading digits and stops at the first other character: "12a" gives 12, and an
    // empty text or "abc" gives 0.
    const QString t = SinBlancos(texto);
    int valor = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            break;
        // The cap keeps a long run of digits from overflowing the int: the largest step is 1000000
        // * 10 + 9, which still fits, and the result is far past any jornada.
        valor = std::min(valor * 10 + (c.unicode() - u'0'), 1000000);
    }
    return valor;
}

std::optional<qint64> ValorImporte(const QString &texto)
{
    return LeerImporte(texto).centimos;
}

FalloCuotas ComprobarCuotas(bool apostanteElegido, const QString &importe, const QString &primera,
                            const QString &ultima)
{
    if (!apostanteElegido)
        return FalloCuotas::SinApostante;
    // A lone comma counts as no amount typed, not as a wrong one.
    if (importe.trimmed().isEmpty() || importe == QLatin1String(","))
        return FalloCuotas::SinImporte;
    if (!ValorImporte(importe))
        return FalloCuotas::ImporteNoValido;
    if (primera.isEmpty())
        return FalloCuotas::SinPrimera;
    const int desde = ValorJornada(primera);
    const int hasta = ValorJornada(ultima);
    // The order of the checks decides the message: 80 to 75 is FinalMenor, 80 to 90 PrimeraMayor,
    // and 70 to 71 UltimaMayor. An empty last jornada reads as 0, so 5 to nothing is FinalMenor
    // too.
    if (desde > hasta)
        return FalloCuotas::FinalMenor;
    if (desde > Jornadas)
        return FalloCuotas::PrimeraMayor;
    if (hasta > Jornadas)
        return FalloCuotas::UltimaMayor;
    return FalloCuotas::Ninguno;
}

QString NumeroSimple(qint64 centimos)
{
    // The subtraction is done unsigned because the lowest qint64 has no positive counterpart, and
    // negating it would overflow.
    const quint64 valor = centimos < 0 ? 0 - quint64(centimos) : quint64(centimos);
    QString texto = (centimos < 0 ? QStringLiteral("-") : QString()) + QString::number(valor / 100);
    // A zero in the last place is left off, but one in the tenths is kept: 1200 gives "12", 1250
    // gives "12,5" and 1205 gives "12,05".
    if (const quint64 resto = valor % 100; resto != 0) {
        texto += u',' + QString::number(resto / 10);
        if (resto % 10 != 0)
            texto += QString::number(resto % 10);
    }
    return texto;
}

bool IntroducirCuotas(const QString &raiz, const QString &nombre, qint64 centimos, int primera,
                      int ultima, const AvisosCuotas &avisos)
{
    QList<RegParticipe> participes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    const int i = BuscarApostante(participes, nombre);
    if (i < 0)
        return false;
    if (centimos < 0)
        throw Error(QStringLiteral("El importe %1 no es válido.").arg(NumeroSimple(centimos)));
    ImportesExactos importes = LeerImportes(raiz);
    RegParticipe &participe = participes[i];
    // The range is cut to real jornadas, so a first jornada of 0, which ComprobarCuotas lets
    // through, starts at 1.
    for (int j = std::max(primera, 1); j <= std::min(ultima, Jornadas); ++j) {
        if (LeerJornada(raiz, j).Cerrada) {
            avisos.cerrada(j);
            continue;
        }
        if (participe.Jugado[j] > 0) {
            const qint64 actual =
                importes.jugado(participe, j).value_or(CentimosDe(participe.Jugado[j]));
            const Sustitucion respuesta = avisos.sustituir(j, actual);
            if (respuesta == Sustitucion::No)
                continue;
            // Cancelling ends the walk but undoes nothing: the stakes already set for earlier
            // jornadas are still written below, and the call returns true.
            if (respuesta == Sustitucion::Cancelar)
                break;
        }
        participe.Jugado[j] = ImporteSimple(centimos);
        // Field and companion change together, as an exact amount counts only while its field
        // holds the nearest float. Where CuotaExacta gives nothing, the float is enough and
        // whatever was kept for the jornada before is replaced by nothing.
        importes.ponerJugado(participe, j, CuotaExacta(centimos));
    }
    importes.ajustar(participes);
    RecordFileSet conjunto;
    conjunto.add(ArchivoParticipes(raiz), participes);
    AnadirImportes(conjunto, raiz, importes, std::nullopt, participes);
    conjunto.commit();
    return true;
}

} // namespace pena

namespace pena {

// ---------------------------------------------------------------- backup

namespace {

void copiarArchivo(const QString &origen, const QString &destino)
{
    DataFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly)) {
        throw Error(
            QStringLiteral("No se pudo leer el archivo %1.").arg(QDir::toNativeSeparators(origen)));
    }
    SaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly)) {
        throw Error(withReason(QStringLiteral("No se pudo escribir el archivo %1.")
                                   .arg(QDir::toNativeSeparators(destino)),
                               salida));
    }
    while (!entrada.atEnd()) {
        const QByteArray bloque = entrada.read(1 << 16);
        // A failed read gives an empty block without reaching the end, so the loop has to stop
        // here or it could go round for ever.
        if (bloque.isEmpty() && entrada.error() != QFileDevice::NoError)
            break;
        salida.write(bloque);
    }
    // Checked before the commit, so that a source read only in part is not kept as a whole copy.
    if (entrada.error() != QFileDevice::NoError) {
        throw Error(QStringLiteral("No se pudo copiar el archivo %1.")
                        .arg(QDir::toNativeSeparators(origen)));
    }
    if (!salida.commit()) {
        throw Error(withReason(QStringLiteral("No se pudo copiar el archivo %1.")
                                   .arg(QDir::toNativeSeparators(origen)),
                               salida));
    }
}

} // namespace

ResultadoCopia CopiaSeguridad(const QString &raiz, const QString &carpeta)
{
    const QFileInfo stem(SinBlancos(raiz));
    // Canonical paths see through links and "..", so the syndicate's own folder is recognised
    // however it was written.
    const QString propia = QFileInfo(stem.absolutePath()).canonicalFilePath();
    const QString destino = QFileInfo(carpeta).canonicalFilePath();
    // A folder that does not exist has an empty canonical path; without the first test two missing
    // folders would count as the same one.
    if (!propia.isEmpty() && propia == destino)
        return ResultadoCopia::MismaCarpeta;
    const QString corto = stem.fileName();
    const QString origen = stem.filePath();
    const QString importes = joinPath(carpeta, corto + QStringLiteral(".cnt"));
    // The companion of an earlier backup goes before the record files are replaced, and the new
    // one is copied last. A backup cut short is then left with no companion, not with one that
    // belongs to other files.
    if (!removeFile(importes)) {
        throw Error(withReason(QStringLiteral("No se pudo borrar el archivo %1.")
                                   .arg(QDir::toNativeSeparators(importes)),
                               systemReason(errno)));
    }
    for (const QString &ext :
         {QStringLiteral(".jrn"), QStringLiteral(".ptc"), QStringLiteral(".nmp")})
        copiarArchivo(origen + ext, joinPath(carpeta, corto + ext));
    // The companion is optional, as a syndicate whose floats tell every amount has none; the three
    // files above are required.
    if (recordFileExists(ArchivoImportes(origen)))
        copiarArchivo(ArchivoImportes(origen), importes);
    return ResultadoCopia::Hecho;
}

// ---------------------------------------------------------------- import

QList<TextosImportar> ListarParticipes(const QString &rutaParticipes)
{
    QList<TextosImportar> filas;
    for (const RegParticipe &p : readRecords<RegParticipe>(rutaParticipes)) {
        // The order of an import row is not that of the form: DNI comes second and CP before
        // Ciudad. Texts keep their blanks here, and formularioImportado cuts them.
        TextosImportar t = {p.Apostante.text(), p.DNI.text(),       p.Domicilio.text(),
                            p.CP.text(),        p.Ciudad.text(),    p.Provincia.text(),
                            p.Telefono1.text(), p.Telefono2.text(), p.Email.text(),
                            p.Cuenta.text()};
        // A field never assigned holds NULs: it is as empty as a blank one.
        for (QString &texto : t)
            texto.replace(QChar(0), u' ');
        filas.append(t);
    }
    return filas;
}

namespace {

// The member form's order of an import row: Apostante, Domicilio, Ciudad, CP, Provincia,
// Telefono1, Telefono2, Email, Cuenta, DNI; empty when the row has no name.
std::optional<TextosParticipe> formularioImportado(const TextosImportar &t)
{
    TextosImportar limpios;
    for (std::size_t k = 0; k < t.size(); ++k)
        limpios[k] = SinBlancos(t[k]);
    if (limpios[0].isEmpty())
        return std::nullopt;
    // Index 1 (DNI) moves to the end, and 4 (Ciudad) goes ahead of 3 (CP). If the order in
    // ListarParticipes or CamposParticipe changes, these indices have to follow.
    return TextosParticipe{limpios[0], limpios[2], limpios[4], limpios[3], limpios[5],
                           limpios[6], limpios[7], limpios[8], limpios[9], limpios[1]};
}

} // namespace

ResultadoImportar ImportarParticipe(const QString &raiz, const QString &temporada,
                                    const TextosImportar &t)
{
    const std::optional<TextosParticipe> formulario = formularioImportado(t);
    if (!formulario)
        return ResultadoImportar::SinNombre;
    // AnadirParticipe answers only Existe or Hecho, so whatever is not Existe was added.
    return AnadirParticipe(raiz, temporada, *formulario) == Resultado::Existe
               ? ResultadoImportar::Existe
               : ResultadoImportar::Hecho;
}

bool ImportarParticipes(const QString &raiz, const QString &temporada,
                        const QList<TextosImportar> &lista,
                        const std::function<void(qsizetype, ResultadoImportar)> &resultado,
                        const AvanceDetenible &avance)
{
    const QList<RegParticipe> antes = readRecords<RegParticipe>(ArchivoParticipes(raiz));
    // Accepted rows join this list at once, so a name that comes twice in the import is added the
    // first time and answered Existe the second.
    QList<RegParticipe> participes = antes;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        ResultadoImportar r = ResultadoImportar::SinNombre;
        if (const std::optional<TextosParticipe> formulario = formularioImportado(lista[i])) {
            r = ResultadoImportar::Existe;
            if (!NombreOcupado(participes, (*formulario)[0], -1)) {
                RegParticipe nuevo;
                nuevo.Temporada = temporada;
                PonerTextos(nuevo, *formulario);
                participes.append(nuevo);
                r = ResultadoImportar::Hecho;
            }
        }
        if (resultado)
            resultado(i, r);
        // avance gets the number of rows dealt with, and true from it stops the import. Nothing
        // has been written by then, so the files stay as they were, even for rows already reported
        // as Hecho.
        if (avance && avance(i + 1))
            return false;
    }
    // New members are only ever appended, so those past the old count are the new ones: 12 before
    // and 15 now hands over the last 3. With none added no file is written.
    if (participes.size() > antes.size())
        EscribirParticipesNuevos(raiz, antes, participes.mid(antes.size()));
    return true;
}

} // namespace pena
