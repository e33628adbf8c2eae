#include "nuevatemporada.h"

#include <QRegularExpression>

namespace nuevatemporada {

bool textoTemporadaValido(const QString &texto)
{
    static const QRegularExpression patron(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{2}/[0-9]{2}")));
    return patron.match(texto).hasMatch();
}

QString carpetaDeTemporada(const QString &texto)
{
    return QStringLiteral("Temporada") + texto.left(2) + texto.right(2);
}

NumeroEquipos leerNumeroEquipos(const QString &respuesta)
{
    bool ok = false;
    const int valor = respuesta.trimmed().toInt(&ok);
    if (!ok)
        return {std::nullopt, QStringLiteral("El número de equipos introducido no es correcto.")};
    if (valor > MaxEquipos)
        return {std::nullopt, QStringLiteral("El número de equipos no puede ser mayor que 23.")};
    if (valor < MinEquipos)
        return {std::nullopt, QStringLiteral("El número de equipos no puede ser menor que 18.")};
    return {valor, {}};
}

} // namespace nuevatemporada
