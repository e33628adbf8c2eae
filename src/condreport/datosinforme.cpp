#include "datosinforme.h"

#include "common/numberformat.h"
#include "common/regcolumna.h"
#include "common/regcombinacion.h"
#include "platform/error.h"
#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace {

constexpr qint64 RegistrosPorBloque = 65536;

QString mostrada(const QString &ruta)
{
    return QDir::toNativeSeparators(ruta);
}

// Sign index of a column character, 3 for anything else.
struct TablaSignos
{
    std::array<quint8, 256> indice{};
    constexpr TablaSignos()
    {
        for (auto &i : indice)
            i = 3;
        indice[quint8('1')] = 0;
        indice[quint8('X')] = 1;
        indice[quint8('2')] = 2;
    }
};
constexpr TablaSignos Signo;

int redondeo(double valor)
{
    return int(roundHalfAwayFromZero(valor));
}

QString lineaJugadas(const QString &inicio, qint64 registros, qint64 jugadas, double precio)
{
    return inicio + QStringLiteral("   Apuestas eliminadas manual.: ") +
           formatNumber(double(registros - jugadas), u"#,##0") +
           QStringLiteral("   Apuestas jugadas: ") + formatNumber(double(jugadas), u"#,##0") +
           QStringLiteral(" (") + formatNumber(precio * double(jugadas), u"#,##0.#0") +
           QStringLiteral(" \u20AC)");
}

} // namespace

void ContarSignos(const QString &ruta, CuentaSignos &cuenta)
{
    QFile archivo(ruta);
    if (!archivo.exists())
        return;
    if (!archivo.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("No se pudo abrir el archivo %1.").arg(mostrada(ruta)));
    cuenta.total = archivo.size() / RegColumna::Longitud;
    std::array<std::array<qint64, 4>, 14> parcial{};
    QByteArray bloque;
    qint64 quedan = cuenta.total;
    while (quedan > 0) {
        const qint64 cuantos = std::min(quedan, RegistrosPorBloque);
        bloque.resize(cuantos * RegColumna::Longitud);
        const qint64 leidos = archivo.read(bloque.data(), bloque.size());
        if (leidos != bloque.size())
            throw Error(QStringLiteral("No se pudo leer el archivo %1.").arg(mostrada(ruta)));
        parcial = {};
        const char *p = bloque.constData();
        for (qint64 r = 0; r < cuantos; ++r, p += RegColumna::Longitud) {
            if (p[16] != '0')
                continue;
            for (int m = 0; m < 14; ++m)
                ++parcial[m][Signo.indice[quint8(p[m])]];
        }
        for (int m = 0; m < 14; ++m)
            for (int s = 0; s < 3; ++s)
                cuenta.cuenta[s][m] += parcial[m][s];
        quedan -= cuantos;
    }
}

std::array<int, 3> Porcentajes(qint64 c1, qint64 cX, qint64 c2, double jugadas)
{
    auto parte = [jugadas](qint64 c) {
        if (jugadas == 0)
            throw Error(QStringLiteral("División por cero"));
        return redondeo(double(c) * 100.0 / jugadas);
    };
    std::array<int, 3> p{};
    if (c1 > 0)
        p[0] = parte(c1);
    if (cX > 0)
        p[1] = c2 != 0 ? parte(cX) : 100 - p[0];
    if (c2 > 0)
        p[2] = 100 - p[0] - p[1];
    return p;
}

QString TextoNivel(const std::array<bool, 4> &niveles)
{
    for (int n = 0; n < 4; ++n) {
        if (niveles[n])
            return QStringLiteral("Reducida al %1").arg(13 - n);
    }
    return {};
}

DatosPrevios CalcularDatosPrevios(const DatosInforme &datos)
{
    DatosPrevios previos;
    const QString nivel = TextoNivel(datos.niveles);
    if (datos.archivoCombinacion.isEmpty()) {
        previos.hayLinea = !nivel.isEmpty();
        previos.linea = nivel;
        return previos;
    }
    const std::optional<RegCombinacion> reg = LeerCombinacion(datos.archivoCombinacion);
    const bool reducida = reg && reg->Juega.text() == QLatin1String("red");
    if (!reducida) {
        previos.hayLinea = true;
        previos.linea = lineaJugadas(QStringLiteral("Sin reducir"), datos.NumRegCnd,
                                     datos.NumColCnd, datos.precio);
        previos.archivoTrabajo = joinPath(datos.carpetaTrabajo, QStringLiteral("Cmb.tmp"));
        previos.columnasJugadas = double(datos.NumColCnd);
    } else {
        if (!nivel.isEmpty()) {
            previos.hayLinea = true;
            previos.linea = lineaJugadas(nivel, datos.NumRegRed, datos.NumColRed, datos.precio);
        }
        previos.archivoTrabajo = joinPath(datos.carpetaTrabajo, QStringLiteral("Red.tmp"));
        previos.columnasJugadas = double(datos.NumColRed);
    }
    return previos;
}

QString TextoLimite(int elegido, int libre, bool conBlanco)
{
    if (elegido == libre)
        return {};
    return QString::number(elegido) + (conBlanco ? QStringLiteral(" ") : QString());
}

QString TextoComparacion(const EstadoCondiciones &estado, int fila)
{
    auto elegir = [](int codigo, std::initializer_list<const char *> textos) {
        if (codigo < 1 || codigo > int(textos.size()))
            return QString();
        return QString::fromLatin1(*(textos.begin() + codigo - 1));
    };
    auto signo = [&](int c) { return elegir(c, {"1", "X", "2"}); };
    auto lista = [&](int c) { return elegir(c, {"A", "B", "C", "D"}); };
    return QStringLiteral("  Nº de ") + signo(estado.CompSigno1[fila]) + QStringLiteral(" de ") +
           lista(estado.CompCol1[fila]) + QStringLiteral("   ") +
           elegir(estado.CompOperador[fila], {"<", "<=", "=", ">=", ">"}) +
           QStringLiteral("   Nº de ") + signo(estado.CompSigno2[fila]) + QStringLiteral(" de ") +
           lista(estado.CompCol2[fila]);
}

QString TextoAcierto(const std::array<char, 3> &signos)
{
    if (signos[0] == ' ' && signos[1] == ' ' && signos[2] == ' ')
        return {};
    QString texto;
    if (signos[0] == '1')
        texto += u'1';
    if (signos[1] == 'X')
        texto += u'X';
    if (signos[2] == '2')
        texto += u'2';
    return texto;
}
