// Opens every window of the program as a player has them filled (the shipped season, a saved
// combination with its conditioned and reduced sets, a syndicate with members, an imported
// official file) and looks at each as the player sees it on a 1024 x 768 screen: nothing cut
// off by an edge or a frame, every control reachable by the mouse, every text whole, every row
// of a grid or of a scrolled panel whole in its view, the window whole on the screen where it
// belongs and staying there, no two controls on one access key, Escape and F1 declared on the
// buttons they press.
// Needs a real display (xvfb-run); with CORVANTA_GESTOR_VENTANAS set it waits for a window
// manager (the tests start openbox) and also looks at what only one shows: the frames and
// captions windows are centered with, the stacking of windows opened one after another, and
// the owner's controls a docked window covers.
//
// With CORVANTA_CAPTURAS_VENTANAS naming a folder, it also leaves there a picture of each window
// and an index.html to look them over.

#include "app/ui/botonespaso.h"
#include "app/ui/menuprincipal.h"
#include "app/ui/ventanaprincipal.h"
#include "betfiles/ui/ventanaficheroimportado.h"
#include "betfiles/ui/ventanaficherooficial.h"
#include "betfiles/ui/ventanaimportar.h"
#include "betfiles/ui/ventanarefundir.h"
#include "columns/ui/ventanacolumnasacertadas.h"
#include "columns/ui/ventanaverquinielas.h"
#include "columns/ui/visorquinielas.h"
#include "common/pronosticobase.h"
#include "conditions/ui/paginagenerales.h"
#include "conditions/ui/pestanascondiciones.h"
#include "forecast/ui/cuadrobase.h"
#include "forecast/ui/pestanasbase.h"
#include "generation/ui/panelboletos.h"
#include "generation/ui/panelgenerar.h"
#include "generation/ui/panelreducir.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"
#include "platform/ui/help.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/jobprogress.h"
#include "platform/ui/previewwindow.h"
#include "platform/ui/toplevel.h"
#include "platform/ui/uiservices.h"
#include "platform/ui/windowkeys.h"
#include "printing/ui/ventanaimprimirboletos.h"
#include "results/ui/ventanacolumnasganadoras.h"
#include "results/ui/ventanacomprobacionaciertos.h"
#include "season/registros.h"
#include "support/ayuda.h"
#include "support/control.h"
#include "support/vigilantecajas.h"
#include "support/waits.h"
#include "syndicates/ui/dialogopena.h"
#include "syndicates/ui/ventanaimportarparticipes.h"
#include "syndicates/ui/ventanainformeapostante.h"
#include "syndicates/ui/ventanainformepena.h"
#include "syndicates/ui/ventanapena.h"
#include "update/ui/ventanacambios.h"
#include "update/ui/ventanalicencia.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEngine>
#include <QHelpLink>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>

namespace {

using Aciertos = VentanaComprobacionAciertos::Controles;
using Base = PestanasBase::Controles;
using Boletos = PanelBoletos::Controles;
using Cuadro = CuadroBase::Controles;
using Dialogo = DialogoPena::Controles;
using Ganadoras = VentanaColumnasGanadoras::Controles;
using Generales = PaginaGenerales::Controles;
using ImprimirBoletos = VentanaImprimirBoletos::Controles;
using Importar = VentanaImportar::Controles;
using InformeDeApostante = VentanaInformeApostante::Controles;
using InformeDePena = VentanaInformePena::Controles;
using Menu = MenuPrincipal::Controles;
using Oficial = VentanaFicheroOficial::Controles;
using Paso = BotonesPaso::Controles;
using Pena = VentanaPena::Controles;
using Principal = VentanaPrincipal::Controles;
using Reducir = PanelReducir::Controles;
using Refundir = VentanaRefundir::Controles;
using VerQuinielas = VentanaVerQuinielas::Controles;

enum class Lugar
{
    Centrada,   // centered on the screen
    SobreDueno, // centered on the window that opened it
    Libre,      // placed by its owner: only whole on the screen and steady
    Acoplada,   // docked beside the main window: as Libre, covering none of its controls in part
};

// A window manager frames the windows (CORVANTA_GESTOR_VENTANAS): set once it is seen.
bool ConGestor = false;

// The colour of the window opened over an inspected one to see which of the two shows.
const QColor ColorSonda(255, 0, 255);

// The screen every window must fit, whatever the display is.
const QRect Pantalla(0, 0, 1024, 768);

// Long enough for any delayed move of a window opening (a timer, a late layout) to have run.
constexpr int Asentar = 800;

// A window's frame as the window system has it now: the widget's own answer is kept from
// when it was first asked, which may be before the window manager framed the window.
QRect marcoDe(const QWidget *w)
{
    return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->frameGeometry();
}

QString caja(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The control's names from the window down, "Frame1/Label3".
QString ruta(const QWidget *w)
{
    QStringList nombres;
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("qt_")))
            continue;
        nombres.prepend(p->objectName().isEmpty()
                            ? QString::fromLatin1(p->metaObject()->className())
                            : p->objectName());
    }
    return nombres.join(QLatin1Char('/'));
}

// The text as drawn: "&&" is an ampersand, a single "&" marks the access key.
QString sinAcceso(const QString &texto)
{
    QString s;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char('&') && i + 1 < texto.size())
            ++i;
        s += texto.at(i);
    }
    return s;
}

int anchoTexto(const QFontMetrics &fm, const QString &texto)
{
    int ancho = 0;
    for (const QString &linea : texto.split(QLatin1Char('\n')))
        ancho = std::max(ancho, fm.horizontalAdvance(linea));
    return ancho;
}

class Revision
{
public:
    explicit Revision(QWidget *ventana) : m_ventana(ventana) {}

    QStringList fallos;

    // Rules 1 to 3 over every control shown now.
    void controles() { recorrer(m_ventana); }

    // Rule 4: whole on the screen and, for a centered window, centered on the screen or on `dueno`.
    void lugar(Lugar lugar, const QWidget *dueno = nullptr)
    {
        const QRect marco = marcoDe(m_ventana);
        if (!Pantalla.contains(marco))
            anotar(m_ventana, QStringLiteral("fuera de la pantalla"),
                   caja(marco) + QStringLiteral(" en ") + caja(Pantalla));
        if (lugar == Lugar::Libre || lugar == Lugar::Acoplada)
            return;
        if (lugar == Lugar::SobreDueno && !dueno) {
            anotar(m_ventana, QStringLiteral("sin dueño"),
                   QStringLiteral("no hay sobre qué centrar"));
            return;
        }
        const QRect area =
            lugar == Lugar::SobreDueno ? marcoDe(dueno) : m_ventana->screen()->availableGeometry();
        const QPoint desvio = marco.center() - area.center();
        if (std::abs(desvio.x()) > 2 || std::abs(desvio.y()) > 2)
            anotar(m_ventana, QStringLiteral("no centrada"),
                   caja(marco) + QStringLiteral(" en ") + caja(area));
    }

    // Rule 5: each access key ("&Salir") of the controls shown now leads to one control, and
    // each of a menu to one entry; a key shared goes to the first control, and only a second
    // press reaches the other.
    void accesos()
    {
        QMap<QKeySequence, QString> usadas;
        auto usar = [&](const QWidget *w, const QString &texto, const QString &nombre) {
            const QKeySequence tecla = QKeySequence::mnemonic(texto);
            if (tecla.isEmpty())
                return;
            if (usadas.contains(tecla))
                anotar(w, QStringLiteral("acceso repetido"),
                       QStringLiteral("%1 de \"%2\" ya es de %3")
                           .arg(tecla.toString(), texto, usadas.value(tecla)));
            else
                usadas.insert(tecla, nombre);
        };
        if (auto *principal = qobject_cast<QMainWindow *>(m_ventana);
            principal && principal->menuBar()) {
            for (QAction *a : principal->menuBar()->actions())
                if (a->isVisible())
                    usar(principal->menuBar(), a->text(),
                         QLatin1Char('"') + a->text() + QLatin1Char('"'));
            for (QAction *a : principal->menuBar()->actions())
                if (a->menu())
                    accesosMenu(a->menu());
        }
        for (QWidget *w : m_ventana->findChildren<QWidget *>()) {
            if (w->isWindow() || !w->isVisibleTo(m_ventana))
                continue;
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && !qobject_cast<QToolButton *>(b))
                usar(b, b->text(), ruta(b));
            else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
                usar(l, l->text(), ruta(l));
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                usar(g, g->title(), ruta(g));
            else if (auto *t = qobject_cast<QTabBar *>(w))
                for (int i = 0; i < t->count(); ++i)
                    if (t->isTabVisible(i))
                        usar(t, t->tabText(i), ruta(t) + QLatin1Char('/') + t->tabText(i));
        }
    }

    // Rule 5b: one vertical scroll bar for a list; two side by side scroll the same rows.
    void barras()
    {
        QList<QScrollBar *> verticales;
        for (QScrollBar *b : m_ventana->findChildren<QScrollBar *>())
            if (b->orientation() == Qt::Vertical && b->isVisible() && b->window() == m_ventana)
                verticales << b;
        auto global = [](const QWidget *w) {
            return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        };
        for (qsizetype i = 0; i < verticales.size(); ++i)
            for (qsizetype j = i + 1; j < verticales.size(); ++j) {
                const QRect a = global(verticales[i]);
                const QRect b = global(verticales[j]);
                const int hueco = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
                if (hueco <= 4 && a.top() < b.bottom() && b.top() < a.bottom())
                    anotar(m_ventana, QStringLiteral("dos barras"),
                           QStringLiteral("%1 en %2 junto a %3 en %4")
                               .arg(ruta(verticales[i]), caja(a), ruta(verticales[j]), caja(b)));
            }
    }

    // Rule 5c: Escape and F1 find their button by its role, never by its caption: a window
    // that shows a way out ("Salir", "Cancelar", "Aceptar") shows the one it declared for
    // Escape, and one that shows "Ayuda" the one it declared for F1.
    void teclas()
    {
        const bool caja = qobject_cast<QMessageBox *>(m_ventana) != nullptr;
        QString salida;
        QString ayuda;
        for (QPushButton *b : m_ventana->findChildren<QPushButton *>()) {
            if (b->window() != m_ventana || !b->isVisible())
                continue;
            const QString texto = sinAcceso(b->text()).trimmed();
            for (const char *caption : {"Salir", "Cancelar", "Aceptar"})
                if (salida.isEmpty() && !caja &&
                    texto.compare(QLatin1String(caption), Qt::CaseInsensitive) == 0)
                    salida = ruta(b);
            if (ayuda.isEmpty() && texto.compare(QLatin1String("Ayuda"), Qt::CaseInsensitive) == 0)
                ayuda = ruta(b);
        }
        if (!salida.isEmpty() && !keyRoleButton(m_ventana, KeyRole::Escape))
            anotar(
                m_ventana, QStringLiteral("Escape sin botón"),
                QStringLiteral("%1 se ve y ningún botón está declarado para Escape").arg(salida));
        if (!ayuda.isEmpty() && !keyRoleButton(m_ventana, KeyRole::Help))
            anotar(m_ventana, QStringLiteral("F1 sin botón"),
                   QStringLiteral("%1 se ve y ningún botón está declarado para F1").arg(ayuda));
    }

    // Rule 5c: a control's name leads to one control of its window, menus and actions included:
    // a lookup by name takes the first it finds, so a second control of the same name would
    // never be reached. Windows of their own inside this one are inspected as themselves.
    void nombresUnicos()
    {
        QMap<QString, const QObject *> usados;
        std::function<void(const QObject *)> visitar = [&](const QObject *padre) {
            for (const QObject *hijo : padre->children()) {
                auto *w = qobject_cast<const QWidget *>(hijo);
                if (w && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog ||
                          w->windowType() == Qt::Tool))
                    continue;
                if (!w && !qobject_cast<const QAction *>(hijo))
                    continue; // styles, timers, layouts: nothing a player reaches
                if (auto *menu = qobject_cast<const QMenu *>(padre);
                    menu && menu->menuAction() == hijo)
                    continue; // the menu's entry in its bar: the menu itself
                const QString nombre = hijo->objectName();
                if (!nombre.isEmpty() && !nombre.startsWith(QLatin1String("qt_"))) {
                    if (const QObject *otro = usados.value(nombre))
                        fallos << QStringLiteral("%1: nombre repetido: %2 y %3")
                                      .arg(nombre,
                                           QString::fromLatin1(otro->metaObject()->className()),
                                           QString::fromLatin1(hijo->metaObject()->className()));
                    else
                        usados.insert(nombre, hijo);
                }
                // The parts Qt builds inside a tab strip or a box carry Qt's own names.
                if (!qobject_cast<const QTabBar *>(hijo) &&
                    !qobject_cast<const QComboBox *>(hijo) &&
                    !qobject_cast<const QAbstractSpinBox *>(hijo) &&
                    !qobject_cast<const QLineEdit *>(hijo))
                    visitar(hijo);
            }
        };
        visitar(m_ventana);
    }

    // Rule 6, with a window manager: a window opened after this one shows above it; only its
    // owner may stay under it.
    void debajoDeLaSiguiente(QWidget *principal)
    {
        const QRect marco = marcoDe(m_ventana);
        QWidget sonda(principal == m_ventana ? nullptr : principal, Qt::Dialog);
        sonda.setWindowTitle(QStringLiteral("Sonda"));
        QPalette paleta = sonda.palette();
        paleta.setColor(QPalette::Window, ColorSonda);
        sonda.setPalette(paleta);
        sonda.setAutoFillBackground(true);
        sonda.setGeometry(
            QRect(QPoint(), QSize(60, 40)).translated(marco.center() - QPoint(30, 20)));
        sonda.show();
        sonda.raise();
        sonda.activateWindow();
        if (!QTest::qWaitForWindowExposed(&sonda, kLongWaitMs))
            return;
        // Painted and flushed, and the display has drawn it, before a pixel is read back.
        sonda.repaint();
        QGuiApplication::sync();
        const QPoint centro = sonda.geometry().center();
        const QColor visto = m_ventana->screen()
                                 ->grabWindow(0, centro.x(), centro.y(), 1, 1)
                                 .toImage()
                                 .pixelColor(0, 0);
        if (visto != ColorSonda)
            anotar(m_ventana, QStringLiteral("encima de otra abierta después"),
                   QStringLiteral("en %1,%2 se ve %3 y no la ventana abierta después")
                       .arg(centro.x())
                       .arg(centro.y())
                       .arg(visto.name()));
        sonda.hide();
        m_ventana->activateWindow();
    }

    // Rule 7, with a window manager: a window docked over its owner lies within the owner's
    // frame, and covers each of the owner's controls whole or not at all, so no strip of one
    // shows along its frame.
    void acoplada(const QWidget *dueno)
    {
        const QRect marco = marcoDe(m_ventana);
        if (!marcoDe(dueno).contains(marco))
            anotar(m_ventana, QStringLiteral("sobresale de la principal"),
                   QStringLiteral("%1 fuera de %2 en %3")
                       .arg(caja(marco), caja(marcoDe(dueno)),
                            caja(QRegion(marco).subtracted(marcoDe(dueno)).boundingRect())));
        const QRect cliente(dueno->mapToGlobal(QPoint(0, 0)), dueno->size());
        for (QWidget *c : dueno->findChildren<QWidget *>()) {
            if (c->isWindow() || !c->isVisible() || !pulsable(c) || c->window() != dueno)
                continue;
            const QRect r = QRect(c->mapToGlobal(QPoint(0, 0)), c->size()) & cliente;
            if (r.isEmpty() || !marco.intersects(r) || marco.contains(r))
                continue;
            anotar(
                m_ventana, QStringLiteral("deja asomar"),
                QStringLiteral("%1 en %2 fuera del marco %3")
                    .arg(ruta(c), caja(QRegion(r).subtracted(marco).boundingRect()), caja(marco)));
        }
    }

    void quieta(const QRect &antes)
    {
        if (marcoDe(m_ventana) != antes)
            anotar(m_ventana, QStringLiteral("se movió sola"),
                   caja(antes) + QStringLiteral(" a ") + caja(marcoDe(m_ventana)));
    }

private:
    void anotar(const QWidget *w, const QString &regla, const QString &detalle)
    {
        const QString nombre = w == m_ventana ? QStringLiteral("(ventana)") : ruta(w);
        fallos << QStringLiteral("%1: %2: %3").arg(nombre, regla, detalle);
    }

    // Composite widgets draw their own parts: their inside is Qt's, not the window's layout.
    static bool compuesto(const QWidget *w)
    {
        return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w) ||
               qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabBar *>(w) ||
               qobject_cast<const QMenuBar *>(w) || qobject_cast<const QToolBar *>(w) ||
               qobject_cast<const QLineEdit *>(w);
    }

    // The part of a parent its children show in: inside a frame's line, below nothing else.
    static QRect areaDe(const QWidget *padre)
    {
        if (qobject_cast<const QGroupBox *>(padre))
            return padre->rect().adjusted(1, 0, -1, -1);
        if (auto *marco = qobject_cast<const QFrame *>(padre))
            return marco->contentsRect();
        return padre->rect();
    }

    void recorrer(QWidget *padre)
    {
        const QRect area = areaDe(padre);
        for (QWidget *hijo : padre->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (hijo->isWindow() || !hijo->isVisibleTo(m_ventana))
                continue;
            if (!hijo->objectName().startsWith(QLatin1String("qt_"))) {
                if (!area.contains(hijo->geometry()))
                    anotar(hijo, QStringLiteral("cortado"),
                           caja(hijo->geometry()) + QStringLiteral(" fuera de ") + caja(area));
                alcanzable(hijo);
                textos(hijo);
            } else if (auto *pestanas = qobject_cast<QTabBar *>(hijo)) {
                textoPestanas(pestanas); // a tab widget's own strip
            }
            if (!compuesto(hijo))
                recorrer(hijo);
        }
    }

    static bool pulsable(const QWidget *control)
    {
        return qobject_cast<const QAbstractButton *>(control) ||
               qobject_cast<const QScrollBar *>(control) ||
               qobject_cast<const QComboBox *>(control) ||
               qobject_cast<const QLineEdit *>(control) ||
               qobject_cast<const QAbstractSpinBox *>(control) ||
               qobject_cast<const QAbstractItemView *>(control) ||
               qobject_cast<const QSlider *>(control) || qobject_cast<const QTabBar *>(control);
    }

    void accesosMenu(QMenu *menu)
    {
        QMap<QKeySequence, QString> usadas;
        for (QAction *a : menu->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            const QKeySequence tecla = QKeySequence::mnemonic(a->text());
            if (!tecla.isEmpty()) {
                if (usadas.contains(tecla))
                    fallos << QStringLiteral("menú \"%1\": acceso repetido: \"%2\" y \"%3\"")
                                  .arg(menu->title(), usadas.value(tecla), a->text());
                else
                    usadas.insert(tecla, a->text());
            }
            if (a->menu())
                accesosMenu(a->menu());
        }
    }

    // Rule 2: a click at the control's centre reaches the control.
    void alcanzable(QWidget *control)
    {
        if (!control->isEnabled() || !pulsable(control))
            return;
        QList<QPoint> puntos;
        if (auto *pestanas = qobject_cast<QTabBar *>(control)) {
            for (int i = 0; i < pestanas->count(); ++i)
                if (pestanas->isTabEnabled(i) && pestanas->isTabVisible(i))
                    puntos << pestanas->tabRect(i).center();
        } else {
            puntos << control->rect().center();
        }
        for (const QPoint &p : puntos) {
            QWidget *encima = m_ventana->childAt(control->mapTo(m_ventana, p));
            if (encima != control && !control->isAncestorOf(encima))
                anotar(control, QStringLiteral("inalcanzable"),
                       QStringLiteral("en %1,%2 está %3")
                           .arg(p.x())
                           .arg(p.y())
                           .arg(encima ? ruta(encima) : QStringLiteral("nada")));
        }
    }

    void noCabe(const QWidget *w, const QString &texto, int necesita, int tiene)
    {
        anotar(
            w, QStringLiteral("texto cortado"),
            QStringLiteral("\"%1\" necesita %2 px y tiene %3").arg(texto).arg(necesita).arg(tiene));
    }

    // Rule 3: each text whole in the font it is drawn with.
    void textos(QWidget *w)
    {
        if (auto *etiqueta = qobject_cast<QLabel *>(w))
            textoEtiqueta(etiqueta);
        else if (auto *boton = qobject_cast<QAbstractButton *>(w))
            textoBoton(boton);
        else if (auto *pestanas = qobject_cast<QTabBar *>(w))
            textoPestanas(pestanas);
        else if (auto *rejilla = qobject_cast<Grid *>(w))
            textoRejilla(rejilla);
        else if (auto *lista = qobject_cast<QListWidget *>(w))
            textoLista(lista);
        else if (auto *area = qobject_cast<QScrollArea *>(w))
            filasArea(area);
    }

    void textoEtiqueta(QLabel *l)
    {
        const QString texto = l->buddy() ? sinAcceso(l->text()) : l->text();
        if (texto.trimmed().isEmpty() || l->hasScaledContents() || l->toolTip() == texto)
            return;
        const bool rico = l->textFormat() == Qt::RichText ||
                          (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto));
        const QFontMetrics fm(l->font());
        QRect dentro =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        int sangria = l->indent();
        if (sangria < 0)
            sangria = l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        if (sangria > 0)
            dentro.setWidth(dentro.width() - sangria);
        if (rico) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(texto);
            if (l->wordWrap())
                doc.setTextWidth(dentro.width());
            const QSizeF tamano = doc.size();
            if (tamano.width() > dentro.width() + 1 || tamano.height() > dentro.height() + 1)
                noCabe(l, doc.toPlainText(), int(std::ceil(tamano.width())), dentro.width());
            return;
        }
        if (l->wordWrap()) {
            const QRect necesita = fm.boundingRect(QRect(0, 0, dentro.width(), 100000),
                                                   int(l->alignment()) | Qt::TextWordWrap, texto);
            if (necesita.height() > dentro.height() || necesita.width() > dentro.width())
                anotar(l, QStringLiteral("texto cortado"),
                       QStringLiteral("\"%1\" necesita %2 y tiene %3")
                           .arg(texto, caja(necesita), caja(dentro)));
            return;
        }
        const int ancho = anchoTexto(fm, texto);
        if (ancho > dentro.width())
            noCabe(l, texto, ancho, dentro.width());
        const QSize tamano(ancho, fm.height() * int(texto.count(QLatin1Char('\n')) + 1));
        QRect escrito = QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                            tamano.boundedTo(dentro.size()), dentro);
        // Blanks at either end draw nothing a sibling could hide.
        const QString nucleo = texto.trimmed();
        const int blancosDelante = fm.horizontalAdvance(texto.left(texto.indexOf(nucleo)));
        const int blancosDetras =
            fm.horizontalAdvance(texto) - fm.horizontalAdvance(nucleo) - blancosDelante;
        escrito.adjust(blancosDelante, 0, -blancosDetras, 0);
        tapado(l, escrito);
    }

    // A sibling drawn over the part of a label that holds its text.
    void tapado(QLabel *l, const QRect &texto)
    {
        QWidget *padre = l->parentWidget();
        const QRect enPadre = texto.translated(l->pos());
        const QObjectList &hermanos = padre->children();
        for (qsizetype i = hermanos.indexOf(l) + 1; i < hermanos.size(); ++i) {
            auto *h = qobject_cast<QWidget *>(hermanos.at(i));
            if (h && !h->isWindow() && h->isVisibleTo(m_ventana) &&
                h->geometry().intersects(enPadre)) {
                anotar(l, QStringLiteral("texto tapado"),
                       QStringLiteral("\"%1\" en %2 bajo %3 en %4")
                           .arg(l->text(), caja(enPadre), ruta(h), caja(h->geometry())));
                return;
            }
        }
    }

    void textoBoton(QAbstractButton *b)
    {
        const QString texto = sinAcceso(b->text());
        if (texto.isEmpty() || qobject_cast<QToolButton *>(b) || b->toolTip() == texto)
            return;
        QStyleOptionButton opcion;
        opcion.initFrom(b);
        opcion.text = b->text();
        opcion.icon = b->icon();
        opcion.iconSize = b->iconSize();
        QStyle::SubElement parte = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox *>(b))
            parte = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton *>(b))
            parte = QStyle::SE_RadioButtonContents;
        const QRect dentro = b->style()->subElementRect(parte, &opcion, b);
        int ancho = anchoTexto(b->fontMetrics(), texto);
        if (!b->icon().isNull())
            ancho += b->iconSize().width() + 4;
        if (ancho > dentro.width())
            noCabe(b, texto, ancho, dentro.width());
    }

    void textoPestanas(QTabBar *t)
    {
        // Where tabs show whole: left of Qt's scroll arrows and, once the strip has scrolled,
        // right of the mark it draws over the first tab's cut edge.
        QRect tira = t->rect();
        bool flechas = false;
        for (const QToolButton *flecha : t->findChildren<QToolButton *>())
            if (flecha->isVisible()) {
                flechas = true;
                tira.setRight(std::min(tira.right(), flecha->x() - 1));
            }
        bool desplazada = false;
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i))
                desplazada = desplazada || t->tabRect(i).left() < 0;
        if (desplazada) {
            QStyleOptionTab opcion;
            opcion.initFrom(t);
            opcion.rect = t->rect();
            opcion.shape = t->shape();
            const QRect marca =
                t->style()->subElementRect(QStyle::SE_TabBarTearIndicatorLeft, &opcion, t);
            tira.setLeft(std::max(tira.left(), marca.isValid() ? marca.right() + 1 : 1));
        }
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i))
                continue;
            const QRect r = t->tabRect(i);
            const QString texto = sinAcceso(t->tabText(i));
            const int ancho = t->fontMetrics().horizontalAdvance(texto);
            // Out of the strip altogether, a tab is one the arrows bring in.
            if (!tira.contains(r) && (r.intersects(tira) || !flechas))
                anotar(t, QStringLiteral("pestaña cortada"),
                       QStringLiteral("\"%1\" en %2 fuera de %3").arg(texto, caja(r), caja(tira)));
            else if (r.intersects(tira) && ancho > r.width() - 4)
                noCabe(t, texto, ancho, r.width() - 4);
        }
    }

    // A scroll bar of the window's own along the grid's right edge, which moves its rows.
    static bool barraAlLado(const Grid *g)
    {
        for (const QScrollBar *b :
             g->parentWidget()->findChildren<QScrollBar *>(Qt::FindDirectChildrenOnly))
            if (b->orientation() == Qt::Vertical && b->isVisible() &&
                std::abs(b->x() - (g->x() + g->width())) <= 2 && b->y() < g->y() + g->height() &&
                g->y() < b->y() + b->height())
                return true;
        return false;
    }

    // Cells and headings of a grid, each in its own font, with the margins the view keeps.
    void textoRejilla(Grid *g)
    {
        const int margen =
            2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        const int filas = std::min(g->rows(), 400);
        // Rows and columns past the view's edge only count where a scroll bar brings them in.
        const QRect vista = g->viewport()->rect();
        if (!g->verticalScrollBar()->isVisible() && !barraAlLado(g) && g->rows() > 0) {
            const QRect ultima = g->visualRect(g->model()->index(g->rows() - 1, 0));
            if (ultima.bottom() > vista.bottom())
                anotar(g, QStringLiteral("fila cortada"),
                       QStringLiteral("la fila %1 acaba en %2 y la vista en %3")
                           .arg(g->rows() - 1)
                           .arg(ultima.bottom())
                           .arg(vista.bottom()));
        }
        // The row at the view's bottom edge shows whole (its grid line aside, which the frame
        // draws), however the rows are scrolled; while the grid's own scroll bar moves them, the
        // grid leaves a row it would cut blank.
        const bool blancoAbajo = g->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                                 g->verticalScrollBar()->maximum() > 0;
        if (const int abajo = g->rowAt(vista.bottom()); abajo >= 0 && !blancoAbajo) {
            if (g->visualRect(g->model()->index(abajo, 0)).bottom() > vista.bottom())
                anotar(g, QStringLiteral("fila cortada"),
                       QStringLiteral("la fila %1 se ve hasta %2 de %3 px")
                           .arg(abajo)
                           .arg(vista.bottom() - g->rowViewportPosition(abajo) + 1)
                           .arg(g->rowHeight(abajo)));
        }
        if (!g->horizontalScrollBar()->isVisible() && g->cols() > 0) {
            int derecha = 0;
            for (int c = 0; c < g->cols(); ++c)
                if (!g->isColumnHidden(c))
                    derecha = std::max(derecha, g->columnViewportPosition(c) + g->columnWidth(c));
            if (derecha > vista.width())
                anotar(g, QStringLiteral("columna cortada"),
                       QStringLiteral("las columnas acaban en %1 y la vista en %2")
                           .arg(derecha)
                           .arg(vista.width()));
        }
        for (int c = 0; c < g->cols(); ++c) {
            if (g->isColumnHidden(c) || g->columnWidth(c) <= 1)
                continue;
            for (int f = 0; f < filas; ++f) {
                if (g->isRowHidden(f) || g->rowHeight(f) <= 1)
                    continue;
                const QString texto = g->text(f, c);
                const QTableWidgetItem *celda = g->item(f, c);
                if (texto.isEmpty() || (celda && celda->toolTip() == texto))
                    continue;
                if (g->rowSpan(f, c) < 1 || g->columnSpan(f, c) < 1)
                    continue;
                const QRect r = g->visualRect(g->model()->index(f, c));
                if (r.width() <= 0)
                    continue;
                const QFontMetrics fm(g->cellFont(f, c));
                const int ancho = anchoTexto(fm, texto) + margen;
                const int alto = fm.height() * int(texto.count(QLatin1Char('\n')) + 1);
                if (ancho > r.width() || alto > r.height()) {
                    anotar(g, QStringLiteral("texto cortado"),
                           QStringLiteral("celda %1,%2 \"%3\" necesita %4x%5 y tiene %6x%7")
                               .arg(f)
                               .arg(c)
                               .arg(texto)
                               .arg(ancho)
                               .arg(alto)
                               .arg(r.width())
                               .arg(r.height()));
                    break; // one cell a column says enough
                }
            }
        }
    }

    // The rows a scroll area moves, each control of its panel, show whole in its view or not at
    // all.
    void filasArea(QScrollArea *a)
    {
        const QWidget *panel = a->widget();
        if (!panel)
            return;
        const QRect vista = a->viewport()->rect();
        for (QWidget *c : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect r(c->mapTo(a->viewport(), QPoint(0, 0)), c->size());
            if (c->isVisibleTo(m_ventana) && r.intersects(vista) && !vista.contains(r))
                anotar(c, QStringLiteral("fila cortada"),
                       caja(r) + QStringLiteral(" asoma a la vista ") + caja(vista));
        }
    }

    void textoLista(QListWidget *l)
    {
        if (l->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return;
        const int ancho = l->viewport()->width();
        for (int i = 0; i < l->count(); ++i) {
            const QString texto = l->item(i)->text();
            const int necesita = l->fontMetrics().horizontalAdvance(texto) + 6;
            if (necesita > ancho) {
                noCabe(l, texto, necesita, ancho);
                return;
            }
        }
    }

    QWidget *m_ventana;
};

// The player's side: boxes are answered at once with their default button, file dialogs take
// the next queued path (else they are cancelled), modal windows go to the next queued handler
// or, with none queued, to the inspection.
class Usuario : public UiServices
{
public:
    Usuario() : m_anterior(installUiServices(this)) {}
    ~Usuario() override { installUiServices(m_anterior); }
    Usuario(const Usuario &) = delete;
    Usuario &operator=(const Usuario &) = delete;

    std::deque<QString> rutas;
    std::deque<std::function<int(QDialog &)>> modales;
    std::function<int(QDialog &)> inspeccionar;
    QStringList cajas;

    Answer showMessage(QWidget *, const Message &m) override
    {
        cajas << m.text;
        switch (m.buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return m.defaultAnswer == Answer::Cancel ? Answer::Cancel : Answer::Ok;
        case Buttons::YesNo:
            return m.defaultAnswer == Answer::No ? Answer::No : Answer::Yes;
        case Buttons::YesNoCancel:
            return m.defaultAnswer;
        }
        return Answer::Ok;
    }
    QString openFileName(QWidget *, const FileRequest &) override { return siguiente(); }
    QString saveFileName(QWidget *, const FileRequest &) override { return siguiente(); }
    QString folderName(QWidget *, const QString &) override { return siguiente(); }
    QString inputText(QWidget *, const InputRequest &r) override { return r.defaultText; }
    int runModal(QDialog &d) override
    {
        if (!modales.empty()) {
            auto manejador = std::move(modales.front());
            modales.pop_front();
            return manejador(d);
        }
        return inspeccionar ? inspeccionar(d) : int(QDialog::Rejected);
    }
    QAction *runPopupMenu(QMenu &, const QPoint &) override { return nullptr; }
    bool openUrl(const QUrl &) override { return true; }

private:
    QString siguiente()
    {
        if (rutas.empty())
            return {};
        QString r = rutas.front();
        rutas.pop_front();
        return r;
    }

    UiServices *m_anterior;
};

// Lets layouts, posted events and repaints settle.
void esperar(int ms)
{
    QTest::qWait(ms);
}

void pulsarCelda(Grid &g, int fila, int columna)
{
    const QPoint centro = g.visualRect(g.model()->index(fila, columna)).center();
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, centro);
}

QString archivoSemana(const QString &nombre)
{
    return joinPath(specialFolder(kFolderDocuments), nombre);
}

const QString Jornada = QStringLiteral("20");

// The windows as a player leaves them during a week, and the inspection of one window.
class Semana
{
public:
    Usuario ui;
    std::unique_ptr<VentanaPrincipal> w;
    QString documento, documento2, archivoJson, archivoPena;
    QStringList fallos;    // of the window being inspected
    QStringList revisadas; // objectName of each window inspected in the row
    QString capturas;      // folder for the pictures, "" for none
    QString fila;          // the row's name, the picture's file name
    Lugar lugar = Lugar::Libre;
    QPointer<QWidget> dueno; // the window a row centered on its owner is centered on
    QStringList indice;
    bool conAyuda = false;   // the guide has pages: F1 and the help buttons are looked at too
    QStringList fallosAyuda; // of every window, for the help's own test function
    int ventanasConAyuda = 0;
    std::shared_ptr<void> retenida; // what a row's window lives on, until the row ends

    // "" once the week is in place, else what failed.
    QString preparar()
    {
        for (const char *app : {Settings::kMainApp, Settings::kProgramApp})
            QFile::remove(Settings::filePath(QString::fromLatin1(app)));
        for (const char *clave : {"VerBien"})
            Settings::save(Settings::kMainApp, QStringLiteral("Inic05"), QString::fromLatin1(clave),
                           QStringLiteral("NO"));
        Settings::save(Settings::kMainApp, QStringLiteral("Opciones"), QStringLiteral("Actualizar"),
                       QStringLiteral("NO"));
        Settings::save(Settings::kMainApp, QStringLiteral("Valores"), QStringLiteral("AvBoletos"),
                       QStringLiteral("NO"));
        // The shipped season, where a first start leaves it.
        const QString temporada = joinPath(RutaTrabajo(), QStringLiteral("Temporada1516"));
        QDir().mkpath(temporada);
        const QDir enviada(QStringLiteral(CORVANTA_SOURCE_DIR "/resources/temporada"));
        for (const QString &f : enviada.entryList({QStringLiteral("*.rar")}, QDir::Files))
            if (!QFile::copy(enviada.filePath(f), joinPath(temporada, f)))
                return QStringLiteral("no se copió la temporada");
        QDir().mkpath(specialFolder(kFolderDocuments));

        w = std::make_unique<VentanaPrincipal>();
        ui.modales.push_back([](QDialog &) { return int(QDialog::Accepted); }); // the splash
        if (!w->MostrarPresentacion())
            return QStringLiteral("no pasó la presentación");
        w->Cargar({});
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get(), kLongWaitMs))
            return QStringLiteral("no se vio la ventana principal");
        esperar(300);
        w->estado().Azar.seed(20);
        return semana();
    }

private:
    // Jornada, base, a condition, generation, reduction, the saved combination, the adjusted
    // slips, the official file, the syndicate with its members.
    QString semana()
    {
        QComboBox &jornadas = *control(w->cuadroBase, Cuadro::listaJornadas);
        jornadas.setCurrentIndex(jornadas.findText(Jornada));
        emit jornadas.activated(jornadas.currentIndex());
        esperar(100);
        Grid &g = *control(w->cuadroBase, Cuadro::rejillaBase);
        for (int partido = 0; partido < 14; ++partido) {
            QList<int> marcas = {partido % 3};
            if (partido < 4)
                marcas = {0, 1, 2};
            else if (partido < 9)
                marcas = {0, 1 + partido % 2};
            for (int s : marcas)
                pulsarCelda(g, partido, CuadroBase::ColPrimerSigno + s);
        }
        for (int columna : {CuadroBase::ColPrimerSigno, CuadroBase::ColPrimerSigno + 2}) {
            pulsarCelda(g, PronosticoBase::FilaPleno, columna);
            QTest::keyClicks(&g, QStringLiteral("1"));
        }
        pulsarBoton(*w, Paso::botones, 1);
        w->pestanasCondiciones->setCurrentIndex(0);
        Grid &generales = *control(w->pestanasCondiciones, Generales::rejillaGenerales);
        pulsarCelda(generales, 4, 2);
        pulsarCelda(generales, 7, 2);
        pulsarBoton(*w, Paso::botones, 2);
        w->panelGenerar->generar();
        pulsarBoton(*w, Paso::botones, 3);
        control(w->panelReducir, Reducir::opcionesNivel, 1)->setChecked(true);
        pulsarBoton(w->panelReducir, Reducir::botonReducir);

        documento = archivoSemana(QStringLiteral("Jornada20.tqr"));
        documento2 = archivoSemana(QStringLiteral("Jornada20b.tqr"));
        ui.rutas = {documento2};
        control(*w, Menu::accionGuardarComo)->trigger();
        ui.rutas = {documento};
        control(*w, Menu::accionGuardarComo)->trigger();
        pulsarBoton(*w, Paso::botones, 4);
        clicEnOpcion(w->panelBoletos, Boletos::opcionReducida);
        control(w->panelBoletos, Boletos::textoAjuste)->setText(QStringLiteral("200"));
        control(w->panelBoletos, Boletos::botonAjustar)->click();

        // The official file, which the import and the JSON windows open.
        archivoJson = archivoSemana(QStringLiteral("jorn20.json"));
        ui.modales.push_back([this](QDialog &d) {
            auto &oficial = static_cast<VentanaFicheroOficial &>(d);
            d.show();
            control(oficial, Oficial::textoReceptor)->setText(QStringLiteral("12345"));
            control(oficial, Oficial::textoNombre)->setText(QStringLiteral("jorn20"));
            ui.rutas = {specialFolder(kFolderDocuments)};
            control(oficial, Oficial::botonGenerar)->click();
            return d.result();
        });
        w->generarArchivoOficial();
        ui.modales.clear();
        if (!QFileInfo::exists(archivoJson))
            return QStringLiteral("no se escribió el archivo oficial");

        emit control(*w, Menu::menuPenas)->aboutToShow();
        control(*w, Menu::accionCrearPena)->trigger();
        DialogoPena *d = DialogoPena::abierto();
        if (!d)
            return QStringLiteral("no se abrió el diálogo de la peña");
        control(d, Dialogo::textoNombre)->setText(QStringLiteral("Peña La Esquina"));
        control(d, Dialogo::textoNombreReducido)->setText(QStringLiteral("Esquina"));
        control(d, Dialogo::botonAceptar)->click();
        const QString penas = joinPath(RutaTrabajo(), QStringLiteral("Peñas"));
        for (const QFileInfo &f : QDir(penas).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(joinPath(f.filePath(), QStringLiteral("esquina.nmp"))))
                archivoPena = joinPath(f.filePath(), QStringLiteral("esquina.nmp"));
        if (archivoPena.isEmpty())
            return QStringLiteral("no se creó la peña");
        VentanaPena *pena = abrirPena();
        if (!pena)
            return QStringLiteral("no se abrió la peña");
        control(pena, Pena::botonCambiarVista)->click(); // "&Apostantes"
        const QStringList socios = {
            QStringLiteral("Abad Cuesta, Eva"), QStringLiteral("Gil Montoro, Marta"),
            QStringLiteral("Ruiz de la Fuente, Luis"), QStringLiteral("Soria, Juan")};
        for (const QString &nombre : socios) {
            control(pena, Pena::textosApostante, 0)->setText(nombre);
            control(pena, Pena::botonAnadir)->click();
        }
        for (const QString &nombre : socios) {
            auto *lista = control(pena, Pena::listaApostantes);
            lista->setCurrentIndex(lista->findText(nombre));
            control(pena, Pena::textoImporte)->setText(QStringLiteral("7,5"));
            control(pena, Pena::textoPrimeraJornada)->setText(Jornada);
            control(pena, Pena::textoUltimaJornada)->setText(Jornada);
            control(pena, Pena::botonIntroducir)->click();
        }
        control(pena, Pena::botonCambiarVista)->click(); // "&Jornadas"
        auto *lista = control(pena, Pena::listaJornadas);
        lista->setCurrentIndex(lista->findText(Jornada));
        control(pena, Pena::botonGuardar)->click(); // "&Guardar"
        pena->close();
        esperar(100);
        return {};
    }

public:
    VentanaPena *abrirPena()
    {
        if (VentanaPena *abierta = VentanaPena::abierta())
            return abierta;
        ui.rutas = {archivoPena};
        control(*w, Menu::accionAbrirPena)->trigger();
        esperar(100);
        return VentanaPena::abierta();
    }

    // The four rules on one window, shown as it opens; its faults go to `fallos`.
    void revisar(QWidget *ventana)
    {
        if (!ventana->isVisible())
            ventana->show();
        if (!QTest::qWaitForWindowExposed(ventana, kLongWaitMs)) {
            fallos << ventana->objectName() + QStringLiteral(": no se llegó a ver");
            return;
        }
        esperar(100);
        // Qt learns of the frame a moment after the window shows, later on a busy machine; a
        // customised window without a title asks the window manager for none.
        const Qt::WindowFlags banderas = ventana->windowFlags();
        const bool enmarcada = !banderas.testFlag(Qt::FramelessWindowHint) &&
                               (!banderas.testFlag(Qt::CustomizeWindowHint) ||
                                banderas.testFlag(Qt::WindowTitleHint)) &&
                               ventana->windowType() != Qt::SplashScreen &&
                               ventana->windowType() != Qt::Popup;
        if (ConGestor && enmarcada)
            (void)QTest::qWaitFor([&] { return marcoDe(ventana) != ventana->geometry(); },
                                  kLongWaitMs);
        Revision r(ventana);
        r.lugar(lugar, dueno);
        r.controles();
        r.accesos();
        r.teclas();
        r.barras();
        r.nombresUnicos();
        const QRect antes = marcoDe(ventana);
        esperar(Asentar);
        r.quieta(antes);
        if (ConGestor && lugar == Lugar::Acoplada)
            r.acoplada(w.get());
        const QString nombre =
            QStringLiteral("%1 \"%2\"").arg(ventana->objectName(), ventana->windowTitle());
        revisadas << ventana->objectName();
        capturar(ventana, nombre);
        // A modal window is closed before the player opens another.
        if (ConGestor && ventana != w.get() && !QApplication::activeModalWidget())
            r.debajoDeLaSiguiente(w.get());
        for (const QString &f : r.fallos)
            fallos << nombre + QStringLiteral(" ") + f;
        if (conAyuda)
            ayuda(ventana, nombre);
    }

    // F1 from the focus, and the window's help button, open the help at the page declared for
    // them: a page with a body, whose title names the window when the window itself declares it,
    // at the part declared. Each window declares its own page, and each tab shown its own page or
    // part: one that only inherits its owner's (another window, the tabs around it) fails.
    void ayuda(QWidget *ventana, const QString &nombre)
    {
        ++ventanasConAyuda;
        QWidget *foco = ventana->focusWidget() ? ventana->focusWidget() : ventana;
        abrirAyuda(ventana, nombre, QStringLiteral("F1"), foco,
                   [foco] { QTest::keyClick(foco, Qt::Key_F1); });
        QAbstractButton *boton = keyRoleButton(ventana, KeyRole::Help);
        if (boton && boton->isEnabled())
            abrirAyuda(ventana, nombre, sinAcceso(boton->text()), boton,
                       [boton] { boton->click(); });
        for (QTabWidget *pestanas : ventana->findChildren<QTabWidget *>()) {
            QWidget *pagina = pestanas->currentWidget();
            if (!pestanas->isVisible() || pestanas->window() != ventana || !pagina)
                continue;
            QWidget *dentro = pagina;
            for (QWidget *c : pagina->findChildren<QWidget *>())
                if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
                    dentro = c;
                    break;
                }
            dentro->setFocus();
            abrirAyuda(
                ventana,
                nombre + QStringLiteral(" pestaña \"%1\"")
                             .arg(sinAcceso(pestanas->tabText(pestanas->currentIndex()))),
                QStringLiteral("F1"), dentro, [dentro] { QTest::keyClick(dentro, Qt::Key_F1); },
                pagina);
        }
    }

    void abrirAyuda(QWidget *ventana, const QString &nombre, const QString &como,
                    const QWidget *desde, const std::function<void()> &pulsar,
                    const QWidget *suya = nullptr)
    {
        const QString quien = nombre + QStringLiteral(" ") + como + QStringLiteral(": ");
        const QWidget *declara = desde;
        while (declara && !declara->property("contextoAyuda").isValid())
            declara = declara->parentWidget();
        const int contexto = helpContext(desde);
        if (contexto == 0) {
            fallosAyuda << quien + QStringLiteral("ninguna página de ayuda declarada");
            return;
        }
        // The desktop's own boxes and file dialogs are about the window that opened them.
        const bool delEscritorio = qobject_cast<QMessageBox *>(ventana) ||
                                   qobject_cast<QFileDialog *>(ventana) ||
                                   qobject_cast<QInputDialog *>(ventana);
        if (!suya)
            suya = ventana;
        if (!delEscritorio && declara != suya && !suya->isAncestorOf(declara)) {
            fallosAyuda << quien + QStringLiteral("hereda la página de %1 (contexto %2)")
                                       .arg(declara->objectName())
                                       .arg(contexto);
            return;
        }
        pulsar();
        HelpWindow *h = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (h = HelpWindow::current()) != nullptr && h->isVisible(); }, kLongWaitMs);
        if (!h || !h->isVisible()) {
            fallosAyuda << quien + QStringLiteral("no se abrió la ayuda");
            return;
        }
        const QList<QHelpLink> paginas =
            h->engine().documentsForIdentifier(QStringLiteral("contexto-%1").arg(contexto));
        const QString titulo = h->pageTitle();
        const QString cuerpo = h->browser()->toPlainText().remove(titulo).trimmed();
        const QString caption = ventana->windowTitle().trimmed();
        if (paginas.isEmpty())
            fallosAyuda << quien + QStringLiteral("el contexto %1 no tiene página").arg(contexto);
        else if (h->browser()->source().fileName() != paginas.first().url.fileName() ||
                 h->browser()->source().fragment() != paginas.first().url.fragment())
            fallosAyuda << quien + QStringLiteral("se abrió %1 y no la página del contexto %2")
                                       .arg(h->browser()->source().toString())
                                       .arg(contexto);
        else if (cuerpo.isEmpty())
            fallosAyuda << quien + QStringLiteral("la página \"%1\" está vacía").arg(titulo);
        else if (const QString fuera = parteFueraDeLaVista(*h->browser()); !fuera.isEmpty())
            fallosAyuda << quien + QStringLiteral("la parte no se ve: ") + fuera;
        else if (declara == ventana && !titulo.contains(caption, Qt::CaseInsensitive) &&
                 !caption.contains(titulo, Qt::CaseInsensitive))
            fallosAyuda << quien + QStringLiteral("la página \"%1\" no nombra la ventana \"%2\"")
                                       .arg(titulo, caption);
        h->close();
        esperar(50);
    }

    int revisarModal(QDialog &d)
    {
        revisar(&d);
        return int(QDialog::Rejected);
    }

    // A window that showed itself since `antes` was taken.
    static QWidget *nueva(const QList<QWidget *> &antes)
    {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (v->isVisible() && !antes.contains(v) && !qobject_cast<QMenu *>(v) &&
                (v->windowType() == Qt::Window || v->windowType() == Qt::Dialog ||
                 v->windowType() == Qt::Tool))
                return v;
        return nullptr;
    }

    static QList<QWidget *> visibles()
    {
        QList<QWidget *> v;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible())
                v << t;
        return v;
    }

    void escribirIndice()
    {
        if (capturas.isEmpty())
            return;
        QFile f(QDir(capturas).filePath(QStringLiteral("index.html")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QString html =
            QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\"><head><meta charset=\"utf-8\">"
                           "<title>Ventanas de Corvanta</title></head><body>\n"
                           "<h1>Ventanas de Corvanta</h1>\n");
        html += indice.join(QLatin1Char('\n'));
        html += QStringLiteral("\n</body></html>\n");
        f.write(html.toUtf8());
    }

private:
    void capturar(QWidget *ventana, const QString &nombre)
    {
        if (capturas.isEmpty())
            return;
        QString archivo = fila;
        if (revisadas.size() > 1)
            archivo += QStringLiteral("-") + QString::number(revisadas.size());
        archivo += QStringLiteral(".png");
        // As the player sees it, with the frame and caption the window manager draws.
        const QPixmap foto =
            ConGestor
                ? ventana->screen()->grabWindow(0, marcoDe(ventana).x(), marcoDe(ventana).y(),
                                                marcoDe(ventana).width(), marcoDe(ventana).height())
                : ventana->grab();
        foto.save(QDir(capturas).filePath(archivo));
        indice << QStringLiteral("<h2>%1: %2</h2><p><img src=\"%3\" alt=\"%2\"></p>")
                      .arg(fila.toHtmlEscaped(), nombre.toHtmlEscaped(), archivo);
    }
};

// The first message box, input box or file dialog of a row shown as the desktop shows it to the
// player, inspected and then cancelled; every other one is answered as ever.
class DialogoReal : public UiServices
{
public:
    enum class Tipo
    {
        Mensaje,
        Entrada,
        Archivo
    };

    DialogoReal(Semana &s, Tipo tipo) : m_s(s), m_tipo(tipo)
    {
        installUiServices(nullptr);
        m_escritorio = &uiServices();
        installUiServices(this);
    }
    ~DialogoReal() override { installUiServices(&m_s.ui); }
    DialogoReal(const DialogoReal &) = delete;
    DialogoReal &operator=(const DialogoReal &) = delete;

    Answer showMessage(QWidget *p, const Message &m) override
    {
        return (real(Tipo::Mensaje) ? *m_escritorio : otro()).showMessage(p, m);
    }
    QString openFileName(QWidget *p, const FileRequest &r) override
    {
        return (real(Tipo::Archivo) ? *m_escritorio : otro()).openFileName(p, r);
    }
    QString saveFileName(QWidget *p, const FileRequest &r) override
    {
        return (real(Tipo::Archivo) ? *m_escritorio : otro()).saveFileName(p, r);
    }
    QString folderName(QWidget *p, const QString &t) override
    {
        return (real(Tipo::Archivo) ? *m_escritorio : otro()).folderName(p, t);
    }
    QString inputText(QWidget *p, const InputRequest &r) override
    {
        return (real(Tipo::Entrada) ? *m_escritorio : otro()).inputText(p, r);
    }
    // The desktop's file dialog runs as the player's, in its own loop.
    int runModal(QDialog &d) override
    {
        return qobject_cast<QFileDialog *>(&d) ? m_escritorio->runModal(d) : m_s.ui.runModal(d);
    }
    QAction *runPopupMenu(QMenu &m, const QPoint &p) override { return m_s.ui.runPopupMenu(m, p); }
    bool openUrl(const QUrl &u) override { return m_s.ui.openUrl(u); }

private:
    UiServices &otro() { return m_s.ui; }

    bool real(Tipo tipo)
    {
        if (tipo != m_tipo || m_mostrado)
            return false;
        m_mostrado = true;
        QTimer::singleShot(0, &m_guardia, [this] { revisarModal(); });
        return true;
    }

    // Once the dialog runs its own loop.
    void revisarModal()
    {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) {
            QTimer::singleShot(10, &m_guardia, [this] { revisarModal(); });
            return;
        }
        m_s.revisar(d);
        d->reject();
    }

    Semana &m_s;
    Tipo m_tipo;
    UiServices *m_escritorio = nullptr;
    bool m_mostrado = false;
    QObject m_guardia; // drops a pending look when the row is over
    // The one box shown as the desktop shows it is answered by the look above.
    VigilanteCajas m_cajas{[this] { return m_mostrado; }};
};

// Windows whose faults the inspection shows and that are still to be mended; a mended one
// passes and must leave this list.
const QSet<QString> Pendientes = {};

// How a row opens its window: the main window gives itself back, a modal window is inspected
// while it runs, a modeless one is found once shown.
struct Caso
{
    QString fila;
    Lugar lugar;
    std::function<QWidget *(Semana &)> abrir;
};

Caso porMenu(const char *fila, Lugar lugar, ControlName<QAction> accion)
{
    return {QString::fromLatin1(fila), lugar, [accion](Semana &s) {
                control(*s.w, accion)->trigger();
                return static_cast<QWidget *>(nullptr);
            }};
}

// Clicks a button of the main window as a player reaches it: the step button whose panel holds
// it first, then, for a button on a tab page, that page's tab.
void pulsarEnPaso(Semana &s, int paso, const QString &nombre)
{
    QTest::mouseClick(control(*s.w, Paso::botones, paso), Qt::LeftButton);
    auto *boton = s.w->findChild<QAbstractButton *>(nombre);
    QVERIFY2(boton, qPrintable(nombre));
    for (QWidget *pagina = boton; pagina->parentWidget(); pagina = pagina->parentWidget()) {
        auto *pestanas = qobject_cast<QTabWidget *>(pagina->parentWidget()->parentWidget());
        const int i = pestanas ? pestanas->indexOf(pagina) : -1;
        if (i >= 0) {
            QTest::mouseClick(pestanas->tabBar(), Qt::LeftButton, {},
                              pestanas->tabBar()->tabRect(i).center());
            break;
        }
    }
    QVERIFY2(boton->isVisible() && boton->isEnabled(), qPrintable(nombre));
    QTest::mouseClick(boton, Qt::LeftButton);
}

Caso porBoton(const char *fila, Lugar lugar, int paso, ControlName<QPushButton> boton)
{
    return {QString::fromLatin1(fila), lugar, [paso, boton](Semana &s) {
                pulsarEnPaso(s, paso, boton.text());
                return static_cast<QWidget *>(nullptr);
            }};
}

// For the two buttons the week's combination keeps disabled ("&INFO" until a generation in this
// session, "&Tabla" while there are conditions): pressing them would first need a generation
// or a combination without conditions, which would change what the later rows open.
Caso porManejador(const char *fila, Lugar lugar, void (VentanaPrincipal::*manejador)())
{
    return {QString::fromLatin1(fila), lugar, [manejador](Semana &s) {
                (s.w.get()->*manejador)();
                return static_cast<QWidget *>(nullptr);
            }};
}

// A modal child of the hit check, opened by one of its buttons once the hits are counted.
Caso desdeAciertos(const char *fila, Lugar lugar, ControlName<QPushButton> boton)
{
    return {QString::fromLatin1(fila), lugar, [boton](Semana &s) {
                s.ui.modales.push_back([boton](QDialog &d) {
                    auto &aciertos = static_cast<VentanaComprobacionAciertos &>(d);
                    d.show();
                    esperar(100);
                    control(aciertos, Aciertos::botonAciertos)->click();
                    control(aciertos, Aciertos::temporizadorMostrar)->stop();
                    control(aciertos, Aciertos::temporizadorOcultar)->stop();
                    control(aciertos, boton)->click();
                    return int(QDialog::Rejected);
                });
                s.w->comprobarAciertos();
                return static_cast<QWidget *>(nullptr);
            }};
}

// A file dialog of the hit check as the desktop shows it, once the hits are counted: over the
// panel docked at the main window's side, centred on the main window.
Caso archivoDesdeAciertos(const char *fila, ControlName<QPushButton> boton)
{
    return {QString::fromLatin1(fila), Lugar::SobreDueno, [boton](Semana &s) {
                s.dueno = s.w.get();
                s.ui.modales.push_back([&s, boton](QDialog &d) {
                    auto &aciertos = static_cast<VentanaComprobacionAciertos &>(d);
                    d.show();
                    if (!QTest::qWaitForWindowExposed(&d, kLongWaitMs))
                        return int(QDialog::Rejected); // the row finds no dialog shown
                    esperar(100);
                    control(aciertos, Aciertos::botonAciertos)->click();
                    control(aciertos, Aciertos::temporizadorMostrar)->stop();
                    control(aciertos, Aciertos::temporizadorOcultar)->stop();
                    const DialogoReal real(s, DialogoReal::Tipo::Archivo);
                    control(aciertos, boton)->click();
                    return int(QDialog::Rejected);
                });
                s.w->comprobarAciertos();
                return static_cast<QWidget *>(nullptr);
            }};
}

// The syndicate window on one of its two views.
VentanaPena *penaEn(Semana &s, bool apostantes)
{
    VentanaPena *p = s.abrirPena();
    if (!p)
        return p;
    auto *vista = control(p, Pena::botonCambiarVista);
    if ((vista->text() == QLatin1String("&Apostantes")) == apostantes)
        vista->click();
    return p;
}

// The syndicate window on the week's jornada, played and with prizes, saved: what its reports
// show.
VentanaPena *penaJugada(Semana &s)
{
    VentanaPena *p = penaEn(s, false);
    if (!p)
        return nullptr;
    auto *jornadas = control(p, Pena::listaJornadas);
    jornadas->setCurrentIndex(jornadas->findText(Jornada));
    esperar(50);
    auto *columnas = control(p, Pena::textoColumnas);
    if (columnas->text().isEmpty() || columnas->text() == QLatin1String("0")) {
        const std::pair<QLineEdit *, const char *> tecleos[] = {
            {columnas, "200"},
            {control(p, Pena::textosAcertadas, 4), "3"},
            {control(p, Pena::textosPremios, 4), "12"},
            {control(p, Pena::textosAcertadas, 5), "21"},
            {control(p, Pena::textosPremios, 5), "4"},
            {control(p, Pena::textoGastos), "2"}};
        for (const auto &[caja, texto] : tecleos) {
            caja->selectAll();
            QTest::keyClicks(caja, QString::fromLatin1(texto));
        }
        control(p, Pena::botonGuardar)->click(); // "&Guardar"
    }
    return p;
}

// A double click on a member's row of the members grid opens the member's report.
VentanaInformeApostante *informeApostante(Semana &s)
{
    penaJugada(s);
    VentanaPena *p = penaEn(s, true);
    if (!p)
        return nullptr;
    esperar(100);
    Grid &g = *control(p, Pena::rejillaCuotas);
    pulsarCelda(g, 1, 0);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {},
                       g.visualRect(g.model()->index(1, 0)).center());
    return VentanaInformeApostante::abierta();
}

// The last window of a kind shown, as a window opened modeless by a button is found.
template <typename T> T *mostrada(const QString &nombre = {})
{
    T *encontrada = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(v);
            t && t->isVisible() && (nombre.isEmpty() || t->objectName() == nombre))
            encontrada = t;
    return encontrada;
}

// A button of the modal window `d` pressed once it shows; what it opens is inspected.
std::function<int(QDialog &)> pulsarEn(ControlName<QPushButton> boton)
{
    return [boton](QDialog &d) {
        d.show();
        esperar(100);
        if (auto *b = d.findChild<QPushButton *>(boton.text()))
            b->click();
        return int(QDialog::Rejected);
    };
}

// The windows opened from other windows, from the start-up and from the update: the splash,
// the welcome, the notice, the syndicate's dialogs and reports, the range print, the official
// file of the imported columns, the preview of all slips, the change list and the agreement,
// and the weighting of the automatic forecast.
std::vector<Caso> casosDesdeVentanas()
{
    std::vector<Caso> c;
    c.push_back({QStringLiteral("form19-presentacion"), Lugar::Centrada, [](Semana &s) {
                     // Shown while the main window's start-up timer runs.
                     control(*s.w, Principal::temporizadorPresentacion)->start();
                     s.w->MostrarPresentacion();
                     control(*s.w, Principal::temporizadorPresentacion)->stop();
                     return static_cast<QWidget *>(nullptr);
                 }});
    c.push_back({QStringLiteral("form25-bienvenida"), Lugar::Centrada, [](Semana &s) {
                     // The first resize of a run shows it while the player wants to see it.
                     Settings::save(Settings::kMainApp, QStringLiteral("Inic05"),
                                    QStringLiteral("VerBien"), QStringLiteral("SI"));
                     s.w->bienvenidaVista = false;
                     QResizeEvent cambio(s.w->size(), s.w->size());
                     QApplication::sendEvent(s.w.get(), &cambio);
                     Settings::save(Settings::kMainApp, QStringLiteral("Inic05"),
                                    QStringLiteral("VerBien"), QStringLiteral("NO"));
                     return static_cast<QWidget *>(nullptr);
                 }});
    c.push_back({QStringLiteral("form30-aviso-boletos"), Lugar::Centrada, [](Semana &s) {
                     Settings::save(Settings::kMainApp, QStringLiteral("Valores"),
                                    QStringLiteral("AvBoletos"), QStringLiteral("SI"));
                     s.w->MostrarAvisoBoletos(); // as a generation or a reduction ends
                     Settings::save(Settings::kMainApp, QStringLiteral("Valores"),
                                    QStringLiteral("AvBoletos"), QStringLiteral("NO"));
                     return static_cast<QWidget *>(nullptr);
                 }});
    c.push_back({QStringLiteral("form29-impresion"), Lugar::Libre, [](Semana &s) {
                     s.ui.modales.push_back(pulsarEn(ImprimirBoletos::botonImprimirTodos));
                     s.w->imprimirCaraBoletos();
                     return static_cast<QWidget *>(nullptr);
                 }});
    // A text file of 200 columns with the Pleno al 15 in goals, imported.
    c.push_back({QStringLiteral("form35-fichero-importado"), Lugar::Centrada, [](Semana &s) {
                     const QString columnas = archivoSemana(QStringLiteral("columnas.txt"));
                     QFile txt(columnas);
                     if (!txt.open(QIODevice::WriteOnly | QIODevice::Truncate))
                         return static_cast<QWidget *>(nullptr);
                     for (int i = 0; i < 200; ++i) {
                         QByteArray linea;
                         for (int partido = 0; partido < 14; ++partido)
                             linea += "1X2"[(i / (partido + 1) + partido) % 3];
                         txt.write(linea + "12\r\n");
                     }
                     txt.close();
                     control(*s.w, Menu::accionImportarArchivo)->trigger();
                     esperar(100);
                     auto *importar = mostrada<VentanaImportar>();
                     if (!importar)
                         return static_cast<QWidget *>(nullptr);
                     s.ui.rutas = {columnas};
                     const ControlName<QPushButton> botones[] = {Importar::botonImportarTexto,
                                                                 Importar::botonGenerarOficial};
                     for (const auto &boton : botones) {
                         if (auto *b = importar->findChild<QPushButton *>(boton.text()))
                             b->click();
                         esperar(100);
                     }
                     return static_cast<QWidget *>(mostrada<VentanaFicheroImportado>());
                 }});
    c.push_back({QStringLiteral("form37-crear-pena"), Lugar::Libre, [](Semana &s) {
                     emit control(*s.w, Menu::menuPenas)->aboutToShow();
                     control(*s.w, Menu::accionCrearPena)->trigger();
                     return static_cast<QWidget *>(DialogoPena::abierto());
                 }});
    c.push_back({QStringLiteral("form37-modificar-pena"), Lugar::Libre, [](Semana &s) {
                     if (VentanaPena *p = penaEn(s, false))
                         control(p, Pena::botonModificarPena)->click();
                     return static_cast<QWidget *>(DialogoPena::abierto());
                 }});
    c.push_back({QStringLiteral("form38-informe-pena"), Lugar::SobreDueno, [](Semana &s) {
                     VentanaPena *p = penaJugada(s);
                     if (!p)
                         return static_cast<QWidget *>(nullptr);
                     s.dueno = p;
                     control(p, Pena::botonInformePena)->click();
                     return static_cast<QWidget *>(VentanaInformePena::abierta());
                 }});
    c.push_back({QStringLiteral("form52-informe-pena-visor"), Lugar::Libre, [](Semana &s) {
                     if (VentanaPena *p = penaJugada(s)) {
                         control(p, Pena::botonInformePena)->click();
                         if (VentanaInformePena *informe = VentanaInformePena::abierta())
                             control(informe, InformeDePena::botonVisor)->click();
                     }
                     return static_cast<QWidget *>(nullptr);
                 }});
    c.push_back({QStringLiteral("form39-informe-apostante"), Lugar::Centrada,
                 [](Semana &s) { return static_cast<QWidget *>(informeApostante(s)); }});
    c.push_back({QStringLiteral("form49-apostantes-visor"), Lugar::Libre, [](Semana &s) {
                     if (VentanaInformeApostante *informe = informeApostante(s))
                         control(informe, InformeDeApostante::botonVisor)->click();
                     return static_cast<QWidget *>(nullptr);
                 }});
    c.push_back({QStringLiteral("form48-pena-visor-jornada"), Lugar::Libre, [](Semana &s) {
                     if (VentanaPena *p = penaJugada(s))
                         control(p, Pena::botonVisorImprimir)->click();
                     return static_cast<QWidget *>(nullptr);
                 }});
    // The members of another syndicate, from a copy of this one's members file.
    c.push_back({QStringLiteral("form54-importar-participes"), Lugar::Libre, [](Semana &s) {
                     VentanaPena *p = penaEn(s, true);
                     if (!p)
                         return static_cast<QWidget *>(nullptr);
                     const QString otra = archivoSemana(QStringLiteral("otra.ptc"));
                     QFile::remove(otra);
                     QFile::copy(QFileInfo(s.archivoPena).path() + QStringLiteral("/esquina.ptc"),
                                 otra);
                     s.ui.rutas = {otra};
                     control(p, Pena::botonImportar)->click();
                     return static_cast<QWidget *>(p->findChild<VentanaImportarParticipes *>());
                 }});
    c.push_back({QStringLiteral("form50-visor-quinielas"), Lugar::Libre, [](Semana &s) {
                     control(*s.w, Menu::accionQuinielas)->trigger();
                     esperar(100);
                     if (auto *ver = mostrada<VentanaVerQuinielas>())
                         control(ver, VerQuinielas::botonVerTodas)->click();
                     // Every preview is a PreviewWindow: the viewer's is told by its name.
                     return static_cast<QWidget *>(
                         mostrada<PreviewWindow>(VisorQuinielas::Vista.text()));
                 }});
    // What the update window shows once the server offers a newer version.
    c.push_back({QStringLiteral("form43-cambios"), Lugar::Libre, [](Semana &s) {
                     auto *v = new VentanaCambios(
                         QStringLiteral("Versión 1.0.2\r\n"
                                        "- Resultados de la temporada hasta la jornada 20.\r\n"
                                        "- El informe de la Peña muestra la rentabilidad.\r\n"
                                        "- Corregida la impresión de boletos en vertical.\r\n"),
                         QStringLiteral("101002"), s.w.get());
                     v->setAttribute(Qt::WA_DeleteOnClose);
                     return static_cast<QWidget *>(v);
                 }});
    c.push_back({QStringLiteral("form33-licencia"), Lugar::Libre, [](Semana &s) {
                     auto *v = new VentanaLicencia(s.w.get());
                     v->Origen = QStringLiteral("F42");
                     v->setAttribute(Qt::WA_DeleteOnClose);
                     return static_cast<QWidget *>(v);
                 }});
    // The desktop's own boxes and dialogs, as the program words and fills them.
    c.push_back({QStringLiteral("mensaje-pregunta"), Lugar::Libre, [](Semana &s) {
                     VentanaPena *p = penaEn(s, true);
                     if (!p)
                         return static_cast<QWidget *>(nullptr);
                     const DialogoReal real(s, DialogoReal::Tipo::Mensaje);
                     control(p, Pena::botonImportar)->click(); // it asks first
                     return static_cast<QWidget *>(nullptr);
                 }});
    c.push_back({QStringLiteral("entrada-jornada"), Lugar::Libre, [](Semana &s) {
                     const DialogoReal real(s, DialogoReal::Tipo::Entrada);
                     // What the official file of imported columns asks first.
                     inputBox(s.w.get(),
                              QStringLiteral("Por favor, introduzca el nº de la Jornada de "
                                             "quinielas a la que corresponde la combinación."));
                     return static_cast<QWidget *>(nullptr);
                 }});
    c.push_back({QStringLiteral("archivo-abrir"), Lugar::Libre, [](Semana &s) {
                     const DialogoReal real(s, DialogoReal::Tipo::Archivo);
                     control(*s.w, Menu::accionAbrir)->trigger();
                     return static_cast<QWidget *>(nullptr);
                 }});
    // Last: the automatic forecast it belongs to replaces the week's base.
    c.push_back({QStringLiteral("form18-ponderacion"), Lugar::SobreDueno, [](Semana &s) {
                     s.dueno = s.w.get();
                     pulsarBoton(*s.w, Paso::botones, 0);
                     s.w->pestanasBase->setCurrentIndex(1);
                     control(s.w->pestanasBase, Base::casillaPonderar)->setChecked(true);
                     control(s.w->pestanasBase, Base::botonGenerarAutomatico)->click();
                     return static_cast<QWidget *>(nullptr);
                 }});
    return c;
}

std::vector<Caso> casos(int pestanasBase, int pestanasCondiciones)
{
    std::vector<Caso> c;
    for (int k = 0; k < pestanasBase; ++k)
        c.push_back({QStringLiteral("principal-base-%1").arg(k), Lugar::Centrada, [k](Semana &s) {
                         pulsarBoton(*s.w, Paso::botones, 0);
                         s.w->pestanasBase->setCurrentIndex(k);
                         return static_cast<QWidget *>(s.w.get());
                     }});
    for (int k = 0; k < pestanasCondiciones; ++k)
        c.push_back(
            {QStringLiteral("principal-condiciones-%1").arg(k), Lugar::Centrada, [k](Semana &s) {
                 pulsarBoton(*s.w, Paso::botones, 1);
                 s.w->pestanasCondiciones->setCurrentIndex(k);
                 return static_cast<QWidget *>(s.w.get());
             }});
    for (int paso = 2; paso <= 4; ++paso)
        c.push_back(
            {QStringLiteral("principal-paso-%1").arg(paso), Lugar::Centrada, [paso](Semana &s) {
                 pulsarBoton(*s.w, Paso::botones, paso);
                 return static_cast<QWidget *>(s.w.get());
             }});
    c.push_back(porMenu("form2-equipos", Lugar::Acoplada, Menu::accionEquipos));
    c.push_back(porMenu("form3-calendario", Lugar::Acoplada, Menu::accionJornadasLiga));
    c.push_back(porMenu("form4-jornadas-quiniela", Lugar::Acoplada, Menu::accionJornadasQuiniela));
    c.push_back(
        porMenu("form6-listado-generadas", Lugar::Centrada, Menu::accionListadoCondicionadas));
    c.push_back(porMenu("form6-listado-reducidas", Lugar::Centrada, Menu::accionListadoReducidas));
    c.push_back(porMenu("form13-ver-quinielas", Lugar::Centrada, Menu::accionQuinielas));
    c.push_back(porMenu("form14-estadisticas", Lugar::Libre, Menu::accionEstadisticas));
    // With a season chosen, as the player reads it.
    c.push_back({QStringLiteral("form17-ganadoras"), Lugar::Libre, [](Semana &s) {
                     control(*s.w, Menu::accionColumnasGanadoras)->trigger();
                     esperar(100);
                     auto *v = mostrada<VentanaColumnasGanadoras>();
                     if (v) {
                         QComboBox &temporadas = *control(v, Ganadoras::comboTemporada);
                         temporadas.setCurrentIndex(temporadas.count() - 1);
                         emit temporadas.activated(temporadas.currentIndex());
                     }
                     return static_cast<QWidget *>(v);
                 }});
    c.push_back(porMenu("form44-historico", Lugar::Libre, Menu::accionHistorico));
    c.push_back(porMenu("form9-resultados-liga", Lugar::Acoplada, Menu::accionResultadosLiga));
    c.push_back(
        porMenu("form7-resultados-quiniela", Lugar::Acoplada, Menu::accionResultadosQuiniela));
    c.push_back(porMenu("form27-datos-internet", Lugar::Libre, Menu::accionActualizacionInternet));
    c.push_back(porMenu("form10-clasificacion", Lugar::Acoplada, Menu::accionClasificaciones));
    // The window of a long job, a print among them, with its "Detener".
    c.push_back({QStringLiteral("avance-detener"), Lugar::Libre, [](Semana &s) {
                     auto avance = std::make_shared<JobProgress>(
                         s.w.get(), QStringLiteral("Imprimiendo..."), 100);
                     s.retenida = avance;
                     QElapsedTimer reloj;
                     reloj.start();
                     while (!JobProgress::shown() && reloj.elapsed() < kLongWaitMs) {
                         (*avance)(1);
                         QTest::qWait(20);
                     }
                     return static_cast<QWidget *>(JobProgress::shown());
                 }});
    c.push_back(porMenu("form8-aciertos", Lugar::Acoplada, Menu::accionComprobarAciertos));
    c.push_back(desdeAciertos("form23-fallos", Lugar::Centrada, Aciertos::botonFallos));
    c.push_back(archivoDesdeAciertos("form8-archivo-otras", Aciertos::botonOtras));
    c.push_back(archivoDesdeAciertos("form8-archivo-pena", Aciertos::botonAPena));
    // Its button in the hit check only opens it for a jornada with hits; filled or empty, the
    // window's layout is the same.
    c.push_back({QStringLiteral("form28-columnas-acertadas"), Lugar::Libre, [](Semana &s) {
                     auto *v = new VentanaColumnasAcertadas(*s.w, s.w.get());
                     v->setAttribute(Qt::WA_DeleteOnClose);
                     return static_cast<QWidget *>(v);
                 }});
    c.push_back(porMenu("form51-analisis", Lugar::Libre, Menu::accionAnalisisDatos));
    c.push_back({QStringLiteral("form34-refundir"), Lugar::Centrada, [](Semana &s) {
                     control(*s.w, Menu::accionRefundir)->trigger();
                     esperar(100);
                     auto *r = QApplication::activeWindow()
                                   ? QApplication::activeWindow()->findChild<VentanaRefundir *>()
                                   : nullptr;
                     for (QWidget *v : QApplication::topLevelWidgets())
                         if (auto *rv = qobject_cast<VentanaRefundir *>(v); rv && rv->isVisible())
                             r = rv;
                     // Added once it is on the screen, as a player adds them: the window
                     // grows there and stays centred.
                     if (r && QTest::qWaitForWindowExposed(r, kLongWaitMs)) {
                         esperar(Asentar);
                         s.ui.rutas = {archivoSemana(QStringLiteral("refundida.txt"))};
                         control(r, Refundir::botonNombreArchivo)->click();
                         for (const QString &d : {s.documento, s.documento2}) {
                             s.ui.rutas = {d};
                             control(r, Refundir::botonAnadir)->click();
                         }
                     }
                     return static_cast<QWidget *>(r);
                 }});
    c.push_back({QStringLiteral("form32-importar"), Lugar::Centrada, [](Semana &s) {
                     control(*s.w, Menu::accionImportarArchivo)->trigger();
                     esperar(100);
                     VentanaImportar *v = nullptr;
                     for (QWidget *t : QApplication::topLevelWidgets())
                         if (auto *i = qobject_cast<VentanaImportar *>(t); i && i->isVisible())
                             v = i;
                     if (v) {
                         s.ui.rutas = {s.archivoJson};
                         control(v, Importar::botonImportarJson)->click();
                     }
                     return static_cast<QWidget *>(v);
                 }});
    c.push_back({QStringLiteral("form40-archivo-json"), Lugar::Centrada, [](Semana &s) {
                     s.ui.rutas = {s.archivoJson};
                     control(*s.w, Menu::accionArchivoJson)->trigger();
                     return static_cast<QWidget *>(nullptr);
                 }});
    c.push_back(porMenu("form42-actualizar-version", Lugar::Libre, Menu::accionActualizarPrograma));
    c.push_back(porMenu("form5-opciones", Lugar::Centrada, Menu::accionOpciones));
    c.push_back(porMenu("form31-impresora", Lugar::Centrada, Menu::accionSeleccionarImpresora));
    c.push_back(porMenu("form22-acerca-de", Lugar::Centrada, Menu::accionAcercaDe));
    c.push_back(
        porMenu("form47-informe-condiciones", Lugar::Libre, Menu::accionResumenCondiciones));
    c.push_back({QStringLiteral("form36-pena-jornadas"), Lugar::Centrada, [](Semana &s) {
                     VentanaPena *p = s.abrirPena();
                     return static_cast<QWidget *>(p);
                 }});
    c.push_back({QStringLiteral("form36-pena-apostantes"), Lugar::Centrada, [](Semana &s) {
                     VentanaPena *p = s.abrirPena();
                     if (p)
                         control(p, Pena::botonCambiarVista)->click();
                     return static_cast<QWidget *>(p);
                 }});
    c.push_back(
        porManejador("form26-rechazadas", Lugar::Centrada, &VentanaPrincipal::infoRechazadas));
    c.push_back(porBoton("form24-reduccion", Lugar::Centrada, 3, Reducir::botonInfo));
    c.push_back(porManejador("form57-tabla-reducciones", Lugar::Libre,
                             &VentanaPrincipal::tablaReducciones));
    c.push_back(porBoton("form53-imprimir-papel", Lugar::Libre, 4, Boletos::botonImprimirDorso));
    c.push_back(
        porBoton("form46-eliminar-columnas", Lugar::Acoplada, 4, Boletos::botonEliminarColumnas));
    c.push_back(
        porBoton("form41-anadir-columnas", Lugar::Acoplada, 4, Boletos::botonAnadirColumnas));
    c.push_back(porBoton("form16-tipo-archivo", Lugar::Centrada, 4, Boletos::botonArchivoTxt));
    c.push_back(
        porBoton("form11-fichero-oficial", Lugar::Centrada, 4, Boletos::botonArchivoOficial));
    c.push_back(porBoton("form12-imprimir-boletos", Lugar::Libre, 4, Boletos::botonImprimirCara));
    for (const auto &[fila, indice] :
         {std::pair{"form55-quiniela-basica", 0}, std::pair{"form20-muy-reducida", 1},
          std::pair{"form56-porcentajes", 2}})
        c.push_back({QString::fromLatin1(fila), Lugar::Acoplada, [indice = indice](Semana &s) {
                         pulsarEnPaso(s, 0, Base::botonesRapidas.element(indice));
                         return static_cast<QWidget *>(nullptr);
                     }});
    for (Caso &caso : casosDesdeVentanas())
        c.push_back(std::move(caso));
    return c;
}

// A window built broken on purpose, to show the inspection sees each fault.
std::unique_ptr<QWidget> rota(const QString &como)
{
    auto v = std::make_unique<QWidget>();
    v->setObjectName(QStringLiteral("Rota"));
    v->resize(300, 200);
    auto *marco = new QGroupBox(QStringLiteral("Marco"), v.get());
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setGeometry(10, 10, 200, 100);
    auto *boton = new QPushButton(QStringLiteral("&Salir"), v.get());
    boton->setObjectName(QStringLiteral("Command1"));
    boton->setGeometry(10, 150, 90, 30);
    if (como != QLatin1String("salida sin declarar"))
        setKeyRole(boton, KeyRole::Escape);
    auto *etiqueta = new QLabel(QStringLiteral("Total Combinación:"), marco);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    etiqueta->setGeometry(10, 30, 150, 20);
    if (como == QLatin1String("tapado")) {
        auto *encima = new QLabel(QStringLiteral(" "), v.get());
        encima->setObjectName(QStringLiteral("Label2"));
        encima->setGeometry(5, 140, 150, 50);
    } else if (como == QLatin1String("estrecha")) {
        etiqueta->setFixedWidth(etiqueta->fontMetrics().horizontalAdvance(etiqueta->text()) - 5);
    } else if (como == QLatin1String("fuera del marco")) {
        etiqueta->move(100, 30);
    } else if (como == QLatin1String("acceso repetido")) {
        auto *casilla = new QCheckBox(QStringLiteral("&Seguir"), v.get());
        casilla->setObjectName(QStringLiteral("Check1"));
        casilla->setGeometry(120, 150, 90, 30);
    } else if (como == QLatin1String("dos barras")) {
        auto *lista = new QListWidget(v.get());
        lista->setObjectName(QStringLiteral("List1"));
        lista->setGeometry(220, 10, 60, 120);
        for (int i = 1; i <= 40; ++i)
            lista->addItem(QString::number(i));
        auto *barra = new QScrollBar(Qt::Vertical, v.get());
        barra->setObjectName(QStringLiteral("VScroll1"));
        barra->setGeometry(280, 10, 16, 120);
    } else if (como == QLatin1String("nombre repetido")) {
        auto *otro = new QLabel(QStringLiteral("Otra"), marco);
        otro->setObjectName(QStringLiteral("Label1"));
        otro->setGeometry(10, 60, 150, 20);
    } else if (como == QLatin1String("ayuda sin declarar")) {
        auto *ayuda = new QPushButton(QStringLiteral("Ay&uda"), v.get());
        ayuda->setObjectName(QStringLiteral("Command2"));
        ayuda->setGeometry(120, 150, 90, 30);
    } else if (como == QLatin1String("siempre encima")) {
        v->setWindowFlag(Qt::WindowStaysOnTopHint);
    } else if (como == QLatin1String("fila cortada") || como == QLatin1String("fila baja")) {
        // Ten rows paged by a scroll bar of the window's own, three and a half of them in view;
        // or two rows in view, lower than their font.
        const bool baja = como == QLatin1String("fila baja");
        auto *rejilla = new Grid(v.get());
        rejilla->setObjectName(QStringLiteral("MSFlexGrid1"));
        rejilla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rejilla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rejilla->setCols(1);
        rejilla->setColWidth(0, 800);
        rejilla->setRows(baja ? 2 : 10);
        for (int f = 0; f < rejilla->rows(); ++f)
            rejilla->setText(f, 0, QString::number(f + 1));
        if (baja)
            rejilla->setFont(QFont(QStringLiteral("Arial"), 24));
        const int alto = rejilla->verticalHeader()->defaultSectionSize();
        rejilla->setGeometry(
            220, 10, 62, baja ? rejilla->heightForRows(2) : rejilla->heightForRows(3) + alto / 2);
        auto *barra = new QScrollBar(Qt::Vertical, v.get());
        barra->setObjectName(QStringLiteral("VScroll1"));
        barra->setGeometry(282, 10, 16, rejilla->height());
    } else if (como == QLatin1String("fila de panel cortada")) {
        auto *area = new QScrollArea(v.get());
        area->setObjectName(QStringLiteral("Picture5"));
        area->setGeometry(220, 10, 60, 50);
        area->setFrameShape(QFrame::NoFrame);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *panel = new QWidget;
        panel->setObjectName(QStringLiteral("Picture6"));
        panel->setGeometry(0, 0, 60, 200);
        auto *casilla = new QCheckBox(panel);
        casilla->setObjectName(QStringLiteral("Check1"));
        casilla->setGeometry(0, 40, 20, 20);
        area->setWidget(panel);
    }
    return v;
}

} // namespace

class TestInspeccionVentanas : public QObject
{
    Q_OBJECT

    std::unique_ptr<Semana> m_semana;
    std::vector<Caso> m_casos;

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real display: run under xvfb-run");
        if (qEnvironmentVariableIsSet("CORVANTA_GESTOR_VENTANAS")) {
            // The window manager starts beside the test: a window shown before it took over
            // keeps no frame, so each try shows a new one.
            QElapsedTimer reloj;
            reloj.start();
            while (!ConGestor && reloj.elapsed() < kLongWaitMs) {
                QWidget prueba;
                prueba.resize(100, 50);
                prueba.show();
                QTest::qWait(250);
                ConGestor = prueba.frameGeometry() != prueba.geometry();
            }
            QVERIFY2(ConGestor, "ningún gestor de ventanas enmarca las ventanas");
        }
        QDir(RutaTrabajo()).removeRecursively();
        useHelpFile(QStringLiteral(CORVANTA_AYUDA_QCH));
        m_semana = std::make_unique<Semana>();
        m_semana->conAyuda =
            !QDir(QStringLiteral(CORVANTA_AYUDA_PAGINAS)).entryList({"*.html"}).isEmpty();
        m_semana->capturas = qEnvironmentVariable("CORVANTA_CAPTURAS_VENTANAS");
        if (!m_semana->capturas.isEmpty())
            QDir().mkpath(m_semana->capturas);
        const QString problema = m_semana->preparar();
        QVERIFY2(problema.isEmpty(), qPrintable(problema));
        m_casos =
            casos(m_semana->w->pestanasBase->count(), m_semana->w->pestanasCondiciones->count());
    }

    void cleanupTestCase()
    {
        if (!m_semana)
            return;
        m_semana->escribirIndice();
        m_semana->ui.inspeccionar = nullptr;
        m_semana->w->hide();
        m_semana.reset();
    }

    void ventana_data()
    {
        QTest::addColumn<int>("caso");
        for (size_t i = 0; i < m_casos.size(); ++i)
            QTest::newRow(qPrintable(m_casos[i].fila)) << int(i);
    }

    void ventana()
    {
        QFETCH(int, caso);
        Semana &s = *m_semana;
        const Caso &c = m_casos[size_t(caso)];
        s.fallos.clear();
        s.revisadas.clear();
        s.fila = c.fila;
        s.lugar = c.lugar;
        s.dueno = nullptr;
        s.ui.modales.clear();
        s.ui.inspeccionar = [&s](QDialog &d) { return s.revisarModal(d); };
        const QList<QWidget *> antes = Semana::visibles();
        QWidget *propia = c.abrir(s);
        esperar(100);
        if (propia) {
            s.revisar(propia);
        } else if (s.revisadas.isEmpty()) {
            QWidget *nueva = Semana::nueva(antes);
            QVERIFY2(nueva, "no se abrió ninguna ventana");
            s.revisar(nueva);
        }
        s.ui.inspeccionar = nullptr;
        for (QWidget *v : Semana::visibles())
            if (v != s.w.get() && !antes.contains(v))
                v->close();
        if (propia && propia != s.w.get())
            propia->close();
        s.retenida.reset();
        esperar(50);
        if (Pendientes.contains(c.fila))
            QEXPECT_FAIL("", "falta arreglar esta ventana", Continue);
        QVERIFY2(s.fallos.isEmpty(), qPrintable(s.fallos.join(QLatin1Char('\n'))));
    }

    // Every window above opened the help at its own page by F1 and by its help button.
    void ayudaDeCadaVentana()
    {
        QVERIFY(m_semana->conAyuda);
        QVERIFY(m_semana->ventanasConAyuda >= int(m_casos.size()));
        // Qt Test cuts a long message short: each fault is told whole.
        for (const QString &fallo : std::as_const(m_semana->fallosAyuda))
            qWarning().noquote() << fallo;
        QVERIFY2(m_semana->fallosAyuda.isEmpty(),
                 qPrintable(m_semana->fallosAyuda.join(QLatin1Char('\n'))));
    }

    // F1 in each open menu of the main window opens the menu's own part of the menus' page,
    // headed by the menu's name; on a highlighted entry with a page or part of its own, that.
    void ayudaDeCadaMenu()
    {
        QVERIFY(m_semana->conAyuda);
        VentanaPrincipal &w = *m_semana->w;
        w.activateWindow();
        QMenuBar *barra = w.menuBar();
        QStringList fallos;
        QSet<QString> partes;
        // `propia`: the menu's own part, which no other menu opens and whose heading names it.
        const auto f1 = [&](QMenu *menu, const QString &quien, const QString &cabecera,
                            int contexto, bool propia) {
            QTest::keyClick(menu, Qt::Key_F1);
            HelpWindow *h = nullptr;
            (void)QTest::qWaitFor(
                [&] { return (h = HelpWindow::current()) != nullptr && h->isVisible(); },
                kLongWaitMs);
            if (!h || !h->isVisible()) {
                fallos << quien + QStringLiteral(": no se abrió la ayuda");
                menu->close();
                return;
            }
            const QUrl en = h->browser()->source();
            const QList<QHelpLink> paginas =
                h->engine().documentsForIdentifier(QStringLiteral("contexto-%1").arg(contexto));
            const QString parte = textoDeLaParte(*h->browser()->document(), en.fragment());
            if (paginas.isEmpty() || en.fileName() != paginas.first().url.fileName() ||
                en.fragment() != paginas.first().url.fragment())
                fallos << quien + QStringLiteral(": se abrió %1 y no el contexto %2")
                                      .arg(en.toString())
                                      .arg(contexto);
            else if (propia && (en.fragment().isEmpty() || partes.contains(en.toString())))
                fallos << quien + QStringLiteral(": %1 no es una parte propia").arg(en.toString());
            else if (propia && !parte.contains(cabecera, Qt::CaseInsensitive))
                fallos << quien + QStringLiteral(": la parte \"%1\" no lo nombra").arg(parte);
            else if (const QString fuera = parteFueraDeLaVista(*h->browser()); !fuera.isEmpty())
                fallos << quien + QStringLiteral(": la parte no se ve: ") + fuera;
            partes << en.toString();
            menu->close();
            h->close();
            esperar(50);
            w.activateWindow();
        };
        int menus = 0;
        for (QAction *a : barra->actions()) {
            QMenu *menu = a->menu();
            if (!menu || !a->isVisible())
                continue;
            ++menus;
            const QString titulo = sinAcceso(a->text());
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(a).center());
            if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, kLongWaitMs)) {
                fallos << titulo + QStringLiteral(": no se abrió el menú");
                continue;
            }
            f1(menu, titulo, titulo, menu->property("contextoAyuda").toInt(), true);
            // An entry with a part of its own: the highlighted one decides.
            for (QAction *entrada : menu->actions()) {
                const int suyo = entrada->property("contextoAyuda").toInt();
                if (suyo == 0 || !entrada->isVisible() || !entrada->isEnabled())
                    continue;
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(a).center());
                if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, kLongWaitMs))
                    continue;
                // The hover reaches the menu through the display server, late on a busy
                // machine: F1 before it lands would ask for the menu's own part.
                QTest::mouseMove(menu, menu->actionGeometry(entrada).center());
                if (!QTest::qWaitFor([&] { return menu->activeAction() == entrada; },
                                     kLongWaitMs)) {
                    fallos << titulo + QStringLiteral(" > ") + sinAcceso(entrada->text()) +
                                  QStringLiteral(": el ratón no la resaltó");
                    menu->close();
                    continue;
                }
                f1(menu, titulo + QStringLiteral(" > ") + sinAcceso(entrada->text()), QString(),
                   suyo, false);
            }
        }
        QVERIFY(menus >= 6);
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));
    }

    void descubreFallos_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("fallo");
        QTest::newRow("entera") << QString() << QString();
        QTest::newRow("tapado") << QStringLiteral("tapado")
                                << QStringLiteral("Command1: inalcanzable: en 44,14 está Label2");
        QTest::newRow("estrecha") << QStringLiteral("estrecha")
                                  << QStringLiteral("Frame1/Label1: texto cortado");
        QTest::newRow("fuera del marco")
            << QStringLiteral("fuera del marco") << QStringLiteral("Frame1/Label1: cortado");
        QTest::newRow("fuera de la ventana")
            << QStringLiteral("fuera de la ventana") << QStringLiteral("Command1: cortado");
        QTest::newRow("descentrada")
            << QStringLiteral("descentrada") << QStringLiteral("(ventana): no centrada");
        QTest::newRow("descentrada del dueño")
            << QStringLiteral("descentrada del dueño") << QStringLiteral("(ventana): no centrada");
        QTest::newRow("acceso repetido")
            << QStringLiteral("acceso repetido") << QStringLiteral("Check1: acceso repetido");
        QTest::newRow("dos barras")
            << QStringLiteral("dos barras") << QStringLiteral("(ventana): dos barras");
        QTest::newRow("nombre repetido")
            << QStringLiteral("nombre repetido") << QStringLiteral("Label1: nombre repetido");
        QTest::newRow("salida sin declarar") << QStringLiteral("salida sin declarar")
                                             << QStringLiteral("(ventana): Escape sin botón");
        QTest::newRow("ayuda sin declarar")
            << QStringLiteral("ayuda sin declarar") << QStringLiteral("(ventana): F1 sin botón");
        QTest::newRow("fila cortada")
            << QStringLiteral("fila cortada") << QStringLiteral("MSFlexGrid1: fila cortada");
        QTest::newRow("fila baja")
            << QStringLiteral("fila baja") << QStringLiteral("MSFlexGrid1: texto cortado");
        QTest::newRow("fila de panel cortada")
            << QStringLiteral("fila de panel cortada")
            << QStringLiteral("Picture5/Picture6/Check1: fila cortada");
        // What only a window manager shows.
        QTest::newRow("centrada sin su marco")
            << QStringLiteral("centrada sin su marco") << QStringLiteral("(ventana): no centrada");
        QTest::newRow("siempre encima") << QStringLiteral("siempre encima")
                                        << QStringLiteral("(ventana): encima de otra abierta");
        QTest::newRow("deja asomar")
            << QStringLiteral("deja asomar") << QStringLiteral("(ventana): deja asomar");
        QTest::newRow("sobresale") << QStringLiteral("sobresale")
                                   << QStringLiteral("(ventana): sobresale de la principal");
    }

    void descubreFallos()
    {
        QFETCH(QString, como);
        QFETCH(QString, fallo);
        const bool gestor = como == QLatin1String("centrada sin su marco") ||
                            como == QLatin1String("siempre encima") ||
                            como == QLatin1String("deja asomar") ||
                            como == QLatin1String("sobresale");
        if (gestor && !ConGestor)
            QSKIP("needs a window manager: set CORVANTA_GESTOR_VENTANAS under openbox");
        const auto v = rota(como);
        // Docked over its owner's button, the lower half of it covered.
        QWidget acoplado;
        auto *tapado = new QPushButton(QStringLiteral("&Generar"), &acoplado);
        tapado->setObjectName(QStringLiteral("Command1"));
        tapado->setGeometry(10, 10, 100, 30);
        acoplado.setGeometry(100, 100, 500, 400);
        const bool conAcoplado =
            como == QLatin1String("deja asomar") || como == QLatin1String("sobresale");
        if (conAcoplado) {
            acoplado.show();
            QVERIFY(QTest::qWaitForWindowExposed(&acoplado, kLongWaitMs));
        }
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get(), kLongWaitMs));
        if (como == QLatin1String("descentrada"))
            v->move(0, 0);
        else if (como == QLatin1String("centrada sin su marco"))
            v->setGeometry(QRect(Pantalla.center() - v->rect().center(), v->size()));
        else if (como == QLatin1String("deja asomar"))
            v->move(tapado->mapToGlobal(QPoint(0, 15)));
        else if (como == QLatin1String("sobresale"))
            v->move(marcoDe(&acoplado).topRight() + QPoint(-40, 100));
        else
            centerOnScreen(v.get());
        QTest::qWait(200);
        // Moved once shown, where the growth of a window as it opens no longer helps.
        if (como == QLatin1String("fuera de la ventana"))
            v->findChild<QPushButton *>(QStringLiteral("Command1"))->move(10, 185);
        Revision r(v.get());
        // An owner in a corner: the window centered on the screen is not centered on it.
        QWidget dueno;
        dueno.setGeometry(0, 0, 200, 100);
        r.lugar(como == QStringLiteral("descentrada del dueño") ? Lugar::SobreDueno
                                                                : Lugar::Centrada,
                &dueno);
        r.controles();
        r.accesos();
        r.teclas();
        r.barras();
        r.nombresUnicos();
        if (ConGestor) {
            if (conAcoplado)
                r.acoplada(&acoplado);
            r.debajoDeLaSiguiente(nullptr);
        }
        const QString todos = r.fallos.join(QLatin1Char('\n'));
        if (fallo.isEmpty())
            QVERIFY2(r.fallos.isEmpty(), qPrintable(todos));
        else
            QVERIFY2(std::any_of(r.fallos.cbegin(), r.fallos.cend(),
                                 [&](const QString &f) { return f.startsWith(fallo); }),
                     qPrintable(todos));
    }
};

// The program's own application object, so the windows get the fonts and keys they get in use.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Corvanta"));
    TestInspeccionVentanas test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inspeccionventanas.moc"
