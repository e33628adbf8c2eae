// The official file fails at every write and step of its save: the previous file stays whole, and
// nothing of the failed save is left beside it.
#include "betfiles/ficherooficial.h"
#include "support/barridoguardado.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestGuardadoOficial : public QObject
{
    Q_OBJECT

private slots:
    void fallaCadaPaso()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("quiniela.json"));
        const QByteArray anterior = QByteArray(3000, 'a');
        const QByteArray nuevo = QByteArray(70000, 'n');
        BarridoGuardado b;
        b.archivos = {ruta};
        b.preparar = [&] { FicheroOficial::Escribir(ruta, anterior); };
        b.guardar = [&] { FicheroOficial::Escribir(ruta, nuevo); };
        b.leer = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(u' '); };
        b.ejecutar();
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestGuardadoOficial)
#include "tst_guardadooficial.moc"
