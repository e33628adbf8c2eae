/*
 * Converts the update list between raw 64-byte records and RegVersion values, and answers
 * questions about the decoded records. Reading runs from LeerListaVersion through
 * DecodificarListaVersion, which cuts the bytes into whole records, to decode; encode lays the
 * same fields out again. The two local helpers keep code page and padding the same for all three
 * texts.
 */
#include "regversion.h"

#include "common/win1252.h"
#include "platform/error.h"

#include <QFile>
#include <QtEndian>

namespace {

QString texto(QByteArrayView bytes)
{
    return fromWindows1252(bytes).trimmed();
}

QByteArray relleno(const QString &texto)
{
    // Cutting to 20 bytes first keeps the padding count from going negative: "abc" gains 17
    // blanks, a 25-byte text loses its last 5.
    QByteArray bytes = toWindows1252(texto).left(RegVersion::AnchoTexto);
    bytes.append(RegVersion::AnchoTexto - bytes.size(), ' ');
    return bytes;
}

} // namespace

RegVersion RegVersion::decode(QByteArrayView bytes)
{
    Q_ASSERT(bytes.size() >= Tamano);
    RegVersion r;
    r.Archivo = texto(bytes.sliced(0, AnchoTexto));
    r.Instalado = texto(bytes.sliced(20, AnchoTexto));
    r.Destino = texto(bytes.sliced(40, AnchoTexto));
    // The number follows the three 20-byte texts, so it fills bytes 60 to 63 and ends the record.
    r.NumVersion = qFromLittleEndian<qint32>(bytes.data() + 60);
    return r;
}

QByteArray RegVersion::encode() const
{
    QByteArray bytes = relleno(Archivo) + relleno(Instalado) + relleno(Destino);
    char numero[4];
    qToLittleEndian<qint32>(NumVersion, numero);
    bytes.append(numero, 4);
    return bytes;
}

QList<RegVersion> DecodificarListaVersion(const QByteArray &bytes)
{
    QList<RegVersion> lista;
    const qsizetype cuenta = bytes.size() / RegVersion::Tamano;
    for (qsizetype i = 0; i < cuenta; ++i)
        lista << RegVersion::decode(
            QByteArrayView(bytes).sliced(i * RegVersion::Tamano, RegVersion::Tamano));
    return lista;
}

QList<RegVersion> LeerListaVersion(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se puede abrir ") + ruta);
    return DecodificarListaVersion(archivo.readAll());
}

bool EsArchivoZip(const QString &archivo)
{
    return archivo.endsWith(QLatin1String("zip"), Qt::CaseSensitive);
}

QString NombreOrigen(const RegVersion &registro)
{
    return EsArchivoZip(registro.Archivo) ? registro.Instalado : registro.Archivo;
}

bool TieneParche(const QList<RegVersion> &lista)
{
    // Index 0 is the header record, whose Destino must not count.
    for (qsizetype i = 1; i < lista.size(); ++i) {
        if (lista.at(i).Destino == QLatin1String(DestinoParche))
            return true;
    }
    return false;
}
