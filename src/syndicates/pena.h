#pragma once

#include "common/avance.h"
#include "common/regpena.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

class RecordFileSet;

// A syndicate ("Peña") of one season: its folders, its three record files under one path stem,
// its creation and header, its members and their stakes. Free of windows; every operation opens
// the files it needs and closes them before it returns. Failures throw Error.
namespace pena {

// ---------------------------------------------------------------- folders and names

// The data folder's "Peñas".
QString CarpetaPenas(const QString &rutaTrabajo);
// "14-15" from the main window's season label "Temporada 14/15" (characters 11-12 and 14-15).
QString TemporadaDeEtiqueta(const QString &etiquetaTemporada);
// "Peñas/Temporada 14-15" inside the data folder.
QString CarpetaTemporadaPena(const QString &rutaTrabajo, const QString &etiquetaTemporada);
// The saves of syndicate files cut short, in "Peñas" and the season folders in it, recovered.
void RecuperarGuardados(const QString &rutaTrabajo);
// Creates a missing folder readable by its owner only (the files hold identity numbers and bank
// accounts); an existing one is left as it is.
void CrearCarpetaPrivada(const QString &ruta);

// The stem of a chosen header file: its path less the last four characters. A header opened
// from any folder (a backup, say) works in place with the files beside it.
QString RaizDeCabecera(const QString &rutaCabecera);
QString ArchivoCabecera(const QString &raiz);           // ".nmp"
QString ArchivoParticipes(const QString &raiz);         // ".ptc"
QString ArchivoJornadas(const QString &raiz);           // ".jrn"
QString ArchivoParticipesTemporal(const QString &raiz); // ".ptb", only while deleting
QString ArchivoImportes(const QString &raiz);           // ".cnt", see RegImportePena

// Leading and trailing blanks removed (blanks only, as every comparison of names does).
QString SinBlancos(const QString &texto);

// ---------------------------------------------------------------- creation and header

inline constexpr int Jornadas = JornadasPena;
inline constexpr int LongitudNombreReducido = 15;

// A short name already trimmed and lower-cased: 1 to 15 letters a to z, the name of the files.
bool NombreReducidoValido(const QString &nombreReducido);
inline const QString AvisoNombreReducido =
    QStringLiteral("El nombre reducido sólo puede tener letras de la a a la z, sin espacios.");

// The header's texts in the order of the dialog's boxes: Nombre, NombreReducido, Direccion, CP,
// Ciudad, Provincia, Telefono, Titular, Email, Web; each cut or blank-filled to its field.
using TextosCabecera = std::array<QString, 10>;
RegPena CabeceraDe(const TextosCabecera &textos, const QString &temporada);
TextosCabecera TextosDe(const RegPena &cabecera); // trimmed

// Whether a syndicate has this stem, once the saves cut short in its folder are recovered.
bool ExistePena(const QString &raiz);
RegPena LeerCabecera(const QString &raiz);
// Replaces the header file with this one record.
void EscribirCabecera(const QString &raiz, const RegPena &cabecera);
// The header and the 70 open jornadas carrying only the season, both or neither. No members
// file: it is made, empty, when the syndicate is first opened.
void CrearPena(const QString &raiz, const RegPena &cabecera);

// Reads the syndicate's files whole, so that a damaged one is refused, naming it, before a
// window shows any of them or the syndicate is remembered.
void ComprobarArchivos(const QString &raiz);

// Jornada j's record; one past the end of the file (or of a missing file) reads as zeros.
RegJornadaPena LeerJornada(const QString &raiz, int jornada);

// ---------------------------------------------------------------- exact amounts

// A float field to the nearest cent (within ±10^13 euros, as far as any amount is read).
qint64 CentimosDe(float campo);
// Whether the field's float is the nearest float of more than one amount in cents, so that it
// alone does not tell which was meant (from 131.072 € on, for some cents).
bool Ambiguo(float campo);
// The cents an amount read from such a field may be off by, where nothing else tells its exact
// cents: 0 for a field that gives back one amount alone, else the distance between its floats.
qint64 HolguraDe(float campo);
// The amount when a float field would not give it back, read to the nearest cent; nothing when
// the field is all it needs.
std::optional<qint64> ExactoFueraDeCampo(qint64 centimos);

// The exact cents of a jornada record's amounts; nothing where the field's float is all there
// is.
struct ExactosJornada
{
    std::optional<qint64> importe;
    std::array<std::optional<qint64>, 6> premios;
    std::optional<qint64> totalCobrado;
    std::optional<qint64> gastos;
    std::optional<qint64> aRepartir;
    // A field with no exact cents here holds its amount to the cent: the companion was read
    // sound and had no other amount for it.
    bool sabidos = false;
    bool operator==(const ExactosJornada &) const = default;
};

// The amounts of the companion file. One counts only while its field holds the float nearest to
// it: a field changed since, by a program that knows only the record files, is read from its
// float. Each belongs to the member whose name it carries, and goes with that member: removed
// with it, moved with its name, and never left for a member who takes a name later.
class ImportesExactos
{
public:
    ExactosJornada jornada(int j, const RegJornadaPena &registro) const;
    std::optional<qint64> jugado(const RegParticipe &participe, int j) const;
    std::optional<qint64> obtenido(const RegParticipe &participe, int j) const;
    // The cents the member's stake, as shown, may be off by (HolguraDe): 0 where its exact cents
    // are known.
    qint64 holguraJugado(const RegParticipe &participe, int j) const;

    // Why the companion was not read (a phrase that follows its name: "no existe", "es una
    // carpeta", "está dañado: ..."); empty when it was read sound. Then only the floats count.
    const QString &motivo() const { return m_motivo; }
    // No file at the companion's place, or an empty one: nothing says whether the floats are
    // exact, and a syndicate none of whose floats stands for two amounts needs none.
    bool ausente() const { return m_ausente; }
    // The amounts kept that no longer agree with their fields, or that belong to no member.
    int discordantes(const QList<RegJornadaPena> &jornadas,
                     const QList<RegParticipe> &participes) const;

    // Replaces what is kept of the jornada's amounts, or of a member's amount in it.
    void ponerJornada(int j, const ExactosJornada &exactos);
    void ponerJugado(const RegParticipe &participe, int j, std::optional<qint64> centimos);
    void ponerObtenido(const RegParticipe &participe, int j, std::optional<qint64> centimos);
    // A member's amounts follow it to its new name; whatever was kept under that name before
    // belonged to no member of the syndicate and goes.
    void renombrar(const FixedText<35> &antes, const FixedText<35> &ahora);
    // Every amount kept under the name: the member was removed, or the name is a new member's.
    // Whether there was any.
    bool quitar(const FixedText<35> &apostante);
    // Drops the amounts that no longer agree with these jornadas (record n is jornada n), or
    // that belong to no member of these.
    void ajustar(const QList<RegJornadaPena> &jornadas);
    void ajustar(const QList<RegParticipe> &participes);

    QList<RegImportePena> registros() const;

private:
    friend ImportesExactos LeerImportes(const QString &raiz);

    using Clave = std::tuple<QByteArray, qint16, qint16>; // Apostante's bytes, jornada, field
    std::optional<qint64> buscar(const Clave &clave, float campo) const;
    qint64 holgura(const Clave &clave, float campo) const;
    void poner(const Clave &clave, std::optional<qint64> centimos);

    std::map<Clave, qint64> m_centimos;
    QString m_motivo;
    bool m_ausente = false;
};

// The companion at raiz. When it is missing, can't be read, is damaged or cut short, is another
// syndicate's, is larger than any such file or is no plain file (a folder, a fifo, a link in the
// data folder), it has no amounts and says why (motivo); the floats are then all there is.
ImportesExactos LeerImportes(const QString &raiz);
// What the player is to be told of the companion at raiz, naming it and why it can't be used;
// empty when it is sound and agrees with the syndicate's files, or when it is missing from a
// syndicate none of whose amounts needs it.
QString AvisoImportes(const QString &raiz);
// Adds the companion to a set that writes the files its amounts belong to, so the two never
// disagree. jornadas and participes are the syndicate's files as the set leaves them (a list
// not given is read). A syndicate none of whose amounts needs one is left without; otherwise a
// sound companion is written, unless something that is no file of ours stands at its place:
// then Error says what, and the set is not to be committed.
void AnadirImportes(RecordFileSet &conjunto, const QString &raiz, const ImportesExactos &importes,
                    const std::optional<QList<RegJornadaPena>> &jornadas,
                    const std::optional<QList<RegParticipe>> &participes);

// ---------------------------------------------------------------- members

// The members in file order; a missing members file is created empty.
QList<RegParticipe> AbrirParticipes(const QString &raiz);

// The names compare trimmed and in upper case: case and end blanks do not tell two apart,
// accents do.
bool MismoApostante(const QString &a, const QString &b);
// The first record whose trimmed name is exactly this one, or -1.
int BuscarApostante(const QList<RegParticipe> &participes, const QString &nombre);

// The member form's texts in the order of its ten boxes: Apostante, Domicilio, Ciudad, CP,
// Provincia, Telefono1, Telefono2, Email, Cuenta, DNI.
using TextosParticipe = std::array<QString, 10>;
void PonerTextos(RegParticipe &participe, const TextosParticipe &textos);
TextosParticipe TextosDe(const RegParticipe &participe); // trimmed

enum class Resultado
{
    Hecho,
    Existe, // another member has the name
    NoEncontrado,
    ConCuotas // a member with stakes is not deleted
};

// Appends a member with no stakes, unless the name is taken.
Resultado AnadirParticipe(const QString &raiz, const QString &temporada,
                          const TextosParticipe &textos);
// The member named so in the grid takes the form's texts; its season, stakes and shares stay.
// The new name may not be another member's.
Resultado ModificarParticipe(const QString &raiz, const QString &nombre,
                             const TextosParticipe &textos);
// Removes the first member of that name, through the temporary ".ptb" put in the place of
// ".ptc"; a member with a stake in any jornada stays.
Resultado EliminarParticipe(const QString &raiz, const QString &nombre);

// The grid's rows: trimmed names with their stakes in cents, sorted by name.
struct FilaParticipe
{
    QString nombre;
    std::array<qint64, 71> jugado{};
};
QList<FilaParticipe> FilasOrdenadas(const QList<RegParticipe> &participes,
                                    const ImportesExactos &importes = {});

// ---------------------------------------------------------------- stakes

enum class FalloCuotas
{
    Ninguno,
    SinApostante,
    SinImporte,
    ImporteNoValido, // see ValorImporte
    SinPrimera,
    FinalMenor,
    PrimeraMayor,
    UltimaMayor
};
// The checks of the stakes entry, in their order; an empty jornada box counts 0.
FalloCuotas ComprobarCuotas(bool apostanteElegido, const QString &importe, const QString &primera,
                            const QString &ultima);
// The number a jornada box's leading digits make (0 for none).
int ValorJornada(const QString &texto);
// The amount typed in cents, read as every price box reads it (LeerImporte): "1,5" and "1.5"
// are 1,50; nothing when it is no amount.
std::optional<qint64> ValorImporte(const QString &texto);
// A stake as a plain number with a decimal comma ("2,5"), for the replacement question.
QString NumeroSimple(qint64 centimos);

enum class Sustitucion
{
    Si,
    No,
    Cancelar
};
struct AvisosCuotas
{
    std::function<void(int jornada)> cerrada;
    std::function<Sustitucion(int jornada, qint64 actual)> sustituir; // in cents
};

// Sets the member's stake in every open jornada from primera to ultima, asking before it
// replaces a stake; a closed jornada is reported and kept. Cancel ends the loop, and what was
// done so far is written. False when no member has the name.
bool IntroducirCuotas(const QString &raiz, const QString &nombre, qint64 centimos, int primera,
                      int ultima, const AvisosCuotas &avisos);

} // namespace pena

namespace pena {

// ---------------------------------------------------------------- backup

enum class ResultadoCopia
{
    Hecho,
    MismaCarpeta // the chosen folder is the syndicate's own: a copy would replace the files
};
// Copies the ".jrn", ".ptc" and ".nmp", in this order, and then the ".cnt" when there is one,
// into the folder under the stem's short name, replacing copies there. Each copy is written
// beside its target and renamed into place; the copies made before a failure stay. A ".cnt"
// there is removed first, so it never stands beside files it was not written with.
ResultadoCopia CopiaSeguridad(const QString &raiz, const QString &carpeta);

// ---------------------------------------------------------------- import

// A source member's texts as stored (blank-padded), in the import list's column order:
// Apostante, DNI, Domicilio, CP, Ciudad, Provincia, Telefono1, Telefono2, Email, Cuenta.
using TextosImportar = std::array<QString, 10>;
QList<TextosImportar> ListarParticipes(const QString &rutaParticipes);

enum class ResultadoImportar
{
    Hecho,
    SinNombre,
    Existe
};
// Appends a member with these texts (trimmed, cut to their fields), the syndicate's season and
// no stakes or shares, unless the name is empty or taken.
ResultadoImportar ImportarParticipe(const QString &raiz, const QString &temporada,
                                    const TextosImportar &textos);
// The members of the list in order, each as ImportarParticipe takes it (a name taken by an
// earlier one of the list is taken too), with the member file read once and written once at the
// end. resultado(i, r) hears each member's outcome as it is decided; avance gets the members
// done and may stop the import: then nothing is written and false comes back.
bool ImportarParticipes(const QString &raiz, const QString &temporada,
                        const QList<TextosImportar> &lista,
                        const std::function<void(qsizetype, ResultadoImportar)> &resultado,
                        const AvanceDetenible &avance = {});

} // namespace pena
