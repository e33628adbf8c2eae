// Builds the help project from the guide's pages: reads the meta tags of every page, checks that
// each page says what it is, that no context number leads to two pages and that every link and
// picture resolves, then writes the Qt help project (.qhp) beside copies of the pages, the style
// sheet and the pictures, for qhelpgenerator to compress.
//
//   ayuda <pages folder> <pictures folder> <style sheet> <output folder>
//
// Any fault in the pages is printed as "<page>: <what>" and ends the program with 1, so the build
// stops there. The build runs it every time; it rewrites only what changed, and "firma" (a digest
// of everything written) only when anything did.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdio>

namespace {

// The contents' chapters, in the order the player reads them.
const QStringList Secciones = {QStringLiteral("Primeros pasos"),
                               QStringLiteral("La ventana principal"),
                               QStringLiteral("Quiniela base"),
                               QStringLiteral("Condiciones"),
                               QStringLiteral("Generar y reducir"),
                               QStringLiteral("Boletos e impresión"),
                               QStringLiteral("Archivos de apuestas"),
                               QStringLiteral("Columnas y listados"),
                               QStringLiteral("Temporada y resultados"),
                               QStringLiteral("Estadísticas"),
                               QStringLiteral("Combinaciones rápidas"),
                               QStringLiteral("Peñas"),
                               QStringLiteral("Actualizaciones"),
                               QStringLiteral("Opciones y programa"),
                               QStringLiteral("Glosario")};

// Pages must link the style sheet by this name, and it is copied to the output under it whatever
// the file given on the command line is called.
const QString Estilo = QStringLiteral("estilo.css");
// Serves both as the prefix of picture links in the pages and as the folder created in the output,
// so the links work unchanged in the copies.
const QString Capturas = QStringLiteral("capturas");

// One page as leer() found it. The checks and the project writer that follow only read it.
struct Pagina
{
    // Also the key of the page in main's map, and so the text a link must use to reach it.
    QString archivo; // "clasificaciones.html"
    QString titulo;
    QList<int> contextos;
    // Holds only the contexts written with a "#"; for the others a lookup gives an empty anchor,
    // which means the top of the page.
    QMap<int, QString> anclasDeContexto;  // a context that opens a part of the page
    QMap<int, QString> nombresDeContexto; // that part's name in the index
    QString seccion;
    // Position inside the chapter. Pages that give none keep 0 and so come before those with a
    // positive number.
    int orden = 0;
    QStringList palabras;
    QMap<QString, QString> anclasDePalabra; // a keyword that names a part of the page
    QString html;
    // The id and name values found in the HTML, the targets that links and contexts are checked
    // against.
    QSet<QString> anclas;
};

// Shared by the whole run. Checks add to it and go on, so one run reports many faults; while it
// holds anything, main skips the output and ends with 1.
QStringList fallos;

void fallo(const QString &archivo, const QString &que)
{
    fallos << archivo + QStringLiteral(": ") + que;
}

// The few entities a title may carry.
QString sinEntidades(QString s)
{
    // Numeric entities go first. "&#xE9;" has the x and is read in base 16, "&#233;" in base 10,
    // and both give é. A number that does not parse, such as "&#12AB;", is replaced by nothing.
    static const QRegularExpression numerica(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    QRegularExpressionMatch m;
    qsizetype desde = 0;
    while ((m = numerica.match(s, desde)).hasMatch()) {
        bool ok = false;
        const uint codigo = m.captured(2).toUInt(&ok, m.captured(1).isEmpty() ? 10 : 16);
        const QString caracter =
            ok ? QString::fromUcs4(reinterpret_cast<const char32_t *>(&codigo), 1) : QString();
        s.replace(m.capturedStart(), m.capturedLength(), caracter);
        // The search resumes after the inserted character, so a decoded "&" cannot start another
        // numeric entity: "&#38;#65;" becomes "&#65;" and not "A".
        desde = m.capturedStart() + caracter.size();
    }
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Must stay the last replacement: "&amp;lt;" has to end as "&lt;", and decoding the ampersand
    // earlier would turn it into "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // Trims and collapses white space, so a title broken over two lines in the HTML becomes one
    // line.
    return s.simplified();
}

// The attributes of one tag, by lowercase name.
QMap<QString, QString> atributos(const QString &tag)
{
    // The value is captured by group 2 with double quotes or group 3 with single ones. The unused
    // group is empty, so joining both below gives the value in either case. Unquoted values are
    // not matched.
    static const QRegularExpression atributo(
        QStringLiteral("([A-Za-z][\\w-]*)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
    QMap<QString, QString> a;
    for (const QRegularExpressionMatch &m : atributo.globalMatch(tag))
        a.insert(m.captured(1).toLower(), m.captured(2) + m.captured(3));
    return a;
}

// Fills p from one file. Returns false only when the file cannot be read; other faults are
// recorded and the page is kept, so that links to it and its context numbers are still checked.
bool leer(const QFileInfo &info, Pagina &p)
{
    p.archivo = info.fileName();
    static const QRegularExpression nombreValido(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*\\.html$"));
    if (!nombreValido.match(p.archivo).hasMatch())
        fallo(p.archivo, QStringLiteral("the file name must be lowercase ASCII words joined by "
                                        "hyphens, ending in .html"));
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly)) {
        fallo(p.archivo, QStringLiteral("cannot be read"));
        return false;
    }
    const QByteArray bytes = f.readAll();
    p.html = QString::fromUtf8(bytes);
    // Decoding replaces invalid bytes, so encoding the text again gives different bytes. Passing
    // this check also means that main can write the page from the decoded text and get the source
    // file's exact content.
    if (p.html.toUtf8() != bytes)
        fallo(p.archivo, QStringLiteral("is not valid UTF-8"));

    static const QRegularExpression titulo(QStringLiteral("<title>(.*?)</title>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    // Without a match the capture is empty, so a missing title and a blank one are reported alike.
    p.titulo = sinEntidades(titulo.match(p.html).captured(1));
    if (p.titulo.isEmpty())
        fallo(p.archivo, QStringLiteral("has no <title>"));

    QMap<QString, QString> metas;
    static const QRegularExpression meta(QStringLiteral("<meta\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Names are stored in lowercase, and a later meta with the same name replaces the earlier one.
    // Tags without a name, such as the charset, are skipped.
    for (const QRegularExpressionMatch &m : meta.globalMatch(p.html)) {
        const QMap<QString, QString> a = atributos(m.captured());
        if (a.contains(QStringLiteral("name")))
            metas.insert(a.value(QStringLiteral("name")).toLower(),
                         sinEntidades(a.value(QStringLiteral("content"))));
    }

    // Numbers are separated by spaces, and repeated spaces yield no empty entries. A missing meta
    // gives an empty list and the fault below.
    const QStringList numeros =
        metas.value(QStringLiteral("contextos")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (numeros.isEmpty())
        fallo(p.archivo,
              QStringLiteral("has no <meta name=\"contextos\"> with its context numbers"));
    for (const QString &entrada : numeros) {
        // "81#parejas": the context opens the page at that anchor.
        const qsizetype almohadilla = entrada.indexOf(QLatin1Char('#'));
        // For "81#parejas" the mark is at index 2, so n is "81" and the anchor stored below is
        // "parejas". A plain "81" is taken whole and stores no anchor.
        const QString n = almohadilla < 0 ? entrada : entrada.left(almohadilla);
        bool ok = false;
        const int c = n.toInt(&ok);
        if (ok && c > 0 && almohadilla >= 0)
            p.anclasDeContexto.insert(c, entrada.mid(almohadilla + 1));
        // Zero, negative numbers, text and values too large for an int all end here. Only numbers
        // that pass both tests reach p.contextos, so that list has no repeats within a page.
        if (!ok || c <= 0)
            fallo(p.archivo, QStringLiteral("context \"%1\" is not a positive number").arg(n));
        else if (p.contextos.contains(c))
            fallo(p.archivo, QStringLiteral("lists context %1 twice").arg(c));
        else
            p.contextos << c;
    }

    // Compared exactly, accents and case included, because the position in Secciones later orders
    // the chapters.
    p.seccion = metas.value(QStringLiteral("seccion"));
    if (p.seccion.isEmpty())
        fallo(p.archivo, QStringLiteral("has no <meta name=\"seccion\">"));
    else if (!Secciones.contains(p.seccion))
        fallo(p.archivo, QStringLiteral("section \"%1\" is not one of: %2")
                             .arg(p.seccion, Secciones.join(QStringLiteral(", "))));

    // Optional, unlike the other two: a missing value leaves 0, and only a value that is present
    // but not a number is a fault.
    const QString orden = metas.value(QStringLiteral("orden"));
    if (!orden.isEmpty()) {
        bool ok = false;
        p.orden = orden.toInt(&ok);
        if (!ok)
            fallo(p.archivo, QStringLiteral("orden \"%1\" is not a whole number").arg(orden));
    }

    // Entities were already decoded when the metas were stored, so the semicolon that ends an
    // entity does not split a keyword. "uno; ;dos  tres" gives "uno" and "dos tres".
    for (const QString &w : metas.value(QStringLiteral("palabras")).split(QLatin1Char(';')))
        if (!w.trimmed().isEmpty())
            p.palabras << w.simplified();

    // Attribute names must be in lowercase here, and anchors keep their case, so a link has to
    // spell them exactly as the page does.
    static const QRegularExpression ancla(
        QStringLiteral("<[A-Za-z][^>]*?\\s(?:id|name)\\s*=\\s*[\"']([^\"']+)[\"']"));
    for (const QRegularExpressionMatch &m : ancla.globalMatch(p.html))
        p.anclas.insert(m.captured(1));

    // A keyword that a heading of the page begins with, or names in brackets, leads to it: a
    // glossary's entry, a tab's part.
    static const QRegularExpression encabezado(
        QStringLiteral("<(h[2-6])\\b[^>]*\\sid\\s*=\\s*[\"']([^\"']+)[\"'][^>]*>(.*?)</\\1>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Removes inline tags from a heading, so that a keyword is compared with the text the reader
    // sees.
    static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
    for (const QRegularExpressionMatch &m : encabezado.globalMatch(p.html)) {
        const QString texto = sinEntidades(QString(m.captured(3)).remove(marcas)).simplified();
        // The first matching heading keeps the keyword. For "fijos", the headings "Fijos y dobles"
        // and "Signos (fijos)" match, while "Los fijos" does not. A keyword with no match opens
        // the page at its top.
        for (const QString &palabra : std::as_const(p.palabras))
            if (!p.anclasDePalabra.contains(palabra) &&
                (texto.startsWith(palabra, Qt::CaseInsensitive) ||
                 texto.contains(QLatin1Char('(') + palabra + QLatin1Char(')'),
                                Qt::CaseInsensitive)))
                p.anclasDePalabra.insert(palabra, m.captured(2));
    }

    // Runs once p.anclas is complete, since a context may point to an anchor anywhere in the page.
    for (auto a = p.anclasDeContexto.cbegin(); a != p.anclasDeContexto.cend(); ++a) {
        if (!p.anclas.contains(a.value())) {
            fallo(p.archivo,
                  QStringLiteral("context %1 opens anchor \"%2\", which the page does not have")
                      .arg(a.key())
                      .arg(a.value()));
            continue;
        }
        // The part's own heading names it in the index.
        const QRegularExpression titular(
            QStringLiteral("<(h[1-6])\\b[^>]*\\sid\\s*=\\s*[\"']%1[\"'][^>]*>(.*?)</\\1>")
                .arg(QRegularExpression::escape(a.value())),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression etiqueta(QStringLiteral("<[^>]*>"));
        const QString nombre = sinEntidades(titular.match(p.html).captured(2).remove(etiqueta));
        // An anchor can sit on an element that is not a heading; the index then shows the page's
        // title.
        p.nombresDeContexto.insert(a.key(), nombre.isEmpty() ? p.titulo : nombre);
    }

    static const QRegularExpression script(QStringLiteral("<script\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (script.match(p.html).hasMatch())
        fallo(p.archivo, QStringLiteral("has a script; the help shows plain HTML only"));
    return true;
}

// Every href and src of every page leads to a page (and anchor) of the help, the style sheet or a
// picture of the pictures folder.
void comprobarEnlaces(const QMap<QString, Pagina> &paginas, const QDir &capturas)
{
    // The tag name is captured as well as the target, because the checks below treat an img
    // differently from other elements.
    static const QRegularExpression enlace(
        QStringLiteral("<([A-Za-z]+)\\b[^>]*?\\s(href|src)\\s*=\\s*[\"']([^\"']*)[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    // Finds targets that begin with a scheme, such as "https:" or "mailto:". Those starting with
    // "//" have none and are tested separately.
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    for (const Pagina &p : paginas) {
        for (const QRegularExpressionMatch &m : enlace.globalMatch(p.html)) {
            const bool imagen =
                m.captured(1).compare(QLatin1String("img"), Qt::CaseInsensitive) == 0;
            const QString destino = m.captured(3);
            const QString que = imagen ? QStringLiteral("picture") : QStringLiteral("link");
            if (destino.isEmpty() || esquema.match(destino).hasMatch() ||
                destino.startsWith(QLatin1String("//"))) {
                fallo(p.archivo, QStringLiteral("%1 \"%2\" leaves the help: only pages, anchors "
                                                "and pictures of the help are allowed")
                                     .arg(que, destino));
                continue;
            }
            const qsizetype almohadilla = destino.indexOf(QLatin1Char('#'));
            // "otra.html#uso" splits into the page "otra.html" and the anchor "uso". "#uso" leaves
            // an empty path, which stands for the page holding the link.
            const QString ruta = almohadilla < 0 ? destino : destino.left(almohadilla);
            const QString anclaBuscada = almohadilla < 0 ? QString() : destino.mid(almohadilla + 1);
            if (ruta.isEmpty() || paginas.contains(ruta)) {
                // Indexing a const QMap returns a copy, and this reference keeps it alive until
                // the end of the block. The test above ensures the page is in the map.
                const Pagina &objetivo = ruta.isEmpty() ? p : paginas[ruta];
                if (imagen)
                    fallo(p.archivo, QStringLiteral("picture \"%1\" is a page").arg(destino));
                else if (!anclaBuscada.isEmpty() && !objetivo.anclas.contains(anclaBuscada))
                    fallo(p.archivo, QStringLiteral("link \"%1\": %2 has no anchor \"%3\"")
                                         .arg(destino, objetivo.archivo, anclaBuscada));
                continue;
            }
            // The style sheet is accepted only as a plain link: not as a picture and not with an
            // anchor.
            if (ruta == Estilo && !imagen && almohadilla < 0)
                continue;
            const QString carpeta = Capturas + QLatin1Char('/');
            // Only files directly inside the pictures folder pass, because main copies no
            // subfolders: "capturas/a.png" is accepted if it exists, "capturas/x/a.png" is not.
            if (ruta.startsWith(carpeta) && !ruta.mid(carpeta.size()).contains(QLatin1Char('/')) &&
                ruta.endsWith(QLatin1String(".png")) &&
                QFileInfo(capturas.filePath(ruta.mid(carpeta.size()))).isFile())
                continue;
            fallo(p.archivo, QStringLiteral("%1 \"%2\" leads to nothing in the help (pictures "
                                            "are capturas/<name>.png from docs/capturas)")
                                 .arg(que, destino));
        }
    }
}

// Writes `bytes` to `path` unless it holds them already, so an unchanged page rebuilds nothing.
bool escribir(const QString &path, const QByteArray &bytes)
{
    QFile actual(path);
    if (actual.open(QIODevice::ReadOnly) && actual.readAll() == bytes)
        return true;
    // Closed before the same path is opened for writing below.
    actual.close();
    QFile f(path);
    // A write that stores fewer bytes than asked, as on a full disk, counts as a failure too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        fallo(path, QStringLiteral("cannot be written"));
        return false;
    }
    return true;
}

// Goes through escribir(), so a copy that already has the same content is left untouched.
bool copiar(const QString &desde, const QString &hacia)
{
    QFile f(desde);
    if (!f.open(QIODevice::ReadOnly)) {
        fallo(desde, QStringLiteral("cannot be read"));
        return false;
    }
    return escribir(hacia, f.readAll());
}

// Builds the project text in memory. The pages must come sorted by chapter, since a chapter is
// opened each time the section changes and a scattered one would appear several times. File names
// are relative to the output folder, where the project is written.
QByteArray proyecto(const QList<const Pagina *> &orden, const QStringList &archivos)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("QtHelpProject"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    w.writeTextElement(QStringLiteral("namespace"), QStringLiteral("es.corvanta.ayuda"));
    w.writeTextElement(QStringLiteral("virtualFolder"), QStringLiteral("ayuda"));
    w.writeStartElement(QStringLiteral("filterSection"));

    w.writeStartElement(QStringLiteral("toc"));
    // Empty while no chapter is open. That works as a marker because pages without a section are
    // faults and stop main before this call.
    QString seccionAbierta;
    for (const Pagina *p : orden) {
        if (p->seccion != seccionAbierta) {
            if (!seccionAbierta.isEmpty())
                w.writeEndElement();
            seccionAbierta = p->seccion;
            w.writeStartElement(QStringLiteral("section"));
            w.writeAttribute(QStringLiteral("title"), p->seccion);
            // A chapter has no page of its own, so it opens its first page, which also gets its
            // own entry inside the chapter.
            w.writeAttribute(QStringLiteral("ref"), p->archivo);
        }
        w.writeEmptyElement(QStringLiteral("section"));
        w.writeAttribute(QStringLiteral("title"), p->titulo);
        w.writeAttribute(QStringLiteral("ref"), p->archivo);
    }
    // The loop closes a chapter only when the next begins, so the last one is closed here. With no
    // pages, none was opened.
    if (!seccionAbierta.isEmpty())
        w.writeEndElement();
    w.writeEndElement(); // toc

    w.writeStartElement(QStringLiteral("keywords"));
    for (const Pagina *p : orden) {
        // The window's own name in the index, and the numbers the program opens it by.
        for (int c : p->contextos) {
            w.writeEmptyElement(QStringLiteral("keyword"));
            w.writeAttribute(QStringLiteral("name"), p->nombresDeContexto.value(c, p->titulo));
            // For "81#parejas" in x.html this gives the id "contexto-81" and the reference
            // "x.html#parejas"; a plain "81" refers to "x.html".
            w.writeAttribute(QStringLiteral("id"), QStringLiteral("contexto-%1").arg(c));
            const QString ancla = p->anclasDeContexto.value(c);
            w.writeAttribute(QStringLiteral("ref"),
                             ancla.isEmpty() ? p->archivo : p->archivo + QLatin1Char('#') + ancla);
        }
        for (const QString &palabra : p->palabras) {
            w.writeEmptyElement(QStringLiteral("keyword"));
            w.writeAttribute(QStringLiteral("name"), palabra);
            // Empty when no heading matched the keyword in leer().
            const QString ancla = p->anclasDePalabra.value(palabra);
            w.writeAttribute(QStringLiteral("ref"),
                             ancla.isEmpty() ? p->archivo : p->archivo + QLatin1Char('#') + ancla);
        }
    }
    w.writeEndElement(); // keywords

    w.writeStartElement(QStringLiteral("files"));
    for (const QString &a : archivos)
        w.writeTextElement(QStringLiteral("file"), a);
    w.writeEndElement(); // files

    w.writeEndElement(); // filterSection
    w.writeEndElement(); // QtHelpProject
    w.writeEndDocument();
    return xml;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument, hence five for four folders and files.
    // Wrong usage ends with 2, which tells it apart from faults in the pages.
    if (args.size() != 5) {
        std::fputs("usage: ayuda <pages folder> <pictures folder> <style sheet> <output folder>\n",
                   stderr);
        return 2;
    }
    const QDir origen(args.at(1));
    const QDir capturas(args.at(2));
    const QString estilo = args.at(3);
    const QDir salida(args.at(4));

    QMap<QString, Pagina> paginas;
    const QFileInfoList archivos =
        origen.entryInfoList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : archivos) {
        Pagina p;
        // An unreadable page stays out of the map, but its fault is already recorded and will stop
        // the build.
        if (leer(info, p))
            paginas.insert(p.archivo, p);
    }

    // Which page owns each context number. Pages are visited in file name order, so the first name
    // keeps the number and the fault is reported on the later page.
    QMap<int, QString> duenos;
    for (const Pagina &p : paginas)
        for (int c : p.contextos) {
            if (duenos.contains(c))
                fallo(p.archivo, QStringLiteral("context %1 is also on %2; each number leads to "
                                                "one page")
                                     .arg(c)
                                     .arg(duenos.value(c)));
            else
                duenos.insert(c, p.archivo);
        }
    // Needs the complete map: a link may lead to a page whose name sorts after the one holding it.
    comprobarEnlaces(paginas, capturas);

    // These pointers refer to the values inside paginas, so the map must not be changed from here
    // on.
    QList<const Pagina *> orden;
    for (const Pagina &p : paginas)
        orden << &p;
    // Sorts by chapter, then by orden, then by title. Pages equal in all three keep the map's file
    // name order, so the same input always gives the same project.
    std::stable_sort(orden.begin(), orden.end(), [](const Pagina *a, const Pagina *b) {
        const qsizetype sa = Secciones.indexOf(a->seccion), sb = Secciones.indexOf(b->seccion);
        if (sa != sb)
            return sa < sb;
        if (a->orden != b->orden)
            return a->orden < b->orden;
        // Compares character codes and not Spanish alphabetical order, so a title starting with
        // "Í" comes after one starting with "Z". Where that matters, orden decides first.
        return a->titulo < b->titulo;
    });

    // Creates the output folder and its pictures folder in one call, and only when the pages have
    // no faults.
    if (fallos.isEmpty() && !salida.mkpath(Capturas))
        fallo(salida.path(), QStringLiteral("cannot be created"));

    QStringList incluidos = {Estilo};
    // Nothing is written until every check has passed, so faulty pages leave the previous output
    // as it was.
    if (fallos.isEmpty()) {
        copiar(estilo, salida.filePath(Estilo));
        for (const Pagina *p : orden) {
            escribir(salida.filePath(p->archivo), p->html.toUtf8());
            incluidos << p->archivo;
        }
        // Copies every picture of the folder, linked or not. The sort by name keeps the file list,
        // and with it the project text, the same from run to run.
        for (const QString &png :
             capturas.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
            copiar(capturas.filePath(png), salida.filePath(Capturas + QLatin1Char('/') + png));
            incluidos << Capturas + QLatin1Char('/') + png;
        }
        const QByteArray qhp = proyecto(orden, incluidos);
        escribir(salida.filePath(QStringLiteral("corvanta.qhp")), qhp);
        // Changes only when what the help is built from changes: the build compresses it then.
        QCryptographicHash firma(QCryptographicHash::Sha256);
        // The project goes in first and carries the file names, titles and order; the contents
        // follow in the order of the list. Renaming a page therefore changes the digest as much as
        // editing one.
        firma.addData(qhp);
        for (const QString &archivo : std::as_const(incluidos)) {
            QFile f(salida.filePath(archivo));
            if (f.open(QIODevice::ReadOnly))
                firma.addData(f.readAll());
        }
        // An equal digest leaves this file untouched, timestamp included, which is what lets the
        // build skip the compression.
        escribir(salida.filePath(QStringLiteral("firma")), firma.result().toHex() + '\n');
    }

    // Tested again because writing the output may have added faults of its own.
    if (!fallos.isEmpty()) {
        QTextStream err(stderr);
        err << "The help pages in " << QDir::toNativeSeparators(origen.absolutePath())
            << " have faults:\n";
        for (const QString &f : fallos)
            err << "  " << f << '\n';
        return 1;
    }
    // A folder without pages is not a fault: the notice goes to standard output and the program
    // still ends with 0.
    if (paginas.isEmpty())
        QTextStream(stdout) << "No help pages in " << origen.absolutePath()
                            << ": the help is built empty\n";
    return 0;
}
