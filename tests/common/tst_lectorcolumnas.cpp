#include "common/lectorcolumnas.h"
#include "platform/error.h"
#include "support/columnas.h"
#include "support/errorde.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every record the reader gives, taken through its byte interface.
QList<RegColumna> leerTodo(LectorColumnas &lector)
{
    QList<RegColumna> leidas;
    while (const char *r = lector.siguiente())
        leidas.append(RegColumna::decodeFrom(r));
    return leidas;
}

} // namespace

class TestLectorColumnas : public QObject
{
    Q_OBJECT

private slots:
    void readsInBlocks_data()
    {
        QTest::addColumn<int>("bloque");
        for (int bloque : {1, 3, 10, 8192})
            QTest::addRow("%d per block", bloque) << bloque;
    }

    void readsInBlocks()
    {
        QFETCH(int, bloque);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("j.cnd");
        const QList<RegColumna> todas = escribirColumnas(ruta, 10, {4});
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::Append));
            f.write("1X2"); // a partial record after the last
        }

        LectorColumnas contadas(ruta, 10, bloque);
        QCOMPARE(leerTodo(contadas), todas);
        QCOMPARE(contadas.numero(), 10);
        QVERIFY(!contadas.siguiente());

        // Only the records the count names.
        LectorColumnas primeras(ruta, 4, bloque);
        QCOMPARE(leerTodo(primeras), todas.mid(0, 4));

        LectorColumnas entero(ruta, LectorColumnas::TodoElArchivo{}, bloque);
        QList<RegColumna> decodificadas;
        RegColumna r;
        while (entero.siguiente(r))
            decodificadas.append(r);
        QCOMPARE(decodificadas, todas);
        QCOMPARE(entero.numero(), 10);

        // By runs of records, mixed with single reads: the same records once each, in order,
        // and none past the count.
        for (const qint64 cuenta : {qint64(10), qint64(4)}) {
            LectorColumnas porTramos(ruta, cuenta, bloque);
            QList<RegColumna> tramos;
            qint64 n = 0;
            for (int vuelta = 0;; ++vuelta) {
                if (vuelta % 2 == 1) {
                    const char *r = porTramos.siguiente();
                    if (!r)
                        break;
                    tramos.append(RegColumna::decodeFrom(r));
                    continue;
                }
                const char *r = porTramos.bloque(n);
                if (!r) {
                    QCOMPARE(n, 0);
                    break;
                }
                QVERIFY(n >= 1);
                for (qint64 i = 0; i < n; ++i)
                    tramos.append(RegColumna::decodeFrom(r + i * RegColumna::Longitud));
                QCOMPARE(porTramos.numero(), qint64(tramos.size()));
            }
            QCOMPARE(tramos, todas.mid(0, int(cuenta)));
        }
    }

    void badFiles()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("j.cnd");
        const QString mostrada = QDir::toNativeSeparators(ruta);
        escribirColumnas(ruta, 9);
        {
            QFile f(ruta);
            QVERIFY(f.resize(9 * 17 + 5));
        }

        // Shorter than its count: the records there are read, then the reading is refused.
        LectorColumnas corto(ruta, 10, 4);
        for (int i = 0; i < 9; ++i)
            QVERIFY(corto.siguiente());
        QCOMPARE(errorDe([&] { corto.siguiente(); }),
                 QString("El archivo %1 tiene menos columnas de las que indica la combinación.")
                     .arg(mostrada));

        // A missing file: refused when records are expected, empty otherwise.
        const QString falta = dir.filePath("no.cnd");
        QCOMPARE(errorDe([&] { LectorColumnas(falta, 1); }),
                 QString("No existe el archivo %1.").arg(QDir::toNativeSeparators(falta)));
        LectorColumnas ninguna(falta, 0);
        QVERIFY(!ninguna.siguiente());
        LectorColumnas sinArchivo(falta, LectorColumnas::TodoElArchivo{});
        QVERIFY(!sinArchivo.siguiente());

        // Something that exists but cannot be read as a file.
        const QString carpeta = dir.filePath("carpeta");
        QVERIFY(QDir(dir.path()).mkdir("carpeta"));
        const QString abrir =
            QString("No se pudo abrir el archivo %1.").arg(QDir::toNativeSeparators(carpeta));
        QCOMPARE(errorDe([&] { LectorColumnas(carpeta, 1); }), abrir);
        QCOMPARE(errorDe([&] { LectorColumnas(carpeta, LectorColumnas::TodoElArchivo{}); }), abrir);

        // A whole file that shrinks once its size was taken is a failed read. Blocks larger
        // than the file's own buffer, so the second block really goes to the disk.
        const QString grande = dir.filePath("g.cnd");
        escribirColumnas(grande, 3000);
        LectorColumnas entero(grande, LectorColumnas::TodoElArchivo{}, 1000);
        QVERIFY(entero.siguiente());
        {
            QFile f(grande);
            QVERIFY(f.resize(17));
        }
        QCOMPARE(errorDe([&] {
                     while (entero.siguiente()) {
                     }
                 }),
                 QString("No se pudo leer el archivo %1.").arg(QDir::toNativeSeparators(grande)));
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestLectorColumnas)
#include "tst_lectorcolumnas.moc"
