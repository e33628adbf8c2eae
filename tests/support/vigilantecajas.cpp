#include "support/vigilantecajas.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <QTest>

namespace {

constexpr char kConducida[] = "corvanta_caja_conducida";

// The living watchers, the first one installed first.
QList<VigilanteCajas *> &vivos()
{
    static QList<VigilanteCajas *> lista;
    return lista;
}

// The dialogs that wait in a loop of their own for an answer. A modal window the program shows
// and goes on (a job's progress) doesn't hold the test up.
QDialog *cajaQuePregunta(QObject *objeto)
{
    if (!objeto->isWidgetType() || !static_cast<QWidget *>(objeto)->isWindow())
        return nullptr;
    if (qobject_cast<QMessageBox *>(objeto) || qobject_cast<QInputDialog *>(objeto) ||
        qobject_cast<QFileDialog *>(objeto))
        return static_cast<QDialog *>(objeto);
    return nullptr;
}

QString textoDe(QDialog *caja)
{
    if (auto *box = qobject_cast<QMessageBox *>(caja))
        return box->text();
    if (auto *input = qobject_cast<QInputDialog *>(caja))
        return input->labelText();
    return caja->windowTitle();
}

void cerrar(QDialog *caja)
{
    // Queued, so that it lands in the box's own loop once that runs.
    QMetaObject::invokeMethod(caja, &QDialog::reject, Qt::QueuedConnection);
}

} // namespace

VigilanteCajas::VigilanteCajas(std::function<bool()> esperada) : m_esperada(std::move(esperada))
{
    vivos().append(this);
    qApp->installEventFilter(this);
}

VigilanteCajas::~VigilanteCajas()
{
    qApp->removeEventFilter(this);
    vivos().removeOne(this);
}

void VigilanteCajas::conducida(QWidget *caja)
{
    caja->setProperty(kConducida, true);
}

void VigilanteCajas::cerrarAbiertas()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (QDialog *caja = cajaQuePregunta(w); caja && caja->isVisible())
            cerrar(caja);
    }
}

bool VigilanteCajas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::Show)
        return false;
    if (vivos().isEmpty() || vivos().constFirst() != this)
        return false;
    QDialog *caja = cajaQuePregunta(objeto);
    if (!caja || caja->property(kConducida).toBool())
        return false;
    for (const VigilanteCajas *vigilante : std::as_const(vivos())) {
        if (vigilante->m_esperada && vigilante->m_esperada())
            return false;
    }
    if (QTest::currentTestFunction()) {
        const QByteArray texto = "caja inesperada: " + textoDe(caja).toUtf8();
        QTest::qFail(texto.constData(), __FILE__, __LINE__);
    }
    cerrar(caja);
    return false;
}
