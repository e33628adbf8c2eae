#include "regcolumna.h"

#include "platform/error.h"

#include <cstring>

void RegColumna::encodeTo(char *out) const
{
    std::memcpy(out, Signos.data(), 14);
    std::memcpy(out + 14, Pleno.data(), 2);
    out[16] = Estado;
}

RegColumna RegColumna::decodeFrom(const char *in)
{
    RegColumna c;
    std::memcpy(c.Signos.data(), in, 14);
    std::memcpy(c.Pleno.data(), in + 14, 2);
    c.Estado = in[16];
    return c;
}

QByteArray RegColumna::encode() const
{
    QByteArray out(Longitud, Qt::Uninitialized);
    encodeTo(out.data());
    return out;
}

RegColumna RegColumna::decode(QByteArrayView data)
{
    if (data.size() < Longitud)
        throw Error(QStringLiteral("Registro incompleto: faltan datos."));
    return decodeFrom(data.data());
}
