#pragma once

// The main window over a fresh working folder, for the app tests. Header only: it needs the
// app area the test links.

#include "app/ui/ventanaprincipal.h"
#include "common/oledate.h"
#include "common/pronosticobase.h"
#include "common/recordfile.h"
#include "forecast/ui/cuadrobase.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "season/registros.h"
#include "support/control.h"
#include "support/registrosquiniela.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

inline const QString CarpetaPrueba = QStringLiteral("Temporada1516");

// One season, its folder empty, and settings that keep the start quiet (no first-run notice,
// no update check).
inline void prepararTrabajo()
{
    QDir(RutaTrabajo()).removeRecursively();
    QDir().mkpath(joinPath(RutaTrabajo(), CarpetaPrueba));
    for (const char *app : {Settings::kMainApp, Settings::kProgramApp})
        QFile::remove(Settings::filePath(QString::fromLatin1(app)));
    Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QStringLiteral("VerBien"),
                   QStringLiteral("NO"));
    Settings::save(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Actualizar"),
                   QStringLiteral("NO"));
    RegTemporada t;
    t.Carpeta = CarpetaPrueba;
    writeRecord(joinPath(RutaTrabajo(), ArchivoTemporada), 1, t);
}

// A started main window with the jornada list read from the pools file.
inline std::unique_ptr<VentanaPrincipal> principalIniciada()
{
    auto w = std::make_unique<VentanaPrincipal>();
    w->Cargar({});
    w->show();
    return w;
}

inline void cerrarVentanas()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
}

// Jornada 7 alone, matches "L1 - V1" to "L15 - V15".
inline void escribirJornada7()
{
    escribirJornadasQuiniela(
        joinPath(joinPath(RutaTrabajo(), CarpetaPrueba), ArchivoQuiniela), {7},
        [](RegPartidoQuiniela &r) { r.Fecha = toOleDate(QDate(2015, 10, 7)); });
}

namespace jornadas {

inline const QString AvisoGoles = QStringLiteral(
    "Desde la Temporada 2014/2015 el Pleno al 15 se juega a goles. Tiene que introducir mediante "
    "el teclado los goles que marcará cada equipo con los siguientes valores: 0, 1, 2 o M (si son "
    "más de dos goles)");
inline const QString MensajeGenerales = QStringLiteral(
    "Este cambio ha llevado consigo modificación en los límites fijados en Condiciones Generales.");
inline const QString MensajeSeguidos =
    QStringLiteral("Se ha modificado alguna de las condiciones de 'Seguidos'.");
inline const QString MensajeComparaciones =
    QStringLiteral("Este cambio ha afectado a la condición 'Comparaciones'.");

inline QString rutaTemporada()
{
    return joinPath(RutaTrabajo(), CarpetaPrueba);
}

inline QString archivoQuiniela()
{
    return joinPath(rutaTemporada(), ArchivoQuiniela);
}

// Whole jornadas in this order: match n of jornada j is "L<j>-<n> - V<n>", on 2015-10-<j>.
inline void escribirJornadas(const QList<int> &numeros = {7, 8})
{
    escribirJornadasQuiniela(archivoQuiniela(), numeros, [](RegPartidoQuiniela &r) {
        r.Fecha = toOleDate(QDate(2015, 10, r.Jornada));
        r.EquipoLocal = QStringLiteral("L%1-%2").arg(r.Jornada).arg(r.Partido);
    });
}

inline void elegir(VentanaPrincipal &w, const QString &jornada)
{
    QComboBox &lista = *control(w.cuadroBase, CuadroBase::Controles::listaJornadas);
    const int i = lista.findText(jornada);
    QVERIFY(i >= 0);
    lista.setCurrentIndex(i);
    emit lista.activated(i);
}

// Each match marked with one sign, match 1 with "1" and "X", both goals given.
inline void completarBase(VentanaPrincipal &w)
{
    PronosticoBase &b = w.base();
    for (int m = 0; m < 14; ++m)
        b.setMarcado(m, m % 3, true);
    b.setMarcado(0, 1, true);
    b.setGoles(QStringLiteral("1M"));
    w.QuinComp(0, 3);
}

} // namespace jornadas
