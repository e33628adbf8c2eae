#include "ventanatablareducciones.h"

#include "platform/ui/grid.h"
#include "platform/ui/twips.h"
#include "ventanasrapidas.h"

#include <QLabel>
#include <QPushButton>

VentanaTablaReducciones::VentanaTablaReducciones(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form57"));
    setWindowTitle(QStringLiteral("Tabla de reducciones"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(6225), twipsToPixels(6975));

    Label1 = new QLabel(QString::fromUtf8("Tabla de Reducciones que se utiliza si no hay "
                                          "Condiciones (en negrita reducciones óptimas)"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    QFont f = Label1->font();
    f.setPointSizeF(12);
    Label1->setFont(f);
    Label1->setGeometry(rectTwips(240, 120, 5775, 615));

    VSFG1 = new Grid(this);
    VSFG1->setObjectName(QStringLiteral("VSFG1"));
    VSFG1->setGeometry(rectTwips(240, 960, 5775, 5175));

    Command1 = new QPushButton(QStringLiteral("&Salir"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(rectTwips(2520, 6360, 1215, 420));
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    move(0, 0);
    LlenarTablaReducciones(*VSFG1, false);
}
