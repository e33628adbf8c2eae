#include "documento.h"

#include "common/regcolumna.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Documento {

namespace {

// Records and played columns of a column file.
struct Cuenta
{
    qint32 registros = 0;
    qint32 jugadas = 0;
};

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

[[noreturn]] void noSeGuarda(const QString &que)
{
    throw Error(QStringLiteral("No se puede guardar la combinación: %1.").arg(que));
}

quint8 byte(qint64 valor, const char *campo)
{
    if (valor < 0 || valor > 255)
        noSeGuarda(QStringLiteral("el valor %1 de %2 no cabe en un byte")
                       .arg(valor)
                       .arg(QLatin1String(campo)));
    return quint8(valor);
}

qint32 entero(qint64 valor, const char *campo)
{
    if (valor < std::numeric_limits<qint32>::min() || valor > std::numeric_limits<qint32>::max())
        noSeGuarda(QStringLiteral("el valor %1 de %2 es demasiado grande").arg(valor).arg(campo));
    return qint32(valor);
}

bool hayReducidas(const std::array<std::optional<qint64>, NumNiveles> &reducidas)
{
    return std::any_of(reducidas.begin(), reducidas.end(),
                       [](const auto &n) { return n.has_value(); });
}

// The record already in the file, or zeros for a missing or empty file.
RegCombinacion registroExistente(const QString &ruta)
{
    QFile file(ruta);
    if (!file.exists() || file.size() == 0)
        return {};
    if (file.size() < RegCombinacion::Longitud)
        throw Error(QStringLiteral("El archivo %1 no es una combinación válida: está incompleto.")
                        .arg(mostrada(ruta)));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)));
    const QByteArray data = file.read(RegCombinacion::Longitud);
    if (data.size() != RegCombinacion::Longitud)
        throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(ruta)));
    return RegCombinacion::decode(data);
}

void abrirParaEscribir(QSaveFile &destino)
{
    if (!destino.open(QIODevice::WriteOnly))
        throw Error(
            QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(destino.fileName())));
}

void ponerEnSuSitio(QSaveFile &destino)
{
    if (!destino.commit())
        throw Error(
            QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(destino.fileName())));
}

void borrar(const QString &ruta)
{
    if (QFileInfo::exists(ruta) && !QFile::remove(ruta))
        throw Error(QStringLiteral("No se pudo borrar el archivo %1.").arg(mostrada(ruta)));
}

// Writes the first `maximo` whole records of `origen` (all when maximo < 0) into `destino`,
// counting them. A missing origin holds no record.
Cuenta copiarColumnas(const QString &origen, QSaveFile &destino, qint64 maximo)
{
    abrirParaEscribir(destino);
    Cuenta cuenta;
    QFile entrada(origen);
    if (!entrada.exists())
        return cuenta;
    if (!entrada.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(origen)));
    qint64 quedan = entrada.size() / RegColumna::Longitud;
    if (maximo >= 0)
        quedan = std::min(quedan, maximo);
    constexpr qint64 PorBloque = 4096;
    while (quedan > 0) {
        const qint64 n = std::min(quedan, PorBloque);
        const QByteArray bloque = entrada.read(n * RegColumna::Longitud);
        if (bloque.size() != n * RegColumna::Longitud)
            throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(origen)));
        for (qint64 i = 0; i < n; ++i) {
            if (bloque[i * RegColumna::Longitud + RegColumna::Longitud - 1] == '0')
                ++cuenta.jugadas;
        }
        if (destino.write(bloque) != bloque.size())
            throw Error(QStringLiteral("No se pudo escribir el archivo %1.")
                            .arg(mostrada(destino.fileName())));
        cuenta.registros += qint32(n);
        quedan -= n;
    }
    return cuenta;
}

quint8 activa(quint8 valor)
{
    return valor != 0 ? 1 : 0;
}

} // namespace

double PrecioApuesta()
{
    QString texto =
        Settings::get(QString::fromLatin1(Settings::kMainApp), QStringLiteral("Opciones"),
                      QStringLiteral("PrecioApu15"), QStringLiteral("0.75"))
            .trimmed();
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float precio = texto.toFloat(&ok);
    return ok ? double(precio) : double(0.75f);
}

double PrecioCombinacion(double precioApuesta, std::optional<qint64> condicionadas,
                         const std::array<std::optional<qint64>, NumNiveles> &reducidas)
{
    qint64 n = condicionadas.value_or(0);
    for (const auto &reducida : reducidas) {
        if (reducida.value_or(0) >= 1) {
            n = *reducida;
            break;
        }
    }
    return precioApuesta * double(n);
}

QString Raiz(const QString &ruta)
{
    if (ruta.size() <= 4)
        throw Error(QStringLiteral("La ruta %1 no es la de una combinación.").arg(mostrada(ruta)));
    return ruta.chopped(4);
}

QString NombreDocumento(const QString &ruta)
{
    const qsizetype p =
        std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    return ruta.mid(p + 1).chopped(std::min<qsizetype>(4, ruta.size() - p - 1));
}

QString ConExtension(const QString &ruta)
{
    if (ruta.isEmpty() || ruta.endsWith(QLatin1String(Extension), Qt::CaseInsensitive))
        return ruta;
    return ruta + QLatin1String(Extension);
}

// ---------------------------------------------------------------- saving

RegCombinacion RegistroDeCombinacion(RegCombinacion r, const ContenidoCombinacion &c,
                                     const EstadoCondiciones &e)
{
    r.NombreComb.assign(c.nombre.trimmed());
    bool ok = false;
    const int jornada = c.jornada.trimmed().toInt(&ok);
    if (!ok)
        noSeGuarda(QStringLiteral("no hay ninguna jornada elegida"));
    r.Jornada = byte(jornada, "la jornada");

    if (!c.alDirecto || !c.dobles || !c.triples)
        noSeGuarda(QStringLiteral("la Quiniela Base no está completa"));
    r.AlDirecto = entero(qint64(*c.alDirecto), "las apuestas al directo");
    r.Dobles = byte(*c.dobles, "los dobles");
    r.Triples = byte(*c.triples, "los triples");
    r.Condicionadas = entero(c.condicionadas.value_or(0), "las condicionadas");
    qint32 *reducidas[] = {&r.Al13, &r.Al12, &r.Al11, &r.Al10};
    for (int i = 0; i < NumNiveles; ++i)
        *reducidas[i] = entero(c.reducidas[i].value_or(0), "las reducidas");

    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            r.Marcas(m, s) = c.marcas[m][s] ? 1 : 0;
    }
    r.Pleno.assign(c.pleno15Base);

    for (int i : {0, 1, 2, 3, 4, 7, 8, 9, 10})
        r.Activas[i] = e.Check1[i];

    r.MaxV = e.MaxV, r.MaxVF = e.MaxVF, r.MaxX = e.MaxX, r.MaxXF = e.MaxXF;
    r.Max2 = e.Max2, r.Max2F = e.Max2F, r.MinV = e.MinV, r.MinVF = e.MinVF;
    r.MinX = e.MinX, r.MinXF = e.MinXF, r.Min2 = e.Min2, r.Min2F = e.Min2F;
    r.Min1S = e.Min1S, r.MinXS = e.MinXS, r.Min2S = e.Min2S, r.MinVS = e.MinVS;
    r.Min1SF = e.Min1SF, r.MinXSF = e.MinXSF, r.Min2SF = e.Min2SF, r.MinVSF = e.MinVSF;
    r.Max1S = e.Max1S, r.MaxXS = e.MaxXS, r.Max2S = e.Max2S, r.MaxVS = e.MaxVS;
    r.Max1SF = e.Max1SF, r.MaxXSF = e.MaxXSF, r.Max2SF = e.Max2SF, r.MaxVSF = e.MaxVSF;
    r.MaxInt = byte(e.MaxInt, "MaxInt");
    r.MinInt = e.MinInt;
    r.MaxParejas = e.MaxPareja;
    r.MinParejas = e.MinPareja;
    r.MinTrios = e.MinTrio;
    r.MaxTrios = e.MaxTrio;

    r.MaxGrup = byte(e.MaxGrup, "MaxGrup");
    r.MaxAGrup = byte(e.MaxAGrup, "MaxAGrup");
    r.GrupoActivo = e.GrupoActivo;
    r.AciertoActivo = e.AciertoActivo;
    for (int g = 0; g < NumGrupos; ++g) {
        for (int m = 0; m < NumPartidos; ++m) {
            r.GrupoPartido(m, g) = e.GrupoPartido(m, g);
            const auto &signos = e.AciertoSignos(m, g);
            for (int s = 0; s < 3; ++s)
                r.AciertoSignos(m, g)[s] = signos[s];
        }
    }
    r.TolGrupos = byte(e.TolGrupos, "TolGrupos");
    r.TolAciertos = byte(e.TolAciertos, "TolAciertos");
    r.GrupoMinV = e.GrupoMinV, r.GrupoMaxV = e.GrupoMaxV, r.GrupoMin1 = e.GrupoMin1;
    r.GrupoMax1 = e.GrupoMax1, r.GrupoMinX = e.GrupoMinX, r.GrupoMaxX = e.GrupoMaxX;
    r.GrupoMin2 = e.GrupoMin2, r.GrupoMax2 = e.GrupoMax2;
    r.GrupoMinVF = e.GrupoMinVF, r.GrupoMaxVF = e.GrupoMaxVF, r.GrupoMin1F = e.GrupoMin1F;
    r.GrupoMax1F = e.GrupoMax1F, r.GrupoMinXF = e.GrupoMinXF, r.GrupoMaxXF = e.GrupoMaxXF;
    r.GrupoMin2F = e.GrupoMin2F, r.GrupoMax2F = e.GrupoMax2F;
    r.AciertoMax = e.AciertoMax, r.AciertoMinF = e.AciertoMinF, r.FalloMinF = e.FalloMinF;
    r.AciertoMaxF = e.AciertoMaxF, r.FalloMaxF = e.FalloMaxF;

    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            r.PorcSignos(m, s) = e.PorcSignosRejilla(m, s);
    }
    r.SumaMax = e.SumaMax;
    r.SumaMin = e.SumaMin;

    for (int l = 0; l < 4; ++l) {
        r.CompNum[l] = e.CompNum[l];
        for (int i = 1; i <= std::min<int>(e.CompNum[l], NumPartidos); ++i)
            r.CompPartidos(i, l) = e.CompPartidos[l][i];
    }
    r.CompActiva = e.CompActiva, r.CompSigno1 = e.CompSigno1, r.CompCol1 = e.CompCol1;
    r.CompOperador = e.CompOperador, r.CompSigno2 = e.CompSigno2, r.CompCol2 = e.CompCol2;

    r.N1R = e.N1R, r.NXR = e.NXR, r.N2R = e.N2R, r.NVR = e.NVR;
    r.Max1R = e.Max1R, r.MaxXR = e.MaxXR, r.Max2R = e.Max2R, r.MaxVR = e.MaxVR;
    r.MaxIntC = e.MaxIntC;
    r.MinIntC = byte(e.MinIntC, "MinIntC");

    r.CombPorcentajes = c.CombPorcentajes;
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            r.PorcentajesQP(m, s) = c.PorcentajesQP(m, s);
    }
    r.NumColPorcentajes = c.NumColPorcentajes;
    return r;
}

void Guardar(const QString &ruta, const ContenidoCombinacion &c,
             const EstadoCondiciones &condiciones, const QString &rutaTrabajo, bool desdeCero)
{
    if (ruta.isEmpty())
        noSeGuarda(QStringLiteral("no tiene nombre de archivo"));
    const QString raiz = Raiz(ruta);
    const QByteArray registro =
        RegistroDeCombinacion(desdeCero ? RegCombinacion() : registroExistente(ruta), c,
                              condiciones)
            .encode();

    const bool conCnd = c.condicionadas.has_value();
    const bool conRed = hayReducidas(c.reducidas);
    QSaveFile cnd(raiz + QStringLiteral(".cnd"));
    QSaveFile red(raiz + QStringLiteral(".red"));
    QSaveFile documento(ruta);
    if (conCnd)
        copiarColumnas(joinPath(rutaTrabajo, QLatin1String(ArchivoCnd)), cnd, c.NumRegCnd);
    if (conRed)
        copiarColumnas(joinPath(rutaTrabajo, QLatin1String(ArchivoRed)), red, c.NumRegRed);
    abrirParaEscribir(documento);
    if (documento.write(registro) != registro.size())
        throw Error(QStringLiteral("No se pudo escribir el archivo %1.").arg(mostrada(ruta)));

    // Everything is written: the column files go into place first and the document last, so
    // that a document never names columns it does not have.
    if (conCnd)
        ponerEnSuSitio(cnd);
    else
        borrar(cnd.fileName());
    if (conRed)
        ponerEnSuSitio(red);
    else
        borrar(red.fileName());
    ponerEnSuSitio(documento);
}

// ---------------------------------------------------------------- opening

RegCombinacion LeerDocumento(const QString &ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists())
        throw Error(QStringLiteral("No existe el archivo %1.").arg(mostrada(ruta)));
    if (!info.isFile() || info.size() != RegCombinacion::Longitud)
        throw Error(
            QStringLiteral("El archivo %1 no es una combinación de Corvanta.").arg(mostrada(ruta)));
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)));
    const QByteArray data = file.readAll();
    if (data.size() != RegCombinacion::Longitud)
        throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(ruta)));
    return RegCombinacion::decode(data);
}

void CondicionesDesdeRegistro(const RegCombinacion &r, EstadoCondiciones &e)
{
    for (int i : {0, 1, 2, 3, 4, 9, 10})
        e.Check1[i] = activa(r.Activas[i]);
    // The sums box follows the stored limits only when a lower limit was set.
    if (r.SumaMin > 0)
        e.Check1[CondSumas] = activa(r.Activas[CondSumas]);

    e.MaxV = r.MaxV, e.MaxVF = r.MaxVF, e.MaxX = r.MaxX, e.MaxXF = r.MaxXF;
    e.Max2 = r.Max2, e.Max2F = r.Max2F, e.MinV = r.MinV, e.MinVF = r.MinVF;
    e.MinX = r.MinX, e.MinXF = r.MinXF, e.Min2 = r.Min2, e.Min2F = r.Min2F;
    e.Min1S = r.Min1S, e.MinXS = r.MinXS, e.Min2S = r.Min2S, e.MinVS = r.MinVS;
    e.Min1SF = r.Min1SF, e.MinXSF = r.MinXSF, e.Min2SF = r.Min2SF, e.MinVSF = r.MinVSF;
    e.Max1S = r.Max1S, e.MaxXS = r.MaxXS, e.Max2S = r.Max2S, e.MaxVS = r.MaxVS;
    e.Max1SF = r.Max1SF, e.MaxXSF = r.MaxXSF, e.Max2SF = r.Max2SF, e.MaxVSF = r.MaxVSF;
    e.MaxInt = r.MaxInt;
    e.MinInt = r.MinInt;
    e.MaxPareja = r.MaxParejas;
    e.MinPareja = r.MinParejas;
    e.MinTrio = r.MinTrios;
    e.MaxTrio = r.MaxTrios;

    e.MaxGrup = r.MaxGrup;
    e.MaxAGrup = r.MaxAGrup;
    e.GrupoActivo = r.GrupoActivo;
    e.AciertoActivo = r.AciertoActivo;
    for (int g = 0; g < NumGrupos; ++g) {
        for (int m = 0; m < NumPartidos; ++m) {
            e.GrupoPartido(m, g) = r.GrupoPartido(m, g);
            for (int s = 0; s < 3; ++s)
                e.AciertoSignos(m, g)[s] = r.AciertoSignos(m, g)[s];
        }
    }
    e.TolGrupos = r.TolGrupos;
    e.TolAciertos = r.TolAciertos;
    e.GrupoMinV = r.GrupoMinV, e.GrupoMaxV = r.GrupoMaxV, e.GrupoMin1 = r.GrupoMin1;
    e.GrupoMax1 = r.GrupoMax1, e.GrupoMinX = r.GrupoMinX, e.GrupoMaxX = r.GrupoMaxX;
    e.GrupoMin2 = r.GrupoMin2, e.GrupoMax2 = r.GrupoMax2;
    e.GrupoMinVF = r.GrupoMinVF, e.GrupoMaxVF = r.GrupoMaxVF, e.GrupoMin1F = r.GrupoMin1F;
    e.GrupoMax1F = r.GrupoMax1F, e.GrupoMinXF = r.GrupoMinXF, e.GrupoMaxXF = r.GrupoMaxXF;
    e.GrupoMin2F = r.GrupoMin2F, e.GrupoMax2F = r.GrupoMax2F;
    e.AciertoMax = r.AciertoMax;
    e.FalloMax = r.AciertoMax;
    e.AciertoMinF = r.AciertoMinF, e.FalloMinF = r.FalloMinF;
    e.AciertoMaxF = r.AciertoMaxF, e.FalloMaxF = r.FalloMaxF;
    // The page shows group 0 of each kind, whose flag its box mirrors.
    e.NGrup = 0;
    e.NAGrup = 0;
    e.Check1[CondGrupos] = e.GrupoActivo[0] ? 1 : 0;
    e.Check1[CondAciertos] = e.AciertoActivo[0] ? 1 : 0;

    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s) {
            e.PorcSignosRejilla(m, s) = r.PorcSignos(m, s);
            e.PorcSignos(m, s) = r.PorcSignos(m, s);
        }
    }
    e.SumaMax = r.SumaMax;
    e.SumaMin = r.SumaMin;

    for (int l = 0; l < 4; ++l) {
        e.CompNum[l] = r.CompNum[l];
        e.CompPartidos[l].fill(0);
        for (int i = 1; i <= std::min<int>(r.CompNum[l], NumPartidos); ++i)
            e.CompPartidos[l][i] = r.CompPartidos(i, l);
    }
    e.CompActiva = r.CompActiva, e.CompSigno1 = r.CompSigno1, e.CompCol1 = r.CompCol1;
    e.CompOperador = r.CompOperador, e.CompSigno2 = r.CompSigno2, e.CompCol2 = r.CompCol2;
    // The comparisons box follows its rows: ticking a row ticks it.
    if (std::any_of(e.CompActiva.begin(), e.CompActiva.end(), [](quint8 a) { return a == 1; }))
        e.Check1[CondComparaciones] = 1;

    e.N1R = r.N1R, e.NXR = r.NXR, e.N2R = r.N2R, e.NVR = r.NVR;
    e.Max1R = r.Max1R, e.MaxXR = r.MaxXR, e.Max2R = r.Max2R, e.MaxVR = r.MaxVR;
    e.MaxIntC = r.MaxIntC;
    e.MinIntC = r.MinIntC;

    e.NCond = NumeroDeCondiciones(e);
}

DocumentoAbierto Abrir(const QString &ruta, EstadoCondiciones &condiciones,
                       const QString &rutaTrabajo)
{
    const RegCombinacion r = LeerDocumento(ruta);
    const QString raiz = Raiz(ruta);

    DocumentoAbierto d;
    ContenidoCombinacion &c = d.contenido;
    c.nombre = r.NombreComb.trimmed();
    c.jornada = QString::number(r.Jornada);
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            c.marcas[m][s] = r.Marcas(m, s) == 1;
    }
    c.pleno15Base = r.Pleno.text();
    c.CombPorcentajes = r.CombPorcentajes;
    for (int m = 0; m < NumPartidos; ++m) {
        for (int s = 0; s < 3; ++s)
            c.PorcentajesQP(m, s) = r.PorcentajesQP(m, s);
    }
    c.NumColPorcentajes = r.NumColPorcentajes;

    auto mostrado = [](qint64 n) { return n > 0 ? std::optional<qint64>(n) : std::nullopt; };
    if (r.AlDirecto > 0)
        c.alDirecto = r.AlDirecto;
    c.dobles = r.Dobles;
    c.triples = r.Triples;
    c.condicionadas = mostrado(r.Condicionadas);
    const qint32 almacenadas[] = {r.Al13, r.Al12, r.Al11, r.Al10};
    for (int i = 0; i < NumNiveles; ++i) {
        c.reducidas[i] = mostrado(almacenadas[i]);
        if (!d.reduce && almacenadas[i] >= 1)
            d.reduce = i;
    }
    d.precio = PrecioCombinacion(PrecioApuesta(), c.condicionadas, c.reducidas);

    CondicionesDesdeRegistro(r, condiciones);

    const QString cnd = raiz + QStringLiteral(".cnd");
    if (QFileInfo::exists(cnd)) {
        QSaveFile trabajo(joinPath(rutaTrabajo, QLatin1String(ArchivoCnd)));
        const Cuenta cuenta = copiarColumnas(cnd, trabajo, -1);
        ponerEnSuSitio(trabajo);
        c.NumRegCnd = cuenta.registros;
        d.NumColCnd = cuenta.jugadas;
        c.condicionadas = cuenta.jugadas;
    }
    const QString red = raiz + QStringLiteral(".red");
    if (QFileInfo::exists(red)) {
        QSaveFile trabajo(joinPath(rutaTrabajo, QLatin1String(ArchivoRed)));
        const Cuenta cuenta = copiarColumnas(red, trabajo, -1);
        ponerEnSuSitio(trabajo);
        c.NumRegRed = cuenta.registros;
        d.NumColRed = cuenta.jugadas;
        d.hayReducidas = true;
        for (auto &reducida : c.reducidas) {
            if (reducida) {
                reducida = cuenta.jugadas;
                break;
            }
        }
    }
    return d;
}

// ---------------------------------------------------------------- other commands

void BorrarTrabajo(const QString &rutaTrabajo)
{
    borrar(joinPath(rutaTrabajo, QLatin1String(ArchivoCnd)));
}

void CopiarCondiciones(const RegCombinacion &r, EstadoCondiciones &e)
{
    e.MaxInt = r.MaxInt;
    e.MinInt = r.MinInt;
    e.MaxPareja = r.MaxParejas;
    e.MinPareja = r.MinParejas;
    e.MinTrio = r.MinTrios;
    e.MaxTrio = r.MaxTrios;
    e.N1R = r.N1R, e.NXR = r.NXR, e.N2R = r.N2R, e.NVR = r.NVR;
    e.Max1R = r.Max1R, e.MaxXR = r.MaxXR, e.Max2R = r.Max2R, e.MaxVR = r.MaxVR;
    e.MaxIntC = r.MaxIntC;
    e.MinIntC = r.MinIntC;
    for (int i :
         {CondInterrupciones, CondParejas, CondTrios, CondRepeticiones, CondIntConsecutivas})
        e.Check1[i] = activa(r.Activas[i]);
    e.NCond = NumeroDeCondiciones(e);
}

} // namespace Documento
