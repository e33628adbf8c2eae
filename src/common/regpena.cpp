#include "regpena.h"

QByteArray RegPena::encode() const
{
    return encodeRecord(*this);
}

RegPena RegPena::decode(QByteArrayView data)
{
    return decodeRecord<RegPena>(data);
}

QByteArray RegParticipe::encode() const
{
    return encodeRecord(*this);
}

RegParticipe RegParticipe::decode(QByteArrayView data)
{
    return decodeRecord<RegParticipe>(data);
}

QByteArray RegJornadaPena::encode() const
{
    return encodeRecord(*this);
}

RegJornadaPena RegJornadaPena::decode(QByteArrayView data)
{
    return decodeRecord<RegJornadaPena>(data);
}

QString RegPena::defecto(const QList<RegPena> &registros)
{
    if (registros.size() != 1)
        return QStringLiteral("tiene %1 registros donde la cabecera de una Peña tiene uno")
            .arg(registros.size());
    return {};
}

QString RegParticipe::defecto(const QList<RegParticipe> &)
{
    return {};
}

QString RegJornadaPena::defecto(const QList<RegJornadaPena> &registros)
{
    if (registros.size() != JornadasPena)
        return QStringLiteral("tiene %1 jornadas donde una Peña tiene %2")
            .arg(registros.size())
            .arg(JornadasPena);
    for (qsizetype i = 0; i < registros.size(); ++i) {
        const int jornada = registros[i].Jornada;
        if (jornada != 0 && jornada != i + 1)
            return QStringLiteral("el registro %1 dice ser la jornada %2").arg(i + 1).arg(jornada);
    }
    return {};
}
