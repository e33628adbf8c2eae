#include "ventanarechazadas.h"

#include "columns/informescolumnas.h"
#include "common/operacionesprincipal.h"
#include "controlesinforme.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/metrics.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QPushButton>

VentanaRechazadas::VentanaRechazadas(OperacionesPrincipal &principal, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form26"));
    setWindowTitle(QStringLiteral("Corvanta [Rechazadas]"));
    keepCentredOnScreen(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixels(5775 - 90), twipsToPixels(5325 - 405));

    Label1 = new QLabel(QStringLiteral("Informe sobre Columnas rechazadas por los filtros"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(rectTwips(840, 120, 4095, 615));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont negrita(QStringLiteral("Arial"), 12);
    negrita.setBold(true);
    Label1->setFont(negrita);
    colorearTitulo(Label1, QColor(0, 0, 255));

    MSFlexGrid1 = rejillaDosColumnas(this, rectTwips(240, 960, 5295, 3495));

    auto boton = [&](const char *nombre, const QString &texto, int izquierda) {
        return botonVentana(this, nombre, texto, rectTwips(izquierda, 4680, 1332, 372));
    };
    Command2 = boton("Command2", QStringLiteral("Ay&uda"), 1440);
    Command1 = boton("Command1", QStringLiteral("&Aceptar"), 3000);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            close();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!m_busy.isBusy())
            showHelp(this, 60);
    });

    runGuarded(this, [&] {
        BusyGuard ocupada(m_busy);
        MSFlexGrid1->setColWidth(1, 1400);
        MSFlexGrid1->setColWidth(0, 5295 - verticalScrollBarWidthTwips() - 1415);
        MSFlexGrid1->setText(0, 0, QStringLiteral("Filtro"));
        MSFlexGrid1->setText(0, 1, QStringLiteral("Número"));
        MSFlexGrid1->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        for (const QString &fila : filasRechazadas(principal.condiciones()))
            MSFlexGrid1->addItem(fila);
        const int total = MSFlexGrid1->rows() - 1;
        MSFlexGrid1->setCellBold(total, 0, true);
        MSFlexGrid1->setCellBold(total, 1, true);
    });
}

void VentanaRechazadas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Command1->setFocus();
}

void VentanaRechazadas::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Command1->setFocus();
}
