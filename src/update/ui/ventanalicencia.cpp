/*
 * Shows the agreement and leaves the answer in Aceptar. The caller sets Origen before showing the
 * window and reads Aceptar once it has closed. Neither option starts chosen, and the button to go
 * on wakes only when one is clicked.
 */
#include "ventanalicencia.h"

#include "platform/ui/help.h"
#include "platform/ui/twips.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Q_INIT_RESOURCE can't be used inside a namespace, hence this function at file level. Qt needs
// the call when the resources are linked from a static library.
static void cargarRecursosActualizacion()
{
    Q_INIT_RESOURCE(actualizacion);
}

// Registers the resources before opening the file, so it also works without a window. Returns an
// empty text if the file can't be opened.
QString VentanaLicencia::TextoLicencia()
{
    cargarRecursosActualizacion();
    QFile archivo(QStringLiteral(":/actualizacion/licencia.txt"));
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(archivo.readAll());
}

VentanaLicencia::VentanaLicencia(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setHelpContext(this, 1551);
    setControlName(this, Controles::ventana);
    setWindowTitle(QStringLiteral("Corvanta [Licencia]"));
    resize(twipsToPixels(7200), twipsToPixels(6000));

    auto *caja = new QVBoxLayout(this);
    etiquetaTitulo = new QLabel(QStringLiteral("Licencia de Software"), this);
    setControlName(etiquetaTitulo, Controles::etiquetaTitulo);
    QFont fuente = etiquetaTitulo->font();
    fuente.setBold(true);
    etiquetaTitulo->setFont(fuente);
    caja->addWidget(etiquetaTitulo);
    textoAcuerdo = new QPlainTextEdit(TextoLicencia(), this);
    setControlName(textoAcuerdo, Controles::textoAcuerdo);
    textoAcuerdo->setReadOnly(true);
    textoAcuerdo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    caja->addWidget(textoAcuerdo);

    auto *fila = new QHBoxLayout;
    opcionAcepto = new QRadioButton(QStringLiteral("Acepto"), this);
    setControlName(opcionAcepto, Controles::opcionAcepto);
    opcionNoAcepto = new QRadioButton(QStringLiteral("No acepto"), this);
    setControlName(opcionNoAcepto, Controles::opcionNoAcepto);
    botonContinuar = new QPushButton(QStringLiteral("&Continuar"), this);
    setControlName(botonContinuar, Controles::botonContinuar);
    botonContinuar->setEnabled(false);
    fila->addWidget(opcionAcepto);
    fila->addWidget(opcionNoAcepto);
    fila->addStretch();
    fila->addWidget(botonContinuar);
    caja->addLayout(fila);

    // clicked() comes from the user's choice and not from setChecked(), so choosing an option by
    // code would leave the button disabled.
    connect(opcionAcepto, &QRadioButton::clicked, botonContinuar,
            [this] { botonContinuar->setEnabled(true); });
    connect(opcionNoAcepto, &QRadioButton::clicked, botonContinuar,
            [this] { botonContinuar->setEnabled(true); });
    // accept() closes the window for both options, so the dialog's result doesn't tell them apart;
    // only Aceptar does.
    connect(botonContinuar, &QPushButton::clicked, this, [this] {
        if (opcionAcepto->isChecked() && Origen == QLatin1String("F42"))
            Aceptar = true;
        accept();
    });
}
