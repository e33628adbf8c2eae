// The update lists: the same bytes read as the version list "VersionCVPr.txt", as the hash list
// "VersionCVPr.sha256" and as the server's reply. Whatever a reader accepts names only plain
// files and folders.
#include "temporal.h"
#include "update/carpetaactualizacion.h"
#include "update/regversion.h"
#include "update/respuesta.h"

namespace {

bool soloSimples(const QString &texto)
{
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                        (u >= '0' && u <= '9') || u == '.' || u == '_' || u == '-';
        if (!ok)
            return false;
    }
    return texto != QLatin1String(".") && texto != QLatin1String("..");
}

void nombreSimple(const QString &nombre, bool vacioVale)
{
    if ((nombre.isEmpty() && !vacioVale) || !soloSimples(nombre))
        Temporal::fallo(QStringLiteral("an accepted name is not plain: ") +
                        QString::fromLatin1(nombre.toUtf8().toPercentEncoding()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const quint8 *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const QList<RegVersion> lista = DecodificarListaVersion(bytes);
    if (lista.size() != bytes.size() / RegVersion::Tamano)
        Temporal::fallo(QStringLiteral("wrong count of list records"));
    // The list file's reader only reads the file whole into this decoder. What it decodes
    // encodes to a list that decodes and encodes to the same bytes again.
    QByteArray escrita;
    for (const RegVersion &r : lista)
        escrita += r.encode();
    QByteArray otraVez;
    for (const RegVersion &r : DecodificarListaVersion(escrita))
        otraVez += r.encode();
    if (otraVez != escrita)
        Temporal::fallo(QStringLiteral("a list does not encode stably"));
    try {
        Actualizacion::ValidarLista(lista);
        for (qsizetype i = 1; i < lista.size(); ++i) {
            nombreSimple(lista[i].Archivo, false);
            nombreSimple(lista[i].Instalado, false);
            nombreSimple(lista[i].Destino, true);
            nombreSimple(NombreOrigen(lista[i]), false);
        }
        TieneParche(lista);
    } catch (const ListaNoValidaError &) {
    }

    try {
        const QHash<QString, QByteArray> hashes = Actualizacion::LeerHashes(bytes);
        for (auto i = hashes.cbegin(); i != hashes.cend(); ++i) {
            nombreSimple(i.key(), false);
            if (i.value().size() != 64 || i.value() != i.value().toLower() ||
                QByteArray::fromHex(i.value()).toHex() != i.value())
                Temporal::fallo(QStringLiteral("a digest is not 64 lower-case hex digits"));
        }
    } catch (const ListaNoValidaError &) {
    }

    for (const QString &texto : {QString::fromLatin1(bytes), QString::fromUtf8(bytes)}) {
        try {
            nombreSimple(CarpetaDeRespuesta(texto), true);
        } catch (const ListaNoValidaError &) {
        }
        try {
            const QString cuerpo = CortarCuerpo(texto);
            if (cuerpo.size() > texto.size())
                Temporal::fallo(QStringLiteral("the body is longer than the reply"));
            nombreSimple(CarpetaDeRespuesta(cuerpo), true);
        } catch (const Error &) {
        }
    }
    return 0;
}
