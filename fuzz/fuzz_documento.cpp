// The combination document: its record with the companion ".cnd" and ".red" column files, opened
// as the main window opens it. The input is the record followed by the two column files, split
// in half; an input shorter than a record is a short document.
#include "app/documento.h"
#include "common/regcolumna.h"
#include "conditions/condicionesdocumento.h"
#include "conditions/filtrocompilado.h"
#include "referencias/condicionar.h"
#include "temporal.h"

#include <QFile>
#include <algorithm>
#include <string>

namespace {

QString carpetaDocumento;
QString carpetaTrabajo;

// A column of signs from any bytes, so that the column files' bytes feed the filter.
std::string columnaDe(QByteArrayView bytes)
{
    std::string apu(14, '1');
    for (qsizetype i = 0; i < 14 && i < bytes.size(); ++i)
        apu[std::size_t(i)] = "1X2"[quint8(bytes[i]) % 3];
    return apu;
}

// The compiled filter decides every column as the reference filter does, with the same counter.
void mismoFiltro(const EstadoCondiciones &e, QByteArrayView columnas)
{
    const FiltroCompilado filtro(e);
    auto comparar = [&](const std::string &apu) {
        RechazosCondiciones a, b;
        const bool referencia = Condicionar(e, apu, a);
        if (filtro.evaluar(columnaDesdeTexto(apu), b) != referencia || !(a == b))
            Temporal::fallo(QStringLiteral("the compiled filter differs on ") +
                            QString::fromStdString(apu));
    };
    for (const char *fija :
         {"11111111111111", "XXXXXXXXXXXXXX", "22222222222222", "1X21X21X21X21X", "112XX2211X2X1X"})
        comparar(fija);
    for (qsizetype p = 0; p + 14 <= columnas.size() && p < 64 * 14; p += 14)
        comparar(columnaDe(columnas.sliced(p, 14)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Temporal::aislarAjustes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const quint8 *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    // The document opens from real files, as the program opens it: the same few files, written
    // again for every input, in folders made once.
    if (carpetaDocumento.isEmpty()) {
        carpetaDocumento = Temporal::subcarpeta(QStringLiteral("documento"));
        carpetaTrabajo = Temporal::subcarpeta(QStringLiteral("trabajo"));
    }
    const QString ruta = carpetaDocumento + QStringLiteral("/prueba.tqr");

    const QByteArrayView registro =
        bytes.first(std::min<qsizetype>(size, RegCombinacion::Longitud));
    const QByteArrayView resto = bytes.sliced(registro.size());
    const QByteArrayView cnd = resto.first(resto.size() / 2);
    const QByteArrayView red = resto.sliced(cnd.size());
    Temporal::escribir(ruta, registro);
    for (const auto &[companero, contenido] :
         {std::pair{RutaCnd(ruta), cnd}, std::pair{RutaRed(ruta), red}}) {
        if (contenido.isEmpty())
            QFile::remove(companero);
        else
            Temporal::escribir(companero, contenido);
    }
    // The previous document's work files: replaced or removed by an open, kept by a refusal.
    const QString cmb = carpetaTrabajo + QLatin1Char('/') + QLatin1String(Documento::ArchivoCnd);
    const QString redTmp = carpetaTrabajo + QLatin1Char('/') + QLatin1String(Documento::ArchivoRed);
    const QByteArray previo(RegColumna::Longitud, '0');
    for (const QString &trabajo : {cmb, redTmp})
        Temporal::escribir(trabajo, previo);

    EstadoCondiciones e;
    const EstadoCondiciones antes = e;
    Documento::DocumentoAbierto d;
    // The check the window makes before it opens agrees with the open.
    bool comprobado = true;
    try {
        Documento::ComprobarDocumento(ruta);
    } catch (const Error &) {
        comprobado = false;
    }
    try {
        d = Documento::Abrir(ruta, e, carpetaTrabajo);
        if (!comprobado)
            Temporal::fallo(QStringLiteral("a document the check refuses opened"));
    } catch (const Error &) {
        if (!(e == antes))
            Temporal::fallo(QStringLiteral("a refused document changed the conditions"));
        if (Temporal::leer(cmb) != previo || Temporal::leer(redTmp) != previo)
            Temporal::fallo(QStringLiteral("a refused document changed the work files"));
        return 0;
    }

    const RegCombinacion r = RegCombinacion::decode(registro);
    if (!(RegCombinacion::decode(r.encode()) == r))
        Temporal::fallo(QStringLiteral("the record changes through its bytes"));

    // An opened document's column files are whole columns, each one sound, and the work files
    // are exactly those files.
    for (const auto &[trabajo, companero] : {std::pair{cmb, cnd}, std::pair{redTmp, red}}) {
        if (companero.size() % RegColumna::Longitud != 0 ||
            !DefectoColumnas(companero.data(), companero.size() / RegColumna::Longitud, 1)
                 .isEmpty())
            Temporal::fallo(QStringLiteral("a damaged column file was accepted"));
        if (companero.isEmpty() ? QFile::exists(trabajo)
                                : Temporal::leer(trabajo) != companero.toByteArray())
            Temporal::fallo(trabajo + QStringLiteral(" is not the document's column file"));
    }
    if (d.contenido.NumRegCnd * qint64(RegColumna::Longitud) != cnd.size())
        Temporal::fallo(QStringLiteral("wrong count of .cnd records"));
    // A column file there holds played columns exactly when the record counts some for its set,
    // so the steps the stored counts enable go with the counts shown.
    const qint32 nivel = std::max({r.Al13, r.Al12, r.Al11, r.Al10});
    if ((!cnd.isEmpty() && (r.Condicionadas > 0) != (d.NumColCnd > 0)) ||
        (!red.isEmpty() && (nivel > 0) != (d.NumColRed > 0)))
        Temporal::fallo(QStringLiteral("stored counts that disagree with the column files"));
    // A count shows only with its column file behind it, and the price is that of a count shown.
    if (cnd.isEmpty() != !d.contenido.condicionadas.has_value())
        Temporal::fallo(QStringLiteral("a conditioned count without its .cnd, or the reverse"));
    if (red.isEmpty() && std::any_of(d.contenido.reducidas.begin(), d.contenido.reducidas.end(),
                                     [](const auto &n) { return n.has_value(); }))
        Temporal::fallo(QStringLiteral("a reduced count without its .red"));
    if (d.precio != Documento::PrecioCombinacion(Documento::PrecioApuesta(),
                                                 d.contenido.condicionadas, d.contenido.reducidas))
        Temporal::fallo(QStringLiteral("the price is not that of the counts shown"));

    try {
        validarEstado(e);
    } catch (const Error &err) {
        Temporal::fallo(QStringLiteral("an opened document holds a state the filter refuses: ") +
                        err.description());
    }
    mismoFiltro(e, cnd);

    // Copying the condition lists of this document into another state either works whole or
    // leaves that state alone.
    EstadoCondiciones otra;
    const EstadoCondiciones otraAntes = otra;
    try {
        Documento::CopiarCondiciones(r, otra);
    } catch (const Error &) {
        if (!(otra == otraAntes))
            Temporal::fallo(QStringLiteral("a refused copy changed the conditions"));
    }

    // What opened saves again, and the saved document opens to the same state. A reduced column
    // file with no column played and no level counted is kept in the work folder but is no set
    // of the document, so the copy goes without it.
    const QString copia = carpetaDocumento + QStringLiteral("/copia.tqr");
    for (const QString &companero : {RutaCnd(copia), RutaRed(copia)})
        QFile::remove(companero);
    try {
        Documento::Guardar(copia, d.contenido, e, carpetaTrabajo, true);
    } catch (const Error &) {
        return 0;
    }
    EstadoCondiciones otraVez;
    Documento::DocumentoAbierto d2;
    try {
        d2 = Documento::Abrir(copia, otraVez, carpetaTrabajo);
    } catch (const Error &err) {
        Temporal::fallo(QStringLiteral("a saved document does not open: ") + err.description());
    }
    if (!(otraVez == e))
        Temporal::fallo(QStringLiteral("the saved conditions open differently"));
    if (d2.contenido.condicionadas != d.contenido.condicionadas ||
        d2.contenido.NumRegCnd != d.contenido.NumRegCnd ||
        (d.reduce &&
         (d2.contenido.NumRegRed != d.contenido.NumRegRed || d2.NumColRed != d.NumColRed)) ||
        d2.precio != d.precio)
        Temporal::fallo(QStringLiteral("the saved counts open differently"));
    return 0;
}
