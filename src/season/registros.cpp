#include "registros.h"

QByteArray RegTemporada::encode() const
{
    return encodeRecord(*this);
}

RegTemporada RegTemporada::decode(QByteArrayView data)
{
    return decodeRecord<RegTemporada>(data);
}

QByteArray RegEquipo::encode() const
{
    return encodeRecord(*this);
}

RegEquipo RegEquipo::decode(QByteArrayView data)
{
    return decodeRecord<RegEquipo>(data);
}

QByteArray RegPartidoLiga::encode() const
{
    return encodeRecord(*this);
}

RegPartidoLiga RegPartidoLiga::decode(QByteArrayView data)
{
    return decodeRecord<RegPartidoLiga>(data);
}

QByteArray RegPartidoQuiniela::encode() const
{
    return encodeRecord(*this);
}

RegPartidoQuiniela RegPartidoQuiniela::decode(QByteArrayView data)
{
    return decodeRecord<RegPartidoQuiniela>(data);
}

QByteArray RegJornada::encode() const
{
    return encodeRecord(*this);
}

RegJornada RegJornada::decode(QByteArrayView data)
{
    return decodeRecord<RegJornada>(data);
}
