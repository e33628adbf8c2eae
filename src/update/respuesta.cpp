/*
 * Cuts the value out of a server's HTML reply and checks the names that replies and lists carry.
 * CarpetaDeRespuesta works on a body already cut out and passes the folder through
 * EsSegmentoValido, so a bad name ends in an exception, while an empty result means there is
 * nothing to update.
 */
#include "respuesta.h"

#include "platform/error.h"

#include <QRegularExpression>

QString CortarCuerpo(const QString &html)
{
    const qsizetype inicio = html.indexOf(QLatin1String("<BODY>"));
    const qsizetype fin = html.indexOf(QLatin1String("</BODY>"));
    if (inicio < 0 || fin < 0)
        throw Error(QStringLiteral("La respuesta del servidor no es válida."));
    // The value runs from inicio + 9 up to fin - 2, hence the 11: tags at 0 and 15 leave 4
    // characters, 9 to 12. A closing tag ahead of the opening one comes out negative and is
    // refused below.
    const qsizetype longitud = fin - inicio - 11;
    if (longitud < 0)
        throw Error(QStringLiteral("La respuesta del servidor no es válida."));
    return html.mid(inicio + 9, longitud);
}

QString CarpetaDeRespuesta(const QString &cuerpo)
{
    if (!cuerpo.startsWith(QLatin1Char('1')))
        return {};
    const qsizetype almohadilla = cuerpo.indexOf(QLatin1Char('#'));
    // "1#v2" gives "v2"; "1v2" is taken whole, its 1 included. "1#" leaves an empty name, which
    // the check refuses.
    const QString carpeta = almohadilla < 0 ? cuerpo : cuerpo.mid(almohadilla + 1);
    if (!EsSegmentoValido(carpeta))
        throw ListaNoValidaError();
    return carpeta;
}

bool EsSegmentoValido(const QString &texto)
{
    // Anchored to the very end: "$" alone would let a name end in a line feed.
    static const QRegularExpression segmento(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._-]+")));
    return texto != QLatin1String(".") && texto != QLatin1String("..") &&
           segmento.match(texto).hasMatch();
}

bool EsNombreValido(const QString &nombre)
{
    static const QRegularExpression patron(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._-]{0,19}")));
    return patron.match(nombre).hasMatch();
}

bool EsDestinoValido(const QString &destino)
{
    return destino.isEmpty() || EsSegmentoValido(destino);
}
