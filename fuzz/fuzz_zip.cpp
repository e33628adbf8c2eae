// ZIP archives from outside: unpacked into a folder a few levels down the temporary one, beside
// a file that must stay as it was. Nothing may be written outside the target folder, nothing
// may be left in it after a refusal, and what is reported written is there.
#include "platform/ziparchive.h"
#include "temporal.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace {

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
    const QString raiz = Temporal::subcarpeta(QStringLiteral("zip"));
    const QString archivo = raiz + QStringLiteral("/a/b/llegado.zip");
    const QString destino = raiz + QStringLiteral("/a/b/c/d/destino");
    QDir().mkpath(destino);
    Temporal::escribir(raiz + QStringLiteral("/a/testigo"), Testigo);
    Temporal::escribir(archivo, QByteArrayView(data, qsizetype(size)));
    const QSet<QString> antes = contenido(raiz);

    Zip::Limits limites;
    limites.maxEntries = 64;
    limites.maxUnpackedBytes = 1 << 20;
    const Zip::Result r = Zip::extract(archivo, destino, limites);

    if (Temporal::leer(raiz + QStringLiteral("/a/testigo")) != Testigo)
        Temporal::fallo(QStringLiteral("a file outside the target folder changed"));
    if (Temporal::leer(archivo) != QByteArrayView(data, qsizetype(size)))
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
