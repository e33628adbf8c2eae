// The program started as a player starts it: its own executable, a home of its own, the splash,
// then the welcome window over the main window, framed by a window manager. Both windows are
// measured by the frames the window system reports (x11-utils' xprop and xwininfo), not by what
// the program believes of itself.
// Needs a display with a window manager (the tests start openbox under xvfb-run).

#include "support/testregistry.h"
#include "support/waits.h"

#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QtTest>
#include <optional>

namespace {

QString salida(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(kLongWaitMs) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The numbers after "=" of a property xprop printed, none when the property is absent.
QList<qint64> numeros(const QString &texto, const QString &propiedad)
{
    const QRegularExpression linea(QRegularExpression::escape(propiedad) +
                                   QStringLiteral("\\([A-Z_0-9]+\\)(?: = |: window id # )(.*)"));
    const QRegularExpressionMatch m = linea.match(texto);
    QList<qint64> valores;
    if (!m.hasMatch())
        return valores;
    for (const QString &v : m.captured(1).split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 n = v.trimmed().toLongLong(&ok, 0);
        if (ok)
            valores << n;
    }
    return valores;
}

struct Ventana
{
    bool transitoria = false; // WM_TRANSIENT_FOR: the welcome window is its owner's
    QRect marco;              // the client area and the frame the window manager drew around it
};

// The windows of process `pid` the window manager shows now.
QList<Ventana> ventanasDe(qint64 pid)
{
    QList<Ventana> ventanas;
    const QString raiz = salida(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST"});
    for (qint64 id : numeros(raiz, QStringLiteral("_NET_CLIENT_LIST"))) {
        const QString hex = QStringLiteral("0x") + QString::number(id, 16);
        const QString props =
            salida(QStringLiteral("xprop"), {"-id", hex, "_NET_WM_PID", "WM_TRANSIENT_FOR",
                                             "_NET_FRAME_EXTENTS", "WM_STATE"});
        if (numeros(props, QStringLiteral("_NET_WM_PID")) != QList<qint64>{pid})
            continue;
        const QList<qint64> bordes = numeros(props, QStringLiteral("_NET_FRAME_EXTENTS"));
        const QString info = salida(QStringLiteral("xwininfo"), {"-id", hex});
        if (bordes.size() != 4 || !info.contains(QLatin1String("IsViewable")))
            continue;
        QMap<QString, int> valores;
        const QRegularExpression campo(QStringLiteral("^\\s*([A-Za-z -]+):\\s+(-?\\d+)\\s*$"),
                                       QRegularExpression::MultilineOption);
        for (auto it = campo.globalMatch(info); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            valores.insert(m.captured(1).trimmed(), m.captured(2).toInt());
        }
        const QRect cliente(valores.value(QStringLiteral("Absolute upper-left X")),
                            valores.value(QStringLiteral("Absolute upper-left Y")),
                            valores.value(QStringLiteral("Width")),
                            valores.value(QStringLiteral("Height")));
        // _NET_FRAME_EXTENTS: left, right, top, bottom.
        ventanas << Ventana{
            !numeros(props, QStringLiteral("WM_TRANSIENT_FOR")).isEmpty(),
            cliente.adjusted(-int(bordes[0]), -int(bordes[2]), int(bordes[1]), int(bordes[3]))};
    }
    return ventanas;
}

QString caja(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestArranque : public QObject
{
    Q_OBJECT
private slots:
    void welcomeAndMainWindowCenteredByTheirFrames()
    {
        // The window manager starts along with the test.
        QList<qint64> trabajo;
        (void)QTest::qWaitFor(
            [&] {
                trabajo = numeros(salida(QStringLiteral("xprop"), {"-root", "_NET_WORKAREA"}),
                                  QStringLiteral("_NET_WORKAREA"));
                return trabajo.size() >= 4;
            },
            kLongWaitMs);
        QVERIFY2(trabajo.size() >= 4, "no window manager announces the work area");
        const QRect area{int(trabajo[0]), int(trabajo[1]), int(trabajo[2]), int(trabajo[3])};

        QProcess programa;
        programa.setProcessChannelMode(QProcess::ForwardedChannels);
        programa.start(QStringLiteral(CORVANTA_PROGRAMA), {});
        QVERIFY2(programa.waitForStarted(kLongWaitMs), qPrintable(programa.errorString()));

        // The splash shows for some seconds; then both windows open, and are measured once
        // neither has moved nor changed size for a while.
        std::optional<Ventana> principal;
        std::optional<Ventana> bienvenida;
        QList<QRect> antes;
        int quietas = 0;
        QElapsedTimer reloj;
        reloj.start();
        while (quietas < 5 && reloj.elapsed() < kLongWaitMs &&
               programa.state() == QProcess::Running) {
            QTest::qWait(200);
            principal.reset();
            bienvenida.reset();
            QList<QRect> ahora;
            for (const Ventana &v : ventanasDe(programa.processId())) {
                (v.transitoria ? bienvenida : principal) = v;
                ahora << v.marco;
            }
            quietas = principal && bienvenida && ahora == antes ? quietas + 1 : 0;
            antes = ahora;
        }
        programa.terminate();
        programa.waitForFinished(kLongWaitMs);
        QVERIFY2(quietas >= 5, "the main and the welcome window did not settle on the screen");

        for (const auto &[nombre, ventana] :
             {std::pair{"principal", *principal}, std::pair{"bienvenida", *bienvenida}}) {
            const QRect &marco = ventana.marco;
            const QString donde =
                QStringLiteral("%1: %2 en %3").arg(QLatin1String(nombre), caja(marco), caja(area));
            QVERIFY2(area.contains(marco), qPrintable(donde + " fuera de la pantalla"));
            // Twice the offset of the centres, so that odd sizes count exactly.
            const int dx = (2 * marco.x() + marco.width()) - (2 * area.x() + area.width());
            const int dy = (2 * marco.y() + marco.height()) - (2 * area.y() + area.height());
            QVERIFY2(
                std::abs(dx) <= 6 && std::abs(dy) <= 6,
                qPrintable(donde +
                           QStringLiteral(" no centrada (%1, %2 px)").arg(dx / 2.0).arg(dy / 2.0)));
        }
    }
};

CORVANTA_TEST_GUILESS_MAIN(TestArranque)
#include "tst_arranque.moc"
