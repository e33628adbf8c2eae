// ZIP archives from outside: unpacked into a folder a few levels down the temporary one, beside
// a file that must stay as it was. Nothing may be written outside the target folder, nothing
// may be left in it after a refusal, and what is reported written is there.
//
// An input whose first byte is even is the archive itself. The ZIP library is not instrumented,
// so an odd first byte asks for an archive built from the input instead, to reach the entry
// names, attributes and system codes the unpacking judges: a system code byte, then entries of
// a name length byte, the name (Latin-1), four bytes of external attributes and a data length
// byte with the data.
#include "platform/ziparchive.h"
#include "temporal.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {

QByteArray construido(QByteArrayView entrada)
{
    QBuffer buffer;
    {
        QuaZip zip(&buffer);
        zip.setOsCode(entrada.size() > 1 ? quint8(entrada[1]) : 3);
        if (!zip.open(QuaZip::mdCreate))
            Temporal::fallo(QStringLiteral("cannot build an archive"));
        qsizetype p = 2;
        // A length byte, then at most what is left after it.
        auto longitud = [&] {
            const qsizetype pedida = quint8(entrada[p]);
            ++p;
            return std::min<qsizetype>(pedida, entrada.size() - p);
        };
        for (int n = 0; n < 16 && p < entrada.size(); ++n) {
            const qsizetype largo = longitud();
            const QString nombre = QString::fromLatin1(entrada.sliced(p, largo));
            p += largo;
            quint32 atributos = 0;
            if (p + 4 <= entrada.size()) {
                atributos = qFromLittleEndian<quint32>(entrada.data() + p);
                p += 4;
            }
            const qsizetype datos = p < entrada.size() ? longitud() : 0;
            QuaZipNewInfo info(nombre);
            info.externalAttr = atributos;
            QuaZipFile archivo(&zip);
            if (archivo.open(QIODevice::WriteOnly, info)) {
                archivo.write(entrada.sliced(p, datos).toByteArray());
                archivo.close();
            }
            p += datos;
        }
        zip.close();
    }
    return buffer.data();
}

const QByteArray Testigo("nada debe tocar este archivo");

// Every entry under `carpeta`, relative to it; folders end in "/".
QSet<QString> contenido(const QString &carpeta)
{
    QSet<QString> entradas;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            Temporal::fallo(QStringLiteral("a link was made: ") + ruta);
        entradas.insert(ruta.mid(carpeta.size() + 1) +
                        (info.isDir() ? QStringLiteral("/") : QString()));
    }
    return entradas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const quint8 *data, std::size_t size)
{
    // The extraction reads a real file and writes real ones: the folders are made once, and only
    // the target folder is emptied between inputs.
    static const QString raiz = [] {
        const QString carpeta = Temporal::subcarpeta(QStringLiteral("zip"));
        QDir().mkpath(carpeta + QStringLiteral("/a/b"));
        Temporal::escribir(carpeta + QStringLiteral("/a/testigo"), Testigo);
        return carpeta;
    }();
    const QString archivo = raiz + QStringLiteral("/a/b/llegado.zip");
    const QString destino = raiz + QStringLiteral("/a/b/c/d/destino");
    QDir(destino).removeRecursively();
    QDir().mkpath(destino);
    const QByteArray bytes =
        size > 0 && data[0] % 2 == 1
            ? construido(QByteArrayView(data, qsizetype(size)))
            : QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    Temporal::escribir(archivo, bytes);
    // Before the extraction the folders hold the same entries for every input: a run that left
    // one more was stopped by the checks below.
    static const QSet<QString> antes = contenido(raiz);

    Zip::Limits limites;
    limites.maxEntries = 64;
    limites.maxUnpackedBytes = 1 << 20;
    const Zip::Result r = Zip::extract(archivo, destino, limites);

    if (Temporal::leer(raiz + QStringLiteral("/a/testigo")) != Testigo)
        Temporal::fallo(QStringLiteral("a file outside the target folder changed"));
    if (Temporal::leer(archivo) != bytes)
        Temporal::fallo(QStringLiteral("the archive itself changed"));
    const QString dentro = QStringLiteral("a/b/c/d/destino/");
    QSet<QString> escritos;
    for (const QString &e : contenido(raiz)) {
        if (antes.contains(e))
            continue;
        if (!e.startsWith(dentro))
            Temporal::fallo(QStringLiteral("written outside the target folder: ") + e);
        if (!e.endsWith(QLatin1Char('/')))
            escritos.insert(e.mid(dentro.size()));
    }
    if (!r.ok) {
        if (r.error.isEmpty())
            Temporal::fallo(QStringLiteral("a refusal without a message"));
        if (!escritos.isEmpty())
            Temporal::fallo(QStringLiteral("a refused archive left files: ") +
                            QStringList(escritos.values()).join(QLatin1Char(' ')));
        return 0;
    }
    QSet<QString> dichos;
    for (const QString &e : r.extracted)
        dichos.insert(QDir::cleanPath(e));
    if (dichos != escritos)
        Temporal::fallo(QStringLiteral("the files written are not the ones reported"));
    return 0;
}
