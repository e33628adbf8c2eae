#include "results/ui/ventanacolumnasganadoras.h"

#include "common/recordfile.h"
#include "platform/folders.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/impresora.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"
#include "results/columnasganadoras.h"
#include "results/estadisticasganadoras.h"
#include "season/registros.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// 372 twips square at 96 dots an inch.
QImage iconoPrograma(const QWidget *ventana)
{
    QIcon icono = QApplication::windowIcon();
    if (icono.isNull())
        icono = ventana->style()->standardIcon(QStyle::SP_ComputerIcon);
    QImage imagen = icono.pixmap(25, 25).toImage();
    if (imagen.isNull())
        return imagen;
    imagen = imagen.scaled(25, 25);
    imagen.setDotsPerMeterX(3780);
    imagen.setDotsPerMeterY(3780);
    return imagen;
}

} // namespace

VentanaColumnasGanadoras::VentanaColumnasGanadoras(const QString &rutaTemporada, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_ruta(rutaTemporada)
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Corvanta [Columnas Ganadoras]"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Columnas Ganadoras"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont cabecera = Label1->font();
    cabecera.setBold(true);
    cabecera.setPointSize(cabecera.pointSize() + 4);
    Label1->setFont(cabecera);
    Label2 = new QLabel(QStringLiteral("Temporada"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFixedSize(380, 420);
    Command2 = new QPushButton(QStringLiteral("&Imprimir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("&Salir"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Picture1 = iconoPrograma(this);

    auto *temporada = new QHBoxLayout;
    temporada->addWidget(Label2);
    temporada->addWidget(Combo1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Command2);
    botones->addWidget(Command1);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Label1, 0, Qt::AlignHCenter);
    capa->addLayout(temporada);
    capa->addWidget(MSFlexGrid1);
    capa->addLayout(botones);

    connect(Combo1, &QComboBox::activated, this, &VentanaColumnasGanadoras::Combo1_Click);
    connect(Command2, &QPushButton::clicked, this, &VentanaColumnasGanadoras::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (!m_ocupada.isBusy())
            close();
    });

    // Form_Load
    const BusyGuard ocupada(m_ocupada);
    MSFlexGrid1->setFont(QFont(QStringLiteral("Courier New"), 12));
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setColWidth(0, 700);
    MSFlexGrid1->setColWidth(1, pixelsToTwips(MSFlexGrid1->width()) - 715);
    MSFlexGrid1->setText(0, 0, QStringLiteral("Jorn."));
    MSFlexGrid1->setText(0, 1, QStringLiteral("Columna"));
    const QFont arial(QStringLiteral("Arial"), 10, QFont::Bold);
    for (int c = 0; c < 2; ++c) {
        MSFlexGrid1->setCellFont(0, c, arial);
        MSFlexGrid1->setColAlignment(c, Qt::AlignHCenter | Qt::AlignBottom);
    }
    runGuarded(this, [this] {
        Combo1->addItems(EstadisticasGanadoras::ListaTemporadas(
            readRecords<RegJornada>(joinPath(m_ruta, ArchivoJornadas))));
        Combo1->setCurrentIndex(-1);
    });

    setFixedSize(sizeHint());
    centerOnScreen(this);
}

void VentanaColumnasGanadoras::Combo1_Click()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        const BusyGuard ocupada(m_ocupada);
        MSFlexGrid1->setRows(1);
        const auto filas = ColumnasGanadoras(
            readRecords<RegJornada>(joinPath(m_ruta, ArchivoJornadas)), Combo1->currentText());
        MSFlexGrid1->setRows(int(filas.size()) + 1);
        for (int i = 0; i < filas.size(); ++i) {
            MSFlexGrid1->setText(i + 1, 0, QString::number(filas[i].jornada));
            MSFlexGrid1->setText(i + 1, 1, filas[i].columna);
        }
    });
}

void VentanaColumnasGanadoras::Command2_Click()
{
    if (m_ocupada.isBusy())
        return;
    runGuarded(this, [this] {
        const BusyGuard ocupada(m_ocupada);
        PasoImpresora();
        PrintJob trabajo(printerSurface());
        PrintSurface &p = trabajo.surface();
        p.setPaperSize(PrintSurface::PaperA4);
        p.setOrientation(PrintSurface::Portrait);
        // Rows past the end of the sheet go on to a new one.
        p.setAutoPageBreak(true);
        if (!Picture1.isNull())
            p.picture(Picture1, 1400, 900);
        p.setFont({QStringLiteral("Arial"), 16, true, true, true});
        p.setCurrentX(1900);
        p.setCurrentY(900);
        p.print(QStringLiteral("Corvanta"));
        p.setFontItalic(false);
        p.setCurrentX(1400);
        p.setCurrentY(1400);
        p.setFontSize(14);
        p.print(QStringLiteral("Col. Ganadoras Temporada ") + Combo1->currentText());
        p.setCurrentY(p.currentY() + 200);
        p.setFontUnderline(false);
        p.setFontBold(false);
        p.setFontName(QStringLiteral("Courier New"));
        p.setFontSize(11);
        for (int f = 0; f < MSFlexGrid1->rows(); ++f) {
            p.setCurrentX(1600);
            p.print(MSFlexGrid1->text(f, 0), PrintSurface::End::Stay);
            p.setCurrentX(2600);
            p.print(MSFlexGrid1->text(f, 1));
        }
        trabajo.end();
    });
}
