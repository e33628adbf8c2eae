#include "pestanascondiciones.h"

#include "common/bandas.h"
#include "common/numberformat.h"
#include "platform/ui/grid.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char *const Titulos[NumTiposCondicion] = {
    "Generales",     "Seguidos",     "Interrupciones",   "Parejas",
    "Tríos",         "Grupos",       "Aciertos",         "Sumas",
    "Comparaciones", "Repeticiones", "Int. consecutivas"};
const char *const SignosMinuscula[] = {"1", "x", "2"};
constexpr int AltoFila = 240;

Grid *rejilla(QWidget *padre, const QString &nombre, int filas, int columnas, int fijasFila,
              int fijasColumna, QRect twips)
{
    auto *g = new Grid(padre);
    g->setObjectName(nombre);
    g->setRows(filas);
    g->setCols(columnas);
    g->setFixedRows(fijasFila);
    g->setFixedCols(fijasColumna);
    g->setFont(QFont(QStringLiteral("Arial"), 8));
    g->setDefaultRowHeightTwips(AltoFila);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for every row, the taller header row included.
    const QRect r = rectTwips(twips.x(), twips.y(), twips.width(), filas * AltoFila + 80);
    g->setGeometry(r.adjusted(0, 0, 2 * g->frameWidth(), 2 * g->frameWidth()));
    return g;
}

QComboBox *lista(QWidget *padre, const QString &nombre, QRect twips)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return c;
}

QLabel *etiqueta(QWidget *padre, const QString &texto, QRect twips)
{
    auto *l = new QLabel(texto, padre);
    l->setGeometry(rectTwips(twips.x(), twips.y(), twips.width(), twips.height()));
    return l;
}

QPushButton *reiniciar(QWidget *padre, const char *nombre)
{
    auto *b = new QPushButton(QStringLiteral("&Reiniciar"), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(rectTwips(5000, 6500, 1200, 380));
    return b;
}

int anchoTwips(const Grid &g)
{
    return pixelsToTwips(g.width());
}

} // namespace

PestanasCondiciones::PestanasCondiciones(EstadoCondiciones &estado, QWidget *parent)
    : QTabWidget(parent), m_estado(estado)
{
    setObjectName(QStringLiteral("SSTab2"));
    setUsesScrollButtons(true);
    for (int i = 0; i < NumTiposCondicion; ++i)
        pestana(i, QString::fromUtf8(Titulos[i]));

    QWidget *p = widget(CondGenerales);
    MSFlexGrid2 = rejilla(p, QStringLiteral("MSFlexGrid2"), 16, 4, 1, 1,
                          QRect(300, 500, 2400, 16 * 250 + 60));
    Command17 = reiniciar(p, "Command17");

    p = widget(CondSeguidos);
    const char *const sSeguidos[] = {"1", "X", "2", "V"};
    for (int k = 0; k < 4; ++k) {
        etiqueta(p, QString::fromLatin1(sSeguidos[k]), QRect(300, 800 + 500 * k, 400, 300));
        for (int j = 0; j < 2; ++j)
            Combo3[2 * k + j] = lista(p, QStringLiteral("Combo3_%1").arg(2 * k + j),
                                      QRect(800 + 1000 * j, 760 + 500 * k, 800, 315));
    }
    Command20 = reiniciar(p, "Command20");

    p = widget(CondInterrupciones);
    MSFlexGrid3 = rejilla(p, QStringLiteral("MSFlexGrid3"), 15, 2, 1, 1,
                          QRect(300, 500, 1400, 15 * 250 + 60));
    Command23 = reiniciar(p, "Command23");

    p = widget(CondParejas);
    for (int k = 0; k < NumParejas; ++k) {
        etiqueta(p, QString::fromLatin1(Parejas[k]), QRect(300, 600 + 420 * k, 500, 300));
        for (int j = 0; j < 2; ++j)
            Combo4[2 * k + j] = lista(p, QStringLiteral("Combo4_%1").arg(2 * k + j),
                                      QRect(900 + 900 * j, 560 + 420 * k, 750, 315));
    }
    Command14 = reiniciar(p, "Command14");

    p = widget(CondTrios);
    for (int k = 0; k < NumTrios; ++k) {
        const int columna = k / 14;
        const int fila = k % 14;
        const int x = 150 + 3100 * columna;
        etiqueta(p, QString::fromLatin1(Trios[k]), QRect(x, 560 + 400 * fila, 500, 300));
        for (int j = 0; j < 2; ++j)
            Combo5[2 * k + j] = lista(p, QStringLiteral("Combo5_%1").arg(2 * k + j),
                                      QRect(x + 600 + 1100 * j, 530 + 400 * fila, 1000, 315));
    }
    Command26 = reiniciar(p, "Command26");
    Command26->move(Command26->x(), twipsToPixels(6700));

    p = widget(CondGrupos);
    Label30 = etiqueta(p, QStringLiteral("Grupo nº 1"), QRect(300, 450, 2000, 300));
    Label30->setObjectName(QStringLiteral("Label30"));
    MSFlexGrid4 = rejilla(p, QStringLiteral("MSFlexGrid4"), 14, 4, 0, 1,
                          QRect(300, 800, 1600, 14 * 250 + 60));
    MSFlexGrid5 = rejilla(p, QStringLiteral("MSFlexGrid5"), 5, 16, 1, 1,
                          QRect(2100, 800, 4200, 5 * 250 + 60));
    etiqueta(p, QStringLiteral("Tolerancia Grupos fallados"), QRect(2100, 2400, 2600, 300));
    Combo6 = lista(p, QStringLiteral("Combo6"), QRect(4800, 2360, 800, 315));
    Command28 = reiniciar(p, "Command28");

    p = widget(CondAciertos);
    Label31 = etiqueta(p, QStringLiteral("Grupo nº 1"), QRect(300, 450, 2000, 300));
    Label31->setObjectName(QStringLiteral("Label31"));
    MSFlexGrid6 = rejilla(p, QStringLiteral("MSFlexGrid6"), 14, 4, 0, 1,
                          QRect(300, 800, 1600, 14 * 250 + 60));
    MSFlexGrid7 = rejilla(p, QStringLiteral("MSFlexGrid7"), 3, 16, 1, 1,
                          QRect(2100, 800, 4200, 3 * 250 + 60));
    etiqueta(p, QStringLiteral("Tolerancia Grupos Ac. fallados"), QRect(2100, 2000, 2600, 300));
    Combo7 = lista(p, QStringLiteral("Combo7"), QRect(4800, 1960, 800, 315));
    Command30 = reiniciar(p, "Command30");

    p = widget(CondSumas);
    MSFlexGrid8 = rejilla(p, QStringLiteral("MSFlexGrid8"), 14, 4, 0, 1,
                          QRect(300, 500, 2300, 14 * 250 + 60));
    const char *const sSumas[8] = {"Sumas", "Posible", "Jugado", "Min", "", "", "Max", ""};
    for (int i = 0; i < 8; ++i) {
        const int fila = i < 4 ? 0 : 1;
        const int columna = i % 4;
        Label32[i] = etiqueta(p, QString::fromLatin1(sSumas[i]),
                              QRect(3000 + 800 * columna, 800 + 400 * (fila + (i >= 3)), 750, 300));
        Label32[i]->setObjectName(QStringLiteral("Label32_%1").arg(i));
    }
    Label32[3]->setGeometry(rectTwips(3000, 1200, 750, 300));
    Label32[4]->setGeometry(rectTwips(3800, 1200, 750, 300));
    Label32[5]->setGeometry(rectTwips(4600, 1200, 750, 300));
    Label32[6]->setGeometry(rectTwips(3000, 1600, 750, 300));
    Label32[7]->setGeometry(rectTwips(3800, 1600, 750, 300));
    for (int i = 0; i < 2; ++i) {
        Text3[i] = new QLineEdit(p);
        Text3[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
        Text3[i]->setGeometry(rectTwips(4600, 1180 + 400 * i, 800, 315));
    }
    Command32 = reiniciar(p, "Command32");

    p = widget(CondComparaciones);
    MSFlexGrid11 = rejilla(p, QStringLiteral("MSFlexGrid11"), 14, 5, 0, 1,
                           QRect(150, 500, 2400, 14 * 250 + 60));
    for (int r = 0; r < NumFilasComparacion; ++r) {
        const int y = 500 + 420 * r;
        auto fila = [&](std::array<QComboBox *, NumFilasComparacion> &a, const char *n, int x) {
            a[r] = lista(p, QStringLiteral("%1_%2").arg(QLatin1String(n)).arg(r),
                         QRect(x, y, 620, 315));
        };
        fila(Combo8, "Combo8", 2700);
        fila(Combo9, "Combo9", 3350);
        fila(Combo10, "Combo10", 4000);
        fila(Combo11, "Combo11", 4650);
        fila(Combo12, "Combo12", 5300);
        Check2[r] = new QCheckBox(p);
        Check2[r]->setObjectName(QStringLiteral("Check2_%1").arg(r));
        Check2[r]->setGeometry(rectTwips(6000, y, 300, 315));
    }
    Command47 = reiniciar(p, "Command47");

    p = widget(CondRepeticiones);
    for (int k = 0; k < 4; ++k) {
        etiqueta(p, QString::fromLatin1(sSeguidos[k]), QRect(300, 800 + 500 * k, 400, 300));
        Combo13[k] =
            lista(p, QStringLiteral("Combo13_%1").arg(k), QRect(800, 760 + 500 * k, 800, 315));
        Combo13[k + 4] =
            lista(p, QStringLiteral("Combo13_%1").arg(k + 4), QRect(1800, 760 + 500 * k, 800, 315));
    }
    Command50 = reiniciar(p, "Command50");

    p = widget(CondIntConsecutivas);
    for (int j = 0; j < 2; ++j)
        Combo14[j] =
            lista(p, QStringLiteral("Combo14_%1").arg(j), QRect(800 + 1000 * j, 800, 800, 315));
    Command54 = reiniciar(p, "Command54");
}

QWidget *PestanasCondiciones::pestana(int tipo, const QString &titulo)
{
    auto *p = new QWidget(this);
    addTab(p, titulo);
    auto *activar = new QCheckBox(QStringLiteral("Activar"), p);
    activar->setObjectName(QStringLiteral("Check1_%1").arg(tipo));
    activar->setGeometry(rectTwips(300, 120, 1500, 300));
    Check1[tipo] = activar;
    return p;
}

void PestanasCondiciones::disponer()
{
    disponerGeneral();
    disponerInterrupciones();
    m_estado.MaxInt = 13;
    disponerSignosGrupo(*MSFlexGrid4);
    disponerRangosGrupo();
    disponerSignosGrupo(*MSFlexGrid6);
    for (QComboBox *tolerancia : {Combo6, Combo7}) {
        tolerancia->clear();
        for (int i = 0; i <= 10; ++i)
            tolerancia->addItem(QString::number(i));
        tolerancia->setCurrentIndex(-1);
    }
    disponerLimitesAciertos();
    disponerSumas();
    ConSumas();
    disponerComparaciones();
}

void PestanasCondiciones::disponerGeneral()
{
    Grid &g = *MSFlexGrid2;
    const int h1 = g.rowHeightTwips(1);
    g.setRowHeightTwips(0, qRound(h1 * 1.25));
    const char *const cabecera[] = {"Nº", "V", "X", "2"};
    for (int c = 0; c < 4; ++c) {
        g.setText(0, c, QString::fromUtf8(cabecera[c]));
        g.setCellBold(0, c, true);
        g.setCellAlignment(0, c, Qt::AlignCenter);
    }
    for (int c = 1; c <= 3; ++c)
        g.setColWidth(c, h1);
    g.setColWidth(0, anchoTwips(g) - 3 * h1);
    for (int fila = 1; fila <= 15; ++fila)
        g.setText(fila, 0, QString::number(fila - 1));
}

void PestanasCondiciones::disponerInterrupciones()
{
    Grid &g = *MSFlexGrid3;
    const int h1 = g.rowHeightTwips(1);
    g.setRowHeightTwips(0, qRound(h1 * 1.25));
    const char *const cabecera[] = {"Nº", "I"};
    for (int c = 0; c < 2; ++c) {
        g.setText(0, c, QString::fromUtf8(cabecera[c]));
        g.setCellBold(0, c, true);
        QFont serif = g.cellFont(0, c);
        serif.setFamily(QStringLiteral("MS Serif"));
        g.setCellFont(0, c, serif);
        g.setCellAlignment(0, c, Qt::AlignCenter);
    }
    g.setColWidth(1, h1);
    g.setColWidth(0, anchoTwips(g) - h1);
    for (int fila = 1; fila <= 14; ++fila)
        g.setText(fila, 0, QString::number(fila - 1));
}

void PestanasCondiciones::disponerSignosGrupo(Grid &g)
{
    g.hide();
    const int anchos[] = {anchoTwips(g) - 700, 230, 230, 230};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, anchos[c]);
    for (int fila = 0; fila < NumPartidos; ++fila) {
        g.setText(fila, 0, QStringLiteral(" %1").arg(fila + 1));
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        for (int s = 0; s < 3; ++s) {
            g.setText(fila, s + 1, QString::fromLatin1(SignosMinuscula[s]));
            g.setCellBackColor(fila, s + 1, QColor(QRgb(Bandas::colorCelda(fila))));
            g.setCellForeColor(fila, s + 1, QColor(QRgb(Bandas::TextoSigno)));
            g.setCellBold(fila, s + 1, false);
        }
    }
    g.show();
}

void PestanasCondiciones::disponerRangosGrupo()
{
    Grid &g = *MSFlexGrid5;
    g.setFont(QFont(QStringLiteral("SMALL FONTS"), 7));
    const int ancho = qRound((anchoTwips(g) - 100) / 16.0);
    for (int c = 0; c < 16; ++c)
        g.setColWidth(c, ancho);
    for (int c = 1; c <= 15; ++c)
        g.setText(0, c, QString::number(c - 1));
    const char *const filas[] = {"1", "X", "2", "V"};
    for (int fila = 1; fila <= 4; ++fila)
        g.setText(fila, 0, QString::fromLatin1(filas[fila - 1]));
}

void PestanasCondiciones::disponerLimitesAciertos()
{
    Grid &g = *MSFlexGrid7;
    g.setFont(QFont(QStringLiteral("Arial Narrow"), 8));
    const int ancho = qRound((anchoTwips(g) - 950) / 16.0);
    for (int c = 0; c < 16; ++c)
        g.setColWidth(c, ancho);
    g.setColWidth(0, 900);
    for (int c = 1; c <= 15; ++c)
        g.setText(0, c, QString::number(c - 1));
    const char *const filas[] = {"Aciertos", "Fallos"};
    for (int fila = 1; fila <= 2; ++fila) {
        g.setText(fila, 0, QString::fromLatin1(filas[fila - 1]));
        g.setCellFont(fila, 0, QFont(QStringLiteral("Arial"), 8));
    }
}

void PestanasCondiciones::disponerSumas()
{
    Grid &g = *MSFlexGrid8;
    const int tercio = qRound((anchoTwips(g) - 550) / 3.0);
    const int anchos[] = {540, tercio, tercio, tercio};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, anchos[c]);
    const char *const porcentajes[] = {"50", "30", "20"};
    for (int fila = 0; fila < NumPartidos; ++fila) {
        g.setText(fila, 0, QStringLiteral(" %1").arg(fila + 1));
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        for (int s = 0; s < 3; ++s) {
            g.setText(fila, s + 1, QString::fromLatin1(porcentajes[s]));
            g.setCellBackColor(fila, s + 1, QColor(QRgb(Bandas::colorCelda(fila))));
        }
    }
}

void PestanasCondiciones::disponerComparaciones()
{
    Grid &g = *MSFlexGrid11;
    const int anchos[] = {anchoTwips(g) - 1610, 400, 400, 400, 400};
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, anchos[c]);
    for (int fila = 0; fila < NumPartidos; ++fila) {
        g.setText(fila, 0, QStringLiteral(" %1").arg(fila + 1));
        g.setCellBackColor(fila, 0, QColor(QRgb(Bandas::colorNumero(fila))));
        for (int c = 1; c <= 4; ++c)
            g.setCellBackColor(fila, c, QColor(QRgb(Bandas::colorCelda(fila))));
    }
    for (int c = 1; c <= 4; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
}

void PestanasCondiciones::ConSumas()
{
    int minimo = 0;
    int maximo = 0;
    for (int fila = 0; fila < NumPartidos; ++fila) {
        int menor = 0;
        int mayor = 0;
        for (int s = 0; s < 3; ++s) {
            const QString texto = MSFlexGrid8->text(fila, s + 1);
            if (texto.isEmpty()) {
                Label32[4]->clear();
                Label32[7]->clear();
                Check1[CondSumas]->setChecked(false);
                for (QLineEdit *limite : Text3) {
                    limite->clear();
                    limite->setReadOnly(true);
                }
                return;
            }
            const int valor = parseNumber(texto).value_or(0);
            menor = s == 0 ? valor : std::min(menor, valor);
            mayor = s == 0 ? valor : std::max(mayor, valor);
        }
        minimo += menor;
        maximo += mayor;
    }
    Label32[4]->setText(formatNumber(minimo, u"#,##0"));
    Label32[7]->setText(formatNumber(maximo, u"#,##0"));
    for (QLineEdit *limite : Text3)
        limite->setReadOnly(false);
}

void PestanasCondiciones::MoverGrup(int inc)
{
    if (inc == 1)
        MostrarGrupo(std::min(m_estado.NGrup + 1, NumGrupos - 1));
    else if (inc == -1)
        MostrarGrupo(std::max(m_estado.NGrup - 1, 0));
    else
        MostrarGrupo(inc);
}

void PestanasCondiciones::MostrarGrupo(int n)
{
    m_estado.NGrup = n;
    Label30->setText(QStringLiteral("Grupo nº %1").arg(m_estado.NGrup + 1));
    Check1[CondGrupos]->setChecked(m_estado.GrupoActivo[m_estado.NGrup]);
}

void PestanasCondiciones::MoverAGrup(int inc)
{
    if (inc == 1)
        MostrarAGrupo(std::min(m_estado.NAGrup + 1, NumGrupos - 1));
    else if (inc == -1)
        MostrarAGrupo(std::max(m_estado.NAGrup - 1, 0));
    else
        MostrarAGrupo(inc);
}

void PestanasCondiciones::MostrarAGrupo(int n)
{
    m_estado.NAGrup = n;
    Label31->setText(QStringLiteral("Grupo nº %1").arg(m_estado.NAGrup + 1));
    Check1[CondAciertos]->setChecked(m_estado.AciertoActivo[m_estado.NAGrup]);
}

// The editing of each condition kind and its reset come with the condition pages.
void PestanasCondiciones::ReiniciarGenerales() {}
void PestanasCondiciones::ReiniciarSeguidos() {}
void PestanasCondiciones::ReiniciarInterrupciones() {}
void PestanasCondiciones::ReiniciarParejas() {}
void PestanasCondiciones::ReiniciarTrios() {}
void PestanasCondiciones::ReiniciarSumas() {}
void PestanasCondiciones::ReiniciarComparaciones() {}
void PestanasCondiciones::ReiniciarRepeticiones() {}
void PestanasCondiciones::ReiniciarIntConsecutivas() {}
void PestanasCondiciones::ReiniciarGrupo() {}
void PestanasCondiciones::ReiniciarGrupoAciertos() {}
