#include "impresionimportar.h"

#include "betfiles/importacion.h"

#include <QPushButton>
#include <QRadioButton>

ImpresionImportar::ImpresionImportar(VentanaImportar &ventana)
    : m_ventana(ventana), m_impresion(new ImpresionImportacion(*this, &ventana))
{
    // The window's own frame and buttons drive the print part, which stays out of sight.
    m_impresion->hide();
    const VentanaImportar::ControlesImpresion controles = ventana.controlesImpresion();
    const std::array<QRadioButton *, 4> propias = m_impresion->opciones();
    // Out of sight it is no control of the window: the names a player's controls go by stay
    // with the window's own frame, so a lookup by name never lands on the hidden twin.
    m_impresion->setObjectName(QString());
    for (QRadioButton *propia : propias)
        propia->setObjectName(QString());
    for (size_t i = 0; i < propias.size(); ++i) {
        QRadioButton *o = controles.opciones[i];
        QRadioButton *propia = propias[i];
        // A click on the print part's own choice runs its handler.
        QObject::connect(o, &QRadioButton::clicked, propia, [propia] { propia->click(); });
        QObject::connect(propia, &QRadioButton::toggled, o, [o](bool on) {
            if (on)
                o->setChecked(true);
        });
    }
    QObject::connect(controles.imprimirUno, &QPushButton::clicked, m_impresion,
                     &ImpresionImportacion::imprimirUno);
    QObject::connect(controles.imprimirTodos, &QPushButton::clicked, m_impresion,
                     &ImpresionImportacion::imprimirTodos);
    QObject::connect(controles.ajustes, &QPushButton::clicked, m_impresion,
                     [p = m_impresion] { p->ajustesImpresion(); });
}

void ImpresionImportar::cargar()
{
    m_impresion->cargar();
}
void ImpresionImportar::descargar()
{
    m_impresion->descargar();
}

qint32 ImpresionImportar::numeroColumnas() const
{
    return qint32(m_ventana.NCC);
}
qint32 ImpresionImportar::numeroBoletos() const
{
    return m_ventana.numeroBoletos();
}

QString ImpresionImportar::rutaArimp() const
{
    return Importacion::RutaArimp();
}

QString ImpresionImportar::celda(int fila, int columna) const
{
    return m_ventana.celdaBoleto(fila, columna);
}

QString ImpresionImportar::nombreArchivo() const
{
    return m_ventana.textoArchivo();
}
QString ImpresionImportar::plenoMostrado() const
{
    return m_ventana.textoPleno15();
}
QString ImpresionImportar::numeroMostrado() const
{
    return m_ventana.textoNumeroBoleto();
}
BusyState &ImpresionImportar::ocupado()
{
    return m_ventana.ocupado();
}

void InstalarImpresionImportar()
{
    VentanaImportar::fabricaImpresion = [](VentanaImportar &v) {
        return std::unique_ptr<ImpresionDeImportar>(new ImpresionImportar(v));
    };
}
