#pragma once

#include "platform/ui/busy.h"

#include <QDialog>

class BarChart;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Form14": how often each value of a measure of the winning column occurred in one season or
// in all of them, as a bar chart. One instance, modeless, kept above the other windows.
class VentanaEstadisticas : public QDialog
{
    Q_OBJECT
public:
    VentanaEstadisticas(const QString &rutaTemporada, QWidget *parent = nullptr);

    // What every opener does: the owner's one window, loaded on first use, then (for a measure
    // from 0) pending events let through and the measure selected, then shown modeless.
    static VentanaEstadisticas *Mostrar(QWidget *principal, const QString &rutaTemporada,
                                        int medida = -1);

    // Selects measure m of the list "Clase", which computes the chart (the openers of the
    // conditions tab and the quick windows use it).
    void SeleccionarMedida(int m);

    QString Pareja;
    QString Trio;

    QComboBox *Combo1 = nullptr; // seasons, then "Todas"
    QComboBox *Combo2 = nullptr; // the measures
    QComboBox *Combo3 = nullptr; // trios
    QComboBox *Combo4 = nullptr; // pairs
    QComboBox *Combo5 = nullptr; // group lengths
    QLineEdit *Text1 = nullptr;  // the chart's title
    QLabel *Text2 = nullptr;
    QLabel *Text3 = nullptr;
    QLabel *Text4 = nullptr;
    BarChart *MSChart1 = nullptr;
    QPushButton *Command1 = nullptr; // "Ay&uda"
    QPushButton *Command2 = nullptr; // "&Salir"

    bool grupoElegido() const { return m_grupoElegido; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void Combo5_Click();
    void calcular();

    QString m_ruta;
    BusyState m_ocupada;
    bool m_grupoElegido = false;
};
