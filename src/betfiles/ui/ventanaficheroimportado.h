#pragma once

#include "platform/ui/busy.h"

#include <QDate>
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// "Form35": the official bet file from the columns of the import window's "Arimp.tmp".
class VentanaFicheroImportado : public QDialog
{
    Q_OBJECT

public:
    explicit VentanaFicheroImportado(QWidget *parent = nullptr);

    // The bets of the file: the columns the import window holds.
    qint64 NCC = 0;
    // The season folder whose "Jquin.rar" gives the jornada's date ("" when none).
    QString rutaTemporada;

    void Command1_Click();

    std::array<QLabel *, 3> Label1{};
    QLineEdit *Text1;
    QLineEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    // The jornada and its date; false when the user cancelled.
    bool pedirJornada(int &jornada, QDate &fecha);

    BusyState m_busy;
};
