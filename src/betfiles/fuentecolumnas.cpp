#include "fuentecolumnas.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {

class LectorColumnas
{
public:
    explicit LectorColumnas(const QString &ruta) : m_archivo(ruta)
    {
        if (!m_archivo.exists())
            return;
        if (!m_archivo.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("No se pudo abrir el archivo %1.")
                            .arg(QDir::toNativeSeparators(ruta)));
        m_restantes = m_archivo.size() / RegColumna::Longitud;
    }

    bool siguiente(RegColumna &c)
    {
        if (m_pos == m_bloque.size()) {
            if (m_restantes == 0)
                return false;
            const qint64 n = std::min<qint64>(m_restantes, Registros);
            m_bloque = m_archivo.read(n * RegColumna::Longitud);
            if (m_bloque.size() != n * RegColumna::Longitud)
                throw Error(QStringLiteral("No se pudo leer el archivo %1.")
                                .arg(QDir::toNativeSeparators(m_archivo.fileName())));
            m_restantes -= n;
            m_pos = 0;
        }
        c = RegColumna::decodeFrom(m_bloque.constData() + m_pos);
        m_pos += RegColumna::Longitud;
        return true;
    }

private:
    static constexpr qint64 Registros = 4096;

    QFile m_archivo;
    qint64 m_restantes = 0;
    QByteArray m_bloque;
    qsizetype m_pos = 0;
};

} // namespace

FuenteColumnas FuenteArchivoColumnas(const QString &ruta)
{
    auto lector = std::make_shared<LectorColumnas>(ruta);
    return [lector](RegColumna &c) { return lector->siguiente(c); };
}
