/*
 * Paints a frameless splash and does the first work of the start: it makes sure the working folder
 * exists, saves the program's version and registers the document type once. Cargar needs no
 * visible window and can run before the splash is shown. Its result tells the caller whether there
 * is a folder to work in. Key presses are ignored, Escape included, so the window waits for its
 * owner to end it.
 */
#include "ventanapresentacion.h"

#include "common/fabricante.h"
#include "platform/doctype.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/systemreason.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/help.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cerrno>

VentanaPresentacion::VentanaPresentacion(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setControlName(this, Controles::ventana);
    setHelpContext(this, 1062);
    // 437 by 301 pixels at 15 twips per pixel.
    setFixedSize(twipsToPixels(6555), twipsToPixels(4515));
    auto *caja = new QVBoxLayout(this);
    // This stretch and the one after the loop keep the lines in the middle of the height.
    caja->addStretch();
    const std::tuple<const char *, int, bool> lineas[] = {{"Corvanta", 28, true},
                                                          {"Temporada 15/16", 16, true},
                                                          {Fabricante::Nombre, 11, false},
                                                          {Fabricante::Web, 9, false}};
    for (const auto &[texto, puntos, negrita] : lineas) {
        auto *label = new QLabel(QString::fromUtf8(texto), this);
        QFont fuente(QStringLiteral("Arial"), puntos);
        fuente.setBold(negrita);
        label->setFont(fuente);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        caja->addWidget(label);
    }
    caja->addStretch();
    // Half the window is taken from the middle of the screen to get the top left corner. On a 1920
    // by 1080 screen at the origin, (959, 539) less (218, 150) gives (741, 389).
    if (const QScreen *pantalla = screen())
        move(pantalla->geometry().center() - rect().center());
}

bool VentanaPresentacion::Cargar()
{
    const QString ruta = RutaTrabajo();
    QString motivo;
    // errno is read straight after the failed mkpath, before another call can overwrite it.
    if (!QDir(ruta).exists() && !QDir().mkpath(ruta))
        motivo = systemReason(errno);
    // The folder itself decides, not what mkpath returned.
    if (!QDir(ruta).exists()) {
        Messages::information(
            this, withReason(QStringLiteral("No se pudo crear el directorio de trabajo"), motivo));
        return false;
    }
    // Nothing in this block changes the result: with the folder in place, the start goes on.
    runGuarded(
        this,
        [&] {
            Settings::save(Settings::kProgramApp, QStringLiteral("Program"),
                           QStringLiteral("NVers"), QString::number(Fabricante::VersionPrograma));
            // Leaves the lambda only, so Cargar still returns true.
            if (Settings::get(Settings::kProgramApp, QStringLiteral("Valores"),
                              QStringLiteral("Extension"),
                              QStringLiteral("NO")) == QLatin1String("SI"))
                return;
            registerDocumentType(
                QCoreApplication::applicationFilePath(),
                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
            // Marked after the registration, so one that throws is tried again on the next start.
            Settings::save(Settings::kProgramApp, QStringLiteral("Valores"),
                           QStringLiteral("Extension"), QStringLiteral("SI"));
        },
        Messages::ErrorIcon::None);
    return true;
}

void VentanaPresentacion::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    QLinearGradient degradado(0, 0, 0, height());
    degradado.setColorAt(0, QColor(0, 64, 160));
    degradado.setColorAt(1, QColor(0, 140, 70));
    pintor.fillRect(rect(), degradado);
}

void VentanaPresentacion::keyPressEvent(QKeyEvent *event)
{
    // The user can't close the splash; only the main window's timer does.
    event->ignore();
}
