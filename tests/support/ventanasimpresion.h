#pragma once

#include "platform/settings.h"
#include "printing/importacionabierta.h"
#include "printing/ui/marcoimpresion.h"
#include "printing/ui/vistaboleto.h"
#include "support/control.h"

#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <cstddef>

// What the two print windows' tests share: the stored settings they read, an empty source, a
// stand-in import window, the frame's views and typing into a calibration box.

inline QString valorGuardado(const char *clave, const char *ninguno)
{
    return Settings::get(Settings::kMainApp, "Valores", clave, ninguno);
}

inline void guardarValor(const char *clave, const char *valor)
{
    Settings::save(Settings::kMainApp, "Valores", clave, valor);
}

template <std::size_t N> void borrarValores(const char *const (&claves)[N])
{
    for (const char *clave : claves)
        Settings::remove(Settings::kMainApp, "Valores", clave);
}

// No combination open: the preview stays empty and a print has no slip.
inline FuenteBoletos sinDocumento()
{
    return {[] {
                EstadoCombinacion ninguna;
                return conjuntoJugado(ninguna, true);
            },
            [] { return QString(); }};
}

// The import window while it is open, keeping what a print window hands it.
struct ImportacionRegistrada : ImportacionAbierta
{
    ImportacionRegistrada() { registrarImportacionAbierta(this); }
    ~ImportacionRegistrada() override { registrarImportacionAbierta(nullptr); }
    void recibirGeometria(const GeometriaBoleto &g) override { recibidas.append(g); }
    void elegirDestinoReplica(DestinoReplica d) override { destinos.append(d); }
    QList<GeometriaBoleto> recibidas;
    QList<DestinoReplica> destinos;
};

// The frame's views in turn, at opening, after a click on "&Ajustar Impresora" and adjust-only:
// for each, x for a shown and - for a hidden control among the preview, the calibration panel,
// "Imprimir U&no", "Imprimir &Todos", "&Ajustar Impresora", "I&mprimir", "&Salir", "&Aceptar",
// "&Cancelar", then the window's own extra controls.
inline QStringList vistasRecorridas(MarcoImpresion &v, const QList<QWidget *> &extra = {})
{
    using Marco = MarcoImpresion::Controles;
    QList<QWidget *> controles = {control(v, VistaBoleto::Controles::vistaBoleto),
                                  control(v, Marco::panelAjuste),
                                  control(v, Marco::botonImprimirUno),
                                  control(v, Marco::botonImprimirTodos),
                                  control(v, Marco::botonAjustar),
                                  control(v, Marco::botonImprimir),
                                  control(v, Marco::botonSalir),
                                  control(v, Marco::botonAceptar),
                                  control(v, Marco::botonCancelar)};
    controles += extra;
    const auto visibles = [&] {
        QString s;
        for (QWidget *w : controles)
            s += w->isHidden() ? u'-' : u'x';
        return s;
    };
    QStringList vistas{visibles()};
    control(v, Marco::botonAjustar)->click();
    if (v.vista() != MarcoImpresion::Vista::Calibracion)
        vistas << QStringLiteral("not the calibration view");
    vistas << visibles();
    v.setVista(MarcoImpresion::Vista::SoloAjuste);
    vistas << visibles();
    return vistas;
}

// Types teclas into caja of the shown calibration panel as a player does, '\n' as Return and
// '\b' as Backspace, after emptying it; what the box holds then.
inline QString tecleado(MarcoImpresion &v, QLineEdit *caja, const QString &teclas)
{
    v.show();
    control(v, MarcoImpresion::Controles::botonAjustar)->click();
    caja->clear();
    caja->setFocus();
    for (const QChar c : teclas) {
        if (c == u'\n')
            QTest::keyClick(caja, Qt::Key_Return);
        else if (c == u'\b')
            QTest::keyClick(caja, Qt::Key_Backspace);
        else
            QTest::keyClicks(caja, QString(c));
    }
    return caja->text();
}
