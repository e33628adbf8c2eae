/*
 * Shows real Qt file dialogs in a prepared setting and checks what they list. carpetaConArchivos()
 * fills a folder and passes it to rememberFolder(), mirarDialogoArchivo() makes the handler that
 * notes the dialog's entries beside a separate reading of the same folder, and comprobarListado()
 * compares the two. EscenaJugador changes the process environment, so it has to live for as long
 * as the dialogs under test.
 */
#include "support/dialogoarchivo.h"

#include "platform/folders.h"
#include "platform/ui/dialogs.h"
#include "support/vigilantecajas.h"
#include "support/waits.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTreeView>
#include <QtTest>

namespace {

// Reads just the rows under the view's root, the folder on show. Both lists are sorted, so the
// comparison ignores the order on screen.
QStringList listadasEn(const QTreeView *vista)
{
    QStringList nombres;
    const QAbstractItemModel *m = vista->model();
    for (int r = 0; r < m->rowCount(vista->rootIndex()); ++r)
        nombres << m->index(r, 0, vista->rootIndex()).data().toString();
    nombres.sort();
    return nombres;
}

// The entries of the folder the dialog offers: its folders, and its files of the chosen type.
QStringList enLaCarpeta(const QFileDialog &dialogo, const QString &carpeta)
{
    // A filter such as "Text (*.txt *.csv)" gives the patterns "*.txt" and "*.csv"; one without
    // parentheses accepts every name.
    static const QRegularExpression patrones(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch m = patrones.match(dialogo.selectedNameFilter());
    const QStringList filtro = m.hasMatch()
                                   ? m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                   : QStringList{QStringLiteral("*")};
    QDir::Filters que = QDir::AllDirs | QDir::NoDotAndDotDot;
    if (!dialogo.testOption(QFileDialog::ShowDirsOnly))
        que |= QDir::Files;
    QStringList nombres;
    // Folders are listed whatever the file type; the patterns apply to files only.
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(que))
        if (f.isDir() || QDir::match(filtro, f.fileName()))
            nombres << f.fileName();
    nombres.sort();
    return nombres;
}

} // namespace

std::function<int(QDialog &)> mirarDialogoArchivo(DialogoArchivoVisto &visto)
{
    // The handler holds visto by reference, so visto must outlive it.
    return [&visto](QDialog &d) {
        auto *dialogo = qobject_cast<QFileDialog *>(&d);
        auto *vista = d.findChild<QTreeView *>(QStringLiteral("treeView"));
        auto *buscarEn = d.findChild<QComboBox *>(QStringLiteral("lookInCombo"));
        // These are object names inside Qt's own dialog; a dialog without them cannot be read, so
        // the test fails and the dialog counts as cancelled.
        if (!dialogo || !vista || !buscarEn) {
            QTest::qFail("not the desktop's file dialog", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        visto.buscarEn = buscarEn->currentText();
        visto.enLaCarpeta = enLaCarpeta(*dialogo, visto.buscarEn);
        // The folder's entries are read on a thread of Qt's own.
        (void)QTest::qWaitFor([&] { return listadasEn(vista) == visto.enLaCarpeta; }, kLongWaitMs);
        // Read again whether or not the wait succeeded: after a timeout the differing list is kept
        // for comprobarListado() to report.
        visto.listadas = listadasEn(vista);
        d.reject();
        return d.result();
    };
}

void comprobarListado(const DialogoArchivoVisto &visto, const QString &carpeta)
{
    QCOMPARE(visto.buscarEn, carpeta);
    // Two empty lists would compare equal and prove nothing.
    QVERIFY2(!visto.enLaCarpeta.isEmpty(), "the folder holds nothing to list");
    QCOMPARE(visto.listadas, visto.enLaCarpeta);
}

QString carpetaConArchivos(const QStringList &nombres)
{
    const QString carpeta = RutaTrabajo() + QStringLiteral("/Archivos");
    QDir().mkpath(carpeta);
    rememberFolder(QString(), carpeta + QStringLiteral("/x"));
    for (const QString &nombre : nombres) {
        const QString ruta = carpeta + QLatin1Char('/') + nombre;
        if (nombre.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(ruta);
            continue;
        }
        QFile archivo(ruta);
        if (archivo.open(QIODevice::WriteOnly))
            archivo.write("x");
        // For "a.b.cnd" the key is "*.cnd", as suffix() takes what follows the last dot.
        rememberFolder(QStringLiteral("*.") + QFileInfo(nombre).suffix(), ruta);
    }
    return carpeta;
}

EscenaJugador::EscenaJugador() : m_antes(qgetenv("XDG_DATA_HOME"))
{
    const QString oculta = QDir::homePath() + QStringLiteral("/.local/share");
    QDir().mkpath(oculta);
    qputenv("XDG_DATA_HOME", QFile::encodeName(oculta));
    QFileDialog anterior(nullptr, QString(), QDir::homePath());
    VigilanteCajas::conducida(&anterior);
    anterior.show();
    QTest::qWait(50);
    anterior.reject();
}

EscenaJugador::~EscenaJugador()
{
    qputenv("XDG_DATA_HOME", m_antes);
}
