#pragma once

#include "platform/ui/busy.h"

#include <QDate>
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// What the main window hands the writer of the official bet file.
struct DatosFicheroOficial
{
    QString rutaColumnas; // the played set's column file (".cnd" or ".red")
    qint64 apuestas = 0;  // its played count: NumColCnd or NumColRed
    int jornada = 0;
    QDate fecha; // the jornada's date
};

// "Form11": writes the played columns of the open combination as the official JSON bet file.
class VentanaFicheroOficial : public QDialog
{
    Q_OBJECT

public:
    explicit VentanaFicheroOficial(const DatosFicheroOficial &datos, QWidget *parent = nullptr);

    std::array<QLabel *, 4> Label1{}; // 1 to 3
    QLineEdit *Text1;
    QLineEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

private:
    void Command1_Click();
    void generar();

    DatosFicheroOficial m_datos;
    BusyState m_busy;
};
