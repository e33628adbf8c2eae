#pragma once

#include <QDialog>

class ImpresionPorRango;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Form29, "Corvanta [Impresión]": which slips a range print prints, all of them or from one
// number to another. "&Aceptar" checks the limits, runs the asking window's range print and
// closes; every opening starts afresh.
class DialogoRangoImpresion : public QDialog
{
    Q_OBJECT
public:
    explicit DialogoRangoImpresion(ImpresionPorRango &origen, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QRadioButton *Option1 = nullptr; // "Todos los boletos"
    QRadioButton *Option2 = nullptr; // "Desde boleto"
    QLineEdit *Text1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text2 = nullptr;
    QPushButton *Command1 = nullptr; // "&Aceptar"
    QPushButton *Command2 = nullptr; // "&Cancelar"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void pintarCajas(bool habilitadas);

    ImpresionPorRango &m_origen;
};
