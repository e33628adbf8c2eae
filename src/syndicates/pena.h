#pragma once

#include "common/avance.h"
#include "common/regpena.h"
#include "syndicates/importesexactos.h"
#include "syndicates/rutaspena.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// A syndicate ("Peña") of one season: its three record files under one path stem (rutaspena.h),
// its creation and header, its members and their stakes, its backup and the import of members.
// Free of windows; every operation opens the files it needs and closes them before it returns,
// together with the exact cents of their amounts (importesexactos.h). Failures throw Error.
namespace pena {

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
