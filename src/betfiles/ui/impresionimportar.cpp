#include "impresionimportar.h"

#include "betfiles/importacion.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString textoDe(const VentanaImportar &v, const char *nombre)
{
    const auto *l = v.findChild<QLabel *>(QString::fromLatin1(nombre));
    return l ? l->text() : QString();
}

} // namespace

ImpresionImportar::ImpresionImportar(VentanaImportar &ventana)
    : m_ventana(ventana), m_impresion(new ImpresionImportacion(*this, &ventana))
{
    // The window's own frame and buttons drive the print part, which stays out of sight.
    m_impresion->hide();
    QRadioButton *propias[] = {m_impresion->opcionCara, m_impresion->opcionCuartillas,
                               m_impresion->opcionFolios, m_impresion->opcionDorso};
    void (ImpresionImportacion::*manejadores[])() = {
        &ImpresionImportacion::elegirCara, &ImpresionImportacion::elegirCuartillas,
        &ImpresionImportacion::elegirFolios, &ImpresionImportacion::elegirDorso};
    for (int i = 0; i < 4; ++i) {
        auto *o = ventana.marcoImpresion()->findChild<QRadioButton *>(
            QStringLiteral("Option%1").arg(i + 1));
        if (!o)
            continue;
        ImpresionImportacion *p = m_impresion;
        QRadioButton *propia = propias[i];
        auto h = manejadores[i];
        QObject::connect(o, &QRadioButton::clicked, p, [p, propia, h] {
            propia->setChecked(true);
            (p->*h)();
        });
        QObject::connect(propia, &QRadioButton::toggled, o, [o](bool on) {
            if (on)
                o->setChecked(true);
        });
    }
    auto boton = [&](const char *nombre, void (ImpresionImportacion::*h)()) {
        if (auto *b = ventana.findChild<QPushButton *>(QString::fromLatin1(nombre)))
            QObject::connect(b, &QPushButton::clicked, m_impresion,
                             [p = m_impresion, h] { (p->*h)(); });
    };
    boton("Command2", &ImpresionImportacion::imprimirUno);
    boton("Command3", &ImpresionImportacion::imprimirTodos);
    if (auto *b = ventana.findChild<QPushButton *>(QStringLiteral("Command1")))
        QObject::connect(b, &QPushButton::clicked, m_impresion,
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
    return m_ventana.vista() ? m_ventana.vista()->text(fila, columna) : QString();
}

QString ImpresionImportar::label4() const
{
    return textoDe(m_ventana, "Label4");
}
QString ImpresionImportar::label5() const
{
    return textoDe(m_ventana, "Label5");
}
QString ImpresionImportar::label11() const
{
    return textoDe(m_ventana, "Label11");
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
