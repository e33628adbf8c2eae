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
