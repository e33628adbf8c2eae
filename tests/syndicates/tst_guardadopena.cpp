// Every save of the syndicate files failed at each byte and each step: the syndicate reads as it
// was.
#include "common/recordfile.h"
#include "common/regpena.h"
#include "platform/folders.h"
#include "support/barridoguardado.h"
#include "support/testregistry.h"
#include "syndicates/hojajornada.h"
#include "syndicates/pena.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace pena;

namespace {

// One season for the header and the added members, so a failed save cannot be told apart by its
// season.
const QString Temporada = QStringLiteral("2015/2016");

// Only the name and the city vary, so participeCambiado can keep the name "Luis" and still change
// the record, from Lugo to Ourense.
TextosParticipe participe(const QString &nombre, const QString &ciudad)
{
    return {nombre,
            QStringLiteral("C/ Mayor 1"),
            ciudad,
            QStringLiteral("28001"),
            QStringLiteral("Madrid"),
            QStringLiteral("600000000"),
            QString(),
            QStringLiteral("a@b.es"),
            QString(),
            QStringLiteral("1X")};
}

// Encodes the records again and joins them as hex, so two readings match only if the encoded
// records do, field for field.
template <class R> QString registros(const QString &ruta)
{
    QStringList out;
    for (const R &r : readRecords<R>(ruta))
        out.append(QString::fromLatin1(r.encode().toHex()));
    return out.join(QLatin1Char(' '));
}

} // namespace

// Each slot hands over one save as a callback; BarridoGuardado also receives the files involved,
// the way to rebuild the starting state and the way to read the result as one text.
class TestGuardadoPena : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_raiz;

    RegPena cabecera(const QString &nombre) const
    {
        TextosCabecera t;
        t.fill(QString());
        t[0] = nombre;
        t[1] = QStringLiteral("pen");
        return CabeceraDe(t, Temporada);
    }

    // A syndicate of three members, one with stakes no float holds to the cent, and jornada 2
    // already filled in.
    void penaGuardada()
    {
        // Removes the temporary directory itself, and mkpath brings it back with Penas inside.
        // Nothing left by an earlier run can reach the next one.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Penas"))));
        CrearPena(m_raiz, cabecera(QStringLiteral("La Peña")));
        AbrirParticipes(m_raiz);
        for (const QString &n :
             {QStringLiteral("Ana"), QStringLiteral("Luis"), QStringLiteral("Marta")})
            QCOMPARE(AnadirParticipe(m_raiz, Temporada, participe(n, "Lugo")), Resultado::Hecho);
        // 254.326,18 euros in cents. Floats of that size are 1/64 apart and the nearest is
        // 254.326,1875, which rounds to ,19.
        QVERIFY(IntroducirCuotas(m_raiz, QStringLiteral("Marta"), 25432618, 1, 3, {}));
        PanelJornada panel;
        panel.columnas = QStringLiteral("16");
        panel.importe = QStringLiteral("12");
        GuardarHoja(m_raiz, 2, panel, {{QStringLiteral("Marta"), 25432618, 100, 0}});
        // Without this file on disk the sweep would cover the exact amounts in name only.
        QVERIFY(QFileInfo::exists(ArchivoImportes(m_raiz)));
    }

    // Puts the four files in one text, parted by bars, so a save that changed one file and not
    // another shows up. A missing members file gives an empty part, without calling
    // AbrirParticipes.
    QString penaLeida() const
    {
        QString out = registros<RegPena>(ArchivoCabecera(m_raiz)) + QLatin1Char('|') +
                      registros<RegJornadaPena>(ArchivoJornadas(m_raiz)) + QLatin1Char('|');
        if (QFileInfo::exists(ArchivoParticipes(m_raiz))) {
            for (const RegParticipe &p : AbrirParticipes(m_raiz))
                out += QString::fromLatin1(p.encode().toHex()) + QLatin1Char(' ');
        }
        return out + QLatin1Char('|') + registros<RegImportePena>(ArchivoImportes(m_raiz));
    }

    // Lists all four files even for a save that touches one, since penaLeida reads the four.
    void barrer(const std::function<void()> &guardar)
    {
        BarridoGuardado b;
        b.archivos = {ArchivoCabecera(m_raiz), ArchivoParticipes(m_raiz), ArchivoJornadas(m_raiz),
                      ArchivoImportes(m_raiz)};
        b.preparar = [this] { penaGuardada(); };
        b.guardar = guardar;
        b.leer = [this] { return penaLeida(); };
        b.ejecutar();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A path stem, not a file: the Archivo functions make each file's path from it.
        m_raiz = m_dir.filePath(QStringLiteral("Penas/PEN"));
    }

    // A new syndicate is its header and its jornadas, or nothing that blocks its name.
    void penaCreada()
    {
        const QString nueva = m_dir.filePath(QStringLiteral("Penas/nueva"));
        BarridoGuardado b;
        b.archivos = {ArchivoCabecera(nueva), ArchivoJornadas(nueva)};
        b.preparar = [this] { penaGuardada(); };
        b.guardar = [&] { CrearPena(nueva, cabecera(QStringLiteral("Nueva"))); };
        // The folder listing, hidden entries included, also catches leftovers whose names start
        // with "nueva", which the records alone would not show.
        b.leer = [&] {
            return registros<RegPena>(ArchivoCabecera(nueva)) + QLatin1Char('|') +
                   registros<RegJornadaPena>(ArchivoJornadas(nueva)) + QLatin1Char('|') +
                   QDir(m_dir.filePath(QStringLiteral("Penas")))
                       .entryList({QStringLiteral("nueva*")}, QDir::AllEntries | QDir::Hidden)
                       .join(u' ');
        };
        b.ejecutar();
    }

    void cabeceraCambiada()
    {
        barrer([this] { EscribirCabecera(m_raiz, cabecera(QStringLiteral("Otra Peña"))); });
    }

    void participeNuevo()
    {
        barrer([this] { AnadirParticipe(m_raiz, Temporada, participe("Pablo", "Vigo")); });
    }

    void participeCambiado()
    {
        barrer([this] {
            // A save that throws leaves before this check; one that returns must report Hecho.
            QCOMPARE(ModificarParticipe(m_raiz, "Luis", participe("Luis", "Ourense")),
                     Resultado::Hecho);
        });
    }

    void participeEliminado()
    {
        barrer([this] { EliminarParticipe(m_raiz, "Ana"); });
    }

    void cuotas()
    {
        // 131.072,01 euros, just above 2^17, where the nearest float is 131.072,015625 and reads
        // as ,02.
        barrer([this] { IntroducirCuotas(m_raiz, "Luis", 13107201, 2, 5, {}); });
    }

    // The sheet writes the jornada and the members' winnings together.
    void hojaDeJornada()
    {
        barrer([this] {
            PanelJornada panel;
            panel.columnas = QStringLiteral("32");
            panel.importe = QStringLiteral("24");
            panel.totalCobrado = QStringLiteral("130");
            GuardarHoja(m_raiz, 3, panel, {{QStringLiteral("Marta"), 25432618, 100, 13107201}});
        });
    }

    void jornadaCerrada()
    {
        barrer([this] { PonerCerrada(m_raiz, 2, true); });
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestGuardadoPena)
#include "tst_guardadopena.moc"
